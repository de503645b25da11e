#pragma once

#include <QString>
#include <functional>

namespace Tessaro {

// Reads a page's fields by control name without knowing widgets: the text, and the Windows
// colour of a field (0 when it has none).
struct FieldReader
{
    std::function<QString(const QString& name)> text;
    std::function<int(const QString& name)> colour;
};

} // namespace Tessaro
