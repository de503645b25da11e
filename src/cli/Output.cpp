/*
 * Writes what a script learns from a driven page as JSON: the page's fields, the warning line, the
 * dialog messages, the filled report tables and, for vary, one line per value. The JSON is put
 * together by hand from byte arrays, so keys come out in the order written here rather than
 * sorted. Every scalar goes through value, which leaves escaping to QJsonDocument. resultJson
 * joins the pieces into one object; pointJson writes one compact line per sweep point.
 */
#include "cli/Output.h"

#include "app/Variation.h"
#include "reports/document/ReportInfo.h"
#include "reports/document/ReportVariables.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/FieldChecks.h"
#include "shell/widgets/Page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTableView>

namespace Tessaro::Cli {

namespace {

    // JSON objects written by hand keep their keys in our order; QJsonObject would sort them.
    using Members = QList<std::pair<const char*, QByteArray>>;

    // QJsonDocument serializes only arrays and objects, so the value is wrapped in a one-element
    // array and the brackets are cut off. A string a"b gives ["a\"b"], and then "a\"b".
    QByteArray value(const QJsonValue& v)
    {
        const QByteArray wrapped = QJsonDocument(QJsonArray { v }).toJson(QJsonDocument::Compact);
        return wrapped.mid(1, wrapped.size() - 2);
    }

    // A size above 1 means a member already follows the brace, so every member but the first gets
    // a leading comma. Values are inserted raw and must already be JSON.
    QByteArray object(const Members& members)
    {
        QByteArray out = "{";
        for (const auto& [key, v] : members) {
            if (out.size() > 1)
                out += ',';
            out += value(QString::fromLatin1(key)) + ':' + v;
        }
        return out + '}';
    }

    // A missing value writes null instead of dropping the key, so every field carries the same
    // keys.
    QByteArray nullable(const std::optional<int>& v)
    {
        return v ? QByteArray::number(*v) : QByteArrayLiteral("null");
    }

    // The label test compares meta-objects exactly, so only a plain QLabel counts, not a subclass.
    // A null result means the component is not reported at all.
    const char* kindOf(const QObject* c)
    {
        if (isPlainEdit(c))
            return "edit";
        if (isPlainCombo(c))
            return "combo";
        if (c->metaObject() == &QLabel::staticMetaObject)
            return "label";
        if (qobject_cast<const QCheckBox*>(c))
            return "check";
        if (qobject_cast<const QRadioButton*>(c))
            return "radio";
        if (qobject_cast<const QTableView*>(c))
            return "grid";
        return nullptr;
    }

    // A grid as a script sees it: the column titles and the cell texts as the user reads them.
    QByteArray grid(const QTableView* view)
    {
        // A view without a model reports empty columns and rows.
        const QAbstractItemModel* model = view->model();
        QJsonArray columns;
        QJsonArray rows;
        if (model) {
            for (int c = 0; c < model->columnCount(); ++c)
                columns.append(model->headerData(c, Qt::Horizontal).toString());
            for (int r = 0; r < model->rowCount(); ++r) {
                QJsonArray cells;
                for (int c = 0; c < model->columnCount(); ++c)
                    cells.append(model->index(r, c).data().toString());
                rows.append(cells);
            }
        }
        // A grid counts as read-only only when no edit trigger at all is set.
        const bool readOnly = view->editTriggers() == QAbstractItemView::NoEditTriggers;
        return object({ { "kind", value(QStringLiteral("grid")) },
                        { "columns", value(columns) },
                        { "rows", value(rows) },
                        { "readOnly", value(readOnly) },
                        { "visible", value(ownVisible(view)) } });
    }

    // Checked stays null for anything but a button. Read-only is taken only from a line edit, so
    // combos, labels and buttons always report false.
    QByteArray field(const QWidget* w, const char* kind)
    {
        if (auto* view = qobject_cast<const QTableView*>(w))
            return grid(view);
        QString text;
        bool readOnly = false;
        QByteArray checked = "null";
        if (auto* edit = qobject_cast<const QLineEdit*>(w)) {
            text = edit->text();
            readOnly = edit->isReadOnly();
        } else if (auto* combo = qobject_cast<const QComboBox*>(w)) {
            text = combo->currentText();
        } else if (auto* label = qobject_cast<const QLabel*>(w)) {
            text = label->text();
        } else if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
            text = button->text();
            checked = button->isChecked() ? "true" : "false";
        }
        return object({ { "kind", value(QString::fromLatin1(kind)) },
                        { "text", value(text) },
                        { "readOnly", value(readOnly) },
                        { "visible", value(ownVisible(w)) },
                        { "color", nullable(fieldColor(w)) },
                        { "checked", checked } });
    }

    QByteArray warning()
    {
        // Without a warning label the line reports as not visible and empty.
        const QLabel* label = appState().warning;
        return object({ { "visible", value(label && ownVisible(label)) },
                        { "text", value(label ? label->text() : QString()) } });
    }

    // A question that got no answer is written with a null answer.
    QByteArray messages(const QList<Dialogs::Scripted::Record>& records)
    {
        QByteArray out = "[";
        for (const Dialogs::Scripted::Record& m : records) {
            if (out.size() > 1)
                out += ',';
            out += object(
                { { "text", value(m.text) },
                  { "answer",
                    m.answered ? value(Dialogs::answerName(m.answer)) : QByteArrayLiteral("null") } });
        }
        return out + ']';
    }

    // A run drives one page, so the filled tables are the ones that page filled. Free slots carry
    // nothing and are left out; the used ones keep their slot order.
    QByteArray reports()
    {
        QByteArray out = "{";
        for (const ReportInfo& info : reportInfos()) {
            const QString name = info.name;
            const VariableTable& table = reportTable(name);
            // A report whose table is empty is left out entirely, name included.
            if (table.isEmpty())
                continue;
            QByteArray used = "[";
            for (const ReportSlot& v : table) {
                if (v.name.isEmpty())
                    continue;
                if (used.size() > 1)
                    used += ',';
                used += object({ { "name", value(v.name) },
                                 { "value", value(v.value) },
                                 { "color", QByteArray::number(v.color) } });
            }
            // The line break and indent only lay the output out for reading; JSON ignores them.
            if (out.size() > 1)
                out += ",\n  ";
            // The closing bracket of the slot list is added here, after its last entry.
            out += value(name) + ':' + used + ']';
        }
        return out + '}';
    }

} // namespace

QByteArray fieldsJson(const Page* page)
{
    QByteArray out = "{";
    QSet<QString> seen;
    // When two components share a name, only the first is kept, since the name is the key. Unnamed
    // components are skipped because they would have no key.
    for (const QObject* c : page->components()) {
        const char* kind = kindOf(c);
        if (!kind || c->objectName().isEmpty() || seen.contains(c->objectName()))
            continue;
        seen.insert(c->objectName());
        if (out.size() > 1)
            out += ",\n  ";
        out += value(c->objectName()) + ':' + field(static_cast<const QWidget*>(c), kind);
    }
    return out + '}';
}

QByteArray resultJson(const QString& pageName, const Page* page,
                      const QList<Dialogs::Scripted::Record>& records)
{
    // The keys always come in this order, each on its own line, and the object ends with a
    // newline.
    return "{\"page\":" + value(pageName) + ",\n \"warning\":" + warning() + ",\n \"messages\":"
        + messages(records) + ",\n \"fields\":" + fieldsJson(page) + ",\n \"reports\":" + reports() + "}\n";
}

QByteArray pointJson(const Variation::Sweep& sweep, const Variation::Point& point)
{
    QByteArray fields = "{";
    // Cells are read by the same index as the sweep's shown fields, so a point must hold at least
    // one cell per shown field.
    for (int i = 0; i < sweep.shown().size(); ++i) {
        if (fields.size() > 1)
            fields += ',';
        const Variation::Cell& cell = point.cells[i];
        fields += value(sweep.shown()[i].name) + ':'
            + object({ { "text", value(cell.text) }, { "color", nullable(cell.color) } });
    }
    fields += '}';
    Members members { { "value", value(point.value) }, { "fields", fields } };
    // Warning and messages are added only when there is something to report, so a clean point's
    // line holds just value and fields.
    if (point.failed())
        members.append({ "warning", value(point.warning) });
    if (!point.messages.isEmpty())
        members.append({ "messages", value(QJsonArray::fromStringList(point.messages)) });
    return object(members) + '\n';
}

} // namespace Tessaro::Cli
