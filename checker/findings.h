#pragma once

#include <QString>

#include <span>
#include <vector>

// What dmo-check finds in a demo folder, and what the menu will show for it.
namespace dmo_check {

enum class Severity { Warning, Error };

// Each kind of finding, named by a code that tools may rely on: a code, once given, is never
// changed or given to another kind (findingKinds() holds them all).
enum class Code {
    // The folder and its scripts.
    FolderUnreadable,
    MissingScript,
    UnreadableScript,
    EmptyScript,
    NotAScript,
    Utf16Script,
    Utf8Script,
    ByteOrderMark,
    TooManySlides,
    WholeDemoFull,
    ShortEstimate,
    // Fields and records.
    MissingComma,
    MissingField,
    ExtraComma,
    ExtraField,
    EmptyLine,
    DecimalComma,
    CommaInCaption,
    IncompleteRecord,
    UnclosedQuote,
    TextAfterQuote,
    FontSizeNotPlain,
    FontSizeNotNumber,
    BoldFlag,
    // Captions.
    GarbledCaption,
    CaptionOverflow,
    CaptionCut,
    // Pictures.
    PicturesFolderMissing,
    PicturesFolderUnreadable,
    PicturesFolderNotAFolder,
    PicturesFolderLetterCase,
    PicturesFolderTooLarge,
    EmptyPictureName,
    PictureWithoutExtension,
    LongPictureName,
    UnsafePictureName,
    MissingPicture,
    PictureLetterCase,
    PictureNotAFile,
    UnreadablePicture,
    UndecodablePicture,
    PictureScaledDown,
    UnusedPicture,
};

// One kind of finding, as `dmo-check --codes`, the manual page and the README list it.
struct FindingKind {
    Code code;
    const char* name;        // "missing-picture": lower case and hyphens
    Severity severity;       // as it is mostly given (a few kinds are given as either)
    const char* description; // a line for the list of codes
    // Findings of some kinds come by the dozen, all alike (a folder copied from another system,
    // a script saved as UTF-8): the text report sums up more than summedUpAbove of them in one
    // line where the first stands, this text with %1 for how many; null for kinds told one by
    // one always.
    const char* summary = nullptr;
};

// Every kind, in the order of the list of codes.
std::span<const FindingKind> findingKinds();
const FindingKind& kindOf(Code code);
// "missing-picture".
QString codeName(Code code);

struct Finding {
    QString file; // inside the demo folder: "tv_3.dmo", "tvpics/bild.jpg", "tvpics/"; empty for
                  // the folder itself
    int line = 0; // 1-based line in `file`; 0 when the finding concerns the whole file
    Severity severity = Severity::Error;
    QString message;
    Code code = Code::FolderUnreadable;
};

// One module button of the menu, or "Gesamte Demo" (module 0, no script of its own).
struct ModuleSummary {
    int module = 0;
    QString script;
    int slides = 0;  // playlist lines the module loads
    int minutes = 0; // the running time the menu announces
};

struct Report {
    bool folderReadable = true; // when not, the one finding says why
    std::vector<Finding> findings;
    std::vector<ModuleSummary> modules;

    void error(Code code, const QString& file, int line, const QString& message);
    void warning(Code code, const QString& file, int line, const QString& message);

    int errors() const;
    int warnings() const;
};

// The exit statuses of dmo-check.
enum ExitStatus {
    MayShip = 0,         // no errors (warnings allowed unless strict); with --fix-encoding:
                         // every script is Windows-1252 text now
    FoundErrors = 1,     // errors, or with `strict` warnings; with --fix-encoding: a script was
                         // left as it was, for its author to look at
    BadUsage = 2,        // the command line is wrong, or a file cannot be written
    FolderUnreadable = 3 // the demo folder cannot be read at all
};

// MayShip, FoundErrors or FolderUnreadable for `report`.
int exitStatus(const Report& report, bool strict);

} // namespace dmo_check
