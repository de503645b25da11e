/*
 * Finds a page's input fields, checks them, clears them and reads their text. Only exact QLineEdit
 * and QComboBox instances count as fields. pageFields lists them in the page's creation order, for
 * the whole page or for one panel's direct children. validateField checks one field: it turns
 * decimal points into commas, shows its verdict on the shared warning line and sends the focus
 * back on an error the user can correct. checkRequiredFields and checkFieldGroup look for empty,
 * writable, visible fields. clearFields empties fields while honouring explicit exceptions and the
 * page's keepOnClear list.
 */
#include "shell/widgets/FieldChecks.h"

#include "shell/widgets/AppState.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/DatabaseLists.h"
#include "shell/widgets/Page.h"
#include "shell/widgets/PageInfo.h"
#include "shell/widgets/Refocus.h"
#include "shell/widgets/WarningLine.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace Tessaro {

bool isPlainEdit(const QObject* object)
{
    // An exact meta-object match rejects any subclass of QLineEdit, which qobject_cast would
    // accept.
    return object && object->metaObject() == &QLineEdit::staticMetaObject;
}

bool isPlainCombo(const QObject* object)
{
    return object && object->metaObject() == &QComboBox::staticMetaObject;
}

bool isField(const QObject* object)
{
    return isPlainEdit(object) || isPlainCombo(object);
}

bool isOptionalEdit(const QObject* object)
{
    // An edit whose placeholder reads "optional" may stay empty under checkRequiredFields.
    return isPlainEdit(object)
        && static_cast<const QLineEdit*>(object)->placeholderText() == QLatin1String("optional");
}

bool ownVisible(const QWidget* widget)
{
    // False only when the widget itself was explicitly hidden; a field inside a hidden parent
    // still counts as visible.
    return !(widget->testAttribute(Qt::WA_WState_ExplicitShowHide)
             && widget->testAttribute(Qt::WA_WState_Hidden));
}

QList<QWidget*> pageFields(const Page* page, const QString& panelName)
{
    QList<QWidget*> fields;
    if (!page)
        return fields;
    if (panelName.isEmpty()) {
        for (QObject* c : page->components())
            if (isField(c))
                fields.append(static_cast<QWidget*>(c));
        return fields;
    }
    QObject* panel = page->component(panelName);
    // An unknown panel name gives an empty list, so every check on it passes.
    if (!panel)
        return fields;
    // Creation order of the page, restricted to the panel's direct children.
    for (QObject* c : page->components())
        if (c->parent() == panel && isField(c))
            fields.append(static_cast<QWidget*>(c));
    return fields;
}

namespace {

    bool isWritable(const QWidget* field)
    {
        if (isPlainEdit(field))
            return !static_cast<const QLineEdit*>(field)->isReadOnly();
        // Combo boxes always count as writable, even pick-only ones; only read-only edits are
        // exempt.
        return true;
    }

    QString textOf(const QWidget* field)
    {
        if (isPlainEdit(field))
            return static_cast<const QLineEdit*>(field)->text();
        // Anything not a plain edit is taken as a combo box, which holds for the fields pageFields
        // returns.
        return static_cast<const QComboBox*>(field)->currentText();
    }

} // namespace

namespace {

    // Only A to Z fold to lower case and no locale applies: "St37" equals "st37", but "Ä" and "ä"
    // still differ.
    bool equalsIgnoringAsciiCase(const QString& a, const QString& b)
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i) {
            char16_t x = a[i].unicode(), y = b[i].unicode();
            if (x >= u'A' && x <= u'Z')
                x = char16_t(x + 32);
            if (y >= u'A' && y <= u'Z')
                y = char16_t(y + 32);
            if (x != y)
                return false;
        }
        return true;
    }

} // namespace

int findListEntry(const QComboBox* combo, const QString& text)
{
    // An exact, case-sensitive hit wins over a folded one: with "ABC" and "abc" both listed, "abc"
    // finds its own entry rather than the first.
    const int exact = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (exact >= 0)
        return exact;
    for (int i = 0; i < combo->count(); ++i)
        if (equalsIgnoringAsciiCase(combo->itemText(i), text))
            return i;
    return -1;
}

bool validateField(QWidget* control)
{
    if (isPlainEdit(control)) {
        auto* edit = static_cast<QLineEdit*>(control);
        QString text = edit->text();
        // "1.5" becomes "1,5" before parseNumber sees it; the edit is rewritten only when
        // something changed.
        text.replace(u'.', u',');
        if (text != edit->text())
            edit->setText(text);
        // An empty edit passes here; whether it may stay empty is checkRequiredFields' concern.
        if (text.isEmpty()) {
            showWarning(false);
            return true;
        }
        Real v;
        if (parseNumber(text, v)) {
            showWarning(false);
            return true;
        }
        showWarning(true, QStringLiteral("Feld muss eine Zahl sein!"));
        refocusField(edit);
        return false;
    }
    if (isPlainCombo(control)) {
        auto* combo = static_cast<QComboBox*>(control);
        const QString text = combo->currentText();
        // An empty combo passes; otherwise its text must match an item, ignoring ASCII case only.
        bool found = text.isEmpty();
        for (int i = 0; !found && i < combo->count(); ++i)
            found = equalsIgnoringAsciiCase(combo->itemText(i), text);
        if (found) {
            showWarning(false);
            return true;
        }
        if (isDatabaseList(combo) && databaseUnavailable()) {
            // Nothing to correct in the field: the focus is free to go on.
            showWarning(true, databaseFailureText());
            return false;
        }
        showWarning(true, QStringLiteral("Nicht in Datenbank vorhanden!"));
        refocusField(combo);
        return false;
    }
    return true;
}

bool checkRequiredFields(bool warn, const Page* page, const QString& panelName)
{
    bool ok = true;
    for (QWidget* f : pageFields(page, panelName)) {
        // With warn, the first empty field stops the loop and shows the warning; without it, every
        // field is looked at and false comes back silently.
        if (isWritable(f) && textOf(f).isEmpty() && !isOptionalEdit(f) && ownVisible(f)) {
            if (warn) {
                showWarning(true, QStringLiteral("Bitte alle Felder ausfüllen!"));
                return false;
            }
            ok = false;
        }
    }
    return ok;
}

bool checkFieldGroup(const Page* page, const QString& panelName, const QString& prefix)
{
    for (QWidget* f : pageFields(page, panelName)) {
        // Optional edits are not exempt here: any empty, writable, visible field whose name starts
        // with prefix fails the whole group.
        if (f->objectName().startsWith(prefix) && isWritable(f) && textOf(f).isEmpty() && ownVisible(f))
            return false;
    }
    return true;
}

namespace {
    void emptyField(QWidget* f)
    {
        if (isPlainEdit(f)) {
            static_cast<QLineEdit*>(f)->clear();
        } else {
            auto* combo = static_cast<QComboBox*>(f);
            // A pick-only combo box keeps its selection.
            if (combo->isEditable())
                combo->setEditText(QString());
        }
    }
} // namespace

// Names in exceptions are never touched. keepOnClear names keep their text when the whole page is
// cleared. Example: clearing a panel empties a keepOnClear field but leaves its colour, while a
// field not on that list is emptied and recoloured.
void clearFields(Page* page, const QString& panelName, const QStringList& exceptions)
{
    showWarning(false);
    const bool onPanel = !panelName.isEmpty();
    const PageInfo* info = page ? pageInfo(page->objectName()) : nullptr;
    const QStringList keep = info ? info->keepOnClear : QStringList();
    for (QWidget* f : pageFields(page, panelName)) {
        const QString name = f->objectName();
        if (exceptions.contains(name))
            continue;
        const bool kept = keep.contains(name);
        if (onPanel) {
            // Verdict colours go; an input stays white, so an empty one never reads as a result.
            if (!kept)
                setFieldColor(f, isWritable(f) ? WinColor::White : WinColor::ResultField);
            emptyField(f);
        } else if (!kept) {
            emptyField(f);
        }
    }
}

QString fieldText(const Page* page, const QString& name)
{
    QObject* c = page->component(name);
    // A plain edit is matched exactly, but qobject_cast also accepts subclasses of QComboBox and
    // QLabel; an unknown name or any other type gives an empty string.
    if (isPlainEdit(c))
        return static_cast<QLineEdit*>(c)->text();
    if (auto* combo = qobject_cast<QComboBox*>(c))
        return combo->currentText();
    if (auto* label = qobject_cast<QLabel*>(c))
        return label->text();
    return {};
}

} // namespace Tessaro
