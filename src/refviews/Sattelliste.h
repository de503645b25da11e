#pragma once

#include "shell/widgets/Page.h"

class QStandardItemModel;

namespace Tessaro {

// The saddles for a chosen range of inner diameters.
class TFrameSattelliste : public Page
{
    Q_OBJECT
public:
    explicit TFrameSattelliste(QWidget* parent = nullptr);

    void auswahlChange();

    // "100 - 120" gives 100 and 120; false when the text holds no such range.
    static bool parseRange(const QString& text, int* from, int* to);

private:
    QStandardItemModel* m_model;
};

} // namespace Tessaro
