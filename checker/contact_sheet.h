#pragma once

#include "checker/findings.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

// The contact sheet: one HTML page with every slide of every module as the player shows it,
// drawn by the player's own window, and beside each slide its caption as text, where it comes
// from and what dmo-check found in it; each module's slides also at a glance, in a grid. The
// pictures lie in a folder beside the page, named after it ("sheet.html": "sheet_files/"), as
// JPEG; the page needs no script and no network to be read, and prints with whole slides, several
// a page. Or the same sheet as one PDF file ("sheet.pdf"), with the pictures in it.
//
// The sheet is written where the author says, often beside other files of theirs, so it writes
// only files of its own: each through safe_files::OutputFolder (a new file renamed into place,
// never through a link), the page only over a page dmo-check wrote, and in the pictures folder
// only over the files its list there (".dmo-check") names. Nothing is written into the demo
// folder.
namespace dmo_check {

// What the sheet is written as.
enum class SheetFormat {
    Html, // a page and its pictures folder
    Pdf,  // one PDF file
};

// The format a sheet's file name asks for: PDF for a name that ends in ".pdf" (in any letter
// case), HTML otherwise.
SheetFormat sheetFormatFor(const QString& page);

struct SheetRequest {
    QString page;        // the file to write, as the command line names it
    QString folder;      // the demo folder to play
    QString folderShown; // the folder as the command line names it; empty for the current one
    QString version;     // of dmo-check, for the page's head and foot
    // Set from elsewhere (a signal handler) to stop drawing: the sheet is not written then, and
    // what the run wrote is removed.
    const std::atomic_bool* stop = nullptr;
    SheetFormat format = SheetFormat::Html;
};

// Slides drawn in one sheet at most; a demo with more is shown up to there, and the page says
// where it stops.
inline constexpr int maxDrawnSlides = 2000;

// Told after each slide drawn: slides drawn of all to draw, and the show at hand.
using SheetProgress = std::function<void(int done, int total, const QString& show)>;

class ContactSheet {
public:
    explicit ContactSheet(SheetRequest request);
    // A sheet prepared and not written leaves nothing of its own behind: the list it began and
    // the folders it made, when they are empty, go again.
    ~ContactSheet();
    ContactSheet(const ContactSheet&) = delete;
    ContactSheet& operator=(const ContactSheet&) = delete;

    // Checks where the page and its pictures go, before the long work starts: not inside the
    // demo folder, no link, no file of someone else's under the page's name. Makes the page's
    // folder and the pictures folder (for a PDF: the file's folder) where they are not there yet
    // and opens them. Empty when the sheet may be written; otherwise why not, and nothing is
    // written.
    QString prepare();

    // Plays every module and "Gesamte Demo" and writes the pictures, the page and the list of
    // the files written, then removes the files of the earlier sheet this one does not have (for
    // a PDF: writes the one file);
    // `report` is the check of the same folder. Needs a QApplication and a prepare() that
    // succeeded. Empty when written; otherwise why not (the system's reason where there is one),
    // and what this run wrote anew is removed again while the earlier page stays as it was.
    QString write(const Report& report, const SheetProgress& progress = {});

    // True when write() ended because `stop` was set.
    bool stopped() const { return stopped_; }

private:
    struct Target;
    SheetRequest request_;
    std::unique_ptr<Target> target_;
    bool stopped_ = false;
};

// The name of the folder beside the page that holds its pictures: "sheet.html" gives
// "sheet_files".
QString sheetPicturesName(const QString& pageName);

// A path as a person reads it: printableText(), and each byte of the name that is not UTF-8
// (kept by safe_files::decodePath) written as "\xHH".
QString printablePath(const QString& path);

} // namespace dmo_check
