#pragma once

#include "reports/document/OrderData.h"
#include "reports/document/ReportVariables.h"
#include "reports/document/RtfModel.h"

#include <QRegularExpression>
#include <functional>

// Filling a template on its model, before it is laid out.
namespace Tessaro::Rtf {

// Drops empty paragraphs at the end, gives the top-level tables the house rule width and padding,
// rows as high as their content and keeps each of their rows on one page, then replaces each slot's
// placeholder and handles its colour and verdict markers, slot by slot in table order.
void fillTemplate(Document& doc, const VariableTable& vars, const QString& report);

void removeTrailingEmptyParagraphs(Document& doc);
void applyTableCellSettings(Document& doc);

// Replaces every match of pattern by what value gives for it; the value takes the look of the
// match's first character and is not searched again. Returns the number of replacements.
int replaceAll(Document& doc, const QRegularExpression& pattern,
               const std::function<QString(const QRegularExpressionMatch&)>& value);
// The same for a token, letter case ignored, anywhere in a word.
int replaceAll(Document& doc, const QString& token, const QString& value);

// Replaces every order placeholder (letter case ignored) by its value in one pass, so a value that
// reads like a placeholder prints as typed. A name without a value prints empty.
void fillOrderData(Document& doc, const OrderValues& values);

// A copy that shares no table with doc, to fill apart from it.
Document detached(const Document& doc);

// Text, a picture or a table: anything a report could print.
bool printsSomething(const Document& doc);

// The text of the whole document, paragraphs one a line, tables cell by cell.
QString plainText(const Document& doc);

} // namespace Tessaro::Rtf
