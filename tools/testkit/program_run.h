#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Another program run to its end, as the tests of the programs run them.
namespace testkit {

struct ProgramRun {
    int status = -1; // -1: it did not end in time, or was killed by a signal
    QByteArray out;
    QByteArray err;
};

// Runs `program` with `arguments` in `environment` (and in `workingDirectory`, when given), and
// waits for its end for at most `timeoutMs`.
ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment, int timeoutMs,
                      const QString& workingDirectory = {});

} // namespace testkit
