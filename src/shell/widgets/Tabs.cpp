/*
 * Builds and drives a page's tab strip. Each TabSpec gets one panel frame and one clickable button
 * with a caption, kept in three lists in spec order. buildButtons and buildPanels each run once
 * before finish, which asserts that the lists match the specs; select and the lookups then map a
 * tab number to its index. The strip registers itself with the page in the constructor, and clicks
 * reach the page's TabClick. The active tab shows through a swapped picture or a caption colour.
 */
#include "shell/widgets/Tabs.h"

#include "shell/widgets/Clickable.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/FieldChecks.h"
#include "shell/widgets/Page.h"
#include "shell/widgets/PageBuilder.h"
#include "shell/widgets/WarningLine.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>

namespace Tessaro {

void setCaptionColor(QWidget* label, int winColor)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, toQColor(winColor));
    label->setPalette(pal);
}

// Parented to the page, so the strip is deleted with it.
TabStrip::TabStrip(Page* page, const QList<TabSpec>& tabs, const TabOptions& options)
    : QObject(page)
    , m_page(page)
    , m_specs(tabs)
    , m_options(options)
{
    page->setTabs(this);
}

void TabStrip::buildPanels(PageBuilder& b)
{
    const QRect p = m_options.panel;
    for (const TabSpec& t : m_specs) {
        QFrame* f
            = b.panelFrame(QStringLiteral("Tab%1").arg(t.number + 1), p.x(), p.y(), p.width(), p.height());
        if (m_options.framedPanels)
            f->setFrameShape(QFrame::StyledPanel);
        m_panels.append(f);
    }
}

void TabStrip::buildButtons(PageBuilder& b)
{
    Page* page = m_page;
    for (const TabSpec& t : m_specs) {
        const QRect r = t.button;
        ClickFrame* button
            = b.tabButton(QStringLiteral("Tab%1").arg(t.number), r.x(), r.y(), r.width(), r.height());
        ClickLabel* caption = b.tabCaption(button, t.captionName, t.text);
        if (!t.picture.isNull())
            caption->setPixmap(t.picture);
        const int number = t.number;
        connect(button, &ClickFrame::clicked, page, [page, number] { page->TabClick(number); });
        // The caption covers the button, so it forwards clicks too.
        connect(caption, &ClickLabel::clicked, page, [page, number] { page->TabClick(number); });
        m_buttons.append(button);
        m_captions.append(caption);
    }
}

void TabStrip::finish()
{
    Q_ASSERT(m_panels.size() == m_specs.size() && m_buttons.size() == m_specs.size());
    qsizetype first = 0;
    // If no spec has the configured first number, first ends at the list size and every panel
    // stays hidden.
    while (first < m_specs.size() && m_specs[first].number != m_options.first)
        ++first;
    for (qsizetype i = 0; i < m_panels.size(); ++i)
        if (i != first)
            m_panels[i]->hide();
    if (first < m_panels.size()) {
        m_panels[first]->raise();
        // Every button is raised above the shown panel, then the active one is raised last so it
        // sits on top.
        for (ClickFrame* button : m_buttons)
            button->raise();
        m_buttons[first]->raise();
    }
    paintCaptions(m_options.first);
}

QFrame* TabStrip::panel(int tab) const
{
    for (int i = 0; i < m_specs.size(); ++i)
        if (m_specs[i].number == tab)
            return m_panels[i];
    return nullptr;
}

bool TabStrip::select(int tab)
{
    QFrame* show = panel(tab);
    // False for an unknown tab number, or when its panel already shows.
    if (!show || ownVisible(show))
        return false;
    show->show();
    show->raise();
    for (int i = 0; i < m_specs.size(); ++i) {
        if (m_specs[i].number == tab)
            m_buttons[i]->raise();
        else
            m_panels[i]->hide();
    }
    paintCaptions(tab);
    if (m_options.hideWarningOnSwitch)
        showWarning(false);
    return true;
}

int TabStrip::shown() const
{
    for (int i = 0; i < m_specs.size(); ++i)
        if (ownVisible(m_panels[i]))
            return m_specs[i].number;
    // 0 when no panel is visible; shownPanel turns that into an empty name.
    return 0;
}

QString TabStrip::shownPanel() const
{
    const int tab = shown();
    // Tab 20 gives "Tab21".
    return tab ? QStringLiteral("Tab%1").arg(tab + 1) : QString();
}

void TabStrip::paintCaptions(int active)
{
    for (int i = 0; i < m_specs.size(); ++i) {
        const TabSpec& t = m_specs[i];
        const bool on = t.number == active;
        if (!t.picture.isNull())
            m_captions[i]->setPixmap(on && !t.activePicture.isNull() ? t.activePicture : t.picture);
        else
            setCaptionColor(m_captions[i], on ? m_options.activeColor : 0);
    }
}

bool sectionComplete(Page* page, const QString& panel, const QString& prefix)
{
    // Short-circuits: the field group is checked only when the panel is shown.
    return ownVisible(page->get<QWidget>(panel)) && checkFieldGroup(page, panel, prefix);
}

} // namespace Tessaro
