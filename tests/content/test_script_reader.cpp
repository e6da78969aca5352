// Demo scripts into playlist lines: field rules, widths, record numbers, text encoding.

#include "content/safe_files.h"
#include "content/script_reader.h"
#include "support/file_access.h"
#include "support/temp_app_dir.h"

#include <QRandomGenerator>
#include <QTest>

#include <sys/stat.h>

using script_reader::parse;

// Lets Failure serve as a data column through addColumn<Failure>() and QFETCH in readErrors.
Q_DECLARE_METATYPE(script_reader::Failure)

namespace {

// A playlist line written out: record number, two blanks, the nine fitted fields, the caption.
QString line(const char* number, const QString& f1, const QString& f2, const QString& f3,
             const QString& f4, const QString& f5, const QString& f6, const QString& f7,
             const QString& f8, const QString& f9, const QString& caption)
{
    const QString fields[] = {f1, f2, f3, f4, f5, f6, f7, f8, f9};
    // The widths add up to 74; with the three-digit number and two blanks in front, the caption
    // starts at index 79 (column 80), which is why a record with an empty caption yields a line of
    // exactly 79 characters.
    const int widths[] = {15, 7, 7, 4, 8, 12, 12, 3, 6};
    QString out = QString::fromLatin1(number) + "  ";
    for (int i = 0; i < 9; ++i)
        out += fields[i].leftJustified(widths[i], ' ', true);
    return out + caption;
}

// A record is ten fields however they are spread over lines: here 1, 2, 4, 2 and 1 of them, the
// same split recordLines reads as lines {1, 2, 2, 3, 3, 3, 3, 4, 4, 5}.
const QString fiveLines =
    "bild01.jpg\r\n10,20\r\n12,wahr,a,b\r\n1,2\r\nDie Eingabe der Wasserwerte\r\n";
const QString slide1 = line("001", "bild01.jpg", "10", "20", "12", "wahr", "a", "b", "1", "2",
                            "Die Eingabe der Wasserwerte");

} // namespace

class TestScriptReader : public QObject {
    Q_OBJECT
private slots:
    void playlistLines_data();
    void playlistLines();
    void fixedColumns();
    void recordNumbers();
    void incompleteLastRecord();
    void playlistLimit();
    void recordLines();
    void windows1252();
    void bytesParseAsTheirText();
    void longCaptionsAreCut_data();
    void longCaptionsAreCut();
    void captionCutBetweenTwoHalvesOfACharacter();
    void readErrors_data();
    void readErrors();
};

void TestScriptReader::playlistLines_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("five-line form") << fiveLines << QStringList{slide1};
    QTest::newRow("all on one line")
        << "bild01.jpg,10,20,12,wahr,a,b,1,2,Die Eingabe der Wasserwerte\r\n"
        << QStringList{slide1};
    QTest::newRow("no line end at the end")
        << "bild01.jpg,10,20,12,wahr,a,b,1,2,Die Eingabe der Wasserwerte" << QStringList{slide1};
    QTest::newRow("LF only") << QString(fiveLines).replace("\r\n", "\n") << QStringList{slide1};
    QTest::newRow("empty script") << "" << QStringList{};
    // Lines holding only blanks count as empty, so no record starts there.
    QTest::newRow("only blank lines") << "\r\n  \r\n\r\n" << QStringList{};
    QTest::newRow("trailing blank lines are no record") << fiveLines + "\r\n\r\n  \r\n"
                                                        << QStringList{slide1};
    QTest::newRow("blanks before unquoted fields dropped")
        << "   bild01.jpg\r\n  10,   20\r\n12, wahr,a,  b\r\n1,2\r\n   Die Eingabe der "
           "Wasserwerte\r\n"
        << QStringList{slide1};
    QTest::newRow("blanks after unquoted fields dropped")
        << "bild01.jpg   \r\n10 ,20\r\n12,wahr  ,a,b\r\n1,2\r\nDie Eingabe der Wasserwerte   \r\n"
        << QStringList{slide1};
    QTest::newRow("quoted fields keep commas and blanks")
        << "\"bild01.jpg\"\r\n10,20\r\n12,wahr,a,b\r\n1,2\r\n\"  pH, Leitfähigkeit  \"\r\n"
        << QStringList{line("001", "bild01.jpg", "10", "20", "12", "wahr", "a", "b", "1", "2",
                            "  pH, Leitfähigkeit  ")};
    // Everything between the closing quote and the next separator is dropped, so `"bild01.jpg" x`
    // keeps only bild01.jpg.
    QTest::newRow("text after a closing quote is dropped")
        << "\"bild01.jpg\" x\r\n10,20\r\n12,wahr,a,b\r\n1,2\r\n\"Text\"\r\n"
        << QStringList{
               line("001", "bild01.jpg", "10", "20", "12", "wahr", "a", "b", "1", "2", "Text")};
    QTest::newRow("quote inside an unquoted field is kept")
        << "bild01.jpg\r\n10,20\r\n12,wahr,a,b\r\n1,2\r\nder \"Index\"\r\n"
        << QStringList{line("001", "bild01.jpg", "10", "20", "12", "wahr", "a", "b", "1", "2",
                            "der \"Index\"")};
    // Fields are counted across lines, not per line: the comma splits the caption in two, so
    // record 1 ends with "Erst dies", record 2 is "dann das" plus the next nine fields up to the
    // last "0", and "Zwei" is left alone as record 3 with nine empty fields.
    QTest::newRow("unquoted comma in a caption shifts the next record")
        << "a.jpg\r\n0,0\r\n12,wahr,0,0\r\n0,0\r\nErst dies, dann das\r\n"
           "b.jpg\r\n0,0\r\n10,falsch,0,0\r\n0,0\r\nZwei\r\n"
        << QStringList{
               line("001", "a.jpg", "0", "0", "12", "wahr", "0", "0", "0", "0", "Erst dies"),
               line("002", "dann das", "b.jpg", "0", "0", "10", "falsch", "0", "0", "0", "0"),
               line("003", "Zwei", "", "", "", "", "", "", "", "", "")};
    // The trailing comma makes the tenth field present but empty, leaving only the 79 fixed
    // columns.
    QTest::newRow("empty caption: 79 characters")
        << "a.jpg,0,0,12,wahr,0,0,0,0,\r\n"
        << QStringList{line("001", "a.jpg", "0", "0", "12", "wahr", "0", "0", "0", "0", "")};
}

void TestScriptReader::playlistLines()
{
    QFETCH(QString, script);
    QFETCH(QStringList, lines);
    // Each case compares the whole list of rendered lines, so both the number of records and every
    // column are checked.
    QCOMPARE(parse(script).lines.toStringList(), lines);
}

void TestScriptReader::fixedColumns()
{
    const QString caption(300, 'x');
    // The first caption is 300 characters long and must come through whole. The second record's
    // fields are all too long for their widths, and the blank line after it means that record has
    // no caption.
    const QStringList lines =
        parse("bild007.jpg\r\n1,2\r\n12,wahr,3,4\r\n5,6\r\n" + caption +
              "\r\n"
              "abcdefghijklmnopqrst.jpg\r\n1234567890,2\r\n123456,sehr lang und mehr,3,4\r\n"
              "5,6\r\n\r\n")
            .lines.toStringList();
    QCOMPARE(lines.size(), 2);
    const QString& a = lines[0];
    QCOMPARE(a.mid(5, 7), QString("bild007")); // columns 6-12
    QCOMPARE(a.mid(5, 15), QString("bild007.jpg    "));
    // Offset 38 is 5 + 15 + 7 + 7 + 4: the number and blanks, then the first four widths.
    QCOMPARE(a.mid(38, 8), QString("wahr    ")); // columns 39-46
    QCOMPARE(a.mid(79), caption);                // column 80 on, whole
    QCOMPARE(a.size(), 79 + 300);
    const QString& b = lines[1];
    QCOMPARE(b.mid(5, 15), QString("abcdefghijklmno")); // cut to 15
    QCOMPARE(b.mid(20, 7), QString("1234567"));         // cut to 7
    QCOMPARE(b.mid(34, 4), QString("1234"));
    QCOMPARE(b.mid(38, 8), QString("sehr lan"));
    // Fields cut to their widths and no caption leave exactly the 79 fixed columns.
    QCOMPARE(b.size(), 79);
}

void TestScriptReader::recordNumbers()
{
    QString script;
    for (int i = 0; i < 1234; ++i)
        script += "a.jpg,0,0,12,wahr,0,0,0,0,Text\r\n";
    const QStringList lines = parse(script).lines.toStringList();
    QCOMPARE(lines.size(), 1234);
    // The record number is written with three digits and wraps at 1000: record 1000 gets "000" and
    // record 1234 gets "234".
    const QList<std::pair<int, QString>> expected = {{1, "001  "},    {10, "010  "},
                                                     {100, "100  "},  {999, "999  "},
                                                     {1000, "000  "}, {1234, "234  "}};
    for (const auto& [n, label] : expected)
        QCOMPARE(lines[n - 1].left(5), label);
}

void TestScriptReader::incompleteLastRecord()
{
    // The second record stops after four fields ("bild02.jpg", "10", "20", "14"); it still becomes
    // a line, with the other six fields empty, and it sets the incompleteLast flag.
    const auto parsed = parse(fiveLines + "bild02.jpg\r\n10,20\r\n14\r\n");
    QCOMPARE(parsed.lines.size(), 2);
    QCOMPARE(parsed.lines.at(0).toString(), slide1);
    QCOMPARE(parsed.lines.at(1).toString(),
             line("002", "bild02.jpg", "10", "20", "14", "", "", "", "", "", ""));
    QVERIFY(parsed.incompleteLast);
    QVERIFY(!parse(fiveLines).incompleteLast);
}

void TestScriptReader::playlistLimit()
{
    QString script;
    for (int i = 0; i < 12; ++i)
        script += fiveLines;
    // Twelve records with a limit of 10 give 10 lines and set truncated; a limit of 12 fits all of
    // them, so truncated means records were dropped, not that the limit was reached.
    const auto parsed = parse(script, 10);
    QCOMPARE(parsed.lines.size(), 10);
    QVERIFY(parsed.truncated);
    QVERIFY(!parse(script, 12).truncated);
}

void TestScriptReader::recordLines()
{
    // Line ends are mixed on purpose: \r\n, a lone \n and a lone \r each count as one line break.
    // The quoted caption holds a line break of its own.
    const QString text =
        fiveLines + "\"b.jpg\"\r\n0,0\n12,wahr,0,0\r0,0\r\n\"zwei\r\nZeilen\"\r\n" + "c.jpg,0,0,12";
    script_reader::RecordReader reader(text);
    const auto first = reader.next();
    QCOMPARE(first.lines, (std::array<int, 10>{1, 2, 2, 3, 3, 3, 3, 4, 4, 5}));
    QCOMPARE(first.present, 10);
    const auto second = reader.next();
    QCOMPARE(second.lines, (std::array<int, 10>{6, 7, 7, 8, 8, 8, 8, 9, 9, 10}));
    QVERIFY(second.quoted[0]);
    QVERIFY(!second.quoted[1]);
    QCOMPARE(second.fields[9], QStringView(u"zwei\r\nZeilen"));
    QVERIFY(!reader.atEnd());
    const auto third = reader.next();
    QCOMPARE(third.lines[0], 12); // after a caption spread over two lines
    // "c.jpg,0,0,12" gives only four fields, and no line end follows, so the reader is at its end
    // afterwards.
    QCOMPARE(third.present, 4);
    QVERIFY(reader.atEnd());
}

void TestScriptReader::windows1252()
{
    TempAppDir dir;
    // The bytes from 0x80 to 0x9F must become the characters shown in the expected text, not
    // control characters.
    const QByteArray bytes =
        "bild01.jpg\r\n0,0\r\n12,wahr,0,0\r\n0,0\r\nDie Vorf\xfchrung der Ents\xe4uerung \x80 \x84"
        "gro\xdf\x93\r\n";
    const auto result = script_reader::read(dir.write("tv_2.dmo", bytes));
    QVERIFY(result.ok);
    QCOMPARE(result.parsed.lines.at(0).mid(79).toString(),
             QString::fromUtf8("Die Vorführung der Entsäuerung € „groß“"));
}

// Scripts are parsed straight from their bytes; the lines must be those of the decoded text.
// Random scripts of structure characters, long runs (past a block of 16 bytes) and every kind
// of byte.
void TestScriptReader::bytesParseAsTheirText()
{
    // A fixed seed makes every round the same from run to run, and each failure prints the
    // script's bytes in hex, so a failing case can be replayed.
    QRandomGenerator random(1252);
    const QByteArray structure(",\"\r\n \t", 6);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes;
        const int pieces = random.bounded(1, 120);
        for (int i = 0; i < pieces; ++i) {
            switch (random.bounded(6)) {
            case 0:
            case 1:
                bytes += structure.at(random.bounded(structure.size()));
                break;
            case 2: // a run of letters long enough to be scanned a block at a time
                // Runs of 1 to 39 equal letters; the letter changes with the piece index.
                bytes += QByteArray(random.bounded(1, 40), static_cast<char>('a' + i % 26));
                break;
            case 3: // 0x80 … 0x9F, where Windows-1252 is not Latin-1
                bytes += static_cast<char>(0x80 + random.bounded(32));
                break;
            case 4:
                bytes += static_cast<char>(random.bounded(256));
                break;
            default:
                bytes += "bild01.jpg\r\n10,20\r\n12,wahr,a,b\r\n1,2\r\nDie \x84"
                         "Eingabe\x93\r\n";
                break;
            }
        }
        // A playlist limit from 1 to 39 against up to 119 pieces, so the truncated flag is
        // compared for both of its values.
        const int room = random.bounded(1, 40);
        const auto fromBytes = script_reader::parseWindows1252(bytes, room);
        const auto fromText = parse(script_reader::decodeWindows1252(bytes), room);
        const QByteArray shown = bytes.toHex(' ');
        QVERIFY2(fromBytes.lines == fromText.lines, shown.constData());
        QVERIFY2(fromBytes.incompleteLast == fromText.incompleteLast, shown.constData());
        QVERIFY2(fromBytes.truncated == fromText.truncated, shown.constData());
    }
}

// A caption keeps at most maxCaptionLength characters, read from the bytes as from the text;
// the record after it is read as before.
void TestScriptReader::longCaptionsAreCut_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("kept");
    constexpr int bound = int(script_reader::maxCaptionLength);
    QTest::newRow("one short of the bound") << bound - 1 << bound - 1;
    QTest::newRow("at the bound") << bound << bound;
    QTest::newRow("one past the bound") << bound + 1 << bound;
    QTest::newRow("a megabyte") << 1024 * 1024 << bound;
}

void TestScriptReader::longCaptionsAreCut()
{
    QFETCH(int, length);
    QFETCH(int, kept);
    QByteArray caption;
    caption.reserve(length);
    while (caption.size() < length) // umlauts, and a Windows-1252 quote from 0x80 … 0x9F
        caption += "Wasserh\xe4rte \x84"
                   "Kalk\x93 ";
    // Cutting to length - 1 and then adding 'x' makes the caption exactly `length` bytes. In
    // Windows-1252 each byte is one character, so it is also `length` characters.
    caption.truncate(length - 1);
    caption += 'x'; // no blank at the end, which the reader would drop
    const QByteArray bytes =
        "a.jpg,0,0,12,wahr,0,0,0,0," + caption + "\r\nb.jpg,0,0,12,wahr,0,0,0,0,Zwei\r\n";

    const script_reader::Parsed fromBytes = script_reader::parseWindows1252(bytes);
    QCOMPARE(fromBytes.lines.size(), 2);
    const QString decoded = script_reader::decodeWindows1252(caption);
    // The first line's caption must equal the first `kept` characters of the decoded caption. For
    // a megabyte of input, that means the whole of it was read and only the first maxCaptionLength
    // characters were kept.
    QVERIFY(fromBytes.lines.at(0).sliced(script_reader::captionColumn - 1) == decoded.left(kept));
    QCOMPARE(fromBytes.lines.at(1).toString(),
             line("002", "b.jpg", "0", "0", "12", "wahr", "0", "0", "0", "0", "Zwei"));
    // Parsing the bytes and parsing the decoded text must give the same lines, even when the
    // caption is cut.
    QVERIFY(fromBytes.lines == parse(script_reader::decodeWindows1252(bytes)).lines);

    TempAppDir dir;
    // Reading the script from a file must give the same lines as parsing its bytes.
    const script_reader::Result read = script_reader::read(dir.write("tv_1.dmo", bytes));
    QVERIFY(read.ok);
    QVERIFY(read.parsed.lines == fromBytes.lines);
}

// Text given as such (not read from a script's bytes) may hold a character written as two; the
// cut keeps it whole or leaves it out.
void TestScriptReader::captionCutBetweenTwoHalvesOfACharacter()
{
    const QString drop = QString::fromUtf8("\xf0\x9f\x92\xa7"); // U+1F4A7, two halves
    // maxCaptionLength - 1 letters, then a character written as two halves. Cutting at
    // maxCaptionLength would keep only its first half, so the test expects both halves to be
    // dropped: the caption keeps maxCaptionLength - 1 characters.
    const QString caption =
        QString(script_reader::maxCaptionLength - 1, u'W') + drop + QStringLiteral("Ende");
    const script_reader::Parsed parsed = parse("a.jpg,0,0,12,wahr,0,0,0,0," + caption);
    QCOMPARE(parsed.lines.at(0).sliced(script_reader::captionColumn - 1).toString(),
             caption.left(script_reader::maxCaptionLength - 1));
}

void TestScriptReader::readErrors_data()
{
    using script_reader::Failure;
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("said"); // to the user, in German
    QTest::newRow("missing") << "missing" << Failure::Missing << "nicht gefunden";
    QTest::newRow("a folder") << "folder" << Failure::Folder << "Verzeichnis";
    // Read by path after a look, these would keep the program waiting for ever, or read a file
    // that is not the demo's.
    QTest::newRow("a named pipe") << "fifo" << Failure::NotAFile << "keine gewöhnliche Datei";
    QTest::newRow("a device") << "/dev/zero" << Failure::NotAFile << "keine gewöhnliche Datei";
    QTest::newRow("a link to a script") << "link" << Failure::Link << "symbolischer Link";
    QTest::newRow("no read permission") << "secret" << Failure::NoPermission << "Berechtigung";
    QTest::newRow("larger than a script may be") << "huge" << Failure::TooLarge << "65 MB zu groß";
    QTest::newRow("empty: read, no slides") << "empty" << Failure::None << "";
}

void TestScriptReader::readErrors()
{
    using script_reader::Failure;
    QFETCH(QString, entry);
    QFETCH(Failure, failure);
    QFETCH(QString, said);
    TempAppDir dir;
    dir.write("script", "a.jpg,0,0,12,wahr,0,0,0,0,Eins\r\n");
    dir.write("secret", "a.jpg,0,0,12,wahr,0,0,0,0,Eins\r\n");
    // Clearing every permission bit makes the file unreadable for the NoPermission case.
    QFile::setPermissions(dir.path() + "secret", QFileDevice::Permissions());
    dir.write("empty");
    dir.mkdir("folder");
    // mkfifo returns 0 on success; the path is handed over in the encoding given by
    // safe_files::encodePath.
    QCOMPARE(::mkfifo(safe_files::encodePath(dir.path() + "fifo").constData(), 0644), 0);
    dir.link(dir.path() + "script", "link");
    QFile huge(dir.write("huge"));
    // 65 × 1024 × 1024 bytes, which the reader reports as "65 MB zu groß".
    QVERIFY(huge.resize(65 * 1024 * 1024)); // sparse: it takes no room on the disc

    // Entries that start with a slash, such as /dev/zero, are used as they are; all others are
    // names inside the temporary folder.
    const QString path = entry.startsWith(u'/') ? entry : dir.path() + entry;
    script_reader::Result result;
    {
        // The read takes place while an HonourFilePermissions object is alive; the inner braces
        // end its lifetime right after the read.
        HonourFilePermissions honour;
        result = script_reader::read(path);
    }
    QCOMPARE(result.failure, failure);
    // ok is true exactly when no failure was reported.
    QCOMPARE(result.ok, failure == Failure::None);
    QVERIFY2(result.error.contains(said), qPrintable(result.error));
    // An empty file reads without error but yields no lines.
    if (result.ok)
        QVERIFY(result.parsed.lines.isEmpty());
}

QTEST_GUILESS_MAIN(TestScriptReader)
#include "test_script_reader.moc"
