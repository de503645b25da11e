#pragma once

#include <QString>

class QSqlQuery;
class QStandardItemModel;

namespace Tessaro {

// Takes the rows of the shared query into a model of its own, since the query is valid only until
// the next statement. Headers are the field names; cells are the values as every reader renders
// them. An inactive query (a failed statement) leaves the model empty, without columns.
void copyDataSet(QSqlQuery& query, QStandardItemModel& model, bool editable);

} // namespace Tessaro
