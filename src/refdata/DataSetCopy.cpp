/*
 * Copies every row of a query into a QStandardItemModel, headed by the field names and with each
 * cell rendered through RefData::valueText and centred. A query that is not active leaves the
 * model cleared.
 */
#include "refdata/DataSetCopy.h"

#include "refdata/RefData.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>

namespace Tessaro {

void copyDataSet(QSqlQuery& query, QStandardItemModel& model, bool editable)
{
    // clear also removes columns and headers, so an inactive query leaves a model without columns.
    model.clear();
    if (!query.isActive())
        return;
    const QSqlRecord record = query.record();
    QStringList headers;
    for (int c = 0; c < record.count(); ++c)
        headers.append(record.fieldName(c));
    model.setColumnCount(record.count());
    model.setHorizontalHeaderLabels(headers);
    // Forward-only or not, the query may already have been read; start from its first row.
    if (!query.first())
        return;
    // first() has already placed the query on row one, so the loop body runs before next() is
    // called.
    do {
        QList<QStandardItem*> row;
        for (int c = 0; c < record.count(); ++c) {
            auto* item = new QStandardItem(RefData::valueText(query, c));
            item->setTextAlignment(Qt::AlignCenter);
            item->setEditable(editable);
            row.append(item);
        }
        model.appendRow(row);
    } while (query.next());
}

} // namespace Tessaro
