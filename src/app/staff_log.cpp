#include "app/staff_log.h"

#include <QFile>
#include <QLocale>
#include <QMutex>
#include <QScopedValueRollback>

#include "platform/text/code_page.h"

namespace ezu {
namespace {

// Qt takes a plain function, which finds the session here.
const Session* loggingSession = nullptr;
QtMessageHandler earlierHandler = nullptr;
QMutex loggingMutex;

void logQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // A warning about the log itself is not written to it.
    static thread_local bool writing = false;
    if (!writing) {
        const QScopedValueRollback guard(writing, true);
        const QMutexLocker lock(&loggingMutex);
        if (loggingSession && writeToLog(*loggingSession, "Qt: " + message.simplified())) return;
    }
    earlierHandler(type, context, message);
}

}  // namespace

bool writeToLog(const Session& session, const QString& event) {
    const QDateTime now = session.clock.now();
    const QString line =
        QString("%1 %2 - %3\r\n")
            .arg(dateText(now.date(), session.yearDigits), QLocale::c().toString(now.time(), "hh:mm:ss AP"), event);
    QFile log(session.dataPath("InStaff.log"));
    const QByteArray bytes = encode(line, CodePage::Windows1251);
    return log.open(QFile::Append) && log.write(bytes) == bytes.size();
}

QtWarningsToLog::QtWarningsToLog(const Session& session) {
    const QMutexLocker lock(&loggingMutex);
    loggingSession = &session;
    earlierHandler = qInstallMessageHandler(logQtMessage);
}

QtWarningsToLog::~QtWarningsToLog() {
    const QMutexLocker lock(&loggingMutex);
    qInstallMessageHandler(earlierHandler);
    loggingSession = nullptr;
}

}  // namespace ezu
