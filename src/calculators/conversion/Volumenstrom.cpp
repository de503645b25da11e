#include "calculators/conversion/Volumenstrom.h"

#include "shell/widgets/Fields.h"
#include "shell/core/FpGuard.h"
#include "shell/widgets/PageBuilder.h"
#include "reports/document/ReportVariables.h"

#include <QLineEdit>

namespace Tessaro {

namespace VolumenstromCalc {

// Evaluated left to right as written; pressures enter as multiples of the normal pressure.
Real meanFlow(Real vMax, Real vMin, Real pMax, Real pMin, Real tMax, Real tMin)
{
    return ((vMax + vMin) / 2) / ((pMax / pN + pMin / pN) / 2) * ((tMax + tMin) / 2 + T0) / T0;
}

Real meanDensity(Real rhoN, Real pMax, Real pMin, Real tMax, Real tMin)
{
    return rhoN * T0 / ((tMax + tMin) / 2 + T0) * ((pMax / pN + pMin / pN) / 2);
}

Real worstFlow(Real vMax, Real pMin, Real tMax)
{
    return vMax / (pMin / pN) * (tMax + T0) / T0;
}

Real worstDensity(Real rhoN, Real pMin, Real tMax)
{
    return rhoN * T0 / (tMax + T0) * (pMin / pN);
}

} // namespace VolumenstromCalc

TFrameVolumenstrom::TFrameVolumenstrom(QWidget* parent)
    : Page(QStringLiteral("FrameVolumenstrom"), parent)
{
    PageBuilder b(this);
    b.caption(QStringLiteral("Normal"), 65, 40);
    int y = b.inputColumn({{"Volumenstrom max", "nVSmax", "Nm³/h"},
                           {"Volumenstrom min", "nVSmin", "Nm³/h"},
                           {"Dichte", "nDichte", "kg/Nm³"}},
                          65, 185, 255, 65);
    b.caption(QStringLiteral("Prozess"), 65, y + 15);
    b.inputColumn({{"Druck max", "pDruckMax", "bar"},
                   {"Druck min", "pDruckMin", "bar"},
                   {"Temperatur max", "pTempMax", "°C"},
                   {"Temperatur min", "pTempMin", "°C"}},
                  65, 185, 255, y + 40);
    b.caption(QStringLiteral("Prozess - Mittelwert"), 405, 40);
    y = b.resultColumn({{"Volumenstrom", "pVS", "m³/h"}, {"Dichte", "pDichte", "kg/m³"}}, 405, 525, 595, 65);
    b.caption(QStringLiteral("Prozess - worst case"), 405, y + 15);
    b.resultColumn({{"Volumenstrom", "pVSwc", "m³/h"}, {"Dichte", "pDichtewc", "kg/m³"}}, 405, 525, 595, y + 40);
    b.standardButtons(460);
}

void TFrameVolumenstrom::BtnBerechnenClick()
{
    using namespace VolumenstromCalc;
    const QString page = objectName();
    if (!CheckRequiredFields(true, page, QString()))
        return;
    auto in = [this](const char* name) { return toReal(fieldText(this, QString::fromLatin1(name))); };
    auto out = [this](const char* name) { return get<QLineEdit>(QString::fromLatin1(name)); };

    const bool ok = GuardedBlock::run([&](GuardedBlock& g) {
        g.write(out("pVS"), 3,
                meanFlow(in("nVSmax"), in("nVSmin"), in("pDruckMax"), in("pDruckMin"), in("pTempMax"), in("pTempMin")));
        g.write(out("pDichte"), 3,
                meanDensity(in("nDichte"), in("pDruckMax"), in("pDruckMin"), in("pTempMax"), in("pTempMin")));
        g.write(out("pVSwc"), 3, worstFlow(in("nVSmax"), in("pDruckMin"), in("pTempMax")));
        g.write(out("pDichtewc"), 3, worstDensity(in("nDichte"), in("pDruckMin"), in("pTempMax")));

        VariableTable& t = prepareReportTable(reportName());
        auto text = [this](const char* name) { return fieldText(this, QString::fromLatin1(name)); };
        const std::pair<const char*, QString> vars[] = {
            {"%vnmax%", text("nVSmax")},   {"%vnmin%", text("nVSmin")},    {"%pn%", text("nDichte")},
            {"%tn1%", QStringLiteral("0")}, {"%tn2%", QStringLiteral("273,15")}, {"%pn1%", QStringLiteral("1")},
            {"%pn2%", QStringLiteral("1,0133")}, {"%ppmax%", text("pDruckMax")}, {"%ppmin%", text("pDruckMin")},
            {"%tpmax%", text("pTempMax")}, {"%tpmin%", text("pTempMin")}, {"%vp%", text("pVS")},
            {"%pp%", text("pDichte")},     {"%vpwc%", text("pVSwc")},      {"%ppwc%", text("pDichtewc")},
        };
        for (const auto& [name, value] : vars)
            SetReportVariable(t, QString::fromLatin1(name), value, 0);
    });
    if (!ok)
        ShowWarning(true, QStringLiteral("Fehler! Bitte Eingaben überprüfen"));
}

} // namespace Tessaro
