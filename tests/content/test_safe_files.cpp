// Files as a hostile folder offers them: names that are not UTF-8 kept as the system gives them,
// only regular files opened for reading (a FIFO never blocks the reader, a link is not followed),
// and files written so that nothing the program did not make is ever changed.

#include "content/safe_files.h"
#include "support/file_access.h"
#include "support/temp_app_dir.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using safe_files::Opened;
using safe_files::OutputFolder;
using safe_files::State;

namespace {

// Writes `bytes` to the file named by the raw bytes `native`.
bool writeNative(const QByteArray& native, const QByteArray& bytes)
{
    // The name goes to open() as raw bytes, so bytes that are not valid UTF-8 reach the file
    // system unchanged; an existing file is truncated.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    // A short write counts as a failure, not only a negative return.
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::close(fd);
    return ok;
}

// SHA-256 of the contents as hex, or the fixed text "unreadable" when the file cannot be opened.
QByteArray checksum(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "unreadable";
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

} // namespace

// Registered so Opened::Failure can be a QTest data column.
Q_DECLARE_METATYPE(Opened::Failure)

class TestSafeFiles : public QObject {
    Q_OBJECT
private slots:
    void namesRoundTrip_data();
    void namesRoundTrip();
    void namesThatAreNotUtf8CanBeOpened();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void writesReplaceOnlyWhatTheyMay();
    void aFolderThatIsALinkIsNotWrittenInto();
    void unfinishedWritesLeaveNothing();
    void removeNeverFollowsALink();
};

void TestSafeFiles::namesRoundTrip_data()
{
    QTest::addColumn<QByteArray>("native");
    QTest::newRow("ASCII") << QByteArray("/demo/tvpics/bild01.jpg");
    QTest::newRow("UTF-8") << QByteArray("/demo/Gr\xc3\xbc\xc3\x9f"
                                         "e/bild.jpg");
    QTest::newRow("Latin-1 byte") << QByteArray("/demo/Bild\xfc.jpg");
    // This row and the ones after it are byte sequences that are not valid UTF-8 (lone
    // continuation bytes, a cut sequence, an overlong slash, an encoded surrogate, a code point
    // past U+10FFFF) except "four bytes"; each must still round-trip byte for byte.
    QTest::newRow("lone continuation bytes") << QByteArray("\x80\x81\xbf");
    QTest::newRow("cut sequence") << QByteArray("a\xe2\x82");
    QTest::newRow("overlong slash") << QByteArray("a\xc0\xaf"
                                                  "b");
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xb2\x80");
    QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x98\x80");
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80");
}

void TestSafeFiles::namesRoundTrip()
{
    QFETCH(QByteArray, native);
    // decodePath then encodePath must return the exact input bytes; e.g. the lone 0xfc in "Latin-1
    // byte" is not valid UTF-8 on its own, yet must survive the trip.
    const QString decoded = safe_files::decodePath(native);
    QCOMPARE(safe_files::encodePath(decoded), native);
    // Valid UTF-8 reads as the text it is.
    if (QByteArrayView(native).isValidUtf8())
        QCOMPARE(decoded, QString::fromUtf8(native));
}

void TestSafeFiles::namesThatAreNotUtf8CanBeOpened()
{
    TempAppDir dir;
    // The folder name ends in a lone byte that is not valid UTF-8, and the file inside has another
    // such byte.
    const QByteArray folder = safe_files::encodePath(dir.path()) + "Demo\xe4";
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    QVERIFY(writeNative(folder + "/Bild\xfc.jpg", "Bildinhalt"));

    // Only the decoded QString is kept; stateOf, listFolder and openRegularFile must each turn it
    // back into the same bytes to reach the folder.
    const QString path = safe_files::decodePath(folder);
    QCOMPARE(safe_files::stateOf(path).kind, State::Kind::Folder);
    const auto names = safe_files::listFolder(path);
    QVERIFY(names);
    QCOMPARE(names->size(), 1);
    // A name as listFolder returns it, joined to the folder, must open as the same file.
    const Opened opened = safe_files::openRegularFile(path + u'/' + names->first());
    QVERIFY2(opened.file, qPrintable(opened.error));
    QCOMPARE(opened.file->readAll(), QByteArray("Bildinhalt"));
}

void TestSafeFiles::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Opened::Failure>("failure");
    QTest::addColumn<QString>("reason");
    QTest::newRow("file") << "file" << Opened::Failure::None << "";
    QTest::newRow("missing") << "missing" << Opened::Failure::Missing << "No such file";
    QTest::newRow("folder") << "folder" << Opened::Failure::NotAFile << "a folder";
    QTest::newRow("named pipe") << "fifo" << Opened::Failure::NotAFile << "a named pipe";
    QTest::newRow("link to a file") << "link" << Opened::Failure::Link << "symbolic link";
    // An entry starting with '/' is used as it stands instead of inside the temp folder.
    QTest::newRow("device") << "/dev/null" << Opened::Failure::NotAFile << "a device";
    QTest::newRow("no read permission")
        << "secret" << Opened::Failure::Unreadable << "Permission denied";
}

void TestSafeFiles::onlyRegularFilesAreRead()
{
    QFETCH(QString, entry);
    QFETCH(Opened::Failure, failure);
    QFETCH(QString, reason);

    TempAppDir dir;
    dir.write("file", "inhalt");
    dir.write("secret", "geheim");
    // All permissions are cleared; the open below runs inside the HonourFilePermissions scope so
    // this row can fail as Unreadable.
    QFile::setPermissions(dir.path() + "secret", QFileDevice::Permissions());
    dir.mkdir("folder");
    // A FIFO with no writer: the open must report NotAFile instead of waiting for a writer.
    QCOMPARE(::mkfifo(safe_files::encodePath(dir.path() + "fifo").constData(), 0644), 0);
    dir.link(dir.path() + "file", "link");

    const QString path = entry.startsWith(u'/') ? entry : dir.path() + entry;
    QElapsedTimer clock;
    clock.start();
    Opened opened;
    {
        HonourFilePermissions honour;
        opened = safe_files::openRegularFile(path);
    }
    QCOMPARE(opened.failure, failure);
    // Only a part of the error text is checked; the empty reason of the "file" row matches any
    // text.
    QVERIFY2(opened.error.contains(reason), qPrintable(opened.error));
    QCOMPARE(bool(opened.file), failure == Opened::Failure::None);
    if (opened.file) {
        // 6 is the length of "inhalt" written above.
        QCOMPARE(opened.state.size, 6);
        QCOMPARE(opened.file->readAll(), QByteArray("inhalt"));
    }
}

void TestSafeFiles::writesReplaceOnlyWhatTheyMay()
{
    TempAppDir dir;
    TempAppDir elsewhere;
    // The victim lies outside dir, so any write that followed link.png would change it; its
    // checksum is compared after the writes.
    const QString victim = elsewhere.write("victim.txt", "someone's file");
    const QByteArray before = checksum(victim);
    dir.link(victim, "link.png");
    dir.write("own.png", "old picture");
    dir.write("foreign.png", "the author's picture");
    dir.mkdir("folder.png");

    QString error;
    auto out = OutputFolder::open(dir.path(), false, &error);
    QVERIFY2(out, qPrintable(error));

    // A new name, and a file the caller knows as its own, are written whole.
    QCOMPARE(out->writeFile("new.png", "new picture", false), QString());
    // Compared against a fresh file holding the same bytes, so the whole content must have been
    // written.
    QCOMPARE(checksum(dir.path() + "new.png"), checksum(elsewhere.write("x", "new picture")));
    QCOMPARE(out->writeFile("own.png", "newer picture", true), QString());
    QCOMPARE(out->readFile("own.png", 100), std::optional<QByteArray>("newer picture"));

    // Nothing else is touched: not through a link, not over another's file or a folder.
    QVERIFY(out->writeFile("link.png", "PNG", true).contains("symbolic link"));
    QCOMPARE(checksum(victim), before);
    QCOMPARE(safe_files::stateOf(dir.path() + "link.png").kind, State::Kind::Link);
    QVERIFY(out->writeFile("foreign.png", "PNG", false).contains("not written by this program"));
    QCOMPARE(out->readFile("foreign.png", 100), std::optional<QByteArray>("the author's picture"));
    QVERIFY(out->writeFile("folder.png", "PNG", true).contains("not a file"));
    // A name climbing out with ".." is refused, and the next line confirms nothing appeared in
    // dir's parent.
    QVERIFY(!out->writeFile("../escape.png", "PNG", true).isEmpty());
    QVERIFY(!QFile::exists(QFileInfo(dir.path()).dir().filePath("escape.png")));
    // Reading refuses the link as well, returning an empty optional.
    QVERIFY(!out->readFile("link.png", 100));

    // No file is left half made, nor any of the new files beside their names.
    const auto names = safe_files::listFolder(dir.path());
    QVERIFY(names);
    // No name ending in .tmp may remain after the successful and the refused writes.
    for (const QString& name : *names)
        QVERIFY2(!name.endsWith(".tmp"), qPrintable(name));
}

void TestSafeFiles::aFolderThatIsALinkIsNotWrittenInto()
{
    TempAppDir dir;
    TempAppDir elsewhere;
    // sheet_files is a link to another folder; opening it must fail and leave that folder empty.
    dir.link(elsewhere.path(), "sheet_files");
    QString error;
    QVERIFY(!OutputFolder::open(dir.path() + "sheet_files", true, &error));
    QVERIFY2(error.contains("symbolic link"), qPrintable(error));
    QVERIFY(safe_files::listFolder(elsewhere.path())->isEmpty());

    // A folder that is not there yet is made.
    auto made = OutputFolder::open(dir.path() + "out/sheet_files", true, &error);
    QVERIFY2(made, qPrintable(error));
    QCOMPARE(safe_files::stateOf(dir.path() + "out/sheet_files").kind, State::Kind::Folder);
}

void TestSafeFiles::unfinishedWritesLeaveNothing()
{
    TempAppDir dir;
    QString error;
    auto out = OutputFolder::open(dir.path(), false, &error);
    {
        // The pending file is written to and then destroyed at the end of the block without
        // commit(), and the folder must be empty afterwards.
        auto pending = out->create("half.png", false, &error);
        QVERIFY(pending);
        QVERIFY(pending->write("the first half"));
        // Given up before commit(), as when a later write fails.
    }
    QVERIFY(safe_files::listFolder(dir.path())->isEmpty());

    // A name taken while the file was written is left to whoever took it.
    auto pending = out->create("late.png", false, &error);
    QVERIFY(pending->write("ours"));
    // Another writer takes the name between write() and commit(), so commit() must fail instead of
    // replacing their file.
    dir.write("late.png", "theirs");
    QVERIFY(!pending->commit());
    QVERIFY(!pending->error().isEmpty());
    // Dropping the failed pending file must leave only "theirs", one entry in the folder.
    pending.reset();
    QCOMPARE(out->readFile("late.png", 100), std::optional<QByteArray>("theirs"));
    QCOMPARE(safe_files::listFolder(dir.path())->size(), 1);
}

void TestSafeFiles::removeNeverFollowsALink()
{
    TempAppDir dir;
    TempAppDir elsewhere;
    const QString victim = elsewhere.write("victim.png", "someone's picture");
    dir.link(victim, "m1_s001.png");
    dir.write("m1_s002.png", "ours");
    QString error;
    auto out = OutputFolder::open(dir.path(), false, &error);
    // Removing a link returns false and keeps both the link and the file it points to.
    QVERIFY(!out->removeFile("m1_s001.png"));
    QVERIFY(QFile::exists(victim));
    QCOMPARE(safe_files::stateOf(dir.path() + "m1_s001.png").kind, State::Kind::Link);
    QVERIFY(out->removeFile("m1_s002.png"));
    // A regular file the program made is removed, so its state becomes Missing.
    QCOMPARE(safe_files::stateOf(dir.path() + "m1_s002.png").kind, State::Kind::Missing);
}

QTEST_GUILESS_MAIN(TestSafeFiles)
#include "test_safe_files.moc"
