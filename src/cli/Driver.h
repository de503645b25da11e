#pragma once

#include "cli/Command.h"

class QObject;
class QWidget;

namespace Tessaro {
class Page;
class TFormMain;
} // namespace Tessaro

namespace Tessaro::Cli {

// Acts on the program's own main window as a user at the keyboard and mouse would, so every
// handler runs exactly as in the program.
class Driver
{
public:
    Driver(TFormMain& window, Dialogs::Scripted& dialogs);

    // Shows the window (offscreen), gives it the keyboard and runs the start-up work.
    void start();
    // Clicks the page's navigation button.
    bool showPage(const QString& pageName, QString& error);
    // Checks every step's control first, so a mistyped name ends the run before anything happens.
    bool checkSteps(const QList<Step>& steps, QString& error) const;
    bool runStep(const Step& step, QString& error);

    Page* page() const { return m_page; }

private:
    QWidget* control(const QString& name) const;
    // Up front only what cannot change during a run; a field an earlier step makes writable is
    // checked when its step comes.
    bool checkStep(const Step& step, QString& error, bool upFront = false) const;
    void focusTo(QWidget* w);
    void click(QWidget* w);
    bool putText(QWidget* w, const QString& text, QString& error);
    bool select(QWidget* w, const QString& text, QString& error);

    TFormMain& m_window;
    Dialogs::Scripted& m_dialogs;
    Page* m_page = nullptr;
};

// Lets queued work run: deferred refocusing after a failed field check, posted events.
void settle();

// While it lives, no widget of the process paints: nobody sees the pixels of a script's run, and
// painting the window and its pages costs a quarter of a run. Drawing into an image or PDF is not
// painting a widget and goes on as before.
class NoPainting
{
public:
    NoPainting();
    ~NoPainting();
    NoPainting(const NoPainting&) = delete;
    NoPainting& operator=(const NoPainting&) = delete;

private:
    QObject* m_filter;
};

} // namespace Tessaro::Cli
