#pragma once

#include "shell/core/Settings.h"

#include <QList>
#include <QString>

namespace Tessaro {

using MaskEntry = Settings::MaskEntry;

// The entries of one report in catalogue order; the first is the report's default template.
// Groups are compared letter for letter.
QList<MaskEntry> masksOfReport(const QList<MaskEntry>& catalogue, const QString& report);
// The same, read afresh from data1.
QList<MaskEntry> masksOfReport(const QString& report);

// Where a catalogue location points, for every reader of the catalogue: a location with its own
// root (a drive as Windows writes it, or "/") is used unchanged, anything else lies in the templates
// folder, ".\" included.
QString resolveMaskLocation(const QString& location, const QString& templatesFolder);
QString resolveMaskLocation(const QString& location);

} // namespace Tessaro
