#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace Tessaro {

// The order a report belongs to, as its header block names it: "%customer%" and the like.
// Values go by name, in the order of orderFieldNames().
using OrderValues = QList<std::pair<QString, QString>>;

// customer, ordernumber, workingnumber, manufacturer, object, drawingnumber, rev
const QStringList& orderFieldNames();

} // namespace Tessaro
