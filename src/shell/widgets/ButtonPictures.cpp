/*
 * Maps a ButtonPictures index to an icon from the pictures resource, registering that resource
 * once on first use.
 */
#include "shell/widgets/ButtonPictures.h"

#include <QString>

// Q_INIT_RESOURCE cannot be used inside a namespace, which is why this helper stands outside
// Tessaro.
static void initPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace Tessaro::ButtonPictures {

QIcon icon(int index)
{
    // names[i] belongs to enum value i, so this list and the Index enum must change together.
    static const char* const names[Count] = {
        "disk",
        "folder_page",
        "bin",
        "calculator",
        "printer",
        "page_white_edit",
        "control_start",
        "control_backwards",
        "control_play",
        "control_end",
        "text_bold",
        "add",
        "delete",
        "bullet_arrow_top",
        "bullet_arrow_up",
        "bullet_arrow_down",
        "bullet_arrow_bottom",
        "folder",
        "arrow_rotate_clockwise",
    };
    // The static initialiser registers the resource exactly once, on the first call.
    static bool init = (initPictures(), true);
    (void)init;
    // An index outside 0..Count-1 gives a null icon.
    if (index < 0 || index >= Count)
        return {};
    return QIcon(QStringLiteral(":/pictures/%1.png").arg(QLatin1String(names[index])));
}

} // namespace Tessaro::ButtonPictures
