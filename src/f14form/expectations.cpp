#include "f14form/expectations.h"

#include <utility>

#include "db/payments.h"
#include "db/volumes.h"

namespace ezu::f14form {
namespace {

/// The class rows of the first four sheets.
struct ClassRows {
    Record hospital, polyclinic, dentistry, dayHospital;
    /// The row that holds the dentistry of patients insured elsewhere.
    Record visitorsDentistry;
};

ClassRows classRows(const NormRows& rows) {
    const Record dentistry = rows.ofClass(care::dentistry);
    return {rows.ofClass(care::hospital), rows.ofClass(care::polyclinic), dentistry, rows.ofClass(care::dayHospital),
            dentistry};
}

/// A dental clinic has no polyclinic care: its polyclinic row holds the dentistry of its visitors.
ClassRows asDentalClinic(ClassRows classes) {
    classes.visitorsDentistry = std::exchange(classes.polyclinic, {});
    return classes;
}

/// What was accepted, the care of patients insured elsewhere included.
void expectAccepted(ExpectedValues& like, const ClassRows& classes) {
    const auto expect = [&](Like volume, Like children, Like cost, const Record& own, const Record& visitors) {
        like[volume] = own.number("prinito") + visitors.number("kol_op0");
        like[children] = own.number("prinito_d") + visitors.number("kol_op1");
        like[cost] = own.number("r2") + visitors.number("sum_ing0");
    };
    expect(like_1_53, like_1_57, like_1_52, classes.hospital, classes.hospital);
    expect(like_2_64, like_2_67, like_2_62, classes.polyclinic, classes.polyclinic);
    expect(like_3_73, like_3_75, like_3_72, classes.dentistry, classes.visitorsDentistry);
    expect(like_4_83, like_4_87, like_4_82, classes.dayHospital, classes.dayHospital);
    like[like_2_63] = like[like_2_65] = 0;
}

void expectBeds(ExpectedValues& like, const Record& beds) {
    like[like_1_54] = like[like_1_55] = bedCount(beds, "k_kr_stac");
    like[like_1_56] = bedCount(beds, "k_kr_stac0");
    like[like_4_84] = like[like_4_85] = bedCount(beds, "k_dn_stac");
}

void expectOfRegion(ExpectedValues& like, const NormRows& rows) {
    const ClassRows classes = classRows(rows);
    expectAccepted(like, classes);
    expectBeds(like, rows.beds());

    const FieldList paid{"n57", "sum_ing0"};
    like[like_1_51] = classes.hospital.sum(paid);
    like[like_2_61] = classes.polyclinic.sum(paid);
    like[like_3_71] = classes.dentistry.sum(paid);
    like[like_4_81] = classes.dayHospital.sum(paid);

    like[like_2_66] = classes.polyclinic.number("prinito_32");
    like[like_2_68] = classes.polyclinic.number("prinito_36");
    like[like_2_69] = classes.polyclinic.number("prinito_29");
    like[like_4_86] = like[like_4_84];
}

/// What both of the organisation's forms expect.
void expectOfOrganisation(ExpectedValues& like, const NormRows& rows, const ClassRows& classes) {
    expectAccepted(like, classes);
    expectBeds(like, rows.beds());

    const Record insurers = rows.paidByInsurers();
    like[like_1_51] = insurers.number("s_itg_s") + classes.hospital.number("sum_ing0");
    like[like_2_61] = insurers.number("s_itg_p") + classes.polyclinic.number("sum_ing0");
    like[like_3_71] = classes.visitorsDentistry.number("sum_ing0");
    like[like_4_81] = insurers.number("s_itg_ds") + classes.dayHospital.number("sum_ing0");

    like[like_2_66] = classes.polyclinic.sum({"prinito_32", "kol_132"});
    like[like_2_68] = classes.polyclinic.sum({"prinito_36", "kol_136"});
    like[like_2_69] = classes.polyclinic.sum({"prinito_29", "kol_129"});
    like[like_2_70] = classes.polyclinic.number("kol_132");
    like[like_2_71] = classes.polyclinic.number("kol_129");
    like[like_2_72] = classes.polyclinic.number("kol_136");
    like[like_4_86] = 0;
}

/// The lines of patients insured elsewhere, which only the current layout has.
void expectVisitors(ExpectedValues& like, const ClassRows& classes) {
    const auto expect = [&](Like volume, Like n57ig, Like n56ig, const Record& row) {
        like[volume] = row.number("pr_ig132s");
        like[n57ig] = row.number("n57ig");
        like[n56ig] = row.number("n56ig");
    };
    expect(like_1_91, like_1_94, like_1_95, classes.hospital);
    expect(like_2_91, like_2_94, like_2_95, classes.polyclinic);
    expect(like_4_91, like_4_94, like_4_95, classes.dayHospital);
    like[like_2_92] = classes.polyclinic.number("pr_ig129");
    like[like_2_93] = classes.polyclinic.number("pr_ig132sd");
    like[like_3_91] = (classes.dentistry ? classes.dentistry : classes.visitorsDentistry).number("pr_ig129s");
    like[like_3_94] = 0;
}

void expectInOlderLayout(ExpectedValues& like, const NormRows& rows) {
    if (!isDentalClinic(rows.code())) return expectOfOrganisation(like, rows, classRows(rows));

    const ClassRows classes = asDentalClinic(classRows(rows));
    expectOfOrganisation(like, rows, classes);
    like[like_3_71] += classes.dentistry.number("sum_ing0");
}

void expectInCurrentLayout(ExpectedValues& like, const NormRows& rows) {
    const bool isDental = isDentalClinic(rows.code());
    const ClassRows classes = isDental ? asDentalClinic(classRows(rows)) : classRows(rows);
    expectOfOrganisation(like, rows, classes);
    expectVisitors(like, classes);
    if (!isDental) return;

    like[like_2_61] = 0;
    like[like_3_71] += classes.visitorsDentistry.number("n57");
    like[like_3_94] = classes.visitorsDentistry.number("n57ig");
    like[like_3_95] = classes.visitorsDentistry.number("n56ig");
}

}  // namespace

void computeExpectedValues(ExpectedValues& like, const NormRows& rows, EntryForm form) {
    switch (form) {
        case EntryForm::form25: return expectInOlderLayout(like, rows);
        case EntryForm::form25_n: return expectInCurrentLayout(like, rows);
        case EntryForm::form25_tfoms:
        case EntryForm::form25_tfoms_n: return expectOfRegion(like, rows);
        case EntryForm::form25_tfoms_cop: return;  // it has no norm column
    }
}

Decimal organisationCount(const Record& record) {
    return record.sum({"staz_1", "amb_8", "amb_9", "stom_18", "dr_yh_43", "s_dom_38"});
}

Decimal childrensOrganisationCount(const Record& record) {
    return record.sum({"staz_02", "amb_14_0", "amb_16_0", "stom_31", "dr_yh_481", "dr_yh_482", "s_dom_39"});
}

}  // namespace ezu::f14form
