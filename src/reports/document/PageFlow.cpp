/*
 * Stores a section's page as one list property of a text format and reads it back.
 */
#include "reports/document/PageFlow.h"

#include <QVariantList>

namespace Tessaro::PageFlow {

void setSectionStart(QTextFormat& format, const SectionPage& s)
{
    const RtfPageSetup& p = s.page;
    format.setProperty(SectionStart,
                       QVariantList { p.paperWidthMm, p.paperHeightMm, p.marginLeftMm, p.marginRightMm,
                                      p.marginTopMm, p.marginBottomMm, p.landscape, s.ownSize,
                                      s.ownMargins });
}

std::optional<SectionPage> sectionStart(const QTextFormat& format)
{
    const QVariantList v = format.property(SectionStart).toList();
    // There are nine entries in the order setSectionStart writes them. A missing property or any
    // other length gives no section, so writer and reader must keep the same order.
    if (v.size() != 9)
        return std::nullopt;
    SectionPage s;
    s.page = { v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble(),
               v[4].toDouble(), v[5].toDouble(), v[6].toBool() };
    s.ownSize = v[7].toBool();
    s.ownMargins = v[8].toBool();
    return s;
}

} // namespace Tessaro::PageFlow
