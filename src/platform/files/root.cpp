#include "platform/files/root.h"

#include <QDir>

#include "platform/files/files.h"

namespace ezu {

Root::Root(const QString& folder) : folder_(QDir::cleanPath(QDir(folder).absolutePath())) {}

QString Root::path(const QString& written) const {
    const QString conventionalRoot = "c:/ezu/";
    // Stored paths come blank-padded out of their fields.
    const QString path = written.trimmed().replace('\\', '/');
    if ((path + '/').startsWith(conventionalRoot, Qt::CaseInsensitive)) {
        return pathIn(folder_, path.mid(conventionalRoot.size()));
    }
    if (path.startsWith("//")) return path;
    // A drive's path is resolved from the drive's root, as a path from "/" is, with or without a "/" after "a:".
    if (path.indexOf(':') == 1) {
        const QString drive = path.left(2) + '/', rest = path.mid(2);
        return QString(rest).remove('/').isEmpty() ? drive : pathIn(drive, rest);
    }
    return pathIn(path.startsWith('/') ? "/" : folder_, path);
}

}  // namespace ezu
