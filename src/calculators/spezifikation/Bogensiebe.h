#pragma once

#include "shell/widgets/Page.h"

class QRadioButton;

namespace Tessaro {

// A sieve bend: open area, separation sizes and screen lengths for a throughput.
class TFrameBogensiebe : public Page
{
    Q_OBJECT
public:
    explicit TFrameBogensiebe(QWidget* parent = nullptr);

    void BtnBerechnenClick() override;
    // A unit of the throughput was chosen: the value follows it.
    void DurchsatzClick(QRadioButton* chosen);

private:
    bool m_undoing = false;
};

} // namespace Tessaro
