#pragma once

#include "shell/core/Numbers.h"

#include <QString>
#include <QStringList>
#include <optional>

// Sizing of a resin trap: a wedge-wire filter basket in a pipe housing. Lengths in mm, flow in
// m³/h, density in kg/m³, pressures in bar unless a name says Pa.
namespace Tessaro::HarzfaengerCalc {

// Velocity through the slots the filter is sized for, m/s.
constexpr Real slotVelocity = 1.5L;
// Margin on the computed pressure loss.
constexpr Real safety = 1.5L;
// Loss coefficient added to the slot factor for the inflow.
constexpr Real entryLoss = 0.04L;
// Wall roughness of the filter bore, mm.
constexpr Real roughness = 0.15L;
// Gasket between the clamping flange and the housing, mm.
constexpr Real gasket = 3;

// A filter construction such as "V150/T250x20": surface wire, support rod, number of rods. The
// profile names are the table's, with the blank after the family letter put back.
struct Construction
{
    QString wire;
    QString rod;
    int rods = 0;
};
// The short profile name of a construction text as the profile table spells it.
QString profileName(const QString& shortName);
// Empty when the text has no "/" before its first "x", a profile part is empty, or the rod count
// is not a whole number of at least 1.
std::optional<Construction> parseConstruction(const QString& text);

// Filter length for the slot velocity over the open circumference, rounded up to whole mm.
Real filterLength(Real q, Real s, Real b1, Real b2, int rods, Real ad);
Real overallLength(Real lf, Real hkf, Real hsr, Real hrk);
// The filter reaches 0,6 of its diameter beyond the housing flange into the pipe.
Real pipeLength(Real lg, Real hkf, Real hf, Real ad);
Real housingLength(Real hf, Real lr);
Real installationLength(Real lb, Real hkf);

Real slotFactor(Real s, Real b1);
Real slotLoss(Real rho, Real e);
Real boreArea(Real id);
Real velocity(Real q, Real area);
Real frictionFactor(Real id);
Real frictionLoss(Real rho, Real lambda, Real lf, Real id, Real v);
Real pressureLoss(Real ps, Real pf);

// The order the drop-downs offer their entries in: text as text, runs of digits by their value,
// so "DN 80" comes before "DN 100".
QStringList naturalOrder(QStringList items);

} // namespace Tessaro::HarzfaengerCalc
