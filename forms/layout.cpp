/*
 * Gives each Role a printable name and finds a window's row for a role. The names table is indexed
 * by the role's enum value, so its entries must stay in the order of Role.
 */
#include "forms/layout.h"

#include <array>

namespace layout {

namespace {

constexpr std::array<const char*, roleCount> names = {
    "menuPanel",      "wordMark",       "subtitleLabel", "productLogo",     "makerCard",
    "moduleFrame",    "wholeDemo",      "module1",       "module2",         "module3",
    "module4",        "module5",        "module6",       "module7",         "module8",
    "toolsHeading",   "messageLabel",   "titleLabel",    "startButton",     "declineButton",
    "orderingButton", "endButton",      "offerFrame",    "offerLabel",      "pdfHintLabel",
    "addressStrip",   "transportPanel", "pauseButton",   "backButton",      "forwardButton",
    "fasterButton",   "slowerButton",   "cancelButton",  "displayArea",     "slideImage",
    "captionBand",    "captionLogo",    "captionLabel",  "captionBackdrop", "makerNameLine",
    "streetLine",     "townLine",       "telephoneLine", "emailLine",       "pricesNote",
    "homepageNote",   "backLink",       "webAddress1",   "webAddress2",     "orderingPanel",
};

} // namespace

const char* roleName(Role role)
{
    const auto i = static_cast<std::size_t>(role);
    // Role::Count, or any value past the table, gives an empty name instead of reading beyond it.
    return i < names.size() ? names[i] : "";
}

const Control& Window::control(Role role) const
{
    // A linear search over the window's rows in which the first row with the role wins. qFatal
    // ends the program, so when the role is absent the function never returns.
    for (const Control& c : controls)
        if (c.role == role)
            return c;
    qFatal("%s has no control %s", name.data(), roleName(role));
}

} // namespace layout
