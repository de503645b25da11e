#include "shell/widgets/Tabs.h"

#include "shell/widgets/Colors.h"
#include "shell/widgets/Fields.h"
#include "shell/widgets/Page.h"

#include <QPalette>
#include <QWidget>

namespace Tessaro {

void setCaptionColor(QWidget* label, int winColor)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, toQColor(winColor));
    label->setPalette(pal);
}

bool switchTwoTabs(Page* page, int tab, const QString& caption10, const QString& caption20)
{
    if (tab != 10 && tab != 20)
        return false;
    const bool first = tab == 10;
    auto* show = page->get<QWidget>(first ? QStringLiteral("Tab11") : QStringLiteral("Tab21"));
    auto* hide = page->get<QWidget>(first ? QStringLiteral("Tab21") : QStringLiteral("Tab11"));
    if (!show || !hide || ownVisible(show))
        return false;
    show->show();
    show->raise();
    page->get<QWidget>(first ? QStringLiteral("Tab10") : QStringLiteral("Tab20"))->raise();
    hide->hide();
    setCaptionColor(page->get<QWidget>(first ? caption10 : caption20), WinColor::ActiveTabCaption);
    setCaptionColor(page->get<QWidget>(first ? caption20 : caption10), 0);
    return true;
}

QString shownTwoTabPanel(Page* page)
{
    return ownVisible(page->get<QWidget>(QStringLiteral("Tab11"))) ? QStringLiteral("Tab11") : QStringLiteral("Tab21");
}

bool sectionComplete(Page* page, const QString& panel, const QString& prefix)
{
    return ownVisible(page->get<QWidget>(panel)) && CheckFieldGroup(page->objectName(), panel, prefix);
}

} // namespace Tessaro
