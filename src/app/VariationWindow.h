#pragma once

#include "app/Variation.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QChartView;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace Tessaro {

class Page;
class TFormMain;

// "Variantenrechnung ...": one input of the page shown over a range or a list of values, the
// chosen results in a table and a chart, saved as CSV or PDF.
class VariationWindow : public QWidget
{
    Q_OBJECT
public:
    VariationWindow(TFormMain& main, Page* page);
    ~VariationWindow() override;

    Page* page() const;
    bool running() const { return m_running; }
    const QList<Variation::Point>& points() const { return m_points; }

    void calculate();
    void cancel() { m_cancelled = true; }
    void saveCsv();
    void savePdf();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void inputChosen();
    QStringList chosenResults() const;
    QStringList values(QString& error) const;
    void showMessage(const QString& text);
    void showResults(const Variation::Sweep& sweep);
    QString suggestedName(const QString& suffix) const;

    TFormMain& m_main;
    QPointer<Page> m_page;
    QList<Variation::FieldInfo> m_inputs;
    QListWidget* m_inputList;
    QStackedWidget* m_valueKinds;
    QRadioButton* m_rangeMode;
    QRadioButton* m_listMode;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QLineEdit* m_step;
    QLineEdit* m_list;
    QListWidget* m_entries;
    QListWidget* m_results;
    QPushButton* m_calculate;
    QPushButton* m_cancel;
    QPushButton* m_csv;
    QPushButton* m_pdf;
    QProgressBar* m_progress;
    QLabel* m_message;
    QTableWidget* m_table;
    QChartView* m_chart;
    bool m_running = false;
    bool m_cancelled = false;
    std::unique_ptr<Variation::Sweep> m_sweep; // of the last run, for saving
    QList<Variation::Point> m_points;
};

// The slide-out menu's entry: the window of the page shown, or a message when no calculator page is.
void openVariationWindow(TFormMain& main);

} // namespace Tessaro
