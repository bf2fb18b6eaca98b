#pragma once

#include <QByteArray>
#include <QStringList>
#include <vector>

#include "platform/files/root.h"

namespace ezu::form62 {

/// Under the root. The region's administrator fills it in.
inline constexpr auto groupsFileName = "lpu_grp_62.ini";

/// Organisations for which form No. 62 is calculated together.
struct Group {
    /// Of its option.
    QString caption;
    /// Of its results.
    QString title;
    QStringList codes;
};

/// The 30 groups of a new installation: without place names and without members.
std::vector<Group> blankGroups();
/// What the file does not say is as in `blankGroups`.
std::vector<Group> readGroups(const Root& root);
QByteArray groupsFileContent(const std::vector<Group>& groups);

}  // namespace ezu::form62
