/*
 * Works out what the lines of one organisation's form should hold, in two variants that share most
 * formulas and differ mainly in the `Figure` passed in, which leaves services out or counts them
 * in. The statistics tables are read first into an `ExpectedValues`; an `Expectations` object
 * copies it and adds the planned volumes. Its constructor does the work in a fixed order, because
 * later steps subtract values that earlier ones have set. The earlier calculation then tops up or
 * replaces several lines. Missing rows read as 0, so few steps test for them.
 */
#include "summary/expectations.h"

#include "db/volumes.h"
#include "summary/regional_statistics.h"

namespace ezu::summary {
namespace {

/// How a figure is read from a row that keeps the services rendered in a field of their own.
using Figure = Decimal (*)(const Record& row, FieldName field);

Decimal withoutServices(const Record& row, FieldName field) {
    return row.number(field);
}

Decimal withServices(const Record& row, FieldName field) {
    // A field that is not the first of a pair is returned unchanged, so "n260", "n263" and "n215"
    // read the same under both calculations. With "pe" 100 and "pe_u" 20 the result is 120, where
    // `withoutServices` gives 100. A new field with services of its own has to be paired here, or
    // they are silently lost.
    static const std::vector<std::pair<FieldName, FieldName>> services{
        {"pe", "pe_u"}, {"ps", "ps_u"},  {"oe", "oe_u"},  {"os", "os_u"},   {"ne", "ne_u"},
        {"ns", "ns_u"}, {"r3d", "r3u"},  {"r5s", "r5u"},  {"r6s", "r6u"},   {"se", "seu"},
        {"nse", "nsu"}, {"n54", "n213"}, {"n56", "n216"}, {"n146", "n258"}, {"n148", "n261"},
    };
    for (const auto& [care, service] : services) {
        if (care == field) return row.number(field) + row.number(service);
    }
    return row.number(field);
}

Record departmentRow(const Table& table, const QString& code, const QString& department, const QString& category) {
    // The key has to match in full. Without such a row the result is an empty record, whose
    // numbers read as 0, so callers add it up untested.
    return table.by({"n4", "otd", "kateg"}).find({code, department, category});
}

Records rehabilitationRows(const Database& db, const QString& code) {
    Records rows;
    for (const QString& department : departments::rehabilitation()) {
        rows.push_back(departmentRow(db.lpu_otd_248, code, department, " "));
    }
    return rows;
}

void takeStatisticsRow(ExpectedValues& like, const Record& statistics) {
    using Source = std::pair<Like, FieldName>;
    static const std::vector<Source> volumes{
        {like_2_21, "r3"}, {like_2_25, "r4"},  {like_2_23, "r5"},  {like_4_21, "r7"},
        {like_1_67, "r9"}, {like_3_42, "r12"}, {like_3_47, "r13"}, {like_3_63, "r14"},
    };
    static const std::vector<Source> amounts{
        {like_2_22, "w3"},  {like_2_26, "w4"},  {like_2_24, "w5"},  {like_4_94, "w7"},  {like_1_73, "w9"},
        {like_6_09, "w11"}, {like_6_11, "w12"}, {like_3_43, "w14"}, {like_3_48, "w15"}, {like_3_44, "w16"},
    };
    // Volumes go through the text and keep only its leading number, whereas the amounts below are
    // read as plain numbers. Moving a field from one list to the other changes how it is parsed.
    for (const auto& [name, field] : volumes) like[name] = Decimal::leadingNumber(statistics.text(field));
    for (const auto& [name, field] : amounts) like[name] = statistics.number(field);
}

/// Sets the values that come from `stat_1`, the health centres and rehabilitation, but for the cost of the latter in
/// hospital: each calculation has a column of its own for it, and a supplied table need not have both.
void takeStatistics(ExpectedValues& like, const Database& db, const QString& code, Figure figure) {
    // Reads through `figure`, so one formula serves both calculations: "n146" of 40 and 10 with
    // "n258" of 5 and 1 gives 50 without services and 56 with them.
    const auto total = [&](const Records& rows, FieldName field) {
        Decimal sum;
        for (const Record& row : rows) sum += figure(row, field);
        return sum;
    };
    // Returns two rows in a set order, "138" first, even when neither exists. The use of `front()`
    // below relies on both facts.
    const auto healthCentre = [&](const QString& category) {
        return Records{departmentRow(db.lpu_otd_138, code, "138", category),
                       departmentRow(db.lpu_otd_138, code, "1-У", category)};
    };
    const Records all = healthCentre(" "), children = healthCentre("Д"), rehabilitation = rehabilitationRows(db, code);
    takeStatisticsRow(like, db.stat_1.by({"kod"}).findByPrefix({code}));
    like[like_2_27] = total(all, "n146");
    like[like_2_28] = total(all, "n260");
    like[like_2_29] = total(children, "n146");
    // Only the row of "138" is read here; `takeEarlierStatistics` adds that of "1-У" afterwards.
    // Summing both here would make it count the second one twice.
    like[like_2_30] = children.front().number("n260");
    like[like_1_70] = total(rehabilitation, "n56");
    like[like_2_43] = total(rehabilitation, "n148");
    like[like_2_44] = total(rehabilitation, "n263");
    like[like_4_82] = total(rehabilitation, "n54");
    like[like_4_70] = total(rehabilitation, "n215");
}

/// The polyclinic's rows of appeals and of children are not read for these three.
bool hasAppeals(const QString& code) {
    return code != "p2" && code != "n2" && code != "n4";
}

/// A planned-volume row counts patients from other territories apart: `kol_op0` and `sum_ing0` of all ages, `kol_op1`
/// and `sum_ing_d` of children. The form wants them included.
class Expectations {
public:
    // `like` starts as a copy of the statistics, which some steps add to and others extend.
    // Dentistry has to come before the polyclinic's steps, which subtract its lines. The caller
    // must already have set `like_1_71`, since `outOfAreaProfiles` adds to it.
    Expectations(const Database& db, const QString& code, const ExpectedValues& ofStatistics, Figure figure)
        : like(ofStatistics), db_(db), code_(code), figure_(figure) {
        outOfAreaProfiles();
        hospital();
        dayHospital();
        // The polyclinic's rows include dentistry, which the form shows apart.
        dentistry();
        childrensDentistry();
        visitsAndUrgentCare();
        if (hasAppeals(code)) {
            appeals();
            children();
        }
        ambulance();
        like[like_2_61] = classRow(db.st_nr_s, code, care::polyclinic).sum({"n57", "sum_ing0"});
        like[like_3_71] = classRow(db.st_nr_s, code, care::dentistry).sum({"n57", "sum_ing0"});
    }

    ExpectedValues like;

private:
    Record plan(const QString& careClass, const QString& type) const {
        return classRow(db_.st_nr_s, code_, careClass, type);
    }

    void outOfAreaProfiles() {
        const Record polyclinic = plan(care::polyclinic, " ");
        const Record hospital = plan(care::hospital, " "), dayHospital = plan(care::dayHospital, " ");
        // These lines add to what the statistics gave: 100 from the health centres and a
        // "kol_2_38" of 5 make 105. Running the step twice would count the planned volumes twice.
        like[like_2_27] += polyclinic.number("kol_2_38");
        like[like_2_28] += polyclinic.number("sum_2_38");
        like[like_2_29] += polyclinic.number("kol_2_38d");
        like[like_2_30] += polyclinic.number("sum_2_38d");
        like[like_1_70] += hospital.number("kol_1_50");
        like[like_1_71] += hospital.number("sum_1_50");
        like[like_4_82] += dayHospital.number("kol_3_50");
        like[like_4_70] += dayHospital.number("sum_3_50");
    }

    void hospital() {
        const Record all = plan(care::hospital, " ");
        like[like_1_91] = all.number("kol_op0");
        like[like_1_95] = all.number("sum_ing0");
        like[like_1_53] = figure_(all, "r5s") + all.number("kol_op0");
        like[like_1_52] = figure_(all, "r6s") + all.number("sum_ing0");
        like[like_1_51] = all.sum({"n61", "sum_ing0"});
        // Without a children's row these lines stay 0, even if the row of all ages has a
        // "kol_op1". With one, "r5u" and "r6u" are summed directly, so the services count here
        // under either `Figure`.
        if (const Record children = plan(care::hospital, "Д")) {
            like[like_1_57] = children.sum({"r5s", "r5u"}) + all.number("kol_op1");
            like[like_1_72] = children.sum({"r6s", "r6u"}) + all.number("sum_ing_d");
            like[like_6_10] = children.number("nss");
        }
    }

    void dayHospital() {
        const Record all = plan(care::dayHospital, " ");
        like[like_4_91] = all.number("kol_op0");
        like[like_4_95] = all.number("sum_ing0");
        like[like_4_81] = all.sum({"r4", "sum_ing0"});
        like[like_4_83] = figure_(all, "r3d") + all.number("kol_op0");
    }

    void dentistry() {
        struct Kind {
            const char* type;
            FieldName volumeField, costField;
            Like volume, cost, outOfAreaVolume, outOfAreaCost;
        };
        const Record all = plan(care::dentistry, " ");
        for (const Kind& kind : {Kind{"П", "pe", "ps", like_3_73, like_3_51, like_3_91, like_3_41},
                                 Kind{"Н", "ne", "ns", like_3_52, like_3_53, like_3_45, like_3_46},
                                 Kind{"О", "oe", "os", like_3_72, like_3_54, like_3_49, like_3_50}}) {
            const Record row = plan(care::dentistry, kind.type);
            like[kind.outOfAreaVolume] = row.number("kol_op0");
            like[kind.outOfAreaCost] = row.number("sum_ing0");
            // The class row gives the figure and the kind's own row the out-of-area patients: "pe"
            // 100 and "kol_op0" 10 make 110. Without a class row the kind's own figure is taken as
            // it stands, with no out-of-area patients added.
            like[kind.volume] =
                all ? figure_(all, kind.volumeField) + like[kind.outOfAreaVolume] : figure_(row, kind.volumeField);
            like[kind.cost] =
                all ? figure_(all, kind.costField) + like[kind.outOfAreaCost] : figure_(row, kind.costField);
        }
        // Needs the costs completed by the loop. Urgent care, `like_3_53`, is not part of this
        // sum.
        like[like_3_94] = like[like_3_51] + like[like_3_54];
    }

    void childrensDentistry() {
        const Record own = plan(care::dentistry, "Д");
        // The dentistry of "r4" may stand on its polyclinic's row.
        const Record children = !own && code_ == "r4" ? plan(care::polyclinic, "Д") : own;
        // The children's row keeps its out-of-area counts by kind: "kol_op0" for visits, "kol_132"
        // for urgent care, "kol_op1" for appeals. They come from `own` even when the figures come
        // from the polyclinic's row, and are then 0.
        like[like_3_75] = figure_(children, "pe") + own.number("kol_op0");
        like[like_3_57] = figure_(children, "ps") + own.number("sum_ing0");
        like[like_3_55] = figure_(children, "ne") + own.number("kol_132");
        like[like_3_58] = figure_(children, "ns") + own.number("sum_ing32");
        like[like_3_56] = figure_(children, "oe") + own.number("kol_op1");
        like[like_3_59] = figure_(children, "os") + own.number("sum_ing_d");
    }

    void visitsAndUrgentCare() {
        if (const Record visits = plan(care::polyclinic, "П")) {
            like[like_2_91] = visits.number("kol_op0");
            like[like_2_95] = visits.number("sum_ing0");
            // `like_3_73` may already contain the out-of-area dental visits, which then leave the
            // total too: 500 + 20 - 110 = 410. The earlier calculation puts them back later.
            like[like_2_64] = figure_(visits, "pe") + visits.number("kol_op0") - like[like_3_73];
            like[like_2_51] = figure_(visits, "ps") + visits.number("sum_ing0") - like[like_3_51];
            like[like_2_66] = visits.number("kol_132");
            like[like_2_70] = visits.number("sum_ing32");
            like[like_1_65] = visits.sum({"prinito_29", "pr_ig129"});
        }
        if (const Record urgent = plan(care::polyclinic, "Н")) {
            like[like_2_92] = urgent.number("kol_op0");
            like[like_2_72] = urgent.number("sum_ing0");
            // Here the out-of-area dental part is added back after the subtraction: 50 + 5 - 12 +
            // 2 = 45. Appeals follow the same scheme.
            like[like_2_53] = figure_(urgent, "ne") + urgent.number("kol_op0") - like[like_3_52] + like[like_3_45];
            like[like_2_52] = figure_(urgent, "ns") + urgent.number("sum_ing0") - like[like_3_53] + like[like_3_46];
        }
    }

    void appeals() {
        const Record appeals = plan(care::polyclinic, "О");
        if (!appeals) return;
        like[like_2_62] = appeals.number("kol_op0");
        like[like_2_94] = appeals.number("sum_ing0");
        like[like_2_68] = figure_(appeals, "oe") + appeals.number("kol_op0") - like[like_3_72] + like[like_3_49];
        like[like_2_54] = figure_(appeals, "os") + appeals.number("sum_ing0") - like[like_3_54] + like[like_3_50];
    }

    // The polyclinic's row of children also holds their day hospital and ambulance figures.
    void children() {
        const Record children = plan(care::polyclinic, "Д");
        if (!children) return;
        const Record visits = plan(care::polyclinic, "П"), urgent = plan(care::polyclinic, "Н");
        const Record appeals = plan(care::polyclinic, "О"), dental = plan(care::dentistry, "Д");
        const Record dayHospital = plan(care::dayHospital, " ");
        // `like_3_75` was raised by the dental "kol_op0", which is added back here, so that only
        // the dental figure itself is subtracted: 200 + 10 - 34 + 4 = 180. The out-of-area
        // children come from the row of each kind of visit, not from the children's row.
        like[like_2_55] =
            figure_(children, "pe") + visits.number("kol_op1") - like[like_3_75] + dental.number("kol_op0");
        like[like_2_56] =
            figure_(children, "ps") + visits.number("sum_ing_d") - like[like_3_57] + dental.number("sum_ing0");
        // Urgent care, unlike the others, is reduced by the dentistry of all ages.
        like[like_2_69] =
            figure_(children, "ne") + urgent.number("kol_op1") - like[like_3_52] + dental.number("kol_132");
        like[like_2_71] =
            figure_(children, "ns") + urgent.number("sum_ing_d") - like[like_3_53] + dental.number("sum_ing32");
        like[like_2_57] =
            figure_(children, "oe") + appeals.number("kol_op1") - like[like_3_56] + dental.number("kol_op1");
        like[like_2_58] =
            figure_(children, "os") + appeals.number("sum_ing_d") - like[like_3_59] + dental.number("sum_ing_d");
        like[like_4_87] = figure_(children, "r3d") + dayHospital.number("kol_op1");
        like[like_4_88] = children.number("r4") + dayHospital.number("sum_ing_d");
        like[like_6_04] = figure_(children, "se");
    }

    void ambulance() {
        const Record outOfArea = plan(care::polyclinic, "И");
        like[like_6_01] = like[like_6_06] = figure_(outOfArea, "nse");
        like[like_6_02] = outOfArea.number("nss");
        if (const Record calls = plan(care::ambulance, " ")) {
            like[like_6_03] = like[like_6_07] = calls.number("nse") + figure_(outOfArea, "nse");
            like[like_6_14] = calls.number("sss") + outOfArea.number("nss");
            // `like_6_09` comes from `stat_1`; its amount is repeated on this line only for
            // organisations with an ambulance row.
            like[like_6_05] = like[like_6_09];
        }
    }

    const Database& db_;
    const QString code_;
    const Figure figure_;
};

}  // namespace

ExpectedValues expectedValuesOf(const Database& db, const QString& code) {
    ExpectedValues ofStatistics;
    takeStatistics(ofStatistics, db, code, withoutServices);
    // `takeStatistics` leaves this line out, and it has to be set before `Expectations` adds
    // "sum_1_50" to it.
    ofStatistics[like_1_71] = sumOf(rehabilitationRows(db, code), "n57");
    return Expectations(db, code, ofStatistics, withoutServices).like;
}

void takeEarlierStatistics(ExpectedValues& like, const Database& db, const QString& code) {
    takeStatistics(like, db, code, withServices);
    // `takeStatistics` assigns this line anew on each call, so repeated calls do not accumulate
    // the addition.
    like[like_2_30] += departmentRow(db.lpu_otd_138, code, "1-У", "Д").number("n260");
    like[like_1_71] = sumOf(rehabilitationRows(db, code), "n218");
}

ExpectedValues earlierExpectedValuesOf(const Database& db, const QString& code) {
    ExpectedValues like;
    takeEarlierStatistics(like, db, code);
    like = Expectations(db, code, like, withServices).like;

    const auto polyclinic = [&](const QString& type) { return classRow(db.st_nr_s, code, care::polyclinic, type); };
    // Puts the out-of-area dental visits back: a total of 410 with 10 such visits becomes 420.
    // Without a row of visits nothing was subtracted, hence the test.
    if (polyclinic("П")) {
        like[like_2_64] += like[like_3_91];
        like[like_2_51] += like[like_3_41];
    }
    // Lines 16, 23 and 28: the volumes stand on the row of each kind of visit, the costs on a row of their own.
    const FieldList volume{"prinito_32", "pr_ig132"};
    const Record costs = polyclinic("V");
    // Replaces the "kol_132" set by `visitsAndUrgentCare`, so this has to follow the construction
    // of `Expectations`. The same goes for `like_2_70` below.
    like[like_2_66] = polyclinic("П").sum(volume);
    like[like_2_41] = polyclinic("Н").sum(volume);
    like[like_2_42] = hasAppeals(code) ? polyclinic("О").sum(volume) : Decimal();
    like[like_2_70] = withServices(costs, "ps");
    like[like_2_46] = withServices(costs, "ns");
    like[like_2_45] = withServices(costs, "os");
    return like;
}

}  // namespace ezu::summary
