#include "content/demo_files.h"

#include "content/script_reader.h"

#include <QHash>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <vector>

namespace demo_files {

namespace {

using safe_files::State;

// Folders whose listings are kept; the one used longest ago gives way. A show reads the demo
// folder, tvpics/ and the few folders inside it that its scripts name.
constexpr qsizetype keptListings = 64;

// A folder's modification time is told in ticks of the system's coarse clock (a few
// milliseconds), or of its file system (FAT's are two seconds): a change within the same tick as
// a listing would leave the folder's time as it was. A listing is kept only once its folder's
// time is older than this when the listing starts.
constexpr qint64 settledNs = 3'000'000'000;

std::atomic<quint64> listings{0};

// The Windows-1252 reading of a name that is not UTF-8: the bytes the system gives, each one
// character, as a script written on Windows names them. Empty for a name that is UTF-8.
QString windows1252Reading(const QString& listed)
{
    const QByteArray bytes = safe_files::encodePath(listed);
    if (QByteArrayView(bytes).isValidUtf8())
        return {};
    return script_reader::decodeWindows1252(bytes);
}

// One folder's names as listed at one moment, with an index by their case-folded form (and, for a
// name that is not UTF-8, by the case-folded form of its Windows-1252 reading too), sorted so
// that a name is found by a binary search and names that differ only in letter case follow one
// another in the order of the names.
struct Listing {
    State folder;         // the folder when it was listed
    bool settled = false; // no change of the folder can hide in the tick of its time
    int error = 0;
    QStringList names; // as the system gives them
    struct Key {
        QString folded;
        qsizetype name; // in `names`
    };
    std::vector<Key> keys;

    // The names whose folded form is `folded`, in the order of the names.
    template <typename Visit>
    void forEachMatch(const QString& folded, Visit visit) const
    {
        const auto less = [](const Key& key, const QString& value) {
            return key.folded < value;
        };
        for (auto it = std::lower_bound(keys.begin(), keys.end(), folded, less);
             it != keys.end() && it->folded == folded; ++it)
            if (visit(names.at(it->name)))
                return;
    }
};

std::shared_ptr<const Listing> makeListing(const QString& directory, const State& state)
{
    auto listing = std::make_shared<Listing>();
    listing->folder = state;
    const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    listing->settled = state.modifiedNs < now - settledNs;
    if (state.kind != State::Kind::Folder) {
        listing->error = state.kind == State::Kind::Missing ? state.error : ENOTDIR;
        return listing;
    }
    ++listings;
    int error = 0;
    std::optional<QStringList> names = safe_files::listFolder(directory, &error);
    if (!names) {
        listing->error = error;
        return listing;
    }
    listing->names = std::move(*names);
    listing->keys.reserve(static_cast<std::size_t>(listing->names.size()));
    for (qsizetype i = 0; i < listing->names.size(); ++i) {
        const QString& name = listing->names.at(i);
        listing->keys.push_back({name.toCaseFolded(), i});
        if (const QString reading = windows1252Reading(name); !reading.isEmpty())
            listing->keys.push_back({reading.toCaseFolded(), i});
    }
    const QStringList& all = listing->names;
    std::sort(listing->keys.begin(), listing->keys.end(),
              [&all](const Listing::Key& a, const Listing::Key& b) {
                  if (a.folded != b.folded)
                      return a.folded < b.folded;
                  return all.at(a.name) < all.at(b.name);
              });
    return listing;
}

// The listings of the folders looked into, each made anew when its folder has changed: an entry
// made, removed or renamed in it changes its modification time (in nanoseconds; a file system
// that keeps coarser times, such as FAT's two seconds, may hide a change made within the same
// tick as the listing). A folder is listed by one thread at a time; the others wait for that
// listing, and look-ups in other folders go on meanwhile. (A watch of the folder, such as
// QFileSystemWatcher keeps, would need an event loop on the looking thread and a watch for each
// folder; the folder's own state, looked at with each look-up, needs neither.)
class Listings {
public:
    std::shared_ptr<const Listing> current(const QString& directory)
    {
        // With the separator at its end, a link to a folder is looked at as that folder.
        const State state = safe_files::stateOf(directory);
        std::shared_ptr<Folder> folder;
        {
            const std::lock_guard lock(mutex_);
            std::shared_ptr<Folder>& slot = folders_[directory];
            if (!slot)
                slot = std::make_shared<Folder>();
            slot->lastUse = ++uses_;
            folder = slot;
            if (folders_.size() > keptListings)
                forgetOldest();
        }
        const std::lock_guard lock(folder->mutex);
        // A listing that failed is tried again: permission to read a folder may be given without
        // changing what the folder holds, and a failure is quick to repeat.
        if (!folder->listing || folder->listing->error != 0 || !folder->listing->settled ||
            !folder->listing->folder.sameAs(state))
            folder->listing = makeListing(directory, state);
        return folder->listing;
    }

private:
    struct Folder {
        std::mutex mutex; // held while the folder is listed
        std::shared_ptr<const Listing> listing;
        quint64 lastUse = 0;
    };

    void forgetOldest()
    {
        auto oldest = folders_.begin();
        for (auto it = folders_.begin(); it != folders_.end(); ++it)
            if (it.value()->lastUse < oldest.value()->lastUse)
                oldest = it;
        folders_.erase(oldest);
    }

    std::mutex mutex_;
    QHash<QString, std::shared_ptr<Folder>> folders_;
    quint64 uses_ = 0;
};

Listings& listingsOfFolders()
{
    static Listings all;
    return all;
}

// There is something at `path`: a link counts when it leads somewhere.
bool exists(const QString& path)
{
    const State state = safe_files::stateOf(path);
    if (state.kind == State::Kind::Link)
        return targetKind(path) != State::Kind::Missing;
    return state.kind != State::Kind::Missing;
}

} // namespace

QString withTrailingSeparator(const QString& directory)
{
    if (directory.endsWith(u'/'))
        return directory;
    return directory + u'/';
}

QString lookup(const QString& directory, const QString& name)
{
    if (name.isEmpty())
        return {};
    const QString folder = withTrailingSeparator(directory);
    // The exact name is looked at first: it needs no listing, and it is found even in a folder
    // that may be searched but not read.
    if (exists(folder + name))
        return folder + name;
    const std::shared_ptr<const Listing> listing = listingsOfFolders().current(folder);
    QString found;
    listing->forEachMatch(name.toCaseFolded(), [&](const QString& candidate) {
        if (candidate == name || !exists(folder + candidate))
            return false; // looked at already, or gone since the listing
        found = folder + candidate;
        return true;
    });
    return found;
}

std::optional<QStringList> pictureNameParts(const QString& name)
{
    if (name.isEmpty() || name.contains(QChar(0)))
        return std::nullopt;
    // "C:x.jpg" and "C:\x.jpg" name a drive on Windows, wherever they are read.
    if (name.size() >= 2 && name[1] == u':' && name[0].isLetter())
        return std::nullopt;
    QString slashed = name;
    slashed.replace(u'\\', u'/');
    const QStringList parts = slashed.split(u'/');
    for (const QString& part : parts)
        if (part.isEmpty() || part == u"." || part == u"..")
            return std::nullopt; // also an absolute name, whose first part is empty
    return parts;
}

QString lookupPicture(const QString& picturesFolder, const QString& name)
{
    const auto parts = pictureNameParts(name);
    if (!parts)
        return {};
    QString path = picturesFolder;
    for (qsizetype i = 0; i < parts->size(); ++i) {
        path = lookup(path, parts->at(i));
        if (path.isEmpty())
            return {};
        if (i + 1 < parts->size()) {
            if (targetKind(path) != State::Kind::Folder)
                return {};
            path += u'/';
        }
    }
    return path;
}

bool hasPdfFile(const QString& directory)
{
    const QString folder = withTrailingSeparator(directory);
    const std::shared_ptr<const Listing> listing = listingsOfFolders().current(folder);
    return std::any_of(listing->names.begin(), listing->names.end(), [&](const QString& name) {
        return !name.startsWith(u'.') && name.endsWith(u".pdf", Qt::CaseInsensitive) &&
               targetKind(folder + name) == State::Kind::File;
    });
}

QString readableName(const QString& listed)
{
    QStringList parts = listed.split(u'/');
    for (QString& part : parts)
        if (QString reading = windows1252Reading(part); !reading.isEmpty())
            part = std::move(reading);
    return parts.join(u'/');
}

int listingError(const QString& directory)
{
    return listingsOfFolders().current(withTrailingSeparator(directory))->error;
}

State::Kind targetKind(const QString& path)
{
    // safe_files looks at a path without following a link at its end; a link in a demo folder is
    // taken for what it leads to, as the program always has (opening it is refused later, with
    // its reason), and only a link that leads nowhere is nothing.
    struct stat st {};
    if (::stat(safe_files::encodePath(path).constData(), &st) != 0)
        return State::Kind::Missing;
    if (S_ISREG(st.st_mode))
        return State::Kind::File;
    if (S_ISDIR(st.st_mode))
        return State::Kind::Folder;
    return State::Kind::Other;
}

quint64 listingsMade()
{
    return listings.load();
}

} // namespace demo_files
