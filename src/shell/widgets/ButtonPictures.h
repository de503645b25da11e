#pragma once

#include <QIcon>

namespace Tessaro::ButtonPictures {

// The shared list of button pictures; pages refer to them by index.
enum Index
{
    Disk,
    FolderPage,
    Bin,
    Calculator,
    Printer,
    PageWhiteEdit,
    ControlStart,
    ControlBackwards,
    ControlPlay,
    ControlEnd,
    TextBold,
    Add,
    Delete,
    BulletArrowTop,
    BulletArrowUp,
    BulletArrowDown,
    BulletArrowBottom,
    Folder,
    ArrowRotateClockwise,
    Count
};

QIcon icon(int index);

} // namespace Tessaro::ButtonPictures
