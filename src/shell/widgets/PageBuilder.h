#pragma once

#include <QString>

#include <initializer_list>

class QWidget;
class QLabel;
class QLineEdit;
class QComboBox;
class QPushButton;
class QCheckBox;
class QRadioButton;
class QFrame;

namespace Tessaro {
class ClickFrame;
class ClickLabel;
}

namespace Tessaro {

class Page;

// One row of a label–field–unit column, as the calculator tables list them.
struct FieldRow
{
    const char* label;
    const char* field;
    const char* unit;
};

// Turns the rows of a page into widgets at absolute positions. Every widget is registered with the
// page in creation order; unnamed labels get the names Label1, Label2, … of their page.
class PageBuilder
{
public:
    PageBuilder(Page* page, QWidget* panel = nullptr);

    void setPanel(QWidget* panel) { m_panel = panel; }
    QWidget* panel() const { return m_panel; }

    QLabel* label(const QString& text, int x, int y, const QString& name = {});
    QLabel* caption(const QString& text, int x, int y, const QString& name = {}); // bold group caption
    QLineEdit* edit(const QString& name, int x, int y, int w = 66, int h = 21);
    QLineEdit* result(const QString& name, int x, int y, int w = 66, int h = 21);
    QComboBox* combo(const QString& name, const QString& designedText, int x, int y, int w = 121, int h = 21);
    QComboBox* pickList(const QString& name, const QStringList& items, int x, int y, int w = 121, int h = 21);
    QCheckBox* check(const QString& name, const QString& text, int x, int y, int w = 150);
    QRadioButton* radio(const QString& name, const QString& text, int x, int y, int w = 150);
    QFrame* panelFrame(const QString& name, int x, int y, int w, int h);
    // A tab button (a clickable panel) and its caption label inside it.
    ClickFrame* tabButton(const QString& name, int x, int y, int w, int h);
    ClickLabel* tabCaption(ClickFrame* tab, const QString& name, const QString& text);
    QPushButton* button(const QString& name, const QString& text, int picture, int x, int y, int w = 25, int h = 25);

    // A column of rows: labels at labelX, fields at fieldX, units at unitX, rows `step` apart.
    // Returns the y below the last row.
    int inputColumn(std::initializer_list<FieldRow> rows, int labelX, int fieldX, int unitX, int y, int step = 25);
    int resultColumn(std::initializer_list<FieldRow> rows, int labelX, int fieldX, int unitX, int y, int step = 25);

    // The standard button row: save, open, clear, calculate, print.
    void standardButtons(int y, int x = 185, bool withPrint = true);

private:
    template<class T>
    T* place(T* w, const QString& name, int x, int y, int width, int height);
    int column(std::initializer_list<FieldRow> rows, int labelX, int fieldX, int unitX, int y, int step, bool readOnly);

    Page* m_page;
    QWidget* m_panel;
    int m_labelCount = 0;
};

} // namespace Tessaro
