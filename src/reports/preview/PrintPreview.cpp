/*
 * A window for viewing, printing and saving a report as PDF from the templates of that report. A
 * template is loaded into m_filled, filled with the report's variable table, and then copied with
 * the order panel's values into m_doc. repaginate gives m_doc, the margins and the header and
 * footer to m_pages and shows the result in the PagePreview. The order of steps is always
 * loadTemplate, fillFromReport, applyOrderData, repaginate. Margin changes paginate again, while
 * header and footer changes only redraw the pages. The order panel and the page set-up panel share
 * one place, and only one of them shows at a time.
 */
#include "reports/preview/PrintPreview.h"

#include "reports/document/MaskCatalogue.h"
#include "reports/document/MaskLoader.h"
#include "reports/document/ModelFill.h"
#include "reports/document/ReportInfo.h"
#include "reports/document/ReportVariables.h"
#include "reports/preview/PagePreview.h"
#include "shell/core/Settings.h"
#include "shell/widgets/ButtonPictures.h"
#include "shell/widgets/Dialogs.h"
#include "shell/widgets/PrintHook.h"
#include "shell/widgets/WheelGuard.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Tessaro {

namespace {

    // In the order of orderFieldNames().
    struct OrderField
    {
        const char* label;
        const char* name;
        // label is shown above the field, name becomes the field's object name, and initial is its
        // text when the panel is built.
        const char* initial;
    };
    const OrderField kOrderFields[7] = {
        { "Auftragsgeber", "mech_inp_customer", "" },
        { "Bestellung Nummer", "mech_inp_ordernumber", "" },
        { "Auftrag Nummer", "mech_inp_workingnumber", "" },
        { "Hersteller", "mech_inp_manufacturer", "Korvane" },
        { "Gegenstand", "mech_inp_object", "" },
        { "Zeichnung Nummer", "mech_inp_drawingnumber", "" },
        { "Revision", "mech_inp_rev", "00" },
    };

    // Index 0 fits the whole page. Each of the others is a percentage, read by applyChosenZoom
    // from the number before the space.
    const char* const kZoomChoices[6] = { "Ganze Seite", "25 %", "50 %", "100 %", "150 %", "200 %" };

    // The field's own font shows whether its header or footer part prints bold.
    void setBoldLook(QLineEdit* field, bool bold)
    {
        QFont f = field->font();
        f.setBold(bold);
        field->setFont(f);
    }

} // namespace

PrintPreview::PrintPreview(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_doc(std::make_shared<Rtf::Document>())
{
    setObjectName(QStringLiteral("FormDrucken"));
    setWindowTitle(QStringLiteral("Drucken"));
    resize(1077, 538);
    setMinimumSize(565, 521);
    // Closing the main window ends the program even while the preview is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    buildTopBar();
    // buildTopBar does not return the bar, so it is found again by the object name it was given.
    auto* top = findChild<QWidget*>(QStringLiteral("TopBar"));
    outer->addWidget(top);

    m_missingLabel = new QLabel(this);
    m_missingLabel->setObjectName(QStringLiteral("MissingTemplate"));
    m_missingLabel->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    m_missingLabel->hide();
    outer->addWidget(m_missingLabel);

    auto* middle = new QHBoxLayout;
    outer->addLayout(middle, 1);

    m_preview = new PagePreview(this);
    m_preview->setObjectName(QStringLiteral("RVPrintPreview1"));
    connect(m_preview, &PagePreview::previewChanged, this, [this] {
        // The zoom box follows every zoom change of the preview.
        m_zoom->setEditText(QStringLiteral("%1 %").arg(qRound(m_preview->zoomFactor() * 100)));
    });
    middle->addWidget(m_preview, 1);

    // connectButtons must come after all three builders, because it looks the buttons up by object
    // name among the children.
    buildOrderPanel();
    buildSetupPanel();
    middle->addWidget(m_orderPanel);
    middle->addWidget(m_setupPanel);
    // Both panels start hidden; fillFromReport shows the order panel when a report opens.
    m_orderPanel->hide();
    m_setupPanel->hide();
    connectButtons();

    // Sets the margins and the header and footer from the stored settings before any report is
    // shown.
    readPageSetup();
}

PrintPreview::~PrintPreview()
{
    // The view draws from m_pages, which goes before the child widgets do.
    delete m_preview;
}

void PrintPreview::buildTopBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("TopBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);

    m_mask = new QComboBox(bar);
    m_mask->setObjectName(QStringLiteral("CBMask"));
    m_mask->setMinimumWidth(180);
    guardWheel(m_mask);
    // activated comes only from the user, not from setCurrentIndex, so chooseTemplate calls
    // useChosenTemplate itself.
    connect(m_mask, &QComboBox::activated, this, [this] { useChosenTemplate(); });
    row->addWidget(m_mask);

    // The buttons' clicks are connected later in connectButtons, through the names given here.
    auto navButton = [&](const char* name, int picture, const QString& tip) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(name));
        // Tool buttons take no focus on a click by default; these act like push buttons.
        b->setFocusPolicy(Qt::StrongFocus);
        b->setIcon(ButtonPictures::icon(picture));
        b->setToolTip(tip);
        row->addWidget(b);
        return b;
    };
    navButton("BtnPgFirst", ButtonPictures::ControlStart, QStringLiteral("Erste Seite"));
    navButton("BtnPgDown", ButtonPictures::ControlBackwards, QStringLiteral("Vorige Seite"));
    m_pageDisplay = new QLineEdit(QStringLiteral("Seite 1"), bar);
    m_pageDisplay->setObjectName(QStringLiteral("EditPg"));
    // Read-only: updatePageDisplay writes it as "Seite n/m".
    m_pageDisplay->setReadOnly(true);
    m_pageDisplay->setAlignment(Qt::AlignCenter);
    m_pageDisplay->setFixedWidth(90);
    row->addWidget(m_pageDisplay);
    navButton("BtnPgUp", ButtonPictures::ControlPlay, QStringLiteral("Nächste Seite"));
    navButton("BtnPgLast", ButtonPictures::ControlEnd, QStringLiteral("Letzte Seite"));

    m_zoom = new QComboBox(bar);
    m_zoom->setObjectName(QStringLiteral("CBZoom"));
    m_zoom->setEditable(true);
    // Editable with a read-only line, so that previewChanged can show a percentage that is not in
    // the list, such as "73 %".
    m_zoom->lineEdit()->setReadOnly(true);
    for (const char* z : kZoomChoices)
        m_zoom->addItem(QString::fromUtf8(z));
    // With no item chosen, choosing any entry, even the first, sends activated.
    m_zoom->setCurrentIndex(-1);
    m_zoom->setEditText(QStringLiteral("Zoom"));
    m_zoom->setMinimumWidth(110);
    guardWheel(m_zoom);
    connect(m_zoom, &QComboBox::activated, this, [this] { applyChosenZoom(); });
    row->addWidget(m_zoom);

    auto* setup = new QPushButton(QStringLiteral("Seite einrichten"), bar);
    setup->setObjectName(QStringLiteral("BtnPgSetup"));
    setup->setIcon(ButtonPictures::icon(ButtonPictures::PageWhiteEdit));
    row->addWidget(setup);
    auto* print = new QPushButton(QStringLiteral("Drucken"), bar);
    print->setObjectName(QStringLiteral("BtnPrint"));
    print->setIcon(ButtonPictures::icon(ButtonPictures::Printer));
    row->addWidget(print);
    auto* pdf = new QPushButton(QStringLiteral("PDF speichern"), bar);
    pdf->setObjectName(QStringLiteral("BtnPdf"));
    pdf->setIcon(ButtonPictures::icon(ButtonPictures::Disk));
    row->addWidget(pdf);
    row->addStretch(1);
}

// Each button's handler, found by the button's object name.
void PrintPreview::connectButtons()
{
    // The panel's close button and the top bar's set-up button both toggle the same panel.
    const std::pair<const char*, void (PrintPreview::*)()> handlers[] = {
        { "BtnPgFirst", &PrintPreview::showFirstPage },
        { "BtnPgDown", &PrintPreview::showPreviousPage },
        { "BtnPgUp", &PrintPreview::showNextPage },
        { "BtnPgLast", &PrintPreview::showLastPage },
        { "BtnPgSetup", &PrintPreview::togglePageSetup },
        { "BtnPrint", &PrintPreview::printReport },
        { "BtnPdf", &PrintPreview::savePdf },
        { "BtnSubmitMech", &PrintPreview::enterOrderData },
        { "BtnSave", &PrintPreview::savePageSetupAsDefault },
        { "BtnClose", &PrintPreview::togglePageSetup },
    };
    for (const auto& [name, handler] : handlers)
        connect(findChild<QAbstractButton*>(QLatin1String(name)), &QAbstractButton::clicked, this, handler);
}

void PrintPreview::buildOrderPanel()
{
    m_orderPanel = new QFrame(this);
    m_orderPanel->setObjectName(QStringLiteral("PanMechanik"));
    m_orderPanel->setFixedWidth(230);
    auto* grid = new QGridLayout(m_orderPanel);
    // Label in grid row 2i and field in row 2i+1, so the seven fields take rows 0 to 13, the
    // button row 14 and the stretch row 15.
    for (int i = 0; i < 7; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(kOrderFields[i].label), m_orderPanel), 2 * i, 0);
        m_order[i] = new QLineEdit(QString::fromUtf8(kOrderFields[i].initial), m_orderPanel);
        m_order[i]->setObjectName(QString::fromLatin1(kOrderFields[i].name));
        connect(m_order[i], &QLineEdit::returnPressed, this, &PrintPreview::enterOrderData);
        grid->addWidget(m_order[i], 2 * i + 1, 0);
    }
    auto* submit = new QPushButton(QStringLiteral("Eintragen"), m_orderPanel);
    submit->setObjectName(QStringLiteral("BtnSubmitMech"));
    // Return on the focused button presses it, as in a dialog.
    submit->setAutoDefault(true);
    grid->addWidget(submit, 14, 0);
    grid->setRowStretch(15, 1);
}

void PrintPreview::buildSetupPanel()
{
    m_setupPanel = new QFrame(this);
    m_setupPanel->setObjectName(QStringLiteral("PanPgSetup"));
    m_setupPanel->setFixedWidth(300);
    auto* column = new QVBoxLayout(m_setupPanel);

    auto* margins = new QGroupBox(QStringLiteral("Seitenränder"), m_setupPanel);
    auto* mg = new QGridLayout(margins);
    // Top, bottom, left, right: the same order that margins(), readPageSetup and
    // savePageSetupAsDefault use for m_margin.
    const char* marginNames[4] = { "MarginTop", "MarginBottom", "MarginLeft", "MarginRight" };
    const char* marginLabels[4] = { "oben", "unten", "links", "rechts" };
    for (int i = 0; i < 4; ++i) {
        m_margin[i] = new QDoubleSpinBox(margins);
        m_margin[i]->setObjectName(QString::fromLatin1(marginNames[i]));
        m_margin[i]->setRange(0, 100);
        m_margin[i]->setDecimals(1);
        m_margin[i]->setSuffix(QStringLiteral(" mm"));
        // Millimetres with the decimal comma, as every number in the program.
        m_margin[i]->setLocale(QLocale(QLocale::German, QLocale::Germany));
        m_margin[i]->setGroupSeparatorShown(false);
        m_margin[i]->setMinimumWidth(88);
        guardWheel(m_margin[i]);
        mg->addWidget(new QLabel(QString::fromUtf8(marginLabels[i]), margins), i / 2, (i % 2) * 2);
        mg->addWidget(m_margin[i], i / 2, (i % 2) * 2 + 1);
        // applyMargins paginates again only while the set-up panel shows.
        connect(m_margin[i], &QDoubleSpinBox::valueChanged, this, [this] { applyMargins(); });
    }
    column->addWidget(margins);

    const char* fieldNames[6]
        = { "HeaderLeft", "HeaderMid", "HeaderRight", "FooterLeft", "FooterMid", "FooterRight" };
    const char* boldNames[6]
        = { "BtnHlBold", "BtnHmBold", "BtnHrBold", "BtnFlBold", "BtnFmBold", "BtnFrBold" };
    const char* partLabels[3] = { "links", "mitte", "rechts" };
    // g 0 is the header and 1 the footer, so index i = g * 3 + k puts the header's left, middle
    // and right parts at 0..2 and the footer's at 3..5 of m_hf and m_bold.
    for (int g = 0; g < 2; ++g) {
        auto* box
            = new QGroupBox(g == 0 ? QStringLiteral("Kopfzeile") : QStringLiteral("Fußzeile"), m_setupPanel);
        auto* grid = new QGridLayout(box);
        for (int k = 0; k < 3; ++k) {
            const int i = g * 3 + k;
            m_hf[i] = new QLineEdit(box);
            m_hf[i]->setObjectName(QString::fromLatin1(fieldNames[i]));
            // Each keystroke redraws the pages without paginating them again.
            connect(m_hf[i], &QLineEdit::textChanged, this, [this] { applyHeaderFooter(); });
            m_bold[i] = new QToolButton(box);
            m_bold[i]->setObjectName(QString::fromLatin1(boldNames[i]));
            m_bold[i]->setCheckable(true);
            m_bold[i]->setFocusPolicy(Qt::StrongFocus);
            m_bold[i]->setIcon(ButtonPictures::icon(ButtonPictures::TextBold));
            m_bold[i]->setToolTip(QStringLiteral("Fett"));
            QToolButton* toggle = m_bold[i];
            // The button pointer is captured so that toggleBold can find its index.
            connect(toggle, &QToolButton::clicked, this, [this, toggle] { toggleBold(toggle); });
            grid->addWidget(new QLabel(QString::fromUtf8(partLabels[k]), box), k, 0);
            grid->addWidget(m_hf[i], k, 1);
            grid->addWidget(m_bold[i], k, 2);
        }
        column->addWidget(box);
    }
    auto* save = new QPushButton(QStringLiteral("Als Standard festlegen"), m_setupPanel);
    save->setObjectName(QStringLiteral("BtnSave"));
    column->addWidget(save);
    auto* close = new QPushButton(QStringLiteral("Schließen"), m_setupPanel);
    close->setObjectName(QStringLiteral("BtnClose"));
    column->addWidget(close);
    column->addStretch(1);
}

void PrintPreview::readPageSetup()
{
    const Settings::PageSetup s = Settings::pageSetup();
    const Real stored[4] = { s.marginTop, s.marginBottom, s.marginLeft, s.marginRight };
    for (int i = 0; i < 4; ++i) {
        // The blocker keeps each loaded value from calling applyMargins; the margins are given to
        // m_pages once, after the loop.
        const QSignalBlocker block(m_margin[i]);
        m_margin[i]->setValue(double(stored[i]));
    }
    const QString texts[6]
        = { s.headerLeft, s.headerMid, s.headerRight, s.footerLeft, s.footerMid, s.footerRight };
    const bool bold[6] = { s.headerLeftBold, s.headerMidBold, s.headerRightBold,
                           s.footerLeftBold, s.footerMidBold, s.footerRightBold };
    for (int i = 0; i < 6; ++i) {
        // Blocked as well, so loading the texts triggers no redraw per field.
        const QSignalBlocker block(m_hf[i]);
        m_hf[i]->setText(texts[i]);
        m_hf[i]->setCursorPosition(0); // the beginning of a long footer says more than its end
        m_bold[i]->setChecked(bold[i]);
        setBoldLook(m_hf[i], bold[i]);
    }
    m_pages.setMargins(margins());
    applyDecor();
}

PageMargins PrintPreview::margins() const
{
    return { m_margin[0]->value(), m_margin[1]->value(), m_margin[2]->value(), m_margin[3]->value() };
}

void PrintPreview::applyDecor()
{
    // The three texts, left to right, then their three bold flags.
    m_pages.setHeader({ m_hf[0]->text(), m_hf[1]->text(), m_hf[2]->text(), m_bold[0]->isChecked(),
                        m_bold[1]->isChecked(), m_bold[2]->isChecked() });
    m_pages.setFooter({ m_hf[3]->text(), m_hf[4]->text(), m_hf[5]->text(), m_bold[3]->isChecked(),
                        m_bold[4]->isChecked(), m_bold[5]->isChecked() });
}

void PrintPreview::showReport(const QString& report)
{
    m_report = report;
    // A window that is already open is only raised. The new name is stored but nothing is loaded
    // until the window has been closed and shown again.
    if (m_open && isVisible()) {
        raise();
        activateWindow();
        return;
    }
    openingSequence(report);
    show();
    raise();
    activateWindow();
}

void PrintPreview::closeEvent(QCloseEvent* e)
{
    // The next showReport then runs the whole opening sequence again.
    m_open = false;
    QWidget::closeEvent(e);
}

void PrintPreview::loadTemplate(const QString& location)
{
    const QString path = resolveMaskLocation(location);
    const LoadedMask loaded = loadMask(path, &m_filled);
    m_paper = loaded.page;
    m_missing = loaded.ok ? QString() : path;
    // The loader's own error message wins over the generic "not found" text with the path.
    m_missingLabel->setText(loaded.ok ? QString()
                                : !loaded.error.isEmpty()
                                ? loaded.error
                                : QStringLiteral("Vorlage nicht gefunden: %1").arg(path));
    m_missingLabel->setVisible(!loaded.ok);
    m_pages.setPaper(m_paper);
}

void PrintPreview::openingSequence(const QString& report)
{
    m_report = report;
    m_open = true;
    // Reset first, so that a report without templates does not show the previous report's template
    // or paper.
    m_filled = Rtf::Document();
    m_paper = RtfPageSetup();
    m_pages.setPaper(m_paper);
    m_missing.clear();
    m_missingLabel->hide();

    m_mask->clear();
    const QList<MaskEntry> entries = masksOfReport(m_report);
    for (const MaskEntry& e : entries)
        m_mask->addItem(e.name);
    // With no templates, m_filled stays an empty document and fillFromReport fills that.
    if (!entries.isEmpty()) {
        loadTemplate(entries.constFirst().location);
        m_mask->setCurrentIndex(0);
    }
    fillFromReport();
    applyOrderData();
    // Set before repaginate, which limits it to the new page count.
    m_page = 1;
    repaginate();
    m_preview->fitInView();
}

void PrintPreview::fillFromReport()
{
    // The order panel shows unless the set-up panel is open in its place.
    m_orderPanel->setVisible(m_setupPanel->isHidden());
    // A name that is no report keeps the table filled last.
    if (reportCapacity(m_report) > 0)
        m_table = reportTable(m_report);
    // Fills m_filled in place; order data is added later on a copy.
    Rtf::fillTemplate(m_filled, m_table, m_report);
}

OrderValues PrintPreview::orderData() const
{
    OrderValues values;
    // Pairs each field with the name at the same position in orderFieldNames().
    for (int i = 0; i < 7; ++i)
        values.append({ orderFieldNames().at(i), m_order[i]->text() });
    return values;
}

void PrintPreview::setOrderData(const OrderValues& values)
{
    for (const auto& [name, text] : values)
        if (const qsizetype i = orderFieldNames().indexOf(name); i >= 0 && i < 7)
            m_order[i]->setText(text);
}

void PrintPreview::applyOrderData(bool onlyChanged)
{
    const OrderValues values = orderData();
    // With onlyChanged set, unchanged values return before any work, and only this path paginates
    // by itself; other callers call repaginate afterwards.
    if (onlyChanged && values == m_orderShown)
        return;
    // From the filled template each time, so that a value changed after "Eintragen" replaces the
    // one printed before.
    auto doc = std::make_shared<Rtf::Document>(Rtf::detached(m_filled));
    Rtf::fillOrderData(*doc, values);
    // m_pages does not see the new document until the next repaginate.
    m_doc = std::move(doc);
    m_orderShown = values;
    if (onlyChanged)
        repaginate();
}

void PrintPreview::repaginate()
{
    m_pages.setDocument(m_doc);
    m_pages.setMargins(margins());
    applyDecor();
    // Document, margins and decoration are set first, so that paginate works with all of them.
    const int laidOut = m_pages.paginate();
    m_pageCount = laidOut;
    // A report may leave out its last page; its table says so by an empty value in a known slot.
    if (const ReportInfo* r = reportInfo(m_report); r && r->dropLastPageSlot > 0) {
        const VariableTable& t = reportTable(m_report);
        // The slot is 1-based: a slot of 3 is index 2 of the table.
        const qsizetype slot = r->dropLastPageSlot - 1;
        if (t.size() > slot && t[slot].name == r->dropLastPageVariable && t[slot].value.isEmpty())
            m_pageCount = qMax(0, laidOut - 1);
    }
    // Keeps the page within range; with no pages it becomes 1.
    m_page = qBound(1, m_page, qMax(1, m_pageCount));
    // The count of pages shown and the total printed on them are the same number here.
    m_preview->setPages(&m_pages, m_pageCount, m_pageCount);
    m_preview->setCurrentPage(m_page);
    updatePageDisplay();
}

void PrintPreview::updatePageDisplay()
{
    // Page 2 of 5 reads "Seite 2/5".
    m_pageDisplay->setText(QStringLiteral("Seite %1/%2").arg(m_page).arg(m_pageCount));
}

bool PrintPreview::chooseTemplate(const QString& name)
{
    // Returns false and changes nothing if the template is not in the list.
    const int i = m_mask->findText(name);
    if (i < 0)
        return false;
    m_mask->setCurrentIndex(i);
    useChosenTemplate();
    return true;
}

void PrintPreview::useChosenTemplate()
{
    // The template is looked up again by the name shown in the box; if none matches, nothing
    // changes.
    for (const MaskEntry& e : masksOfReport(m_report)) {
        if (e.name == m_mask->currentText()) {
            loadTemplate(e.location);
            fillFromReport();
            applyOrderData();
            repaginate();
            m_preview->fitInView();
            return;
        }
    }
}

void PrintPreview::applyChosenZoom()
{
    // Index is -1 while no entry has been chosen. For "150 %", the text before the space is "150",
    // which gives a factor of 1.5.
    const int i = m_zoom->currentIndex();
    if (i == 0) {
        m_preview->fitInView();
    } else if (i > 0) {
        const QString text = m_zoom->itemText(i);
        m_preview->setZoomFactor(text.left(text.indexOf(u' ')).toDouble() / 100.0);
    }
}

void PrintPreview::showFirstPage()
{
    m_page = 1;
    m_preview->setCurrentPage(m_page);
    updatePageDisplay();
}

void PrintPreview::showPreviousPage()
{
    // m_page is kept apart from the preview's current page, so buttons step from the last page
    // chosen with them, not from where scrolling ended.
    if (m_page > 1)
        --m_page;
    m_preview->setCurrentPage(m_page);
    updatePageDisplay();
}

void PrintPreview::showNextPage()
{
    if (m_page < m_pageCount)
        ++m_page;
    m_preview->setCurrentPage(m_page);
    updatePageDisplay();
}

void PrintPreview::showLastPage()
{
    m_page = qMax(1, m_pageCount);
    m_preview->setCurrentPage(m_page);
    updatePageDisplay();
}

void PrintPreview::togglePageSetup()
{
    // The two panels swap; the set-up panel showing hides the order panel.
    const bool show = m_setupPanel->isHidden();
    m_setupPanel->setVisible(show);
    m_orderPanel->setVisible(!show);
}

void PrintPreview::applyMargins()
{
    // While the panel is hidden, a margin change does not paginate again; the next repaginate
    // reads the boxes anyway.
    if (m_setupPanel->isHidden())
        return;
    repaginate();
}

void PrintPreview::applyHeaderFooter()
{
    applyDecor();
    // Header and footer do not change pagination, so only the cached page images are dropped.
    m_preview->updatePreview();
}

void PrintPreview::toggleBold(QToolButton* toggle)
{
    for (int i = 0; i < 6; ++i)
        if (m_bold[i] == toggle)
            setBoldLook(m_hf[i], toggle->isChecked());
    applyDecor();
    m_preview->updatePreview();
}

void PrintPreview::savePageSetupAsDefault()
{
    Settings::PageSetup s;
    s.marginTop = m_margin[0]->value();
    s.marginBottom = m_margin[1]->value();
    s.marginLeft = m_margin[2]->value();
    s.marginRight = m_margin[3]->value();
    s.headerLeft = m_hf[0]->text();
    s.headerMid = m_hf[1]->text();
    s.headerRight = m_hf[2]->text();
    s.footerLeft = m_hf[3]->text();
    s.footerMid = m_hf[4]->text();
    s.footerRight = m_hf[5]->text();
    s.headerLeftBold = m_bold[0]->isChecked();
    s.headerMidBold = m_bold[1]->isChecked();
    s.headerRightBold = m_bold[2]->isChecked();
    s.footerLeftBold = m_bold[3]->isChecked();
    s.footerMidBold = m_bold[4]->isChecked();
    s.footerRightBold = m_bold[5]->isChecked();
    // If the settings cannot be stored, only a message is shown; the fields keep their values.
    if (!Settings::setPageSetup(s))
        Dialogs::inform(QStringLiteral("Fehler beim Speichern"));
}

void PrintPreview::enterOrderData()
{
    applyOrderData();
    repaginate();
}

void PrintPreview::printReport()
{
    QPrinter printer(QPrinter::HighResolution);
    // Full page, so the layout from m_pages places everything from the paper's edge and not inside
    // the printer's margins.
    printer.setFullPage(true);
    printer.setPageLayout(m_pages.devicePageLayout());
    printer.setDocName(QStringLiteral("Tessaro!"));
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    const int last = qMax(1, m_pageCount);
    dialog.setMinMax(1, last);
    // Offers the range from the last chosen from-page to the end, capped when the report now has
    // fewer pages.
    printer.setFromTo(qMin(m_printFrom, last), last);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // "All pages" leaves no range; the dialog still holds the from page it had.
    if (printer.fromPage() > 0)
        m_printFrom = printer.fromPage();
    // What the order panel holds prints, typed in without "Eintragen" or not.
    applyOrderData();
    // Paginating after the dialog can change the page count, so the range is capped again below.
    repaginate();
    if (m_pageCount <= 0)
        return;
    int from = printer.fromPage(), to = printer.toPage();
    // With "all pages" or no from-page, everything prints.
    if (from <= 0 || printer.printRange() != QPrinter::PageRange) {
        from = 1;
        to = m_pageCount;
    }
    m_pages.render(&printer, from, qMin(to, m_pageCount), m_pageCount);
}

bool PrintPreview::exportPdf(const QString& path, int from, int to)
{
    // Every change of document or margins paginated already and the preview shows those pages;
    // laying the same pages out again would only cost time. Order data typed in since counts.
    applyOrderData(true);
    applyDecor();
    // A negative or too large to-page means up to the last page.
    if (to < 0 || to > m_pageCount)
        to = m_pageCount;
    return m_pages.writePdf(path, from, to, m_pageCount, QStringLiteral("Tessaro!"));
}

std::unique_ptr<ReportPages> PrintPreview::laidOutCopy()
{
    // The same shortcut as exportPdf: the copy has the current pagination plus any order data
    // typed in since.
    applyOrderData(true);
    applyDecor();
    return m_pages.copy();
}

void PrintPreview::savePdf()
{
    Dialogs::FileRequest request;
    request.caption = QStringLiteral("PDF speichern");
    request.defaultSuffix = QStringLiteral("pdf");
    request.filter = QStringLiteral("PDF-Dateien (*.pdf)");
    request.kind = Dialogs::FileKind::Pdf;
    const PrintedDocument& document = printedDocument();
    request.defaultFolder = document.folder;
    // Without a document name, no file name is suggested.
    if (!document.name.isEmpty())
        request.suggestedName = document.name + QStringLiteral(".pdf");
    const QString path = Dialogs::saveFileName(request);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    if (!exportPdf(path))
        Dialogs::inform(QStringLiteral("Fehler beim Speichern"));
}

} // namespace Tessaro
