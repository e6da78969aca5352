#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Files as a program that reads folders it did not make must handle them: every file read from a
// demo folder may be a link, a FIFO, a device or swapped for one while it is looked at, and every
// file written may already be someone's. Names are kept as the system gives them.
namespace safe_files {

// A path as the system gives it, as a QString: bytes that are not UTF-8 are kept, each as the
// lone surrogate U+DC80 + byte, so that every name read from the system can be opened again.
// Such a path is opened only through the functions here (Qt's own file classes would not find
// it).
QString decodePath(QByteArrayView native);
QByteArray encodePath(const QString& path);

// What a path is, not following a link at its end.
struct State {
    enum class Kind { Missing, File, Folder, Link, Other };
    Kind kind = Kind::Missing;
    qint64 size = 0;
    qint64 modifiedNs = 0; // the last change of its content, in nanoseconds since 1970
    quint64 inode = 0;
    int error = 0; // errno, when the path could not be looked at (Missing with ENOENT)

    // The same file with the same content, as far as the system tells.
    bool sameAs(const State& other) const
    {
        return kind == other.kind && size == other.size && modifiedNs == other.modifiedNs &&
               inode == other.inode;
    }
};
State stateOf(const QString& path);

// A file opened for reading: only a regular file, opened without following a link at the end of
// its path and without waiting (a FIFO or a device would block the reader), and checked on the
// open descriptor, so that nothing can be swapped in between a look and the open.
struct Opened {
    enum class Failure { None, Missing, NotAFile, Link, Unreadable };
    std::unique_ptr<QFile> file; // open for reading; null on failure
    State state;                 // of the file opened, from its descriptor
    Failure failure = Failure::None;
    QString error; // for people: "a named pipe, not a file", "Permission denied"
};
Opened openRegularFile(const QString& path);

// The names in `folder` (not "." and ".."), as the system gives them; nothing when the folder
// cannot be read (`error` then holds errno).
std::optional<QStringList> listFolder(const QString& folder, int* error = nullptr);

// The system's words for errno `error`: "No space left on device".
QString systemError(int error);

// A folder the program writes into. Each file is written whole to a new file beside its name,
// made exclusively and never through a link, and renamed into place when complete: a reader sees
// the old file or the new one, never half of one, and a failed write leaves nothing behind. The
// folder itself is held open, so that everything happens in the folder that was opened even if
// its path is changed meanwhile.
class OutputFolder {
public:
    // `path`, made (with its parents) when it is not there and `make` says so. Nothing when it
    // is a link, not a folder or cannot be opened; `error` says why.
    static std::unique_ptr<OutputFolder> open(const QString& path, bool make, QString* error);
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    const QString& path() const { return path_; }

    // What `name` is in the folder, not following a link.
    State stateOf(const QString& name) const;

    // A file on its way to `name`: written into a new file beside it, which is renamed to `name`
    // by commit() and removed if it is not.
    class Pending {
    public:
        ~Pending();
        Pending(const Pending&) = delete;
        Pending& operator=(const Pending&) = delete;
        bool write(QByteArrayView data);
        // Flushed to the disc and renamed into place; false with error() when that fails (the
        // new file is removed then).
        bool commit();
        const QString& error() const { return error_; }
        // The new file, open for reading and writing; -1 once committed.
        int descriptor() const { return fd_; }

    private:
        friend class OutputFolder;
        Pending(int folder, int fd, QByteArray temporary, QByteArray name, bool replacing);
        void fail(int error);
        int folder_;
        int fd_;
        QByteArray temporary_;
        QByteArray name_;
        QString error_;
        bool replacing_;
        bool committed_ = false;
    };

    // Starts `name`. An existing `name` is replaced only when it is a regular file and
    // `replaceExisting` is true: a link, a folder or anything else under that name is never
    // touched, and nothing is started (`error` says why).
    std::unique_ptr<Pending> create(const QString& name, bool replaceExisting, QString* error);
    // create(), write(), commit() in one: an empty text, or why it failed.
    QString writeFile(const QString& name, QByteArrayView data, bool replaceExisting);
    // Removes `name` when it is a regular file (a link is never followed, nor removed); false
    // otherwise.
    bool removeFile(const QString& name);
    // The regular file `name`, at most `limit` bytes of it; nothing when it is not a regular
    // file or longer.
    std::optional<QByteArray> readFile(const QString& name, qint64 limit) const;

private:
    OutputFolder(int fd, QString path);
    int fd_;
    QString path_;
};

} // namespace safe_files
