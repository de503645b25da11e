/*
 * Checks the number helpers behind field texts. formatNumber writes fixed point with a decimal
 * comma and rounds half away from zero. formatGeneral switches to exponent form outside a range.
 * parseNumber accepts only comma decimals. isResultText decides what may be written back into a
 * result field. The tests also check that formatNumber throws CalcFailure when rounding overflows,
 * and that GuardedBlock::run returns false when a floating-point fault is raised inside its block.
 * Real holds values near 1e4932; results are converted to double only for comparison.
 */
#include "shell/core/FpGuard.h"
#include "shell/core/Numbers.h"

#include <QLineEdit>
#include <QTest>
#include <limits>

using namespace Tessaro;

class TestNumbers : public QObject
{
    Q_OBJECT
private slots:
    void numbersFormatted_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // 2.5 with 3 decimals gives "2,500": the value is padded with zeros and a comma replaces
        // the point.
        QTest::newRow("3 of 2.5") << 3 << 2.5 << "2,500";
        QTest::newRow("1 of 12.36") << 1 << 12.36 << "12,4";
        QTest::newRow("1 of 1.27") << 1 << 1.27 << "1,3";
        // 2.96 rounds to 3.0, and the carry reaches the integer digit, giving "3,0".
        QTest::newRow("1 of 2.96") << 1 << 2.96 << "3,0";
        QTest::newRow("2 of 7") << 2 << 7.0 << "7,00";
        QTest::newRow("2 of 0") << 2 << 0.0 << "0,00";
        // With 0 decimals, 2.5 rounds up to "3" and no comma is written.
        QTest::newRow("0 of 2.5") << 0 << 2.5 << "3";
        // Negative values round away from zero like positive ones.
        QTest::newRow("1 of -1.28") << 1 << -1.28 << "-1,3";
        QTest::newRow("0 of -2.5") << 0 << -2.5 << "-3";
        // Fixed point whenever decimals are asked for, never exponent form.
        QTest::newRow("5 of 0.00001") << 5 << 0.00001 << "0,00001";
        // Large values are written out in full, so 1e16 gives seventeen digits and ",00".
        QTest::newRow("2 of 1e16") << 2 << 1e16 << "10000000000000000,00";
        QTest::newRow("0 of 1e-5 general") << 0 << 0.00001 << "0";
        // Negative decimal counts give the same result as their absolute value.
        QTest::newRow("-2 rounds like 2") << -2 << 3.14159 << "3,14";
        // -0.001 rounds to zero and is written without a minus sign.
        QTest::newRow("tiny negative is zero") << 2 << -0.001 << "0,00";
    }
    void numbersFormatted()
    {
        QFETCH(int, decimals);
        QFETCH(double, value);
        QFETCH(QString, text);
        // The decimals are passed as int16_t.
        QCOMPARE(formatNumber(int16_t(decimals), Real(value)), text);
    }

    // At the end of the range the rounding overflows: a failed calculation, never another exception.
    void formatAtTheRangeEnd_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("4 decimals of 1e4930") << 4 << "1e4930";
        QTest::newRow("2 decimals of -1e4931") << 2 << "-1e4931";
        // Rounding scales the value by a power of ten. For example, 1e4930 times 1e4 is beyond the
        // largest value, about 1.18e4932, so it overflows.
        QTest::newRow("1 decimal of the largest value") << 1 << "1,18e4932";
    }
    void formatAtTheRangeEnd()
    {
        QFETCH(int, decimals);
        QFETCH(QString, text);
        Real value = 0;
        QVERIFY(parseNumber(text, value));
        QVERIFY_THROWS_EXCEPTION(CalcFailure, formatNumber(int16_t(decimals), value));
        // Inside a GuardedBlock the same overflow does not throw; run returns false instead.
        QVERIFY(!GuardedBlock::run([&](GuardedBlock& g) { g.format(decimals, value); }));
    }

    void roundsHalfUp_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("2.5") << 2.5 << 3.0;
        QTest::newRow("2.49") << 2.49 << 2.0;
        // Halves round away from zero: -2.5 becomes -3, while -2.49 becomes -2.
        QTest::newRow("-2.5") << -2.5 << -3.0;
        QTest::newRow("-2.7") << -2.7 << -3.0;
        QTest::newRow("-2.49") << -2.49 << -2.0;
        QTest::newRow("0") << 0.0 << 0.0;
    }
    void roundsHalfUp()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(double(roundHalfUp(Real(value))), rounded);
    }

    void general_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << "42"
                                 << "42";
        QTest::newRow("fraction") << "0,1"
                                  << "0,1";
        // 0,0001 is still written in fixed form, but one more zero switches to exponent form:
        // "1E-5".
        QTest::newRow("1e-4 fixed") << "0,0001"
                                    << "0,0001";
        QTest::newRow("1e-5 exponent") << "0,00001"
                                       << "1E-5";
        QTest::newRow("small mantissa") << "1,5e-7"
                                        << "1,5E-7";
        QTest::newRow("15 digits") << "123456789012345"
                                   << "123456789012345";
        // Fifteen integer digits stay fixed, and 1e15 switches to exponent form. The exponent uses
        // a capital E, no plus sign and no leading zeros.
        QTest::newRow("1e15 exponent") << "1e15"
                                       << "1E15";
        // At most 15 significant digits are kept, rounded, so the 19 digits shown end in "346".
        QTest::newRow("15 significant") << "0,1234567890123456789"
                                        << "0,123456789012346";
        QTest::newRow("negative") << "-273,15"
                                  << "-273,15";
    }
    void general()
    {
        QFETCH(QString, input);
        QFETCH(QString, text);
        Real v = 0;
        QVERIFY(parseNumber(input, v));
        QCOMPARE(formatGeneral(v), text);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("comma") << "1,5" << true << 1.5;
        // Blanks around the number are trimmed, and a leading + or - is allowed.
        QTest::newRow("blanks") << "  -2,25 " << true << -2.25;
        QTest::newRow("plus") << "+3" << true << 3.0;
        QTest::newRow("exponent") << "1,5E3" << true << 1500.0;
        QTest::newRow("exponent sign") << "25e-1" << true << 2.5;
        // A digit may be missing on one side of the comma, but not on both.
        QTest::newRow("leading comma") << ",5" << true << 0.5;
        QTest::newRow("trailing comma") << "5," << true << 5.0;
        QTest::newRow("point") << "1.5" << false << 0.0;
        QTest::newRow("thousands") << "1.000,5" << false << 0.0;
        QTest::newRow("two commas") << "1,000,5" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blank") << "   " << false << 0.0;
        QTest::newRow("sign only") << "-" << false << 0.0;
        QTest::newRow("comma only") << "," << false << 0.0;
        QTest::newRow("exponent without digits") << "1e" << false << 0.0;
        QTest::newRow("inner blank") << "1 5" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("hex") << "0x10" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        // An overflowing exponent is rejected.
        QTest::newRow("overflow") << "1e99999" << false << 0.0;
        // Only ASCII digits count, so Arabic-Indic digits fail.
        QTest::newRow("arabic digits") << QString::fromUtf8("١٢") << false << 0.0;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // v starts at -1 and is compared only when parsing succeeds.
        Real v = -1;
        QCOMPARE(parseNumber(text, v), ok);
        if (ok)
            QCOMPARE(double(v), value);
    }

    // What the general format writes reads back as the number it shows, down to the smallest ones
    // extended precision holds; only below those is a number zero.
    void smallestNumbersReadBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("zero");
        QTest::newRow("smallest normal") << "3,36210314311209350626e-4932" << false;
        // Subnormal values stay nonzero and survive a round trip through formatGeneral.
        QTest::newRow("below the normal range") << "1e-4940" << false;
        QTest::newRow("smallest of all") << "-3,6451995318824746025e-4951" << false;
        // Values below the smallest subnormal parse successfully as zero, while overflow fails.
        QTest::newRow("below the smallest") << "1e-4952" << true;
        QTest::newRow("far below") << "1e-99999" << true;
    }
    void smallestNumbersReadBack()
    {
        QFETCH(QString, text);
        QFETCH(bool, zero);
        Real v = -1;
        QVERIFY(parseNumber(text, v));
        QCOMPARE(v == 0, zero);
        Real back = -1;
        QVERIFY(parseNumber(formatGeneral(v), back));
        QCOMPARE(back == 0, zero);
        // Formatting, parsing and formatting again gives the same text, so the general form loses
        // nothing a reader would see.
        QCOMPARE(formatGeneral(back), formatGeneral(v));
    }

    // A fault before a write ends the block there, even when a later step hides it.
    void guardedBlockStopsAtFirstWriteAfterFault()
    {
        QLineEdit a, b;
        // volatile makes the division happen at run time, so the floating-point fault is actually
        // raised inside the block.
        volatile Real zero = 0;
        const bool ok = GuardedBlock::run([&](GuardedBlock& g) {
            g.write(&a, 2, 1.0L);
            Real hidden = 1.0L / zero; // inf …
            hidden = 1.0L / hidden; // … hidden again as 0
            // The hidden value is a finite 0, yet this write is not done. The block checks the
            // raised fault flags, not the value being written.
            g.write(&b, 2, hidden);
        });
        QVERIFY(!ok);
        QCOMPARE(a.text(), QStringLiteral("1,00"));
        QVERIFY(b.text().isEmpty());

        QLineEdit c;
        volatile Real minus = -1;
        // Invalid operations, division by zero and a failed toReal conversion each make run fail,
        // and none of them writes text.
        QVERIFY(!GuardedBlock::run([&](GuardedBlock& g) { g.write(&c, 2, std::sqrt(minus)); }));
        QVERIFY(!GuardedBlock::run([&](GuardedBlock& g) { g.write(&c, 2, std::log(zero)); }));
        QVERIFY(!GuardedBlock::run([&](GuardedBlock& g) { g.write(&c, 2, toReal(QStringLiteral("x"))); }));
        QVERIFY(c.text().isEmpty());
        // A fault before the block does not count against it.
        volatile Real before = 1.0L / zero;
        (void)before;
        // The fault raised just before run does not make the block fail.
        QVERIFY(GuardedBlock::run([&](GuardedBlock& g) { g.write(&c, 1, 2.0L); }));
        QCOMPARE(c.text(), QStringLiteral("2,0"));
    }

    // What a calculation file may put back into a result field.
    void resultTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("result");
        QTest::newRow("NaN") << "NaN" << false;
        QTest::newRow("nan with payload") << "nan(0x8)" << false;
        QTest::newRow("inf") << "inf" << false;
        // Infinity is rejected in every spelling, with any sign and with blanks around it.
        QTest::newRow("the general format's INF") << "-INF" << false;
        QTest::newRow("Infinity, blanks around") << " +Infinity " << false;
        QTest::newRow("another program's infinity") << "1.#INF" << false;
        QTest::newRow("infinity sign") << "\u221E" << false;
        // A number that overflows is not a result text, while one below the range reads as zero
        // and is accepted.
        QTest::newRow("beyond the range") << "1E99999" << false;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("formatted") << "1234,568" << true;
        QTest::newRow("negative exponent form") << "-1,5E-7" << true;
        // The general form of the largest value must still be accepted.
        QTest::newRow("largest extended") << formatGeneral(std::numeric_limits<Real>::max()) << true;
        QTest::newRow("below the range reads as zero") << "1E-99999" << true;
        QTest::newRow("verdict") << "erfüllt / fullfilled" << true;
        QTest::newRow("name taken over from an input") << "V 150" << true;
        // Non-numeric text passes, even a word that starts with "Inf".
        QTest::newRow("a word that starts like one") << "Informationen" << true;
    }
    void resultTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, result);
        QCOMPARE(isResultText(text), result);
    }
};

QTEST_MAIN(TestNumbers)
#include "TestNumbers.moc"
