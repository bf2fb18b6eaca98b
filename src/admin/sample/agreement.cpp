#include "admin/sample/money.h"
#include "admin/sample/steps.h"
#include "db/form14_fields.h"
#include "db/rows.h"
#include "db/submissions.h"
#include "db/volumes.h"
#include "summary/expectations.h"

namespace ezu::admin::sample {
namespace {

/// The lines that the region fills and that must equal an expected value.
const std::vector<std::pair<FieldName, Like>> plannedLines{
    {"staz_6", like_1_53},     {"staz_7", like_1_52},     {"staz_11", like_1_57},    {"staz_7_1", like_1_72},
    {"staz_6_2", like_1_91},   {"staz_7_3", like_1_95},   {"amb_13", like_2_64},     {"amb_17", like_2_51},
    {"amb_23", like_2_55},     {"amb_17_1", like_2_56},   {"amb_23_2", like_2_91},   {"amb_17_3", like_2_95},
    {"amb_28", like_2_68},     {"amb_24", like_2_54},     {"stom_20", like_3_73},    {"stom_22", like_3_51},
    {"stom_35", like_3_75},    {"stom_22_1", like_3_57},  {"stom_35_2", like_3_91},  {"stom_22_3", like_3_41},
    {"stom_35_3", like_3_94},  {"ds_by_28", like_4_83},   {"ds_by_29", like_4_81},   {"ds_by_46", like_4_87},
    {"ds_by_29_1", like_4_88}, {"ds_by_28_2", like_4_91}, {"ds_by_29_3", like_4_95},
};

/// The statistics count the care of the elderly, as the form has it.
void addStatistics(Database& db, const Record& form) {
    const auto volume = [&](FieldName line) { return form.number(line).text(0); };
    addRow(db.stat_1, {{"kod", form.text("lpu_cod")},
                       {"naim", form.text("lpu_name")},
                       {"r9", volume("staz_6_1")},
                       {"w9", form.number("staz_7_2")},
                       {"r3", volume("amb_23_1")},
                       {"w3", form.number("amb_17_2")},
                       {"r12", volume("stom_35_1")},
                       {"w14", form.number("stom_22_2")},
                       {"r7", volume("ds_by_28_1")},
                       {"w7", form.number("ds_by_29_2")}});
}

void addOutOfAreaVisits(const Record& visits, const Care& care) {
    if (visits) setFields(visits, {{"kol_op0", care.volume}, {"sum_ing0", care.cost}});
}

/// A polyclinic must report appeals, so a part of the cost of its visits becomes theirs.
void addAppeals(Table& volumes, const Record& total, const Care& care) {
    const QString code = total.text("n4");
    const Decimal cost = shareOf(care, 0.4_d).cost;
    const Record appeals = addRow(volumes, {{"n4", code}, {"otd_cod", care::polyclinic}, {"otd_type", "О"}});
    appeals.copyFrom(total, volumeFields::period());
    for (const Record& row : {total, appeals}) setFields(row, {{"oe", care.cases}, {"os", cost}});
    for (const Record& row : {total, classRow(volumes, code, care::polyclinic, "П")}) row.add("ps", -cost);
}

void completePlans(Table& volumes, const Organisation& organisation, const Payers& payers) {
    const auto visits = [&](const QString& careClass) { return classRow(volumes, organisation.code, careClass, "П"); };
    addOutOfAreaVisits(visits(care::polyclinic), outpatientCare(payers.outOfArea));
    addOutOfAreaVisits(visits(care::dentistry), payers.outOfArea.dentistry);
    if (organisation.doctors == 0) return;

    const Record total = classRow(volumes, organisation.code, care::polyclinic);
    addAppeals(volumes, total, payers.resident.polyclinic + payers.outOfArea.polyclinic);
    // The checks expect what was paid for dentistry on its own row only.
    total.set("n57", payers.resident.polyclinic.cost + payers.outOfArea.polyclinic.cost - total.number("sum_ing0"));
}

void addMistakes(Database& db, const Period& period) {
    const auto add = [&](const Table& column, const QString& code, FieldName line, const Decimal& excess) {
        if (const Record form = findSubmission(column, {code, period})) form.add(line, excess);
    };
    for (const Table* column : {&db.med14_s, &db.med14_s_5}) {
        add(*column, "04", "staz_3", 10);
        add(*column, "n5", "ds_by_291", 1500);
    }
    add(db.med14_s_5, "11", "amb_13", -100);
}

}  // namespace

void agreeSubmissionsWithPlans(Session& session, const Region& region) {
    if (session.edition != Edition::Fund) return;
    Database& db = session.db;
    for (const Organisation& organisation : region.organisations) {
        const SubmissionKey key{organisation.code, region.periods.back()};
        const Record form = findSubmission(db.med14_s, key);
        addStatistics(db, form);
        completePlans(db.st_nr_s, organisation, payersOf(organisation, region));

        const ExpectedValues like = summary::expectedValuesOf(db, organisation.code);
        for (const auto& [line, name] : plannedLines) form.set(line, like[name]);
        form14::totalDentistry(form);
        findSubmission(db.med14_s_5, key).copyFrom(form);
    }
    addMistakes(db, region.periods.back());
}

}  // namespace ezu::admin::sample
