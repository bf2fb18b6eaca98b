/*
 * Describes the builds of the planned-volume table as changes to the defaults of BuildRules. Three
 * of them form a chain, st_nr_zag, st_nr_zag_st and st_nr_zag_n, so a change to an earlier one
 * reaches the later ones unless they override it.
 */
#include "normatives/build_rules.h"

namespace ezu::normatives::builds {

BuildRules st_nr_zag_tfoms() {
    return {
        .progressText = "Проводится загрузка ST*.DBF,NR*.DBF,REETERR.DBF",
        .childrenStandAlone = true,
        .keepingDentistry = {"38", "39", "40", "41", "42", "43", "44", "L8", "l8"},
        .leftOut = {"pr_ig118d"},
    };
}

BuildRules st_nr_zag() {
    return {
        .progressText = "Проводится загрузка ST*.DBF,NR*.DBF,IN*.DBF,REETERR.DBF",
        .ownRowsOnly = true,
        .leftOut = {"n56_d", "n57_d"},
    };
}

BuildRules st_nr_zag_st() {
    BuildRules rules = st_nr_zag();
    rules.closingIcon = Icon::Information;
    rules.separatesOutOfArea = false;
    rules.takesChildrensDentistryOff = false;
    // Extends the inherited list, which becomes n56_d, n57_d and r1_d.
    rules.leftOut.emplace_back("r1_d");
    return rules;
}

BuildRules st_nr_zag_n() {
    BuildRules rules = st_nr_zag_st();
    rules.takesChildrensDentistryOff = true;
    rules.typedRows = QStringList{"П"};
    return rules;
}

BuildRules forLoadForm(BuildRules basis) {
    // Replaces the types of the basis, including the single "П" of st_nr_zag_n.
    basis.typedRows = QStringList{"П", "О", "Н", "У"};
    basis.readsBothLayouts = true;
    return basis;
}

}  // namespace ezu::normatives::builds
