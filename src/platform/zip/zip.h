#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "platform/text/failure.h"

/// Password-protected ZIP archives, made and read in memory. Whatever goes wrong is a Failure.
namespace ezu::zip {

struct Member {
    QString name;
    QByteArray content;
};

/// Whether this build of the library has the traditional encryption, which every archiver reads.
bool canEncrypt();

/// The refusal of an archive that holds a wanted member twice: either could be the one that was meant.
class DoubledMember : public Failure {
public:
    using Failure::Failure;
};

QByteArray pack(const std::vector<Member>& members, const QString& password);

/// Those of the `wanted` members that the archive has, in whichever folder and letter case, under the wanted
/// spelling. An archive in which any name climbs out of its folder, or that holds a wanted member twice, is refused
/// whole.
std::map<QString, QByteArray> unpack(const QByteArray& archive, const QStringList& wanted, const QString& password,
                                     qint64 memberSizeLimit);

}  // namespace ezu::zip
