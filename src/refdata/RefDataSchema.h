#pragma once

#include <QString>
#include <QStringList>

namespace Tessaro::RefDataSchema {

// Only these tables and columns ever reach a statement's text; values never do. Names are found
// without regard to letter case, as the server does, and come back in their stored spelling.
// Empty when the name is not one of ours.
QString table(const QString& name);
QString column(const QString& table, const QString& name);
// Every table the program reads.
QStringList tables();

} // namespace Tessaro::RefDataSchema
