#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class QTextDocument;

namespace Tessaro {

// The order a report belongs to, as its header block names it: "%customer%" and the like.
// Values go by name, in the order of orderFieldNames().
using OrderValues = QList<std::pair<QString, QString>>;

// customer, ordernumber, workingnumber, manufacturer, object, drawingnumber, rev
const QStringList& orderFieldNames();

// Replaces every order placeholder (letter case ignored) by its value in one pass, so a value that
// reads like a placeholder prints as typed. A name without a value prints empty.
void fillOrderData(QTextDocument* doc, const OrderValues& values);

} // namespace Tessaro
