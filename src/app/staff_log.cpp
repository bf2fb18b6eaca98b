#include "app/staff_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QScopedValueRollback>
#include <QStringDecoder>
#include <utility>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/system_calls.h"
#include "platform/text/dates.h"
#include "platform/text/text_files.h"

namespace ezu {
namespace {

QString olderLogPath(const QString& path) {
    const QFileInfo log(path);
    return pathIn(log.path(), log.completeBaseName() + ".old." + log.suffix());
}

/// A log that the line would take past the limit goes aside whole, and so does one of an earlier version, in code page
/// 1251, whose Cyrillic is no UTF-8: no file mixes the two.
bool goesAside(const QString& path, qint64 adding) {
    QFile log(path);
    if (!log.open(QFile::ReadOnly) || log.size() == 0) return false;
    if (log.size() + adding > staffLogLimit) return true;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString head = utf8(log.read(256));
    return utf8.hasError();
}

bool appendToLog(const QString& path, const QDateTime& now, YearDigits yearDigits, const QString& event) {
    const QByteArray line =
        QString("%1 %2 - %3\r\n")
            .arg(dateText(now.date(), yearDigits), QLocale::c().toString(now.time(), "hh:mm:ss AP"), event)
            .toUtf8();
    // A log that cannot be put aside, being open elsewhere, grows until it can.
    if (goesAside(path, line.size())) renameEntry(path, olderLogPath(path));
    QFile log(path);
    if (!log.open(QFile::Append)) return false;
    // Users of a shared database write one log: made just now under this user's umask, or closed to the others by an
    // earlier version, it takes the access of the folder.
    openToFolder(log);
    const QByteArray bytes = (log.size() == 0 ? utf8FileMark() : QByteArray()) + line;
    return log.write(bytes) == bytes.size();
}

struct Warning {
    QtMsgType type;
    QString text;
};

// Qt takes a plain function, which finds its state here.
QMutex loggingMutex;
QtMessageHandler standardError = nullptr;
QString logPath;
std::vector<Warning> waiting;
/// A warning about the log itself is not written to it.
thread_local bool writing = false;

/// Under the lock.
bool logged(const QString& message) {
    return !logPath.isEmpty() &&
           appendToLog(logPath, QDateTime::currentDateTime(), YearDigits::Four, "Qt: " + message.simplified());
}

void logQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!writing) {
        const QScopedValueRollback guard(writing, true);
        const QMutexLocker lock(&loggingMutex);
        if (logPath.isEmpty()) {
            if (type != QtFatalMsg) return waiting.push_back({type, message});
            // The program ends here, as without a display: the warnings that say why go first.
            for (const Warning& warning : std::exchange(waiting, {})) standardError(warning.type, {}, warning.text);
        } else if (logged(message)) {
            return;
        }
    }
    standardError(type, context, message);
}

}  // namespace

QString staffLogPath(const Session& session) {
    return session.dataPath("InStaff.log");
}

QString warningLogPath(const Session& session) {
    return session.dataPath("QtWarnings.log");
}

bool writeToLog(const Session& session, const QString& event) {
    const QString path = staffLogPath(session);
    {
        const QScopedValueRollback guard(writing, true);
        const QMutexLocker lock(&loggingMutex);
        if (appendToLog(path, session.clock.now(), session.yearDigits, event)) return true;
    }
    // Where Qt's warnings go, which is standard error when the log takes nothing.
    qWarning().noquote() << "В файл " + QDir::toNativeSeparators(path) + " не удалось записать строку «" + event +
                                "». Проверьте права доступа к нему.";
    return false;
}

QtWarningsToLog::QtWarningsToLog() {
    const QMutexLocker lock(&loggingMutex);
    standardError = qInstallMessageHandler(logQtMessage);
}

QtWarningsToLog::~QtWarningsToLog() {
    const QMutexLocker lock(&loggingMutex);
    qInstallMessageHandler(standardError);
    for (const Warning& warning : std::exchange(waiting, {})) standardError(warning.type, {}, warning.text);
    logPath.clear();
}

void QtWarningsToLog::logInto(const QString& path) {
    const QScopedValueRollback guard(writing, true);
    const QMutexLocker lock(&loggingMutex);
    logPath = path;
    std::erase_if(waiting, [](const Warning& warning) { return logged(warning.text); });
}

}  // namespace ezu
