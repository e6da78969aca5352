#pragma once

#include "show/slide_show.h"
#include "windows/main_window.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

// The main window on a demo folder, drawn but never put on a screen: what the contact sheet and
// the video are made of. Its clock ticks only when told and its pictures are decoded when asked
// for, so that each step of the show has its slide drawn when it returns.
class OffscreenShow {
public:
    // The window at `size` (its inner size), the form drawn at the largest scale that fits.
    OffscreenShow(const QString& folder, QSize size);
    OffscreenShow(const OffscreenShow&) = delete;
    OffscreenShow& operator=(const OffscreenShow&) = delete;

    SlideShow& show() { return show_; }
    MainWindow& window() { return window_; }
    // The script the show could not read and why ("tv_3.dmo: Permission denied"); empty while
    // it read every script it was asked for. The window asks nobody about it.
    const QString& unreadable() const { return unreadable_; }

    // The whole window as it is drawn now, the wallpaper in its margins.
    QImage picture();
    // The display area and the caption band, in the window's pixels.
    QRect slideRegion() const;

private:
    SlideShow show_;
    MainWindow window_;
    QString unreadable_;
};
