#pragma once

// What the drawing tools (make_artwork, make_app_icons, make_sample_demo) share: they draw without
// a screen, take one argument, the folder they work in, and say what went wrong on standard error
// after their name.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>

namespace generator {

// Says `message` on standard error; false, to be returned by what failed.
inline bool fail(const QString& message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(message));
    return false;
}

// The tool's main: `work` in the folder named by the one argument (`argument` names it in the
// usage line). Exit status 0, 1 when `work` fails, 2 for a wrong call.
inline int run(int argc, char** argv, const char* argument,
               const std::function<bool(const QDir&)>& work)
{
    // Drawing needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: %s %s\n", qPrintable(QCoreApplication::applicationName()),
                     argument);
        return 2;
    }
    return work(QDir(args.at(1))) ? 0 : 1;
}

// The output folder, made if need be; false after saying so when it cannot be.
inline bool makeFolder(const QDir& dir)
{
    return dir.mkpath(QStringLiteral(".")) ||
           fail(QStringLiteral("cannot create %1").arg(dir.path()));
}

} // namespace generator
