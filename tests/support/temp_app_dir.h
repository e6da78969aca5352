#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A throw-away application directory for one test, filled with the files the test names.
class TempAppDir {
public:
    TempAppDir() { Q_ASSERT(dir_.isValid()); }

    // The directory with its trailing separator, as the program forms it.
    QString path() const { return dir_.path() + u'/'; }

    QString write(const QString& name, const QByteArray& content = {}) const
    {
        const QString file = dir_.filePath(name);
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file));
        f.write(content);
        return file;
    }

    QString mkdir(const QString& name) const
    {
        QDir(dir_.path()).mkpath(name);
        return dir_.filePath(name);
    }

    QString link(const QString& target, const QString& name) const
    {
        const QString file = dir_.filePath(name);
        QFile::link(target, file);
        return file;
    }

private:
    QTemporaryDir dir_;
};
