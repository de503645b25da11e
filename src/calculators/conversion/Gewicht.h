#pragma once

#include "shell/widgets/Page.h"

namespace Tessaro {

// Weights of rings, tubes, flat stock, screen discs and screen plates.
class TFrameGewicht : public Page
{
    Q_OBJECT
public:
    explicit TFrameGewicht(QWidget* parent = nullptr);

    void BtnBerechnenClick() override;
    void PressEnter(QWidget* sender) override;
};

} // namespace Tessaro
