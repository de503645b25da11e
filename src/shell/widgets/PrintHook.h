#pragma once

#include <QString>
#include <functional>

namespace Tessaro {

// The print button names its report and shows the preview. The preview window registers itself
// here, so pages need not know it.
void setPrintPreviewShower(std::function<void(const QString& report)> shower);
void showPrintPreviewFor(const QString& report);

} // namespace Tessaro
