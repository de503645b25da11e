#pragma once

#include <QString>

class QFont;

namespace Tessaro::Fonts {

// Two families for the whole window, both shipped with the program's package as metric
// equivalents of the fonts the reports and the window were designed with: Carlito (Calibri) for
// pages and navigation, Liberation Sans (Arial) for headings.
QString text();
QString heading();

QFont headingFont(int pixelSize, bool bold = false);
QFont navigationFont(int pixelSize);

// Sets the application's font and maps the designed families onto the two, so no widget falls
// back to a third one.
void useProgramFonts();

} // namespace Tessaro::Fonts
