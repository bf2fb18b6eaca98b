/*
 * Fills the directory, the beds and the submissions from the capacities of the organisations and
 * from workOf. The directory row and the submission share one header, and children's beds come
 * from one function, so the tables agree with each other. addDirectory covers the newest period
 * only, while addSubmissions goes through all periods, the oldest first. The merging organisations
 * are left out of all three.
 */
#include "db/submissions.h"

#include "admin/sample/steps.h"
#include "db/form14_fields.h"
#include "db/rows.h"

namespace ezu::admin::sample {
namespace {

/// A figure of the form and the lines that break it down.
struct Lines {
    FieldName all;
    FieldName children;
    FieldName elderly;
};

// Both shares are taken from the full figure and rounded separately. 100440 bed-days give 18079
// for children and 31136 for the elderly; the rest belongs to neither line. The children's share
// is the same 0.18 as in childrenOf, which keeps the form in agreement with the planned volumes.
// Costs pass 2 decimals to keep the kopecks.
void setWithShares(const Record& record, const Lines& lines, const Decimal& figure, int decimals = 0) {
    record.set(lines.all, figure);
    record.set(lines.children, (figure * 0.18_d).rounded(decimals));
    record.set(lines.elderly, (figure * 0.31_d).rounded(decimals));
}

// The fraction is dropped: 620 beds give 111, 280 give 50. Both the form and the table of beds
// take the number from here.
int childrensBeds(const Organisation& organisation) {
    return organisation.beds * 18 / 100;
}

void setInstitutionCounts(const Record& record, const Organisation& organisation) {
    // The form counts institutions, not places, so any capacity above 0 counts as one.
    const auto once = [](int capacity) { return capacity > 0 ? 1 : 0; };
    setFields(record, {{"staz_1", once(organisation.beds)},
                       {"amb_8", once(organisation.doctors)},
                       {"stom_18", once(organisation.dentists)},
                       {"ds_by_23", once(organisation.dayPlaces)}});
}

// Some figures appear twice under different fields, as the hospital cost does in staz_71 and
// staz_7. Both are taken from the same Work, so a change to one has to reach the other.
void setFigures(const Record& record, const Organisation& organisation, const Work& work) {
    setInstitutionCounts(record, organisation);
    setFields(record, {{"staz_3", organisation.beds},
                       {"staz_06", childrensBeds(organisation)},
                       {"staz_4", organisation.beds},
                       {"staz_5", work.hospital.cases},
                       {"amb_28", work.polyclinic.cases},
                       {"stom_35_3", work.dentistry.cost},
                       {"ds_by_25", organisation.dayPlaces},
                       {"ds_by_26", organisation.dayPlaces},
                       {"kol_obr_1", work.polyclinic.cases},
                       {"stom_21", work.dentistry.volume * 3},
                       {"staz_71", work.hospital.cost},
                       {"amb_171", work.polyclinic.cost},
                       {"stom_221", work.dentistry.cost},
                       {"ds_by_291", work.dayHospital.cost}});
    setWithShares(record, {"staz_6", "staz_11", "staz_6_1"}, work.hospital.volume);
    setWithShares(record, {"staz_7", "staz_7_1", "staz_7_2"}, work.hospital.cost, 2);
    setWithShares(record, {"amb_13", "amb_23", "amb_23_1"}, work.polyclinic.volume);
    setWithShares(record, {"amb_17", "amb_17_1", "amb_17_2"}, work.polyclinic.cost, 2);
    setWithShares(record, {"stom_20", "stom_35", "stom_35_1"}, work.dentistry.volume);
    setWithShares(record, {"stom_22", "stom_22_1", "stom_22_2"}, work.dentistry.cost, 2);
    setWithShares(record, {"ds_by_27", "ds_by_44", "ds_by_27_1"}, work.dayHospital.cases);
    setWithShares(record, {"ds_by_28", "ds_by_46", "ds_by_28_1"}, work.dayHospital.volume);
    setWithShares(record, {"ds_by_29", "ds_by_29_1", "ds_by_29_2"}, work.dayHospital.cost, 2);
    // Comes last, because it works on the record after the dentistry figures have been set.
    form14::totalDentistry(record);
}

/// Forms are handed in on the tenth day after their period.
QDate dueDate(const Period& period) {
    // June 2020 gives 10 July 2020, and December gives 10 January of the next year, since
    // addMonths carries over the year. The tenth exists in every month, so the day never shifts.
    return QDate(period.year.toInt(), period.month.toInt(), 10).addMonths(1);
}

// Used for the directory as well as for the submissions. The key of organisation and period is
// written here, so a caller doesn't set it itself.
Record addHeader(Table& table, const Organisation& organisation, const Period& period, const QString& regionCode) {
    const Record record = addRow(table, {{"lpu_name", organisation.name},
                                         {"adr_poh", organisation.address},
                                         {"lpu_par", "0001"},
                                         {"tfoms_0", regionCode},
                                         {"data_ras", dueDate(period)}});
    SubmissionKey{organisation.code, period}.writeTo(record);
    return record;
}

void addSubmission(Database& db, const Organisation& organisation, const Period& period, const QString& regionCode) {
    const Record record = addHeader(db.med14_s, organisation, period, regionCode);
    // The work runs from the beginning of the year to this period, so later submissions of a year
    // include the earlier ones.
    setFigures(record, organisation, workOf(organisation, period));
    setFields(record, {{"ruk_0", "Соколова А.В."},
                       {"bux_0", "Орлова Н.П."},
                       {"dolh_0", "Экономист"},
                       {"otv_0", "Зуев И.С."},
                       {"telef_0", "20-14-62"},
                       {"datsos_0", dueDate(period)}});
    // All care in the region falls under the basic programme.
    db.med14_s_5.append(record);
    // This table gets the header without any figures. The table before it takes the complete
    // record, which is why its append must stay after the figures and signatures are set.
    addHeader(db.med14_s_55, organisation, period, regionCode);
}

}  // namespace

void addDirectory(Session& session, const Region& region) {
    session.settings.set("organisations/l1", "МСЧ №1");
    const QString regionCode = session.settings.regionCode();
    for (const Organisation& organisation : region.organisations) {
        // One row for each organisation, dated by the newest period.
        const Record row = addHeader(session.db.f14_lpu, organisation, region.periods.back(), regionCode);
        row.set("sdano", "+");
        setInstitutionCounts(row, organisation);
        // Only code and name are copied at this point; addAccountingCounts later finds the row by
        // its code and completes it.
        if (session.edition == Edition::Fund) session.db.f14_f_lpu.append().copyFrom(row, {"lpu_cod", "lpu_name"});
    }
}

void addBeds(Session& session, const Region& region) {
    for (const Organisation& organisation : region.organisations) {
        // The numbers are passed to this table as text.
        const QString beds = QString::number(organisation.beds);
        const QString places = QString::number(organisation.dayPlaces);
        // All day places are repeated in k_dn_stac0, whereas k_kr_stac0 holds only the children's
        // part of the beds.
        addRow(session.db.koiki, {{"codlpu", organisation.code},
                                  {"lpu_name", organisation.name},
                                  {"k_kr_stac", beds},
                                  {"k_kr_stac0", QString::number(childrensBeds(organisation))},
                                  {"k_dn_stac", places},
                                  {"k_dn_stac0", places}});
    }
}

void addSubmissions(Session& session, const Region& region) {
    const QString regionCode = session.settings.regionCode();
    for (const Period& period : region.periods) {
        for (const Organisation& organisation : region.organisations) {
            // With the default 12 organisations and 2 periods the fund gets 24 submissions and an
            // organisation 2. The comparison relies on kod0, which createSample sets before the
            // steps run.
            if (session.edition == Edition::Fund || organisation.code == session.kod0) {
                addSubmission(session.db, organisation, period, regionCode);
            }
        }
    }
}

}  // namespace ezu::admin::sample
