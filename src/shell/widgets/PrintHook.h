#pragma once

#include <QString>
#include <functional>

namespace Tessaro {

// The print button names its report and shows the preview. The preview window registers itself
// here, so pages need not know it.
void setPrintPreviewShower(std::function<void(const QString& report)> shower);

// What the report printed last is about: the name its PDF is offered under (without ".pdf") and
// the folder of its calculation file; both may be empty.
struct PrintedDocument
{
    QString name;
    QString folder;
};
void showPrintPreviewFor(const QString& report, const PrintedDocument& document = {});
const PrintedDocument& printedDocument();

} // namespace Tessaro
