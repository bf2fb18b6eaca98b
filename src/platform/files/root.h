#pragma once

#include <QString>

namespace ezu {

/// The folder of an installation, `c:\ezu` by convention.
class Root {
public:
    explicit Root(const QString& folder);

    const QString& folder() const { return folder_; }

    /// The real path of a written or stored one. A relative path, or one that begins with the conventional root,
    /// lies under this root and is resolved as `pathIn` does; any other absolute path stays where it points.
    QString path(const QString& written) const;

private:
    QString folder_;
};

}  // namespace ezu
