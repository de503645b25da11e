/*
 * Shows the main window's shared warning label with a text, or hides it; nothing happens until the
 * application state holds one.
 */
#include "shell/widgets/WarningLine.h"

#include "shell/widgets/AppState.h"

#include <QLabel>

namespace Tessaro {

void showWarning(bool show, const QString& text)
{
    QLabel* w = appState().warning;
    if (!w)
        return;
    if (show) {
        w->setText(text);
        w->show();
    } else {
        w->hide();
    }
}

} // namespace Tessaro
