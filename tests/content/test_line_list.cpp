// A list of lines kept in one string: lines come back as they went in, copies stay apart once
// either changes, and lines written in place are whole.

#include "content/line_list.h"

#include <QTest>

class TestLineList : public QObject {
    Q_OBJECT
private slots:
    // Each slot sets up its own LineList, so none relies on state left behind by another.
    void linesComeBackAsAppended();
    void copiesAreIndependent();
    void appendingAList();
    void manyLinesWrittenInPlace();
};

void TestLineList::linesComeBackAsAppended()
{
    LineList list;
    QVERIFY(list.isEmpty());
    // The sample has an empty line, non-ASCII characters and a 5000-character line, so both
    // conversion and iteration must keep empty entries and long lines whole.
    const QStringList lines{"001  a.jpg", "", "003  Größe € „x“", QString(5000, u'y')};
    for (const QString& line : lines)
        list.append(line);
    QCOMPARE(list.size(), 4);
    QCOMPARE(list.toStringList(), lines);
    QCOMPARE(list.at(1).size(), 0);
    QStringList iterated;
    // Iteration yields QStringView per line, so each is turned into a QString before being
    // collected.
    for (const QStringView line : list)
        iterated << line.toString();
    QCOMPARE(iterated, lines);
    list.clear();
    QVERIFY(list.isEmpty());
    QCOMPARE(list.toStringList(), QStringList());
}

void TestLineList::copiesAreIndependent()
{
    LineList a;
    a.append(u"eins");
    LineList b = a;
    b.append(u"zwei");
    // appendUninitialized(4) adds a line four QChars long and returns where to write them; writing
    // it into b after the copy must leave a untouched.
    std::memcpy(static_cast<void*>(b.appendUninitialized(4)), u"drei", 4 * sizeof(QChar));
    QCOMPARE(a.toStringList(), QStringList{"eins"});
    QCOMPARE(b.toStringList(), (QStringList{"eins", "zwei", "drei"}));
    LineList c = b;
    // Clearing the copy c must not shorten b, which it was copied from.
    c.clear();
    QCOMPARE(b.size(), 3);
    QVERIFY(!(a == b));
    a.append(u"zwei");
    a.append(u"drei");
    QVERIFY(a == b);
}

void TestLineList::appendingAList()
{
    LineList a;
    LineList b;
    b.append(u"b1");
    b.append(u"b2");
    a.append(b); // into an empty list
    a.append(b); // after lines of its own
    QCOMPARE(a.toStringList(), (QStringList{"b1", "b2", "b1", "b2"}));
    // Appending b twice reads b but must leave its own two lines as they were.
    QCOMPARE(b.toStringList(), (QStringList{"b1", "b2"}));
}

void TestLineList::manyLinesWrittenInPlace()
{
    LineList list;
    for (int i = 0; i < 40000; ++i) {
        const QString line = QString::number(i).repeated(i % 7);
        QChar* out = list.appendUninitialized(line.size());
        std::copy(line.begin(), line.end(), out);
    }
    QCOMPARE(list.size(), 40000);
    // These indices cover empty lines (0, 7), the most repeats (6), a long line in the middle and
    // the last line.
    for (int i : {0, 1, 6, 7, 12345, 39999})
        QCOMPARE(list.at(i).toString(), QString::number(i).repeated(i % 7));
}

QTEST_MAIN(TestLineList)
#include "test_line_list.moc"
