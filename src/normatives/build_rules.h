#pragma once

#include <QString>
#include <QStringList>

#include "platform/table/field_name.h"
#include "platform/ui/dialogs.h"

namespace ezu::normatives {

/// All that sets one build of the planned-volume table apart from the others.
struct BuildRules {
    QString progressText;
    Icon closingIcon = Icon::Question;
    /// Only the signed-in organisation gets rows.
    bool ownRowsOnly = false;
    /// Children's rows count without an all-ages row beside them, and children's dentistry has a plan of its own.
    bool childrenStandAlone = false;
    /// Patients of other territories are told apart: `pr_ig` of NR, and the ST rows without an insurer.
    bool separatesOutOfArea = true;
    bool takesChildrensDentistryOff = true;
    /// The organisations whose dentistry stays inside their polyclinic figures.
    QStringList keepingDentistry;
    /// The types of care that get rows of their own after the dentistry row and after the polyclinic row.
    QStringList typedRows;
    /// Reads the earlier and the later layouts of NR and ST, and keeps ST's columns under their own names too.
    bool readsBothLayouts = false;
    /// Fields that stay zero.
    FieldList leftOut;
};

/// Each under the name of the module that runs it.
namespace builds {

BuildRules st_nr_zag_tfoms();
BuildRules st_nr_zag();
BuildRules st_nr_zag_st();
BuildRules st_nr_zag_n();

/// What button "№ 02" of the load form makes of the build of its edition.
BuildRules forLoadForm(BuildRules basis);

}  // namespace builds
}  // namespace ezu::normatives
