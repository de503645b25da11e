#include "RtfReader.h"

#include <QTextDocument>

namespace Tessaro {

// Reads nothing: clears the target document and returns a default page setup.
RtfPageSetup readRtf(const QByteArray& rtf, QTextDocument* doc)
{
    Q_UNUSED(rtf);
    if (doc)
        doc->clear();
    return {};
}

} // namespace Tessaro
