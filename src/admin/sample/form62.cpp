#include "admin/sample/steps.h"
#include "form62/groups.h"
#include "platform/files/files.h"

namespace ezu::admin::sample {
namespace {

/// Wages take what these leave.
const std::vector<std::pair<FieldName, Decimal>> expenseShares{
    {"pr_bpl_1", 0.01_d}, {"nah_opl_1", 0.18_d}, {"stm_med_1", 0.16_d}, {"stm_prp_1", 0.04_d}, {"stm_min_1", 0.01_d},
};

/// An organisation spends all that it was paid.
void addExpenses(const Record& form) {
    const Decimal paid = form.sum({"staz_71", "amb_171", "stom_221", "ds_by_291"});
    form.set("opl_tr_1", paid);
    for (const auto& [line, share] : expenseShares) {
        form.set(line, paid * share);
        form.add("opl_tr_1", -form.number(line));
    }
}

void addGroups(const Root& root, const Region& region) {
    struct Members {
        size_t option;
        QString inNameOrAddress;
        QString place;
    };
    const std::vector<Members> filled{
        {1, "Областная"},
        {2, "г. Велигорск", "г. Велигорск"},
        {7, "г. Заозерск", "г. Заозерск"},
        {8, "Боровой", "Боровской район"},
        {9, "Луговое", "Луговской район"},
        {29, "ЧУЗ"},
        {30, "ООО"},
    };
    std::vector<form62::Group> groups = form62::blankGroups();
    for (const auto& [option, inNameOrAddress, place] : filled) {
        form62::Group& group = groups[option - 1];
        if (!place.isEmpty()) group.caption = group.title = place;
        for (const Organisation& organisation : region.organisations) {
            if ((organisation.name + organisation.address).contains(inNameOrAddress)) group.codes << organisation.code;
        }
    }
    writeFile(root.path(form62::groupsFileName), form62::groupsFileContent(groups));
}

}  // namespace

void addForm62Sources(Session& session, const Region& region) {
    if (session.edition != Edition::Fund) return;
    for (const Table* store : {&session.db.med14_s, &session.db.med14_s_5}) {
        for (const Record& form : store->records()) addExpenses(form);
    }
    addGroups(session.root, region);
}

}  // namespace ezu::admin::sample
