#pragma once

#include "shell/widgets/Page.h"

namespace Tessaro {

// A wooden crate for identical parts: its size, weight and cost.
class TFrameVerpackung : public Page
{
    Q_OBJECT
public:
    explicit TFrameVerpackung(QWidget* parent = nullptr);

    void Fix() override;
    void BtnBerechnenClick() override;
    void BtnLeerenClick() override;
    void HolzClick();
};

} // namespace Tessaro
