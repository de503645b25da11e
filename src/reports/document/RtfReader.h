#pragma once

#include <QByteArray>

class QTextDocument;

namespace Tessaro {

namespace Rtf {
    struct Document;
}

// Page geometry a template asks for; twips converted to millimetres.
struct RtfPageSetup
{
    double paperWidthMm = 210, paperHeightMm = 297;
    double marginLeftMm = 25.4, marginRightMm = 25.4, marginTopMm = 25.4, marginBottomMm = 25.4;
    bool landscape = false;
};

// Reads RTF bytes into doc (cleared first), and into model when one is given. Never throws, never
// hangs; malformed input gives a partial document.
RtfPageSetup readRtf(const QByteArray& rtf, QTextDocument* doc, Rtf::Document* model = nullptr);

} // namespace Tessaro
