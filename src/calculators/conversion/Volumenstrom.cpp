/*
 * Page that converts a gas flow and density given at normal conditions into process conditions,
 * once as a mean over the pressure and temperature ranges and once as a worst case at minimum
 * pressure and maximum temperature. The constructor lays out the inputs on the left and the
 * read-only results on the right. Berechnen computes the four results through VolumenstromCalc,
 * writes them to their fields, then fills the report from those fields and the normal-condition
 * constants.
 */
#include "calculators/conversion/Volumenstrom.h"

#include "calculators/conversion/VolumenstromCalc.h"
#include "reports/document/ReportFill.h"
#include "shell/widgets/PageBuilder.h"

namespace Tessaro {

TFrameVolumenstrom::TFrameVolumenstrom(QWidget* parent)
    : Page(QStringLiteral("FrameVolumenstrom"), parent)
{
    using namespace Rows;
    PageBuilder b(this);
    const Columns left { 65, 185, 255 };
    int y = b.rows(left, 40,
                   { caption("Normal"), edit("Volumenstrom max", "nVSmax", "Nm³/h"),
                     edit("Volumenstrom min", "nVSmin", "Nm³/h"), edit("Dichte", "nDichte", "kg/Nm³") });
    // The next block starts 15 below the y that the previous rows call handed back.
    b.rows(left, y + 15,
           { caption("Prozess"), edit("Druck max", "pDruckMax", "bar"), edit("Druck min", "pDruckMin", "bar"),
             edit("Temperatur max", "pTempMax", "°C"), edit("Temperatur min", "pTempMin", "°C") });
    const Columns right { 405, 525, 595 };
    y = b.rows(right, 40,
               { caption("Prozess - Mittelwert"), result("Volumenstrom", "pVS", "m³/h", 3),
                 result("Dichte", "pDichte", "kg/m³", 3) });
    b.rows(right, y + 15,
           { caption("Prozess - worst case"), result("Volumenstrom", "pVSwc", "m³/h", 3),
             result("Dichte", "pDichtewc", "kg/m³", 3) });
    b.standardButtons(460);
}

void TFrameVolumenstrom::BtnBerechnenClick()
{
    using namespace VolumenstromCalc;
    // The report is filled inside the same block, after all four results are written, so its
    // fields read the new values.
    calculate([this](GuardedBlock& g) {
        put(g, "pVS",
            meanFlow(in("nVSmax"), in("nVSmin"), in("pDruckMax"), in("pDruckMin"), in("pTempMax"),
                     in("pTempMin")));
        put(g, "pDichte",
            meanDensity(in("nDichte"), in("pDruckMax"), in("pDruckMin"), in("pTempMax"), in("pTempMin")));
        put(g, "pVSwc", worstFlow(in("nVSmax"), in("pDruckMin"), in("pTempMax")));
        put(g, "pDichtewc", worstDensity(in("nDichte"), in("pDruckMin"), in("pTempMax")));

        using namespace Vars;
        // The normal temperature, 0 °C in kelvin and the normal pressure in atm and in bar go in
        // as constants, because the page has no fields for them.
        fillReport(reportName(),
                   { field("%vnmax%", "nVSmax"), field("%vnmin%", "nVSmin"), field("%pn%", "nDichte"),
                     constant("%tn1%", tN), constant("%tn2%", T0), constant("%pn1%", pN1),
                     constant("%pn2%", pN), field("%ppmax%", "pDruckMax"), field("%ppmin%", "pDruckMin"),
                     field("%tpmax%", "pTempMax"), field("%tpmin%", "pTempMin"), field("%vp%", "pVS"),
                     field("%pp%", "pDichte"), field("%vpwc%", "pVSwc"), field("%ppwc%", "pDichtewc") },
                   reader());
    });
}

} // namespace Tessaro
