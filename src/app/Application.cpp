/*
 * Catches any exception that escapes an event handler during notify, lights the warning line,
 * shows the fault dialog and returns true, so the event counts as handled and the program keeps
 * running.
 */
#include "app/Application.h"

#include "shell/widgets/Dialogs.h"
#include "shell/widgets/WarningLine.h"

#include <exception>

namespace Tessaro {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

QString Application::faultMessage()
{
    return QStringLiteral("Interner Fehler: Die Aktion wurde abgebrochen. Bitte Eingaben überprüfen und "
                          "Berechnung speichern.");
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception&) {
    } catch (...) {
    }
    showWarning(true, QStringLiteral("Fehler! Bitte Eingaben überprüfen"));
    Dialogs::inform(faultMessage());
    return true;
}

} // namespace Tessaro
