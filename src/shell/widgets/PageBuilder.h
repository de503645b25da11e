#pragma once

#include <QList>
#include <QPixmap>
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
} // namespace Tessaro

namespace Tessaro {

class Page;

// The columns of a block of rows, given once per block.
struct Columns
{
    int label;
    int field;
    int unit;
    int caption = -1; // group captions; at the label column when not given
    int second = -1; // the second field of a pair
    int note = -1; // a note behind the unit
    int width = 66; // of fields
    int step = 25; // from row to row
};

// One row of a block. Built with the functions of namespace Rows; it reads like the tables that
// describe the pages.
struct Row
{
    enum class Kind
    {
        Edit,
        Result,
        Combo,
        Pick,
        Caption,
        Group,
        Check,
        Radio,
        Pair,
        Gap
    };
    Kind kind;
    const char* label = "";
    const char* field = "";
    const char* unit = "";
    int decimals = -1; // results: the decimals they are written with
    const char* extra = ""; // combo: designed text; pick: items split by '|'; pair: second field
    const char* remark = ""; // a note behind the unit, at the note column

    Row note(const char* text) const
    {
        Row r = *this;
        r.remark = text;
        return r;
    }
};

namespace Rows {
    // An input edit.
    inline Row edit(const char* label, const char* field, const char* unit = "")
    {
        return { Row::Kind::Edit, label, field, unit };
    }
    // A read-only result written with the given decimals.
    inline Row result(const char* label, const char* field, const char* unit, int decimals)
    {
        return { Row::Kind::Result, label, field, unit, decimals };
    }
    // An editable combo box filled with the profile or material list; designed is its text at start.
    inline Row combo(const char* label, const char* field, const char* designed)
    {
        return { Row::Kind::Combo, label, field, "", -1, designed };
    }
    // A pick-only list; items split by '|'.
    inline Row pick(const char* label, const char* field, const char* items, const char* unit = "")
    {
        return { Row::Kind::Pick, label, field, unit, -1, items };
    }
    // A bold caption on a line of its own.
    inline Row caption(const char* text)
    {
        return { Row::Kind::Caption, text };
    }
    // A bold caption in the caption column, on the line of the row that follows.
    inline Row group(const char* text)
    {
        return { Row::Kind::Group, text };
    }
    inline Row check(const char* field, const char* text)
    {
        return { Row::Kind::Check, text, field };
    }
    inline Row radio(const char* field, const char* text)
    {
        return { Row::Kind::Radio, text, field };
    }
    // Two results side by side (inner and outer, say), at the field and the second column.
    inline Row pair(const char* label, const char* first, const char* second, const char* unit, int decimals)
    {
        return { Row::Kind::Pair, label, first, unit, decimals, second };
    }
    // Extra room between rows.
    inline Row gap(int pixels)
    {
        return { Row::Kind::Gap, "", "", "", pixels };
    }
} // namespace Rows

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
    // A result that knows the decimals it is written with (Page::put).
    QLineEdit* decimalResult(const QString& name, int decimals, int x, int y, int w);
    QComboBox* combo(const QString& name, const QString& designedText, int x, int y, int w = 121, int h = 21);
    QComboBox* pickList(const QString& name, const QStringList& items, int x, int y, int w = 121, int h = 21);
    QCheckBox* check(const QString& name, const QString& text, int x, int y, int w = 150);
    QRadioButton* radio(const QString& name, const QString& text, int x, int y, int w = 150);
    QFrame* panelFrame(const QString& name, int x, int y, int w, int h);
    // A tab button (a clickable panel) and its caption label inside it.
    ClickFrame* tabButton(const QString& name, int x, int y, int w, int h);
    ClickLabel* tabCaption(ClickFrame* tab, const QString& name, const QString& text);
    QPushButton* button(const QString& name, const QString& text, int picture, int x, int y, int w = 25,
                        int h = 25);

    // The stock pictures a page's tabs take their looks from: hidden labels Image1, Image2, … of
    // the given size in a row from x on, below the visible part of the page.
    void stockPictures(const QList<QPixmap>& pictures, int x, int y, int size, int step);

    // A block of rows from y on; returns the y below the last row.
    int rows(const Columns& columns, int y, std::initializer_list<Row> rows);

    // The standard button row: save, open, clear, calculate, print.
    void standardButtons(int y, int x = 185, bool withPrint = true);

private:
    template<class T> T* place(T* w, const QString& name, int x, int y, int width, int height);

    Page* m_page;
    QWidget* m_panel;
    int m_labelCount = 0;
};

} // namespace Tessaro
