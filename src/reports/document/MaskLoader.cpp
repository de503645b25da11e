#include "reports/document/MaskLoader.h"

#include <QFile>
#include <QTextDocument>

namespace Tessaro {

LoadedMask loadMask(const QString& path, QTextDocument* doc)
{
    LoadedMask result;
    doc->clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return result;
    result.page = readRtf(f.readAll(), doc);
    result.ok = true;
    return result;
}

QPageLayout::Orientation printerOrientation(const RtfPageSetup& page)
{
    const bool keep = page.paperHeightMm >= page.paperWidthMm;
    const bool landscape = keep ? page.landscape : !page.landscape;
    return landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace Tessaro
