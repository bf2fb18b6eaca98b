/*
 * Pairs fixed groups of codes with a volume step and passes them to runMerge, which does the work.
 * The fund's buttons and the clinic's own button match rows key by key, while the district groups
 * are matched by class of care. The functions also differ in the fields moved, in the boxes shown
 * on the way, and in the reporting month for which volumes of any month of the year are accepted.
 */
#include "merge/merges.h"

#include "merge/engine.h"

namespace ezu::merge {
namespace {

const Group dentalClinics{
    "r4", {"39", "40", "41", "42", "43", "44", "l8"}, "Стоматологии 39,40,41,42,43,44,l8 обьединена в r4 "};

const Group cardiology{
    "03",
    {"L4"},
    "03 Кардиодиспансер  и Больница восстановления кардио.больных (14) обьединена в Кардиодиспансер(03) "};

FieldList dentalFields() {
    return volumeFields::merged() + fieldsNamed("norm_d prinito_d pr_ig118d pr_ig129s pr_ig129sd");
}

FieldList generalFields() {
    return dentalFields() +
           fieldsNamed("pr_ig132s pr_ig132sd pr_ig136d kol_129 kol_136 prinitod29 sum_ing29 sum_ing36");
}

KeyByKey reportingMissingRows(const FieldList& fields) {
    return {.fields = fields, .reportsMissingReceiver = true};
}

// The text is followed by the donor's code, the class and the type, so "Запрос 2017" and donor L4
// begin a box with "Запрос 2017L4".
KeyByKey reportingEveryRow(const QString& foundRowText) {
    return {.fields = generalFields(), .reportsMissingReceiver = true, .foundRowText = foundRowText};
}

}  // namespace

void mergeCityGroups(Session& session) {
    const std::vector<Group> groups{
        {"22", {"34", "35", "36", "54"}, "{36}(36) + {54}(54) + {35}(35) + {34}(34) обьединена в {22}(22) "},
        {"10", {"16"}, "{16}(16)  обьединена в {10}(10) "},
        {"25", {"26", "31"}, "{26}(26) + {31}(31) обьединена в {25}(25) "},
        {"15", {"14"}, "{14}(14)  обьединена в {15}(15) "},
    };
    // The blank in "6 " is needed: the month is padded to two places before it is compared.
    runMerge(session, {groups, reportingMissingRows(generalFields()), "6 "});
}

void mergeMedicalUnit(Session& session) {
    const Group group{"l1", {"n6"}, "{n6} (n6) обьединена в {l1}(l1) "};
    // Only the fields are given, so all volume keys are visited and no row gets a box.
    runMerge(session, {{group}, KeyByKey{generalFields()}, "12"});
}

void mergeDentalClinics(Session& session) {
    // No month is named here, so the loaded volumes must match the reporting period itself.
    runMerge(session, {{dentalClinics}, reportingMissingRows(dentalFields())});
}

void mergeFirstCityHospital(Session& session) {
    const Group group{"11", {"33", "37"}, "{33}(33) и {37} (37) обьединена в Городскую больницу №1(11) "};
    runMerge(session, {{group}, reportingEveryRow("Запрос "), "12"});
}

void mergeCardiologyRowByRow(Session& session) {
    runMerge(session, {{cardiology}, reportingEveryRow("Запрос 2017"), "12"});
}

void mergeCardiology(Session& session) {
    runMerge(session, {{cardiology}, KeyByKey{generalFields()}, "12"});
}

// No receiver is a donor in another group, so the order of the groups does not affect the figures.
// The last group names no icon and gets the default Question.
void mergeDistrictGroups(Session& session) {
    using enum Icon;
    // The "обьединенa" of 59 and 63 ends in a Latin letter.
    const std::vector<Group> groups{
        {"m4", {"02", "21"}, "Областная №2(02) и ROVA(21) обьединены в Rez.aziv.uvide(m4) ", Information},
        {"58", {"92", "99"}, "{92}(92) и {99}(99) обьединены в {^58}(58) ", Information},
        {"59", {"a1"}, "{a1} (a1) обьединенa в {^59}(59) ", Information},
        {"63", {"85"}, "{85}(85) обьединенa в {^63}(63) ", Information},
        {"64", {"b4", "32", "b3"}, "{b4}(b4),{32}(32),{b3}(b3) обьединены в {^64}(64) ", Information},
        {"66", {"e7"}, "{e7}(e7) обьединена в {^66}(66) ", Information},
        {"73", {"d6"}, "Нововелигорская стоматология (d6) обьединена в Нововелигорскую ЦРБ(73) ", Information},
        {"70", {"86"}, "{86}(86) обьединена в {^70}(70) ", Information},
        {"67", {"94", "b9", "c1", "g8"}, "*   {94}(94),{b9}(b9),{c1}(c1),{g8}(g8) обьединены в {^67}(67)---------->  "},
    };
    // Donors' rows of a class outside these four, such as ambulance, keep their figures.
    const ClassByClass volumes{
        volumeFields::plan() + volumeFields::accounting() + fieldsNamed("r1 r2 n56 n57 sum_ing sum_ing0 kol_op0"),
        {care::dentistry, care::polyclinic, care::dayHospital, care::hospital}};
    runMerge(session, {groups, volumes});
}

void mergeOwnDentalClinics(Session& session) {
    if (session.kod0.trimmed() != dentalClinics.receiver) {
        return session.ui.show({"ТОЛЬКО ДЛЯ ЛПУ ГБУЗ 'СТОМАТОЛОГИЧЕСКАЯ ПОЛИКЛИНИКА г. ВЕЛИГОРСК'", Icon::Stop,
                                "ВНИМАНИЕ !!!!!!!!!", 3000});
    }
    // These fields are taken out of the merged ones, so their figures stay in the donors' rows.
    // The base is volumeFields::merged() itself, without the additions in dentalFields.
    const FieldList kept = fieldsNamed("pe_u ps_u oe_u os_u ne_u ns_u kol_op1 sum_ing_d") + volumeFields::profiles();
    KeyByKey volumes{without(volumeFields::merged(), kept)};
    // The keys start as the full default list; without this one, donors' ambulance rows of type
    // "Д" are neither looked up nor changed.
    std::erase_if(volumes.keys,
                  [](const VolumeKey& key) { return key.careClass == care::ambulance && key.type == "Д"; });
    runMerge(session, {{dentalClinics}, volumes});
}

}  // namespace ezu::merge
