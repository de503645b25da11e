#pragma once

#include "shell/widgets/Page.h"

class QLineEdit;

namespace Tessaro {

class GuardedBlock;

// Strength of a screen tube under external and internal pressure.
class TFrameMechanik : public Page
{
    Q_OBJECT
public:
    explicit TFrameMechanik(QWidget* parent = nullptr);

    void BtnBerechnenClick() override;
    void BtnLeerenClick() override;
    QString reportName() const override { return QStringLiteral("Mechanik"); }

    void TabClick();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildInputs();
    void buildTabs();
    void PressEnter(QWidget* sender);
    void TemperaturExit(QWidget* sender);
    // True when the temperature is above what the yield-strength table covers; shows why.
    bool temperatureTooHigh();
    void calculate(GuardedBlock& g);
    QLineEdit* out(const char* name) const;
    QString text(const char* name) const;

    bool m_refocusing = false;
};

} // namespace Tessaro
