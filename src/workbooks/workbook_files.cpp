/*
 * Finds a workbook on disk and archives a copy, telling apart codes that differ only in letter
 * case. The lookup by name ignores case, so both then compare the two characters that codeInName
 * cuts out.
 */
#include "workbooks/workbook_files.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "platform/files/files.h"

namespace ezu::workbooks {

QString WorkbookKind::path(const Session& session, const QString& code) const {
    const QString place = session.dataPath(folder);
    const QString wanted = name(session.settings.regionCode(), code);
    const QString nearest = pathIn(place, wanted);
    if (!fileExists(nearest) || codeInName(QFileInfo(nearest).fileName()) == code) return nearest;
    for (const QString& other : listFiles(place, wanted)) {
        if (codeInName(other) == code) return pathIn(place, other);
    }
    return nearest;
}

QString codeInName(const QString& fileName) {
    // The code follows 21 characters: "f_14med_MO_12020_" has 17 and "9900" four.
    static const QRegularExpression code("\\A.{21}([0-9A-Za-zА-яЁё]{2})");
    return code.match(fileName).captured(1);
}

void archiveWorkbook(const Session& session, const QString& path) {
    const QString archive = session.dataPath("INP/ARX");
    const QString name = QFileInfo(path).fileName();
    const QString earlier = pathIn(archive, name);
    // The workbook of "P3" must not replace that of "p3".
    const bool isOwn = codeInName(QFileInfo(earlier).fileName()) == codeInName(name);
    // Joined by hand, since pathIn would lead to the other organisation's file again.
    copyFile(path, isOwn ? earlier : archive + '/' + name);
}

}  // namespace ezu::workbooks
