#pragma once

#include "app/Variation.h"
#include "reports/document/OrderData.h"

#include <QString>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace Tessaro::Variation {

// The chosen numeric results over the varied value, one line each, points in their verdict
// colours; over a drop-down's entries a bar chart. The caller owns it.
QChart* makeChart(const Sweep& sweep, const QList<Point>& points);

// The table and the chart on paper, under the letterhead and the order data of the print preview.
bool writePdf(const QString& path, const QString& pageCaption, const Sweep& sweep, const QList<Point>& points,
              const OrderValues& order, QString& error);

} // namespace Tessaro::Variation
