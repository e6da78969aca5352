#pragma once

#include "show/slide_show.h"

#include <QChar>

// A press on the transport panel by its letter, as the tests of the show write sequences of
// them: 'p' pause, 'b' back, 'f' forward, '+' faster, '-' slower, 'x' cancel. False for any other
// letter.
inline bool pressTransport(SlideShow& show, QChar letter)
{
    using transport::Operation;
    switch (letter.unicode()) {
    case u'p':
        show.perform(Operation::Pause);
        return true;
    case u'b':
        show.perform(Operation::Back);
        return true;
    case u'f':
        show.perform(Operation::Forward);
        return true;
    case u'+':
        show.perform(Operation::Faster);
        return true;
    case u'-':
        show.perform(Operation::Slower);
        return true;
    case u'x':
        show.perform(Operation::Cancel);
        return true;
    default:
        return false;
    }
}
