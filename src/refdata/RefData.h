#pragma once

#include "refdata/RefDataConnection.h"
#include "shell/core/Numbers.h"

#include <QObject>
#include <QSqlQuery>
#include <QStringList>
#include <functional>

namespace Tessaro {

// The data form: owns the reference-data connection and the one query every read goes through.
// All methods run on the user-interface thread. A failed statement tells the state listener
// (the program shows "SQL Fehler" on its warning line) and gives the fallback result; the typed
// readers pass a conversion failure on as CalcFailure, for the caller's guarded block.
class RefData : public QObject
{
    Q_OBJECT

public:
    static RefData& instance();
    ~RefData() override;

    // Told after every statement: empty when the database answered, else the reason it failed.
    using StateListener = std::function<void(const QString& failure)>;
    static void setStateListener(StateListener listener);

    // Replaces the configuration; the current connection is closed and the next statement
    // opens the new one.
    void configure(const RefDataConfig& config);
    // Shortcut for tests and tools: the embedded database in the given file.
    void useEmbedded(const QString& sqliteFile);
    const RefDataConfig& config() const { return m_config; }
    // Closes the connection; the next statement opens it again.
    void close();
    bool isOpen() const;

    QString SQLgetString(const QString& Table, const QString& Column, const QString& IDCol,
                         const QString& IDVal);
    QString SQLgetString(const QString& Table, const QString& Column, const QStringList& IDCol,
                         const QStringList& IDVal);
    Real SQLgetFloat(const QString& Table, const QString& Column, const QString& IDCol, const QString& IDVal);
    Real SQLgetFloat(const QString& Table, const QString& Column, const QStringList& IDCol,
                     const QStringList& IDVal);
    QStringList SQLgetList(const QString& Table, const QString& Column);
    QStringList SQLgetList(const QString& Table, const QString& Column, const QString& IDCol,
                           const QString& IDVal);
    QStringList SQLgetList(const QString& Table, const QString& Column, const QStringList& IDCol,
                           const QStringList& IDVal);
    // The shared query, open on the result; valid only until the next call, so callers copy.
    // After a failure it is inactive and has no fields.
    QSqlQuery& SQLgetSattel(int IDvon, int IDbis);
    QSqlQuery& SQLgetDataSet(const QString& Table);

    // Text of a value as every reader sees it: numbers with the decimal comma and no thousands
    // separators, whatever the driver delivers; NULL as empty text.
    static QString renderValue(const QVariant& value, QMetaType fieldType);
    // The rendered text of a column of a data set's current row.
    static QString valueText(const QSqlQuery& query, int column);

private:
    RefData();
    bool ensureOpen();
    // The reason of the last failure, kept for fail().
    QString m_error;
    bool run(const QString& statement, const QStringList& values, bool forwardOnly);
    // Numbers go in as numbers, so both servers compare them as such.
    bool run(const QString& statement, const QVariantList& values, bool forwardOnly);
    void fail();
    QString singleValue(const QString& Table, const QString& Column, const QStringList& IDCol,
                        const QStringList& IDVal);
    QStringList list(const QString& Table, const QString& Column, const QStringList& IDCol,
                     const QStringList& IDVal);

    RefDataConfig m_config;
    QString m_connectionName;
    QSqlQuery m_query;
};

// The two lookups most pages make: a column of a wire profile or of a material, by its name.
inline Real profileValue(const QString& column, const QString& profile)
{
    return RefData::instance().SQLgetFloat(QStringLiteral("profile"), column, QStringLiteral("Profil"),
                                           profile);
}
inline Real materialValue(const QString& column, const QString& material)
{
    return RefData::instance().SQLgetFloat(QStringLiteral("werkstoffe"), column, QStringLiteral("Werkstoff"),
                                           material);
}

} // namespace Tessaro
