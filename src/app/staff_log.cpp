#include "app/staff_log.h"

#include <QFile>
#include <QLocale>
#include <QMutex>
#include <QScopedValueRollback>
#include <utility>
#include <vector>

#include "platform/text/code_page.h"

namespace ezu {
namespace {

bool appendToLog(const QString& path, const QDateTime& now, YearDigits yearDigits, const QString& event) {
    const QString line =
        QString("%1 %2 - %3\r\n")
            .arg(dateText(now.date(), yearDigits), QLocale::c().toString(now.time(), "hh:mm:ss AP"), event);
    QFile log(path);
    const QByteArray bytes = encode(line, CodePage::Windows1251);
    return log.open(QFile::Append) && log.write(bytes) == bytes.size();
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

bool writeToLog(const Session& session, const QString& event) {
    return appendToLog(staffLogPath(session), session.clock.now(), session.yearDigits, event);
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
