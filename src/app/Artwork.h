#pragma once

#include <QPixmap>

namespace Tessaro::Artwork {

// The program's own pictures, drawn at the sizes the window needs.
QPixmap letterhead(const QString& company); // 845 × 87
enum class MenuLook
{
    Normal,
    Hover,
    Open
};
QPixmap menuButton(MenuLook look); // 42 × 42

} // namespace Tessaro::Artwork
