#include "shell/widgets/WheelGuard.h"

#include <QEvent>
#include <QWidget>

namespace Tessaro {

namespace {

    class WheelGuard final : public QObject
    {
    public:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() != QEvent::Wheel || !watched->isWidgetType()
                || static_cast<QWidget*>(watched)->hasFocus())
                return false;
            // Ignored rather than accepted, so the application hands the wheel on to the parent.
            event->ignore();
            return true;
        }
    };

} // namespace

void guardWheel(QWidget* input)
{
    static WheelGuard guard;
    // Without the wheel bit of the focus policy the wheel cannot focus the input and then change it.
    input->setFocusPolicy(Qt::StrongFocus);
    input->installEventFilter(&guard);
}

} // namespace Tessaro
