#pragma once

#include <QString>
#include <optional>

namespace ezu {

/// The installation's `ezu.ini`.
class Settings {
public:
    static constexpr auto fileName = "ezu.ini";
    static constexpr auto regionCodeKey = "region/code";
    static constexpr auto fundCodeKey = "region/fund_code";

    explicit Settings(const QString& path);

    /// Two digits; anything else is a Failure.
    QString regionCode() const { return code(regionCodeKey, 2); }
    /// The fund's own organisation code, five digits; anything else is a Failure.
    QString fundCode() const { return code(fundCodeKey, 5); }
    /// Any other setting, by "section/key": signatories, display names, the exchange password. An absent or empty one
    /// gives `byDefault`.
    QString text(const QString& key, const QString& byDefault = {}) const;
    /// A folder, whose backslashes are separators as a Windows user types them ("diskette\new", "..\temp"), unless
    /// every one is doubled as the programs write them. An absent or empty one gives `byDefault`.
    QString folder(const QString& key, const QString& byDefault = {}) const;
    /// As `text`, but an absent or empty setting is a Failure.
    QString required(const QString& key) const;
    bool has(const QString& key) const;

    /// Written at once, on its own line, so that `text` reads it back in this run and the next; the other lines stay as
    /// they are. The file is readable by its owner only.
    void set(const QString& key, const QString& value);

private:
    QString code(const QString& key, int digits) const;

    QString path_;
    /// Whether the file was in code page 1251 when it last showed one, by a character beyond ASCII or a byte order
    /// mark: a line replaced may take its only Cyrillic, and what this run writes later stays in the same code page.
    mutable std::optional<bool> inWindowsCodePage_;
};

}  // namespace ezu
