/*
 * Holds the one constant table of finding kinds and the Report methods that collect findings. The
 * table's position of each entry equals the numeric value of its Code, which a compile-time check
 * enforces, so kindOf and codeName find an entry by indexing alone. Report::error and
 * Report::warning append findings in the order they are called, each with the severity of the
 * method used. errors() and warnings() count those findings, and exitStatus turns the counts and
 * the folder's readability into dmo-check's exit status.
 */
#include "checker/findings.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace dmo_check {

namespace {

// Short aliases keep each table entry below within a few lines; they stand only for the severity a
// kind is mostly given.
constexpr Severity E = Severity::Error;
// Only these two severities exist, so every entry is one or the other.
constexpr Severity W = Severity::Warning;

// The one list of the kinds of finding: the codes the program gives, the list `--codes` prints,
// and what the tests hold the manual page and the README to.
constexpr std::array kinds = {
    FindingKind{Code::FolderUnreadable, "folder-unreadable", E,
                "the demo folder is missing, not a folder, or may not be read"},
    FindingKind{Code::MissingScript, "missing-script", E,
                "one of tv_1.dmo ... tv_8.dmo is missing: the menu says the demo is incomplete"},
    FindingKind{Code::UnreadableScript, "unreadable-script", E,
                "a script that cannot be read: a link, a pipe, a folder, no permission, too large"},
    FindingKind{Code::EmptyScript, "empty-script", E, "a script without a slide"},
    FindingKind{Code::NotAScript, "not-a-script", E,
                "a file whose fields make no demo script at all"},
    FindingKind{Code::Utf16Script, "utf16-script", E,
                "a script saved as UTF-16 (\"Unicode\"); --fix-encoding converts it"},
    FindingKind{Code::Utf8Script, "utf8-script", E,
                "a script saved as UTF-8: umlauts show wrong; --fix-encoding converts it"},
    FindingKind{Code::ByteOrderMark, "byte-order-mark", E,
                "a script starting with a UTF-8 byte order mark (a warning where the program "
                "skips it)"},
    FindingKind{Code::TooManySlides, "too-many-slides", W,
                "a script of more records than the playlist holds: the rest is left out"},
    FindingKind{Code::WholeDemoFull, "whole-demo-full", W,
                "\"Gesamte Demo\" cannot hold all slides: the rest is left out"},
    FindingKind{Code::ShortEstimate, "short-estimate", W,
                "the menu announces a module or \"Gesamte Demo\" as \"ca. 0 Minuten\" or "
                "\"ca. 1 Minuten\""},
    FindingKind{Code::MissingComma, "missing-comma", E,
                "a comma seems to be missing in a line: the fields after it are shifted"},
    FindingKind{Code::MissingField, "missing-field", E,
                "a field or a line of fields seems to be missing: the fields after it are "
                "shifted"},
    FindingKind{Code::ExtraComma, "extra-comma", E,
                "a comma too many in a line: the fields after it are shifted"},
    FindingKind{Code::ExtraField, "extra-field", E,
                "a line of fields too many: the fields after it are shifted"},
    FindingKind{Code::EmptyLine, "empty-line", E,
                "an empty line, which counts as a field: the fields after it are shifted"},
    FindingKind{Code::DecimalComma, "decimal-comma", E,
                "a font size written with a decimal comma (10,5 for 10.5)"},
    FindingKind{Code::CommaInCaption, "comma-in-caption", E,
                "a caption with a comma but without double quotes around it"},
    FindingKind{Code::IncompleteRecord, "incomplete-record", E, "the last record lacks fields"},
    FindingKind{Code::UnclosedQuote, "unclosed-quote", E,
                "a double quote that is never closed: the rest of the script is one field"},
    FindingKind{Code::TextAfterQuote, "text-after-quote", E,
                "text after a closing double quote, which the program drops"},
    FindingKind{Code::FontSizeNotPlain, "font-size-not-plain", W,
                "a font size that is not a plain number, but that the program reads as one"},
    FindingKind{Code::FontSizeNotNumber, "font-size-not-number", E,
                "a font size that is no number: the caption keeps the size before"},
    FindingKind{Code::BoldFlag, "bold-flag", E,
                "a bold flag that is neither \"wahr\" nor \"falsch\""},
    FindingKind{Code::GarbledCaption, "garbled-caption", E,
                "a caption that shows UTF-8 read as Windows-1252 (\"fÃ¼r\" for \"für\")",
                "%1 captions show UTF-8 read as Windows-1252, this one the first: a script "
                "saved as UTF-8 is converted by dmo-check --fix-encoding, other captions need "
                "retyping (--verbose lists each)"},
    FindingKind{Code::CaptionOverflow, "caption-overflow", W,
                "a caption that needs more lines than the caption band shows"},
    FindingKind{Code::CaptionCut, "caption-cut", W, "a caption longer than the program keeps"},
    FindingKind{Code::PicturesFolderMissing, "pictures-folder-missing", E,
                "there is no pictures folder tvpics/"},
    FindingKind{Code::PicturesFolderUnreadable, "pictures-folder-unreadable", E,
                "the pictures folder tvpics/ cannot be read"},
    FindingKind{Code::PicturesFolderNotAFolder, "pictures-folder-not-a-folder", E,
                "tvpics is a file, not a folder"},
    FindingKind{Code::PicturesFolderLetterCase, "pictures-folder-letter-case", E,
                "the pictures folder is named in another letter case than tvpics/"},
    FindingKind{Code::PicturesFolderTooLarge, "pictures-folder-too-large", W,
                "the pictures folder holds too many files to look at each for use"},
    FindingKind{Code::EmptyPictureName, "empty-picture-name", E, "a slide without a picture name"},
    FindingKind{Code::PictureWithoutExtension, "picture-without-extension", E,
                "a picture name without an extension"},
    FindingKind{Code::LongPictureName, "long-picture-name", E,
                "a picture name longer than the 15 characters the program reads"},
    FindingKind{Code::UnsafePictureName, "unsafe-picture-name", E,
                "a picture name that could lead outside tvpics/"},
    FindingKind{Code::MissingPicture, "missing-picture", E,
                "a picture the script names is not in tvpics/"},
    FindingKind{Code::PictureLetterCase, "picture-letter-case", W,
                "a picture exists only in another letter case than the script names it",
                "%1 picture names differ in letter case from their files in tvpics/, this one "
                "the first: the program finds the files, but the names should match; rename "
                "them to the script's spelling (--verbose lists each)"},
    FindingKind{Code::PictureNotAFile, "picture-not-a-file", E,
                "a picture name names a folder or another thing that is no ordinary file"},
    FindingKind{Code::UnreadablePicture, "unreadable-picture", E,
                "a picture the program cannot read: not a format it reads, damaged, 12-bit"},
    FindingKind{Code::UndecodablePicture, "undecodable-picture", E,
                "a picture the program cannot decode: damaged, too large, too many scans"},
    FindingKind{Code::PictureScaledDown, "picture-scaled-down", W,
                "a picture larger than the display area (1020 x 600 pixels): shown scaled down"},
    FindingKind{Code::UnusedPicture, "unused-picture", W, "a file in tvpics/ that no script uses"},
};

// Each code has its entry, at its place in the enumeration, and no two kinds share a name.
constexpr bool oneEntryForEachCode()
{
    // Runs only at compile time, through the static_assert below, so a wrong table never builds.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // kindOf indexes the table by the enumerator's value, so an entry out of place would give
        // a wrong kind; for example, swapping the first two entries makes
        // kindOf(Code::MissingScript) return the entry for folder-unreadable.
        if (kinds[i].code != static_cast<Code>(i))
            return false;
        // Compares the text through string_view, because two equal literals need not share one
        // pointer. Comparing each entry with those before it checks every pair exactly once.
        for (std::size_t k = 0; k < i; ++k)
            if (std::string_view(kinds[i].name) == std::string_view(kinds[k].name))
                return false;
    }
    // UnusedPicture is taken as the last code: a code declared after it needs this line changed
    // too, or the count no longer matches and the build fails.
    return kinds.size() == static_cast<std::size_t>(Code::UnusedPicture) + 1;
}
// A table out of order, a duplicate name, or a code without an entry stops compilation here rather
// than showing a wrong name at run time.
static_assert(oneEntryForEachCode());

} // namespace

// A view of the static table, valid for the whole run, in enumeration order.
std::span<const FindingKind> findingKinds()
{
    return kinds;
}

const FindingKind& kindOf(Code code)
{
    // Any declared Code is a valid index, because the static_assert ties the table size to the
    // last code; for example, Code::MissingScript (value 1) gives kinds[1].
    return kinds[static_cast<std::size_t>(code)];
}

QString codeName(Code code)
{
    // The names are ASCII lower case and hyphens, so reading them as Latin-1 keeps every
    // character.
    return QString::fromLatin1(kindOf(code).name);
}

void Report::error(Code code, const QString& file, int line, const QString& message)
{
    // The severity comes from the method called, not from the table, which lets a kind listed as
    // an error be given as a warning.
    findings.push_back({file, line, Severity::Error, message, code});
}

void Report::warning(Code code, const QString& file, int line, const QString& message)
{
    findings.push_back({file, line, Severity::Warning, message, code});
}

int Report::errors() const
{
    // Walks every finding each call; a report is counted only a few times, at its end.
    return static_cast<int>(std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
        return f.severity == Severity::Error;
    }));
}

int Report::warnings() const
{
    // With only two severities, every finding that is not an error is a warning, so the difference
    // is the count; for example, 7 findings with 5 errors give 2 warnings.
    return static_cast<int>(findings.size()) - errors();
}

int exitStatus(const Report& report, bool strict)
{
    // Tested first: an unreadable folder holds one error finding, which would otherwise yield
    // FoundErrors instead of FolderUnreadable.
    if (!report.folderReadable)
        return FolderUnreadable;
    // With strict, warnings fail the run too; for example, 0 errors and 2 warnings give
    // FoundErrors when strict and MayShip when not.
    if (report.errors() > 0 || (strict && report.warnings() > 0))
        return FoundErrors;
    // Never returns BadUsage, which the command line handling gives on its own.
    return MayShip;
}

} // namespace dmo_check
