#pragma once

#include "shell/core/Numbers.h"
#include "shell/widgets/Page.h"

namespace Tessaro {

class PageBuilder;

// Four independent strength checks, one per tab: a flat end plate with its weld ring, lifting
// lugs, a clamping ring and the buckling of a shaft. Each tab prints its own report.
class TFrameMechanikAllg : public Page
{
    Q_OBJECT
public:
    explicit TFrameMechanikAllg(QWidget* parent = nullptr);

    void BtnBerechnenClick() override;
    void BtnLeerenClick() override;

private:
    // What one run found for the reports; every run starts from nothing.
    struct Run
    {
        Real k = 0; // yield strength
        Real e = 0; // modulus of elasticity
        Real i = 0; // moment of inertia of the shaft
        Real f = 0; // axial force on the shaft
        bool stopped = false; // no yield strength: nothing more happens in this run
    };

    void buildTabs();
    void buildBoden(PageBuilder& b);
    void buildHebeoesen(PageBuilder& b);
    void buildKlemmring(PageBuilder& b);
    void buildKnicksicherheit(PageBuilder& b);

    // The yield strength of the material at the temperature, or 0 with the run stopped and the
    // user told that the table lacks it.
    Real yieldStrength(Run& run, const char* material, const char* temperature);
    void boden(GuardedBlock& g, Run& run);
    void hebeoesen(GuardedBlock& g, Run& run);
    void klemmring(GuardedBlock& g, Run& run);
    void knicksicherheit(GuardedBlock& g, Run& run);
    void fillShownReport(const Run& run);
};

} // namespace Tessaro
