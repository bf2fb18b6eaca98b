#pragma once

#include <QString>

namespace ezu {

/// The installation's `ezu.ini`.
class Settings {
public:
    explicit Settings(const QString& path);

    /// Two digits.
    QString regionCode() const;
    /// The fund's own five-digit organisation code.
    QString fundCode() const;
    /// Any other setting, by "section/key": signatories, display names, the diskette folder.
    QString text(const QString& key, const QString& byDefault = {}) const;

private:
    QString path_;
};

}  // namespace ezu
