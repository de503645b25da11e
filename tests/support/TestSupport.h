#pragma once

#include "shell/widgets/Dialogs.h"

#include <QString>

class QWidget;
class QLabel;
class QLineEdit;

namespace Tessaro::TestSupport {

// Installs a scripted dialog handler for the lifetime of the object.
class ScriptedDialogs : public Dialogs::Scripted
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
};

// A stand-in for the main window: 840 × 630, with the warning line the helpers report to.
QWidget* hostWindow(QLabel*& warning);

// Gives the widget's window keyboard focus, so focus changes behave as for a user.
void activate(QWidget* window);
// Types text into an edit as a user would (replacing what is there).
void typeInto(QLineEdit* edit, const QString& text);
// Moves the focus away from the widget that has it, running its exit check.
void leave(QWidget* field, QWidget* next);

} // namespace Tessaro::TestSupport
