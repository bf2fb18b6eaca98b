/*
 * Reads what one organisation was paid and which beds it has, and names the money fields of the
 * payment tables. The row lookups trim the code they are given and search on the single code field
 * of their table. The field lists are local statics, built on the first call and then returned by
 * reference, and the schemas of `smo_itg_2009` and `tfoms_2009` are built from the same lists, so
 * a name changed here also changes the table layout.
 */
#include "db/payments.h"

#include "db/volumes.h"

namespace ezu {

Record insurerPayments(const Database& db, const QString& code) {
    return db.smo_itg_2009.by({"kod"}).find({code.trimmed()});
}

Record fundPayments(const Database& db, const QString& code) {
    return db.tfoms_2009.by({"cod"}).find({code.trimmed()});
}

Record bedsOf(const Database& db, const QString& code) {
    return db.koiki.by({"codlpu"}).find({code.trimmed()});
}

Decimal bedCount(const Record& beds, FieldName field) {
    return Decimal::leadingNumber(beds.text(field));
}

OutOfAreaMoney outOfAreaMoney(const Database& db, const QString& code) {
    const auto paid = [&](const QString& careClass) {
        return classRow(db.st_nr_s, code, careClass).number("sum_ing0");
    };
    // The values fill the struct by position: polyclinic, day hospital, hospital. All three are
    // `Decimal`, so a swapped order would still compile.
    return {paid(care::polyclinic) + paid(care::dentistry), paid(care::dayHospital), paid(care::hospital)};
}

// The prefix "s_itg" gives `s_itg_p`, `s_itg_ds`, `s_itg_s` and `s_itg_itg`.
KindFields KindFields::withPrefix(const std::string& prefix) {
    return {prefix + "_p", prefix + "_ds", prefix + "_s", prefix + "_itg"};
}

namespace paymentFields {

const std::array<KindFields, 7>& insurers() {
    static const std::array groups{
        KindFields::withPrefix("s_ros"), KindFields::withPrefix("s_col"), KindFields::withPrefix("s_ask"),
        KindFields::withPrefix("s_r"),   KindFields::withPrefix("s_sex"), KindFields::withPrefix("s_kap"),
        KindFields::withPrefix("s_vsk"),
    };
    return groups;
}

const KindFields& allInsurers() {
    static const KindFields fields = KindFields::withPrefix("s_itg");
    return fields;
}

const FieldList& fundPolyclinic() {
    static const FieldList fields{"sum_pol", "sum_pol1", "sum_pol2"};
    return fields;
}

const FieldList& fundDayHospital() {
    static const FieldList fields{"sum_dnst", "sum_dnst1", "sum_dnst2"};
    return fields;
}

const FieldList& fundHospital() {
    static const FieldList fields{"sum_staz", "sum_staz1", "sum_staz2"};
    return fields;
}

const FieldList& fundParts() {
    static const FieldList fields = fundPolyclinic() + fundDayHospital() + fundHospital();
    return fields;
}

}  // namespace paymentFields
}  // namespace ezu
