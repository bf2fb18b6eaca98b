/*
 * Turns a secret into a random salt and an Argon2id hash, both kept as hex text, and checks a
 * typed secret by hashing it again with the stored salt. Both directions go through hashOf, so
 * they share the same sizes and costs, and both start libsodium first.
 */
#include "app/digest.h"

#include <sodium.h>

#include <QByteArray>

#include "platform/text/failure.h"

namespace ezu {
namespace {

// Stored digests do not record these, so changing one locks every user out.
constexpr int saltSize = crypto_pwhash_argon2id_SALTBYTES;
constexpr int hashSize = 32;
constexpr int passes = 2;
// In bytes, as crypto_pwhash takes it: 19 × 1,048,576 = 19,922,944, or 19 MiB.
constexpr size_t memory = size_t{19} << 20;

void startLibrary() {
    // sodium_init returns 1 when the library is already running, so repeated calls pass.
    if (sodium_init() < 0) throw Failure("Библиотека проверки паролей недоступна. Обратитесь к администратору.");
}

QByteArray hashOf(const QString& secret, const QByteArray& salt) {
    const QByteArray bytes = secret.toUtf8();
    QByteArray hash(hashSize, '\0');
    if (crypto_pwhash(reinterpret_cast<unsigned char*>(hash.data()), hashSize, bytes.constData(), bytes.size(),
                      reinterpret_cast<const unsigned char*>(salt.constData()), passes, memory,
                      crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw Failure("Не хватает памяти для проверки пароля. Закройте другие программы и повторите.");
    }
    return hash;
}

}  // namespace

Digest Digest::of(const QString& secret) {
    startLibrary();
    QByteArray salt(saltSize, '\0');
    randombytes_buf(salt.data(), saltSize);
    return {QString::fromLatin1(salt.toHex()), QString::fromLatin1(hashOf(secret, salt).toHex())};
}

bool Digest::matches(const QString& secret) const {
    const QByteArray saltBytes = QByteArray::fromHex(salt.toLatin1());
    const QByteArray expected = QByteArray::fromHex(hash.toLatin1());
    // fromHex skips characters that are no hex digits, so damaged text comes out short. The sizes
    // must hold before hashing, which reads saltSize bytes of the salt whatever its length.
    if (secret.isEmpty() || saltBytes.size() != saltSize || expected.size() != hashSize) return false;
    startLibrary();
    // Takes the same time wherever the first difference lies.
    return sodium_memcmp(hashOf(secret, saltBytes).constData(), expected.constData(), hashSize) == 0;
}

}  // namespace ezu
