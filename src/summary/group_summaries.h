#pragma once

#include <QStringList>

#include "app/session.h"

namespace ezu::summary {

struct Group {
    QStringList codes;
    QString title;
    /// The section of `ezu.ini` that names who signs its summary.
    QString signatories;
};

// "n2" is in both.
inline const Group privateOrganisations{
    {"l9", "m1", "l7", "m6", "n2", "n4", "n5", "p2", "n8"},
    "Медицинские организации частной формы собственности,имеющие код формы собственности №16",
    "private_summary"};
inline const Group ruralOrganisations{{"63", "74", "82", "84", "83", "a6", "a7", "n2"},
                                      "Медицинские организации расположенные на территории сельских населенных пунктов",
                                      "rural_summary"};

/// Sums the group's submissions, untested, into the fund's two buffers, and puts its planned volumes, beds and
/// statistics in the place of the region's until the next calculation. All or nothing; false when the period was
/// refused, and no table changed.
///
/// The group takes the place of who is signed in: call it under a BorrowedIdentity.
bool summariseGroup(Session& session, const Group& group);

}  // namespace ezu::summary
