#include "shell/widgets/Fonts.h"

#include <QApplication>
#include <QFont>

namespace Tessaro::Fonts {

QString text()
{
    return QStringLiteral("Carlito");
}

QString heading()
{
    return QStringLiteral("Liberation Sans");
}

QFont headingFont(int pixelSize, bool bold)
{
    QFont f(heading());
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QFont navigationFont(int pixelSize)
{
    QFont f(text());
    f.setPixelSize(pixelSize);
    return f;
}

void useProgramFonts()
{
    QFont::insertSubstitution(QStringLiteral("Arial"), heading());
    QFont::insertSubstitution(QStringLiteral("Arial Black"), heading());
    QFont::insertSubstitution(QStringLiteral("Calibri"), text());
    QFont f(text());
    // Carlito sets smaller than the desktop's usual sans at the same size.
    f.setPixelSize(13);
    // Widgets only: the reports' documents keep laying out as they did, whatever the window shows.
    QApplication::setFont(f, "QWidget");
}

} // namespace Tessaro::Fonts
