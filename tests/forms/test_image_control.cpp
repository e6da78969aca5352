// An image over a picture box, changed as a slide changes: what the image does not cover shows
// the box beneath, and nothing of the image before it is left behind.

#include "forms/controls/image_control.h"
#include "forms/controls/picture_box.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>

namespace {

// With three distinct colours, each grabbed pixel tells whether it came from the box, the old
// picture or the new one.
const QColor beneath(200, 0, 0);
const QColor before(0, 160, 0);
const QColor after(0, 0, 220);

// An opaque picture uses RGB32; a half-transparent one needs an alpha channel, and the Source mode
// below replaces the left half with transparency instead of blending it over the colour.
QPixmap filled(QSize size, const QColor& colour, bool transparentLeftHalf = false)
{
    QImage image(size,
                 transparentLeftHalf ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(colour);
    if (transparentLeftHalf) {
        QPainter p(&image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        // Half of 60 is 30, so the visible part starts 30 pixels in, matching the row QRect(30, 0,
        // 30, 40).
        p.fillRect(0, 0, size.width() / 2, size.height(), Qt::transparent);
    }
    return QPixmap::fromImage(image);
}

} // namespace

class TestImageControl : public QObject {
    Q_OBJECT
private slots:
    void changedPictureOverABox_data();
    void changedPictureOverABox();
};

void TestImageControl::changedPictureOverABox_data()
{
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QSize>("controlSize"); // set after the picture; empty: left as it is
    QTest::addColumn<bool>("transparentLeftHalf");
    QTest::addColumn<bool>("stretchedAtTheEnd");
    QTest::addColumn<QRect>("covered"); // where the new picture shows, in the control

    QTest::newRow("opaque, natural size")
        << false << QSize(60, 40) << QSize() << false << false << QRect(0, 0, 60, 40);
    QTest::newRow("opaque, stretched")
        << true << QSize(30, 20) << QSize() << false << false << QRect(0, 0, 100, 80);
    QTest::newRow("half transparent")
        << false << QSize(60, 40) << QSize() << true << false << QRect(30, 0, 30, 40);
    // The control is put back to 100x80 after the new 60x40 picture is set; the part the picture
    // leaves uncovered must show the red box, not the green picture before it.
    QTest::newRow("control larger than its picture")
        << false << QSize(60, 40) << QSize(100, 80) << false << false << QRect(0, 0, 60, 40);
    QTest::newRow("control larger than its picture, then stretched")
        << false << QSize(60, 40) << QSize(100, 80) << false << true << QRect(0, 0, 100, 80);
}

void TestImageControl::changedPictureOverABox()
{
    QFETCH(bool, stretch);
    QFETCH(QSize, pictureSize);
    QFETCH(QSize, controlSize);
    QFETCH(bool, transparentLeftHalf);
    QFETCH(bool, stretchedAtTheEnd);
    QFETCH(QRect, covered);

    QWidget window;
    window.setFixedSize(200, 150);
    auto* box = new PictureBox(&window);
    box->setGeometry(window.rect());
    box->setPicture(filled(window.size(), beneath));
    auto* image = new ImageControl(box);
    image->setStretch(stretch);
    image->setGeometry(20, 30, 100, 80);
    // The green first picture covers the whole control, so any green pixel after the change is
    // something left behind.
    image->setPicture(filled(QSize(100, 80), before));
    window.show();
    // The first picture must be on screen before it is replaced; otherwise nothing could be left
    // behind.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    image->setPicture(filled(pictureSize, after, transparentLeftHalf));
    if (controlSize.isValid())
        image->resize(controlSize);
    QCoreApplication::processEvents();
    if (stretchedAtTheEnd) {
        image->setStretch(true);
        QCoreApplication::processEvents();
    }

    // Grabbing the screen checks the pixels actually shown, including any area that was not
    // repainted after the change.
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(window.winId())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    // On a scaled screen the grab would have another pixel size and the positions checked below
    // would not line up.
    QCOMPARE(shown.size(), window.size());
    // Covered is in control coordinates; the control sits at (20, 30), so QRect(30, 0, 30, 40)
    // becomes (50, 30, 30, 40) in the window.
    const QRect place = covered.translated(image->pos());
    // Every second pixel in each direction is checked; all edges here lie on even coordinates, so
    // no edge falls between samples.
    for (int y = 0; y < shown.height(); y += 2) {
        for (int x = 0; x < shown.width(); x += 2) {
            const QColor expected = place.contains(x, y) ? after : beneath;
            if (shown.pixelColor(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(shown.pixelColor(x, y).name(), expected.name())));
        }
    }
}

QTEST_MAIN(TestImageControl)
#include "test_image_control.moc"
