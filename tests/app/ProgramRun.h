#pragma once

#include "tests/support/BuildPaths.h"
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <functional>

// One run of the built program as a script runs it: no display of any kind in its
// environment, the given bytes on its standard input.
struct ProgramRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

inline QProcessEnvironment EnvironmentWithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// What a started process gave; a run that does not end within a minute is killed and has none.
inline ProgramRun Finished(QProcess& process)
{
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    if (process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    return run;
}

inline ProgramRun RunProgram(const QStringList& arguments, const QByteArray& input = {},
                             const std::function<void(QProcess&, QProcessEnvironment&)>& adjust = {})
{
    QProcess process;
    QProcessEnvironment environment = EnvironmentWithoutDisplay();
    if (adjust)
        adjust(process, environment);
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(buildpaths::program), arguments);
    if (!process.waitForStarted(30000))
        return {};
    process.write(input);
    process.closeWriteChannel();
    return Finished(process);
}

// The script's way: a bash line run in folder, for what QProcess cannot pass (bytes that are
// not UTF-8, descriptors of the shell's own, closed streams, limits). $MORVIK names the program.
inline ProgramRun RunShell(const QString& folder, const QString& line,
                           const std::function<void(QProcessEnvironment&)>& adjust = {})
{
    QProcess process;
    QProcessEnvironment environment = EnvironmentWithoutDisplay();
    environment.insert("MORVIK", QString::fromUtf8(buildpaths::program));
    if (adjust)
        adjust(environment);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("/bin/bash"), {"-c", "cd \"$0\" && " + line, folder});
    process.closeWriteChannel();
    return Finished(process);
}
