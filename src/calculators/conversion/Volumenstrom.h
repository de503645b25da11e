/*
 * Declares the page converting gas flow and density to process conditions.
 */
#pragma once

#include "shell/widgets/Page.h"

namespace Tessaro {

class TFrameVolumenstrom : public Page
{
    Q_OBJECT
public:
    explicit TFrameVolumenstrom(QWidget* parent = nullptr);

    void BtnBerechnenClick() override;
};

} // namespace Tessaro
