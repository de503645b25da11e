#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

namespace Tessaro {

// The company letterhead: one drawing for the main window and the report templates.
inline constexpr QSize LetterheadSize(845, 87); // at scale 1, the window's size

QColor letterheadAccent(const QString& company);

// Drawn at scale × LetterheadSize; the templates draw it larger so the print stays sharp.
QImage drawLetterhead(const QString& company, qreal scale);

} // namespace Tessaro
