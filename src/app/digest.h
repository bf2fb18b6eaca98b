#pragma once

#include <QString>

namespace ezu {

/// What is stored in place of a password or an access code: a random salt and the Argon2id digest, as hex text.
struct Digest {
    QString salt;
    QString hash;

    static Digest of(const QString& secret);
    /// False for an empty secret, and for a digest that is blank or damaged.
    bool matches(const QString& secret) const;
};

}  // namespace ezu
