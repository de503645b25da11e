#pragma once

#include <QByteArray>
#include <QString>

namespace Tessaro::Cp1252 {

// Windows-1252, the code page of settings and calculation files. Characters it lacks become '?'.
QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);

} // namespace Tessaro::Cp1252
