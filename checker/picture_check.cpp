/*
 * Checks the pictures that demo scripts name against the folder "tvpics" in the demo folder, and
 * lists the files there that no script names. checkFolder must run first: it sets folderUsable_,
 * and until then no file is looked up in checkUse and reportUnused does nothing. Each checkUse
 * call reports faults of the name, records the file it finds in used_ and passes it to checkFile.
 * checkFile opens, decodes and measures each file once, remembered in checked_. reportUnused,
 * called after every use, walks the folder and warns for each file that used_ lacks.
 */
#include "checker/picture_check.h"

#include "checker/field_kinds.h"
#include "checker/folder_access.h"
#include "content/demo_files.h"
#include "content/safe_files.h"
#include "forms/layout.h"
#include "pictures/slide_picture.h"
#include "show/fitting.h"
#include "show/twips.h"

#include <algorithm>

namespace dmo_check {

namespace {

// Appended to the demo folder with no separator of its own, so the demo folder must end with one.
const QString picturesFolderName = QStringLiteral("tvpics");

// Files of the pictures folder looked at for pictures no script uses, at most.
constexpr qsizetype maxListedFiles = 100000;

// Quotes the text whole, whatever its length.
QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

} // namespace

// Taken from the stage layout at each call; the scaled-down warning in checkFile uses it to name
// the display area.
int largestUnscaledWidth()
{
    return stage_layout::largestUnscaledPicture().width();
}

int largestUnscaledHeight()
{
    return stage_layout::largestUnscaledPicture().height();
}

// pictures_ ends with "/", so cutting its length off a looked-up path leaves the path inside
// tvpics/: for "demo/", a lookup giving "demo/tvpics/a/b.jpg" yields "a/b.jpg", the form used_ and
// checked_ compare.
PictureChecker::PictureChecker(const QString& demoFolder)
    : demoFolder_(demoFolder)
    , pictures_(demoFolder + picturesFolderName + u'/')
{}

void PictureChecker::checkFolder(Report& report)
{
    using Kind = safe_files::State::Kind;
    // Every finding about the folder itself is reported at "tvpics/" with no line.
    const QString file = picturesFolderName + u'/';
    const Kind kind = demo_files::targetKind(pictures_);
    // A folder under the exact name ends the check here, whether or not it can be listed.
    if (kind == Kind::Folder) {
        folderUsable_ = folderListable(pictures_);
        if (!folderUsable_)
            report.error(Code::PicturesFolderUnreadable, file, 0,
                         QStringLiteral("the pictures folder cannot be read"));
        return;
    }
    // Checked without the trailing separator, so that anything other than a folder under the exact
    // name is reported here rather than as missing.
    if (demo_files::targetKind(demoFolder_ + picturesFolderName) != Kind::Missing) {
        report.error(Code::PicturesFolderNotAFolder, file, 0,
                     QStringLiteral("tvpics is a file, not the pictures folder"));
        return;
    }
    // Only a folder that lookup finds is reported under its actual name, the part after the demo
    // folder.
    const QString other = demo_files::lookup(demoFolder_, picturesFolderName);
    if (!other.isEmpty() && demo_files::targetKind(other) == Kind::Folder) {
        report.error(Code::PicturesFolderLetterCase, file, 0,
                     QStringLiteral("the pictures folder is named %1; the program looks for "
                                    "\"tvpics/\" in exactly this letter case")
                         .arg(quoted(other.sliced(demoFolder_.size()) + u'/')));
        return;
    }
    // Reached when neither the exact name nor lookup gives a folder.
    report.error(Code::PicturesFolderMissing, file, 0,
                 QStringLiteral("the pictures folder is missing: no slide will show a picture"));
}

// Name faults are reported at every call. Only a name that passes all of them, has an extension
// and meets a usable folder is looked up and passed to checkFile.
void PictureChecker::checkUse(const QString& script, int line, const QString& field, Report& report)
{
    const QString written = field.trimmed();
    // The name as the program reads it, from the untrimmed field; any difference from the trimmed
    // text is reported as a cut name.
    const QString name = programPictureName(field);
    if (written.isEmpty()) {
        report.error(Code::EmptyPictureName, script, line,
                     QStringLiteral("the slide has no picture name"));
        return;
    }
    if (name != written) {
        report.error(Code::LongPictureName, script, line,
                     QStringLiteral("picture name %1 is longer than 15 characters: the program "
                                    "cuts it to %2")
                         .arg(quoted(field), quoted(name)));
        // A cut name is still looked up under its full text, so that the file it meant is not also
        // reported as unused.
        if (folderUsable_) {
            const QString full = demo_files::lookupPicture(pictures_, written);
            if (!full.isEmpty())
                used_.insert(full.mid(pictures_.size()));
        }
        return;
    }
    if (!SlidePicture::isSafeName(name)) {
        report.error(Code::UnsafePictureName, script, line,
                     QStringLiteral("picture name %1 is refused: it must name a file inside "
                                    "tvpics/, maybe in a folder there (no absolute name, no drive "
                                    "letter, no \".\" or \"..\", no empty part between "
                                    "separators)")
                         .arg(quoted(name)));
        return;
    }
    if (!hasExtension(name) || !folderUsable_)
        return; // reported with the record, or once for the folder

    const QString path = demo_files::lookupPicture(pictures_, name);
    if (path.isEmpty()) {
        report.error(Code::MissingPicture, script, line,
                     QStringLiteral("picture %1 does not exist in tvpics/").arg(quoted(name)));
        return;
    }
    // Inside tvpics/, with "/" between folders as the scripts may write "\\".
    const QString actual = path.mid(pictures_.size());
    // Recorded before the letter-case warning and checkFile, so a file counts as used even when it
    // turns out to be broken.
    used_.insert(actual);
    // A name stored in Windows-1252 (as CDs made on Windows hold them) is the name the script
    // writes.
    if (const QString readable = demo_files::readableName(actual);
        readable != QString(name).replace(u'\\', u'/')) {
        report.warning(Code::PictureLetterCase, script, line,
                       QStringLiteral("picture %1 exists only in another letter case, as %2: "
                                      "the program finds it, but the names should match")
                           .arg(quoted(name), quoted(readable)));
    }
    checkFile(script, line, name, path, report);
}

// `file` is the full path from the lookup; `name` is only for the messages.
void PictureChecker::checkFile(const QString& script, int line, const QString& name,
                               const QString& file, Report& report)
{
    // A file used by several slides is reported at its first use only.
    if (checked_.contains(file))
        return;
    checked_.insert(file);
    const safe_files::State::Kind kind = demo_files::targetKind(file);
    if (kind == safe_files::State::Kind::Folder) {
        report.error(Code::PictureNotAFile, script, line,
                     QStringLiteral("%1 in tvpics/ is a folder, not a picture").arg(quoted(name)));
        return;
    }
    // Any kind other than a plain file or a folder ends up here.
    if (kind != safe_files::State::Kind::File) {
        report.error(Code::PictureNotAFile, script, line,
                     QStringLiteral("%1 in tvpics/ is no ordinary file").arg(quoted(name)));
        return;
    }
    SlidePicture picture;
    if (!picture.open(pictures_, file.mid(pictures_.size()))) {
        report.error(
            Code::UnreadablePicture, script, line,
            QStringLiteral("picture %1 cannot be read: %2").arg(quoted(name), picture.error()));
        return;
    }
    const QSize natural = picture.naturalSize();
    // A small decode is enough to find a broken file; JPEGs are reduced while decoding.
    const QSize small(std::max(1, natural.width() / 8), std::max(1, natural.height() / 8));
    if (picture.decode(small).isNull()) {
        report.error(
            Code::UndecodablePicture, script, line,
            QStringLiteral("picture %1 cannot be decoded: %2").arg(quoted(name), picture.error()));
        return;
    }
    const auto fit = fitting::fit(fitting::measuredTwips(natural.width()),
                                  fitting::measuredTwips(natural.height()), fitting::displayArea);
    // An empty fit gives no warning; only a fit that stretches counts as scaled down.
    if (fit && fit->stretch) {
        report.warning(Code::PictureScaledDown, script, line,
                       QStringLiteral("picture %1 is %2x%3 pixels, larger than the display "
                                      "area of %4x%5 pixels: it will be scaled down")
                           .arg(quoted(name))
                           .arg(natural.width())
                           .arg(natural.height())
                           .arg(largestUnscaledWidth())
                           .arg(largestUnscaledHeight()));
    }
}

// The folders list is a queue of paths inside tvpics/, taken from its front, so the walk goes
// folder by folder, starting at the pictures folder itself.
void PictureChecker::reportUnused(Report& report) const
{
    if (!folderUsable_)
        return;
    // Pictures may lie in folders inside tvpics/; links to folders are not followed, so that a
    // loop of links ends the walk. Names are kept as the system gives them, as look-ups give
    // them.
    using Kind = safe_files::State::Kind;
    QStringList files;
    QStringList folders{QString()}; // inside tvpics/, each ending in a separator
    bool tooMany = false;
    while (!folders.isEmpty() && !tooMany) {
        const QString folder = folders.takeFirst();
        // A folder that cannot be listed gives an empty list and is passed over without a finding.
        const std::optional<QStringList> names = safe_files::listFolder(pictures_ + folder);
        for (const QString& name : names.value_or(QStringList())) {
            const QString path = folder + name;
            // The entry's own kind is taken, not its target's, so a link is seen as a link: a link
            // to a folder is skipped, a link to a file is listed.
            const Kind kind = safe_files::stateOf(pictures_ + path).kind;
            if (kind == Kind::Folder) {
                folders << path + u'/';
                continue;
            }
            if (kind == Kind::Link && demo_files::targetKind(pictures_ + path) == Kind::Folder)
                continue;
            // Once the limit is reached, both loops stop, so only the files met first in the walk
            // are compared with used_.
            if (files.size() == maxListedFiles) {
                tooMany = true;
                break;
            }
            files << path;
        }
    }
    if (tooMany)
        report.warning(Code::PicturesFolderTooLarge, picturesFolderName + u'/', 0,
                       QStringLiteral("the pictures folder holds more than %1 files: only "
                                      "%1 of them are looked at for pictures no script uses")
                           .arg(maxListedFiles));
    // Sorted so the warnings come in the same order whatever order the system lists entries in.
    files.sort();
    for (const QString& name : std::as_const(files)) {
        if (used_.contains(name))
            continue;
        QString message = QStringLiteral("picture is not used by any script");
        // The name is the path inside tvpics/, folders included: "sommer/strand01.jpg" has 19
        // characters and gets the note.
        if (name.size() > 15)
            message += QStringLiteral(" (its name is longer than 15 characters, so no script "
                                      "can name it)");
        report.warning(Code::UnusedPicture, picturesFolderName + u'/' + name, 0, message);
    }
}

} // namespace dmo_check
