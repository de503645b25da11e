#pragma once

#include "shell/widgets/Page.h"

namespace Tessaro {

// Pressure loss of a screen basket for both flow directions at once.
class TFrameHydraulik : public Page
{
    Q_OBJECT
public:
    explicit TFrameHydraulik(QWidget* parent = nullptr);

    void Fix() override;
    void BtnBerechnenClick() override;
    void BtnLeerenClick() override;

private:
    void buildInputs();
    void buildTabs();
    void compute(GuardedBlock& g);
};

} // namespace Tessaro
