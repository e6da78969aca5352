#pragma once

#include "windows/main_window.h"

#include <QString>

#include <memory>

// The program's main window on a demo folder, started up as the program starts it, with a clock
// that ticks only when the test says so. Scripts are read and pictures decoded when they are
// asked for, on the test's thread, so that every operation has put its slide on the screen when
// it returns; the tests of the show's own threads make their shows themselves.
class DemoWindow {
public:
    // With `decoder`, pictures are decoded when the test runs it instead.
    explicit DemoWindow(const QString& folder, ManualExecutor* decoder = nullptr)
        : clock_(new ManualClock)
        , show_(DemoFolder(folder), services(clock_, decoder))
        , window_(show_)
    {}

    SlideShow& show() { return show_; }
    MainWindow& window() { return window_; }
    const MainWindow::Controls& controls() const { return window_.controls(); }
    ManualClock& clock() { return *clock_; }

private:
    static SlideShow::Services services(ManualClock* clock, ManualExecutor* decoder)
    {
        SlideShow::Services s = SlideShow::Services::immediate(std::unique_ptr<Clock>(clock));
        if (decoder)
            s.decoder.reset(decoder);
        return s;
    }

    ManualClock* clock_; // owned by the show
    SlideShow show_;
    MainWindow window_;
};
