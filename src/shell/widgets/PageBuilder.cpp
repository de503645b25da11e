/*
 * Creates a page's widgets at fixed pixel positions on the current panel, names each one and
 * registers it with the page through place, which every factory method ends in. The constructor
 * counts the page's existing Label components, so the names that label, caption and stockPictures
 * generate continue after them. rows walks a table of Row values top to bottom, hands each kind to
 * the single-widget methods and advances y by the column step. Input and result fields are also
 * wired to the page's enter and exit hooks, and standardButtons creates the fixed button row
 * before asking the page to wire it.
 */
#include "shell/widgets/PageBuilder.h"

#include "shell/widgets/ButtonPictures.h"
#include "shell/widgets/Clickable.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/Page.h"
#include "shell/widgets/WheelGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace Tessaro {

// Without a panel, widgets go straight onto the page itself; setPanel can change the target for
// later calls.
PageBuilder::PageBuilder(Page* page, QWidget* panel)
    : m_page(page)
    , m_panel(panel ? panel : page)
{
    // Any component whose name starts with Label counts. A page holding Label1 and Label2 starts
    // the counter at 2, so the next generated name is Label3.
    for (QObject* c : page->components())
        if (c->objectName().startsWith(QLatin1String("Label")))
            ++m_labelCount;
}

// Every factory method ends here. It names, positions and registers the widget with the page, so
// the page's component order is the order of calls. It returns the widget with its concrete type
// so callers can go on setting it up.
template<class T> T* PageBuilder::place(T* w, const QString& name, int x, int y, int width, int height)
{
    w->setObjectName(name);
    w->setGeometry(x, y, width, height);
    m_page->own(w);
    return w;
}

QLabel* PageBuilder::label(const QString& text, int x, int y, const QString& name)
{
    auto* l = new QLabel(text, m_panel);
    // An explicit name is kept even if the page already has it. Only a generated name is checked
    // against the page and advanced until it is free.
    QString n = name;
    // A page may name some labels itself; a generated name never takes one of those.
    while (n.isEmpty() || (name.isEmpty() && m_page->component(n)))
        n = QStringLiteral("Label%1").arg(++m_labelCount);
    // rows passes one y to a label and its field. The label is shifted 2 px down, sized to its
    // text plus 4 px and kept 17 px high.
    place(l, n, x, y + 2, l->sizeHint().width() + 4, 17);
    return l;
}

QLabel* PageBuilder::caption(const QString& text, int x, int y, const QString& name)
{
    QLabel* l = label(text, x, y, name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    // Resized after the font change, because the size set in label was taken from the regular,
    // narrower font.
    l->resize(l->sizeHint().width() + 4, 17);
    return l;
}

QLineEdit* PageBuilder::edit(const QString& name, int x, int y, int w, int h)
{
    auto* e = place(new QLineEdit(m_panel), name, x, y, w, h);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Both hooks, so entering and leaving the field reach the page.
    m_page->wireField(e, Page::EnterHook | Page::ExitHook);
    return e;
}

QLineEdit* PageBuilder::result(const QString& name, int x, int y, int w, int h)
{
    auto* e = place(new QLineEdit(m_panel), name, x, y, w, h);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setReadOnly(true);
    setFieldColor(e, WinColor::ResultField);
    // Only the enter hook, unlike edit, which also takes the exit hook.
    m_page->wireField(e, Page::EnterHook);
    return e;
}

QLineEdit* PageBuilder::decimalResult(const QString& name, int decimals, int x, int y, int w)
{
    QLineEdit* e = result(name, x, y, w);
    // Stored as a dynamic property on the widget itself, so Page::put can read the decimals from
    // the field by name.
    e->setProperty("tessaroDecimals", decimals);
    return e;
}

QComboBox* PageBuilder::combo(const QString& name, const QString& designedText, int x, int y, int w, int h)
{
    auto* c = new QComboBox(m_panel);
    c->setEditable(true);
    // Editable, but typed text is never added to the list; the designed text shows before any
    // items exist.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setEditText(designedText);
    // Guarded before placing, so an unfocused combo passes the wheel on instead of changing its
    // value.
    guardWheel(c);
    place(c, name, x, y, w, h);
    m_page->wireField(c, Page::EnterHook | Page::ExitHook);
    return c;
}

QComboBox* PageBuilder::pickList(const QString& name, const QStringList& items, int x, int y, int w, int h)
{
    auto* c = new QComboBox(m_panel);
    // Not editable and not wired to the page's hooks, unlike combo.
    c->addItems(items);
    guardWheel(c);
    place(c, name, x, y, w, h);
    return c;
}

QCheckBox* PageBuilder::check(const QString& name, const QString& text, int x, int y, int w)
{
    // Check boxes and radio buttons are a fixed 19 px high.
    return place(new QCheckBox(text, m_panel), name, x, y, w, 19);
}

QRadioButton* PageBuilder::radio(const QString& name, const QString& text, int x, int y, int w)
{
    return place(new QRadioButton(text, m_panel), name, x, y, w, 19);
}

QFrame* PageBuilder::panelFrame(const QString& name, int x, int y, int w, int h)
{
    auto* f = new QFrame(m_panel);
    return place(f, name, x, y, w, h);
}

ClickFrame* PageBuilder::tabButton(const QString& name, int x, int y, int w, int h)
{
    auto* f = new ClickFrame(m_panel);
    f->setFrameShape(QFrame::StyledPanel);
    f->setCursor(Qt::PointingHandCursor);
    // The background is filled, so a colour set on the tab shows across the whole button.
    f->setAutoFillBackground(true);
    return place(f, name, x, y, w, h);
}

ClickLabel* PageBuilder::tabCaption(ClickFrame* tab, const QString& name, const QString& text)
{
    auto* l = new ClickLabel(text, tab);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setCursor(Qt::PointingHandCursor);
    // Parented to the tab rather than the panel, and it covers the whole button from its origin. A
    // click anywhere on the tab therefore lands on one of the two clickables.
    return place(l, name, 0, 0, tab->width(), tab->height());
}

QPushButton* PageBuilder::button(const QString& name, const QString& text, int picture, int x, int y, int w,
                                 int h)
{
    auto* b = new QPushButton(text, m_panel);
    // A negative picture means a text-only button; icons are drawn at 16 × 16.
    if (picture >= 0) {
        b->setIcon(ButtonPictures::icon(picture));
        b->setIconSize(QSize(16, 16));
    }
    // A click takes the focus, as on any push button, so the field being left runs its exit check
    // before the button acts.
    b->setFocusPolicy(Qt::StrongFocus);
    return place(b, name, x, y, w, h);
}

void PageBuilder::stockPictures(const QList<QPixmap>& pictures, int x, int y, int size, int step)
{
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        // Named Image1, Image2, … by position, so the Label counter is left alone. The geometry is
        // then reset to a square, replacing the size label took from the empty text. For three
        // pictures from x = 10 with step 20, they sit at 10, 30 and 50.
        QLabel* image = label(QString(), x, y, QStringLiteral("Image%1").arg(i + 1));
        image->setGeometry(x, y, size, size);
        image->setPixmap(pictures[i]);
        image->hide();
        x += step;
    }
}

int PageBuilder::rows(const Columns& c, int y, std::initializer_list<Row> rows)
{
    // Row holds UTF-8 C strings; each is converted only where it is used.
    auto u = [](const char* text) { return QString::fromUtf8(text); };
    // Without a caption column, captions go to the label column.
    const int captionX = c.caption >= 0 ? c.caption : c.label;
    for (const Row& r : rows) {
        switch (r.kind) {
        case Row::Kind::Gap:
            // A gap adds its pixels, held in decimals, and skips the row step.
            y += r.decimals;
            continue;
        case Row::Kind::Group:
            caption(u(r.label), captionX, y);
            // continue skips the step, so the group caption shares the line of the row that
            // follows.
            continue;
        case Row::Kind::Caption:
            caption(u(r.label), captionX, y);
            break;
        case Row::Kind::Check:
            // Check boxes and radio buttons sit in the label column, 1 px below the row's y.
            check(u(r.field), u(r.label), c.label, y + 1);
            break;
        case Row::Kind::Radio:
            radio(u(r.field), u(r.label), c.label, y + 1);
            break;
        default:
            // An empty label string creates no label, and so uses up no generated name.
            if (*r.label)
                label(u(r.label), c.label, y);
            // Pair writes its first result like Result, at the field column; its second result
            // goes to the second column below.
            if (r.kind == Row::Kind::Edit)
                edit(u(r.field), c.field, y, c.width);
            else if (r.kind == Row::Kind::Result || r.kind == Row::Kind::Pair)
                decimalResult(u(r.field), r.decimals, c.field, y, c.width);
            else if (r.kind == Row::Kind::Combo)
                combo(u(r.field), u(r.extra), c.field, y);
            else if (r.kind == Row::Kind::Pick)
                pickList(u(r.field), u(r.extra).split(u'|'), c.field, y);
            if (r.kind == Row::Kind::Pair)
                decimalResult(u(r.extra), r.decimals, c.second, y, c.width);
            // Unit and remark labels are optional, at the unit and note columns.
            if (*r.unit)
                label(u(r.unit), c.unit, y);
            if (*r.remark)
                label(u(r.remark), c.note, y);
            break;
        }
        // With step 25 from y = 40, the first row is at 40 and the next at 65.
        y += c.step;
    }
    return y;
}

void PageBuilder::standardButtons(int y, int x, bool withPrint)
{
    // With the default x = 185, the 30 px buttons sit at 185, 220 and 255, the 100 px calculate
    // button at 290, and print at 395.
    button(QStringLiteral("BtnSave"), QString(), ButtonPictures::Disk, x, y, 30, 28)
        ->setToolTip(QStringLiteral("Speichern"));
    button(QStringLiteral("BtnOpen"), QString(), ButtonPictures::FolderPage, x + 35, y, 30, 28)
        ->setToolTip(QStringLiteral("Öffnen"));
    button(QStringLiteral("BtnLeeren"), QString(), ButtonPictures::Bin, x + 70, y, 30, 28)
        ->setToolTip(QStringLiteral("Leeren"));
    button(QStringLiteral("BtnBerechnen"), QStringLiteral("Berechnen"), ButtonPictures::Calculator, x + 105,
           y, 100, 28);
    if (withPrint)
        button(QStringLiteral("BtnPrint"), QString(), ButtonPictures::Printer, x + 210, y, 30, 28)
            ->setToolTip(QStringLiteral("Drucken"));
    // Called only after every button above is registered with the page.
    m_page->wireStandardButtons();
}

} // namespace Tessaro
