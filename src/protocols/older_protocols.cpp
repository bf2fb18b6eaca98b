// The older protocols, which set each organisation of the planned-volume table beside its earliest stored form.
#include <map>
#include <vector>

#include "db/payments.h"
#include "db/submissions.h"
#include "protocols/organisation.h"
#include "protocols/protocols.h"

namespace ezu::protocols {
namespace {

/// One comparison of an expected figure with the form.
struct Line {
    // Two member pointers select the figure, first the care class and then the measure within it,
    // so one table serves every organisation.
    Care Organisation::*care;
    Decimal Care::*measure;
    /// Their sum is compared; the first alone is shown.
    FieldList formFields;
    // Columns of the protocol; an empty one is not kept.
    FieldName expected, reported, difference, expectedSoFar, reportedSoFar;
    /// The layout's parameter.
    QString reportedTotal;

    Decimal expectedOf(const Organisation& organisation) const { return organisation.*care.*measure; }
    // Decides both which lines the earlier panel drops and whether a deviation concerns children's
    // money alone.
    bool isChildrensMoney() const { return measure == &Care::childMoney; }
};

// clang-format off
std::vector<Line> linesOf(Panel panel) {
    constexpr auto hospital = &Organisation::hospital, polyclinic = &Organisation::polyclinic,
                   dentistry = &Organisation::dentistry, dayHospital = &Organisation::dayHospital;
    constexpr auto volume = &Care::volume, children = &Care::childVolume, money = &Care::money,
                   childMoney = &Care::childMoney;
    // Expected and difference may name the same column, as with str_10, because one protocol
    // writes the figures and the other the differences. Money lines have no column for the
    // expected running total, and children's money has none for either running total.
    std::vector<Line> lines{
        {hospital, volume, {"staz_6"}, "str_10", "staz_6", "str_10", "str_10s", "staz0_6", "staz6_1"},
        {hospital, children, {"staz_11"}, "str_11", "staz_11", "staz_11", "str_11s", "staz0_11", "staz11_1"},
        {hospital, money, {"staz_7"}, "str_12", "str_12l", "str_12", {}, "str_12la", "staz7_1"},
        {hospital, childMoney, {"staz_7_1"}, "staz_7_1d", "staz_7_1", "staz_7_1d", {}, {}, "staz_7_1_1"},

        {polyclinic, volume, {"amb_13", "amb_15"}, "str_21", "amb_13", "str_21", "str_21s", "amb0_13", "amb13_1"},
        {polyclinic, children, {"amb_23", "amb_27"}, "str_23", "amb_23", "str_23", "str_23s", "amb0_23", "amb23_1"},
        {polyclinic, money, {"amb_17"}, "str_29", "str_29l", "str_29", {}, "str_29la", "amb17_1"},
        {polyclinic, childMoney, {"amb_17_1"}, "amb_17_1d", "amb_17_1", "amb_17_1d", {}, {}, "amb_17_1_1"},

        {dentistry, volume, {"stom_20"}, "str_34", "stom_20", "str_34", "str_34s", "stom0_20", "stom20_1"},
        {dentistry, children, {"stom_35"}, "str_35", "stom_35", "str_35", "str_35s", "stom0_35", "stom35_1"},
        {dentistry, money, {"stom_22"}, "str_37", "str_37l", "str_37", {}, "str_37la", "stom22_1"},
        {dentistry, childMoney, {"stom_22_1"}, "stom_22_1d", "stom_22_1", "stom_22_1d", {}, {}, "stom_22_1_1"},

        {dayHospital, volume, {"ds_by_28"}, "str_45", "ds_by_28", "str_45", "str_45s", "ds_by0_28", "dsby28_1"},
        {dayHospital, children, {"ds_by_46"}, "str_46", "ds_by_46", "str_46", "str_46s", "ds_by0_46", "dsby46_1"},
        {dayHospital, money, {"ds_by_29"}, "str_47", "str_47l", "str_47", {}, "str_47la", "dsby29_1"},
        {dayHospital, childMoney, {"ds_by_29_1"}, "ds_by_29_d", "ds_by_29_1", "ds_by_29_d", {}, {}, "ds_by_29_1_1"},
    };
    // The earlier panel loses one line for each care class. As all callers take their lines from
    // here, rows, comparisons and layout parameters stay in step.
    if (panel == Panel::Earlier) std::erase_if(lines, [](const Line& line) { return line.isChildrensMoney(); });
    return lines;
}
// clang-format on

/// Under exactly its code: the fund's longer code may begin with the same two characters.
Record earliestForm(const Database& db, const Organisation& organisation) {
    return db.med14_s.by(submissionKeyFields()).find({organisation.code});
}

/// An organisation without a class leaves that class's beds and departments as the one before it set them.
void publish(Session& session, const Organisation& organisation) {
    ExpectedValues& like = session.like;
    // Sets the volumes and money of all four classes, also of those the organisation lacks. Only
    // the values assigned under the conditions below can carry over from the organisation before.
    organisation.publish(like);
    const Record beds = bedsOf(session.db, organisation.code);
    if (organisation.hospital.row) {
        like[like_1_54] = like[like_1_55] = bedCount(beds, "k_kr_stac");
        like[like_1_56] = bedCount(beds, "k_kr_stac0");
    }
    if (organisation.polyclinic.row) {
        like[like_2_66] = organisation.ownPolyclinicRow().number("prinito_32");
        like[like_2_68] = organisation.ownPolyclinicRow().number("prinito_36");
    }
    if (organisation.dayHospital.row) {
        like[like_4_84] = like[like_4_85] = bedCount(beds, "k_dn_stac");
        like[like_4_86] = 0;
    }
}

// Adds the money and the accounted sum, which both older protocols show, to the code and name.
Record appendRow(Table& protocol, const Organisation& organisation) {
    const Record row = organisation.appendTo(protocol);
    row.set("sum_nor", organisation.money());
    row.set("zum0", organisation.accounted());
    return row;
}

using Figures = std::map<FieldName, Decimal>;

void write(const Record& row, const Figures& figures) {
    for (const auto& [column, figure] : figures) {
        // Lines without a column all gather under the one empty key of the map, whose sum has no
        // meaning and must not reach the row.
        if (!column.isEmpty()) row.set(column, figure);
    }
}

// Adds a row only if something differs, and fills in only the columns of the lines that do.
void appendDifferences(Table& protocol, const Organisation& organisation, const Record& form, Panel panel) {
    Figures differences;
    bool onlyChildrensMoney = true;
    for (const Line& line : linesOf(panel)) {
        // A dental clinic's polyclinic figures have been emptied by organisationOf, so comparing
        // them would report the whole of the form's polyclinic figures as a deviation.
        if (panel == Panel::Earlier && organisation.isDental && line.care == &Organisation::polyclinic) continue;
        // Positive when the form reports too little: 120 expected against 100 in the form gives
        // 20, and 130 in the form gives -10.
        const Decimal difference = line.expectedOf(organisation) - form.sum(line.formFields);
        if (difference.isZero()) continue;
        differences[line.difference] = difference;
        // One difference of another kind turns this false for good, whatever order the lines come
        // in.
        onlyChildrensMoney = onlyChildrensMoney && line.isChildrensMoney();
    }
    // Has to come before the row is appended, or every organisation that agrees would leave an
    // empty row.
    if (differences.empty()) return;

    const Record row = appendRow(protocol, organisation);
    write(row, differences);
    // "Д" marks a row whose differences are all in children's money; any other row gets "?".
    if (panel == Panel::Current) row.set("kateg", QString(onlyChildrensMoney ? "Д" : "?"));
}

// The totals are taken by value because operator[] is not available on a const map; it also
// supplies a default for a total that was never added to, as when there are no organisations.
void preview(Session& session, const QString& layout, const std::vector<Organisation>& organisations, Panel panel,
             std::map<QString, Decimal> reportedTotals) {
    Report report{layout, {}, layoutParameters(session.db, organisations)};
    report.parameters["has_child_money"] = panel == Panel::Current;
    for (const Line& line : linesOf(panel)) report.parameters[line.reportedTotal] = reportedTotals[line.reportedTotal];
    session.reports.preview(report);
}

void showOlderNormatives(Session& session, Panel panel) {
    Table& protocol = session.db.svodka_norm;
    const auto organisations = organisationsOf(session.db);
    const auto lines = linesOf(panel);
    protocol.clear();

    Figures soFar;
    std::map<QString, Decimal> reportedTotals;
    for (const Organisation& organisation : organisations) {
        // Runs ahead of the check for money, so the session ends up with the values of the last
        // organisation even if that one gets no row.
        publish(session, organisation);
        const Record form = earliestForm(session.db, organisation);
        Figures own;
        soFar["zum1"] += organisation.accounted();
        for (const Line& line : lines) {
            own[line.expected] = line.expectedOf(organisation);
            // The row shows the first form field alone while the totals take the sum. With amb_13
            // at 100 and amb_15 at 20, the column shows 100 and its running total grows by 120.
            own[line.reported] = form.number(line.formFields.front());
            soFar[line.expectedSoFar] += line.expectedOf(organisation);
            soFar[line.reportedSoFar] += form.sum(line.formFields);
            reportedTotals[line.reportedTotal] += form.sum(line.formFields);
        }
        // Comes after the sums, so an organisation without money gets no row but still counts in
        // the running totals of the rows that follow and in the layout's totals.
        if (organisation.money().isZero()) continue;
        const Record row = appendRow(protocol, organisation);
        write(row, own);
        // The current organisation is already in these sums, so the first row's running totals
        // include its own figures.
        write(row, soFar);
    }
    preview(session, "prot_ns_sum", organisations, panel, reportedTotals);
}

void showOlderDeviations(Session& session, Panel panel) {
    Table& protocol = session.db.svodka_norm;
    const auto organisations = organisationsOf(session.db);
    const auto lines = linesOf(panel);
    protocol.clear();
    // Resets the class values to those of an empty organisation. The loop overwrites them again,
    // so this shows only when there are no organisations: the values of an earlier protocol do not
    // stay behind.
    Organisation().publish(session.like);

    std::map<QString, Decimal> reportedTotals;
    for (const Organisation& organisation : organisations) {
        publish(session, organisation);
        const Record form = earliestForm(session.db, organisation);
        // Takes the first form field only, unlike the normatives' total: amb_13 at 100 and amb_15
        // at 20 add 100 here. Organisations without money are included, as the check comes
        // afterwards.
        for (const Line& line : lines) reportedTotals[line.reportedTotal] += form.number(line.formFields.front());
        if (!organisation.money().isZero()) appendDifferences(protocol, organisation, form, panel);
    }
    preview(session, "prot_ns_sum0", organisations, panel, reportedTotals);
}

}  // namespace

Action olderNormatives(Panel panel) {
    // The panel is copied into the action, which may run long after this call.
    return [panel](Session& session) { showOlderNormatives(session, panel); };
}

Action olderDeviations(Panel panel) {
    return [panel](Session& session) { showOlderDeviations(session, panel); };
}

}  // namespace ezu::protocols
