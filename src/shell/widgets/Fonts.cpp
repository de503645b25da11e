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
    QApplication::setFont(f);
}

} // namespace Tessaro::Fonts
