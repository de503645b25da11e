#pragma once

#include <QPixmap>

namespace Tessaro {

// A widget whose picture is drawn only when it is first needed; whoever shows the same picture
// elsewhere asks for it here, so it is drawn then.
class LazyPicture
{
public:
    virtual ~LazyPicture() = default;
    virtual QPixmap picture() = 0;
};

} // namespace Tessaro
