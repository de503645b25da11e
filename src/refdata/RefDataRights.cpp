/*
 * Reads one login's rights text over a connection named tessaro_rights that is opened and closed
 * within each call.
 */
#include "refdata/RefDataRights.h"

#include "refdata/BusyCursor.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace Tessaro {

QString readRightsLevel(const RefDataConfig& config, const QString& login, bool* ok)
{
    const QString name = QStringLiteral("tessaro_rights");
    BusyCursor busy;
    bool done = false;
    QString rights;
    if (openRefDataConnection(config, name)) {
        QSqlQuery q(QSqlDatabase::database(name, false));
        q.setForwardOnly(true);
        if (q.prepare(QStringLiteral("SELECT rights FROM tessaro.user WHERE login = ?"))) {
            q.addBindValue(login);
            if (q.exec()) {
                done = true;
                // A login without a row still sets done, so ok comes back true with empty text,
                // the same result as a stored empty rights value.
                if (q.next())
                    rights = q.value(0).toString();
            }
        }
    }
    // Runs on every path; after a failed open nothing is registered under the name and the close
    // simply returns.
    closeRefDataConnection(name);
    if (ok)
        *ok = done;
    return done ? rights : QString();
}

} // namespace Tessaro
