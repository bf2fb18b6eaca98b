/*
 * Turns the register of paid cases into rows of figures, one row for each organisation code it
 * accepts. The records are grouped by code, each is read into a PaidCase, and that case is offered
 * to every Line of the table given by lines(). A line is a filter on kind, contact, age and
 * profile together with the fields it feeds, so one case may add to several figures. The matching
 * is done by add and the small predicates before it. The target row is appended only when the
 * totals of its organisation are complete.
 */
#include "outofarea/register_totals.h"

#include <QDir>
#include <vector>

#include "db/directory.h"
#include "db/rows.h"
#include "db/volumes.h"
#include "normatives/input_files.h"
#include "normatives/totals.h"
#include "platform/text/failure.h"

namespace ezu::outofarea {
namespace {

/// One row of the register: a paid case, or a service given in one (`usluga` "У").
struct PaidCase {
    // Compared with the constants of the namespace kind below; a row with any other number matches
    // no line and adds nothing.
    int kind = 0;
    int profile = 0;
    bool ofChild = false;
    int reason = 0;
    bool isService = false;
    // Can be true only together with isService, because paidCase consults the reference for
    // services alone.
    bool isSpecialisedService = false;
    // Read from kol_op, sum_op and kd, in that order, and kept as Decimal so that summing does not
    // drift.
    Decimal count, sum, days;
};

namespace kind {
// The values of q_u that the table knows. An organisation whose rows all have another value still
// gets its row of figures, with nothing added to it.
constexpr int hospital = 1, polyclinic = 2, dayHospital = 3, ambulance = 4;
}

/// The register's `profil`, in groups.
enum class Profiles {
    // The groups are not exclusive: AnyProfile takes in all the others. Some profiles, such as 9
    // or 33, belong to no narrower group and are counted by the AnyProfile lines alone.
    AnyProfile,
    SpecialisedPrimary,
    Dentistry,
    Profile32,
    HealthCentres,
    Rehabilitation,
    HighTechnology
};

/// Polyclinic contacts by the register's reason `kodpric`.
enum class Contact { AnyContact, Visit, DentalVisit, Appeal, Urgent };

// AllAges includes the children, so a children's figure is a part of the general one and the two
// must not be added together.
enum class Ages { AllAges, Children };

/// Which service rows a line's number counts. Days never count them; sums always do.
enum class Services { Excluded, ButReasonZero, Every, Only };

// One line is a condition and its destinations. A case has to match kind, contact and ages for
// anything to be added; profiles and services then decide separately for the sum, the number and
// the days.
struct Line {
    int kind;
    Profiles profiles;
    Contact contact;
    Ages ages;
    // Restricts only the numbers below; changing it leaves the line's sums and days as they were.
    Services services;
    /// Several fields may carry one figure.
    FieldList numbers, sums, days = {};
};

using enum Profiles;
using enum Contact;
using enum Ages;
using enum Services;

/// A row to each figure of the table, or to one figure and the fields that repeat it. The day hospital's split into
/// primary and specialised care needs the department of a case, which the register does not carry.
const std::vector<Line>& lines() {
    // clang-format off
    static const std::vector<Line> all{
        {kind::hospital,    AnyProfile,         AnyContact,  AllAges,  ButReasonZero, {"staz_05_6"},                           {"staz_05_9"},              {"staz_6_2"}},
        {kind::hospital,    AnyProfile,         AnyContact,  Children, ButReasonZero, {"staz_06_6", "staz_09_6"},              {"staz_06_9", "staz_09_9"}, {"staz_11"}},
        {kind::hospital,    AnyProfile,         AnyContact,  AllAges,  Only,          {"staz_5_2"},                            {}},
        {kind::hospital,    AnyProfile,         AnyContact,  Children, Only,          {"staz_09"},                             {}},
        {kind::hospital,    HighTechnology,     AnyContact,  AllAges,  Excluded,      {"staz_15_6v"},                          {"staz_15_9v"},             {"staz_6_2v"}},
        {kind::hospital,    HighTechnology,     AnyContact,  Children, Excluded,      {"staz_15_6d"},                          {"staz_15_9d"},             {"staz_11v_d"}},
        {kind::hospital,    Rehabilitation,     AnyContact,  AllAges,  Excluded,      {"staz_08_6"},                           {"staz_08_9"},              {"staz_6_2p"}},
        {kind::hospital,    Rehabilitation,     AnyContact,  Children, Excluded,      {"staz_08_6d"},                          {"staz_08_9d"},             {"staz_11p_d"}},

        {kind::polyclinic,  AnyProfile,         Visit,       AllAges,  Excluded,      {"amb_15_6", "amb_23_2"},                {"amb_15_9", "amb_17_3"}},
        {kind::polyclinic,  AnyProfile,         Appeal,      AllAges,  Excluded,      {"amb_27_6", "amb_28_5"},                {"amb_27_9", "amb_32_5"}},
        {kind::polyclinic,  AnyProfile,         Urgent,      AllAges,  Excluded,      {"amb_22_6", "amb_27_2"},                {"amb_22_9", "amb_26_5"}},
        {kind::polyclinic,  AnyProfile,         Visit,       Children, Excluded,      {"amb_23"},                              {"amb_17_1"}},
        {kind::polyclinic,  AnyProfile,         Appeal,      Children, Excluded,      {"amb_28_2"},                            {"amb_29_5"}},
        {kind::polyclinic,  AnyProfile,         Urgent,      Children, Excluded,      {"amb_27"},                              {"amb_24_5"}},
        {kind::polyclinic,  SpecialisedPrimary, Visit,       AllAges,  Excluded,      {"amb_21_6"},                            {"amb_21_9"}},
        {kind::polyclinic,  SpecialisedPrimary, Appeal,      AllAges,  Excluded,      {"amb_32_6"},                            {"amb_32_9"}},
        {kind::polyclinic,  SpecialisedPrimary, Urgent,      AllAges,  Excluded,      {"amb_26_6"},                            {"amb_26_9"}},
        {kind::polyclinic,  SpecialisedPrimary, Visit,       Children, Excluded,      {"amb_18_6"},                            {"amb_18_9"}},
        {kind::polyclinic,  SpecialisedPrimary, Appeal,      Children, Excluded,      {"amb_29_6"},                            {"amb_29_9"}},
        {kind::polyclinic,  SpecialisedPrimary, Urgent,      Children, Excluded,      {"amb_24_6"},                            {"amb_24_9"}},
        {kind::polyclinic,  Profile32,          Visit,       AllAges,  Excluded,      {"amb_16_6"},                            {"amb_16_9"}},
        {kind::polyclinic,  Profile32,          Appeal,      AllAges,  Excluded,      {"amb_28_6"},                            {"amb_28_9"}},
        {kind::polyclinic,  Profile32,          Urgent,      AllAges,  Excluded,      {"amb_23_6"},                            {"amb_23_9"}},
        {kind::polyclinic,  HealthCentres,      AnyContact,  AllAges,  Excluded,      {"amb_17_6"},                            {"amb_17_9"}},
        {kind::polyclinic,  HealthCentres,      AnyContact,  Children, Excluded,      {"amb_19_6"},                            {"amb_19_9"}},

        {kind::polyclinic,  Dentistry,          DentalVisit, AllAges,  Every,         {"st_3_91"},                             {"st_3_41"}},
        {kind::polyclinic,  Dentistry,          Appeal,      AllAges,  Every,         {"st_3_49"},                             {"st_3_50"}},
        {kind::polyclinic,  Dentistry,          Urgent,      AllAges,  Every,         {"st_3_45"},                             {"st_3_46"}},
        {kind::polyclinic,  Dentistry,          DentalVisit, Children, Every,         {"st_3_91d"},                            {"st_3_41d"}},
        {kind::polyclinic,  Dentistry,          Appeal,      Children, Every,         {"st_3_49d"},                            {"st_3_50d"}},
        {kind::polyclinic,  Dentistry,          Urgent,      Children, Every,         {"st_3_45d"},                            {"st_3_46d"}},

        {kind::dayHospital, AnyProfile,         AnyContact,  AllAges,  ButReasonZero, {"ds_by_27", "ds_by_27_2"},              {"ds_by_29"},               {"ds_by_28", "ds_by_28_2"}},
        {kind::dayHospital, AnyProfile,         AnyContact,  Children, ButReasonZero, {"ds_by_27d", "ds_by_44"},               {"ds_by_29d"},              {"ds_by_28d", "ds_by_46"}},
        {kind::dayHospital, Rehabilitation,     AnyContact,  AllAges,  Excluded,      {"ds_by_27_3"},                          {"ds_by_29_4"},             {"ds_by_28_3"}},

        {kind::ambulance,   AnyProfile,         AnyContact,  AllAges,  ButReasonZero, {"s_dom_46", "s_dom_425", "s_dom_46_1"}, {"s_dom_422"}},
        {kind::ambulance,   AnyProfile,         AnyContact,  Children, ButReasonZero, {"s_dom_45_1", "s_dom_46_2"},            {"s_dom_423"}},
    };
    // clang-format on
    return all;
}

// Both ends belong to the range, so 37 to 38 covers two profiles.
bool isWithin(int profile, int first, int last) {
    return profile >= first && profile <= last;
}

bool isOf(Profiles profiles, int profile) {
    switch (profiles) {
        case AnyProfile: return true;
        case SpecialisedPrimary:
            // Profiles 1 to 28 without 9, 10 and 18. The last is Dentistry, so a dental case is
            // not counted here by its profile.
            return isWithin(profile, 1, 8) || isWithin(profile, 11, 17) || isWithin(profile, 19, 28);
        case Dentistry: return profile == 18;
        case Profile32: return profile == 32;
        case HealthCentres: return isWithin(profile, 37, 38);
        case Rehabilitation: return isWithin(profile, 48, 50);
        case HighTechnology: return isWithin(profile, 51, 78);
    }
    // The named groups all return above. A group added to the enumeration without a case here
    // would match no profile.
    return false;
}

bool isOf(Contact contact, int reason) {
    switch (contact) {
        case AnyContact: return true;
        // Reason 0 passes for a visit here but not for a dental visit: a dental case with reason 0
        // adds to amb_15_6 and not to st_3_91.
        case Visit: return reason == 0 || reason == 1;
        case DentalVisit: return reason == 1;
        case Appeal: return reason == 2;
        case Urgent: return reason == 3;
    }
    return false;
}

bool countsInNumber(Services services, const PaidCase& paid) {
    switch (services) {
        case Excluded: return !paid.isService;
        // Cases count whatever their reason, services only with a reason other than zero. A
        // service with reason 2 is counted, one with reason 0 is not, yet its sum still goes into
        // the line.
        case ButReasonZero: return !paid.isService || paid.reason != 0;
        case Every: return true;
        case Only: return paid.isService;
    }
    return false;
}

/// The specialised primary care is paid for services of any profile, as the services reference classes them.
bool countsInSum(const Line& line, const PaidCase& paid) {
    // For a service the class replaces the profile in both directions. A specialised service with
    // profile 18 adds its sum here, while another service with profile 5 does not, although 5 is
    // within the group.
    if (line.profiles == SpecialisedPrimary && paid.isService) return paid.isSpecialisedService;
    return isOf(line.profiles, paid.profile);
}

void addTo(normatives::Totals& totals, const FieldList& fields, const Decimal& amount) {
    // Each field receives the whole amount, not a share of it, since the fields repeat one figure.
    // An empty list adds nothing, which is how a line goes without sums or days.
    for (const FieldName field : fields) totals[field] += amount;
}

// Adds one case to one line, if it belongs there. For example, a child's hospital case with
// profile 50, count 1 and 10 days meets four lines in turn: staz_05_6, staz_06_6 with staz_09_6,
// staz_08_6 and staz_08_6d each grow by 1, and the days fields of the same lines by 10.
void add(normatives::Totals& totals, const Line& line, const PaidCase& paid) {
    if (paid.kind != line.kind || !isOf(line.contact, paid.reason)) return;
    if (line.ages == Children && !paid.ofChild) return;
    // Has to come before the profile test below, because a specialised service may have a profile
    // outside the line's group. Testing the profile first would lose its sum.
    if (countsInSum(line, paid)) addTo(totals, line.sums, paid.sum);
    // From here on the profile decides for services too, so a specialised service with a foreign
    // profile gives the line its sum but no number.
    if (!isOf(line.profiles, paid.profile)) return;
    if (countsInNumber(line.services, paid)) addTo(totals, line.numbers, paid.count);
    if (!paid.isService) addTo(totals, line.days, paid.days);
}

PaidCase paidCase(const Database& db, const Record& row) {
    // The one value of kateg that marks a child; every other value counts as an adult.
    constexpr int childrenCategory = 4;
    const bool isService = row.trimmed("usluga") == "У";
    // The initialisers have to keep the order in which PaidCase declares its fields. The reference
    // of services is consulted only when the row is a service, as the && stops before the lookup
    // otherwise.
    return {.kind = row.number("q_u").toInt(),
            .profile = Decimal::leadingNumber(row.text("profil").trimmed()).toInt(),
            .ofChild = row.number("kateg") == childrenCategory,
            .reason = row.number("kodpric").toInt(),
            .isService = isService,
            .isSpecialisedService = isService && isSpecialisedService(db, row.text("usl_cod_t").trimmed()),
            .count = row.number("kol_op"),
            .sum = row.number("sum_op"),
            .days = row.number("kd")};
}

/// A longer code would be cut to another organisation's.
void requireCodeFits(const QString& code, const Table& paidCases, const Table& figures) {
    const Field* field = figures.schema().find("lpu_cod");
    // A code exactly as long as the field still fits: with a width of 6, six characters pass and
    // seven are refused.
    if (code.size() <= field->width) return;
    // Ends the whole run, not just this organisation, and names the file and the field so that the
    // user can correct the register. Rows of the codes before this one have been appended by then.
    throw Failure(QString("Код ЛПУ \"%1\" в файле %2 длиннее %3 знаков: исправьте поле kodlpu.")
                      .arg(code, QDir::toNativeSeparators(paidCases.path()))
                      .arg(field->width));
}

}  // namespace

const FieldList& registerFields() {
    // Has to name every field that paidCase reads, and kodlpu, by which the records are grouped. A
    // field newly read there belongs in this list too.
    static const FieldList fields = fieldsNamed("kodlpu q_u profil kateg kodpric usluga usl_cod_t kol_op sum_op kd");
    return fields;
}

int appendRegisterTotals(const Database& db, const Table& paidCases, Table& figures) {
    int appended = 0;
    for (const auto& [code, rows] : normatives::groupByCode(paidCases.records(), "kodlpu")) {
        // Passed over before the width check, so the regional code is never measured against the
        // field.
        if (code == regionalCode) continue;
        // Checked before the row is made, so that no shortened code reaches the figures.
        requireCodeFits(code, paidCases, figures);
        // Totalled exactly and rounded once: a register with finer amounts must not gain or lose kopecks row by row.
        normatives::Totals totals;
        for (const Record& paid : rows) {
            // Read once for all the lines, which also keeps the lookup of a service to one for
            // each record instead of one for each line.
            const PaidCase read = paidCase(db, paid);
            for (const Line& line : lines()) add(totals, line, read);
        }
        // The row is made even when no line matched any of the cases, so the count returned is
        // that of the organisations, not of those with figures.
        totals.writeTo(addRow(figures, {{"lpu_cod", code}}));
        ++appended;
    }
    return appended;
}

}  // namespace ezu::outofarea
