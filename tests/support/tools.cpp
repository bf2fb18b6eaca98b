#include <QDir>
#include <QFile>
#include <QProcess>

#include "platform/text/failure.h"
#include "support/testing.h"

namespace ezu {

QString runTool(const QString& program, const QStringList& arguments, const QByteArray& input) {
    constexpr int patienceMs = 300'000;
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    const bool succeeded =
        process.waitForFinished(patienceMs) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    EXPECT_TRUE(succeeded) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString runPython(const QString& script, const QStringList& arguments) {
    return runTool("/usr/bin/python3", QStringList{"-X", "utf8", "-"} + arguments, script.toUtf8());
}

QString failureOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const Failure& failure) {
        return failure.text();
    }
    return {};
}

UnwritableFile::UnwritableFile(const QString& path) : path_(path) {
    EXPECT_TRUE(QFile::rename(path_, path_ + ".kept") && QDir().mkdir(path_)) << path_.toStdString();
}

UnwritableFile::~UnwritableFile() {
    EXPECT_TRUE(QDir().rmdir(path_) && QFile::rename(path_ + ".kept", path_)) << path_.toStdString();
}

}  // namespace ezu
