/*
 * Finds planned-volume rows by organisation, class of care and type, and names the groups of
 * fields that totals and merges work over. The look-ups share one order, so they can search by its
 * first two parts or by all three. The larger field lists are put together from the smaller ones.
 * Each list is a static inside its function, so one can be built from another whatever the order
 * of the calls.
 */
#include "db/volumes.h"

#include <QStringList>

#include "platform/text/text.h"

namespace ezu {

const std::vector<VolumeKey>& volumeKeys() {
    using namespace care;
    // "У" is Cyrillic; "Y", "U" and "V" are Latin.
    static const std::vector<VolumeKey> keys{
        {polyclinic, " "}, {polyclinic, "И"},  {polyclinic, "Д"}, {polyclinic, "П"}, {polyclinic, "О"},
        {polyclinic, "Н"}, {polyclinic, "У"},  {polyclinic, "Y"}, {polyclinic, "U"}, {polyclinic, "V"},
        {dentistry, " "},  {dentistry, "Д"},   {dentistry, "П"},  {dentistry, "О"},  {dentistry, "Н"},
        {dentistry, "У"},  {dayHospital, " "}, {hospital, " "},   {hospital, "Д"},   {ambulance, " "},
        {ambulance, "Д"},
    };
    return keys;
}

Order volumeOrder(const Table& volumes) {
    return volumes.by({"n4", "otd_cod", "otd_type"});
}

// The type is left out of the key, so the first row of the class is found; " " sorts before the
// letters, which puts a total row ahead of its parts.
Record classRow(const Table& volumes, const QString& code, const QString& careClass) {
    return volumeOrder(volumes).find({code.trimmed(), careClass});
}

Record classRow(const Table& volumes, const QString& code, const QString& careClass, const QString& type) {
    return volumeOrder(volumes).find({code.trimmed(), careClass, type});
}

// For March, `n3_start` must be "03" and `n3_end` blank. A row from "01" to "03" covers several
// months and is refused.
bool holdsVolumesOf(const Record& row, const Period& period) {
    return row.text("n2") == period.year && row.text("n3_start") == twoDigitMonth(period) &&
           row.trimmed("n3_end").isEmpty();
}

bool isDentalClinic(const QString& code) {
    // A range of texts, not of numbers: "3a" lies in it.
    const QString key = padded(code, 2);
    // "3a" is in, as its first character already sorts below "4"; "4a" is out, as "a" sorts after
    // "4".
    return (key >= "39" && key <= "44") || key == "L8" || key == "l8";
}

bool isListedDentalClinic(const QString& code) {
    static const QStringList codes{"39", "40", "41", "42", "43", "44", "L8", "l8"};
    // Compared as it comes, neither padded nor trimmed: "39 " is not found.
    return codes.contains(code);
}

namespace volumeFields {

const FieldList& period() {
    static const FieldList fields{"n2", "n3_start", "n3_end"};
    return fields;
}

const FieldList& plan() {
    static const FieldList fields{"norm", "predst", "iskl_ex", "iskl_ob", "prinito"};
    return fields;
}

const FieldList& accounting() {
    static const FieldList fields{"zum0", "zum1", "zum2", "zum3", "zum4", "zum5"};
    return fields;
}

const FieldList& statistics() {
    static const FieldList fields = fieldsNamed(R"(
        pe ps pe_u ps_u  oe os oe_u os_u  ne ns ne_u ns_u  ue us
        r3d r4d r3u r4u r4  r5s r6s r5u r6u r6  se ss seu ssu sss
        npe npe_u noe noe_u nne nne_u nue  n58 n58u n59 n60 n60u n61 n62  nse nsu nss)");
    return fields;
}

const FieldList& profiles() {
    static const FieldList fields = fieldsNamed(R"(
        kol_1_50 sum_1_50 kol_1_50d sum_1_50d
        kol_2_38 sum_2_38 kol_2_38d sum_2_38d
        kol_3_50 sum_3_50 kol_3_50d sum_3_50d)");
    return fields;
}

namespace {

// The common part of `regional` and `merged`: 5 fields of the plan, 9 named here, 46 of statistics
// and 12 of profiles, 72 in all. A name added here reaches both.
FieldList totalledEverywhere() {
    return plan() + fieldsNamed("r1 r2 n56 n57  sum_ing sum_ing0 kol_op0 sum_ing_d kol_op1") + statistics() +
           profiles();
}

}  // namespace

// 72 common fields and 13 of its own. The accounting money is not among them.
const FieldList& regional() {
    static const FieldList fields = totalledEverywhere() + fieldsNamed(R"(
        prinito_d prinito_29 prinito_32 prinito_34 prinito_36 prinitod29 prinitod32 prinitod36
        pr_ig129 pr_ig132 pr_ig134 sum_ing32 kol_132)");
    return fields;
}

// 72 common fields, 4 named here and the 6 of accounting.
const FieldList& merged() {
    static const FieldList fields = totalledEverywhere() + fieldsNamed("r1_d r2_d n56ig n57ig") + accounting();
    return fields;
}

// Does not build on `totalledEverywhere`, so a field added there has to be named here as well.
// `zum6` stands in this list alone.
const FieldList& all() {
    static const FieldList fields = plan() + fieldsNamed(R"(
        norm_d prinito_d
        prinito_29 prinito_32 prinito_34 prinito_36  prinitod29 prinitod32 prinitod34 prinitod36
        pr_ig129 pr_ig132 pr_ig134 pr_ig136  pr_ig129d pr_ig132d pr_ig134d pr_ig136d
        pr_ig132s pr_ig132sd pr_ig129s pr_ig129sd pr_ig118 pr_ig118d
        r1 r2 r1_d r2_d  n56 n57 n56_d n57_d n56ig n57ig
        sum_ing sum_ing0 kol_op0 sum_ing_d kol_op1
        sum_ing29 sum_ing32 sum_ing36  kol_129 kol_132 kol_134 kol_136)") +
                                    accounting() + FieldList{"zum6"} + statistics() + profiles();
    return fields;
}

}  // namespace volumeFields
}  // namespace ezu
