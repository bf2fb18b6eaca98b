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
    const bool namesDriveOrServer = path.indexOf(':') == 1 || path.startsWith("//");
    if (namesDriveOrServer) return path;
    return pathIn(path.startsWith('/') ? "/" : folder_, path);
}

}  // namespace ezu
