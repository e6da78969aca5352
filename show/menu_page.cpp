/*
 * Holds the menu page's state as plain flags the window reads. The folder scan and the choice,
 * estimate and show steps each change only the flags they concern.
 */
#include "show/menu_page.h"

namespace {

// Two lines, joined by carriage return and line feed.
const QString incompleteHint = QStringLiteral(" Die Demo ist nicht komplett, laden Sie die fehlende"
                                              "\r\n"
                                              "  Demo  von der Homepage !");

} // namespace

void MenuPage::lookedAt(const DemoFolder::Contents& contents)
{
    folderKnown_ = true;
    contents_ = contents;
    // The missing-module hint does not replace an estimate that is already asking for
    // confirmation.
    if (contents_.availability.anyMissing && !confirming_) {
        messageShown_ = true;
        message_ = incompleteHint;
    }
}

bool MenuPage::available(int module) const
{
    if (!folderKnown_)
        return false;
    const modules::Availability& found = contents_.availability;
    if (module == 0)
        return found.anyPresent;
    // Modules are numbered 1 to modules::count; anything outside that range is unavailable.
    return module >= 1 && module <= modules::count && found.present[module];
}

void MenuPage::offer(const QString& estimate)
{
    titleShown_ = false;
    messageShown_ = true;
    confirming_ = true;
    message_ = estimate;
}

void MenuPage::decline()
{
    confirming_ = false;
    messageShown_ = false;
}

void MenuPage::enterShow()
{
    confirming_ = false;
}

void MenuPage::leaveShow(bool cancelled)
{
    messageShown_ = false;
    // A show run to its end leaves the title hidden; only cancelling brings it back.
    if (cancelled)
        titleShown_ = true;
}
