#include "exchange/package.h"

#include <QDir>
#include <QRegularExpression>
#include <map>

#include "app/secrets.h"
#include "platform/files/files.h"
#include "platform/text/failure.h"
#include "platform/zip/zip.h"

namespace ezu::exchange {
namespace {

/// A table of a package normally holds one record of about 3 KB.
constexpr qint64 largestMember = 16 << 20;

QStringList memberFiles() {
    QStringList files;
    for (const QString member : form14Members) files << member + ".dbf";
    return files;
}

/// An archive that cannot be unpacked leaves nothing to load. One that holds a table twice is refused by name, for
/// the sender has to pack it anew.
std::map<QString, QByteArray> unpackOrNothing(const QByteArray& archive, const QString& password) {
    try {
        return zip::unpack(archive, memberFiles(), password, largestMember);
    } catch (const zip::DoubledMember&) {
        throw;
    } catch (const Failure&) {
        return {};
    }
}

}  // namespace

std::optional<QString> packageName(const QString& path) {
    constexpr int stemLength = 6;
    static const QRegularExpression leavesItsFolder(R"(^-|[/\\:])");
    const qsizetype ending = path.indexOf(packageNameEnding);
    if (ending < stemLength || !path.contains("F14r", Qt::CaseInsensitive)) return std::nullopt;
    const QString stem = path.mid(ending - stemLength, stemLength);
    if (stem.contains(leavesItsFolder)) return std::nullopt;
    return stem + packageNameEnding;
}

std::optional<Package> receivePackage(Session& session, const QString& path) {
    const QString password = exchangePassword(session.settings);
    const QStringList files = memberFiles();
    // Packages are unpacked in memory, so any such table in the incoming folder is a stale one.
    for (const QString& file : files) removeFile(session.dataPath("INP/" + file));

    const auto members = unpackOrNothing(readFile(path), password);
    if (!members.contains(files.first())) {
        warnOfMissingPackage(session.ui);
        return std::nullopt;
    }
    Package package;
    for (const auto& [file, content] : members) {
        package.at(static_cast<size_t>(files.indexOf(file))) =
            Table::parse(content, file, [&session, file = file] { return session.storage.askCodePage(file); });
    }
    return package;
}

void keepPackage(Session& session, const QString& path, const QString& name) {
    // By exact spelling: "p3" and "P3" are two organisations.
    const QString kept = QDir(session.dataPath("INP/ARX")).filePath(name);
    session.storage.move(path, kept);
}

void warnOfMissingPackage(Dialogs& ui) {
    ui.show({"ПРЕДУПРЕЖДЕНИЕ !!!!! НЕТ ЗАГРУЖАЕМОГО АРХИВА на входе", Icon::Stop, "ВНИМАНИЕ !!! ОШИБКА (нажм.кл.)"});
}

}  // namespace ezu::exchange
