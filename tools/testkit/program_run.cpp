/*
 * Runs another program to completion with QProcess and collects its exit code and both outputs.
 */
#include "tools/testkit/program_run.h"

#include <QProcess>

namespace testkit {

ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment, int timeoutMs,
                      const QString& workingDirectory)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    ProgramRun run;
    // A timeout or a crash returns the default run: status -1 and empty outputs. QProcess's
    // destructor then kills a program that is still running.
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace testkit
