/*
 * Runs a variant calculation on a page. Input and result fields are found among the page's visible
 * components, each given a caption and unit from the labels laid out on its row. For each value,
 * Sweep restores the page records captured at construction, puts the value in as a user would,
 * clicks "BtnBerechnen" and reads the shown fields, the warning line and the captured message
 * boxes into a Point. calculate and the CSV methods use the fields chosen by setVaried and
 * setShown, so those calls come first.
 */
#include "app/Variation.h"

#include "shell/core/Numbers.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/CalcFile.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/Dialogs.h"
#include "shell/widgets/FieldChecks.h"
#include "shell/widgets/Page.h"
#include "shell/widgets/WarningLine.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

namespace Tessaro::Variation {

namespace {

    // A widget is on a field's row when its vertical centre lies within the field's top and
    // bottom, inclusive. For a field spanning y 100 to 120, a label at 104 to 118 (centre 111)
    // belongs, and one at 125 to 145 does not.
    bool sameRow(const QRect& a, const QRect& b)
    {
        const int centre = b.center().y();
        return centre >= a.top() && centre <= a.bottom();
    }

    // Pages place their rows absolutely: the labels of a field are the ones on its line between
    // the field before it (and that field's unit) and the field itself; its unit is the next label
    // behind it, close enough to belong to it.
    constexpr int kUnitReach = 80;

    // Picks the leftmost label that starts no more than one pixel left of the field's right edge
    // and no more than kUnitReach beyond it. With the field ending at x 200, labels at 205 and 230
    // give 205, and a label at 290 is out of reach.
    QLabel* unitOf(const QWidget* field, const QList<QLabel*>& labels)
    {
        QLabel* best = nullptr;
        const int right = field->geometry().right();
        for (QLabel* l : labels) {
            const int x = l->geometry().left();
            if (x > right - 2 && x - right <= kUnitReach && (!best || x < best->x()))
                best = l;
        }
        return best;
    }

    FieldInfo describe(const QWidget* field)
    {
        FieldInfo info;
        info.name = field->objectName();
        const QWidget* parent = field->parentWidget();
        const QRect at = field->geometry();
        QList<QLabel*> labels;
        // Right edge of the nearest field to the left, or -1 when there is none, so then every
        // label in front of the field counts toward its caption.
        int fieldBefore = -1;
        const QWidget* neighbour = nullptr;
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w == field || !ownVisible(w) || !sameRow(at, w->geometry()))
                continue;
            if (auto* l = qobject_cast<QLabel*>(w)) {
                if (!l->text().isEmpty() && l->pixmap().isNull())
                    labels.append(l);
            } else if (isField(w) && w->geometry().right() < at.left()
                       && w->geometry().right() > fieldBefore) {
                fieldBefore = w->geometry().right();
                neighbour = w;
            }
        }
        if (QLabel* unit = unitOf(field, labels))
            info.unit = unit->text();
        // The left neighbour's unit stands between the two fields; leaving it out keeps that unit,
        // say "bar", from starting this field's caption.
        const QLabel* neighbourUnit = neighbour ? unitOf(neighbour, labels) : nullptr;
        QList<QLabel*> front;
        for (QLabel* l : labels)
            if (l->geometry().right() < at.left() + 2 && l->x() > fieldBefore && l != neighbourUnit)
                front.append(l);
        // Sorted left to right, a label "Druck" at x 10 and "max." at x 60 join to "Druck max."; a
        // trailing colon is then dropped.
        std::sort(front.begin(), front.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
        QStringList words;
        for (QLabel* l : front)
            words.append(l->text().trimmed());
        info.caption = words.join(u' ');
        if (info.caption.endsWith(u':'))
            info.caption.chop(1);
        if (info.caption.isEmpty())
            info.caption = info.name;
        if (auto* combo = qobject_cast<const QComboBox*>(field)) {
            info.dropDown = true;
            for (int i = 0; i < combo->count(); ++i)
                info.entries.append(combo->itemText(i));
        }
        return info;
    }

    template<class Keep> QList<FieldInfo> fieldsOf(const Page* page, Keep keep)
    {
        QList<FieldInfo> fields;
        QStringList seen;
        // Walks the page's components in their order. A name seen before is skipped, so the first
        // widget of a name wins, and unnamed or hidden widgets never appear.
        for (QObject* o : page->components()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->objectName().isEmpty() || seen.contains(w->objectName()) || !ownVisible(w)
                || !keep(w))
                continue;
            seen.append(w->objectName());
            fields.append(describe(w));
        }
        return fields;
    }

    // The pointer refers into fields and is valid only while that list is unchanged, so callers
    // copy the FieldInfo at once.
    const FieldInfo* named(const QList<FieldInfo>& fields, const QString& name)
    {
        for (const FieldInfo& f : fields)
            if (f.name == name)
                return &f;
        return nullptr;
    }

    QString warningShown()
    {
        const QLabel* label = appState().warning;
        // Visibility is judged relative to the label's window. A hidden warning therefore reads as
        // an empty text, and Point::failed then reports success.
        return label && label->isVisibleTo(label->window()) ? label->text() : QString();
    }

    // A page's message boxes during a sweep would stop it at every failing value: they are
    // answered as a script's are (OK, yes) and kept with the point.
    class PointDialogs : public Dialogs::Handler
    {
    public:
        // Installs itself as the dialog handler for its lifetime and restores the previous handler
        // on destruction, so handlers nest. Copying is deleted because a copy would restore the
        // previous handler twice.
        PointDialogs()
            : m_previous(Dialogs::currentHandler())
        {
            Dialogs::setHandler(this);
        }
        ~PointDialogs() override { Dialogs::setHandler(m_previous); }
        PointDialogs(const PointDialogs&) = delete;
        PointDialogs& operator=(const PointDialogs&) = delete;

        Dialogs::Answer ask(const QString& text, Dialogs::Buttons buttons) override
        {
            return m_script.ask(text, buttons);
        }
        QString saveFileName(const Dialogs::FileRequest&) override { return {}; }
        QString openFileName(const Dialogs::FileRequest&) override { return {}; }
        QStringList texts() const
        {
            QStringList texts;
            // simplified() folds line breaks and runs of spaces, so each message fits on one line
            // of the note column.
            for (const Dialogs::Scripted::Record& r : m_script.log())
                texts.append(r.text.simplified());
            return texts;
        }

    private:
        Dialogs::Handler* m_previous;
        Dialogs::Scripted m_script;
    };

} // namespace

QString Point::note() const
{
    QStringList parts;
    if (!warning.isEmpty())
        parts.append(warning);
    parts += messages;
    // The warning comes first, then the messages: warning "Fehler" with messages "A" and "B" gives
    // "Fehler - A - B", and with neither the text is empty.
    return parts.join(QStringLiteral(" - "));
}

QString FieldInfo::title() const
{
    return unit.isEmpty() ? caption : QStringLiteral("%1 [%2]").arg(caption, unit);
}

QList<FieldInfo> inputFields(const Page* page)
{
    return fieldsOf(page, [](const QWidget* w) {
        // Any plain drop-down is an input. A plain edit is an input only while it is editable, and
        // read-only plain edits are the results, so no edit appears in both lists.
        if (isPlainCombo(w))
            return true;
        return isPlainEdit(w) && !static_cast<const QLineEdit*>(w)->isReadOnly();
    });
}

QList<FieldInfo> resultFields(const Page* page)
{
    return fieldsOf(page, [](const QWidget* w) {
        return isPlainEdit(w) && static_cast<const QLineEdit*>(w)->isReadOnly();
    });
}

std::optional<double> numberIn(const QString& text)
{
    Real v = 0;
    // Text that does not parse, and infinite or NaN values, give no number, so charts only ever
    // see finite values.
    if (!parseNumber(text, v) || !std::isfinite(v))
        return std::nullopt;
    return double(v);
}

// Records and field lists are taken once, here. Later changes on the page do not reach the sweep,
// and a field hidden now cannot be varied or shown.
Sweep::Sweep(Page* page)
    : m_page(page)
    , m_start(pageRecords(page))
    , m_inputs(inputFields(page))
    , m_results(resultFields(page))
{
}

bool Sweep::setVaried(const QString& name, QString& error)
{
    const FieldInfo* f = named(m_inputs, name);
    if (!f) {
        error = QStringLiteral("unknown input field \"%1\" on %2").arg(name, m_page->objectName());
        return false;
    }
    m_varied = *f;
    return true;
}

bool Sweep::setShown(const QStringList& names, QString& error)
{
    // Cleared first, so a failing call leaves only the names before the unknown one.
    m_shown.clear();
    for (const QString& name : names) {
        const FieldInfo* f = named(m_results, name);
        if (!f)
            f = named(m_inputs, name);
        if (!f) {
            error = QStringLiteral("unknown field \"%1\" on %2").arg(name, m_page->objectName());
            return false;
        }
        m_shown.append(*f);
    }
    return true;
}

QStringList Sweep::values(const QString& given, QString& error, bool german) const
{
    Variants::ValueError e;
    const QStringList values = Variants::valuesOf(given, !m_varied.dropDown, e);
    if (e) {
        error = german ? e.german() : e.english();
        return {};
    }
    // For a drop-down each value must be one of its entries. The first value that is not ends the
    // call with an error and no values.
    if (m_varied.dropDown) {
        auto* combo = m_page->get<QComboBox>(m_varied.name);
        for (const QString& v : values) {
            if (findListEntry(combo, v) < 0) {
                error = german ? QStringLiteral("\"%1\" steht nicht in der Liste %2").arg(v, m_varied.caption)
                               : QStringLiteral("\"%1\" has no item \"%2\"").arg(m_varied.name, v);
                return {};
            }
        }
    }
    return values;
}

void Sweep::put(QWidget* field, const QString& value)
{
    if (auto* combo = qobject_cast<QComboBox*>(field)) {
        // Picked from the list, as a user chooses an entry: the pages that fill other fields from
        // the choice hear of it.
        const int i = findListEntry(combo, value);
        // setCurrentIndex alone only signals a changed index. activated and textActivated are what
        // Qt emits for a user's choice, so they are emitted by hand.
        combo->setCurrentIndex(i);
        emit combo->activated(i);
        emit combo->textActivated(combo->itemText(i));
    } else if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        // As a paste, the way a user's typing reaches the page's handlers.
        edit->selectAll();
        edit->insert(value);
    }
    // The click on "Berechnen" takes the focus from the field: its exit check runs first.
    if (Page::hooks(field) & Page::ExitHook)
        m_page->FieldExit(field);
}

Point Sweep::calculate(const QString& value)
{
    // Installed before anything else, so messages raised while restoring, on field exit or during
    // the calculation all land in this point.
    const PointDialogs dialogs;
    restorePageRecords(m_page, m_start);
    // Clears the previous point's warning, which would otherwise be read as this point's failure.
    showWarning(false);
    QWidget* field = m_page->get<QWidget>(m_varied.name);
    // A field the user typed into last and has not left yet is left on the way to the varied one,
    // as the user's click there would leave it.
    QWidget* focused = m_page->window()->focusWidget();
    // Only a focused widget inside this page that has an exit hook is left here; the varied
    // field's own exit runs in put.
    if (focused && focused != field && m_page->isAncestorOf(focused)
        && (Page::hooks(focused) & Page::ExitHook))
        m_page->FieldExit(focused);
    put(field, value);
    // Without a "BtnBerechnen" button nothing is calculated, and the point reads the fields as
    // they stand.
    if (auto* button = m_page->get<QAbstractButton>(QStringLiteral("BtnBerechnen")))
        button->click();
    Point point;
    point.value = value;
    point.warning = warningShown();
    point.messages = dialogs.texts();
    // There is one cell per shown field, in m_shown order. A widget that is neither an edit nor a
    // drop-down gives an empty text but still its colour.
    for (const FieldInfo& f : std::as_const(m_shown)) {
        const QWidget* w = m_page->get<QWidget>(f.name);
        Cell cell;
        if (auto* edit = qobject_cast<const QLineEdit*>(w))
            cell.text = edit->text();
        else if (auto* combo = qobject_cast<const QComboBox*>(w))
            cell.text = combo->currentText();
        cell.color = fieldColor(w);
        point.cells.append(cell);
    }
    return point;
}

// onPoint sees each point with its index right after it is calculated. Returning false stops the
// run, and the point just made stays in the list: stopping at index 3 of 10 values returns four
// points.
QList<Point> Sweep::run(const QStringList& values, const std::function<bool(int, const Point&)>& onPoint)
{
    QList<Point> points;
    points.reserve(values.size());
    for (int i = 0; i < values.size(); ++i) {
        points.append(calculate(values[i]));
        if (onPoint && !onPoint(i, points.constLast()))
            break;
    }
    return points;
}

QStringList Sweep::csvHeader() const
{
    QStringList header { m_varied.title() };
    for (const FieldInfo& f : m_shown)
        header.append(f.title());
    header.append(QStringLiteral("Warnung"));
    return header;
}

QList<QStringList> Sweep::csvRows(const QList<Point>& points) const
{
    QList<QStringList> rows;
    for (const Point& p : points) {
        // A failed point keeps one empty cell per shown field, so every row has as many columns as
        // the header.
        QStringList row { p.value };
        for (const Cell& c : p.cells)
            row.append(p.failed() ? QString() : c.text);
        row.append(p.note());
        rows.append(row);
    }
    return rows;
}

} // namespace Tessaro::Variation
