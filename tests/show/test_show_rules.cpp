// The running-time estimate and the speed steps, against the figures the menu must show.

#include "show/estimate.h"
#include "show/transport.h"

#include <QTest>

class TestShowRules : public QObject {
    Q_OBJECT
private slots:
    void minutes_data();
    void minutes();
    void estimateText();
    void speedSteps_data();
    void speedSteps();
};

void TestShowRules::minutes_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("expected");
    QTest::newRow("25 lines: 250 s + 40") << 25 << 10000 << 4;
    QTest::newRow("8 lines: 80 s × 1.2") << 8 << 10000 << 1;
    QTest::newRow("5 lines: exactly 60 s") << 5 << 10000 << 1;
    QTest::newRow("19 lines: 228 s") << 19 << 10000 << 3;
    QTest::newRow("20 lines: 200 s takes the addition") << 20 << 10000 << 4;
    QTest::newRow("26 lines: 300 s") << 26 << 10000 << 5;
    QTest::newRow("empty playlist") << 0 << 10000 << 0;
    QTest::newRow("2500 ms counts 2 s") << 50 << 2500 << 2;
    QTest::newRow("longest playlist") << 32767 << 10000 << 5461;
}

void TestShowRules::minutes()
{
    QFETCH(int, lines);
    QFETCH(int, interval);
    QFETCH(int, expected);
    QCOMPARE(estimate::minutes(lines, interval), expected);
}

void TestShowRules::estimateText()
{
    const QString text = estimate::text(4);
    const QStringList lines = text.split("\n\r");
    QCOMPARE(lines.size(), 5);
    QCOMPARE(text.count('\n'), 4);
    QCOMPARE(text.count('\r'), 4);
    QVERIFY(!text.endsWith('\r') && !text.endsWith('\n'));
    for (const QString& line : lines)
        QVERIFY(!line.endsWith(' '));
    QCOMPARE(lines[0], QString(17, ' ') + "Die Vorführung des gewählten Moduls");
    QCOMPARE(lines[1], QString(28, ' ') + "beträgt ca." + QString(4, ' ') + "4" + QString(3, ' ') +
                           "Minuten");
    QCOMPARE(lines[2], QString());
    QCOMPARE(lines[3], QString(16, ' ') + "Sie können die DEMO  jederzeit  anhalten -");
    QCOMPARE(lines[4], QString(18, ' ') + "langsamer oder schneller laufen lassen");
    QCOMPARE(estimate::text(0).split("\n\r")[1].trimmed(), QString("beträgt ca.    0   Minuten"));
    QCOMPARE(estimate::text(5461).split("\n\r")[1].trimmed(),
             QString("beträgt ca.    5461   Minuten"));
}

void TestShowRules::speedSteps_data()
{
    QTest::addColumn<bool>("faster");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("faster 10000") << true << 10000 << 8000 << false;
    QTest::newRow("faster 4000") << true << 4000 << 2000 << false;
    QTest::newRow("faster 2000 reaches the bound") << true << 2000 << 1000 << true;
    QTest::newRow("faster 1000 stays") << true << 1000 << 1000 << true;
    QTest::newRow("slower 1000 back on the grid") << false << 1000 << 2000 << false;
    QTest::newRow("slower 2000") << false << 2000 << 4000 << false;
    QTest::newRow("slower 18000 reaches 20000, still shown") << false << 18000 << 20000 << false;
    QTest::newRow("slower 20000 stays and hides") << false << 20000 << 20000 << true;
    QTest::newRow("slower off the grid") << false << 3000 << 5000 << false;
}

void TestShowRules::speedSteps()
{
    QFETCH(bool, faster);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, hidden);
    const auto step = faster ? transport::faster(from) : transport::slower(from);
    QCOMPARE(step.interval, to);
    QCOMPARE(step.hidePressed, hidden);
}

QTEST_GUILESS_MAIN(TestShowRules)
#include "test_show_rules.moc"
