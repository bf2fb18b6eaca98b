/*
 * Runs independent programs for the tests and sets up awkward states of the file system. Most
 * program runs meet in `runTool`, which either drives a QProcess directly or, for a Linux program
 * called from the Windows build, hands the job to a detached shell and trades files with it.
 * Trouble with a program is recorded as a failed GoogleTest expectation and not thrown, so a
 * caller goes on with whatever output there was, perhaps none. The waits here share one generous
 * limit, `patienceMs`.
 */
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QOperatingSystemVersion>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <filesystem>

#include "platform/files/files.h"
#include "platform/process/process.h"
#include "platform/text/failure.h"
#include "support/testing.h"

namespace ezu {
namespace {

/// The Windows build runs its tests under Wine, and the independent readers are Linux programs.
bool readersAreLinuxPrograms(const QString& program) {
    // For "/usr/bin/python3" this looks for "/usr/bin/python3.exe"; where that is absent, the
    // Windows build takes the program for a Linux one.
    return QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows &&
           !QFileInfo::exists(program + ".exe");
}

/// The Linux folder of a drive of Wine's: C: and Z: as Wine lays them out, any other through its link.
QString linuxFolderOf(const QString& drive) {
    const QString wine = qEnvironmentVariable("WINEPREFIX");
    if (drive == "c") return wine + "/drive_c/";
    if (drive == "z") return "/";
    return wine + "/dosdevices/" + drive + ":/";
}

/// The Linux path of a Windows one ("C:\users\…" or "file:///C:/users/…") in an argument.
QString linuxArgument(QString argument) {
    static const QRegularExpression drive(R"((^|=)(file://)?/?([A-Za-z]):[/\\])");
    const auto match = drive.match(argument);
    if (!match.hasMatch()) return argument;
    argument.replace(match.capturedStart(), match.capturedLength(),
                     match.captured(1) + match.captured(2) + linuxFolderOf(match.captured(3).toLower()));
    // Reached only when a drive was found, so backslashes in other arguments keep their meaning.
    return argument.replace('\\', '/');
}

QString shellQuoted(QString word) {
    // Inside single quotes a shell treats nothing as special but the closing quote. Each quote in
    // the word therefore ends the quoting, adds an escaped quote and opens it again: it's becomes
    // 'it'\''s'.
    return '\'' + word.replace('\'', "'\\''") + '\'';
}

/// Wine starts a Linux program but can neither wait for it nor learn its exit code, so a shell writes both into
/// files that this side waits for.
QString runLinuxProgram(const QString& program, const QStringList& arguments, const QByteArray& input) {
    // The folder vanishes when this function returns, so all results are read before that.
    const QTemporaryDir exchange;
    const QString there = linuxArgument(exchange.path());
    QString command = shellQuoted(program);
    for (const QString& argument : arguments) command += ' ' + shellQuoted(linuxArgument(argument));
    writeFile(exchange.filePath("input"), input);
    // The status is written under another name and then renamed, so the waiting side cannot see
    // the file before its content is complete. All three values go into one `arg` call, which
    // keeps a "%1" inside the command from being taken for a place to fill.
    writeFile(exchange.filePath("run.sh"),
              QString("export PATH=/usr/bin:/bin LC_ALL=C.UTF-8\n"
                      "cd %1 || { echo 1 >%3/status; exit 1; }\n"
                      "%2 <%3/input >%3/output 2>%3/errors\n"
                      "echo $? >%3/status.new && mv %3/status.new %3/status\n")
                  .arg(shellQuoted(linuxArgument(QDir::currentPath())), command, shellQuoted(there))
                  .toUtf8());
    bool started = false;
    // Success here means only that the shell was created; whether the program itself ran shows in
    // the status file.
    for (int attempt = 1; attempt <= startAttempts && !started; ++attempt) {
        started = QProcess::startDetached("Z:/bin/sh", {there + "/run.sh"});
    }
    const bool ended = started && waitUntil([&] { return fileExists(exchange.filePath("status")); });
    const bool succeeded = ended && readFile(exchange.filePath("status")) == "0\n";
    const QString errors = exchange.filePath("errors");
    // The shell creates the errors file when it launches the command. Without that file the
    // command was not reached, for instance because `cd` failed.
    const std::string why = !started             ? "did not start"
                            : !ended             ? "did not end in " + std::to_string(patienceMs / 1000) + " s"
                            : fileExists(errors) ? readFile(errors).toStdString()
                                                 : "did not run";
    EXPECT_TRUE(succeeded) << program.toStdString() << ": " << why;
    return fileExists(exchange.filePath("output")) ? QString::fromUtf8(readFile(exchange.filePath("output"))) : "";
}

}  // namespace

bool waitUntil(const std::function<bool()>& condition, int waitMs) {
    const QDeadlineTimer patience(waitMs);
    // The condition is asked before the clock, so it gets at least one look even with a wait of 0,
    // and one more after the last sleep.
    while (!condition()) {
        if (patience.hasExpired()) return false;
        QThread::msleep(10);
    }
    return true;
}

bool startProgram(QProcess& process, const QString& program, const QStringList& arguments) {
    if (startProcess(process, program, arguments, patienceMs)) return true;
    ADD_FAILURE() << program.toStdString() << " did not start: " << process.errorString().toStdString();
    return false;
}

QString runTool(const QString& program, const QStringList& arguments, const QByteArray& input) {
    if (readersAreLinuxPrograms(program)) return runLinuxProgram(program, arguments, input);
    QProcess process;
    if (!startProgram(process, program, arguments)) return {};
    process.write(input);
    // Programs that read their input to the end, as Python does with a script from "-", would
    // otherwise wait for ever.
    process.closeWriteChannel();
    const bool ended = process.waitForFinished(patienceMs);
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    const bool succeeded = ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    EXPECT_TRUE(succeeded) << program.toStdString() << ": "
                           << (ended ? "" : "did not end in " + std::to_string(patienceMs / 1000) + " s: ")
                           << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString runPython(const QString& script, const QStringList& arguments) {
    // Python reads the script from its input, and "-" takes the place of `sys.argv[0]`, so the
    // first of `arguments` is `sys.argv[1]`. When a Linux Python serves the Windows build, paths
    // in `arguments` are translated but paths written into the script are not.
    return runTool("/usr/bin/python3", QStringList{"-X", "utf8", "-"} + arguments, script.toUtf8());
}

bool ignoresCase(const QString& folder) {
    const QString probe = QDir(folder).filePath("case-probe");
    writeFile(probe, {});
    const bool ignores = fileExists(QDir(folder).filePath("CASE-PROBE"));
    removeFile(probe);
    return ignores;
}

void linkFolder(const QString& target, const QString& link) {
    runTool("/bin/ln", {"-s", QDir::cleanPath(target), QDir::cleanPath(link)});
    EXPECT_TRUE(QFileInfo(link).isDir()) << link.toStdString();
}

QByteArray asMadeHere(QByteArray lines) {
    if (QOperatingSystemVersion::currentType() != QOperatingSystemVersion::Windows) return lines;
    // "a\n" becomes six bytes: the three of the mark, then a, CR and LF. Lines that already end in
    // CR LF would get a second CR.
    return "\xEF\xBB\xBF" + lines.replace('\n', "\r\n");
}

QString failureOf(const std::function<void()>& work) {
    try {
        // Only a Failure is caught; any other exception passes on to the test.
        work();
    } catch (const Failure& failure) {
        return failure.text();
    }
    return {};
}

const char* nameOf(Plant plant) {
    // The texts must stand in the order of the enumerators, whose value is the index. The array is
    // temporary, but the literals that it points to outlive it.
    return std::array{"a link to a file outside", "a dangling link", "another name of a file outside", "a pipe",
                      "a folder"}[int(plant)];
}

bool plantAt(Plant plant, const QString& path, const QString& outside, const QString& missing) {
    const auto systemPath = [](const QString& name) { return QFileInfo(name).filesystemFilePath(); };
    // Passing an error code keeps the calls below from throwing, so a system that refuses a link
    // leads to false instead of an aborted test.
    std::error_code failed;
    switch (plant) {
        case Plant::LinkOut: std::filesystem::create_symlink(systemPath(outside), systemPath(path), failed); break;
        case Plant::DanglingLink: std::filesystem::create_symlink(systemPath(missing), systemPath(path), failed); break;
        case Plant::HardLink: std::filesystem::create_hard_link(systemPath(outside), systemPath(path), failed); break;
        case Plant::Pipe:
            if (QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows) return false;
            runTool("/usr/bin/mkfifo", {path});
            break;
        case Plant::Folder: std::filesystem::create_directory(systemPath(path), failed); break;
    }
    const bool isLink = plant == Plant::LinkOut || plant == Plant::DanglingLink;
    // This asks about the link itself and not its target, so a dangling link counts as well.
    return !failed && (!isLink || QFileInfo(path).isSymbolicLink());
}

UnwritableFile::UnwritableFile(const QString& path) : path_(path) {
    // The file must exist and the ".kept" name must be free, since `QFile::rename` does not
    // overwrite.
    EXPECT_TRUE(QFile::rename(path_, path_ + ".kept") && QDir().mkdir(path_)) << path_.toStdString();
}

UnwritableFile::~UnwritableFile() {
    // `rmdir` removes only an empty folder. If something was left inside, the expectation fails
    // and the file stays under its ".kept" name.
    EXPECT_TRUE(QDir().rmdir(path_) && QFile::rename(path_ + ".kept", path_)) << path_.toStdString();
}

bool makeSocket(const QString& path) {
    if (QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows) return false;
    // The socket's file outlives the Python process, because closing a socket does not remove the
    // name it was bound to.
    runPython("import socket, sys\nsocket.socket(socket.AF_UNIX).bind(sys.argv[1])\n", {path});
    return QFileInfo(path).exists() && !QFileInfo(path).isFile();
}

}  // namespace ezu
