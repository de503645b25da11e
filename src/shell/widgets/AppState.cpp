#include "shell/widgets/AppState.h"

#include "shell/widgets/Page.h"

namespace Tessaro {

AppState& appState()
{
    static AppState state;
    return state;
}

void registerPage(Page* page)
{
    appState().pages.insert(page->objectName(), page);
}

Page* findPage(const QString& name)
{
    return appState().pages.value(name);
}

} // namespace Tessaro
