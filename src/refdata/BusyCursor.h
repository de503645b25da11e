#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace Tessaro {

// The wait cursor while a statement runs; nothing in a program without a GUI (tools, tests on
// QCoreApplication).
class BusyCursor
{
public:
    BusyCursor()
        : m_active(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_active)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor()
    {
        if (m_active)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool m_active;
};

} // namespace Tessaro
