#pragma once

#include "shell/widgets/Page.h"

namespace Tessaro {

// Strength of a screen tube under external and internal pressure.
class TFrameMechanik : public Page
{
    Q_OBJECT
public:
    explicit TFrameMechanik(QWidget* parent = nullptr);

    void BtnBerechnenClick() override;
    void BtnLeerenClick() override;
    void PressEnter(QWidget* sender) override;
    void FieldExit(QWidget* sender) override;

private:
    void buildInputs();
    void buildTabs();
    // True when the temperature is above what the yield-strength table covers; shows why.
    bool temperatureTooHigh();
    void compute(GuardedBlock& g);
};

} // namespace Tessaro
