#pragma once

#include "windows/main_window.h"

#include <QString>

#include <memory>

// The program's main window on a demo folder, started up as the program starts it, with a clock
// that ticks only when the test says so.
class DemoWindow {
public:
    explicit DemoWindow(const QString& folder)
        : clock_(new ManualClock)
        , show_(DemoFolder(folder), std::unique_ptr<Clock>(clock_))
        , window_(show_)
    {}

    SlideShow& show() { return show_; }
    MainWindow& window() { return window_; }
    const MainWindow::Controls& controls() const { return window_.controls(); }
    ManualClock& clock() { return *clock_; }

private:
    ManualClock* clock_; // owned by the show
    SlideShow show_;
    MainWindow window_;
};
