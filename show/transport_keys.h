#pragma once

#include "show/transport.h"

#include <QKeySequence>

#include <span>

// The keys of a running show: each does what one transport button does.
namespace transport {

struct Key {
    QKeySequence sequence;
    Operation operation;
    const char* name;        // as the README lists it
    const char* description; // what it does, as the README says it
    // A button with the keyboard focus takes this key itself; the show has it only when none
    // does. The show starts with the focus on the pause button.
    bool pressesFocusedButton = false;
};

std::span<const Key> keys();

} // namespace transport
