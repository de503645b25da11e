#include <QTest>
class TestVolumenstrom : public QObject { Q_OBJECT };
QTEST_MAIN(TestVolumenstrom)
#include "TestVolumenstrom.moc"
