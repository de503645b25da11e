#include "reports/document/MaskLoader.h"

#include <QFile>
#include <QTextDocument>
#include <QTextFrame>

namespace Tessaro {

namespace {

    // Text, a picture (its object character) or a table: anything a report could print.
    bool printsSomething(const QTextDocument* doc)
    {
        return !doc->toPlainText().trimmed().isEmpty() || !doc->rootFrame()->childFrames().isEmpty();
    }

} // namespace

LoadedMask loadMask(const QString& path, QTextDocument* doc)
{
    LoadedMask result;
    doc->clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return result;
    const QByteArray rtf = f.readAll();
    if (!rtf.trimmed().startsWith("{\\rtf"))
        return result;
    result.page = readRtf(rtf, doc);
    result.ok = printsSomething(doc);
    if (!result.ok)
        doc->clear();
    return result;
}

QPageLayout::Orientation printerOrientation(const RtfPageSetup& page)
{
    const bool keep = page.paperHeightMm >= page.paperWidthMm;
    const bool landscape = keep ? page.landscape : !page.landscape;
    return landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace Tessaro
