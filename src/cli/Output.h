#pragma once

#include "shell/widgets/Dialogs.h"

#include <QByteArray>

namespace Tessaro {
class Page;
}

namespace Tessaro::Cli {

// The page's named edits, combo boxes, labels, check boxes and radio buttons in creation order,
// as one JSON object.
QByteArray fieldsJson(const Page* page);

// The whole result: page, warning line, messages, fields and the filled report tables.
QByteArray resultJson(const QString& pageName, const Page* page,
                      const QList<Dialogs::Scripted::Record>& messages);

} // namespace Tessaro::Cli

namespace Tessaro::Variation {
struct Point;
class Sweep;
} // namespace Tessaro::Variation

namespace Tessaro::Cli {

// One line of tessaro-cli vary: the value, the shown fields with text and colour, the warning
// line's text when the calculation failed.
QByteArray pointJson(const Variation::Sweep& sweep, const Variation::Point& point);

} // namespace Tessaro::Cli
