/*
 * Keeps one AppState for the process and finds pages by name, building missing ones through
 * makePage.
 */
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
    AppState& state = appState();
    // A destroyed page's QPointer reads as null, so it is treated like a missing page.
    if (Page* page = state.pages.value(name))
        return page;
    return state.makePage ? state.makePage(name) : nullptr;
}

} // namespace Tessaro
