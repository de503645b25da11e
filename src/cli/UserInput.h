#pragma once

#include <QPoint>
#include <QString>

class QWidget;

namespace Tessaro::Cli {

// The events a user's keyboard and mouse send, delivered through the application as the window
// system's would be, so focus moves and every handler runs as in the program.
namespace UserInput {

    void keyClick(QWidget* target, int key, const QString& text = {});
    // Key by key, as typed; characters outside ASCII arrive as text with no key code, as from an input
    // method.
    void typeText(QWidget* target, const QString& text);
    void mousePress(QWidget* target, QPoint at);
    void mouseRelease(QWidget* target, QPoint at);
    // Waits until the window is the active one; false after the time is up.
    bool waitForActive(QWidget* window, int milliseconds);

} // namespace UserInput

} // namespace Tessaro::Cli
