#include "app/staff_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QScopedValueRollback>
#include <QStringDecoder>
#include <optional>
#include <utility>
#include <vector>

#include "app/accounts.h"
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

/// Where something else that stood in the log's place goes: `InStaff.aside.log`.
QString setAsidePath(const QString& path) {
    const QFileInfo log(path);
    return pathIn(log.path(), log.completeBaseName() + ".aside." + log.suffix());
}

/// A log that the line would take past the limit goes aside whole, and so does one of an earlier version, in code page
/// 1251, whose Cyrillic is no UTF-8: no file mixes the two.
bool goesAside(const QString& path, qint64 adding) {
    QFile log(path);
    if (openPlainFile(log, QFile::ReadOnly, LinkInPlace::Refused) != Entry::File || log.size() == 0) return false;
    if (log.size() + adding > staffLogLimit) return true;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString head = utf8(log.read(256));
    return utf8.hasError();
}

/// Opens the log to add to it, where it is the log: a plain file of this one name. Any member of a shared database's
/// group may put something else in its place, which would lead the lines into a file anywhere, or take none and
/// keep every sign-in waiting.
Entry openLog(QFile& log, const QString& path) {
    log.setFileName(path);
    const Entry opened = openPlainFile(log, QFile::Append, LinkInPlace::Refused);
    if (opened != Entry::File || linkCount(log) == 1) return opened;
    log.close();
    return Entry::Closed;
}

/// What stands in the log's place where it could not be opened as the log. Any member of a shared database's group
/// may put it there, closed to the others: their starts would then go unlogged without a word.
enum class InPlace { Link, Folder, Special, OtherNames, Unwritable };

/// Nothing where the log itself stands and merely failed, which stays.
std::optional<InPlace> standingInPlace(Entry found, const QString& path) {
    switch (found) {
        case Entry::Link: return InPlace::Link;
        case Entry::Folder: return InPlace::Folder;
        case Entry::Special: return InPlace::Special;
        case Entry::Closed: break;
        default: return std::nullopt;
    }
    // Closed to this user, so told by its name: whatever it is goes aside by its name only.
    const QFileInfo entry(path);
    if (entry.isSymbolicLink()) return InPlace::Link;
    if (entry.isDir()) return InPlace::Folder;
    if (entry.exists() && !entry.isFile()) return InPlace::Special;
    if (entry.isFile() && linkCount(path) > 1) return InPlace::OtherNames;
    if (entry.isFile() && !entry.isWritable()) return InPlace::Unwritable;
    return std::nullopt;
}

/// What the log's first line says of what stood in its place and went aside, under the name `aside`.
QString setAsideLine(InPlace found, const QString& aside) {
    const QString named = QDir::toNativeSeparators(aside);
    switch (found) {
        case InPlace::Link:
            return "На месте журнала оказалась ссылка на другой файл. Она переименована в " + named +
                   ", а журнал начат заново. Выясните, кто ее поставил.";
        case InPlace::Folder:
            return "На месте журнала оказалась папка. Она переименована в " + named +
                   ", а журнал начат заново. Выясните, кто ее поставил.";
        case InPlace::Special:
            return "На месте журнала оказался канал, сокет или устройство. Он переименован в " + named +
                   ", а журнал начат заново. Выясните, кто его поставил.";
        case InPlace::OtherNames:
            return "У журнала оказались и другие имена (жесткие ссылки), возможно вне папки базы данных. Он "
                   "переименован в " +
                   named + ", а журнал начат заново. Выясните, кто их поставил.";
        case InPlace::Unwritable: {
            const QString owner = ownerOf(aside);
            return "Журнал оказался закрыт для записи" + (owner.isEmpty() ? "" : " (владелец файла — " + owner + ")") +
                   ". Он переименован в " + named + " со всеми его строками, а журнал начат заново.";
        }
    }
    return {};
}

QByteArray logLine(const QDateTime& now, YearDigits yearDigits, const QString& event) {
    return QString("%1 %2 - %3\r\n")
        .arg(dateText(now.date(), yearDigits), QLocale::c().toString(now.time(), "hh:mm:ss AP"), event)
        .toUtf8();
}

bool appendToLog(const QString& path, const QDateTime& now, YearDigits yearDigits, const QString& event) {
    QByteArray lines = logLine(now, yearDigits, event);
    // A log that cannot be put aside, being open elsewhere, grows until it can.
    if (goesAside(path, lines.size())) renameEntry(path, olderLogPath(path));
    QFile log(path);
    if (const Entry opened = openLog(log, path); opened != Entry::File) {
        // Only a name of the log's goes aside, and whatever it leads to stays as it is.
        const auto found = standingInPlace(opened, path);
        const QString aside = setAsidePath(path);
        if (!found || renameEntry(path, aside) || openLog(log, path) != Entry::File) return false;
        lines.prepend(logLine(now, yearDigits, setAsideLine(*found, aside)));
    }
    // Users of a shared database write one log: made just now under this user's umask, or closed to the others by an
    // earlier version, it takes the access of the folder; but it says who signed in, and shows it to nobody who may
    // not read the accounts.
    openToFolder(log, path);
    // Another's log, which this user may not narrow, still takes the line.
    narrowReadingTo(log, path, {pathIn(QFileInfo(path).path(), accountsFile)});
    const QByteArray bytes = (log.size() == 0 ? utf8FileMark() : QByteArray()) + lines;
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
