// dmo-check on small broken demo folders: each must give exactly the findings listed.

#include "checker/field_kinds.h"
#include "checker/folder_check.h"
#include "checker/report.h"
#include "checker/text_encoding.h"
#include "content/safe_files.h"
#include "content/script_reader.h"
#include "demo_folder.h"
#include "support/file_access.h"
#include "tools/testkit/hostile_pictures.h"
#include "tools/testkit/process_status.h"
#include "tools/testkit/program_run.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <vector>

using dmo_check::Severity;
using namespace demo_folder;

namespace {

// One finding a case must produce. It counts as found when file, line, severity and code name
// match exactly and the message contains the phrase, so a phrase may be any part of a long
// message.
struct Expected {
    QString file;
    int line;
    Severity severity;
    QString code;
    QString phrase; // a part of the message
};

// A change made to the clean demo and the findings it gives. Most cases write scripts of fewer
// than ten slides, which the menu announces as "ca. 0 Minuten" or "ca. 1 Minuten": that warning
// is set aside in the cases that list none of it (estimateWarnings() is its own test).
struct Case {
    // Becomes the QTest row tag in brokenFolders_data, so it names the failing case in the test
    // output.
    const char* name;
    // Runs after writeCleanDemo has filled the folder, so it only has to overwrite, remove, rename
    // or lock what the case is about. A QVERIFY inside it returns from the lambda alone, but the
    // failure is still recorded.
    std::function<void(const TempAppDir&)> change; // made to the clean demo
    // An empty list means the check must find nothing at all, apart from short-estimate warnings,
    // which compareFindings skips unless a case lists one.
    std::vector<Expected> expected;
};

// Short aliases that keep each row of the case table on few lines.
constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;

// Writes tv_<n>.dmo at the top of the folder as Windows-1252 bytes, replacing one of the eight
// clean scripts. No folder prefix is taken, so it never touches a demo written under a subfolder.
void script(const TempAppDir& dir, int n, const QString& text)
{
    dir.write(QStringLiteral("tv_%1.dmo").arg(n), cp1252(text));
}

// The clean script with its second record (lines 6-10) replaced.
QString withSecond(const QString& second)
{
    return record("a.png") + second + record("a.png") + record("b.jpg");
}

// Four sentences, some five lines at 12 points in the caption band, and four at 8 points.
// A caption of 66004 characters, 468 more than the program keeps.
QString longerThanKept()
{
    // "Wasserwerk " has 11 characters, so 6000 copies make 66000, and "Ende" brings the total to
    // 66004. 66004 − 65536 = 468 is the cut the caption-cut case expects.
    return QStringLiteral("Wasserwerk ").repeated(6000) + QStringLiteral("Ende");
}

QString longCaption()
{
    // One sentence four times over, with the trailing space trimmed, so the caption is a single
    // line of words joined by single spaces. The cases expect it to overflow at 12 points and to
    // fit at 8 points.
    return QStringLiteral(
               "Die Eingabe der Wasserwerte erfolgt in der Tabelle links oben im Fenster. ")
        .repeated(4)
        .trimmed();
}

// Every line ends in CR LF, the last one included, just as record() ends its lines. A list of five
// strings therefore stands in for one hand-made five-line record, with any of its lines broken or
// left out.
QString lines(const QStringList& list)
{
    return list.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Built anew at each call. brokenFolders_data takes only names and indices from it, and
// brokenFolders fetches its case by that index from a second call, so the list must come out in
// the same order every time.
std::vector<Case> cases()
{
    // A whole record on one line: the same ten fields (picture, two carried numbers, font size,
    // bold flag, two carried numbers, two more, caption) that record() spreads over five lines.
    // The reader counts fields regardless of line breaks, so both forms make one record each.
    const QString oneLine = QStringLiteral("a.png,0,0,12,falsch,0,0,0,0,Text");
    return {
        {"clean demo", [](const TempAppDir&) {}, {}},
        {"missing comma between font size and bold flag",
         [](const TempAppDir& d) {
             script(d, 1, withSecond(lines({"b.jpg", "0,0", "12falsch,0,0", "0,0", "Text"})));
         },
         {{"tv_1.dmo", 8, E, "missing-comma", "a comma seems to be missing in line 8"},
          {"tv_1.dmo", 17, E, "incomplete-record", "has only 9 of 10 fields"}}},
        {"missing comma between carried numbers",
         [](const TempAppDir& d) {
             script(d, 1, withSecond(lines({"b.jpg", "0 0", "12,falsch,0,0", "0,0", "Text"})));
         },
         {{"tv_1.dmo", 7, E, "missing-comma", "a comma seems to be missing in line 7"},
          {"tv_1.dmo", 17, E, "incomplete-record", "has only 9 of 10 fields"}}},
        {"missing comma in the last record",
         [](const TempAppDir& d) {
             script(d, 1,
                    record("a.png") + record("b.jpg") + record("a.png") +
                        lines({"b.jpg", "0,0", "12,falsch,0 0", "0,0", "Text"}));
         },
         {{"tv_1.dmo", 18, E, "missing-comma", "a comma seems to be missing in line 18"},
          {"tv_1.dmo", 16, E, "incomplete-record", "has only 9 of 10 fields"}}},
        {"decimal comma in a font size",
         [](const TempAppDir& d) {
             script(d, 1, withSecond(lines({"b.jpg", "0,0", "12,5,falsch,0,0", "0,0", "Text"})));
         },
         {{"tv_1.dmo", 8, E, "decimal-comma",
           "one field too many in line 8 (a decimal comma? write 12.5, not 12,5): "
           "\"12,5,falsch,0,0\""},
          {"tv_1.dmo", 20, E, "incomplete-record", "has only 1 of 10 fields"}}},
        {"decimal comma in a font size, records of one line each",
         [oneLine](const TempAppDir& d) {
             script(d, 1, lines({oneLine, "b.jpg,0,0,10,5,falsch,0,0,0,0,Text", oneLine}));
         },
         {{"tv_1.dmo", 2, E, "decimal-comma", "(a decimal comma? write 10.5, not 10,5)"},
          {"tv_1.dmo", 3, E, "incomplete-record", "has only 1 of 10 fields"}}},
        {"decimal comma in the only record",
         [](const TempAppDir& d) {
             script(d, 3, lines({"a.png", "0,0", "10,5,wahr,0,0", "0,0", "A"}));
         },
         {{"tv_3.dmo", 3, E, "decimal-comma",
           "one field too many in line 3 (a decimal comma? write 10.5, not 10,5)"},
          {"tv_3.dmo", 5, E, "incomplete-record", "has only 1 of 10 fields"}}},
        {"comma between carried numbers is no decimal comma",
         [oneLine](const TempAppDir& d) {
             // The extra field comes before the font size, among the carried numbers. Such a comma
             // is expected to be reported as extra-comma with no decimal-comma hint, even though
             // "0,12" could be read as a number with a decimal comma.
             script(d, 1, lines({oneLine, "b.jpg,0,0,0,12,falsch,0,0,0,0,Text", oneLine}));
         },
         {{"tv_1.dmo", 2, E, "extra-comma", "one field too many in line 2 (an extra comma?)"},
          {"tv_1.dmo", 3, E, "incomplete-record", "has only 1 of 10 fields"}}},
        {"caption with a comma but without quotes",
         [](const TempAppDir& d) {
             script(d, 1,
                    record("a.png", "12", "falsch", "Calcium, Magnesium") + record("b.jpg") +
                        record("a.png") + record("b.jpg"));
         },
         {{"tv_1.dmo", 5, E, "comma-in-caption",
           "one field too many in line 5 (a comma in the caption? put the caption in double "
           "quotes): \"Calcium, Magnesium\""},
          {"tv_1.dmo", 20, E, "incomplete-record", "has only 1 of 10 fields"}}},
        {"caption with two commas, records of one line each",
         [oneLine](const TempAppDir& d) {
             script(d, 1,
                    lines({"a.png,0,0,12,falsch,0,0,0,0,Calcium, Magnesium, Kalium", oneLine}));
         },
         {{"tv_1.dmo", 1, E, "comma-in-caption",
           "2 fields too many in line 1 (a comma in the caption? put the caption in double "
           "quotes)"},
          {"tv_1.dmo", 2, E, "incomplete-record", "has only 2 of 10 fields"}}},
        {"empty line between records",
         [](const TempAppDir& d) {
             script(d, 1, record("a.png") + "\r\n" + record("b.jpg") + record("a.png"));
         },
         {{"tv_1.dmo", 6, E, "empty-line",
           "empty line 6 counts as a field: one field too many before line 7"},
          {"tv_1.dmo", 16, E, "incomplete-record", "has only 1 of 10 fields"}}},
        {"picture line left out",
         [](const TempAppDir& d) {
             script(d, 1, withSecond(lines({"0,0", "12,falsch,0,0", "0,0", "Text"})));
         },
         {{"tv_1.dmo", 6, E, "missing-field",
           "a field seems to be missing before line 6: field 1 (picture name)"},
          {"tv_1.dmo", 16, E, "incomplete-record", "has only 9 of 10 fields"}}},
        {"line of two carried numbers left out",
         [](const TempAppDir& d) {
             script(d, 1, withSecond(lines({"b.jpg", "0,0", "12,falsch,0,0", "Text"})));
         },
         {{"tv_1.dmo", 9, E, "missing-field",
           "2 fields seem to be missing before line 9: field 8, field 9"},
          {"tv_1.dmo", 16, E, "incomplete-record", "has only 8 of 10 fields"}}},
        {"missing comma made up for by an extra one",
         [](const TempAppDir& d) {
             script(d, 1,
                    lines({"a.png", "0,0", "12 falsch,0,0", "0,0", "Text", "b.jpg", "0,0,0",
                           "12,falsch,0,0", "0,0", "Text"}) +
                        record("a.png"));
         },
         {{"tv_1.dmo", 3, E, "missing-comma",
           "a comma seems to be missing in line 3: \"12 falsch,0,0\"; slides 1 to 2 read shifted "
           "fields"},
          {"tv_1.dmo", 7, E, "extra-comma", "one field too many in line 7"}}},
        {"text that is no script",
         [](const TempAppDir& d) {
             script(d, 1,
                    QStringLiteral("Sehr geehrte Damen und Herren,\r\nanbei die Unterlagen.\r\n")
                        .repeated(8));
         },
         {{"tv_1.dmo", 1, E, "not-a-script", "this does not look like a demo script"}}},
        {"missing comma in records of one line each",
         [oneLine](const TempAppDir& d) {
             script(
                 d, 1,
                 lines({oneLine, "b.jpg,0,0,12 falsch,0,0,0,0,Text", oneLine, oneLine, oneLine}));
         },
         {{"tv_1.dmo", 2, E, "missing-comma", "a comma seems to be missing in line 2"},
          {"tv_1.dmo", 5, E, "incomplete-record", "has only 9 of 10 fields"}}},
        {"missing picture on a line with a missing comma",
         [oneLine](const TempAppDir& d) {
             script(d, 1, lines({oneLine, "fehlt.png,0,0,12 falsch,0,0,0,0,Text", oneLine}));
         },
         {{"tv_1.dmo", 2, E, "missing-comma", "a comma seems to be missing in line 2"},
          {"tv_1.dmo", 2, E, "missing-picture", "picture \"fehlt.png\" does not exist"},
          {"tv_1.dmo", 3, E, "incomplete-record", "has only 9 of 10 fields"}}},
        {"extra comma in records of one line each",
         [oneLine](const TempAppDir& d) {
             script(d, 1, lines({oneLine, "b.jpg,0,0,12,falsch,0,0,,0,0,Text", oneLine, oneLine}));
         },
         {{"tv_1.dmo", 2, E, "extra-comma", "one field too many in line 2"},
          {"tv_1.dmo", 4, E, "incomplete-record", "has only 1 of 10 fields"}}},
        {"bold flag that is a different word",
         [](const TempAppDir& d) { script(d, 1, withSecond(record("b.jpg", "12", "ja"))); },
         {{"tv_1.dmo", 8, E, "bold-flag", "bold flag \"ja\" is neither \"wahr\" nor \"falsch\""}}},
        {"font size that is a word",
         [](const TempAppDir& d) { script(d, 1, withSecond(record("b.jpg", "zwölf"))); },
         {{"tv_1.dmo", 8, E, "font-size-not-number",
           "font size \"zwölf\" is no number: the caption keeps the size of the slide before"}}},
        {"font size with a unit",
         [](const TempAppDir& d) { script(d, 1, withSecond(record("b.jpg", "12pt"))); },
         {{"tv_1.dmo", 8, W, "font-size-not-plain",
           "font size \"12pt\" is not a plain number: the program reads 12"}}},
        {"caption of more lines than the caption band shows",
         [](const TempAppDir& d) {
             script(d, 1,
                    withSecond(record("b.jpg", "14", "wahr",
                                      "\"Eins\r\nZwei\r\nDrei\r\nVier\r\nFünf\r\nSechs\"")));
         },
         {{"tv_1.dmo", 10, W, "caption-overflow",
           "the caption does not fit: at 14 points bold the caption band shows 3 lines of it; "
           "not seen: \"Vier Fünf Sechs\""}}},
        {"caption too long for the caption band",
         [](const TempAppDir& d) {
             // Only the start of the "not seen" part is matched, because its exact words depend on
             // how the caption band wraps.
             script(d, 1, withSecond(record("b.jpg", "12", "falsch", longCaption())));
         },
         {{"tv_1.dmo", 10, W, "caption-overflow",
           "at 12 points the caption band shows 4 lines of it; not seen: \""}}},
        {"long caption that fits at a smaller size",
         [](const TempAppDir& d) {
             // The same caption at 8 points must give no finding at all, not even a smaller
             // overflow.
             script(d, 1, withSecond(record("b.jpg", "8", "falsch", longCaption())));
         },
         {}},
        {"font size left out keeps the size before",
         [](const TempAppDir& d) {
             // An empty quoted font size keeps the 14 points of slide 1. The six-line caption is
             // therefore measured at 14 points bold, as in the overflow case above, and shows 3
             // lines.
             script(d, 1,
                    record("a.png", "14", "wahr") +
                        record("b.jpg", "\"\"", "wahr",
                               "\"Eins\r\nZwei\r\nDrei\r\nVier\r\nFünf\r\nSechs\""));
         },
         {{"tv_1.dmo", 8, E, "font-size-not-number",
           "font size \"\" is no number: the caption keeps the size of the slide"},
          {"tv_1.dmo", 10, W, "caption-overflow",
           "at 14 points bold the caption band shows 3 lines of it"}}},
        {"picture name without an extension",
         [](const TempAppDir& d) { script(d, 1, withSecond(record("bild01"))); },
         {{"tv_1.dmo", 6, E, "picture-without-extension",
           "picture name \"bild01\" has no extension"}}},
        {"picture name longer than 15 characters",
         [](const TempAppDir& d) {
             // The file exists under its full name, so the only finding is the cut. The program is
             // expected to look for just the first 15 characters.
             d.write("tvpics/ein_langer_bildname.png", picture(8, 8, "PNG"));
             script(d, 1, withSecond(record("ein_langer_bildname.png")));
         },
         {{"tv_1.dmo", 6, E, "long-picture-name",
           "longer than 15 characters: the program cuts it to \"ein_langer_bild\""}}},
        {"picture that does not exist",
         [](const TempAppDir& d) { script(d, 1, withSecond(record("fehlt.png"))); },
         {{"tv_1.dmo", 6, E, "missing-picture",
           "picture \"fehlt.png\" does not exist in tvpics/"}}},
        {"picture in another letter case",
         [](const TempAppDir& d) { script(d, 1, withSecond(record("B.JPG"))); },
         {{"tv_1.dmo", 6, W, "picture-letter-case",
           "exists only in another letter case, as \"b.jpg\""}}},
        {"picture that is no picture",
         [](const TempAppDir& d) {
             // Text bytes under a .png name, to be reported as unreadable rather than undecodable.
             d.write("tvpics/kaputt.png", "this is no picture at all");
             script(d, 1, withSecond(record("kaputt.png")));
         },
         {{"tv_1.dmo", 6, E, "unreadable-picture", "picture \"kaputt.png\" cannot be read"}}},
        {"JPEG that ends early",
         [](const TempAppDir& d) {
             // Only the first half of an encoded 320 × 240 JPEG is kept, so its header is intact
             // and its data ends early.
             const QByteArray jpeg = picture(320, 240, "JPEG");
             d.write("tvpics/halb.jpg", jpeg.left(jpeg.size() / 2));
             script(d, 1, withSecond(record("halb.jpg")));
         },
         {{"tv_1.dmo", 6, E, "undecodable-picture",
           "picture \"halb.jpg\" cannot be decoded: the picture file ends early"}}},
        {"bitmap with a broken header",
         [](const TempAppDir& d) {
             // The first 14 bytes, the BMP file header, stay as they are. The next twelve bytes,
             // the start of the info header with its size, width and height, are each set to 0x7f.
             QByteArray bmp = picture(64, 48, "BMP");
             for (qsizetype i = 14; i < 26; ++i)
                 bmp[i] = 0x7f;
             d.write("tvpics/kaputt.bmp", bmp);
             script(d, 1, withSecond(record("kaputt.bmp")));
         },
         {{"tv_1.dmo", 6, E, "unreadable-picture",
           "\"kaputt.bmp\" cannot be read: a BMP file whose header is damaged"}}},
        {"PNG cut off",
         [](const TempAppDir& d) {
             // Noise barely compresses, so the PNG stays large and the cut at half its size falls
             // inside the image data, not in the header.
             const QByteArray png = testkit::encoded(testkit::noise({300, 300}), "PNG");
             d.write("tvpics/halb.png", png.left(png.size() / 2));
             script(d, 1, withSecond(record("halb.png")));
         },
         {{"tv_1.dmo", 6, E, "undecodable-picture",
           "\"halb.png\" cannot be decoded: damaged PNG data"}}},
        {"empty picture file",
         [](const TempAppDir& d) {
             // A zero-byte file is expected to be reported as empty, not as damaged.
             d.write("tvpics/leer.jpg", "");
             script(d, 1, withSecond(record("leer.jpg")));
         },
         {{"tv_1.dmo", 6, E, "unreadable-picture",
           "\"leer.jpg\" cannot be read: the file is empty"}}},
        {"JPEG cut off, its end marker appended",
         [](const TempAppDir& d) {
             // The finding names a byte position, of which only the words before it are matched.
             d.write("tvpics/halb.jpg", testkit::cutJpegWithEnd());
             script(d, 1, withSecond(record("halb.jpg")));
         },
         {{"tv_1.dmo", 6, E, "undecodable-picture",
           "picture \"halb.jpg\" cannot be decoded: damaged at byte"}}},
        {"progressive JPEG claiming 20000 x 20000",
         [](const TempAppDir& d) {
             // The header's claimed size drives the finding: the picture would take gigabytes,
             // more than the 256 MB limit.
             d.write("tvpics/riesig.jpg", testkit::progressiveClaiming({20000, 20000}));
             script(d, 1, withSecond(record("riesig.jpg")));
         },
         {{"tv_1.dmo", 6, E, "undecodable-picture",
           "GB, more than the 256 MB a picture may take"}}},
        {"progressive JPEG of too many scans",
         [](const TempAppDir& d) {
             // The finding is expected to name the limit of 100 scans.
             d.write("tvpics/scans.jpg", testkit::manyScans());
             script(d, 1, withSecond(record("scans.jpg")));
         },
         {{"tv_1.dmo", 6, E, "undecodable-picture",
           "cannot be decoded: a progressive JPEG of more than 100 scans"}}},
        {"12-bit JPEG",
         [](const TempAppDir& d) {
             // An unreadable picture, not an undecodable one: a 12-bit JPEG is refused before its
             // data is read.
             d.write("tvpics/tief.jpg", testkit::twelveBitJpeg());
             script(d, 1, withSecond(record("tief.jpg")));
         },
         {{"tv_1.dmo", 6, E, "unreadable-picture",
           "picture \"tief.jpg\" cannot be read: a 12-bit JPEG: only 8-bit JPEGs can be "
           "shown"}}},
        {"picture larger than the display area",
         [](const TempAppDir& d) {
             d.write("tvpics/gross.jpg", picture(1024, 768, "JPEG"));
             script(d, 1, withSecond(record("gross.jpg")) + record("gross.jpg"));
         },
         {{"tv_1.dmo", 6, W, "picture-scaled-down",
           "\"gross.jpg\" is 1024x768 pixels, larger than the display area of 1020x600 "
           "pixels: it will be scaled down"}}},
        {"picture that just fits",
         [](const TempAppDir& d) {
             // Exactly the display area of 1020 × 600: no warning. The two cases after it step one
             // pixel over in each direction.
             d.write("tvpics/passt.png", picture(1020, 600, "PNG"));
             script(d, 1, withSecond(record("passt.png")));
         },
         {}},
        {"picture one pixel too wide",
         [](const TempAppDir& d) {
             d.write("tvpics/breit.png", picture(1021, 600, "PNG"));
             script(d, 1, withSecond(record("breit.png")));
         },
         {{"tv_1.dmo", 6, W, "picture-scaled-down", "1021x600 pixels"}}},
        {"picture one pixel too high",
         [](const TempAppDir& d) {
             d.write("tvpics/hoch.png", picture(1020, 601, "PNG"));
             script(d, 1, withSecond(record("hoch.png")));
         },
         {{"tv_1.dmo", 6, W, "picture-scaled-down", "1020x601 pixels"}}},
        {"picture in a folder, named with a Windows separator",
         [](const TempAppDir& d) {
             // The names with a backslash and with a slash must both reach the same file, so it is
             // neither missing nor unused.
             d.write("tvpics/bilder/c.png", picture(8, 8, "PNG"));
             script(d, 1, withSecond(record("bilder\\c.png")) + record("bilder/c.png"));
         },
         {}},
        {"picture in a folder in another letter case",
         [](const TempAppDir& d) {
             // The warning quotes the stored spelling with a forward slash, the letter case of the
             // folder included.
             d.write("tvpics/Bilder/C.png", picture(8, 8, "PNG"));
             script(d, 1, withSecond(record("bilder\\c.png")));
         },
         {{"tv_1.dmo", 6, W, "picture-letter-case",
           "picture \"bilder\\c.png\" exists only in another letter case, as \"Bilder/C.png\""}}},
        {"picture missing from its folder",
         [](const TempAppDir& d) {
             d.write("tvpics/bilder/c.png", picture(8, 8, "PNG"));
             script(d, 1, withSecond(record("bilder\\d.png")));
         },
         {{"tv_1.dmo", 6, E, "missing-picture",
           "picture \"bilder\\d.png\" does not exist in tvpics/"},
          {"tvpics/bilder/c.png", 0, W, "unused-picture", "picture is not used by any script"}}},
        {"picture name leading out of tvpics",
         [](const TempAppDir& d) { script(d, 1, withSecond(record("..\\b.jpg"))); },
         {{"tv_1.dmo", 6, E, "unsafe-picture-name",
           "picture name \"..\\b.jpg\" is refused: it must name a file inside tvpics/"}}},
        {"absolute picture name",
         [](const TempAppDir& d) { script(d, 1, withSecond(record("/tmp/b.jpg"))); },
         {{"tv_1.dmo", 6, E, "unsafe-picture-name", "picture name \"/tmp/b.jpg\" is refused"}}},
        {"picture name with a drive letter",
         [](const TempAppDir& d) { script(d, 1, withSecond(record("c:\\b.jpg"))); },
         {{"tv_1.dmo", 6, E, "unsafe-picture-name", "picture name \"c:\\b.jpg\" is refused"}}},
        {"picture name left empty",
         [](const TempAppDir& d) { script(d, 1, withSecond(record("\"\""))); },
         {{"tv_1.dmo", 6, E, "empty-picture-name", "the slide has no picture name"}}},
        {"missing scripts",
         [](const TempAppDir& d) {
             QFile::remove(d.path() + "tv_5.dmo");
             QFile::remove(d.path() + "tv_7.dmo");
         },
         {{"tv_5.dmo", 0, E, "missing-script",
           "missing: the menu will show the hint \"Die Demo ist nicht komplett"},
          {"tv_7.dmo", 0, E, "missing-script", "missing: the menu will show the hint"}}},
        {"script in another letter case",
         [](const TempAppDir& d) { QFile::rename(d.path() + "tv_2.dmo", d.path() + "TV_2.DMO"); },
         {}},
        {"empty script",
         [](const TempAppDir& d) { script(d, 2, ""); },
         {{"tv_2.dmo", 0, E, "empty-script", "the script is empty"}}},
        {"script of blank lines",
         [](const TempAppDir& d) { script(d, 2, "\r\n  \r\n\r\n"); },
         {{"tv_2.dmo", 0, E, "empty-script", "the script is empty"}}},
        {"script saved as UTF-8",
         [](const TempAppDir& d) {
             d.write("tv_3.dmo",
                     (record("a.png") + record("b.jpg", "12", "falsch", "Härte")).toUtf8());
         },
         {{"tv_3.dmo", 10, E, "utf8-script",
           "saved as UTF-8, not as Windows-1252 text: umlauts would show "
           "wrong (\"Ã¤\" instead of \"ä\"); convert it with: dmo-check --fix-encoding /"},
          {"tv_3.dmo", 10, E, "garbled-caption",
           "the caption shows UTF-8 text read as Windows-1252: \"HÃ¤rte\" instead of "
           "\"Härte\""}}},
        {"script saved as UTF-8 with a character Windows-1252 cannot hold",
         [](const TempAppDir& d) {
             d.write("tv_3.dmo", (record("a.png", "12", "falsch", "Härte") +
                                  record("b.jpg", "12", "falsch", "Eingabe → Ergebnis"))
                                     .toUtf8());
         },
         {{"tv_3.dmo", 5, E, "utf8-script",
           "umlauts would show wrong (\"Ã¤\" instead of \"ä\"); line 10 holds \"→\" (U+2192), "
           "which Windows-1252 cannot hold: replace it, then convert the script with: dmo-check "
           "--fix-encoding /"},
          {"tv_3.dmo", 5, E, "garbled-caption", ": \"HÃ¤rte\" instead of \"Härte\""}}},
        {"every caption of a UTF-8 script that shows it",
         [](const TempAppDir& d) {
             d.write("tv_3.dmo", (record("a.png", "12", "falsch", "Härte") +
                                  record("b.jpg", "12", "falsch", "Leitfähigkeit und Größe") +
                                  record("a.png", "12", "falsch", "Ende") +
                                  record("b.jpg", "12", "falsch", "„Zitat“ für Sie"))
                                     .toUtf8());
         },
         {{"tv_3.dmo", 5, E, "utf8-script", "umlauts would show wrong (\"Ã¤\" instead of \"ä\")"},
          {"tv_3.dmo", 5, E, "garbled-caption", ": \"HÃ¤rte\" instead of \"Härte\""},
          {"tv_3.dmo", 10, E, "garbled-caption",
           ": \"LeitfÃ¤higkeit\" instead of \"Leitfähigkeit\", and 1 more word like it"},
          {"tv_3.dmo", 20, E, "garbled-caption",
           ": \"â€žZitatâ€œ\" instead of \"„Zitat“\", and 1 more word like it"}}},
        {"UTF-8 text in a Windows-1252 script",
         [](const TempAppDir& d) {
             script(d, 3,
                    record("a.png", "12", "falsch", "Härte") +
                        record("b.jpg", "12", "falsch", "fÃ¼r alle"));
         },
         {{"tv_3.dmo", 10, E, "utf8-script",
           "the script is saved partly as UTF-8, partly as Windows-1252 text (line 5): umlauts "
           "in UTF-8 would show wrong (\"Ã¼\" instead of \"ü\"); retype them in an editor that "
           "saves Windows-1252"},
          {"tv_3.dmo", 10, E, "garbled-caption", ": \"fÃ¼r\" instead of \"für\""}}},
        {"typographic quotes after ß and Ü in a Windows-1252 script",
         [](const TempAppDir& d) {
             // Windows-1252 text in which ß and Ü stand before typographic quotes is expected to
             // give no finding at all.
             script(d, 3,
                    record("a.png", "12", "falsch", "„Fuß“ und „Maß”") +
                        record("b.jpg", "12", "falsch", "ÜBER „ÄÖÜ“ – für Sie"));
         },
         {}},
        {"script saved as UTF-16",
         [](const TempAppDir& d) {
             // The two bytes FF FE are the UTF-16 byte order mark. The text follows as raw UTF-16
             // code units, two bytes per character, in the host's byte order.
             const QString text = cleanScript();
             QByteArray bytes("\xFF\xFE");
             bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
             d.write("tv_3.dmo", bytes);
         },
         {{"tv_3.dmo", 0, E, "utf16-script",
           "saved as UTF-16 (\"Unicode\") text, not as Windows-1252 text: the program cannot "
           "read its fields; convert it with: dmo-check --fix-encoding /"}}},
        {"script saved as UTF-16 without a byte order mark",
         [](const TempAppDir& d) {
             // The same bytes without the mark: the expected advice changes from converting with
             // --fix-encoding to saving as ANSI.
             const QString text = cleanScript();
             d.write("tv_3.dmo",
                     QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
         },
         {{"tv_3.dmo", 0, E, "utf16-script",
           "cannot read its fields; save it as Windows-1252 (\"ANSI\") text"}}},
        {"text after a closing quote",
         [](const TempAppDir& d) {
             // A field that ends at a closing quote drops whatever follows it on the line.
             script(
                 d, 1,
                 withSecond(record("b.jpg", "12", "falsch", "\"Calcium, Magnesium\" und Kalium")));
         },
         {{"tv_1.dmo", 10, E, "text-after-quote",
           "text after the closing quote is dropped: \"und Kalium\""}}},
        {"script with a UTF-8 byte order mark",
         [](const TempAppDir& d) { d.write("tv_3.dmo", "\xEF\xBB\xBF" + cp1252(cleanScript())); },
         {{"tv_3.dmo", 1, E, "byte-order-mark",
           "starts with a UTF-8 byte order mark (the bytes EF BB BF that editors such as Notepad "
           "write before UTF-8 text): the program reads it as part of the first picture name and "
           "looks for \"ï»¿a.png\" instead of \"a.png\"; convert it with: dmo-check "
           "--fix-encoding /"}}},
        {"byte order mark before a missing picture",
         [](const TempAppDir& d) {
             d.write("tv_3.dmo", "\xEF\xBB\xBF" + cp1252(record("fehlt.png") + record("a.png")));
         },
         {{"tv_3.dmo", 1, E, "byte-order-mark",
           "looks for \"ï»¿fehlt.png\" instead of \"fehlt.png\""},
          {"tv_3.dmo", 1, E, "missing-picture",
           "picture \"fehlt.png\" does not exist in tvpics/"}}},
        {"byte order mark and umlauts in UTF-8",
         [](const TempAppDir& d) {
             d.write("tv_3.dmo",
                     "\xEF\xBB\xBF" +
                         (record("a.png") + record("b.jpg", "12", "falsch", "Härte")).toUtf8());
         },
         {{"tv_3.dmo", 1, E, "byte-order-mark", "looks for \"ï»¿a.png\" instead of \"a.png\""},
          {"tv_3.dmo", 10, E, "utf8-script", "saved as UTF-8, not as Windows-1252 text"},
          {"tv_3.dmo", 10, E, "garbled-caption", "\"HÃ¤rte\" instead of \"Härte\""}}},
        {"last record without its caption",
         [](const TempAppDir& d) {
             // 39 fields: the last record has 9, and the message names slide 4 and field 10 as
             // missing.
             script(d, 1,
                    record("a.png") + record("b.jpg") + record("a.png") +
                        lines({"b.jpg", "0,0", "12,falsch,0,0", "0,0"}));
         },
         {{"tv_1.dmo", 16, E, "incomplete-record",
           "the last record (slide 4) has only 9 of 10 fields; missing: field 10 (caption)"}}},
        {"unused picture",
         [](const TempAppDir& d) {
             // The second name has more than 15 characters. Since script names are cut to 15, its
             // message says no script can name it.
             d.write("tvpics/alt.png", picture(8, 8, "PNG"));
             d.write("tvpics/ein_sehr_langer_name.png", picture(8, 8, "PNG"));
         },
         {{"tvpics/alt.png", 0, W, "unused-picture", "picture is not used by any script"},
          {"tvpics/ein_sehr_langer_name.png", 0, W, "unused-picture",
           "longer than 15 characters, so no script"}}},
        {"quote never closed",
         [](const TempAppDir& d) {
             script(d, 1,
                    record("a.png") + record("b.jpg") +
                        record("a.png", "12", "falsch", "\"Calcium, Magnesium") + record("b.jpg"));
         },
         {{"tv_1.dmo", 15, E, "unclosed-quote",
           "the double quote that opens a field in line 15 is never closed"}}},
        {"pictures folder missing",
         [](const TempAppDir& d) { QDir(d.path() + "tvpics").removeRecursively(); },
         {{"tvpics/", 0, E, "pictures-folder-missing", "the pictures folder is missing"}}},
        {"pictures folder without read permission",
         [](const TempAppDir& d) {
             // Leaves the owner only write permission on the folder, without read or search.
             QFile::setPermissions(d.path() + "tvpics", QFileDevice::WriteOwner);
         },
         {{"tvpics/", 0, E, "pictures-folder-unreadable", "the pictures folder cannot be read"}}},
        {"pictures folder in another letter case",
         [](const TempAppDir& d) { QDir(d.path()).rename("tvpics", "TVPics"); },
         {{"tvpics/", 0, E, "pictures-folder-letter-case",
           "the pictures folder is named \"TVPics/\""}}},
        {"script without read permission",
         [](const TempAppDir& d) {
             // Removes every permission, so the script exists but cannot be opened.
             QFile::setPermissions(d.path() + "tv_6.dmo", QFileDevice::Permissions());
         },
         {{"tv_6.dmo", 0, E, "unreadable-script", "permission to read it is missing"}}},
        {"script that is a pipe",
         [](const TempAppDir& d) {
             QFile::remove(d.path() + "tv_6.dmo");
             // mkfifo puts a named pipe where tv_6.dmo was. The expected message shows the checker
             // recognises it as such rather than reading from it.
             QVERIFY(mkfifo(QFile::encodeName(d.path() + "tv_6.dmo").constData(), 0644) == 0);
         },
         {{"tv_6.dmo", 0, E, "unreadable-script", "it is a named pipe, not a file"}}},
        {"script that is a link",
         [](const TempAppDir& d) {
             // The real file gets a name outside the tv_<n>.dmo pattern, so only the link, not
             // sechs.dmo, draws a finding.
             QDir(d.path()).rename("tv_6.dmo", "sechs.dmo");
             d.link(d.path() + "sechs.dmo", "tv_6.dmo");
         },
         {{"tv_6.dmo", 0, E, "unreadable-script",
           "it is a symbolic link, which the program does not follow"}}},
        {"caption longer than the program keeps",
         [](const TempAppDir& d) {
             script(d, 1, withSecond(record("b.jpg", "12", "falsch", longerThanKept())));
         },
         {{"tv_1.dmo", 10, W, "caption-cut",
           "the caption is 66004 characters long: the program keeps its first 65536 characters "
           "and cuts the other 468"},
          {"tv_1.dmo", 10, W, "caption-overflow", "the caption does not fit"}}},
        {"picture name longer than a finding quotes",
         [](const TempAppDir& d) {
             // The name is 60 × 4 + 4 = 244 characters. The finding quotes 49 × 4 + 3 = 199 of
             // them before an ellipsis, and the program's 15-character cut gives
             // "bildbildbildbil".
             script(d, 1, withSecond(record(QString("bild").repeated(60) + ".jpg")));
         },
         {{"tv_1.dmo", 6, E, "long-picture-name",
           "picture name \"" + QString("bild").repeated(49) +
               "bil…\" (244 characters) is "
               "longer than 15 characters: the program cuts it to \"bildbildbildbil\""}}},
        {"picture without read permission",
         [](const TempAppDir& d) {
             QFile::setPermissions(d.path() + "tvpics/b.jpg", QFileDevice::Permissions());
         },
         {{"tv_1.dmo", 6, E, "unreadable-picture", "picture \"b.jpg\" cannot be read"}}},
        {"script that is a folder",
         [](const TempAppDir& d) {
             // A folder takes the script's name, and the finding says so instead of reporting the
             // script as missing.
             QFile::remove(d.path() + "tv_4.dmo");
             d.mkdir("tv_4.dmo");
         },
         {{"tv_4.dmo", 0, E, "unreadable-script", "it is a folder, not a script"}}},
    };
}

// Used only to print the whole report into failure messages.
QString describe(const dmo_check::Report& report)
{
    return dmo_check::textReport(report);
}

// The code is compared by its name string, the same spelling the cases and the manual use, and the
// message only has to contain the phrase.
bool matches(const dmo_check::Finding& f, const Expected& e)
{
    return f.file == e.file && f.line == e.line && f.severity == e.severity &&
           dmo_check::codeName(f.code) == e.code && f.message.contains(e.phrase);
}

// Every finding is expected, and every expected finding is there.
void compareFindings(const dmo_check::Report& report, const std::vector<Expected>& expected)
{
    // A case that lists even one short-estimate warning must list all of them; otherwise every
    // short-estimate finding is skipped.
    const bool estimatesListed =
        std::any_of(expected.begin(), expected.end(),
                    [](const Expected& e) { return e.code == QStringLiteral("short-estimate"); });
    // Each expected finding can be claimed by one actual finding only, the first unclaimed one
    // that matches. Two identical findings in the report therefore need two entries in the case.
    std::vector<bool> found(expected.size(), false);
    for (const dmo_check::Finding& f : report.findings) {
        if (f.code == dmo_check::Code::ShortEstimate && !estimatesListed)
            continue;
        bool known = false;
        for (std::size_t k = 0; k < expected.size(); ++k)
            if (!found[k] && matches(f, expected[k])) {
                found[k] = known = true;
                break;
            }
        // QVERIFY2 returns from compareFindings at the first unexpected finding, so later misses
        // are not reported in the same run.
        QVERIFY2(known, qPrintable("unexpected finding in:\n" + describe(report)));
    }
    // A second pass reports every expected finding that no actual finding claimed.
    for (std::size_t k = 0; k < expected.size(); ++k)
        QVERIFY2(found[k], qPrintable(QStringLiteral("missing %1:%2 [%3] \"%4\" in:\n")
                                          .arg(expected[k].file)
                                          .arg(expected[k].line)
                                          .arg(expected[k].code, expected[k].phrase) +
                                      describe(report)));
}

} // namespace

// QTest runs the private slots in declaration order, and each slot named with _data supplies the
// rows for the slot of the same name without it.
class TestChecker : public QObject {
    Q_OBJECT
private slots:
    void brokenFolders_data();
    void brokenFolders();
    void moduleSummary();
    void estimateWarnings_data();
    void estimateWarnings();
    void garbledText_data();
    void garbledText();
    void codesListedOnce();
    void playlistLimit();
    void exitStatus_data();
    void exitStatus();
    void json();
    void textShowsControlCharactersEscaped();
    void manyAlikeSummedUp_data();
    void manyAlikeSummedUp();
    void fieldKinds_data();
    void fieldKinds();
    void scriptOfTheLargestSizeInBoundedMemory();
    void namesThatAreNotUtf8();
};

void TestChecker::brokenFolders_data()
{
    // One row per case, tagged with its name and carrying only its index into cases().
    QTest::addColumn<int>("index");
    const auto all = cases();
    for (std::size_t i = 0; i < all.size(); ++i)
        QTest::newRow(all[i].name) << static_cast<int>(i);
}

void TestChecker::brokenFolders()
{
    QFETCH(int, index);
    // A copy from a fresh cases() call, so the change lambda and the expected findings stay alive
    // for the whole test.
    const Case c = cases()[static_cast<std::size_t>(index)];
    TempAppDir dir;
    writeCleanDemo(dir);
    // The clean demo must be in place first, since every change edits it.
    c.change(dir);
    // The lambda keeps the HonourFilePermissions object alive exactly for the call to checkFolder,
    // while the report can still be const.
    const dmo_check::Report report = [&] {
        HonourFilePermissions honour;
        return dmo_check::checkFolder(dir.path());
    }();
    // Even cases with locked files or folders expect the demo folder itself to be readable; only
    // the parts inside fail.
    QVERIFY(report.folderReadable);
    compareFindings(report, c.expected);
}

void TestChecker::moduleSummary()
{
    TempAppDir dir;
    writeCleanDemo(dir);
    QString twenty;
    for (int i = 0; i < 20; ++i)
        twenty += record(i % 2 ? "a.png" : "b.jpg");
    dir.write("tv_1.dmo", cp1252(twenty));
    // Without tv_6.dmo there is no module 6 row, and its slides are absent from the total.
    QFile::remove(dir.path() + "tv_6.dmo");

    const dmo_check::Report report = dmo_check::checkFolder(dir.path());
    // 20 slides of 10 s are 200 s, plus 40 s: 4 minutes. The whole demo: 20 + 6 × 10 slides,
    // 800 s plus 40 s: 14 minutes. Ten slides: 100 s, times 1.2: 2 minutes.
    struct Row {
        int module;
        QString script;
        int slides;
        int minutes;
    };
    // Rows follow the script numbers, with gaps where a script is missing, and end with the
    // whole-demo row: module 0 with no script name.
    const std::vector<Row> expected = {{1, "tv_1.dmo", 20, 4}, {2, "tv_2.dmo", 10, 2},
                                       {3, "tv_3.dmo", 10, 2}, {4, "tv_4.dmo", 10, 2},
                                       {5, "tv_5.dmo", 10, 2}, {7, "tv_7.dmo", 10, 2},
                                       {8, "tv_8.dmo", 10, 2}, {0, "", 80, 14}};
    QCOMPARE(report.modules.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const dmo_check::ModuleSummary& m = report.modules[i];
        QCOMPARE(m.module, expected[i].module);
        QCOMPARE(m.script, expected[i].script);
        QCOMPARE(m.slides, expected[i].slides);
        QCOMPARE(m.minutes, expected[i].minutes);
    }
    // The missing tv_6.dmo is the only error: no short-estimate warning applies, since every
    // module has ten slides or more.
    QCOMPARE(report.errors(), 1); // tv_6.dmo is missing
}

// "ca. 0 Minuten" and "ca. 1 Minuten" as the menu announces them (whole seconds per slide times
// slides, times 1.2 below 200 s, whole minutes rounded down): a warning for the module, and for
// "Gesamte Demo" (the folder itself) when all of it is that short, with the ten slides that
// make 2 minutes.
void TestChecker::estimateWarnings_data()
{
    QTest::addColumn<int>("slides");           // in tv_1.dmo
    QTest::addColumn<bool>("aloneInDemo");     // the other scripts removed
    QTest::addColumn<QStringList>("expected"); // file: message of each short-estimate warning

    // Builds one expected warning as "file: message", writing "slide" only when there is exactly
    // one.
    const auto said = [](const QString& file, const QString& what, int minutes, int slides) {
        return file + QStringLiteral(": the menu will say \"beträgt ca. %1 Minuten\" for %2 "
                                     "(%3 %4); with 10 slides or more it says \"beträgt ca. 2 "
                                     "Minuten\"")
                          .arg(minutes)
                          .arg(what)
                          .arg(slides)
                          .arg(slides == 1 ? "slide" : "slides");
    };
    const QString module = "this module";
    const QString whole = "\"Gesamte Demo\"";
    // 1 slide × 10 s × 1.2 = 12 s, which rounds down to 0 minutes. Likewise 4 slides give 48 s and
    // 0 minutes, 5 give 60 s and 1, 9 give 108 s and 1, and 10 give 120 s and 2, with no warning.
    QTest::newRow("one slide: 12 s") << 1 << false << QStringList{said("tv_1.dmo", module, 0, 1)};
    QTest::newRow("four slides: 48 s") << 4 << false << QStringList{said("tv_1.dmo", module, 0, 4)};
    QTest::newRow("five slides: 60 s") << 5 << false << QStringList{said("tv_1.dmo", module, 1, 5)};
    QTest::newRow("nine slides: 108 s")
        << 9 << false << QStringList{said("tv_1.dmo", module, 1, 9)};
    QTest::newRow("ten slides: 120 s") << 10 << false << QStringList{};
    // With the other scripts gone, the whole demo is just these four slides, so it draws its own
    // warning under an empty file name after the module's.
    QTest::newRow("four slides, the whole demo")
        << 4 << true << QStringList{said("tv_1.dmo", module, 0, 4), said("", whole, 0, 4)};
    QTest::newRow("nine slides, the whole demo")
        << 9 << true << QStringList{said("tv_1.dmo", module, 1, 9), said("", whole, 1, 9)};
    QTest::newRow("ten slides, the whole demo") << 10 << true << QStringList{};
}

void TestChecker::estimateWarnings()
{
    QFETCH(int, slides);
    QFETCH(bool, aloneInDemo);
    QFETCH(QStringList, expected);
    TempAppDir dir;
    writeCleanDemo(dir);
    QString text;
    // Alternating pictures, so the warnings collected below are the only short-estimate findings
    // and no picture is left unused.
    for (int i = 0; i < slides; ++i)
        text += record(i % 2 ? "a.png" : "b.jpg");
    script(dir, 1, text);
    // Removes tv_2 to tv_8: seven missing-script errors, which the last check counts.
    if (aloneInDemo)
        for (int n = 2; n <= 8; ++n)
            QFile::remove(dir.path() + QStringLiteral("tv_%1.dmo").arg(n));

    const dmo_check::Report report = dmo_check::checkFolder(dir.path());
    QStringList warnings;
    // Only short-estimate findings are kept, in report order. The list comparison below therefore
    // also checks that the module's warning comes before the whole demo's.
    for (const dmo_check::Finding& f : report.findings) {
        if (f.code != dmo_check::Code::ShortEstimate)
            continue;
        QCOMPARE(f.severity, Severity::Warning);
        QCOMPARE(f.line, 0);
        warnings << f.file + ": " + f.message;
    }
    QCOMPARE(warnings, expected);
    QCOMPARE(report.errors(), aloneInDemo ? 7 : 0); // the scripts removed
}

// Captions as the program shows them: UTF-8 read as Windows-1252 is found word by word, and
// Windows-1252 text whose characters only happen to make a UTF-8 sequence is not.
void TestChecker::garbledText_data()
{
    QTest::addColumn<QString>("caption"); // as shown
    QTest::addColumn<int>("words");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("meant");

    // Each row gives the caption as shown, how many garbled words it holds, and the first of them
    // as shown and as meant. Rows with 0 words expect both strings to stay empty.
    QTest::newRow("umlaut") << "Die Härte fÃ¼r alle" << 1 << "fÃ¼r"
                            << "für";
    QTest::newRow("two words") << "GrÃ¶ÃŸe und HÃ¤rte" << 2 << "GrÃ¶ÃŸe"
                               << "Größe";
    QTest::newRow("quotes") << "â€žZitatâ€œ" << 1 << "â€žZitatâ€œ"
                            << "„Zitat“";
    QTest::newRow("euro sign") << "10 â‚¬" << 1 << "â‚¬"
                               << "€";
    QTest::newRow("non-breaking space") << "10Â\u00a0km" << 1 << "10Â\u00a0km"
                                        << "10\u00a0km";
    // Text garbled twice is undone one step only: what is "meant" is still the once-garbled word.
    QTest::newRow("twice saved as UTF-8") << "fÃƒÂ¼r" << 1 << "fÃƒÂ¼r"
                                          << "fÃ¼r";
    QTest::newRow("umlauts in Windows-1252") << "Härte, Größe, Übung" << 0 << ""
                                             << "";
    QTest::newRow("ß before a quote") << "„Fuß“ und „Maß”" << 0 << ""
                                      << "";
    // A lone "Ã" before a space is ordinary French, not half of a UTF-8 sequence.
    QTest::newRow("capital A tilde alone") << "Ã la carte" << 0 << ""
                                           << "";
    // The pair would decode to a control character, which no one would have meant, so it is not
    // counted.
    QTest::newRow("a control character meant") << "xÂ\u0081y" << 0 << ""
                                               << "";
    // A 201-character word is quoted in a window: 40 characters before the garbled pair and 38
    // after it. That gives 80 characters shown and 79 meant.
    QTest::newRow("long word") << QString("x").repeated(100) + "Ã¤" + QString("y").repeated(100)
                               << 1 << QString("x").repeated(40) + "Ã¤" + QString("y").repeated(38)
                               << QString("x").repeated(40) + "ä" + QString("y").repeated(38);
}

void TestChecker::garbledText()
{
    QFETCH(QString, caption);
    QFETCH(int, words);
    QFETCH(QString, shown);
    QFETCH(QString, meant);
    // Works on the caption as a string: findGarbled returns the count of garbled words and the
    // first one, as shown and as meant.
    const dmo_check::GarbledText garbled = dmo_check::findGarbled(caption);
    QCOMPARE(garbled.words, words);
    QCOMPARE(garbled.shown, shown);
    QCOMPARE(garbled.meant, meant);
}

// Every kind of finding has a code of its own, lower case with hyphens, and `--codes` (the
// program's list), the manual page and the README list each of them.
void TestChecker::codesListedOnce()
{
    const auto read = [](const QString& name) {
        // TVDEMO_SOURCE_DIR is joined to the literal at compile time. A file that cannot be opened
        // reads as empty, which the QVERIFY below catches.
        QFile file(QStringLiteral(TVDEMO_SOURCE_DIR "/") + name);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QString manual = read("packaging/man/dmo-check.1");
    const QString readme = read("README.md");
    QVERIFY(!manual.isEmpty() && !readme.isEmpty());
    // --codes prints one line per kind of finding. Blank lines are dropped, so the count can be
    // compared with findingKinds().
    const QStringList listed = dmo_check::codesText().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(listed.size(), qsizetype(dmo_check::findingKinds().size()));

    QSet<QString> names;
    // Lower-case letters and digits in groups joined by single hyphens, with no leading, trailing
    // or doubled hyphen.
    const QRegularExpression form(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*$"));
    for (std::size_t i = 0; i < dmo_check::findingKinds().size(); ++i) {
        const dmo_check::FindingKind& kind = dmo_check::findingKinds()[i];
        const QString name = QString::fromLatin1(kind.name);
        QVERIFY2(form.match(name).hasMatch(), qPrintable(name));
        QVERIFY2(!names.contains(name), qPrintable("two kinds share " + name));
        names.insert(name);
        QCOMPARE(dmo_check::codeName(kind.code), name);
        // Line i of --codes must start with kind i's name and a space, so the listing keeps the
        // order of findingKinds().
        QVERIFY2(listed[qsizetype(i)].startsWith(name + ' '), qPrintable(listed[qsizetype(i)]));
        // The manual page: ".TP\n.B name" with its line below, hyphens written "\-"; the
        // README: "| `name` |".
        QVERIFY2(manual.contains(".B " + QString(name).replace("-", "\\-") + '\n'),
                 qPrintable(name + " is not in the manual"));
        // The README names each code in a table cell between backquotes.
        QVERIFY2(readme.contains("| `" + name + "` |"), qPrintable(name + " is not in the README"));
    }
}

void TestChecker::playlistLimit()
{
    TempAppDir dir;
    writeCleanDemo(dir);
    const QString one = record("a.png");
    QString many;
    // One record is 38 characters, so 32768 of them make 1,245,184. Reserving that much up front
    // lets the loop append without regrowing the string.
    many.reserve(one.size() * 32768);
    for (int i = 0; i < 32768; ++i)
        many += one;
    // 32768 records, one more than the playlist's 32767.
    dir.write("tv_1.dmo", cp1252(many));

    const dmo_check::Report report = dmo_check::checkFolder(dir.path());
    QCOMPARE(report.errors(), 0);
    QCOMPARE(report.warnings(), 2);
    const dmo_check::Finding& script = report.findings[0];
    QCOMPARE(script.file, "tv_1.dmo");
    QCOMPARE(script.line, 32767 * 5 + 1); // the first record left out
    QVERIFY(script.message.contains("32768 records, more than the playlist holds"));
    const dmo_check::Finding& whole = report.findings[1];
    // tv_1.dmo already fills the playlist, so the whole-demo warning is filed under tv_2.dmo, the
    // script after it.
    QCOMPARE(whole.file, "tv_2.dmo");
    QVERIFY(whole.message.contains("\"Gesamte Demo\" holds only 32767 slides"));
    // Both the module row and the whole-demo row stop at the playlist's 32767 slides.
    QCOMPARE(report.modules.front().slides, 32767);
    QCOMPARE(report.modules.back().slides, 32767);
}

void TestChecker::exitStatus_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<int>("status");

    // 0 for a clean folder, or one with warnings only unless strict; 1 for errors, or for warnings
    // when strict; 3 when the folder itself cannot be checked.
    QTest::newRow("clean") << "clean" << false << 0;
    QTest::newRow("clean, strict") << "clean" << true << 0;
    QTest::newRow("warnings only") << "warnings" << false << 0;
    QTest::newRow("warnings only, strict") << "warnings" << true << 1;
    QTest::newRow("errors") << "errors" << false << 1;
    QTest::newRow("errors, strict") << "errors" << true << 1;
    QTest::newRow("no such folder") << "absent" << false << 3;
    QTest::newRow("a file, not a folder") << "file" << false << 3;
    QTest::newRow("folder without read permission") << "locked" << false << 3;
}

void TestChecker::exitStatus()
{
    QFETCH(QString, kind);
    QFETCH(bool, strict);
    QFETCH(int, status);

    TempAppDir dir;
    writeCleanDemo(dir);
    QString folder = dir.path();
    // One unused picture gives a warning and no error.
    if (kind == "warnings")
        dir.write("tvpics/alt.png", picture(8, 8, "PNG"));
    else if (kind == "errors")
        QFile::remove(dir.path() + "tv_8.dmo");
    else if (kind == "absent")
        folder = dir.path() + "nicht_da/";
    else if (kind == "file")
        folder = dir.path() + "tv_1.dmo";
    else if (kind == "locked")
        QFile::setPermissions(dir.path(), QFileDevice::WriteOwner);
    // Lives to the end of the function, so it covers the call to checkFolder below.
    HonourFilePermissions honour;
    QCOMPARE(dmo_check::exitStatus(dmo_check::checkFolder(folder), strict), status);
}

void TestChecker::json()
{
    TempAppDir dir;
    writeCleanDemo(dir);
    dir.write("tvpics/alt.png", picture(8, 8, "PNG"));
    // Together with the unused alt.png this gives exactly one error and one warning.
    QFile::remove(dir.path() + "tv_2.dmo");

    const QJsonObject root =
        QJsonDocument::fromJson(dmo_check::jsonReport(dmo_check::checkFolder(dir.path()))).object();
    const QJsonArray findings = root["findings"].toArray();
    QCOMPARE(findings.size(), 2);
    QCOMPARE(findings[0]["code"].toString(), "missing-script");
    QCOMPARE(findings[0]["file"].toString(), "tv_2.dmo");
    QVERIFY(findings[0]["line"].isNull());
    QCOMPARE(findings[0]["severity"].toString(), "error");
    QVERIFY(findings[0]["message"].toString().contains("the script is missing"));
    QCOMPARE(findings[1]["code"].toString(), "unused-picture");
    QCOMPARE(findings[1]["file"].toString(), "tvpics/alt.png");
    QCOMPARE(findings[1]["severity"].toString(), "warning");

    const QJsonArray modules = root["modules"].toArray();
    // tv_2.dmo is missing, so modules 1 and 3 to 8 each get a row, followed by the whole-demo row.
    QCOMPARE(modules.size(), 8); // seven scripts and "Gesamte Demo"
    QCOMPARE(modules[0]["module"].toInt(), 1);
    QCOMPARE(modules[0]["script"].toString(), "tv_1.dmo");
    QCOMPARE(modules[0]["slides"].toInt(), 10);
    QCOMPARE(modules[0]["minutes"].toInt(), 2);
    QCOMPARE(modules[7]["module"].toInt(), 0);
    // The whole-demo row has null for its script, where the C++ summary has an empty string.
    QVERIFY(modules[7]["script"].isNull());
    QCOMPARE(modules[7]["slides"].toInt(), 70);
    QCOMPARE(modules[7]["minutes"].toInt(), 12);
    QCOMPARE(root["errors"].toInt(), 1);
    QCOMPARE(root["warnings"].toInt(), 1);
}

void TestChecker::textShowsControlCharactersEscaped()
{
    // An ESC in a picture name would clear a terminal; a NUL would end the report.
    TempAppDir dir;
    writeCleanDemo(dir);
    // The second record's picture name holds an ESC and the extra record's name a NUL. The picture
    // checks quote both names, and the text report must escape them.
    script(dir, 1,
           withSecond(record(QString("x") + QChar(0x1b) + "[2J.jpg")) +
               record(QString("y") + QChar(0) + "z.jpg"));
    const QString text = dmo_check::textReport(dmo_check::checkFolder(dir.path()));
    QVERIFY2(text.contains("\"x\\u001b[2J.jpg\""), qPrintable(text));
    QVERIFY2(text.contains("\"y\\u0000z.jpg\""), qPrintable(text));
    // After escaping, the newlines between report lines are the only control characters left.
    for (const QChar c : text)
        QVERIFY(c == u'\n' || c.category() != QChar::Other_Control);
    // The report still ends with its summary line, so nothing cut it short.
    QVERIFY(text.endsWith("warnings.\n") || text.endsWith("warning.\n"));
}

// A folder copied from Windows names its pictures in capitals, and a script saved as UTF-8 shows
// UTF-8 in every caption with an umlaut: one line says so, with a hint, unless every line is
// asked for. Every finding still counts, and JSON lists each.
void TestChecker::manyAlikeSummedUp_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("alike");
    QTest::addColumn<bool>("verbose");
    QTest::addColumn<int>("lines"); // of the finding's kind in the text

    // Each code is run with three, four and twenty alike findings. Three are still told one by
    // one, four or more are summed up in one line, and verbose output tells each.
    for (const QString code : {"picture-letter-case", "garbled-caption"}) {
        // addRow takes a C string for %s, so the code is converted to bytes first.
        const QByteArray name = code.toLatin1();
        QTest::addRow("%s: three, each told", name.constData()) << code << 3 << false << 3;
        QTest::addRow("%s: four, summed up", name.constData()) << code << 4 << false << 1;
        QTest::addRow("%s: twenty, summed up", name.constData()) << code << 20 << false << 1;
        QTest::addRow("%s: twenty, verbose", name.constData()) << code << 20 << true << 20;
    }
}

void TestChecker::manyAlikeSummedUp()
{
    QFETCH(QString, code);
    QFETCH(int, alike);
    QFETCH(bool, verbose);
    QFETCH(int, lines);
    TempAppDir dir;
    writeCleanDemo(dir);
    const bool letterCase = code == "picture-letter-case";
    QString text;
    // Each i writes picture bildi.png. For letter case the script names it in capitals; otherwise
    // its caption "Größe i" holds ß and ö, which come out garbled once the script is saved as
    // UTF-8.
    for (int i = 0; i < alike; ++i) {
        dir.write(QStringLiteral("tvpics/bild%1.png").arg(i), picture(8, 8, "PNG"));
        text += letterCase ? record(QStringLiteral("BILD%1.PNG").arg(i))
                           : record(QStringLiteral("bild%1.png").arg(i), "12", "falsch",
                                    QStringLiteral("Größe %1").arg(i));
    }
    // A different kind of finding, which must stay on its own line whatever is summed up.
    text += record("fehlt.png");
    // Only the garbled variant is saved as UTF-8. The letter-case variant stays Windows-1252, so
    // it brings no encoding findings.
    dir.write("tv_2.dmo", letterCase ? cp1252(text) : text.toUtf8());
    const dmo_check::Report report = dmo_check::checkFolder(dir.path());
    const auto count = [&](dmo_check::Code kind) {
        return std::count_if(report.findings.begin(), report.findings.end(),
                             [kind](const dmo_check::Finding& f) { return f.code == kind; });
    };
    // Summing up changes only the text output: the report still holds one finding for each alike
    // picture or caption.
    QCOMPARE(
        count(letterCase ? dmo_check::Code::PictureLetterCase : dmo_check::Code::GarbledCaption),
        alike);
    QCOMPARE(count(dmo_check::Code::MissingPicture), 1);

    dmo_check::Output output;
    output.verbose = verbose;
    const QStringList out = dmo_check::textReport(report, output).split(u'\n');
    const QStringList ofKind = out.filter("[" + code + "]");
    QCOMPARE(ofKind.size(), lines);
    if (lines == 1) {
        QCOMPARE(ofKind.front(),
                 letterCase
                     ? QStringLiteral("tv_2.dmo:1: warning [picture-letter-case]: %1 picture names "
                                      "differ in letter case from their files in tvpics/, this one "
                                      "the first: the program finds the files, but the names "
                                      "should match; rename them to the script's spelling "
                                      "(--verbose lists each)")
                           .arg(alike)
                     : QStringLiteral("tv_2.dmo:5: error [garbled-caption]: %1 captions show "
                                      "UTF-8 read as Windows-1252, this one the first: a script "
                                      "saved as UTF-8 is converted by dmo-check --fix-encoding, "
                                      "other captions need retyping (--verbose lists each)")
                           .arg(alike));
    }
    // The one missing picture is told exactly once, summed up or not.
    QCOMPARE(out.filter("picture \"fehlt.png\" does not exist").size(), 1);
    const auto counted = [](int n, const char* what) {
        return QStringLiteral("%1 %2%3").arg(n).arg(what).arg(n == 1 ? "" : "s");
    };
    // The closing counts come from the report, so findings summed up in one line still count one
    // by one.
    QVERIFY(out.contains(counted(report.errors(), "error") + ", " +
                         counted(report.warnings(), "warning") + "."));

    const QJsonObject json =
        QJsonDocument::fromJson(dmo_check::jsonReport(report, output)).object();
    // JSON is never summed up: it lists as many findings as the report holds.
    QCOMPARE(json["findings"].toArray().size(), qsizetype(report.findings.size()));
    QCOMPARE(json["warnings"].toInt(), report.warnings());
}

void TestChecker::fieldKinds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("extension");

    QTest::newRow("whole number") << "12" << true << false << false;
    // Spaces around a number are allowed, and so are a decimal point and a sign. A lone point, a
    // second point or a unit are not.
    QTest::newRow("decimal point") << " 10.5 " << true << false << false;
    QTest::newRow("signed") << "-3" << true << false << false;
    QTest::newRow("point only") << "." << false << false << false;
    QTest::newRow("two points") << "1.2.3" << false << false << false;
    QTest::newRow("unit") << "12pt" << false << false << false;
    QTest::newRow("empty") << "" << false << false << false;
    // The bold words are matched without regard to letter case or surrounding spaces. Any other
    // word, such as "ja", is not a bold flag.
    QTest::newRow("wahr") << "Wahr" << false << true << false;
    QTest::newRow("falsch") << " FALSCH" << false << true << false;
    QTest::newRow("ja") << "ja" << false << false << false;
    QTest::newRow("picture") << "bild01.jpg" << false << false << true;
    QTest::newRow("upper-case extension") << "BILD.PNG" << false << false << true;
    QTest::newRow("no extension") << "bild01" << false << false << false;
    // An extension needs a name before the point and a few characters after it. A trailing point,
    // a name that is only an extension, or six letters after the point do not count.
    QTest::newRow("sentence end") << "Ende." << false << false << false;
    QTest::newRow("hidden name only") << ".jpg" << false << false << false;
    QTest::newRow("long extension") << "text.abcdef" << false << false << false;
}

void TestChecker::fieldKinds()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(bool, bold);
    QFETCH(bool, extension);
    // The three tests are independent of one another: each row expects at most one of them to
    // hold.
    QCOMPARE(dmo_check::isNumber(text), number);
    QCOMPARE(dmo_check::isBoldWord(text), bold);
    QCOMPARE(dmo_check::hasExtension(text), extension);
}

namespace {

// A child run of this program checks the folder named here, and tells its findings and how much
// its peak memory grew while it checked.
constexpr char checkInChild[] = "TEST_CHECKER_CHECK_IN_CHILD";

// VmHWM is the process's peak resident memory in kB. Reading it before and after the check gives
// how far the check alone raised that peak. The first line printed carries the number, and the
// text report follows.
int checkAndTellPeak(const QString& folder)
{
    const long before = testkit::statusKilobytes("VmHWM");
    const dmo_check::Report report = dmo_check::checkFolder(folder);
    const long grown = testkit::statusKilobytes("VmHWM") - before;
    std::printf("peak grew by %ld kB\n", grown);
    const QByteArray text = dmo_check::textReport(report).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return 0;
}

} // namespace

// One caption of 64 MiB, the largest script there may be: the finding says how much of it the
// program cuts, every finding is a line to read, and the check does not hold the script in memory
// again and again (it took 2.1 GB and 11 s).
void TestChecker::scriptOfTheLargestSizeInBoundedMemory()
{
    TempAppDir dir;
    writeCleanDemo(dir);
    // The first nine fields of a one-line record, each followed by its comma (28 bytes), so all
    // the rest of the line is the caption.
    const QByteArray start = "a.png,0,0,12,falsch,0,0,0,0,";
    // The 2 bytes left over are the final CR LF, so the caption is maxScriptBytes − 30 bytes long.
    const qsizetype captionLength = script_reader::maxScriptBytes - start.size() - 2;
    QByteArray script = start;
    script.reserve(script_reader::maxScriptBytes);
    // "Wasserwerk " is repeated until the caption is long enough. It is then cut one byte short
    // and ends in "x" and CR LF, so the file comes to exactly maxScriptBytes bytes.
    while (script.size() < start.size() + captionLength)
        script += "Wasserwerk ";
    script.truncate(start.size() + captionLength - 1);
    script += "x\r\n";
    QCOMPARE(script.size(), script_reader::maxScriptBytes);
    dir.write("tv_1.dmo", script);
    // Frees the large buffer once the file is written.
    script = {};

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(checkInChild, dir.path());
    // The child is this same test program: main sees the environment variable and runs
    // checkAndTellPeak instead of the tests. It is given 240000 ms.
    const testkit::ProgramRun run =
        testkit::runProgram(QCoreApplication::applicationFilePath(), {}, environment, 240000);
    QCOMPARE(run.status, 0);
    const QList<QByteArray> lines = run.out.split('\n');
    QVERIFY2(lines.value(0).startsWith("peak grew by "), lines.value(0).constData());
    // The caption is quoted by its length in characters, and the cut is that length minus the
    // 65536 kept.
    const QByteArray cut = "tv_1.dmo:1: warning [caption-cut]: the caption is " +
                           QByteArray::number(captionLength) +
                           " characters long: the program keeps its first 65536 characters and "
                           "cuts the other " +
                           QByteArray::number(captionLength - 65536);
    QVERIFY2(lines.contains(cut), run.out.left(4000).constData());
    // No finding quotes the 64 MiB caption in full.
    for (const QByteArray& line : lines)
        QVERIFY2(line.size() < 1000, line.left(200).constData());

    // The checks above still run under the sanitizers; only the memory bound is skipped.
    if (!testkit::memoryIsMeasurable)
        QSKIP("the sanitizers' own bookkeeping hides the program's memory");
    // The bytes of the script and its text (two bytes a character) are held once each: 192 MiB.
    const long grown = lines.value(0).split(' ').value(3).toLong();
    // 300 × 1024 kB is 300 MiB, an upper bound above the 192 MiB the comment above reckons with.
    QVERIFY2(grown > 0 && grown < 300 * 1024, lines.value(0).constData());
}

// A demo folder whose name is not UTF-8 is checked as any other, and a picture stored under its
// Windows-1252 name (as old CDs hold them) is the picture its script names.
void TestChecker::namesThatAreNotUtf8()
{
    TempAppDir dir;
    // Declared after dir, so it is destroyed first and removes the folders by their raw byte path
    // before TempAppDir cleans up.
    struct RemovedAtEnd { // what QTemporaryDir would not find
        std::filesystem::path path;
        ~RemovedAtEnd()
        {
            std::error_code ignored;
            // The error_code overload keeps remove_all from throwing in a destructor.
            std::filesystem::remove_all(path, ignored);
        }
    } removed{safe_files::encodePath(dir.path()).toStdString()};
    // A file named by raw bytes, its folders made first.
    const auto writeNative = [](const QByteArray& path, const QByteArray& bytes) {
        // Makes each folder on the path, starting the search at index 1 so a leading slash makes
        // no empty prefix. Errors for folders that already exist are ignored.
        for (qsizetype slash = path.indexOf('/', 1); slash > 0;
             slash = path.indexOf('/', slash + 1))
            ::mkdir(path.left(slash).constData(), 0755);
        QFile file;
        // The file is opened by its raw bytes, so no conversion of the name stands between the
        // test and the file system. QFile takes over the descriptor and closes it.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        QCOMPARE(file.write(bytes), bytes.size());
    };

    // The same demo in a folder named in UTF-8 and in one named in Latin-1, without the pictures
    // its scripts name: every one is looked for, none opened.
    const QByteArray named[] = {safe_files::encodePath(dir.path()) + "Vorf\xc3\xbchrung/",
                                safe_files::encodePath(dir.path()) + "Vorf\xfchrung/"};
    std::vector<QString> said;
    for (const QByteArray& folder : named) {
        for (int n = 1; n <= 8; ++n)
            writeNative(folder + "tv_" + QByteArray::number(n) + ".dmo", cp1252(cleanScript()));
        writeNative(folder + "tvpics/alt.png", picture(8, 8, "PNG"));
        // The folder is handed to the checker as the QString that decodePath makes of its native
        // bytes.
        const dmo_check::Report report = dmo_check::checkFolder(safe_files::decodePath(folder));
        QVERIFY(report.folderReadable);
        said.push_back(dmo_check::textReport(report));
    }
    QVERIFY2(said[1].contains("does not exist in tvpics/") &&
                 said[1].contains(
                     "tvpics/alt.png: warning [unused-picture]: picture is not used by any script"),
             qPrintable(said[1]));
    // The text report names files relative to the demo folder, so it must not differ between the
    // two folder names.
    QCOMPARE(said[1], said[0]);

    // Pictures named in Windows-1252, stored so and in UTF-8: found, used, and in no other letter
    // case. (What the picture reader makes of their files is its own.)
    const QByteArray folder = named[1];
    // One picture is stored under a Windows-1252 name, the other under a UTF-8 name, and the
    // script names both in Windows-1252.
    writeNative(folder + "tvpics/gr\xfcn.png", picture(8, 8, "PNG"));
    writeNative(folder + "tvpics/bl\xc3\xa4ulich.png", picture(8, 8, "PNG"));
    writeNative(folder + "tv_1.dmo", cp1252(record("grün.png") + record("bläulich.png")));
    const dmo_check::Report report = dmo_check::checkFolder(safe_files::decodePath(folder));
    for (const dmo_check::Finding& f : report.findings) {
        // Only findings for tv_1.dmo and the two new pictures are looked at. The other scripts and
        // alt.png bring their missing-picture and unused-picture findings as before.
        if (f.file != "tv_1.dmo" && !f.file.startsWith("tvpics/g") &&
            !f.file.startsWith("tvpics/b"))
            continue; // the other scripts name pictures that are not there
        QVERIFY2(!f.message.contains("does not exist") && !f.message.contains("letter case") &&
                     !f.message.contains("not used by any script"),
                 qPrintable(dmo_check::textReport(report)));
    }
}

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    // Maps font points to pixels at a fixed 96 DPI, so the line counts the caption-overflow cases
    // expect do not depend on the screen.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // In the child run, the folder is checked and the process exits before any test is set up.
    if (qEnvironmentVariableIsSet(checkInChild))
        return checkAndTellPeak(qEnvironmentVariable(checkInChild));
    TestChecker test;
    // Records this source file's folder for QTest before the tests run.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_checker.moc"
