/*
 * Holds the running show's fixed key table, mapping each key to a transport operation with its
 * listed name and description. keys() returns a view of that table.
 */
#include "show/transport_keys.h"

namespace transport {

std::span<const Key> keys()
{
    // Being function-local static, the table outlives every span keys() returns. Only Space has
    // pressesFocusedButton set. Plus and minus appear twice, main and keypad, with the same
    // operation.
    static const Key table[] = {
        {QKeySequence(Qt::Key_Space), Operation::Pause, "Space",
         "pause, or continue at once with the next slide; when Tab has put the focus on another "
         "button, Space presses that one",
         true},
        {QKeySequence(Qt::Key_Left), Operation::Back, "Left arrow", "one slide back, and pause"},
        {QKeySequence(Qt::Key_Right), Operation::Forward, "Right arrow",
         "one slide forward, and run"},
        {QKeySequence(Qt::Key_Plus), Operation::Faster, "+",
         "faster (while \"schneller\" is shown)"},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Plus), Operation::Faster, "keypad +", "faster"},
        {QKeySequence(Qt::Key_Minus), Operation::Slower, "-",
         "slower (while \"langsamer\" is shown)"},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Minus), Operation::Slower, "keypad -", "slower"},
        {QKeySequence(Qt::Key_Escape), Operation::Cancel, "Escape",
         "cancel the show, back to the menu"},
    };
    return table;
}

} // namespace transport
