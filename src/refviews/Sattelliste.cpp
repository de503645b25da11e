/*
 * A page where choosing a range from a drop-down loads the rows RefData returns for it into a
 * read-only grid. The chosen text is parsed back into two integers before the query, and the
 * model's columns and headers come from the data on every load, after which one header is
 * retitled.
 */
#include "refviews/Sattelliste.h"

#include "refdata/DataSetCopy.h"
#include "refdata/RefData.h"
#include "shell/widgets/GridColumns.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>

namespace Tessaro {

namespace {

    const char* const ranges[]
        = { "10 - 30",   "30 - 50",   "50 - 65",   "65 - 80",   "80 - 100",  "100 - 120", "120 - 150",
            "150 - 160", "160 - 200", "200 - 250", "250 - 300", "300 - 400", "400 - 600", "600 - 850" };

} // namespace

TFrameSattelliste::TFrameSattelliste(QWidget* parent)
    : Page(QStringLiteral("FrameSattelliste"), parent)
    , m_model(new QStandardItemModel(this))
{
    auto* label = own(new QLabel(QStringLiteral("ID"), this));
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(20, 20, 30, 21);

    auto* auswahl = own(new QComboBox(this));
    auswahl->setObjectName(QStringLiteral("auswahl"));
    auswahl->setGeometry(50, 20, 120, 21);
    for (const char* r : ranges)
        auswahl->addItem(QString::fromLatin1(r));
    // No entry is chosen at first, so the grid stays empty until the user picks one; the handler
    // ignores index -1 for the same reason.
    auswahl->setCurrentIndex(-1);
    connect(auswahl, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            auswahlChange();
    });

    auto* grid = own(new QTableView(this));
    grid->setObjectName(QStringLiteral("Liste1"));
    grid->setGeometry(10, 55, 660, 435);
    grid->setModel(m_model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    fitColumnsToWidth(grid);
}

// Expects "from - to" with one blank on each side, assumed rather than searched for: "100 - 120"
// has its hyphen at 4, left(3) gives "100" and mid(6, 5) gives "120". Returns false, leaving the
// grid as it was, when either part is not a whole number or no hyphen follows the first character.
bool TFrameSattelliste::parseRange(const QString& text, int* from, int* to)
{
    const qsizetype hyphen = text.indexOf(QLatin1Char('-'));
    if (hyphen < 1)
        return false;
    bool okFrom = false;
    bool okTo = false;
    *from = text.left(hyphen - 1).trimmed().toInt(&okFrom);
    *to = text.mid(hyphen + 2, 5).trimmed().toInt(&okTo);
    return okFrom && okTo;
}

void TFrameSattelliste::auswahlChange()
{
    int from = 0;
    int to = 0;
    if (!parseRange(get<QComboBox>(QStringLiteral("auswahl"))->currentText(), &from, &to))
        return;
    // false keeps the copy read-only, matching the grid's NoEditTriggers.
    copyDataSet(RefData::instance().SQLgetSattel(from, to), *m_model, false);
    // The page titles the inner diameter by its short name.
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (m_model->headerData(c, Qt::Horizontal).toString() == QLatin1String("Innendurchmesser"))
            m_model->setHeaderData(c, Qt::Horizontal, QStringLiteral("ID"));
    }
}

} // namespace Tessaro
