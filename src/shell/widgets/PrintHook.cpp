#include "shell/widgets/PrintHook.h"

namespace Tessaro {

namespace {
    std::function<void(const QString&)>& shower()
    {
        static std::function<void(const QString&)> s;
        return s;
    }
} // namespace

void setPrintPreviewShower(std::function<void(const QString& report)> s)
{
    shower() = std::move(s);
}

void showPrintPreviewFor(const QString& report)
{
    if (shower())
        shower()(report);
}

} // namespace Tessaro
