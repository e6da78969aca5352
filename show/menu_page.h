#pragma once

#include "content/demo_folder.h"

#include <QString>

// What the menu page shows: which module buttons can be pressed, the hints on a missing module
// and on a PDF, the title, and after a choice the estimate with "starten" and "abbrechen".
class MenuPage {
public:
    // The folder has been looked at: its modules can be chosen, and the hints appear.
    void lookedAt(const DemoFolder::Contents& contents);
    // Until the folder has been looked at, no button can be pressed.
    bool folderKnown() const { return folderKnown_; }
    const DemoFolder::Contents& contents() const { return contents_; }

    bool available(int module) const; // 0: any module at all
    bool pdfHintShown() const { return folderKnown_ && contents_.pdf; }
    bool titleShown() const { return titleShown_; }
    bool messageShown() const { return messageShown_; }
    const QString& message() const { return message_; }
    // The estimate asks: "starten" and "abbrechen" are there.
    bool confirming() const { return confirming_; }

    // A choice was read: the estimate replaces the title and any hint, and asks.
    void offer(const QString& estimate);
    // "abbrechen" under the estimate.
    void decline();
    // The show is on the screen.
    void enterShow();
    // The show is over: cancelled (the title comes back) or run to its end.
    void leaveShow(bool cancelled);

private:
    bool folderKnown_ = false;
    DemoFolder::Contents contents_;
    bool titleShown_ = true;
    bool messageShown_ = false;
    QString message_;
    bool confirming_ = false;
};
