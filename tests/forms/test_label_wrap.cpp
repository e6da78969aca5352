// Label captions wrap at blanks, keep their blanks, and start a line at each line break.

#include "forms/controls/label_wrap.h"

#include <QTest>

class TestLabelWrap : public QObject {
    Q_OBJECT
private slots:
    void wrap_data();
    void wrap();
    void trailingBlanksDoNotCount();
    void stopsWhenTheLabelIsFull();
};

void TestLabelWrap::wrap_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<QStringList>("lines");
    // QChar::LineSeparator is the line break the wrapper splits on, so two in a row yield an empty
    // line between them.
    const QString br(QChar::LineSeparator);
    QTest::newRow("fits") << "ab cd" << 10.0 << QStringList{"ab cd"};
    QTest::newRow("breaks before the word that does not fit")
        << "ab cd ef" << 5.0 << QStringList{"ab cd", "ef"};
    QTest::newRow("blanks inside kept") << "a   b" << 10.0 << QStringList{"a   b"};
    // Traced: 32 blanks plus the 9 characters of "<< zurück" make 41, over 33, so the blanks fill
    // the first line alone and the word starts the second.
    QTest::newRow("leading blanks alone on the first line")
        << QString(32, ' ') + "<< zurück" << 33.0 << QStringList{QString(32, ' '), "<< zurück"};
    QTest::newRow("leading blanks kept when the word fits")
        << "  ab" << 10.0 << QStringList{"  ab"};
    // An 8-character word on a 3-wide label is kept whole on its own line rather than split.
    QTest::newRow("word wider than the label stays whole")
        << "abcdefgh ij" << 3.0 << QStringList{"abcdefgh", "ij"};
    QTest::newRow("line breaks") << "a" + br + "b" << 10.0 << QStringList{"a", "b"};
    QTest::newRow("empty line") << "a" + br + br + "b" << 10.0 << QStringList{"a", "", "b"};
    // Width 4 holds "ab", but "ab    cd" would take 8, so the line breaks there and the four
    // blanks appear on neither line.
    QTest::newRow("blanks at a break are dropped") << "ab    cd" << 4.0 << QStringList{"ab", "cd"};
}

void TestLabelWrap::wrap()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(QStringList, lines);
    // Every character counts one unit, so the widths in the data are character counts.
    const auto perChar = [](const QString& s) {
        return static_cast<double>(s.size());
    };
    QCOMPARE(label_wrap::wrap(text, width, perChar), lines);
}

void TestLabelWrap::trailingBlanksDoNotCount()
{
    const auto perChar = [](const QString& s) {
        return static_cast<double>(s.size());
    };
    // Trailing blanks add nothing: "  ab   " measures as "  ab", 4, and a line of only blanks
    // measures 0.
    QCOMPARE(label_wrap::lineWidth("  ab   ", perChar), 4.0);
    QCOMPARE(label_wrap::lineWidth("   ", perChar), 0.0);
}

void TestLabelWrap::stopsWhenTheLabelIsFull()
{
    const auto perChar = [](const QString& s) {
        return static_cast<double>(s.size());
    };
    // The fourth argument caps the line count; width 1 holds one word per line, so the cap of 2
    // keeps "a" and "b".
    QCOMPARE(label_wrap::wrap("a b c d", 1, perChar, 2), (QStringList{"a", "b"}));
    const QString br(QChar::LineSeparator);
    QCOMPARE(label_wrap::wrap("a" + br + "b" + br + "c", 9, perChar, 2), (QStringList{"a", "b"}));
    // A caption of a million words is laid out only as far as it is seen.
    QString huge;
    // Five million characters: without the cap this would make a million lines.
    for (int i = 0; i < 1000000; ++i)
        huge += "Wort ";
    QCOMPARE(label_wrap::wrap(huge, 40, perChar, 5).size(), 5);
}

QTEST_GUILESS_MAIN(TestLabelWrap)
#include "test_label_wrap.moc"
