// A running show holds off the screen saver through the desktop's session-bus services (the
// screen saver's own, and the desktop portal's Inhibit), and lets it go when the show ends, is
// cancelled or the program ends; where nothing keeps the screen on, that is said once. Runs on a
// private bus with stand-ins for the desktop's services, on a platform without an X server.

#include "forms/controls/face_button.h"
#include "support/demo_window.h"
#include "support/temp_app_dir.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusObjectPath>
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

// The desktop portal's Inhibit: each request is an object of its own, closed to let go.
class PortalRequest : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")
public:
    explicit PortalRequest(QSet<QString>& open, QString path)
        : open_(open)
        , path_(std::move(path))
    {}

public slots:
    void Close()
    {
        open_.remove(path_);
        QDBusConnection(QStringLiteral("desktop")).unregisterObject(path_);
        deleteLater();
    }

private:
    QSet<QString>& open_;
    QString path_;
};

class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")
public:
    QSet<QString> open;
    uint flags = 0;
    int next = 1;

public slots:
    QDBusObjectPath Inhibit(const QString&, uint what, const QVariantMap& options)
    {
        Q_UNUSED(options);
        flags = what;
        const QString path =
            QStringLiteral("/org/freedesktop/portal/desktop/request/t%1").arg(next++);
        auto* request = new PortalRequest(open, path);
        QDBusConnection(QStringLiteral("desktop"))
            .registerObject(path, request, QDBusConnection::ExportAllSlots);
        open.insert(path);
        return QDBusObjectPath(path);
    }
};

class TestScreenSaver : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void heldWhileAShowRuns();
    void portalHeldWhileAShowRuns();
    void noWayIsSaidOnce();
    void cleanup();

private:
    std::unique_ptr<DemoWindow> startShow(TempAppDir& dir);
    FakeScreenSaver saver_;
    FakePortal portal_;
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
    QVERIFY(bus.registerObject("/org/freedesktop/portal/desktop", &portal_,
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
    QTRY_COMPARE_WITH_TIMEOUT(saver_.active.size(), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(w->window().screenSaver().isHeld(), 30000);
    for (int i = 0; i < 3; ++i)
        w->show().tick(); // to the end of the playlist
    QTRY_COMPARE_WITH_TIMEOUT(saver_.active.size(), 0, 30000);

    QTest::mouseClick(w->controls().moduleButtons[1], Qt::LeftButton);
    QTest::mouseClick(w->controls().startButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(saver_.active.size(), 1, 30000);
    QTest::mouseClick(w->controls().transportButtons[5], Qt::LeftButton); // cancelled
    QTRY_COMPARE_WITH_TIMEOUT(saver_.active.size(), 0, 30000);

    QTest::mouseClick(w->controls().moduleButtons[1], Qt::LeftButton);
    QTest::mouseClick(w->controls().startButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w->window().screenSaver().isHeld(), 30000);
    w.reset(); // the program ends during a show
    QTRY_COMPARE_WITH_TIMEOUT(saver_.active.size(), 0, 30000);
}

void TestScreenSaver::portalHeldWhileAShowRuns()
{
    QDBusConnection desktop(QStringLiteral("desktop"));
    desktop.unregisterService("org.freedesktop.ScreenSaver");
    QVERIFY(desktop.registerService("org.freedesktop.portal.Desktop"));
    TempAppDir dir;
    auto w = startShow(dir);
    QTRY_COMPARE_WITH_TIMEOUT(portal_.open.size(), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(w->window().screenSaver().heldByPortal(), 30000);
    QVERIFY(portal_.flags & 8); // the session going idle: blanking, screen saver, lock
    QTest::mouseClick(w->controls().transportButtons[5], Qt::LeftButton); // cancelled
    QTRY_COMPARE_WITH_TIMEOUT(portal_.open.size(), 0, 30000);
    QVERIFY(!w->window().screenSaver().isHeld());

    QTest::mouseClick(w->controls().moduleButtons[1], Qt::LeftButton);
    QTest::mouseClick(w->controls().startButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(portal_.open.size(), 1, 30000);
    w.reset(); // the program ends during a show, while the portal's answer may be on its way
    QTRY_COMPARE_WITH_TIMEOUT(portal_.open.size(), 0, 30000);
    desktop.unregisterService("org.freedesktop.portal.Desktop");
}

void TestScreenSaver::noWayIsSaidOnce()
{
    QDBusConnection(QStringLiteral("desktop")).unregisterService("org.freedesktop.ScreenSaver");
    TempAppDir dir;
    dir.write("tv_1.dmo", "a.jpg,0,0,12,wahr,0,0,0,0,Eins\r\n");
    DemoWindow w(dir.path());
    QStringList said;
    ScreenSaverInhibitor& saver = const_cast<ScreenSaverInhibitor&>(w.window().screenSaver());
    saver.setComplaint([&](const QString& line) { said << line; });
    w.window().show();
    // No X server here and nobody on the bus offers either service: the show goes on, and
    // that the screen may blank is said once, whatever the number of shows.
    for (int show = 0; show < 2; ++show) {
        QTest::mouseClick(w.controls().moduleButtons[1], Qt::LeftButton);
        QTest::mouseClick(w.controls().startButton, Qt::LeftButton);
        QVERIFY(saver.isAsking());
        QTRY_VERIFY_WITH_TIMEOUT(!saver.isAsking(), 30000);
        QVERIFY(!saver.isHeld());
        QVERIFY(w.show().transport().running());
        w.show().cancel();
    }
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().contains("the screen may blank"), qPrintable(said.first()));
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
