#pragma once

#include "shell/core/WinColor.h"

#include <QColor>
#include <optional>

class QWidget;

namespace Tessaro {

QColor toQColor(int winColor);
int toWinColor(const QColor& color);

// Background of an edit or combo box; the value is kept on the widget so it can be read back.
void setFieldColor(QWidget* field, int winColor);
std::optional<int> fieldColor(const QWidget* field);

} // namespace Tessaro
