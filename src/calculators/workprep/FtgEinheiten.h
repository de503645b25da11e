#pragma once

#include "calculators/workprep/FtgEinheitenCalc.h"
#include "reports/document/ReportFill.h"
#include "shell/widgets/Page.h"

#include <optional>

namespace Tessaro {

class PageBuilder;

// Machining and welding effort of rings in production units, one tab per kind of stock:
// Hohlstahl (1), Blech (Ronde) (2), Stabstahl (3), Blech (Rohr) (4). Every field of a tab is named
// "T", the tab's digit and its role (T1ADr, T4FE0, …).
class TFrameFtgEinheiten : public Page
{
    Q_OBJECT
public:
    explicit TFrameFtgEinheiten(QWidget* parent = nullptr);

    void BtnBerechnenClick() override;
    void BtnLeerenClick() override;
    void PressEnter(QWidget* sender) override;
    void FieldExit(QWidget* sender) override;
    void TabClick(int tab) override;

    static QString limitText() { return QStringLiteral("max 250mm"); }
    static QString blankLengthText() { return QStringLiteral("Länge Zuschnitt max 300mm!"); }

private:
    // What a tab's calculation got to, for its report: the passes and the times in report order.
    struct Outcome
    {
        std::optional<FtgEinheitenCalc::Passes> passes;
        QList<Real> times;
    };

    // The name of a field of tab k (1 … 4): "T", k, role.
    static QString field(int k, const char* role);
    static QString panelName(int k);

    // Layout: the shared left column and result block, and each tab's stock block.
    void buildRingColumn(PageBuilder& b, int k);
    void buildResults(PageBuilder& b, int k);
    void buildHohlstahl(PageBuilder& b);
    void buildBlechRonde(PageBuilder& b);
    void buildStabstahl(PageBuilder& b);
    void buildBlechRohr(PageBuilder& b);

    // Exit rules.
    void grooveDefaults(int k, const char* diameter, const char* height, const QString& ring);
    void stockDefault(const char* target, const char* first, const char* second, Real (*rule)(Real, Real));

    // Calculations: the ring of tab k as its fields hold it, each tab's own steps, and the
    // production units written for every tab.
    FtgEinheitenCalc::Ring ring(int k) const;
    void computeHohlstahl(GuardedBlock& g, Outcome& out);
    void computeBlechRonde(GuardedBlock& g, Outcome& out);
    void computeStabstahl(GuardedBlock& g, Outcome& out);
    void computeBlechRohr(GuardedBlock& g, Outcome& out);
    static Outcome reached(const GuardedBlock& g, const FtgEinheitenCalc::Effort& e);
    void writeUnits(const GuardedBlock& g, int k, const FtgEinheitenCalc::Effort& e, Real fe);

    // Report: the common head, the tab's own entries, then passes, times and production units.
    void fillTabReport(int k, const Outcome& out);
    QList<ReportVar> stockVars(int k) const;
};

} // namespace Tessaro
