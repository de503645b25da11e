#pragma once

#include "calculators/layout/StatikCalc.h"
#include "shell/widgets/Page.h"

class QAbstractButton;
class QComboBox;

namespace Tessaro {

class PageBuilder;

// A flat screen under a surface load: the screen construction, its struts, and the older single
// checks on the tab "alt".
class TFrameStatik : public Page
{
    Q_OBJECT
public:
    explicit TFrameStatik(QWidget* parent = nullptr);

    void Fix() override;
    void BtnBerechnenClick() override;
    void BtnLeerenClick() override;

    // Keeps the load inputs the two tabs share equal, from the shown tab to the other.
    void InputChange();
    // Area shape and its labels, on both tabs.
    void ComboBoxChange(QComboBox* sender);
    // Bed load entered as a mass or as a pressure, on both tabs.
    void RadioButtonClick(QAbstractButton* sender);
    // The single check chosen on "alt": its results emptied, its rows laid out.
    void auswahlChange();

private:
    void buildSieb(PageBuilder& b);
    void buildStreben(PageBuilder& b);
    void buildAlt(PageBuilder& b);
    void wireShared();
    void applyLayout(int entry);
    // A file brings the shape's captions back but not the pick list; the list follows them.
    void shapeFromCaptions();
    bool diameterShape(const char* combo) const;
    // The bed load in kg; the field not entered is worked out from the other.
    Real bedLoad(const GuardedBlock& g, const char* massField, const char* pressureField, Real area);

    // The bed's area by its shape and the loads on it; the pressure and the weights always come
    // from the screen tab, which both tabs share.
    void computeLoads(GuardedBlock& g, StatikCalc::Quantities& q, const char* shapeCombo, const char* outer,
                      const char* inner, const char* massField, const char* pressureField);
    void computeSieb(GuardedBlock& g, StatikCalc::Quantities& q);
    void computeStreben(GuardedBlock& g, StatikCalc::Quantities& q);
    void computeAlt(GuardedBlock& g, StatikCalc::Quantities& q);
    void fillStatikReport(const StatikCalc::Quantities& q);

    bool m_copying = false;
};

} // namespace Tessaro
