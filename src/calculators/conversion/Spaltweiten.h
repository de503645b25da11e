#pragma once

#include "shell/widgets/Page.h"

namespace Tessaro {

// Slot widths before and after bending a slotted screen to a diameter.
class TFrameSpaltweiten : public Page
{
    Q_OBJECT
public:
    explicit TFrameSpaltweiten(QWidget* parent = nullptr);

    void Fix() override;
    void BtnBerechnenClick() override;
    void TabClick(int tab) override;
    void BtnLeerenClick() override;
};

} // namespace Tessaro
