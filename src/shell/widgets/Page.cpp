/*
 * A page holds its components in creation order and finds them by name with a linear scan. Each
 * wired field keeps its hook bits in a dynamic property, and the page, as that field's event
 * filter, turns Enter into PressEnter (check, then calculate) and focus loss into FieldExit.
 * calculate checks the required fields, runs the guarded block and picks the warning by whether
 * the database failure counter rose meanwhile. put writes a result with the decimals a row stored
 * in the field's kDecimals property.
 */
#include "shell/widgets/Page.h"

#include "shell/widgets/AppState.h"
#include "shell/widgets/CalcFile.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/DatabaseLists.h"
#include "shell/widgets/FieldChecks.h"
#include "shell/widgets/PageInfo.h"
#include "shell/widgets/PrintHook.h"
#include "shell/widgets/Refocus.h"
#include "shell/widgets/Tabs.h"
#include "shell/widgets/WarningLine.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace Tessaro {

namespace {
    const char* const kHooks = "tessaroHooks";
    const char* const kDecimals = "tessaroDecimals";

    int hooksOf(const QObject* o)
    {
        // An unset property converts to 0, so a field that was never wired takes part in no hook.
        return o->property(kHooks).toInt();
    }

    // A result is read, not typed into: Tab passes it by, so values typed with Tab land where the
    // user expects them; a click still focuses it, to select its text for copying.
    void applyFocusRule(QObject* field)
    {
        // Only plain line edits change policy; combo boxes and other widgets keep theirs.
        if (isPlainEdit(field))
            static_cast<QLineEdit*>(field)->setFocusPolicy(
                static_cast<QLineEdit*>(field)->isReadOnly() ? Qt::ClickFocus : Qt::StrongFocus);
    }
} // namespace

Page::Page(const QString& objectName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    setGeometry(160, 130, 680, 500);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(WinColor::PageBackground));
    setPalette(pal);
    registerPage(this);
}

QObject* Page::component(const QString& name) const
{
    // The first component with the name wins when names repeat; null when none matches.
    for (QObject* c : m_components)
        if (c->objectName() == name)
            return c;
    return nullptr;
}

QString Page::reportName() const
{
    const PageInfo* info = pageInfo(objectName());
    if (!info)
        return {};
    // A page that maps reports to panels gives an empty name for a panel without an entry, even
    // when a page report is also set.
    if (!info->panelReports.isEmpty()) {
        const QString panel = shownPanel();
        for (const auto& [p, report] : info->panelReports)
            if (p == panel)
                return report;
        return {};
    }
    return info->report;
}

void Page::PressEnter(QWidget* sender)
{
    // The calculation runs only after the field passes; a failed check has already queued the
    // focus back to the field.
    if (validateField(sender))
        BtnBerechnenClick();
}

void Page::FieldExit(QWidget* sender)
{
    validateField(sender);
}

void Page::setHooks(QWidget* field, int hooks)
{
    field->setProperty(kHooks, hooks);
}

void Page::wireField(QWidget* field, int hooks)
{
    setHooks(field, hooks);
    applyFocusRule(field);
    // From here on the page sees the field's key, focus and read-only events in eventFilter below.
    field->installEventFilter(this);
}

void Page::wireStandardButtons()
{
    // A missing button, or a component of that name that is no button, is skipped without a
    // connection.
    auto connectButton = [this](const char* name, auto slot) {
        if (auto* b = get<QAbstractButton>(QString::fromLatin1(name)))
            connect(b, &QAbstractButton::clicked, this, slot);
    };
    // Each button passes itself, so the shared handler can tell saving from opening by the sender.
    connectButton("BtnSave", [this] { saveOpenCalculation(get<QObject>(QStringLiteral("BtnSave"))); });
    connectButton("BtnOpen", [this] { saveOpenCalculation(get<QObject>(QStringLiteral("BtnOpen"))); });
    connectButton("BtnLeeren", [this] { BtnLeerenClick(); });
    connectButton("BtnBerechnen", [this] { BtnBerechnenClick(); });
    connectButton("BtnPrint", [this] { BtnPrintClick(); });
}

void Page::BtnLeerenClick()
{
    clearPanel(shownPanel(), {});
}

void Page::clearPanel(const QString& panel, const QStringList& exceptions)
{
    clearFields(this, panel, exceptions);
}

bool Page::requiredFilled(const QString& panel, bool warn) const
{
    return checkRequiredFields(warn, this, panel);
}

void Page::BtnPrintClick()
{
    PrintedDocument document;
    if (!m_calculationFile.isEmpty()) {
        // completeBaseName drops only the last suffix: "Träger.v2.calc" gives "Träger.v2".
        const QFileInfo file(m_calculationFile);
        document.name = file.completeBaseName();
        document.folder = file.absolutePath();
    } else if (const PageInfo* info = pageInfo(objectName())) {
        document.name = info->caption;
    }
    showPrintPreviewFor(reportName(), document);
}

void Page::TabClick(int tab)
{
    // Without a tab strip a tab click does nothing.
    if (m_tabs)
        m_tabs->select(tab);
}

QString Page::shownPanel() const
{
    return m_tabs ? m_tabs->shownPanel() : QString();
}

QString Page::failureText()
{
    return QStringLiteral("Fehler! Bitte Eingaben überprüfen");
}

bool Page::calculate(const std::function<void(GuardedBlock&)>& body, Required required)
{
    // Only the whole page's required fields are checked here, with the warning shown for the first
    // empty one.
    if (required == Required::Check && !requiredFilled(QString()))
        return false;
    // Snapshot of the failure counter: a count of 2 before the block and 3 after it means a
    // database read failed inside, so the database text is shown instead of the input failure
    // text.
    const int databaseFailures = appState().databaseFailures;
    if (GuardedBlock::run(body))
        return true;
    // A value the database could not give is no fault of the inputs.
    showWarning(true,
                appState().databaseFailures != databaseFailures ? databaseFailureText() : failureText());
    return false;
}

QString Page::text(const QString& name) const
{
    return fieldText(this, name);
}

Real Page::in(const QString& name) const
{
    return toReal(text(name));
}

QLineEdit* Page::out(const QString& name) const
{
    return get<QLineEdit>(name);
}

QString Page::put(const GuardedBlock& g, const QString& name, Real value) const
{
    QLineEdit* edit = out(name);
    // The result row must have declared its decimals; the assertion names the field when it has
    // not.
    Q_ASSERT_X(edit && edit->property(kDecimals).isValid(), "Page::put", qPrintable(name));
    return g.write(edit, edit->property(kDecimals).toInt(), value);
}

void Page::color(const QString& name, int winColor) const
{
    if (auto* w = get<QWidget>(name))
        setFieldColor(w, winColor);
}

FieldReader Page::reader() const
{
    return { [this](const QString& name) { return text(name); },
             [this](const QString& name) {
                 const auto* w = get<QWidget>(name);
                 // A missing widget or one without a stored colour reads as 0.
                 return w ? fieldColor(w).value_or(0) : 0;
             } };
}

int Page::hooks(const QObject* field)
{
    return hooksOf(field);
}

bool Page::eventFilter(QObject* watched, QEvent* event)
{
    // Only fields wired with EnterHook react to Return or the keypad's Enter.
    if (event->type() == QEvent::KeyPress && (hooksOf(watched) & EnterHook)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Swallowed: no beep, no default button, nothing else handles it.
            PressEnter(static_cast<QWidget*>(watched));
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && (hooksOf(watched) & ExitHook)) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        auto* field = static_cast<QWidget*>(watched);
        // Leaving the window or opening a drop-down is not leaving the field; nor is a field whose
        // tab panel or page is being switched away: the user left the panel, not the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !isRefocusing()
            && field->isVisibleTo(field->window()))
            FieldExit(field);
    } else if (event->type() == QEvent::ReadOnlyChange) {
        // Keeps the focus rule in step when a field turns read-only or writable after wiring.
        applyFocusRule(watched);
    }
    // Every event not swallowed above still reaches the field.
    return QWidget::eventFilter(watched, event);
}

} // namespace Tessaro
