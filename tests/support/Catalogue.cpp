#include "app/catalogue/PageCatalog.h"

#include <QCoreApplication>

namespace {
void registerForTest()
{
    Tessaro::registerCatalogue();
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerForTest)
