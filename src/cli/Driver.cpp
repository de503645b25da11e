#include "cli/Driver.h"

#include "app/MainWindow.h"
#include "app/catalogue/PageCatalog.h"
#include "cli/UserInput.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/CalcFile.h"
#include "shell/widgets/Clickable.h"
#include "shell/widgets/Page.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLineEdit>

namespace Tessaro::Cli {

namespace {

    QString quoted(const QString& s)
    {
        return u'"' + s + u'"';
    }

    int itemIndex(const QComboBox* combo, const QString& text)
    {
        const int exact = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        return exact >= 0 ? exact : combo->findText(text, Qt::MatchFixedString);
    }

    // Swallows what makes widgets paint: a window's expose and update requests (the backing store
    // is painted and flushed from them) and the paint events themselves.
    class PaintFilter : public QObject
    {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject* watched, QEvent* e) override
        {
            switch (e->type()) {
            case QEvent::Expose:
            case QEvent::UpdateRequest:
                return watched->isWidgetType() || watched->isWindowType();
            case QEvent::Paint:
                return watched->isWidgetType();
            default:
                return false;
            }
        }
    };

} // namespace

NoPainting::NoPainting()
    : m_filter(new PaintFilter)
{
    QCoreApplication::instance()->installEventFilter(m_filter);
}

NoPainting::~NoPainting()
{
    delete m_filter;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

Driver::Driver(TFormMain& window, Dialogs::Scripted& dialogs)
    : m_window(window)
    , m_dialogs(dialogs)
{
}

void Driver::start()
{
    m_window.show();
    QApplication::setActiveWindow(&m_window);
    m_window.activateWindow();
    // Without activation focus changes send no events; the steps would still run, but no exit check.
    if (!UserInput::waitForActive(&m_window, 2000))
        qWarning("tessaro-cli: the window did not become active");
    // Normally a posted event starts it; running it here makes the order certain.
    m_window.runStartupWork();
    settle();
}

bool Driver::showPage(const QString& pageName, QString& error)
{
    const PageDescriptor* entry = pageDescriptor(pageName);
    auto* button = entry ? m_window.findChild<ClickLabel*>(entry->button) : nullptr;
    if (!button || !findPage(pageName)) {
        error = QStringLiteral("unknown page %1").arg(quoted(pageName));
        return false;
    }
    if (button->isEnabled()) {
        click(button);
    } else if (entry->neverOffered && m_window.startupDone()) {
        // Built but never offered to the user: shown the way its button would show it.
        m_window.pageButtonClick(pageName);
    } else {
        error = QStringLiteral("page %1 is not offered in the navigation").arg(quoted(pageName));
        return false;
    }
    settle();
    m_page = findPage(pageName);
    if (m_window.currentPage() != m_page) {
        error = QStringLiteral("page %1 could not be shown").arg(quoted(pageName));
        return false;
    }
    return true;
}

QWidget* Driver::control(const QString& name) const
{
    if (auto* w = qobject_cast<QWidget*>(m_page->component(name)))
        return w;
    return m_page->findChild<QWidget*>(name);
}

bool Driver::checkSteps(const QList<Step>& steps, QString& error) const
{
    for (const Step& s : steps)
        if (!checkStep(s, error, true))
            return false;
    return true;
}

bool Driver::checkStep(const Step& step, QString& error, bool upFront) const
{
    using K = Step::Kind;
    if (step.kind == K::Answer)
        return true;
    QString name = step.name;
    if (step.kind == K::Open || step.kind == K::Save)
        name = QLatin1String(step.kind == K::Open ? "BtnOpen" : "BtnSave");
    QWidget* w = control(name);
    if (!w) {
        error = QStringLiteral("unknown control %1 on %2 (step %3)")
                    .arg(quoted(name), m_page->objectName(), quoted(step.source));
        return false;
    }
    auto fail = [&](const char* what) {
        error = QStringLiteral("%1 %2 (step %3)").arg(quoted(name), QLatin1String(what), quoted(step.source));
        return false;
    };
    switch (step.kind) {
    case K::Set:
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && edit->isReadOnly() && !upFront)
            return fail("is read-only");
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w)
            && !qobject_cast<QAbstractSpinBox*>(w))
            return fail("is no edit or combo box");
        return true;
    case K::Select:
        return qobject_cast<QComboBox*>(w) ? true : fail("is no combo box");
    case K::Leave:
    case K::Enter:
        return w->focusPolicy() != Qt::NoFocus ? true : fail("cannot take the focus");
    case K::Save:
        // The program saves calculation files as .tsr only; a script must not get another name.
        if (!hasCalculationSuffix(step.name)) {
            error = QStringLiteral("%1 is no calculation file name ending in .tsr (step %2)")
                        .arg(quoted(step.name), quoted(step.source));
            return false;
        }
        return qobject_cast<QAbstractButton*>(w) ? true : fail("is no button");
    case K::Open:
        return qobject_cast<QAbstractButton*>(w) ? true : fail("is no button");
    default:
        return true;
    }
}

void Driver::focusTo(QWidget* w)
{
    if (QApplication::focusWidget() == w)
        return;
    w->setFocus(Qt::MouseFocusReason);
    settle();
}

void Driver::click(QWidget* w)
{
    // A user's click: the press gives the focus as the control's policy says, so the field being left
    // runs its exit check; the release comes a moment later and clicks, unless that check failed.
    const QPoint at = w->rect().center();
    UserInput::mousePress(w, at);
    settle();
    UserInput::mouseRelease(w, at);
    settle();
}

bool Driver::putText(QWidget* w, const QString& text, QString& error)
{
    focusTo(w);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->isEditable()) {
            // Put as given: typing would let the inline completion extend it.
            combo->setEditText(text);
        } else {
            // A pick-only list takes only its own items, as typing into it would.
            const int i = itemIndex(combo, text);
            if (i < 0 && !text.isEmpty()) {
                error = QStringLiteral("%1 has no item %2").arg(quoted(w->objectName()), quoted(text));
                return false;
            }
            combo->setCurrentIndex(i);
        }
        settle();
        return true;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // As a paste: the whole text at once through the same editing path, however long it is.
        edit->selectAll();
        edit->insert(text);
        settle();
        return true;
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        spin->selectAll();
    UserInput::keyClick(w, Qt::Key_Delete);
    UserInput::typeText(w, text);
    settle();
    return true;
}

bool Driver::select(QWidget* w, const QString& text, QString& error)
{
    auto* combo = static_cast<QComboBox*>(w);
    const int i = itemIndex(combo, text);
    if (i < 0) {
        error = QStringLiteral("%1 has no item %2").arg(quoted(w->objectName()), quoted(text));
        return false;
    }
    focusTo(combo);
    combo->setCurrentIndex(i);
    emit combo->activated(i);
    emit combo->textActivated(combo->itemText(i));
    settle();
    return true;
}

bool Driver::runStep(const Step& step, QString& error)
{
    using K = Step::Kind;
    if (!checkStep(step, error))
        return false;
    switch (step.kind) {
    case K::Set:
        return putText(control(step.name), step.text, error);
    case K::Leave: {
        QWidget* w = control(step.name);
        focusTo(w);
        UserInput::keyClick(w, Qt::Key_Tab);
        settle();
        return true;
    }
    case K::Enter: {
        QWidget* w = control(step.name);
        focusTo(w);
        UserInput::keyClick(w, Qt::Key_Return);
        settle();
        return true;
    }
    case K::Click:
        click(control(step.name));
        return true;
    case K::Select:
        return select(control(step.name), step.text, error);
    case K::Open:
        m_dialogs.queueFileName(QFileInfo(step.name).absoluteFilePath());
        click(control(QStringLiteral("BtnOpen")));
        return true;
    case K::Save: {
        const QFileInfo file(step.name);
        const QDateTime before = file.exists() ? file.lastModified() : QDateTime();
        const qsizetype questionsBefore = m_dialogs.log().size();
        m_dialogs.queueFileName(file.absoluteFilePath());
        click(control(QStringLiteral("BtnSave")));
        // A save the page could not carry out leaves the file as it was; a script must hear of it.
        // Declining the question whether to replace the page's entry is the user's choice.
        const QFileInfo after(file.absoluteFilePath());
        const auto& log = m_dialogs.log();
        const bool cancelled = log.size() > questionsBefore && log.constLast().answered
            && (log.constLast().answer == Dialogs::Answer::No
                || log.constLast().answer == Dialogs::Answer::Cancel);
        if (!cancelled && (!after.exists() || (before.isValid() && after.lastModified() == before))) {
            error = QStringLiteral("cannot save %1").arg(quoted(step.name));
            return false;
        }
        return true;
    }
    case K::Answer:
        m_dialogs.queueAnswer(step.answer);
        return true;
    }
    return true;
}

} // namespace Tessaro::Cli
