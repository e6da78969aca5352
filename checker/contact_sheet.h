#pragma once

#include "checker/findings.h"

#include <QString>

#include <functional>

// The contact sheet: one HTML page with every slide of every module as the player shows it,
// drawn by the player's own window, and beside each slide where it comes from and what dmo-check
// found in it. The pictures lie in a folder beside the page, named after it ("sheet.html":
// "sheet_files/"); the page needs no script and no network to be read.
namespace dmo_check {

struct SheetRequest {
    QString page;        // the HTML file to write
    QString folder;      // the demo folder to play
    QString folderShown; // the folder as the command line names it; empty for the current one
    QString version;     // of dmo-check, for the page's foot
};

// Slides drawn in one sheet at most; a demo with more is shown up to there, and the page says
// where it stops.
inline constexpr int maxDrawnSlides = 2000;

// Told after each slide drawn: slides drawn of all to draw, and the show at hand.
using SheetProgress = std::function<void(int done, int total, const QString& show)>;

// Makes the page's folder where it is not there yet and the pictures folder beside the page, and
// checks that they can be written, before the long work starts; empty when they can, otherwise
// why not.
QString prepareSheet(const SheetRequest& request);

// Plays every module and "Gesamte Demo" and writes the page and its pictures; `report` is the
// check of the same folder. Needs a QApplication. Empty when written, otherwise why not.
QString writeContactSheet(const SheetRequest& request, const Report& report,
                          const SheetProgress& progress = {});

// The folder beside `page` that holds its pictures: "out/sheet.html" gives "out/sheet_files".
QString sheetPicturesFolder(const QString& page);

} // namespace dmo_check
