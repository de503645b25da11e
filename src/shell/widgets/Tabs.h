#pragma once

#include "shell/core/WinColor.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace Tessaro {

class ClickFrame;
class Page;
class PageBuilder;

// Draws a tab caption in the given Windows colour (0 is black).
void setCaptionColor(QWidget* label, int winColor);

// One tab: its number (10, 20, 30, 40), the button's place, and its caption: a text in a label
// of the given name, or a picture pair (inactive, active).
struct TabSpec
{
    int number = 0;
    QRect button = {};
    QString captionName = {};
    QString text = {};
    QPixmap picture = {};
    QPixmap activePicture = {};
};

struct TabOptions
{
    QRect panel; // every panel's place
    int first = 10; // the tab shown at start
    int activeColor = WinColor::ActiveTabCaption;
    bool hideWarningOnSwitch = false;
    bool framedPanels = true;
};

// The tab strip of a tabbed page: tab N opens panel Tab(N+1). The clicked tab's panel is shown and
// brought to the front with its button, every other panel is hidden, and the active caption takes
// the active colour. Nothing happens when that panel is shown already.
class TabStrip : public QObject
{
    Q_OBJECT
public:
    TabStrip(Page* page, const QList<TabSpec>& tabs, const TabOptions& options);

    // The page's components in the order the page declares them: the tab buttons with their
    // captions (clicks go to the page's TabClick), and the panels, each on the builder's panel.
    void buildButtons(PageBuilder& builder);
    void buildPanels(PageBuilder& builder);
    // Shows the first tab; once the page is built.
    void finish();

    QFrame* panel(int tab) const;
    // Returns whether the tabs switched.
    bool select(int tab);
    int shown() const;
    QString shownPanel() const;

private:
    void paintCaptions(int active);

    Page* m_page;
    QList<TabSpec> m_specs;
    TabOptions m_options;
    QList<QFrame*> m_panels;
    QList<ClickFrame*> m_buttons;
    QList<QLabel*> m_captions;
};

// A section of inputs (fields named with a common prefix) takes part in a calculation when its
// panel is shown and none of its fields is left empty.
bool sectionComplete(Page* page, const QString& panel, const QString& prefix);

} // namespace Tessaro
