#pragma once

#include "reports/document/RtfModel.h"
#include "reports/document/RtfPage.h"

#include <QPageLayout>
#include <QString>

namespace Tessaro {

struct LoadedMask
{
    // false: the file could not be read, is no RTF, or holds nothing to print; the model is then
    // empty
    bool ok = false;
    RtfPageSetup page;
    // Why a file that is there could not be read, naming it; empty when it was read or is missing.
    QString error;
};

// Clears model and reads the template file into it.
LoadedMask loadMask(const QString& path, Rtf::Document* model);

// Orientation the printer takes after a template was loaded: the template's own flag while the
// page is at least as high as wide, the other one for a page that is wider than high.
QPageLayout::Orientation printerOrientation(const RtfPageSetup& page);

} // namespace Tessaro
