#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace Tessaro::UpdateCheck {

// The pure part of the program update: what the server's documents say and where things are.

// The text of [version] main in the version document, trimmed; empty when there is none.
QString remoteVersion(const QByteArray& document);

// A version as the server may name it: digits with at most one decimal comma ("2,96"). Anything
// else ("1e4932", "2.96", "neu") is refused rather than read as some number.
bool isValidVersion(const QString& remote);

// Both versions read as numbers in the program's format and rounded to two decimals; a remote text
// that is not a number counts as 0. The installed version is written with a point ("2.95").
bool isNewer(const QString& remote, const QString& installed);

// The remote version as the question and the package path write it: the comma becomes a point.
QString pointed(const QString& remote);

// Addresses below the server's root address (which may carry a path of its own).
QUrl versionUrl(const QString& server);
QUrl packageUrl(const QString& server, const QString& remote);

// "Folgende neue Versionen gefunden:" ... "Aktualisieren?"
QString question(const QString& remote);

} // namespace Tessaro::UpdateCheck
