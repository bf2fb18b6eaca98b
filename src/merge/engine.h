#pragma once

#include <functional>
#include <vector>

#include "db/volumes.h"
#include "merge/run.h"

namespace ezu::merge {

/// Moves one group's planned volumes. Figures that the receiver has no row for stay with the donors.
using VolumeStep = std::function<void(Session&, const Group&, RowCount&)>;

/// Each donor's first row of a key goes to the receiver's first row of that key.
struct KeyByKey {
    FieldList fields;
    std::vector<VolumeKey> keys = volumeKeys();
    /// A box for every key that the receiver lacks, whether or not a donor has it.
    bool reportsMissingReceiver = false;
    /// Unless empty, begins a box for every donor's row that is found.
    QString foundRowText;

    void operator()(Session& session, const Group& group, RowCount&) const;
};

/// All the donors' rows of a class of care, of whatever type, go to the receiver's first row of that class.
struct ClassByClass {
    FieldList fields;
    QStringList careClasses;

    void operator()(Session& session, const Group& group, RowCount& count) const;
};

/// What one button merges.
struct Merge {
    std::vector<Group> groups;
    VolumeStep moveVolumes;
    /// See `acceptLoadedPeriod`.
    QString anyLoadMonth;
};

/// Moves the planned volumes and the payments of all the groups, or nothing.
void runMerge(Session& session, const Merge& merge);

}  // namespace ezu::merge
