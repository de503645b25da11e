#include "reports/document/MaskLoader.h"

#include "reports/document/RtfModel.h"
#include "shell/core/ReadFile.h"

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

LoadedMask loadMask(const QString& path, QTextDocument* doc, Rtf::Document* model)
{
    LoadedMask result;
    doc->clear();
    if (model)
        *model = Rtf::Document();
    const Files::ReadResult read = Files::readRegular(path, Files::kTemplateLimit);
    if (!read.ok()) {
        if (read.status != Files::ReadStatus::Missing)
            result.error = read.error;
        return result;
    }
    const QByteArray& rtf = read.data;
    if (!rtf.trimmed().startsWith("{\\rtf"))
        return result;
    result.page = readRtf(rtf, doc, model);
    result.ok = printsSomething(doc);
    if (!result.ok) {
        doc->clear();
        if (model)
            *model = Rtf::Document();
    }
    return result;
}

QPageLayout::Orientation printerOrientation(const RtfPageSetup& page)
{
    const bool keep = page.paperHeightMm >= page.paperWidthMm;
    const bool landscape = keep ? page.landscape : !page.landscape;
    return landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace Tessaro
