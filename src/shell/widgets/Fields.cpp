#include "shell/widgets/Fields.h"

#include "shell/widgets/AppState.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/Page.h"
#include "shell/widgets/PageInfo.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace Tessaro {

bool isPlainEdit(const QObject* object)
{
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
    return isPlainEdit(object)
        && static_cast<const QLineEdit*>(object)->placeholderText() == QLatin1String("optional");
}

bool ownVisible(const QWidget* widget)
{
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
        return true;
    }

    QString textOf(const QWidget* field)
    {
        if (isPlainEdit(field))
            return static_cast<const QLineEdit*>(field)->text();
        return static_cast<const QComboBox*>(field)->currentText();
    }

    bool g_refocusing = false;
    const char* const kDatabaseList = "tessaroDatabaseList";

    // Keeps the mouse buttons from the control that took the focus from a field that failed its check,
    // until the focus is back in the field: the press that took the focus never becomes a click, even
    // when its release comes before the focus returns.
    class ClickBlocker : public QObject
    {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject*, QEvent* e) override
        {
            return e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease
                || e->type() == QEvent::MouseButtonDblClick;
        }
    };

} // namespace

void refocusField(QWidget* w)
{
    // Deferred: moving the focus while Qt is still moving it away would be undone. The control
    // that got the focus meanwhile was never really entered, so it is not checked on losing it.
    QTimer::singleShot(0, w, [w] {
        // A field that went out of sight meanwhile (its tab panel or page was switched away) is
        // not the user's to fix now; the focus stays where the switch left it.
        if (!w->isVisibleTo(w->window()))
            return;
        g_refocusing = true;
        w->setFocus(Qt::OtherFocusReason);
        g_refocusing = false;
    });
    QWidget* taker = QApplication::focusWidget();
    if (taker && taker != w) {
        auto* blocker = new ClickBlocker(taker);
        taker->installEventFilter(blocker);
        // Queued after the refocus above, so it is lifted once the focus is back.
        QTimer::singleShot(0, blocker, &QObject::deleteLater);
    }
}

namespace {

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
    const int exact = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (exact >= 0)
        return exact;
    for (int i = 0; i < combo->count(); ++i)
        if (equalsIgnoringAsciiCase(combo->itemText(i), text))
            return i;
    return -1;
}

bool isRefocusing()
{
    return g_refocusing;
}

bool validateField(QWidget* control)
{
    if (isPlainEdit(control)) {
        auto* edit = static_cast<QLineEdit*>(control);
        QString text = edit->text();
        text.replace(u'.', u',');
        if (text != edit->text())
            edit->setText(text);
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

void showWarning(bool show, const QString& text)
{
    QLabel* w = appState().warning;
    if (!w)
        return;
    if (show) {
        w->setText(text);
        w->show();
    } else {
        w->hide();
    }
}

void fillProfileMaterialLists(Page* page)
{
    if (!page)
        return;
    const AppState& st = appState();
    const QString profiles = QStringLiteral("profile");
    const QString materials = QStringLiteral("material");
    for (QObject* c : page->components()) {
        if (!isPlainCombo(c))
            continue;
        auto* combo = static_cast<QComboBox*>(c);
        QString kind = combo->property(kDatabaseList).toString();
        if (kind.isEmpty()) {
            // The designed text names the list the field takes.
            if (combo->currentText() == QLatin1String("Profil"))
                kind = profiles;
            else if (combo->currentText() == QLatin1String("Werkstoff"))
                kind = materials;
            else
                continue;
            combo->setProperty(kDatabaseList, kind);
            combo->clear();
            combo->setEditText(QString());
        } else if (combo->count() > 0 || (kind != profiles && kind != materials)) {
            continue;
        }
        // Filled once; a list the database could not give at first is filled when it can, with
        // what the user typed meanwhile kept.
        const QStringList& items = kind == profiles ? st.profileList : st.materialList;
        if (items.isEmpty())
            continue;
        const QString typed = combo->currentText();
        combo->addItems(items);
        combo->setCurrentIndex(-1);
        combo->setEditText(typed);
    }
}

void markDatabaseList(QComboBox* combo)
{
    if (combo->property(kDatabaseList).toString().isEmpty())
        combo->setProperty(kDatabaseList, QStringLiteral("own"));
}

bool isDatabaseList(const QObject* combo)
{
    return combo && !combo->property(kDatabaseList).toString().isEmpty();
}

void reportDatabaseState(const QString& detail)
{
    AppState& st = appState();
    st.databaseError = detail;
    if (detail.isEmpty())
        return;
    ++st.databaseFailures;
    showWarning(true, databaseFailureText());
}

bool databaseUnavailable()
{
    return !appState().databaseError.isEmpty();
}

QString databaseFailureText()
{
    return QStringLiteral("SQL Fehler");
}

QString loginName()
{
#ifdef Q_OS_WIN
    wchar_t buf[256];
    DWORD len = 255;
    if (GetUserNameW(buf, &len) && len > 0)
        return QString::fromWCharArray(buf, int(len) - 1);
    return QStringLiteral("Unknown");
#else
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return QStringLiteral("Unknown");
#endif
}

QString fieldText(const Page* page, const QString& name)
{
    QObject* c = page->component(name);
    if (isPlainEdit(c))
        return static_cast<QLineEdit*>(c)->text();
    if (auto* combo = qobject_cast<QComboBox*>(c))
        return combo->currentText();
    if (auto* label = qobject_cast<QLabel*>(c))
        return label->text();
    return {};
}

} // namespace Tessaro
