#pragma once

class QWidget;

namespace Tessaro {
class SettingsPage;
}

namespace Tessaro::Startup {

// Names the application and sets its style, the same for the program, tessaro-cli and the tools.
void setUpApplication();

// The steps of loading and of the start-up work that other modules supply. Each returns quickly
// and reports its own problems (warning line or message box), so start-up always goes on.

// While the main window loads: compute the per-user folders, set them up, rewrite data0 and data1.
// Returns false when a downloaded update waits and the program must end in its favour.
bool prepareFolders();

// What the settings stand for from the first moment of a run, with or without the settings page:
// the letterhead, the catalogue brought up to date.
void applySettings(QWidget* mainWindow);

// Hands a downloaded update that waits in the base folder's "update" folder to the update script.
// Returns true when it was handed over and the program must end; false lets the program go on.
bool handOverPendingUpdate();

// Writes the database certificate files and reads RightsLevel.
void prepareCertificatesAndRights();

// Loads ProfileList and MaterialList.
void loadReferenceLists();

// Searches for a program update when the settings page's "Bei Programmstart nach Update suchen"
// asks for it, as its button "Nach Updates suchen" would.
void searchUpdateIfWanted(SettingsPage* settings);

// Says, once, that the update script could not install an update, and why.
void reportFailedUpdate();

// Program entry, once every window exists: the report of a failed update, then the installation
// check, which may offer a repair.
// Returns true when the repair tool took over and the program must end without running.
bool repairInsteadOfStart();

} // namespace Tessaro::Startup
