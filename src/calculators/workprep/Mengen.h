#pragma once

#include "shell/widgets/Page.h"

namespace Tessaro {

class PageBuilder;

// Material quantities, weights, work times and slot-width tolerances for winding screen tubes.
class TFrameMengen : public Page
{
    Q_OBJECT
public:
    explicit TFrameMengen(QWidget* parent = nullptr);

    void Fix() override;
    void BtnBerechnenClick() override;
    void BtnLeerenClick() override;
    void PressEnter(QWidget* sender) override;
    // The tolerance bands on their own, by the panel's button or a change of the area.
    void BtnSWBerechnenClick();
    void ComboBox1Change();
    // A construction height chosen after a calculation recalculates at once.
    void RadioButtonClick();

private:
    void buildInputs(PageBuilder& b);
    // The four result panels and their tabs (MengenTabs.cpp).
    void buildTabs(PageBuilder& b);
    void buildDimensions(PageBuilder& b);
    void buildMasses(PageBuilder& b);
    void buildTimes(PageBuilder& b);
    void buildTolerances(PageBuilder& b);

    void compute(GuardedBlock& g);
    // Checks every band value before it writes the first, so a failure leaves the bands as they were.
    void writeBands(const GuardedBlock& g);
    void setText(const GuardedBlock& g, const char* field, const QString& text) const;
};

} // namespace Tessaro
