#include "app/catalogue/PageCatalog.h"
#include "refdata/RefData.h"
#include "shell/widgets/DatabaseLists.h"

#include <QCoreApplication>

namespace {
void registerForTest()
{
    Tessaro::registerCatalogue();
    // As the programs do at start: a failed statement shows on the warning line.
    Tessaro::RefData::setStateListener(Tessaro::reportDatabaseState);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerForTest)
