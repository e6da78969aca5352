#pragma once

#include "checker/findings.h"
#include "checker/sheet_content.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <atomic>
#include <functional>

// The contact sheet as one PDF file, made by Qt's own PDF writer (no browser needed): the
// summary first, then each module on pages of its own with its estimate, its slides at a glance
// and its slides one by one, each with its picture and beside it its caption as text, where it
// comes from and what was found in it; a slide is never split across two pages. A4, for printing
// as it is.
namespace dmo_check {

struct SheetPdfSource {
    const Report& report;
    QString folderShown; // the demo folder as the command line names it; empty for the current one
    QString version;     // of dmo-check
    // Set from elsewhere (a signal handler) to stop: no more slides are laid out, and sheetPdf()
    // says it stopped.
    const std::atomic_bool* stop = nullptr;

    bool stopping() const { return stop && stop->load(); }
};

// The bytes of a slide's picture (as the sheet encodes it) by its name.
using PictureBytes = std::function<QByteArray(const QString& name)>;

// Writes the PDF to `out`, page by page as it is laid out; false when it cannot be made or was
// stopped, and `error` says why. Whether `out` took every byte, `out` says.
bool sheetPdf(const SheetContent& content, const SheetPdfSource& source,
              const PictureBytes& picture, QIODevice* out, QString* error);

// The start of a file (its first 4 KiB) is that of a PDF sheetPdf() made: dmo-check names itself
// its creator there.
bool isSheetPdf(QByteArrayView head);

} // namespace dmo_check
