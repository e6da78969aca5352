// The program as systemd's notify service (the booth's user unit), without systemd: a socket of
// the test's own stands where systemd's would, and the program must say that it is ready, and
// then, while its event loop turns, that it is alive, often enough for the watchdog's period.

#include "support/temp_app_dir.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// systemd's end of the notification socket.
class NotifySocket {
public:
    explicit NotifySocket(const QString& path)
        : path_(path.toLocal8Bit())
    {
        fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path_.constData(), sizeof(address.sun_path) - 1);
        bound_ =
            fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~NotifySocket()
    {
        if (fd_ >= 0)
            ::close(fd_);
        ::unlink(path_.constData());
    }
    bool isBound() const { return bound_; }

    // The messages that have come since the last call.
    QList<QByteArray> received()
    {
        QList<QByteArray> messages;
        char buffer[4096];
        while (true) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            messages << QByteArray(buffer, n);
        }
        return messages;
    }

private:
    QByteArray path_;
    int fd_ = -1;
    bool bound_ = false;
};

} // namespace

class TestBoothService : public QObject {
    Q_OBJECT
private slots:
    void readyThenAliveWhileTheLoopTurns();
};

void TestBoothService::readyThenAliveWhileTheLoopTurns()
{
    TempAppDir dir;
    dir.write("tv_1.dmo", "a.jpg,0,0,12,wahr,0,0,0,0,Eins\r\n");
    dir.mkdir("tvpics");
    NotifySocket systemd(dir.path() + "notify");
    QVERIFY(systemd.isBound());

    QProcess tvdemo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("NOTIFY_SOCKET", dir.path() + "notify");
    env.insert("WATCHDOG_USEC", "400000"); // a sign of life every 0.2 s is asked
    env.remove("WATCHDOG_PID");
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    tvdemo.setProcessEnvironment(env);
    tvdemo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tvdemo.start(TVDEMO_BINARY, {"-platform", "offscreen", "--kiosk", "--attract=0", dir.path()});
    QVERIFY(tvdemo.waitForStarted());

    QList<QByteArray> messages;
    const auto alive = [&] {
        messages += systemd.received();
        return messages.count("WATCHDOG=1");
    };
    QVERIFY2(QTest::qWaitFor([&] { return alive() >= 3; }, 30000), messages.join(' ').constData());
    // Ready first, when the window is up; then signs of life.
    QVERIFY(messages.contains("READY=1"));
    QVERIFY(messages.indexOf("READY=1") < messages.indexOf("WATCHDOG=1"));

    // A stopped program says nothing; once it runs again, its loop turns and it says it lives.
    ::kill(static_cast<pid_t>(tvdemo.processId()), SIGSTOP);
    systemd.received();
    ::kill(static_cast<pid_t>(tvdemo.processId()), SIGCONT);
    messages.clear();
    QVERIFY(QTest::qWaitFor([&] { return alive() >= 1; }, 30000));

    tvdemo.kill();
    tvdemo.waitForFinished();
}

QTEST_GUILESS_MAIN(TestBoothService)
#include "test_booth_service.moc"
