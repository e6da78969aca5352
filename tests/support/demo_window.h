#pragma once

#include "windows/main_window.h"

#include <QString>

#include <memory>

// The program's main window on a demo folder, started up as the program starts it, with a clock
// that ticks only when the test says so. Pictures are decoded when they are asked for, on the
// test's thread, so that every operation has put its slide on the screen when it returns; the
// tests of the pictures' own threads make their shows themselves.
class DemoWindow {
public:
    explicit DemoWindow(const QString& folder)
        : clock_(new ManualClock)
        , show_(DemoFolder(folder), std::unique_ptr<Clock>(clock_))
        , window_(show_)
    {
        show_.pictures().setSynchronous(true);
    }

    SlideShow& show() { return show_; }
    MainWindow& window() { return window_; }
    const MainWindow::Controls& controls() const { return window_.controls(); }
    ManualClock& clock() { return *clock_; }

private:
    ManualClock* clock_; // owned by the show
    SlideShow show_;
    MainWindow window_;
};
