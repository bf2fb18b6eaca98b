#include "app/settings.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <optional>

#include "platform/files/files.h"
#include "platform/files/system_calls.h"
#include "platform/text/failure.h"

namespace ezu {
namespace {

constexpr qint64 largestSettingsFile = qint64{1} << 20;
constexpr QChar byteOrderMark(0xFEFF);

/// "region/code" is the key "code" under "[region]"; a key without a section stands before the first one.
struct Key {
    QString section;
    QString name;

    explicit Key(const QString& key) : section(key.section('/', 0, -2)), name(key.section('/', -1)) {}
};

/// The file as lines, each kept as written, so that a change leaves every other line and comment alone.
struct Lines {
    QStringList lines;
    bool hasByteOrderMark = false;
    QString lineEnd = "\n";

    static Lines of(const QString& path) {
        Lines file;
        QString text = fileExists(path) ? QString::fromUtf8(readFile(path, largestSettingsFile)) : QString();
        file.hasByteOrderMark = text.startsWith(byteOrderMark);
        if (file.hasByteOrderMark) text.remove(0, 1);
        if (text.contains("\r\n")) file.lineEnd = "\r\n";
        file.lines = text.replace("\r\n", "\n").replace('\r', '\n').split('\n');
        if (file.lines.endsWith(QString())) file.lines.removeLast();
        return file;
    }

    QByteArray content() const {
        const QString text = (hasByteOrderMark ? QString(byteOrderMark) : QString()) + lines.join(lineEnd) + lineEnd;
        return text.toUtf8();
    }
};

std::optional<QString> sectionOn(const QString& line) {
    const QString text = line.trimmed();
    if (!text.startsWith('[') || !text.endsWith(']')) return std::nullopt;
    const QString name = text.mid(1, text.size() - 2).trimmed();
    return name.compare("General", Qt::CaseInsensitive) == 0 ? QString() : name;
}

bool isComment(const QString& line) {
    const QString text = line.trimmed();
    return text.startsWith(';') || text.startsWith('#');
}

/// The key of a "key=value" line, if the line is one.
std::optional<QString> keyOn(const QString& line) {
    const qsizetype equals = line.indexOf('=');
    if (equals <= 0 || isComment(line) || sectionOn(line)) return std::nullopt;
    return line.left(equals).trimmed();
}

/// Whether every backslash of `written` is doubled or stands before a double quote, as the program writes them.
bool isEscaped(const QString& written) {
    for (qsizetype i = 0; i < written.size(); ++i) {
        if (written[i] != '\\') continue;
        if (i + 1 == written.size() || !QString("\\\"").contains(written[++i])) return false;
    }
    return true;
}

/// A value stands as written to the end of its line, blanks around it aside: a setting never goes on to the next
/// line, and a backslash is itself ("a:\", "c:\Мои документы\ezu", "\\server\share"). Double quotes around the
/// value keep its blanks. A value in which every backslash is doubled or stands before a double quote is read as the
/// program writes it, and as it always has: two backslashes for one, a backslash and a quote for the quote. A leading
/// "@@" stands for "@".
QString valueOn(const QString& line) {
    QString written = line.mid(line.indexOf('=') + 1).trimmed();
    if (written.size() >= 2 && written.startsWith('"') && written.endsWith('"')) {
        written = written.mid(1, written.size() - 2);
    }
    QString value;
    const bool escaped = isEscaped(written);
    for (qsizetype i = 0; i < written.size(); ++i) value += written[escaped && written[i] == '\\' ? ++i : i];
    return value.startsWith("@@") ? value.mid(1) : value;
}

/// What `valueOn` reads back as `value`.
QString writtenValue(const QString& value) {
    QString written = QString(value).replace('\\', "\\\\").replace('"', "\\\"");
    if (written.startsWith('@')) written.prepend('@');
    return written == written.trimmed() ? written : '"' + written + '"';
}

/// The line of `key`, or -1. Sections and keys ignore case; of two lines for one key the last counts.
qsizetype lineOf(const QStringList& lines, const Key& key) {
    qsizetype found = -1;
    QString section;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto name = sectionOn(lines[i])) section = *name;
        const auto name = keyOn(lines[i]);
        if (name && section.compare(key.section, Qt::CaseInsensitive) == 0 &&
            name->compare(key.name, Qt::CaseInsensitive) == 0) {
            found = i;
        }
    }
    return found;
}

/// Where a new key of `section` goes: after the section's last setting, or -1 when the file has no such section.
qsizetype endOfSection(const QStringList& lines, const QString& section) {
    qsizetype end = section.isEmpty() ? 0 : -1;
    QString current;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto name = sectionOn(lines[i])) current = *name;
        if (current.compare(section, Qt::CaseInsensitive) == 0 && !lines[i].trimmed().isEmpty()) end = i + 1;
    }
    return end;
}

void setLine(QStringList& lines, const Key& key, const QString& value) {
    const QString line = key.name + '=' + writtenValue(value);
    if (const qsizetype existing = lineOf(lines, key); existing >= 0) {
        lines[existing] = line;
    } else if (const qsizetype end = endOfSection(lines, key.section); end >= 0) {
        lines.insert(end, line);
    } else {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines.append(QString());
        lines.append({'[' + key.section + ']', line});
    }
}

}  // namespace

Settings::Settings(const QString& path) : path_(path) {}

QString Settings::text(const QString& key, const QString& byDefault) const {
    const Lines file = Lines::of(path_);
    const qsizetype line = lineOf(file.lines, Key(key));
    const QString value = line < 0 ? QString() : valueOn(file.lines[line]);
    return value.isEmpty() ? byDefault : value;
}

QString Settings::required(const QString& key) const {
    const QString value = text(key);
    if (value.isEmpty()) {
        throw Failure(QString("В файле настроек %1 не задан параметр %2. Обратитесь к администратору.")
                          .arg(QDir::toNativeSeparators(path_), key));
    }
    return value;
}

bool Settings::has(const QString& key) const {
    return lineOf(Lines::of(path_).lines, Key(key)) >= 0;
}

void Settings::set(const QString& key, const QString& value) {
    // A line break would start another setting.
    if (value.contains('\n') || value.contains('\r')) {
        throw Failure(QString("Параметр %1 файла настроек не может содержать перевод строки.").arg(key));
    }
    // The file is closed to others before a secret gets into it. Rewriting it puts a new file in its place, which
    // keeps its permissions on Linux but takes the folder's access list on Windows: it is closed again.
    if (QFile(path_).open(QFile::Append, QFile::ReadOwner | QFile::WriteOwner) && makeOwnerOnly(path_)) {
        Lines file = Lines::of(path_);
        setLine(file.lines, Key(key), value);
        writeFile(path_, file.content());
        if (makeOwnerOnly(path_)) return;
    }
    throw Failure(QString("Не удалось записать файл настроек %1. Проверьте его содержимое и права доступа.")
                      .arg(QDir::toNativeSeparators(path_)));
}

}  // namespace ezu
