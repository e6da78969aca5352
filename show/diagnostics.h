#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class SlideShow;

// Tells whoever runs the demonstration what keeps it from showing as written, one line each and
// each once per run: a picture that cannot be shown (with the script and line that name it), a
// script that cannot be read or is written in another encoding, a missing pictures folder.
// A clean show says nothing. Text from scripts is written as printableText() writes it.
//
//     tvdemo: tv_3.dmo:11: picture "gm_04.jpg" not found in tvpics/
class ShowDiagnostics : public QObject {
    Q_OBJECT
public:
    using Sink = std::function<void(const QString& line)>;

    // Lines go to `sink`, without a line end.
    ShowDiagnostics(const SlideShow& show, Sink sink, QObject* parent = nullptr);

private:
    void say(const QString& text);

    Sink sink_;
    QSet<QString> said_;
    QSet<QString> picturesSaid_;   // each picture once, where it is first met
    QSet<QString> unreadableText_; // scripts in another encoding: their names are noise
    bool picturesFolderMissing_ = false;
};
