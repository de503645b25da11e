// Rules the toolkit keeps for every page: what "Leeren" leaves, where Tab goes, what a tab switch
// does to a field that failed its check, and the room a page leaves at its right edge.
#include "TestSupport.h"
#include "app/Pages.h"
#include "app/catalogue/PageCatalog.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/DatabaseLists.h"
#include "shell/widgets/FieldChecks.h"
#include "shell/widgets/Page.h"
#include "shell/widgets/Tabs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Tessaro;

class TestPageRules : public QObject
{
    Q_OBJECT

    QWidget* m_window = nullptr;
    QLabel* m_warning = nullptr;
    QHash<QString, Page*> m_pages;
    TestSupport::ScriptedDialogs m_dialogs;

    Page* show(const QString& name, int tab)
    {
        Page*& page = m_pages[name];
        if (!page) {
            page = createPage(name, m_window);
            page->move(160, 130);
            // As the window shows a page: the drop-downs of profiles and materials lose their
            // designed texts.
            fillProfileMaterialLists(page);
        }
        for (Page* other : std::as_const(m_pages))
            if (other && other != page)
                other->hide();
        page->show();
        if (tab)
            click(page->get<QWidget>(QStringLiteral("Tab%1").arg(tab)));
        m_warning->hide();
        return page;
    }
    static void click(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        QApplication::processEvents();
    }
    // Runs the zero timers a failed check leaves (the refocus), as the event loop would.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // The edits the user sees: on the shown panel, or anywhere on a page without tabs.
    static QList<QLineEdit*> shownEdits(Page* page)
    {
        QList<QLineEdit*> edits;
        for (QObject* c : page->components())
            if (isPlainEdit(c) && static_cast<QWidget*>(c)->isVisibleTo(page))
                edits.append(static_cast<QLineEdit*>(c));
        return edits;
    }
    QList<std::pair<QString, int>> m_rows;

    // Every built page with each of its tabs; the pages built for it are gone before the test's own.
    static QList<std::pair<QString, int>> pagesAndTabs()
    {
        QList<std::pair<QString, int>> rows;
        for (const PageDescriptor& d : pageDescriptors()) {
            if (!pageIsBuilt(d.objectName))
                continue;
            QWidget parent;
            Page* page = createPage(d.objectName, &parent);
            if (!page->tabs()) {
                rows.append({ d.objectName, 0 });
                continue;
            }
            for (int tab : { 10, 20, 30, 40 })
                if (page->tabs()->panel(tab))
                    rows.append({ d.objectName, tab });
        }
        return rows;
    }
    void addPageRows()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("tab");
        for (const auto& [page, tab] : std::as_const(m_rows))
            QTest::addRow("%s %d", qPrintable(page), tab) << page << tab;
    }

private slots:
    void initTestCase()
    {
        m_rows = pagesAndTabs();
        m_window = TestSupport::hostWindow(m_warning);
        TestSupport::activate(m_window);
    }
    void cleanupTestCase() { delete m_window; }

    void clearingKeepsInputsWhite_data() { addPageRows(); }
    void clearingKeepsInputsWhite()
    {
        QFETCH(QString, page);
        QFETCH(int, tab);
        Page* p = show(page, tab);
        for (QLineEdit* e : shownEdits(p))
            if (!e->isReadOnly())
                e->setText(QStringLiteral("1"));
        auto* clear = p->get<QWidget>(QStringLiteral("BtnLeeren"));
        if (!clear)
            QSKIP("no Leeren");
        click(clear);
        const QColor white = toQColor(WinColor::White);
        for (QLineEdit* e : shownEdits(p)) {
            const QColor base = e->palette().color(QPalette::Base);
            QVERIFY2(e->isReadOnly() ? base != white : base == white, qPrintable(e->objectName()));
        }
    }

    // Tab from the first input through the whole page never stops in a result.
    void tabPassesResults_data() { addPageRows(); }
    void tabPassesResults()
    {
        QFETCH(QString, page);
        QFETCH(int, tab);
        Page* p = show(page, tab);
        const QList<QLineEdit*> edits = shownEdits(p);
        QLineEdit* first = nullptr;
        for (QLineEdit* e : edits)
            if (!first && !e->isReadOnly())
                first = e;
        if (!first)
            QSKIP("no input edit");
        first->setFocus(Qt::MouseFocusReason);
        QStringList visited;
        for (qsizetype i = 0; i < p->components().size(); ++i) {
            QWidget* at = QApplication::focusWidget();
            QVERIFY(at);
            visited.append(at->objectName());
            auto* edit = qobject_cast<QLineEdit*>(at);
            QVERIFY2(!edit || !edit->isReadOnly(), qPrintable(visited.join(u' ')));
            QTest::keyClick(at, Qt::Key_Tab);
            settle();
        }
        // A click still gives a result the focus, so its text can be selected and copied.
        for (QLineEdit* e : edits) {
            if (e->isReadOnly()) {
                click(e);
                QCOMPARE(QApplication::focusWidget(), e);
                break;
            }
        }
    }

    // A result made writable takes Tab stops again, and loses them when it is a result once more.
    void switchedFieldFollowsItsRole()
    {
        Page* p = show(QStringLiteral("FrameStatik"), 20);
        auto* byPressure = p->get<QAbstractButton>(QStringLiteral("RadioButton4"));
        auto* pressure = p->get<QLineEdit>(QStringLiteral("nBeladung2"));
        QVERIFY(byPressure && pressure);
        QCOMPARE(pressure->focusPolicy(), Qt::ClickFocus);
        click(byPressure);
        QVERIFY(!pressure->isReadOnly());
        QCOMPARE(pressure->focusPolicy(), Qt::StrongFocus);
        click(p->get<QWidget>(QStringLiteral("RadioButton3")));
        QCOMPARE(pressure->focusPolicy(), Qt::ClickFocus);
    }

    void tabSwitchLeavesFailedFieldAlone()
    {
        Page* p = show(QStringLiteral("FrameFtgEinheiten"), 10);
        auto* outer = p->get<QLineEdit>(QStringLiteral("T1ADv"));
        TestSupport::typeInto(outer, QStringLiteral("300"));
        QTest::keyClick(outer, Qt::Key_Tab);
        settle();
        QVERIFY(!m_warning->isHidden());
        QCOMPARE(m_warning->text(), QStringLiteral("max 250mm"));
        QCOMPARE(QApplication::focusWidget(), outer);

        click(p->get<QWidget>(QStringLiteral("Tab20")));
        settle();
        QCOMPARE(p->shownPanel(), QStringLiteral("Tab21"));
        QVERIFY2(m_warning->isHidden(), qPrintable(m_warning->text()));
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus != outer);
        QVERIFY(!focus || focus->isVisible());
        QCOMPARE(outer->text(), QStringLiteral("300"));
    }

    // Every label ends where the unit labels of the pages end, clear of the window's edge.
    void labelsKeepTheRightMargin_data() { addPageRows(); }
    void labelsKeepTheRightMargin()
    {
        QFETCH(QString, page);
        QFETCH(int, tab);
        Page* p = show(page, tab);
        for (QObject* c : p->components()) {
            auto* label = qobject_cast<QLabel*>(c);
            if (!label || label->text().isEmpty() || !label->isVisibleTo(p) || label->wordWrap()
                || label->textFormat() == Qt::RichText)
                continue;
            const int end
                = label->mapTo(p, QPoint(0, 0)).x() + label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(
                end <= p->width() - 10,
                qPrintable(
                    QStringLiteral("%1 \"%2\" ends at %3").arg(label->objectName(), label->text()).arg(end)));
        }
    }
};

QTEST_MAIN(TestPageRules)
#include "TestPageRules.moc"
