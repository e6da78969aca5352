#include "windows/offscreen_show.h"

#include "forms/controls/frame_control.h"
#include "forms/controls/picture_box.h"
#include "show/clock.h"

#include <QApplication>
#include <QPixmap>

#include <memory>

OffscreenShow::OffscreenShow(const QString& folder, QSize size)
    : show_(DemoFolder(folder), SlideShow::Services::immediate(std::make_unique<ManualClock>()))
    , window_(show_)
{
    // On a screen the window asks the user about a script it cannot read; here it is noted.
    QObject::disconnect(&show_, &SlideShow::scriptUnreadable, &window_, nullptr);
    QObject::connect(&show_, &SlideShow::scriptUnreadable,
                     [this](const QString& script, const QString& reason) {
                         unreadable_ = script + QStringLiteral(": ") + reason;
                     });
    window_.setAttribute(Qt::WA_DontShowOnScreen);
    window_.resize(size);
    window_.show();
    // On a screen the window the user started is the active one, and its focused button shows
    // its frame.
    QApplication::setActiveWindow(&window_);
}

QImage OffscreenShow::picture()
{
    return window_.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect OffscreenShow::slideRegion() const
{
    const MainWindow::Controls& c = window_.controls();
    const auto inWindow = [this](const QWidget* w) {
        return QRect(w->mapTo(&window_, QPoint(0, 0)), w->size());
    };
    return inWindow(c.displayArea).united(inWindow(c.captionBand));
}
