#pragma once

#include "shell/widgets/Page.h"

namespace Tessaro {

// Weight per metre (or per square metre) of bar stock and sheet.
class TFrameUmrechnung : public Page
{
    Q_OBJECT
public:
    explicit TFrameUmrechnung(QWidget* parent = nullptr);

    void BtnBerechnenClick() override;
};

} // namespace Tessaro
