#pragma once

#include <QString>

class QComboBox;
class QObject;

namespace Tessaro {

class Page;

// The profile and material drop-downs of a page filled from the lists read at start.
void fillProfileMaterialLists(Page* page);

// A drop-down whose entries come from the reference database. While the database cannot be read,
// an entry it lacks is the database's failure, not the user's: such a field says "SQL Fehler".
void markDatabaseList(QComboBox* combo);
bool isDatabaseList(const QObject* combo);
// The reference database failed (detail: the driver's or the file check's words) or answered
// (empty detail). A failure shows on the warning line.
void reportDatabaseState(const QString& detail);
bool databaseUnavailable();
QString databaseFailureText();

} // namespace Tessaro
