/*
 * Shows one reference table in a grid of its own window. Each time it is shown, FormShow reads the
 * table afresh through RefData into the model, moves the named columns to the front, remembers the
 * stored column names and retitles the headers for display, then sets editing and the copy button
 * by the rights level in the application state. Selection changes keep m_chosen in the order rows
 * were picked, and the copy button turns that list into tab-separated clipboard text. The four
 * subclasses only fix table, caption and, for harzfaenger, the column order.
 */
#include "refviews/RefTableWindow.h"

#include "refdata/DataSetCopy.h"
#include "refdata/RefData.h"
#include "shell/core/Version.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/GridColumns.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace Tessaro {

// Qt::Window makes this a separate top-level window even though it has a parent, over which it is
// centred when shown.
RefTableWindow::RefTableWindow(const QString& objectName, const QString& caption, const QString& table,
                               QWidget* parent, const QStringList& columns)
    : QWidget(parent, Qt::Window)
    , m_table(table)
    , m_columns(columns)
    , m_model(new QStandardItemModel(this))
    , m_grid(new QTableView(this))
    , m_copy(new QPushButton(QStringLiteral("Auswahl in Zwischenablage kopieren"), this))
{
    setObjectName(objectName);
    setWindowTitle(caption);
    resize(913, 587);
    // The outer minimum of 929 × 215 less a frame of 8 by 2 and a title bar.
    setMinimumSize(913, 176);

    m_grid->setObjectName(QStringLiteral("JvDBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fitColumnsToWidth(m_grid);
    m_grid->verticalHeader()->setVisible(true);
    // With whole-row selection every cell of a row arrives as its own index, so the contains check
    // keeps each row once. Deselections are removed first; picking row 5 and then adding row 2
    // gives [5, 2], and the clipboard lists row 5 first.
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                for (const QModelIndex& i : deselected.indexes())
                    m_chosen.removeAll(i.row());
                for (const QModelIndex& i : selected.indexes()) {
                    if (!m_chosen.contains(i.row()))
                        m_chosen.append(i.row());
                }
            });

    m_copy->setObjectName(QStringLiteral("ButtonCopy"));
    // Stays hidden unless FormShow finds the dev rights level.
    m_copy->hide();
    connect(m_copy, &QPushButton::clicked, this, &RefTableWindow::ButtonCopyClick);
    auto* close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("Button6"));
    connect(close, &QPushButton::clicked, this, &RefTableWindow::Button6Click);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_copy);
    // The build label appears only in the harzfaenger window.
    if (table == QLatin1String("harzfaenger")) {
        auto* build = new QLabel(QStringLiteral("Build: ") + QString::fromLatin1(kProgramVersion), this);
        build->setObjectName(QStringLiteral("LabelBuild"));
        buttons->addWidget(build);
    }
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
}

void RefTableWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centred on the parent's window only while that is visible; otherwise the position is left as
    // it is. FormShow runs on every show, so reopening a hidden window reloads the table.
    if (parentWidget() && parentWidget()->window()->isVisible()) {
        const QRect main = parentWidget()->window()->geometry();
        move(main.center() - rect().center());
    }
    FormShow();
}

void RefTableWindow::FormShow()
{
    const QString rights = appState().rightsLevel;
    const bool editable = rights == QLatin1String("dev") || rights == QLatin1String("admin");
    // Row numbers from the previous load no longer apply, so the chosen list starts empty.
    m_chosen.clear();
    copyDataSet(RefData::instance().SQLgetDataSet(m_table), *m_model, editable);
    // Columns are arranged before names are read and retitled: m_fieldNames then follow the shown
    // order, and arrangeColumns still sees the stored names, which it could not match once
    // "Flansch_Höhe" had become "Flansch Höhe".
    arrangeColumns();
    m_fieldNames.clear();
    // The stored names spell blanks as underscores.
    for (int c = 0; c < m_model->columnCount(); ++c) {
        QString title = m_model->headerData(c, Qt::Horizontal).toString();
        m_fieldNames.append(title);
        // For example "Rohr_Wandstärke_min" is shown as "Rohr Wandstärke min"; only EModul gets a
        // hyphen instead. The stored name was appended before title is changed in place.
        title = title == QLatin1String("EModul") ? QStringLiteral("E-Modul")
                                                 : title.replace(QLatin1Char('_'), QLatin1Char(' '));
        m_model->setHeaderData(c, Qt::Horizontal, title, Qt::DisplayRole);
    }
    m_grid->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                    | QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
    m_copy->setVisible(rights == QLatin1String("dev"));
}

void RefTableWindow::arrangeColumns()
{
    // Whatever order the server keeps its columns in; the clipboard follows the window.
    int to = 0;
    // Columns before to are already placed, so each search starts there. With columns A B C and
    // the order [C, A], C moves to 0 giving C A B, then A is found at 1 and stays. A name the data
    // lacks is skipped without using up a position.
    for (const QString& name : std::as_const(m_columns)) {
        int from = to;
        while (from < m_model->columnCount()
               && m_model->headerData(from, Qt::Horizontal).toString().compare(name, Qt::CaseInsensitive)
                   != 0)
            ++from;
        if (from == m_model->columnCount())
            continue;
        if (from != to) {
            // The header item is taken off and set again after the move, so the moved column keeps
            // its title.
            QStandardItem* header = m_model->takeHorizontalHeaderItem(from);
            const QList<QStandardItem*> items = m_model->takeColumn(from);
            m_model->insertColumn(to, items);
            m_model->setHorizontalHeaderItem(to, header);
        }
        ++to;
    }
}

void RefTableWindow::Button6Click()
{
    // Only hidden, so the window and its selection tracking survive until the next show reloads
    // them.
    hide();
}

QString RefTableWindow::selectionText() const
{
    // The header line keeps the stored field names, not the shown titles.
    QStringList lines;
    QString line;
    for (const QString& name : m_fieldNames)
        line += name + QLatin1Char('\t');
    lines.append(line);
    // Every line, the header included, ends in a tab before its CRLF; with nothing chosen the text
    // is just the header line.
    for (int row : m_chosen) {
        line.clear();
        for (int c = 0; c < m_model->columnCount(); ++c)
            line += m_model->index(row, c).data().toString() + QLatin1Char('\t');
        lines.append(line);
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void RefTableWindow::ButtonCopyClick()
{
    m_grid->setUpdatesEnabled(false);
    QApplication::clipboard()->setText(selectionText());
    // Moves the current cell to the first column of the row chosen last.
    if (!m_chosen.isEmpty())
        m_grid->setCurrentIndex(m_model->index(m_chosen.last(), 0));
    m_grid->setUpdatesEnabled(true);
}

TFormProfile::TFormProfile(QWidget* parent)
    : RefTableWindow(QStringLiteral("FormProfile"), QStringLiteral("Profile"), QStringLiteral("profile"),
                     parent)
{
}

TFormWerkstoffe::TFormWerkstoffe(QWidget* parent)
    : RefTableWindow(QStringLiteral("FormWerkstoffe"), QStringLiteral("Werkstoffe"),
                     QStringLiteral("werkstoffe"), parent)
{
}

TFormSattellisteDB::TFormSattellisteDB(QWidget* parent)
    : RefTableWindow(QStringLiteral("FormSattellisteDB"), QStringLiteral("Sattelliste"),
                     QStringLiteral("sattel"), parent)
{
}

// The order names all 25 columns of the harzfaenger schema entry; the other windows keep the
// table's own column order.
TFormHarzfaengerDB::TFormHarzfaengerDB(QWidget* parent)
    : RefTableWindow(QStringLiteral("FormHarzfaengerDB"), QStringLiteral("Harzfänger"),
                     QStringLiteral("harzfaenger"), parent,
                     { QStringLiteral("Rohrgröße"),
                       QStringLiteral("Druckstufe"),
                       QStringLiteral("Flansch_AD"),
                       QStringLiteral("Flansch_Höhe"),
                       QStringLiteral("Flansch_Höhe_DIN"),
                       QStringLiteral("Lochkreisdurchmesser"),
                       QStringLiteral("Bohrungen_Anzahl"),
                       QStringLiteral("Bohrungen_Durchmesser"),
                       QStringLiteral("Bohrungen_Gewinde"),
                       QStringLiteral("Sackloch_Tiefe"),
                       QStringLiteral("Rohr_AD"),
                       QStringLiteral("Rohr_ID"),
                       QStringLiteral("Rohr_Wandstärke_min"),
                       QStringLiteral("Rohr_Querschnitt"),
                       QStringLiteral("Filter_Konstruktion"),
                       QStringLiteral("Filter_AD"),
                       QStringLiteral("Filter_ID"),
                       QStringLiteral("Filter_Querschnitt"),
                       QStringLiteral("Filter_AD_Richtwert"),
                       QStringLiteral("Klemmflansch_AD"),
                       QStringLiteral("Klemmflansch_Höhe"),
                       QStringLiteral("Schweißring_AD"),
                       QStringLiteral("Schweißring_Höhe"),
                       QStringLiteral("Rohrkappe_AD"),
                       QStringLiteral("Rohrkappe_Höhe") })
{
}

} // namespace Tessaro
