#pragma once

#include <QString>

class QWidget;

namespace Tessaro {

class Page;

// Draws a tab caption in the given Windows colour (0 is black).
void setCaptionColor(QWidget* label, int winColor);

// The two-tab strip of the conversion pages: tab 10 opens panel Tab11, tab 20 opens Tab21. The
// panel of the clicked tab is shown and brought to the front with its tab button, the other panel
// is hidden, and the active caption takes the active-tab colour. Nothing happens when that panel is
// shown already. Returns whether the tabs switched.
bool switchTwoTabs(Page* page, int tab, const QString& caption10, const QString& caption20);

// The panel of the two-tab strip that is shown: "Tab11" or "Tab21". "Leeren" clears only that one.
QString shownTwoTabPanel(Page* page);

// A section of inputs (fields named with a common prefix) takes part in a calculation when its
// panel is shown and none of its fields is left empty.
bool sectionComplete(Page* page, const QString& panel, const QString& prefix);

} // namespace Tessaro
