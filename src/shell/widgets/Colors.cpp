/*
 * Converts between integer Windows-style colours and QColor through WinColor's channel helpers,
 * and paints a field's background while keeping the integer as a dynamic property, so fieldColor
 * returns exactly what was set.
 */
#include "shell/widgets/Colors.h"

#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace Tessaro {

namespace {
    const char* const kColorProperty = "tessaroFieldColor";
}

QColor toQColor(int winColor)
{
    return QColor(WinColor::red(winColor), WinColor::green(winColor), WinColor::blue(winColor));
}

int toWinColor(const QColor& color)
{
    return WinColor::fromRgb(color.red(), color.green(), color.blue());
}

void setFieldColor(QWidget* field, int winColor)
{
    field->setProperty(kColorProperty, winColor);
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, toQColor(winColor));
    field->setPalette(pal);
}

std::optional<int> fieldColor(const QWidget* field)
{
    const QVariant v = field->property(kColorProperty);
    // A widget never coloured through setFieldColor has no such property and yields nullopt, not a
    // default colour.
    if (!v.isValid())
        return std::nullopt;
    return v.toInt();
}

} // namespace Tessaro
