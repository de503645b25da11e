#pragma once

#include <QByteArray>

namespace Tessaro {

// The fixed byte substitution of calculation entries and template backups; its own inverse.
QByteArray reverseStream(const QByteArray& bytes);

} // namespace Tessaro
