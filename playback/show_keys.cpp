/*
 * Holds the fixed table of show keys, each naming the transport button it presses. Plain and
 * keypad plus both press button 4, and plain and keypad minus both press button 5.
 */
#include "playback/show_keys.h"

std::span<const ShowKey> showKeys()
{
    // Static, so the span returned below never dangles.
    static const ShowKey keys[] = {
        {QKeySequence(Qt::Key_Space), 1, "Space", "pause, or continue at once with the next slide"},
        {QKeySequence(Qt::Key_Left), 2, "Left arrow", "one slide back, and pause"},
        {QKeySequence(Qt::Key_Right), 3, "Right arrow", "one slide forward, and run"},
        {QKeySequence(Qt::Key_Plus), 4, "+", "faster (while \"schneller\" is shown)"},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Plus), 4, "keypad +", "faster"},
        {QKeySequence(Qt::Key_Minus), 5, "-", "slower (while \"langsamer\" is shown)"},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Minus), 5, "keypad -", "slower"},
        {QKeySequence(Qt::Key_Escape), 6, "Escape", "cancel the show, back to the menu"},
    };
    return keys;
}
