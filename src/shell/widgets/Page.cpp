#include "shell/widgets/Page.h"

#include "shell/widgets/AppState.h"
#include "shell/widgets/CalcFile.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/Fields.h"
#include "shell/widgets/PrintHook.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace Tessaro {

namespace {
const char* const kExitCheck = "tessaroExitCheck";
}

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
    for (QObject* c : m_components)
        if (c->objectName() == name)
            return c;
    return nullptr;
}

void Page::wireInput(QWidget* field)
{
    field->setProperty(kExitCheck, true);
    field->installEventFilter(this);
}

void Page::wireResult(QLineEdit* field)
{
    field->installEventFilter(this);
}

void Page::wireStandardButtons()
{
    auto connectButton = [this](const char* name, auto slot) {
        if (auto* b = get<QAbstractButton>(QString::fromLatin1(name)))
            connect(b, &QAbstractButton::clicked, this, slot);
    };
    connectButton("BtnSave", [this] { SaveOpenCalculation(get<QObject>(QStringLiteral("BtnSave"))); });
    connectButton("BtnOpen", [this] { SaveOpenCalculation(get<QObject>(QStringLiteral("BtnOpen"))); });
    connectButton("BtnLeeren", [this] { BtnLeerenClick(); });
    connectButton("BtnBerechnen", [this] { BtnBerechnenClick(); });
    connectButton("BtnPrint", [this] { BtnPrintClick(); });
}

void Page::BtnLeerenClick()
{
    ClearFields(objectName(), QString(), {});
}

void Page::BtnPrintClick()
{
    showPrintPreviewFor(reportName());
}

bool Page::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Swallowed: no beep, no default button, nothing else handles it.
            if (ValidateField(static_cast<QWidget*>(watched)))
                BtnBerechnenClick();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched->property(kExitCheck).toBool()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving the window or opening a drop-down is not leaving the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !isRefocusing())
            ValidateField(static_cast<QWidget*>(watched));
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Tessaro
