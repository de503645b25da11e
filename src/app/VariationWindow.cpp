/*
 * Builds and runs a separate window that tries one input of a calculator page over several values
 * and collects the chosen results for each value. The constructor puts a settings column (inputs,
 * range, list or drop-down entries, result ticks, run and save buttons) beside a table and a
 * chart, and choosing an input refills the value widgets. calculate() checks the values and
 * results, then runs a Variation::Sweep on the page while an InputGuard, a FrozenWindow on the
 * main window and a BorrowedState for the page are held, with progress and cancelling fed back
 * through the run's callback. The finished sweep and its points are kept for showResults and for
 * the CSV and PDF export. openVariationWindow brings back the window a page already has instead of
 * opening a second one.
 */
#include "app/VariationWindow.h"

#include "app/BorrowedState.h"
#include "app/MainWindow.h"
#include "app/VariationReport.h"
#include "app/catalogue/PageCatalog.h"
#include "reports/preview/PrintPreview.h"
#include "shell/core/VariantValues.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/Dialogs.h"
#include "shell/widgets/Page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Tessaro {

namespace {

    // At most this many results start ticked: verdict-coloured ones first, then the others in list
    // order.
    constexpr int kDefaultResults = 4;

    // While a sweep runs, the user can only stop it: every click and key elsewhere would change the
    // page under the calculation.
    class InputGuard : public QObject
    {
    public:
        // Installed on the application object, so it sees events meant for any object before that
        // object gets them. Its lifetime is the run's scope in calculate, and the destructor
        // removes it, so input comes back when that scope is left by any path.
        InputGuard(QWidget* cancel, QWidget* window)
            : m_cancel(cancel)
            , m_window(window)
        {
            QCoreApplication::instance()->installEventFilter(this);
        }
        ~InputGuard() override { QCoreApplication::instance()->removeEventFilter(this); }

    protected:
        // Returning true swallows the event. Mouse, key, wheel, shortcut and context-menu events
        // are dropped for every widget except the cancel button. Every other event type, such as
        // painting, passes, so the windows keep redrawing during the run.
        bool eventFilter(QObject* watched, QEvent* e) override
        {
            switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Wheel:
            case QEvent::Shortcut:
            case QEvent::ShortcutOverride:
            case QEvent::ContextMenu:
                // Compared by identity: only the cancel button itself takes clicks and keys.
                return watched->isWidgetType() && watched != m_cancel;
            case QEvent::Close:
                // Our own window stops the run; the others wait for it.
                if (watched->isWidgetType() && watched != m_window) {
                    // ignore() together with true refuses the close instead of just hiding it from
                    // the widget, so the other windows stay open until the run ends.
                    e->ignore();
                    return true;
                }
                // This window's own close goes through to closeEvent, which sets the cancel flag
                // instead of closing.
                return false;
            default:
                return false;
            }
        }

    private:
        QObject* m_cancel;
        QObject* m_window;
    };

    // A checkable item that cannot be selected. It shows text and carries name under Qt::UserRole,
    // which checkedOf reads back, so what is shown and what is returned can differ.
    QListWidgetItem* checkItem(QListWidget* list, const QString& text, const QString& name, bool checked)
    {
        auto* item = new QListWidgetItem(text, list);
        item->setData(Qt::UserRole, name);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        return item;
    }

    // The names of the ticked items in list order. The list is empty when nothing is ticked, and
    // the callers treat that as an error.
    QStringList checkedOf(const QListWidget* list)
    {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                names.append(list->item(i)->data(Qt::UserRole).toString());
        return names;
    }

    // For example, title "Länge" and name "L1" give "Länge (L1)".
    QString listText(const Variation::FieldInfo& f)
    {
        return QStringLiteral("%1 (%2)").arg(f.title(), f.name);
    }

    // Falls back to the page's object name when the catalogue has no descriptor for it.
    QString pageCaption(const Page* page)
    {
        const PageDescriptor* d = pageDescriptor(page->objectName());
        return d ? d->caption : page->objectName();
    }

} // namespace

// Parented to the main window but with Qt::Window, so it is a top-level window that
// openVariationWindow finds among the main window's direct children. The inputs are read once
// here, and the rows of m_inputList follow m_inputs by index, which inputChosen, values and
// calculate rely on.
VariationWindow::VariationWindow(TFormMain& main, Page* page)
    : QWidget(&main, Qt::Window)
    , m_main(main)
    , m_page(page)
    , m_inputs(Variation::inputFields(page))
{
    setObjectName(QStringLiteral("FormVariation"));
    // Once closed, the window is deleted, so the next openVariationWindow builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Variantenrechnung - %1").arg(pageCaption(page)));
    resize(1100, 720);

    auto* settings = new QWidget(this);
    settings->setFixedWidth(330);
    auto* left = new QVBoxLayout(settings);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(new QLabel(QStringLiteral("<b>Eingabe, die variiert wird</b>"), settings));
    m_inputList = new QListWidget(settings);
    m_inputList->setObjectName(QStringLiteral("VariantInputs"));
    for (const Variation::FieldInfo& f : std::as_const(m_inputs)) {
        auto* item = new QListWidgetItem(listText(f), m_inputList);
        item->setData(Qt::UserRole, f.name);
    }
    left->addWidget(m_inputList, 3);

    // Page 0 holds the range and list editors for numeric inputs, page 1 the entries of a
    // drop-down. inputChosen picks the page by index, so the order of the addWidget calls below
    // must stay as it is.
    m_valueKinds = new QStackedWidget(settings);
    auto* numeric = new QWidget(m_valueKinds);
    auto* form = new QFormLayout(numeric);
    form->setContentsMargins(0, 0, 0, 0);
    m_rangeMode = new QRadioButton(QStringLiteral("Bereich"), numeric);
    m_rangeMode->setObjectName(QStringLiteral("VariantRange"));
    m_rangeMode->setChecked(true);
    m_listMode = new QRadioButton(QStringLiteral("Werte"), numeric);
    m_listMode->setObjectName(QStringLiteral("VariantList"));
    auto edit = [&](const char* name, const QString& placeholder = {}) {
        auto* e = new QLineEdit(numeric);
        e->setObjectName(QString::fromLatin1(name));
        e->setPlaceholderText(placeholder);
        return e;
    };
    m_from = edit("VariantFrom");
    m_to = edit("VariantTo");
    m_step = edit("VariantStep");
    m_list = edit("VariantValues", QStringLiteral("1; 2,5; 4"));
    form->addRow(m_rangeMode);
    form->addRow(QStringLiteral("von"), m_from);
    form->addRow(QStringLiteral("bis"), m_to);
    form->addRow(QStringLiteral("Schritt"), m_step);
    form->addRow(m_listMode);
    form->addRow(m_list);
    // Enables only the editors of the mode that is checked. It is called once right after the
    // connect, because toggled fires only on a change.
    auto modeFollows = [this] {
        const bool range = m_rangeMode->isChecked();
        m_from->setEnabled(range);
        m_to->setEnabled(range);
        m_step->setEnabled(range);
        m_list->setEnabled(!range);
    };
    // Connecting the range button is enough: both radio buttons share a parent and are
    // auto-exclusive, so checking "Werte" also toggles "Bereich".
    connect(m_rangeMode, &QRadioButton::toggled, this, modeFollows);
    modeFollows();
    m_entries = new QListWidget(m_valueKinds);
    m_entries->setObjectName(QStringLiteral("VariantEntries"));
    m_valueKinds->addWidget(numeric);
    m_valueKinds->addWidget(m_entries);
    left->addWidget(m_valueKinds, 2);

    left->addWidget(new QLabel(QStringLiteral("<b>Ergebnisse</b>"), settings));
    m_results = new QListWidget(settings);
    m_results->setObjectName(QStringLiteral("VariantResults"));
    // The verdicts the user last saw first: they are what a variant calculation is mostly about.
    const QList<Variation::FieldInfo> results = Variation::resultFields(page);
    QStringList checked;
    // First pass: only results whose field currently shows a red or green verdict colour. For
    // results A, B (red), C (green), D, E and F, this pass picks B and C, the second pass adds A
    // and D, and E and F start unticked.
    for (const Variation::FieldInfo& f : results) {
        const auto color = fieldColor(page->get<QWidget>(f.name));
        if (checked.size() < kDefaultResults && color
            && (*color == WinColor::VerdictRed || *color == WinColor::VerdictGreen))
            checked.append(f.name);
    }
    for (const Variation::FieldInfo& f : results)
        if (checked.size() < kDefaultResults && !checked.contains(f.name))
            checked.append(f.name);
    // The items keep the order of the results; only the tick depends on the chosen set.
    for (const Variation::FieldInfo& f : results)
        checkItem(m_results, listText(f), f.name, checked.contains(f.name));
    left->addWidget(m_results, 3);

    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, settings);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    m_calculate = button("BtnVariantBerechnen", QStringLiteral("Berechnen"));
    m_cancel = button("BtnVariantAbbrechen", QStringLiteral("Abbrechen"));
    // Cancel is enabled only while a run is on, and calculate switches it on and off.
    m_cancel->setEnabled(false);
    auto* run = new QHBoxLayout;
    run->addWidget(m_calculate);
    run->addWidget(m_cancel);
    left->addLayout(run);
    m_progress = new QProgressBar(settings);
    m_progress->setObjectName(QStringLiteral("VariantProgress"));
    m_progress->setValue(0);
    left->addWidget(m_progress);
    m_message = new QLabel(settings);
    m_message->setObjectName(QStringLiteral("VariantMessage"));
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: #c00000;"));
    left->addWidget(m_message);
    m_csv = button("BtnVariantCsv", QStringLiteral("CSV speichern"));
    m_pdf = button("BtnVariantPdf", QStringLiteral("PDF speichern"));
    // Saving needs a finished run with at least one point, so calculate enables these buttons.
    m_csv->setEnabled(false);
    m_pdf->setEnabled(false);
    auto* save = new QHBoxLayout;
    save->addWidget(m_csv);
    save->addWidget(m_pdf);
    left->addLayout(save);

    auto* split = new QSplitter(Qt::Vertical, this);
    m_table = new QTableWidget(split);
    m_table->setObjectName(QStringLiteral("VariantTable"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->setVisible(false);
    // Column widths from the first rows: measuring a thousand would stall the window.
    m_table->horizontalHeader()->setResizeContentsPrecision(60);
    // A fixed row height from the font, so rows need no measuring either.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_chart = new QChartView(split);
    m_chart->setObjectName(QStringLiteral("VariantChart"));
    m_chart->setRenderHint(QPainter::Antialiasing);
    split->addWidget(m_table);
    split->addWidget(m_chart);
    split->setSizes({ 300, 400 });

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(settings);
    layout->addWidget(split, 1);

    connect(m_inputList, &QListWidget::currentRowChanged, this, &VariationWindow::inputChosen);
    // From the event loop, not from within the click: the mouse is let go of the button first, so
    // "Abbrechen" takes the next click.
    connect(m_calculate, &QPushButton::clicked, this, &VariationWindow::calculate, Qt::QueuedConnection);
    connect(m_cancel, &QPushButton::clicked, this, &VariationWindow::cancel);
    connect(m_csv, &QPushButton::clicked, this, &VariationWindow::saveCsv);
    connect(m_pdf, &QPushButton::clicked, this, &VariationWindow::savePdf);
    // Fires currentRowChanged, so inputChosen fills the value widgets for the first input.
    // openVariationWindow opens the window only for pages with inputs, so row 0 exists.
    m_inputList->setCurrentRow(0);
}

VariationWindow::~VariationWindow() = default;

Page* VariationWindow::page() const
{
    // Null once the page has been destroyed, because m_page is a QPointer.
    return m_page;
}

void VariationWindow::closeEvent(QCloseEvent* e)
{
    if (m_running) {
        // The run ends first and puts the page back; the window stays for that moment.
        m_cancelled = true;
        e->ignore();
        return;
    }
    // Not running: the normal close, which with WA_DeleteOnClose deletes the window.
    QWidget::closeEvent(e);
}

void VariationWindow::inputChosen()
{
    const int row = m_inputList->currentRow();
    // The row can be -1 while the list changes, and the page may already be gone.
    if (row < 0 || row >= m_inputs.size() || !m_page)
        return;
    const Variation::FieldInfo& f = m_inputs[row];
    m_valueKinds->setCurrentIndex(f.dropDown ? 1 : 0);
    QString current;
    // The page's current value, from a combo box or a line edit, whichever the field is.
    if (auto* combo = m_page->get<QComboBox>(f.name))
        current = combo->currentText();
    else if (auto* edit = m_page->get<QLineEdit>(f.name))
        current = edit->text();
    if (f.dropDown) {
        m_entries->clear();
        // The entries as the list holds them now: the reference lists are filled when shown.
        const auto* combo = m_page->get<QComboBox>(f.name);
        for (int i = 0; i < combo->count(); ++i)
            checkItem(m_entries, combo->itemText(i), combo->itemText(i), combo->itemText(i) == current);
    } else {
        // A numeric input only prefills "von"; "bis", "Schritt" and the list keep what the user
        // typed.
        m_from->setText(current);
    }
}

QStringList VariationWindow::chosenResults() const
{
    return checkedOf(m_results);
}

// Returns the values to sweep, or sets error. Callers check error rather than an empty list.
QStringList VariationWindow::values(QString& error) const
{
    const int row = m_inputList->currentRow();
    if (row < 0 || row >= m_inputs.size()) {
        error = QStringLiteral("Bitte eine Eingabe wählen, die variiert wird.");
        return {};
    }
    Variants::ValueError e;
    QStringList values;
    if (m_inputs[row].dropDown) {
        values = checkedOf(m_entries);
        if (values.isEmpty())
            error = QStringLiteral("Bitte mindestens einen Eintrag der Liste wählen.");
        return values;
    }
    // rangeValues and listValues report problems through e, which tests true on failure and gives
    // the German message.
    if (m_rangeMode->isChecked())
        values = Variants::rangeValues(m_from->text(), m_to->text(), m_step->text(), e);
    else
        values = Variants::listValues(m_list->text(), true, e);
    if (e)
        error = e.german();
    return values;
}

void VariationWindow::showMessage(const QString& text)
{
    m_message->setText(text);
}

void VariationWindow::calculate()
{
    // Also catches a second queued click that could arrive during processEvents in the run.
    if (m_running)
        return;
    // A destroyed page shows up here as null through the QPointer.
    if (!m_page) {
        showMessage(QStringLiteral("Die Seite gibt es nicht mehr."));
        return;
    }
    QString error;
    const QStringList vals = values(error);
    if (!error.isEmpty()) {
        showMessage(error);
        return;
    }
    const QStringList shown = chosenResults();
    if (shown.isEmpty()) {
        showMessage(QStringLiteral("Bitte mindestens ein Ergebnis wählen."));
        return;
    }
    showMessage(QString());
    m_running = true;
    m_cancelled = false;
    m_calculate->setEnabled(false);
    m_csv->setEnabled(false);
    m_pdf->setEnabled(false);
    m_cancel->setEnabled(true);
    // The bar counts values, and the callback sets it to i + 1 after value i, so it is full after
    // the last value.
    m_progress->setRange(0, int(vals.size()));
    m_progress->setValue(0);
    // Lets the switched buttons and the cleared message paint before the run takes over.
    QApplication::processEvents();

    std::unique_ptr<Variation::Sweep> sweep;
    QList<Variation::Point> points;
    {
        const InputGuard guard(m_cancel, this);
        const FrozenWindow frozen(m_main);
        const BorrowedState borrowed(m_main, { m_page->objectName() });
        sweep = std::make_unique<Variation::Sweep>(m_page);
        sweep->setVaried(m_inputs[m_inputList->currentRow()].name, error);
        sweep->setShown(shown, error);
        QElapsedTimer sinceEvents;
        sinceEvents.start();
        // The callback returns whether to go on. Once cancel is clicked or the window is asked to
        // close, it returns false, and the run ends with the points computed so far, which the
        // message below counts.
        points = sweep->run(vals, [&](int i, const Variation::Point&) {
            m_progress->setValue(i + 1);
            // Often enough for the bar and "Abbrechen", seldom enough not to slow the run.
            if (sinceEvents.elapsed() > 50) {
                // The guard is still installed, so of all input only the cancel click reaches its
                // target here.
                QApplication::processEvents();
                sinceEvents.restart();
            }
            return !m_cancelled;
        });
    }
    m_running = false;
    m_cancel->setEnabled(false);
    m_calculate->setEnabled(true);
    // Kept for saving; replacing the pointer deletes the previous run's sweep.
    m_sweep = std::move(sweep);
    m_points = points;
    // showResults reads m_points, so m_points must be assigned before this call.
    showResults(*m_sweep);
    // A cancelled run that produced points can still be saved.
    m_csv->setEnabled(!m_points.isEmpty());
    m_pdf->setEnabled(!m_points.isEmpty());
    if (m_cancelled)
        showMessage(
            QStringLiteral("Abgebrochen nach %1 von %2 Werten.").arg(m_points.size()).arg(vals.size()));
}

void VariationWindow::showResults(const Variation::Sweep& sweep)
{
    // Column 0 is the varied value, then one column per cell, and the header's last column holds
    // the note. The column count comes from the header.
    const QStringList header = sweep.csvHeader();
    // Updates stay off while the table is refilled and resized, and are turned back on at the end.
    m_table->setUpdatesEnabled(false);
    m_table->clear();
    m_table->setColumnCount(int(header.size()));
    m_table->setRowCount(int(m_points.size()));
    m_table->setHorizontalHeaderLabels(header);
    const int last = int(header.size()) - 1;
    for (int r = 0; r < m_points.size(); ++r) {
        const Variation::Point& p = m_points[r];
        auto* value = new QTableWidgetItem(p.value);
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_table->setItem(r, 0, value);
        for (int c = 0; c < p.cells.size(); ++c) {
            const Variation::Cell& cell = p.cells[c];
            // A failed calculation leaves the fields as they were: nothing of it is a result.
            auto* item = new QTableWidgetItem(p.failed() ? QString() : cell.text);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (!p.failed() && cell.color)
                item->setBackground(toQColor(*cell.color));
            m_table->setItem(r, c + 1, item);
        }
        // The note is written for every point, failed or not, in red in the last column.
        auto* warning = new QTableWidgetItem(p.note());
        warning->setForeground(QColor(Qt::red));
        m_table->setItem(r, last, warning);
    }
    m_table->resizeColumnsToContents();
    m_table->setUpdatesEnabled(true);

    // The view gives up ownership of the old chart when a new one is set, so the old one is
    // deleted here, after the replacement. makeChart's result passes to the view.
    QChart* old = m_chart->chart();
    m_chart->setChart(Variation::makeChart(sweep, m_points));
    delete old;
}

QString VariationWindow::suggestedName(const QString& suffix) const
{
    const QString page = m_page ? pageCaption(m_page) : QStringLiteral("Variantenrechnung");
    // For example, page "Mechanik", varied caption "Druck" and suffix "csv" give "Mechanik
    // Druck.csv". Without a sweep the middle part is empty.
    return QStringLiteral("%1 %2.%3").arg(page, m_sweep ? m_sweep->varied().caption : QString(), suffix);
}

void VariationWindow::saveCsv()
{
    // The save methods are public, so they check again even though their buttons are disabled
    // before the first run and during a run.
    if (!m_sweep || m_running)
        return;
    Dialogs::FileRequest request;
    request.caption = QStringLiteral("CSV speichern unter");
    request.defaultSuffix = QStringLiteral("csv");
    request.filter = QStringLiteral("CSV-Dateien (*.csv)");
    request.suggestedName = suggestedName(QStringLiteral("csv"));
    const QString path = Dialogs::saveFileName(request);
    // An empty path means no file was chosen.
    if (path.isEmpty())
        return;
    // Header and rows come from the same sweep, so the columns match the table.
    if (!Variants::writeCsv(path, m_sweep->csvHeader(), m_sweep->csvRows(m_points)))
        Dialogs::inform(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.")
                            .arg(QDir::toNativeSeparators(path)));
}

void VariationWindow::savePdf()
{
    if (!m_sweep || m_running)
        return;
    Dialogs::FileRequest request;
    request.caption = QStringLiteral("PDF speichern unter");
    request.defaultSuffix = QStringLiteral("pdf");
    request.filter = QStringLiteral("PDF-Dateien (*.pdf)");
    request.kind = Dialogs::FileKind::Pdf;
    request.suggestedName = suggestedName(QStringLiteral("pdf"));
    const QString path = Dialogs::saveFileName(request);
    if (path.isEmpty())
        return;
    QString error;
    const QString caption = m_page ? pageCaption(m_page) : QString();
    // The order data are those held at this moment by the main window's print preview.
    if (!Variation::writePdf(path, caption, *m_sweep, m_points, m_main.printPreview()->orderData(), error))
        Dialogs::inform(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.")
                            .arg(QDir::toNativeSeparators(path)));
}

void openVariationWindow(TFormMain& main)
{
    auto* page = qobject_cast<Page*>(main.currentPage());
    // A page qualifies only if it has a "BtnBerechnen" button and at least one input that can be
    // varied.
    if (!page || !page->get<QAbstractButton>(QStringLiteral("BtnBerechnen"))
        || Variation::inputFields(page).isEmpty()) {
        Dialogs::inform(QStringLiteral("Die Variantenrechnung rechnet auf einer Berechnungsseite: "
                                       "bitte zuerst eine Seite wie \"Mechanik\" zeigen."));
        return;
    }
    // Windows are created as direct children of the main window, one per page. An existing one is
    // restored, raised and focused instead of opening a second.
    for (auto* w : main.findChildren<VariationWindow*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->page() == page) {
            w->showNormal();
            w->raise();
            w->activateWindow();
            return;
        }
    auto* w = new VariationWindow(main, page);
    w->show();
}

} // namespace Tessaro
