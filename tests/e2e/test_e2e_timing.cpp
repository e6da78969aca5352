// The real program in a real X window, watched from outside while pictures take their time to
// decode: grabs of the window, taken as fast as the server gives them, tell what a person would
// have seen at each moment. A show starts with its own first slide, never with the last slide of
// the show before; a show started by the wait on the menu page draws its first slide at its own
// size, whatever the show before it drew; at the fastest pace every slide is shown, in order, for
// its interval, also when each picture takes longer to decode than the interval.

#include "support/temp_app_dir.h"
#include "tools/testkit/hostile_pictures.h"
#include "tools/testkit/picture_bytes.h"
#include "tools/x11/watched_program.h"
#include "tools/x11/window_map.h"

#include <QTest>

#include <memory>
#include <utility>

using namespace window_map;

namespace {

const QString mainTitle = QString(6, ' ') + "TERVALIN - Demo";

// A photograph's size: 24 megapixels, which take two seconds or more to decode (see
// testkit::photographJpeg).
const QSize photoSize(6000, 4000);

QByteArray record(const char* picture, const char* caption)
{
    return QByteArray(picture) + "\r\n0,0\r\n12,wahr,0,0\r\n0,0\r\n" + caption + "\r\n";
}

QByteArray solidJpeg(QSize size, QColor colour)
{
    return testkit::encoded(testkit::solid(size, colour), "JPEG", 95);
}

// Colours far apart from each other and from the program's own greys and blues. Those of the
// photographs lie 64 or more from 0 and 255, so that their grain averages out to them. A pixel of
// a solid picture is within `tolerance` of its colour; the mean of the display area's middle is
// within it of a photograph's.
const QColor orange(235, 130, 20), cyan(30, 200, 210), magenta(200, 40, 200);
const QColor red(190, 70, 70), green(70, 180, 90), blue(70, 90, 190), yellow(190, 180, 70);
const QColor slideColours[] = {red, green, blue, yellow};
constexpr int tolerance = 40;

// The mean of `area` of `image` tells a photograph of `colour`.
bool middleShows(const QImage& image, QRect area, QColor colour)
{
    return near(meanColour(image, area).rgb(), colour, tolerance);
}

// The real program on a demo folder of its own, its window found on the server.
struct Tvdemo : WatchedProgram {
    Tvdemo(const VirtualDisplay& server, const X11Display& display, const TempAppDir& dir,
           const QStringList& options = {})
        : WatchedProgram(server, display, TVDEMO_BINARY, QStringList(options) << dir.path(),
                         mainTitle)
    {}
    bool waitForMenu() const
    {
        return waitFor([](const QImage& s) { return !transportShown(s); }, 20000,
                       QStringLiteral("tvdemo-e2e-timing-failed"));
    }
};

} // namespace

class TestE2ETiming : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void showStartsWithItsOwnSlide_data();
    void showStartsWithItsOwnSlide();
    void waitingShowDrawsFirstSlideAtItsSize();
    void everySlideShownInOrder_data();
    void everySlideShownInOrder();

private:
    // Slide `i` of four, in red, green, blue and yellow: a photograph of 24 megapixels, made
    // when first needed, or a small picture.
    QByteArray slidePicture(int i, bool large);

    std::unique_ptr<VirtualDisplay> server_;
    std::unique_ptr<X11Display> display_;
    QByteArray photographs_[4];
};

QByteArray TestE2ETiming::slidePicture(int i, bool large)
{
    if (!large)
        return solidJpeg({320, 240}, slideColours[i]);
    if (photographs_[i].isEmpty())
        photographs_[i] = testkit::photographJpeg(photoSize, slideColours[i], quint32(i + 1));
    return photographs_[i];
}

void TestE2ETiming::initTestCase()
{
    server_ = std::make_unique<VirtualDisplay>(QSize(1280, 1024));
    QVERIFY(server_->isRunning());
    display_ = X11Display::open(server_->name());
    QVERIFY(display_);
}

void TestE2ETiming::showStartsWithItsOwnSlide_data()
{
    QTest::addColumn<bool>("large");
    // The picture is still being decoded when "starten" is pressed: the estimate stays until
    // the slide is ready.
    QTest::newRow("24 megapixels, progressive") << true;
    // Decoded while the estimate is read: the show comes at once.
    QTest::newRow("small") << false;
}

// Module 3 is played and cancelled; then module 1 is chosen and started at once. From the click
// on "starten" until module 1's first slide is on the screen, no look may show module 3's slide
// under the transport panel; the menu page with the estimate stays until the new slide is there,
// rather than the transport panel over an empty display area.
void TestE2ETiming::showStartsWithItsOwnSlide()
{
    QFETCH(bool, large);
    TempAppDir dir;
    dir.write("tvpics/alt.jpg", solidJpeg({320, 240}, orange));
    dir.write("tv_3.dmo", record("alt.jpg", "ALTE FOLIE AUS MODUL 3"));
    dir.write("tvpics/neu.jpg", slidePicture(0, large));
    dir.write("tv_1.dmo", record("neu.jpg", "Neue Folie aus Modul 1"));
    // Module 3's slide, centred in the display area; it holds the display area's middle.
    const QRect oldSlide(352, 209, 320, 240);

    Tvdemo tvdemo(*server_, *display_, dir);
    QVERIFY2(tvdemo.hasWindow(), tvdemo.state().constData());
    QVERIFY(tvdemo.waitForMenu());

    // Module 3 played, its only slide on the screen, then cancelled.
    QVERIFY(tvdemo.clickAndWaitForChange(moduleButtons[3], startButton));
    QVERIFY(tvdemo.click(startButton));
    QVERIFY(tvdemo.waitFor(
        [&](const QImage& s) {
            return transportShown(s) &&
                   covered(s, oldSlide.adjusted(2, 2, -2, -2), orange, tolerance, 8);
        },
        10000));
    QVERIFY(tvdemo.click(cancelButton));
    QVERIFY(tvdemo.waitForMenu());

    // Module 1 chosen, and started as soon as its estimate is there.
    QVERIFY(tvdemo.clickAndWaitForChange(moduleButtons[1], startButton));
    QVERIFY(tvdemo.click(startButton));
    QElapsedTimer clock;
    clock.start();

    int looks = 0;
    int staleLooks = 0;
    double firstStale = -1;
    double lastStale = -1;
    // Runs of looks with the transport panel over neither slide: the show's screen before it has
    // a slide to show. One look of a frame half put on the screen is no such run.
    double bareSince = -1;
    double bareFrom = -1;
    double bareLongest = 0;
    double arrived = -1;
    const bool done = tvdemo.watch(
        oldSlide, clock,
        [&](const Look& l) {
            ++looks;
            const bool transport = transportShown(l.top);
            const bool stale =
                transport && colourCount(l.part, l.part.rect(), orange, tolerance, 4) >= 100;
            const bool slide = transport && middleShows(l.part, l.inPart(displayMiddle), red);
            if (stale) {
                ++staleLooks;
                if (firstStale < 0)
                    firstStale = l.ms;
                lastStale = l.ms;
            }
            if (transport && !stale && !slide) {
                if (bareSince < 0)
                    bareSince = l.ms;
                if (l.ms - bareSince > bareLongest) {
                    bareLongest = l.ms - bareSince;
                    bareFrom = bareSince;
                }
            } else {
                bareSince = -1;
            }
            if (slide)
                arrived = l.ms;
            return slide;
        },
        60000);
    QVERIFY2(done, qPrintable(QStringLiteral("module 1's first slide did not come within 60 s "
                                             "(%1 looks; %2)")
                                  .arg(looks)
                                  .arg(QString::fromLatin1(tvdemo.state()))));
    qInfo("module 1's first slide %.0f ms after the click on \"starten\"; %d looks", arrived,
          looks);
    QVERIFY2(staleLooks == 0,
             qPrintable(QStringLiteral("module 3's slide was on the screen under the transport "
                                       "panel in %1 of %2 looks, from %3 ms to %4 ms after the "
                                       "click on \"starten\"; module 1's slide came at %5 ms")
                            .arg(staleLooks)
                            .arg(looks)
                            .arg(firstStale, 0, 'f', 0)
                            .arg(lastStale, 0, 'f', 0)
                            .arg(arrived, 0, 'f', 0)));
    // Until the slide is there, the menu page with the estimate stays.
    QVERIFY2(bareLongest < 100,
             qPrintable(QStringLiteral("the transport panel was on the screen without a slide "
                                       "for %1 ms from %2 ms after the click on \"starten\"; "
                                       "module 1's slide came at %3 ms")
                            .arg(bareLongest, 0, 'f', 0)
                            .arg(bareFrom, 0, 'f', 0)
                            .arg(arrived, 0, 'f', 0)));
}

// With --attract=1 the whole demonstration starts by itself after a second on the menu page, and
// again after each show. Its second slide is larger than the display area, so every show ends
// with stretching on. Each show is sped up to its fastest pace as soon as it is there. In each of
// three shows, the first slide (640 × 480, cyan) is drawn at its own size, never at the size it
// measures (644 × 484).
void TestE2ETiming::waitingShowDrawsFirstSlideAtItsSize()
{
    TempAppDir dir;
    dir.write("tvpics/klein.jpg", solidJpeg({640, 480}, cyan));
    dir.write("tvpics/gross.jpg", solidJpeg({1200, 900}, magenta));
    dir.write("tv_1.dmo", record("klein.jpg", "Klein") + record("gross.jpg", "Gro\xdf"));
    const QRect natural(190, 87, 640, 480); // centred by its measured size, 644 × 484
    const QRect around = natural.adjusted(-20, -20, 20, 20);

    Tvdemo tvdemo(*server_, *display_, dir, {"--attract=1"});
    QVERIFY2(tvdemo.hasWindow(), tvdemo.state().constData());
    // Without a window manager, a click makes the window the one that has the keys; on the
    // maker's card it does nothing else.
    QVERIFY(tvdemo.click(makerCard));

    constexpr int shows = 3;
    int show = 0; // the number of the show on the screen; 0 before the first
    bool inShow = false;
    QList<QRect> boxes[shows + 1]; // of the first slide, as seen in each show
    bool largeSeen[shows + 1] = {};
    QElapsedTimer clock;
    clock.start();
    const bool done = tvdemo.watch(
        around, clock,
        [&](const Look& l) {
            const bool transport = transportShown(l.top);
            if (transport && !inShow) {
                ++show;
                // As fast as it goes: 1000 ms, five presses of keypad + ("schneller").
                for (int i = 0; i < 5; ++i)
                    tvdemo.pressKey("KP_Add");
            }
            if (inShow && !transport && show == shows)
                return true;
            inShow = transport;
            if (!inShow)
                return false;
            const QRect box = colourBox(l.part, l.part.rect(), cyan, tolerance).translated(l.at);
            if (!box.isEmpty() && !boxes[show].contains(box))
                boxes[show] << box;
            if (colourCount(l.part, l.part.rect(), magenta, tolerance, 8) >= 1000)
                largeSeen[show] = true;
            return show == shows && largeSeen[show];
        },
        120000);
    QVERIFY2(done, qPrintable(QStringLiteral("%1 of %2 shows seen within 120 s (%3)")
                                  .arg(show)
                                  .arg(shows)
                                  .arg(QString::fromLatin1(tvdemo.state()))));

    const auto text = [](const QRect& r) {
        return QStringLiteral("%1×%2 at %3,%4")
            .arg(r.width())
            .arg(r.height())
            .arg(r.x())
            .arg(r.y());
    };
    const auto seenIn = [&](int n) {
        QStringList seen;
        for (const QRect& box : std::as_const(boxes[n]))
            seen << text(box);
        return seen.join(", ");
    };
    for (int n = 1; n <= shows; ++n)
        qInfo("show %d: the first slide seen as %s", n, qPrintable(seenIn(n)));
    for (int n = 1; n <= shows; ++n) {
        // The show before ended with the large slide, stretching on.
        if (n < shows)
            QVERIFY2(largeSeen[n],
                     qPrintable(QStringLiteral("show %1 never showed its second slide").arg(n)));
        QVERIFY2(boxes[n].contains(natural),
                 qPrintable(QStringLiteral("show %1: the first slide was never drawn as %2; seen "
                                           "as %3")
                                .arg(n)
                                .arg(text(natural), seenIn(n))));
        for (const QRect& box : std::as_const(boxes[n]))
            QVERIFY2(natural.contains(box),
                     qPrintable(QStringLiteral("show %1: the first slide drawn as %2, not at its "
                                               "own size (%3)")
                                    .arg(n)
                                    .arg(text(box), text(natural))));
    }
}

void TestE2ETiming::everySlideShownInOrder_data()
{
    QTest::addColumn<bool>("large");
    // Each takes longer to decode than the interval, about twice or more.
    QTest::newRow("24 megapixels, progressive") << true;
    // Each decoded while the slide before it is up.
    QTest::newRow("small") << false;
}

// Four slides at the fastest pace, 1000 ms. Every one of them is shown, in order, each for at
// least about its interval and the last for about two (the show ends one interval after the slide
// past the last). The first is not timed: it was there before the show was sped up.
void TestE2ETiming::everySlideShownInOrder()
{
    QFETCH(bool, large);
    TempAppDir dir;
    const auto& colours = slideColours;
    const char* names[] = {"rot.jpg", "gruen.jpg", "blau.jpg", "gelb.jpg"};
    QByteArray script;
    for (int i = 0; i < 4; ++i) {
        dir.write(QStringLiteral("tvpics/") + names[i], slidePicture(i, large));
        script += record(names[i], QByteArray("Folie ") + char('1' + i));
    }
    dir.write("tv_1.dmo", script);
    constexpr int interval = 1000;

    Tvdemo tvdemo(*server_, *display_, dir);
    QVERIFY2(tvdemo.hasWindow(), tvdemo.state().constData());
    QVERIFY(tvdemo.waitForMenu());
    QVERIFY(tvdemo.clickAndWaitForChange(moduleButtons[1], startButton));
    QVERIFY(tvdemo.click(startButton));
    QElapsedTimer clock;
    clock.start();

    // A look tells what was on the screen at some moment while it was taken: a slide first seen
    // in a look came after the look before it began and before this look was done. How long a
    // slide stayed is at most from the beginning of the look before the one that first saw it to
    // the end of the look that first saw the next; on a busy machine the looks come further
    // apart, and that bound grows, never shrinks below what the program showed.
    struct Seen {
        int slide;    // 0 to 3, by its colour
        double ms;    // first seen, after the click on "starten": the end of that look
        double after; // the beginning of the look before, which did not show it
    };
    QList<Seen> seen;
    bool spedUp = false;
    bool fastest = false;  // "schneller" hidden: the interval is 1000 ms
    double ended = -1;     // the menu page back: the end of the look that saw it first
    double lookBefore = 0; // the beginning of the look before this one
    const bool done = tvdemo.watch(
        displayMiddle, clock,
        [&](const Look& l) {
            const double before = std::exchange(lookBefore, l.startMs);
            const bool transport = transportShown(l.top);
            if (transport && !spedUp) {
                // The pointer is still over "starten", in the window: keys go there.
                for (int i = 0; i < 5; ++i)
                    tvdemo.pressKey("KP_Add");
                spedUp = true;
                return false;
            }
            if (!transport) {
                if (!spedUp)
                    return false;
                ended = l.ms;
                return true;
            }
            fastest = fastest || fasterHidden(l.top);
            for (int i = 0; i < 4; ++i)
                if (middleShows(l.part, l.part.rect(), colours[i]) &&
                    (seen.isEmpty() || seen.last().slide != i))
                    seen.append({i, l.ms, before});
            return false;
        },
        120000);

    QStringList story;
    for (qsizetype k = 0; k < seen.size(); ++k) {
        const double until = k + 1 < seen.size() ? seen[k + 1].ms : ended;
        story << QStringLiteral("slide %1 (%2) at %3 ms for %4 ms")
                     .arg(seen[k].slide + 1)
                     .arg(colours[seen[k].slide].name())
                     .arg(seen[k].ms, 0, 'f', 0)
                     .arg(until - seen[k].ms, 0, 'f', 0);
    }
    story << QStringLiteral("the menu page at %1 ms").arg(ended, 0, 'f', 0);
    qInfo("%s", qPrintable(story.join("; ")));

    QVERIFY2(done, qPrintable(QStringLiteral("the show did not end within 120 s (%1)")
                                  .arg(QString::fromLatin1(tvdemo.state()))));
    QVERIFY2(fastest, "\"schneller\" was never hidden: the show did not reach 1000 ms");
    QList<int> order;
    QStringList orderText;
    for (const Seen& s : std::as_const(seen)) {
        order << s.slide + 1;
        orderText << QString::number(s.slide + 1);
    }
    QVERIFY2(
        order == QList<int>({1, 2, 3, 4}),
        qPrintable(QStringLiteral("slides seen: %1; expected 1, 2, 3, 4")
                       .arg(orderText.isEmpty() ? QStringLiteral("none") : orderText.join(", "))));
    // Lower bounds only, each against the longest the looks allow: a slow machine makes each
    // stay longer, never shorter, and takes its looks further apart.
    for (qsizetype k = 1; k < 3; ++k) {
        const double longest = seen[k + 1].ms - seen[k].after;
        QVERIFY2(longest >= 0.9 * interval,
                 qPrintable(QStringLiteral("slide %1 stayed at most %2 ms")
                                .arg(k + 1)
                                .arg(longest, 0, 'f', 0)));
    }
    const double lastLongest = ended - seen[3].after;
    QVERIFY2(
        lastLongest >= 1.8 * interval,
        qPrintable(
            QStringLiteral("the last slide stayed at most %1 ms").arg(lastLongest, 0, 'f', 0)));
}

QTEST_GUILESS_MAIN(TestE2ETiming)
#include "test_e2e_timing.moc"
