#include "TestSupport.h"
#include "app/Application.h"
#include "shell/widgets/AppState.h"

#include <QLabel>
#include <QTest>
#include <stdexcept>

using namespace Tessaro;

namespace {
// Stands for a handler with a fault the page's guarded block does not catch.
class Faulty : public QObject
{
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::out_of_range("fault");
        return QObject::event(e);
    }
};
} // namespace

class TestLastResort : public QObject
{
    Q_OBJECT
private slots:
    void faultInAHandlerEndsWithAMessage()
    {
        QLabel* warning = nullptr;
        std::unique_ptr<QWidget> window(TestSupport::hostWindow(warning));
        TestSupport::ScriptedDialogs dialogs;
        Faulty faulty;
        QCoreApplication::postEvent(&faulty, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(dialogs.log().size(), 1);
        QCOMPARE(dialogs.log().constFirst().text, Application::faultMessage());
        QVERIFY(!warning->isHidden());
        // The program goes on: the next event is handled as usual.
        QCoreApplication::postEvent(&faulty, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(dialogs.log().size(), 2);
    }
};

int main(int argc, char** argv)
{
    Application app(argc, argv);
    TestLastResort test;
    return QTest::qExec(&test, argc, argv);
}
#include "TestLastResort.moc"
