/*
 * Holds one process-wide preview callback and the last printed document. showPrintPreviewFor
 * stores the document before calling the callback, so the preview can read it back through
 * printedDocument.
 */
#include "shell/widgets/PrintHook.h"

namespace Tessaro {

namespace {
    std::function<void(const QString&)>& shower()
    {
        static std::function<void(const QString&)> s;
        return s;
    }

    PrintedDocument& current()
    {
        static PrintedDocument d;
        return d;
    }
} // namespace

void setPrintPreviewShower(std::function<void(const QString& report)> s)
{
    shower() = std::move(s);
}

void showPrintPreviewFor(const QString& report, const PrintedDocument& document)
{
    current() = document;
    // Without a registered shower, the document is still stored and no preview opens.
    if (shower())
        shower()(report);
}

const PrintedDocument& printedDocument()
{
    return current();
}

} // namespace Tessaro
