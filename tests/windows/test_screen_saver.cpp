// A running show holds off the screen saver through the desktop's session-bus service, and lets
// it go when the show ends, is cancelled or the program ends. Runs on a private bus with a
// stand-in for the desktop's service.

#include "forms/controls/face_button.h"
#include "support/demo_window.h"
#include "support/temp_app_dir.h"

#include <QApplication>
#include <QDBusConnection>
#include <QProcess>
#include <QTest>

// The desktop's screen saver, as far as the program uses it.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QSet<uint> active;
    uint next = 1;

public slots:
    uint Inhibit(const QString& application, const QString&)
    {
        Q_UNUSED(application);
        active.insert(next);
        return next++;
    }
    void UnInhibit(uint cookie) { active.remove(cookie); }
};

class TestScreenSaver : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void heldWhileAShowRuns();
    void noServiceNoMessage();
    void cleanup();

private:
    std::unique_ptr<DemoWindow> startShow(TempAppDir& dir);
    FakeScreenSaver saver_;
};

namespace {
QString busAddress;
}

void TestScreenSaver::initTestCase()
{
    QDBusConnection bus = QDBusConnection::connectToBus(busAddress, "desktop");
    QVERIFY(bus.isConnected());
    QVERIFY(bus.registerObject("/org/freedesktop/ScreenSaver", &saver_,
                               QDBusConnection::ExportAllSlots));
    QVERIFY(QDBusConnection::sessionBus().isConnected());
}

// Every test starts with the desktop's service there and nothing held.
void TestScreenSaver::init()
{
    QVERIFY(
        QDBusConnection(QStringLiteral("desktop")).registerService("org.freedesktop.ScreenSaver"));
    QVERIFY(saver_.active.isEmpty());
}

void TestScreenSaver::cleanup()
{
    saver_.active.clear();
    QDBusConnection(QStringLiteral("desktop")).unregisterService("org.freedesktop.ScreenSaver");
}

std::unique_ptr<DemoWindow> TestScreenSaver::startShow(TempAppDir& dir)
{
    dir.write("tv_1.dmo", "a.jpg,0,0,12,wahr,0,0,0,0,Eins\r\nb.jpg,0,0,12,wahr,0,0,0,0,Zwei\r\n");
    auto w = std::make_unique<DemoWindow>(dir.path());
    w->window().show();
    QTest::mouseClick(w->controls().moduleButtons[1], Qt::LeftButton);
    QTest::mouseClick(w->controls().startButton, Qt::LeftButton);
    return w;
}

void TestScreenSaver::heldWhileAShowRuns()
{
    TempAppDir dir;
    auto w = startShow(dir);
    QTRY_COMPARE(saver_.active.size(), 1);
    QTRY_VERIFY(w->window().screenSaver().isHeld());
    for (int i = 0; i < 3; ++i)
        w->show().tick(); // to the end of the playlist
    QTRY_COMPARE(saver_.active.size(), 0);

    QTest::mouseClick(w->controls().moduleButtons[1], Qt::LeftButton);
    QTest::mouseClick(w->controls().startButton, Qt::LeftButton);
    QTRY_COMPARE(saver_.active.size(), 1);
    QTest::mouseClick(w->controls().transportButtons[5], Qt::LeftButton); // cancelled
    QTRY_COMPARE(saver_.active.size(), 0);

    QTest::mouseClick(w->controls().moduleButtons[1], Qt::LeftButton);
    QTest::mouseClick(w->controls().startButton, Qt::LeftButton);
    QTRY_VERIFY(w->window().screenSaver().isHeld());
    w.reset(); // the program ends during a show
    QTRY_COMPARE(saver_.active.size(), 0);
}

void TestScreenSaver::noServiceNoMessage()
{
    QDBusConnection(QStringLiteral("desktop")).unregisterService("org.freedesktop.ScreenSaver");
    TempAppDir dir;
    auto w = startShow(dir);
    // The bus answers that nobody offers the service; the show goes on without a word.
    QVERIFY(w->window().screenSaver().isAsking());
    QTRY_VERIFY(!w->window().screenSaver().isAsking());
    QVERIFY(!w->window().screenSaver().isHeld());
    QVERIFY(w->show().transport().running());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

int main(int argc, char* argv[])
{
    // A private session bus, so that the test neither needs nor touches a desktop's.
    QProcess daemon;
    daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!daemon.waitForStarted() || !daemon.waitForReadyRead(10000)) {
        qCritical("dbus-daemon did not start");
        return 1;
    }
    busAddress = QString::fromLatin1(daemon.readLine().trimmed());
    qputenv("DBUS_SESSION_BUS_ADDRESS", busAddress.toLatin1());
    int result = 0;
    {
        QApplication app(argc, argv);
        TestScreenSaver test;
        result = QTest::qExec(&test, argc, argv);
    }
    daemon.terminate();
    daemon.waitForFinished();
    return result;
}

#include "test_screen_saver.moc"
