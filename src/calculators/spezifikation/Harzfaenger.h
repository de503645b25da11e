#pragma once

#include "shell/widgets/Page.h"

#include <QStringList>
#include <optional>

namespace Tessaro {

// A resin trap chosen by pipe size and pressure class from the reference table, its filter sized
// for the flow and its pressure loss.
class TFrameHarzfaenger : public Page
{
    Q_OBJECT
public:
    explicit TFrameHarzfaenger(QWidget* parent = nullptr);

    // Fills the two drop-downs from the table, each value once.
    void Fix() override;
    // Either drop-down changed by the user: the trap of the pair is shown.
    void ComboBoxChange();
    void BtnBerechnenClick() override;
    // Clears the whole page but the density.
    void BtnLeerenClick() override;
    void PressEnter(QWidget* sender) override;

private:
    struct Computed;
    struct Trap;

    void buildInputs();
    void buildTabs();
    void watchChanges(const char* combo);
    // The table's spelling of the pair when both texts are entries of their lists.
    std::optional<QStringList> listedPair() const;
    bool trapExists(const QStringList& pair) const;
    void showTrap(const QStringList& pair);
    Trap readTrap(const QStringList& pair) const;
    void compute(GuardedBlock& g, const Trap& trap);
    void fillTrapReport(const Computed& computed);

    bool m_filling = false;
    // The texts the last change saw.
    QStringList m_chosen;
};

} // namespace Tessaro
