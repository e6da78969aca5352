/*
 * Converts a demo's module scripts to Windows-1252 text in place and reports what became of each.
 * fixEncoding checks that the folder can be read, opens it as an OutputFolder, finds each module's
 * script with demo_files::lookup and hands its bare name to fixScript. fixScript reads the script,
 * asks convertToWindows1252 for the new bytes, writes NAME.bak and then the script through
 * writeWhole, and returns a ScriptFix. fixText turns the results into one line a script and
 * exitStatus into the exit status; both read only the EncodingFix that fixEncoding returned.
 */
#include "checker/encoding_fix.h"

#include "checker/findings.h"
#include "checker/folder_check.h"
#include "checker/report.h"
#include "checker/text_encoding.h"
#include "content/demo_files.h"
#include "content/modules.h"
#include "content/printable_text.h"
#include "content/safe_files.h"
#include "content/script_reader.h"

#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>

namespace dmo_check {

namespace {

using Outcome = ScriptFix::Outcome;
using safe_files::OutputFolder;
using Kind = safe_files::State::Kind;

// The part after the last '/', or the whole path when there is none, since lastIndexOf then gives
// -1 and the slice starts at 0: "demo/tv_6.dmo" gives "tv_6.dmo".
QString fileName(const QString& path)
{
    return path.sliced(path.lastIndexOf(u'/') + 1);
}

// The folder's path without a separator at its end, so that a link named as the folder is seen
// as a link and not followed.
QString withoutTrailingSeparators(QString path)
{
    // "demo//" becomes "demo", "/" stays as it is because a single character is never chopped, and
    // an empty path becomes ".".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path.isEmpty() ? QStringLiteral(".") : path;
}

// The permission bits of `name` in `folder`, when it is still the file `state` describes.
std::optional<mode_t> permissionsOf(const OutputFolder& folder, const QString& name,
                                    const safe_files::State& state)
{
    // Stat'ed with AT_SYMLINK_NOFOLLOW, so a link put in the script's place is looked at itself;
    // its inode then differs from state.inode and no permissions come back.
    struct stat st {};
    const QByteArray path = safe_files::encodePath(folder.path() + u'/' + name);
    if (::fstatat(AT_FDCWD, path.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        static_cast<quint64>(st.st_ino) != state.inode)
        return std::nullopt;
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file type.
    return st.st_mode & 07777;
}

// Writes `bytes` to `name` in `folder` as a new file renamed into place, with `permissions`;
// `replace` lets it replace the regular file there. Empty, or why it could not be written.
QString writeWhole(OutputFolder& folder, const QString& name, const QByteArray& bytes,
                   mode_t permissions, bool replace, const safe_files::State* unchanged)
{
    QString error;
    // The order matters: the bytes and the permissions are set on the new file before commit, so
    // it appears under its name already complete, and the check for a change made meanwhile comes
    // last, just before the rename. Every early return leaves the file uncommitted.
    const std::unique_ptr<OutputFolder::Pending> file = folder.create(name, replace, &error);
    if (!file)
        return error;
    if (!file->write(bytes))
        return file->error();
    if (::fchmod(file->descriptor(), permissions) != 0)
        return safe_files::systemError(errno);
    // Whoever changed the script since it was read keeps their change.
    if (unchanged && !folder.stateOf(name).sameAs(*unchanged))
        return QStringLiteral("it was changed while it was converted");
    if (!file->commit())
        return file->error();
    return {};
}

ScriptFix fixScript(OutputFolder& folder, const QString& name)
{
    // The line reads "left as it is (FROM): WHY", with the parenthesis only when `from` is not
    // empty.
    const auto leftAlone = [&](const QString& why, const QString& from = {}) {
        return ScriptFix{name, Outcome::LeftAlone,
                         QStringLiteral("left as it is") +
                             (from.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(from)) +
                             QStringLiteral(": ") + why};
    };
    // Taken first; every later step compares against it: after the read, by inode in
    // permissionsOf, and in writeWhole just before the rename.
    const safe_files::State before = folder.stateOf(name);
    if (before.kind == Kind::Link)
        return leftAlone(QStringLiteral("it is a symbolic link, which dmo-check does not write "
                                        "through"));
    if (before.kind != Kind::File)
        return leftAlone(QStringLiteral("it is no ordinary file"));
    // The read is capped at maxScriptBytes, so a failed read is put down to the size when the
    // script was larger than that, and to reading otherwise.
    const std::optional<QByteArray> bytes = folder.readFile(name, script_reader::maxScriptBytes);
    if (!bytes || !folder.stateOf(name).sameAs(before))
        return leftAlone(before.size > script_reader::maxScriptBytes
                             ? QStringLiteral("it is too large for a demo script")
                             : QStringLiteral("it cannot be read"));

    const Windows1252Conversion conversion = convertToWindows1252(*bytes);
    // Only a conversion that produced new bytes goes on to be written.
    switch (conversion.outcome) {
    case Windows1252Conversion::Outcome::AlreadyWindows1252:
        return {name, Outcome::AlreadyWindows1252,
                QStringLiteral("Windows-1252 text already; left as it is")};
    case Windows1252Conversion::Outcome::Refused:
        return leftAlone(conversion.why, conversion.from);
    case Windows1252Conversion::Outcome::Converted:
        break;
    }

    // Empty when the name no longer stands for the file that was read, by inode.
    const std::optional<mode_t> permissions = permissionsOf(folder, name, before);
    if (!permissions)
        return leftAlone(QStringLiteral("it was changed while it was read"), conversion.from);
    // The original bytes go to NAME.bak first: a backup there already is kept when it is the
    // script byte for byte (a conversion that stopped half-way), and refused otherwise.
    const QString backup = name + QStringLiteral(".bak");
    const safe_files::State backupState = folder.stateOf(backup);
    if (backupState.kind == Kind::File) {
        // A backup that cannot be read counts as no copy either, since an empty optional never
        // equals the bytes.
        if (folder.readFile(backup, bytes->size()) != bytes)
            return leftAlone(QStringLiteral("%1 exists and is not a copy of it; move %1 away, "
                                            "then convert again")
                                 .arg(backup),
                             conversion.from);
    } else if (backupState.kind != Kind::Missing) {
        return leftAlone(QStringLiteral("%1 exists and is %2; move it away, then convert again")
                             .arg(backup, backupState.kind == Kind::Link
                                              ? QStringLiteral("a symbolic link")
                                              : QStringLiteral("no ordinary file")),
                         conversion.from);
    } else if (const QString why = writeWhole(folder, backup, *bytes, *permissions, false, nullptr);
               !why.isEmpty()) {
        return {
            name, Outcome::NotWritten,
            QStringLiteral("not converted: its copy %1 cannot be written: %2").arg(backup, why)};
    }
    // The script replaces the old file, but only while it is still what `before` describes.
    if (const QString why = writeWhole(folder, name, conversion.bytes, *permissions, true, &before);
        !why.isEmpty())
        return {name, Outcome::NotWritten,
                QStringLiteral("not converted: it cannot be written: %1").arg(why)};
    // Only the byte order mark differed, so the line says so instead of naming an encoding.
    if (conversion.markOnly)
        return {name, Outcome::Converted,
                QStringLiteral("its UTF-8 byte order mark taken off (the rest is Windows-1252 "
                               "text already); the original is kept as %1")
                    .arg(backup)};
    return {name, Outcome::Converted,
            QStringLiteral("converted from %1 to Windows-1252 text; the original is kept as %2")
                .arg(conversion.from, backup)};
}

} // namespace

QString fixEncodingCommand(const QString& folderShown)
{
    QString command = QStringLiteral("dmo-check --fix-encoding");
    if (folderShown.isEmpty())
        return command;
    // Arguments made only of these characters go as they are; any other is put in single quotes,
    // each quote inside written as '\'' (close, escaped quote, reopen): "it's" gives 'it'\''s'.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+,:@%=-]+$"));
    QString argument = folderShown;
    if (!plain.match(argument).hasMatch())
        argument = u'\'' + argument.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
    // A leading '-' would be read as an option, so " --" goes before it: "-demo" gives "dmo-check
    // --fix-encoding -- -demo".
    if (folderShown.startsWith(u'-'))
        command += QStringLiteral(" --");
    return command + u' ' + argument;
}

EncodingFix fixEncoding(const QString& directory)
{
    EncodingFix fix;
    // An empty directory means the current folder.
    const QString folderPath = directory.isEmpty() ? QStringLiteral(".") : directory;
    // An unreadable folder gives its reason and no scripts at all.
    fix.folderUnreadable = unreadableFolder(folderPath);
    if (!fix.folderUnreadable.isEmpty())
        return fix;
    QString error;
    const std::unique_ptr<OutputFolder> folder =
        OutputFolder::open(withoutTrailingSeparators(folderPath), false, &error);
    if (!folder) {
        fix.folderUnreadable = QStringLiteral("it cannot be opened to write into: ") + error;
        return fix;
    }
    const QString demo = demo_files::withTrailingSeparator(folderPath);
    for (int n = 1; n <= modules::count; ++n) {
        // A module without a script is skipped, so the list can be empty; the name passed on is
        // the last part of the path lookup found.
        const QString path = demo_files::lookup(demo, modules::scriptName(n));
        if (!path.isEmpty())
            fix.scripts.push_back(fixScript(*folder, fileName(path)));
    }
    return fix;
}

QString fixText(const EncodingFix& fix, const QString& folderShown)
{
    // Nothing for an unreadable folder; its reason is in fix.folderUnreadable.
    if (!fix.folderUnreadable.isEmpty())
        return {};
    if (fix.scripts.empty())
        return printableText(shownPath(folderShown, QString())) +
               QStringLiteral(": no script tv_1.dmo … tv_8.dmo in it to convert\n");
    QString out;
    for (const ScriptFix& script : fix.scripts)
        out += printableText(shownPath(folderShown, script.script)) + QStringLiteral(": ") +
               printableText(script.detail) + u'\n';
    return out;
}

int exitStatus(const EncodingFix& fix)
{
    // The unreadable folder comes first; then any NotWritten returns BadUsage at once, even after
    // a LeftAlone; a LeftAlone gives FoundErrors; AlreadyWindows1252, Converted and no scripts at
    // all give MayShip.
    if (!fix.folderUnreadable.isEmpty())
        return FolderUnreadable;
    int status = MayShip;
    for (const ScriptFix& script : fix.scripts) {
        if (script.outcome == Outcome::NotWritten)
            return BadUsage;
        if (script.outcome == Outcome::LeftAlone)
            status = FoundErrors;
    }
    return status;
}

} // namespace dmo_check
