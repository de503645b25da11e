#pragma once

#include "reports/document/OrderData.h"
#include "reports/document/ReportVariables.h"
#include "reports/document/RtfModel.h"
#include "reports/preview/ReportPages.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QToolButton;

namespace Tessaro {

class PagePreview;

// The print preview: loads the current report's template, fills it, pages it, shows it and prints it.
// Created once; every print button names its report and shows it.
class PrintPreview : public QWidget
{
    Q_OBJECT
public:
    explicit PrintPreview(QWidget* parent = nullptr);
    ~PrintPreview() override;

    // What a print button does: the report's template filled from the report's table. While the
    // preview is open it only comes to the front, with the report kept for the next template.
    void showReport(const QString& report);
    // The opening sequence, also usable without showing the window (tessaro-cli).
    void openingSequence(const QString& report);

    int pageCount() const { return m_pageCount; }
    int currentPage() const { return m_page; }
    // What prints: the filled template with the order data of the last opening, printing or
    // "Eintragen".
    const Rtf::Document& document() const { return *m_doc; }
    // The template file that could not be read, empty when the template loaded.
    QString missingTemplate() const { return m_missing; }
    // Writes the pages that would print into a PDF file; false when it cannot be written.
    bool exportPdf(const QString& path, int from = 1, int to = -1);
    // Selects a template of the current report by its catalogue name; false when there is none.
    bool chooseTemplate(const QString& name);
    // The pages the PDF button would write, kept apart from the preview for a document of several reports.
    std::unique_ptr<ReportPages> laidOutCopy();
    // The order panel's values by name (orderFieldNames()); a name not given keeps its field.
    void setOrderData(const OrderValues& values);
    OrderValues orderData() const;

    void fillFromReport();
    void useChosenTemplate();
    void applyChosenZoom();
    void showFirstPage();
    void showPreviousPage();
    void showNextPage();
    void showLastPage();
    void togglePageSetup();
    void applyMargins();
    void applyHeaderFooter();
    void toggleBold(QToolButton* toggle);
    void savePageSetupAsDefault();
    void enterOrderData();
    void printReport();
    void savePdf();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildTopBar();
    void buildOrderPanel();
    void buildSetupPanel();
    void connectButtons();
    void readPageSetup();
    void loadTemplate(const QString& location);
    void repaginate();
    // Puts the order panel's values into a fresh copy of the filled template, as "Eintragen" does;
    // with onlyChanged, only when they differ from what the pages show.
    void applyOrderData(bool onlyChanged = false);
    void updatePageDisplay();
    void applyDecor();
    PageMargins margins() const;

    QString m_report;
    // The table the template was last filled from: the report's own, copied at each filling.
    VariableTable m_table;
    Rtf::Document m_filled; // the template with the report's values, order placeholders still in
    std::shared_ptr<const Rtf::Document> m_doc;
    OrderValues m_orderShown;
    ReportPages m_pages;
    RtfPageSetup m_paper;
    int m_pageCount = 0;
    int m_page = 1;
    int m_printFrom = 1; // the print dialog's "from" page, kept from one printing to the next
    QString m_missing;
    bool m_open = false;

    PagePreview* m_preview = nullptr;
    QComboBox* m_mask = nullptr;
    QLineEdit* m_pageDisplay = nullptr;
    QComboBox* m_zoom = nullptr;
    QLabel* m_missingLabel = nullptr;
    QFrame* m_orderPanel = nullptr;
    QFrame* m_setupPanel = nullptr;
    QDoubleSpinBox* m_margin[4] = {}; // top, bottom, left, right
    QLineEdit* m_hf[6] = {}; // header left, mid, right, footer left, mid, right
    QToolButton* m_bold[6] = {};
    QLineEdit* m_order[7] = {};
};

} // namespace Tessaro
