#pragma once

#include <QColor>

#include <optional>

class QWidget;

namespace Tessaro {

// Windows colour values (0x00BBGGRR), as settings, reports and field colours carry them.
namespace WinColor {
constexpr int PageBackground = 15461355; // $EBEBEB
constexpr int ResultField = 15724527;    // $EFEFEF
constexpr int VerdictGreen = 10473632;   // $9FD0A0
constexpr int VerdictRed = 6711007;      // $6666DF
constexpr int PureRed = 255;
constexpr int ActiveTabCaption = 10027008; // $990000
constexpr int White = 16777215;
} // namespace WinColor

QColor toQColor(int winColor);
int toWinColor(const QColor& color);

// Background of an edit or combo box; the value is kept on the widget so it can be read back.
void setFieldColor(QWidget* field, int winColor);
std::optional<int> fieldColor(const QWidget* field);

} // namespace Tessaro
