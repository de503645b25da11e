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

// Whether a location names its own root (a drive on Windows, "/" here).
bool hasDrive(const QString& location);

// How the preview finds a template: anything without a drive lies in the templates folder.
QString resolveMaskLocation(const QString& location, const QString& templatesFolder);
QString resolveMaskLocation(const QString& location);
// How the settings page finds a template: a leading ".\" stands for the program's folder.
QString resolveMaskLocationForSettings(const QString& location, const QString& installFolder,
                                       const QString& templatesFolder);
QString resolveMaskLocationForSettings(const QString& location);

} // namespace Tessaro
