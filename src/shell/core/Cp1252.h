#pragma once

#include <QByteArray>
#include <QString>

namespace Tessaro::Cp1252 {

// Windows-1252, the code page of settings and calculation files. Characters it lacks become '?'; its
// five unassigned bytes read as the C1 code points of the same number and are written back as such.
QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);

} // namespace Tessaro::Cp1252
