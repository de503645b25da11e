/*
 * Loads a template into an RTF model. The file is read under a size limit and must begin with an
 * RTF header; it is then parsed, and the model is kept only when it would print something.
 */
#include "reports/document/MaskLoader.h"

#include "reports/document/ModelFill.h"
#include "reports/document/RtfParser.h"
#include "shell/core/ReadFile.h"

namespace Tessaro {

namespace {

    // The template's bytes, or why there are none to read.
    bool readTemplate(const QString& path, QByteArray& rtf, LoadedMask& result)
    {
        const Files::ReadResult read = Files::readRegular(path, Files::kTemplateLimit);
        if (!read.ok()) {
            // A missing file gives no error text, while any other read failure passes its message
            // on.
            if (read.status != Files::ReadStatus::Missing)
                result.error = read.error;
            return false;
        }
        rtf = read.data;
        return rtf.trimmed().startsWith("{\\rtf");
    }

} // namespace

LoadedMask loadMask(const QString& path, Rtf::Document* model)
{
    LoadedMask result;
    *model = Rtf::Document();
    QByteArray rtf;
    if (!readTemplate(path, rtf, result))
        return result;
    result.page = Rtf::parse(rtf, *model);
    result.ok = Rtf::printsSomething(*model);
    if (!result.ok)
        *model = Rtf::Document();
    return result;
}

QPageLayout::Orientation printerOrientation(const RtfPageSetup& page)
{
    // Example: a page 297 wide and 210 high with the landscape flag false gives Landscape.
    const bool keep = page.paperHeightMm >= page.paperWidthMm;
    const bool landscape = keep ? page.landscape : !page.landscape;
    return landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace Tessaro
