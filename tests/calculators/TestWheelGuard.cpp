// The mouse wheel over the inputs of a real page and of the print preview: it changes a combo box
// or spin box only while that input has the focus. Each wheel turn is delivered as the window system
// delivers it (spontaneous, to the innermost widget under the pointer), so the focus handling and
// the hand-on to the parent widgets run as they do for a user.
#include "TestSupport.h"
#include "calculators/layout/Mechanik.h"
#include "reports/preview/PrintPreview.h"
#include "shell/core/Folders.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/DatabaseLists.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

using namespace Tessaro;

namespace {

// One notch down over the middle of the widget.
void turnWheel(QWidget* widget)
{
    const QPoint centre = widget->rect().center();
    QWidget* target = widget->childAt(centre);
    if (!target)
        target = widget;
    const QPoint local = target->mapFrom(widget, centre);
    QWheelEvent event(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // As QTest does for keys and mouse buttons: sendEvent() would clear the spontaneous flag.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
}

// Counts the wheel turns that reach a widget.
class WheelCounter : public QObject
{
public:
    int turns = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel)
            ++turns;
        return false;
    }
};

// What the wheel would change: the chosen entry of a combo box, the value of a spin box.
QString state(QWidget* input)
{
    if (auto* combo = qobject_cast<QComboBox*>(input))
        return QString::number(combo->currentIndex()) + u' ' + combo->currentText();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(input))
        return spin->text();
    return QStringLiteral("<no input>");
}

} // namespace

class TestWheelGuard : public QObject
{
    Q_OBJECT

    QTemporaryDir m_appData;
    TestSupport::PageFixture f;
    TFrameMechanik* m_page = nullptr;
    PrintPreview* m_preview = nullptr;

private slots:
    void initTestCase()
    {
        // The preview reads its page set-up; it must find an empty folder, not the user's.
        QVERIFY(m_appData.isValid());
        Folders::setAppDataFolderForTesting(m_appData.path());
        Folders::computePaths();
        appState().profileList
            = { QStringLiteral("HEA 100"), QStringLiteral("HEA 120"), QStringLiteral("V 150") };
        appState().materialList = { QStringLiteral("1.4301"), QStringLiteral("1.4571") };
        f.setUp([this](QWidget* w) { return m_page = new TFrameMechanik(w); });
        m_page->move(160, 130);
        fillProfileMaterialLists(m_page);
        TestSupport::activate(f.window());

        m_preview = new PrintPreview;
        TestSupport::activate(m_preview);
        // The margins are inputs only while the page set-up panel shows.
        m_preview->findChild<QAbstractButton*>(QStringLiteral("BtnPgSetup"))->click();
    }
    void cleanupTestCase()
    {
        delete m_preview;
        f.tearDown();
    }

    void wheel_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("focused");
        // A combo box of the page; the preview's zoom box and a margin of its page set-up.
        for (const char* input : { "nOProfil", "CBZoom", "MarginTop" }) {
            QTest::addRow("%s, focus elsewhere", input) << QString::fromLatin1(input) << false;
            QTest::addRow("%s, focused", input) << QString::fromLatin1(input) << true;
        }
    }
    void wheel()
    {
        QFETCH(QString, input);
        QFETCH(bool, focused);
        QWidget* target = m_page->findChild<QWidget*>(input);
        if (!target)
            target = m_preview->findChild<QWidget*>(input);
        QVERIFY(target);
        // A field of the same window holds the focus when the input does not.
        QWidget* elsewhere = target->window() == m_preview
            ? m_preview->findChild<QWidget*>(QStringLiteral("HeaderLeft"))
            : m_page->findChild<QWidget*>(QStringLiteral("nAD1"));
        QVERIFY(elsewhere);
        TestSupport::activate(target->window());
        QWidget* holder = focused ? target : elsewhere;
        holder->setFocus(Qt::TabFocusReason);
        QVERIFY(holder->hasFocus());

        WheelCounter parent;
        target->parentWidget()->installEventFilter(&parent);
        const QString before = state(target);
        turnWheel(target);
        target->parentWidget()->removeEventFilter(&parent);
        if (focused) {
            QVERIFY2(state(target) != before, qPrintable(before));
            QCOMPARE(parent.turns, 0);
        } else {
            QCOMPARE(state(target), before);
            // The wheel did not take the focus over either: the next turn would change the input.
            QVERIFY(elsewhere->hasFocus());
            // What lies under the input still gets the wheel, so a scrolling view around it scrolls.
            QCOMPARE(parent.turns, 1);
        }
    }
};

QTEST_MAIN(TestWheelGuard)
#include "TestWheelGuard.moc"
