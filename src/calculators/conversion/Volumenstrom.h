#pragma once

#include "shell/core/Numbers.h"
#include "shell/widgets/Page.h"

namespace Tessaro {

// Gas flow and density from normal to process conditions.
namespace VolumenstromCalc {
constexpr Real pN = 1.0133L;  // normal pressure, bar
constexpr Real T0 = 273.15L; // kelvin at 0 °C

Real meanFlow(Real vMax, Real vMin, Real pMax, Real pMin, Real tMax, Real tMin);
Real meanDensity(Real rhoN, Real pMax, Real pMin, Real tMax, Real tMin);
Real worstFlow(Real vMax, Real pMin, Real tMax);
Real worstDensity(Real rhoN, Real pMin, Real tMax);
} // namespace VolumenstromCalc

class TFrameVolumenstrom : public Page
{
    Q_OBJECT
public:
    explicit TFrameVolumenstrom(QWidget* parent = nullptr);

    void BtnBerechnenClick() override;
    QString reportName() const override { return QStringLiteral("Volumenstrom"); }
};

} // namespace Tessaro
