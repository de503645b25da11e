/*
 * Converts between Windows 0x00BBGGRR colour values and QColor, and keeps a field's colour as a
 * widget property beside its palette base so it can be read back.
 */
#include "Colors.h"

#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace Tessaro {

namespace {
const char* const kColorProperty = "tessaroFieldColor";
}

QColor toQColor(int winColor)
{
    // Red is the low byte: 0x0000FF gives pure red.
    return QColor(winColor & 0xFF, (winColor >> 8) & 0xFF, (winColor >> 16) & 0xFF);
}

int toWinColor(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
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
    if (!v.isValid())
        return std::nullopt;
    return v.toInt();
}

} // namespace Tessaro
