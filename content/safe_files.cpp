/*
 * Maps paths between QString and native bytes: each byte that is not part of valid UTF-8 becomes a
 * lone surrogate and is turned back into that byte, so every name the system gives can be opened
 * again. On top of this it reports lstat state, opens only regular files without following a final
 * link, and lists folders. OutputFolder holds an open folder descriptor and resolves every later
 * name against it. create() makes a hidden temporary file, whose Pending writes it, syncs it and
 * renames it into place on commit(), and removes it on destruction if no commit succeeded.
 */
#include "content/safe_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace safe_files {

namespace {

// Byte b becomes 0xDC00 + b: 0xFC gives U+DCFC. Bytes below 0x80 are valid UTF-8 on their own, so
// they are never escaped.
constexpr char16_t escapeBase = 0xDC00; // U+DC80 … U+DCFF stand for the bytes 0x80 … 0xFF

// The length of the valid UTF-8 sequence at `p`, or 0 (overlong forms, surrogates and values
// above U+10FFFF are not valid).
qsizetype utf8Length(const unsigned char* p, qsizetype left)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    qsizetype n = 0;
    char32_t min = 0;
    char32_t value = 0;
    // The lead byte sets the sequence length and the smallest value that length may carry; a
    // continuation byte (10xxxxxx) or 0xF8 and above as lead gives 0.
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        min = 0x80;
        value = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        min = 0x800;
        value = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        min = 0x10000;
        value = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the input is not valid.
    if (left < n)
        return 0;
    for (qsizetype i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (p[i] & 0x3F);
    }
    // C0 80 decodes to 0, which is below min 0x80 and so is overlong; ED A0 80 decodes to 0xD800,
    // which is a surrogate.
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return n;
}

qint64 nanoseconds(const struct timespec& t)
{
    // Whole seconds and the nanosecond remainder as one 64-bit count.
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

State fromStat(const struct stat& st)
{
    State s;
    if (S_ISREG(st.st_mode))
        s.kind = State::Kind::File;
    else if (S_ISDIR(st.st_mode))
        s.kind = State::Kind::Folder;
    else if (S_ISLNK(st.st_mode))
        s.kind = State::Kind::Link;
    else
        s.kind = State::Kind::Other;
    s.size = st.st_size;
    s.modifiedNs = nanoseconds(st.st_mtim);
    s.inode = st.st_ino;
    return s;
}

// Gives the reason an opened path is refused; a link never gets here, because O_NOFOLLOW already
// fails with ELOOP.
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder, not a file");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe, not a file");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket, not a file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device, not a file");
    return QStringLiteral("not a regular file");
}

// A name inside a folder: one part, nothing that leads elsewhere.
bool isPlainName(const QByteArray& name)
{
    // Checked on the encoded bytes, after escapes are turned back, so the test sees exactly the
    // name the system will get.
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') &&
           !name.contains('\0');
}

int closeKeepingErrno(int fd)
{
    // Keeps errno as it was before the close, for callers that still need the code of the earlier
    // failure.
    const int saved = errno;
    const int result = ::close(fd);
    errno = saved;
    return result;
}

} // namespace

QString decodePath(QByteArrayView native)
{
    // Valid UTF-8 is decoded whole, with no escapes.
    if (native.isValidUtf8())
        return QString::fromUtf8(native);
    QString out;
    out.reserve(native.size());
    const auto* p = reinterpret_cast<const unsigned char*>(native.data());
    qsizetype i = 0;
    while (i < native.size()) {
        const qsizetype n = utf8Length(p + i, native.size() - i);
        // An invalid byte is escaped on its own and decoding goes on at the next byte: "bild" FC
        // ".jpg" gives "bild", U+DCFC, ".jpg".
        if (n == 0) {
            out += QChar(char16_t(escapeBase + p[i]));
            ++i;
        } else {
            out += QString::fromUtf8(reinterpret_cast<const char*>(p + i), n);
            i += n;
        }
    }
    return out;
}

QByteArray encodePath(const QString& path)
{
    QByteArray out;
    out.reserve(path.size());
    qsizetype start = 0; // of the run of ordinary characters not written yet
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t u = path[i].unicode();
        // A low surrogate right after a high one is half of a real character, not an escape, and
        // is written as UTF-8 together with its pair.
        const bool escaped = u >= escapeBase + 0x80 && u <= escapeBase + 0xFF &&
                             (i == 0 || !path[i - 1].isHighSurrogate());
        if (!escaped)
            continue;
        out += QStringView(path).sliced(start, i - start).toUtf8();
        out += char(u - escapeBase);
        start = i + 1;
    }
    // The text after the last escape, or the whole path when there was no escape.
    out += QStringView(path).sliced(start).toUtf8();
    return out;
}

State stateOf(const QString& path)
{
    struct stat st {};
    // lstat reports a link at the end as Link instead of following it; on failure a default State
    // is returned with errno in its error field.
    if (::lstat(encodePath(path).constData(), &st) != 0) {
        State missing;
        missing.error = errno;
        return missing;
    }
    return fromStat(st);
}

Opened openRegularFile(const QString& path)
{
    Opened opened;
    const QByteArray native = encodePath(path);
    // O_NOFOLLOW makes a final link fail with ELOOP; O_NONBLOCK keeps a named pipe or device from
    // blocking the open before its type is checked.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP) {
            opened.failure = Opened::Failure::Link;
            opened.error = QStringLiteral("a symbolic link, not a file");
        } else if (error == ENOENT || error == ENOTDIR) {
            opened.failure = Opened::Failure::Missing;
            opened.error = systemError(error);
        } else {
            opened.failure = Opened::Failure::Unreadable;
            opened.error = systemError(error);
        }
        return opened;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // st stays zeroed when fstat fails, so a zero mode separates a failed fstat (Unreadable,
        // with errno) from something that is not a regular file (NotAFile).
        const bool looked = st.st_mode != 0;
        const int error = errno;
        closeKeepingErrno(fd);
        opened.failure = looked ? Opened::Failure::NotAFile : Opened::Failure::Unreadable;
        opened.error = looked ? kindOf(st.st_mode) : systemError(error);
        return opened;
    }
    // A regular file never blocks; reads from here on may wait for the disc as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    // With AutoCloseHandle the QFile owns the descriptor once it is open.
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        opened.failure = Opened::Failure::Unreadable;
        opened.error = file->errorString();
        return opened;
    }
    opened.file = std::move(file);
    // Taken from the descriptor already opened, so it describes the file being read even if the
    // path changes later.
    opened.state = fromStat(st);
    return opened;
}

std::optional<QStringList> listFolder(const QString& folder, int* error)
{
    const int fd =
        ::open(encodePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    // O_DIRECTORY fails with ENOTDIR on anything that is not a folder; fdopendir takes over the
    // descriptor, and closedir closes it later.
    DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir) {
        if (error)
            *error = errno;
        // Only when fdopendir failed is the descriptor still open here and needing a close.
        if (fd >= 0)
            closeKeepingErrno(fd);
        return std::nullopt;
    }
    QStringList names;
    // readdir returns null both at the end and on an error, so errno is cleared before each call;
    // a non-zero value afterwards means the listing failed partway, and no partial list is
    // returned.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        // Decoded with escapes, so encodePath() gives back the exact bytes to open.
        if (name != "." && name != "..")
            names << decodePath(name);
        errno = 0;
    }
    const int failed = errno;
    ::closedir(dir);
    if (failed) {
        if (error)
            *error = failed;
        return std::nullopt;
    }
    return names;
}

QString systemError(int error)
{
    // strerror's text in the locale's encoding, such as "Permission denied" for EACCES in an
    // English locale.
    return QString::fromLocal8Bit(std::strerror(error));
}

// The output folder.

std::unique_ptr<OutputFolder> OutputFolder::open(const QString& path, bool make, QString* error)
{
    const QByteArray native = encodePath(path);
    // O_NOFOLLOW refuses a link as the output folder itself; its parents may still be links.
    int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // A folder is made only when it is missing and only when asked to.
    if (fd < 0 && errno == ENOENT && make) {
        // Its parents may be links (a home folder often is); the folder itself is made new.
        const QString parent = QFileInfo(path).path();
        if (safe_files::stateOf(parent).kind == State::Kind::Missing)
            QDir().mkpath(parent);
        // EEXIST means the folder was made meanwhile; it is opened and checked like any other.
        if (::mkdir(native.constData(), 0777) == 0 || errno == EEXIST)
            fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) {
        if (error) {
            // Either error may come from a link at the end or from something that is not a folder,
            // so lstat decides which message is given.
            const int e = errno;
            *error = e == ELOOP || e == ENOTDIR
                         ? (safe_files::stateOf(path).kind == State::Kind::Link
                                ? QStringLiteral("a symbolic link, not a folder")
                                : QStringLiteral("not a folder"))
                         : systemError(e);
        }
        return nullptr;
    }
    // The object owns the descriptor and closes it in its destructor.
    return std::unique_ptr<OutputFolder>(new OutputFolder(fd, path));
}

OutputFolder::OutputFolder(int fd, QString path)
    : fd_(fd)
    , path_(std::move(path))
{}

OutputFolder::~OutputFolder()
{
    ::close(fd_);
}

State OutputFolder::stateOf(const QString& name) const
{
    struct stat st {};
    const QByteArray native = encodePath(name);
    // Names are resolved against the held descriptor, so a later rename of the folder's path does
    // not redirect them; AT_SYMLINK_NOFOLLOW reports a link as Link.
    if (!isPlainName(native) || ::fstatat(fd_, native.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        State missing;
        // A name with a slash, a dot part or a NUL is refused with EINVAL and is not looked up.
        missing.error = isPlainName(native) ? errno : EINVAL;
        return missing;
    }
    return fromStat(st);
}

std::unique_ptr<OutputFolder::Pending> OutputFolder::create(const QString& name,
                                                            bool replaceExisting, QString* error)
{
    const QByteArray native = encodePath(name);
    if (!isPlainName(native)) {
        if (error)
            *error = QStringLiteral("not a file name: \"%1\"").arg(name);
        return nullptr;
    }
    const State existing = stateOf(name);
    // Only an existing regular file may be replaced, and only when replaceExisting is set; a link,
    // folder or other entry is always refused.
    if (existing.kind != State::Kind::Missing &&
        (existing.kind != State::Kind::File || !replaceExisting)) {
        if (error)
            *error = existing.kind == State::Kind::Link
                         ? QStringLiteral("is a symbolic link; it is left as it is")
                     : existing.kind == State::Kind::File
                         ? QStringLiteral("exists, and was not written by this program")
                         : QStringLiteral("exists, and is not a file");
        return nullptr;
    }
    // A new name beside it, starting with a dot so that it stays out of the way while written.
    // Open for reading too: a writer may go back over what it wrote (a video moves its index in
    // front of its frames once they are written).
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Cut to its first 120 bytes to leave room for the dot, the random hex and ".tmp"; "a.mp4"
        // gives a name like ".a.mp4.<hex>.tmp".
        QByteArray temporary = '.' + native.left(120) + '.' +
                               QByteArray::number(QRandomGenerator::global()->generate(), 16) +
                               ".tmp";
        // O_EXCL accepts only a new file; a clash gives EEXIST and another random name is tried,
        // up to 100 times.
        const int fd = ::openat(fd_, temporary.constData(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            return std::unique_ptr<Pending>(
                new Pending(fd_, fd, temporary, native, existing.kind == State::Kind::File));
        if (errno != EEXIST) {
            if (error)
                *error = systemError(errno);
            return nullptr;
        }
    }
    if (error)
        *error = QStringLiteral("no new file could be made beside it");
    return nullptr;
}

QString OutputFolder::writeFile(const QString& name, QByteArrayView data, bool replaceExisting)
{
    QString error;
    const std::unique_ptr<Pending> file = create(name, replaceExisting, &error);
    if (!file)
        return error;
    // On failure, Pending's destructor removes the temporary file.
    if (!file->write(data) || !file->commit())
        return file->error();
    return {};
}

bool OutputFolder::removeFile(const QString& name)
{
    // Only a regular file is removed; a link of that name is left as it is.
    if (stateOf(name).kind != State::Kind::File)
        return false;
    return ::unlinkat(fd_, encodePath(name).constData(), 0) == 0;
}

std::optional<QByteArray> OutputFolder::readFile(const QString& name, qint64 limit) const
{
    const QByteArray native = encodePath(name);
    if (!isPlainName(native))
        return std::nullopt;
    const int fd =
        ::openat(fd_, native.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    // limit is compared with the size at open; a file that grows later is read only up to that
    // size.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > limit) {
        ::close(fd);
        return std::nullopt;
    }
    // Not zero-filled, because the bytes not read are cut off below.
    QByteArray bytes(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    ::close(fd);
    // A read error or an early end stops the loop, and the bytes read so far are returned.
    bytes.truncate(done);
    return bytes;
}

// A file on its way.

OutputFolder::Pending::Pending(int folder, int fd, QByteArray temporary, QByteArray name,
                               bool replacing)
    : folder_(folder)
    , fd_(fd)
    , temporary_(std::move(temporary))
    , name_(std::move(name))
    , replacing_(replacing)
{}

OutputFolder::Pending::~Pending()
{
    // fd_ is -1 once commit() has taken it, so the descriptor is closed only once.
    if (fd_ >= 0)
        ::close(fd_);
    // An uncommitted temporary file is removed, also after a failed write, close or rename.
    if (!committed_)
        ::unlinkat(folder_, temporary_.constData(), 0);
}

void OutputFolder::Pending::fail(int error)
{
    // Only the first failure is kept; write() and commit() refuse to go on once one is recorded.
    if (error_.isEmpty())
        error_ = systemError(error);
}

bool OutputFolder::Pending::write(QByteArrayView data)
{
    if (!error_.isEmpty() || fd_ < 0)
        return false;
    const char* p = data.data();
    qsizetype left = data.size();
    while (left > 0) {
        // write may take only part of the data; the loop goes on from where it stopped and retries
        // on EINTR.
        const ssize_t n = ::write(fd_, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            fail(errno);
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

bool OutputFolder::Pending::commit()
{
    if (!error_.isEmpty() || fd_ < 0)
        return false;
    // The file is whole on the disc before its name says it is there.
    if (::fsync(fd_) != 0 && errno != EINVAL) {
        fail(errno);
        return false;
    }
    // fd_ becomes -1 before the close, so neither the destructor nor a second commit closes it
    // again, even if this close fails.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) {
        fail(errno);
        return false;
    }
    // A name that was free when the file was started must still be: whatever took it
    // meanwhile is left as it is.
    const unsigned flags = replacing_ ? 0 : RENAME_NOREPLACE;
    // replacing_ was decided in create(); without it, RENAME_NOREPLACE makes the rename fail with
    // EEXIST.
    if (::renameat2(folder_, temporary_.constData(), folder_, name_.constData(), flags) != 0) {
        fail(errno);
        return false;
    }
    // Set only after the rename, so the destructor leaves the named file alone.
    committed_ = true;
    return true;
}

} // namespace safe_files
