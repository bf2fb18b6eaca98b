#pragma once

#include <QString>
#include <stdexcept>

namespace ezu {

/// Ends the running action. The action wrapper undoes what is not committed and shows `text()`, which says in
/// Russian which file or field is at fault and what to do.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromUtf8(what()); }
};

}  // namespace ezu
