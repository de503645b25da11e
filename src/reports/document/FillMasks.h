#pragma once

#include "reports/document/ReportVariables.h"

#include <QString>

class QTextDocument;

namespace Tessaro {

// Document lengths are pixels at 96 dpi, as the RTF reader lays them out.
constexpr double twipsToDocUnits(double twips)
{
    return twips / 15.0;
}

// Fills a loaded template: drops trailing empty paragraphs, settles the cell layout of the
// top-level tables and keeps each of their rows on one page, then replaces each slot's placeholder and
// handles its colour and verdict markers, slot by slot in table order. Taking the working copy is the
// caller's part.
void fillMasks(QTextDocument* doc, const VariableTable& vars, const QString& report);

// The steps of fillMasks, each usable on its own.
void removeTrailingEmptyParagraphs(QTextDocument* doc);
void applyTableCellSettings(QTextDocument* doc);
// Replaces every occurrence of token (letter case ignored, anywhere in a word) by value, which
// takes the character format of the token's first character and is not searched again.
// Returns the number of replacements.
int replaceAll(QTextDocument* doc, const QString& token, const QString& value);

} // namespace Tessaro
