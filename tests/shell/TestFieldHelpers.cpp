#include <QTest>
class TestFieldHelpers : public QObject { Q_OBJECT };
QTEST_MAIN(TestFieldHelpers)
#include "TestFieldHelpers.moc"
