#pragma once

#include "checker/findings.h"
#include "checker/show_renderer.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

// What the contact sheet shows, once the demo is played: the modules and "Gesamte Demo" with
// their slides and findings. The HTML page (contact_sheet.cpp) and the PDF (sheet_pdf.cpp) are
// made from it, with the same words.
namespace dmo_check {

// A slide on the sheet.
struct SheetSlide {
    SlideView view;    // without its image, which is written and let go
    QString picture;   // file name of its picture, in the pictures folder
    QSize size;        // the picture's size in logical pixels
    int firstLine = 0; // the lines of its record in the script
    int lastLine = 0;
    std::vector<const Finding*> findings;
    // In "Gesamte Demo": the module and slide it is, and how it differs from there.
    int fromModule = 0;
    int fromSlide = 0;
    QString difference;
};

struct ModulePart {
    int module = 0;
    QString script; // as found in the folder
    int minutes = 0;
    ShowView show;
    std::vector<SheetSlide> slides;       // drawn, in show order
    std::vector<const Finding*> findings; // of the script, on no slide
    std::vector<QByteArray> fingerprints; // of the slides drawn
};

struct SheetContent {
    std::vector<ModulePart> modules; // 1 to 8, as the report lists them
    ModulePart whole;                // "Gesamte Demo": only the slides that differ
    bool wholeListed = false;
    std::vector<const Finding*> outside; // findings on no module's script
    bool cut = false;                    // slides were left undrawn

    // The module `number`; null when it is not listed.
    const ModulePart* module(int number) const;
};

// "1 slide", "5 slides".
QString plural(int n, const char* one, const char* many);

// The findings on a module's script, counted: "1 error, 2 warnings"; empty for none and for
// "Gesamte Demo".
QString findingCounts(const Report& report, const ModulePart& part);

// "Module 3 — tv_3.dmo", or "Gesamte Demo".
QString moduleTitle(int module, const QString& script);

// A slide's heading: "Module 1, slide 3" or "Gesamte Demo, slide 6", so that a slide says where
// it belongs also on a printed page of its own.
QString slideHeading(int module, int number);

// The caption as the player reads it (decoded from Windows-1252, as the show decodes it), in the
// lines the caption band starts (each line break of the caption starts one), each made
// printable: a control character shows as an escape ("\u0007"), an encoding mistake ("fÃ¼r") as
// it is. Empty for a caption without a character that shows.
QStringList captionLines(const QString& caption);

// The caption in one line, for a picture's alternative text: its lines joined by blanks, runs of
// blanks made one.
QString captionInOneLine(const QString& caption);

// The start of the caption in one line, at most `characters` long: cut before the word that does
// not fit, and "…" after it.
QString captionStart(const QString& caption, int characters);

// The menu's message in the lines it shows, blanks that centre them aside, made printable.
QStringList estimateLines(const QString& message);

// A mark beside a slide: what the show does with its picture. Its text is `lead`, then `code`
// (a picture's name, set as code) and `tail`; each is plain text, made printable.
struct SlideMark {
    QString severity; // "error", "warning" or "note"
    QString lead;
    QString code;
    QString tail;
};

std::vector<SlideMark> slideMarks(const SheetSlide& slide);

// The gravest severity among a slide's marks and findings: "error", "warning", or empty for a
// slide with neither (notes aside).
QString gravestSeverity(const SheetSlide& slide);

// Where the slide's record stands in `script`: "tv_1.dmo, lines 6–10", or "tv_1.dmo, line 6".
QString recordPlace(const QString& script, const SheetSlide& slide);

// The caption's size and weight on the screen: "caption 12 points bold".
QString captionSize(const SlideView& view);

} // namespace dmo_check
