#pragma once

#include <QKeySequence>
#include <QString>

#include <span>

// The keys that drive a running show, each doing what one transport button does.
struct ShowKey {
    QKeySequence key;
    int button;         // index of the transport button it presses
    const char* name;   // as the README lists it
    const char* action; // what it does
};

std::span<const ShowKey> showKeys();
