#pragma once

#include <QFrame>
#include <QLabel>

namespace Tessaro {

// A caption that acts as a button: page buttons, menu entries, tab captions.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();
    void entered();
    void left();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
};

// A panel that acts as a button: the tab buttons of tabbed pages.
class ClickFrame : public QFrame
{
    Q_OBJECT
public:
    using QFrame::QFrame;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

} // namespace Tessaro
