#pragma once

#include "shell/widgets/LazyPicture.h"

#include <QLabel>
#include <QPixmap>

namespace Tessaro::Artwork {

// A letterhead in the main window, drawn the first time it is painted or asked for: only one of
// the two is ever on screen, drawing one costs as much as a page, and a script's run paints nothing.
class LetterheadLabel : public QLabel, public LazyPicture
{
    Q_OBJECT
public:
    LetterheadLabel(const QString& company, QWidget* parent);
    QPixmap picture() override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_company;
};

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
