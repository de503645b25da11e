#pragma once

#include "shell/widgets/Page.h"

namespace Tessaro {

// A conical basket: the free area or the height, the areas, segments and steps.
class TFrameKonKorb : public Page
{
    Q_OBJECT
public:
    explicit TFrameKonKorb(QWidget* parent = nullptr);

    void BtnBerechnenClick() override;
    void Restored() override;
    void ComboBox1Change();

private:
    bool byFactor() const;
    // The labels and units that follow the chooser.
    void showMode();
};

} // namespace Tessaro
