// Accepted volumes and money beside the plan.
#include <array>
#include <vector>

#include "db/payments.h"
#include "platform/text/text.h"
#include "protocols/organisation.h"
#include "protocols/protocols.h"

namespace ezu::protocols {
namespace {

// The adult figure is not stored: appendRow derives it as all minus children, so both parts have
// to cover the same services. A ByAge built from one value leaves children at its default.
struct ByAge {
    Decimal all, children;

    friend ByAge operator+(const ByAge& left, const ByAge& right) {
        return {left.all + right.all, left.children + right.children};
    }
};

// Holds either one organisation's figures or the running sum of several. The members are reached
// through the table of lines, so one added here without a line there is neither printed nor
// summed.
struct Figures {
    ByAge hospitalVolume, hospitalMoney, hospitalPlan;
    /// On the current panel all three include dentistry; on the earlier one only the volume does.
    ByAge polyclinicVolume, polyclinicMoney, polyclinicPlan;
    ByAge dentalVolume, dentalMoney;
    ByAge department132, departments129And136, departments134And136;
    ByAge dayVolume, dayMoney, dayPlan;
};

/// All ages, children, adults.
using Columns = std::array<FieldName, 3>;

// Ties one member of Figures to the three columns of the row's own figure and the three of its
// running total.
struct Line {
    ByAge Figures::*figure;
    Columns own, soFar;
};

// appendRow and fillCurrent both walk this table. A wrong pointer in a line therefore puts a
// figure under another's columns and adds it to the wrong running total.
constexpr Line lines[] = {
    {&Figures::hospitalVolume, {"str_10", "str_11", "str_10_v"}, {"str_10s", "str_11s", "str_10s_v"}},
    {&Figures::hospitalMoney, {"st_s", "st_s_d", "st_s_v"}, {"st_ss", "st_s_ds", "st_s_vs"}},
    {&Figures::hospitalPlan, {"st_n", "st_n_d", "st_n_v"}, {"st_ns", "st_n_ds", "st_n_vs"}},
    {&Figures::polyclinicVolume, {"str_21", "str_23", "str_21_v"}, {"str_21s", "str_23s", "str_21s_v"}},
    {&Figures::polyclinicMoney, {"pol_s", "pol_s_d", "pol_s_v"}, {"pol_ss", "pol_s_ds", "pol_s_vs"}},
    {&Figures::polyclinicPlan, {"pol_n", "pol_n_d", "pol_n_v"}, {"pol_ns", "pol_n_ds", "pol_n_vs"}},
    {&Figures::dentalVolume, {"str_34", "str_35", "str_34_v"}, {"str_34s", "str_35s", "str_34_vs"}},
    {&Figures::dentalMoney, {"str_37", "str_37_d", "str_37_v"}, {"str_37s", "str_37_ds", "str_37_vs"}},
    {&Figures::department132, {"v_01", "v_01_d", "v_01_v"}, {"v_01s", "v_01_ds", "v_01_vs"}},
    {&Figures::departments129And136, {"v_02", "v_02_d", "v_02_v"}, {"v_02s", "v_02_ds", "v_02_vs"}},
    {&Figures::departments134And136, {"v_03", "v_03_d", "v_03_v"}, {"v_03s", "v_03_ds", "v_03_vs"}},
    {&Figures::dayVolume, {"str_45", "str_46", "str_45_v"}, {"str_45s", "str_46s", "str_45_vs"}},
    {&Figures::dayMoney, {"str_47", "str_47_d", "str_47_v"}, {"str_47s", "str_47_ds", "str_47_vs"}},
    {&Figures::dayPlan, {"dst_n", "dst_n_d", "dst_n_v"}, {"dst_ns", "dst_n_ds", "dst_n_vs"}},
};

ByAge volumeOf(const Care& care) {
    return {care.volume, care.childVolume};
}

ByAge planOf(const Record& row) {
    return {row.number("norm"), row.number("norm_d")};
}

/// The earlier panel's figures: the children's money is without out-of-area patients.
Figures earlierFigures(const Organisation& organisation) {
    // Money for all ages includes the out-of-area sum, the children's r2_d does not. With r2 100,
    // sum_ing0 20 and r2_d 30 the row shows 120, 30 and, by subtraction, 90 for adults.
    const auto moneyOf = [](const Care& care) { return ByAge{care.money, care.row.number("r2_d")}; };
    const Record polyclinic = organisation.ownPolyclinicRow();
    // A dental clinic's polyclinic Care has been emptied by organisationOf but keeps its row. Its
    // volume adds nothing to the dentistry's, but moneyOf would still read r2_d from that row: 30
    // for children against 0 in all would make the adults -30. Hence the empty ByAge for its
    // money.
    return {.hospitalVolume = volumeOf(organisation.hospital),
            .hospitalMoney = moneyOf(organisation.hospital),
            .hospitalPlan = planOf(organisation.hospital.row),
            .polyclinicVolume = volumeOf(organisation.polyclinic) + volumeOf(organisation.dentistry),
            .polyclinicMoney = organisation.isDental ? ByAge() : moneyOf(organisation.polyclinic),
            .polyclinicPlan = planOf(polyclinic),
            .dentalVolume = volumeOf(organisation.dentistry),
            .dentalMoney = moneyOf(organisation.dentistry),
            .department132 = {polyclinic.sum({"prinito_32", "kol_132"}), polyclinic.number("prinitod32")},
            .departments129And136 = {polyclinic.sum({"prinito_29", "kol_129", "prinito_36", "kol_136"})},
            .departments134And136 = {polyclinic.sum({"prinito_34", "kol_134", "prinito_36", "kol_136"})},
            .dayVolume = volumeOf(organisation.dayHospital),
            .dayMoney = moneyOf(organisation.dayHospital),
            .dayPlan = planOf(organisation.dayHospital.row)};
}

// Starts from the earlier panel's figures, replaces the children's money with the sum that
// includes out-of-area patients, and then widens the polyclinic's money and plan by dentistry. The
// replacements have to come first, because the widening adds up what they set.
Figures currentFigures(const Organisation& organisation) {
    Figures figures = earlierFigures(organisation);
    figures.hospitalMoney.children = organisation.hospital.childMoney;
    figures.dayMoney.children = organisation.dayHospital.childMoney;

    ByAge dentalPlan = planOf(organisation.dentistry.row);
    if (!organisation.isDental) {
        figures.polyclinicMoney.children = organisation.polyclinic.childMoney;
        figures.dentalMoney.children = organisation.dentistry.childMoney;
        // The children's dental plan is dropped from the row's own figures here; fillCurrent adds
        // the accepted children's volume to the running plan in its place.
        dentalPlan.children = 0;
    } else if (organisation.dentistry.row) {
        // For a dental clinic the polyclinic's Care is empty but for its row and this children's
        // money, which is the amount shown under dentistry.
        figures.dentalMoney.children = organisation.polyclinic.childMoney;
    }
    // Polyclinic money of 100 and dental money of 20 become 120. For a dental clinic the first
    // part is empty, so the sum is the dentistry alone. The volume is not touched, as
    // earlierFigures has already added dentistry to it.
    figures.polyclinicMoney = figures.polyclinicMoney + figures.dentalMoney;
    figures.polyclinicPlan = figures.polyclinicPlan + dentalPlan;
    return figures;
}

// Returns the row so that a caller can still change it, as fillEarlier does when it clears three
// columns.
Record appendRow(Table& protocol, const Organisation& organisation, const Figures& own, const Figures& soFar) {
    const Record row = organisation.appendTo(protocol);
    const auto write = [&row](const Columns& columns, const ByAge& figure) {
        row.set(columns[0], figure.all);
        row.set(columns[1], figure.children);
        // Adults are what is left of all ages: 120 in all with 30 children gives 90.
        row.set(columns[2], figure.all - figure.children);
    };
    for (const Line& line : lines) {
        write(line.own, own.*line.figure);
        write(line.soFar, soFar.*line.figure);
    }
    return row;
}

void fillCurrent(Table& protocol, const std::vector<Organisation>& organisations) {
    Figures soFar;
    for (const Organisation& organisation : organisations) {
        // Organisations without money are passed over before anything is added, so they are
        // missing from the running totals as well as from the rows.
        if (organisation.money().isZero()) continue;
        const Figures own = currentFigures(organisation);
        // The organisation is added before its row is written, so the running total of a row
        // includes the row itself.
        for (const Line& line : lines) soFar.*line.figure = soFar.*line.figure + own.*line.figure;
        // Only dental clinics have a plan for children's dentistry; for the others the accepted volume stands in.
        if (!organisation.isDental) soFar.polyclinicPlan.children += own.dentalVolume.children;
        appendRow(protocol, organisation, own, soFar);
    }
}

/// No running totals: their columns repeat the row's own figures, but for three that stay empty.
void fillEarlier(Table& protocol, const std::vector<Organisation>& organisations, Dialogs& ui) {
    for (const Organisation& organisation : organisations) {
        if (organisation.money().isZero()) continue;
        const Figures own = earlierFigures(organisation);
        // The last organisation is recognised by its address, which works because the loop goes by
        // reference; a copy would never match. As the skip above comes first, the message appears
        // only if that last organisation has money.
        if (&organisation == &organisations.back()) {
            const QString plan = amountText(own.polyclinicPlan.all);
            ui.show({"pol_n = " + plan + "pol_ns = " + plan, Icon::Question, " ВНИМАНИЕ!!!  № 2!!!"});
        }
        // The own figures are passed a second time as the running ones. The three columns are
        // emptied afterwards, since appendRow fills every column of the table of lines.
        appendRow(protocol, organisation, own, own).clear({"str_45_vs", "dst_n_ds", "dst_n_vs"});
    }
}

void publish(Session& session, const Organisation& organisation, Panel panel) {
    ExpectedValues& like = session.like;
    // The common values go first, because some of the assignments below replace what this call
    // sets.
    organisation.publish(like);
    like[like_1_54] = like[like_1_55] = like[like_1_56] = like[like_4_86] = 0;

    const Record polyclinic = organisation.ownPolyclinicRow();
    like[like_2_66] = polyclinic.sum({"prinito_32", "kol_132"});
    like[like_2_68] = polyclinic.sum({"prinito_36", "kol_136"});
    like[like_2_69] = polyclinic.sum({"prinito_29", "kol_129"});
    like[like_2_70] = polyclinic.number("kol_132");
    like[like_2_71] = polyclinic.number("kol_129");
    like[like_2_72] = polyclinic.number("kol_136");
    like[like_2_91] = polyclinic.number("prinitod36");

    if (panel == Panel::Current && organisation.isDental && organisation.dentistry.row) {
        // organisation.publish has put the n57 and sum_ing0 of this same row here. The current
        // panel keeps sum_ing0 alone: with 50 and 20 the value goes from 70 to 20.
        like[like_3_71] = organisation.polyclinic.row.number("sum_ing0");
    }
    // Beds are looked up only for an organisation with a day hospital; otherwise the count is
    // taken from an empty record.
    const Record beds = organisation.dayHospital.row ? bedsOf(session.db, organisation.code) : Record();
    like[like_4_84] = like[like_4_85] = bedCount(beds, "k_dn_stac");
}

void showAccepted(Session& session, Panel panel) {
    Table& protocol = session.db.svodka_norm0;
    const auto organisations = organisationsOf(session.db);
    // Clearing and refilling share one atomically call, so the two steps belong together and
    // should not be split.
    session.storage.atomically([&] {
        protocol.clear();
        if (panel == Panel::Current) {
            fillCurrent(protocol, organisations);
        } else {
            fillEarlier(protocol, organisations, session.ui);
        }
    });
    // Only the last organisation's values stay in the session, whether or not it has money. The
    // check is needed because back() on an empty vector is undefined.
    if (!organisations.empty()) publish(session, organisations.back(), panel);

    // The layout's totals cover all organisations, also those that got no row for want of money.
    Report report{"prot_ns_sum1", {}, layoutParameters(session.db, organisations)};
    report.parameters["has_running_totals"] = panel == Panel::Current;
    session.reports.preview(report);
}

}  // namespace

Action acceptedProtocol(Panel panel) {
    // The panel is captured by value, so the action stays valid after this function has returned.
    return [panel](Session& session) { showAccepted(session, panel); };
}

}  // namespace ezu::protocols
