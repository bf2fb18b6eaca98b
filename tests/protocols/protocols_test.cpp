/*
 * Checks the protocols that set normatives and accepted volumes against what organisations
 * submitted. A test fills the tables of volumes and submissions, runs an action or presses a
 * button, and then reads the result rows of svodka_norm or svodka_norm0, the totals in
 * session.like, the printed text and the message boxes. The figures are chosen so that a sum shows
 * which source rows went into it. The older protocols run for two panels, Current and Earlier,
 * whose results differ.
 */
#include "protocols/protocols.h"

#include "db/volumes.h"
#include "support/installation.h"
#include "support/table_rows.h"

namespace ezu::protocols {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;

struct Protocols : FundTest {
    // Adds one row of volumes; a test calls it several times for one organisation, once for each
    // class of care and type.
    void addVolumes(const QString& code, const QString& careClass, const QString& type,
                    std::initializer_list<FieldValue> figures) {
        setFields(addRow(db.st_nr_s, {{"n4", code}, {"otd_cod", careClass}, {"otd_type", type}}), figures);
    }

    /// A hospital whose children's row follows its total, an organisation without money, and a dental clinic.
    void addRegion() {
        // The results for 01 come from this row, the first of its hospital rows: 10 + 1 = 11 and
        // 1000 + 100 = 1100. The 99 and 9999 of the next row must not turn up in them.
        addVolumes("01", care::hospital, "Д",
                   {{"prinito", 10},
                    {"kol_op0", 1},
                    {"r2", 1000},
                    {"sum_ing0", 100},
                    {"r2_d", 30},
                    {"sum_ing_d", 3},
                    {"norm", 12},
                    {"norm_d", 2},
                    {"zum0", 1200}});
        addVolumes("01", care::hospital, " ", {{"prinito", 99}, {"r2", 9999}});
        addVolumes("01", care::polyclinic, " ", {{"prinito", 50}, {"norm", 60}, {"norm_d", 20}, {"prinito_36", 4}});
        addVolumes("01", care::dentistry, " ", {{"prinito", 8}, {"prinito_d", 3}, {"norm", 9}, {"norm_d", 5}});
        // Has a volume but no sums, so it gets no row of its own; its 7 shows only in totals.
        addVolumes("02", care::hospital, " ", {{"prinito", 7}});
        addVolumes("l8", care::polyclinic, " ",
                   {{"prinito", 77}, {"r2", 777}, {"kol_op0", 2}, {"sum_ing0", 20}, {"r2_d", 5}, {"sum_ing_d", 1}});
        addVolumes("l8", care::dentistry, " ",
                   {{"prinito", 30}, {"kol_op0", 88}, {"r2", 300}, {"r2_d", 40}, {"norm", 35}, {"norm_d", 15}});
        addRow(db.smo_itg_2009, {{"kod", "01"}, {"naim", "Больница"}});
    }
};

TEST_F(Protocols, ExpectedLinesClearThePolyclinicOfDentistry) {
    // The 999 must not count: the dental visits are taken from the row of type " ", 30 + 1, and
    // only the 2 of kol_op0 comes from this one.
    addVolumes("57", care::dentistry, "П", {{"pe", 999}, {"kol_op0", 2}});
    addVolumes("57", care::dentistry, " ", {{"pe", 30}, {"pe_u", 1}, {"ne", 6}});
    addVolumes("57", care::dentistry, "Д", {{"ne", 2}, {"kol_132", 1}});
    addVolumes("57", care::polyclinic, "П", {{"pe", 100}, {"pe_u", 10}, {"kol_op0", 5}});
    addVolumes("57", care::polyclinic, "Д", {{"ne", 20}, {"r5s", 3}, {"r3d", 4}});
    addVolumes("57", care::hospital, "Д", {{"r5s", 8}});
    addVolumes("57", care::hospital, " ", {{"r6s", 500.25_d}, {"sum_ing0", 50}, {"kol_op1", 1}});
    addRow(db.spr_124_bux, {{"cd", "57"}, {"str_02_3", 700}});
    // 58 has a submission and no volumes. It still gets a row, filled with zeros, and stands after
    // 57 although it was added first.
    addSubmission(db.med14_s, "58", {{"amb_13", 3}});
    addSubmission(db.med14_s, "57", {{"lpu_name", "Больница"}, {"amb_13", 80}});

    run(showNormatives);

    // Dental visits 31 + 2; polyclinic visits 110 + 5 - 33 + 2; children's urgent care 20 - 6 + 1.
    EXPECT_THAT(rowsOf(db.svodka_norm, "lpu_cod str_33 str_15 str_24 str_38 str_11 str_12 str_46 amb_13 zum0"),
                ElementsAre("57|33|84|15|3|9|550.25|4|80|700", "58|0|0|0|0|0|0|0|3|0"));
    EXPECT_EQ(session.like[like_2_64], 0);
    // The line for 57 is 84 - 80 = 4. The total includes the 3 submitted by 58: 84 - 83 = 1.
    EXPECT_THAT(output.lastText(), AllOf(HasText("57 Больница — месяц 6, 2020 г."),
                                         HasText("Посещения: объем 84,00 80,00 4,00"), HasText("84,00 83,00 1,00")));
}

TEST_F(Protocols, DeviationsListOnlyFormsThatDiffer) {
    // The same volume for all three. 57 agrees with its submission and is left out, 58 differs by
    // 0.01 and is listed, and n4 counts as 0 in the deviations, so it is listed although it
    // submitted 10.
    for (const char* code : {"57", "58", "n4"}) addVolumes(code, care::polyclinic, "О", {{"os", 10}});
    addSubmission(db.med14_s, "57", {{"amb_24", 10}});
    addSubmission(db.med14_s, "58", {{"amb_24", 10.01_d}});
    addSubmission(db.med14_s, "n4", {{"amb_24", 10}});

    run(showDeviations);
    EXPECT_THAT(rowsOf(db.svodka_norm, "lpu_cod str_52"), ElementsAre("58|10", "n4|0"));
    // Shows n4 with its 10, unlike the deviations. Three rows and not five also show that a run
    // replaces the rows of the one before.
    run(showNormatives);
    EXPECT_THAT(rowsOf(db.svodka_norm, "lpu_cod str_52"), ElementsAre("57|10", "58|10", "n4|10"));
}

TEST_F(Protocols, OlderNormativesKeepRunningTotalsOverUnlistedOrganisationsToo) {
    addRegion();
    addSubmission(db.med14_s, "01", {{"staz_6", 555}});
    // This is the submission that the older normatives use: staz0_6 is 9, not the 555 of the line
    // above.
    addSubmission(db.med14_s, "01", {{"staz_6", 9}, {"amb_13", 40}, {"amb_15", 5}}, {"2019", "4 ", "12"});
    addSubmission(db.med14_s, "02001", {{"staz_6", 100000}});
    addRow(db.koiki, {{"codlpu", "02"}, {"k_kr_stac", "120"}});

    run(olderNormatives(Panel::Current));

    // str_10s runs from 11 to 18 because the 7 of 02, which has no row, is added on the way. For
    // l8, sum_nor is the dental 300 plus 20 from its polyclinic row, and str_34 is 30 + 2 = 32.
    EXPECT_THAT(
        rowsOf(db.svodka_norm, "lpu_cod lpu_name sum_nor str_10 str_10s staz0_6 amb_13 amb0_13 str_21 str_34 zum1"),
        ElementsAre("01|Больница|1100|11|11|9|40|45|50|8|1200", "l8||320|0|18|9|0|45|0|32|1200"));
    // The children's share is r2_d plus sum_ing_d, 30 + 3 = 33 for the hospital and 5 + 1 = 6 for
    // the polyclinic. The Earlier panel below leaves the polyclinic's at 0.
    EXPECT_THAT(rowsOf(db.svodka_norm, "staz_7_1d amb_17_1d stom_22_1d"), ElementsAre("33|0|0", "0|6|40"));
    EXPECT_EQ(session.like[like_1_54], 120);
    EXPECT_EQ(session.like[like_3_72], 320);
    // The sums of both rows, 1100 + 320.
    EXPECT_THAT(output.lastText(), HasText("Итого по всем организациям. Принято: 1 420,00 руб."));

    run(olderNormatives(Panel::Earlier));
    EXPECT_THAT(rowsOf(db.svodka_norm, "str_10s staz_7_1d amb_17_1d"), ElementsAre("11|0|0", "18|0|0"));
}

TEST_F(Protocols, OlderDeviationsDifferByPanel) {
    addRegion();
    // Submits what the volumes of 01 give, 45 + 5 = 50 polyclinic visits among them, but no
    // children's sum. That leaves 33 as its only deviation.
    addSubmission(db.med14_s, "01",
                  {{"staz_6", 11}, {"staz_7", 1100}, {"amb_13", 45}, {"amb_15", 5}, {"stom_20", 8}, {"stom_35", 3}});
    // The dental figures agree, 30 + 2 and 300 + 20, while the 15 in amb_17 has nothing against it
    // and comes out as -15.
    addSubmission(db.med14_s, "l8", {{"amb_17", 15}, {"stom_20", 32}, {"stom_22", 320}});

    run(olderDeviations(Panel::Current));
    EXPECT_THAT(rowsOf(db.svodka_norm, "lpu_cod kateg str_21 str_29 staz_7_1d staz_6"),
                ElementsAre("01|Д|0|0|33|0", "l8|?|0|-15|0|0"));

    run(olderDeviations(Panel::Earlier));
    // The same data gives no deviation here, so neither the 33 nor the -15 counts for this panel.
    EXPECT_TRUE(db.svodka_norm.isEmpty());
}

TEST_F(Protocols, AcceptedProtocolSplitsAgesAndRunsTotalsOverItsRows) {
    addRegion();
    run(acceptedProtocol(Panel::Current));

    // Adults are the total less the children: 1100 - 33 = 1067. Here str_10s stays at 11 in the
    // row of l8, since the 7 of 02 is not added; the printed total of 18 below does include it.
    EXPECT_THAT(rowsOf(db.svodka_norm0, "lpu_cod str_10s st_s_d st_s_v str_21 str_37 str_37_d pol_s_d v_02 v_03"),
                ElementsAre("01|11|33|1067|58|0|0|0|4|4", "l8|11|0|0|32|320|6|6|0|0"));
    // pol_ns runs on from 60 + 9 = 69 to 69 + 35 = 104, and the adults' part is again the
    // difference, 104 - 38 = 66.
    EXPECT_THAT(rowsOf(db.svodka_norm0, "pol_n pol_n_d pol_ns pol_n_ds pol_n_vs"),
                ElementsAre("69|20|69|23|46", "35|15|104|38|66"));
    EXPECT_THAT(ui.boxes, IsEmpty());
    EXPECT_THAT(output.lastText(), HasText("Стационар 18,00 0,00 1 100,00"));
}

TEST_F(Protocols, EarlierAcceptedProtocolHasNoRunningTotals) {
    addRegion();
    addVolumes("p3", care::dayHospital, " ", {{"prinito", 5}, {"r2", 1}, {"norm", 6}});
    addVolumes("p3", care::polyclinic, " ", {{"norm", 12.5_d}});
    run(acceptedProtocol(Panel::Earlier));

    // Each row stands alone: pol_ns is 60, 0 and 12.50 instead of growing. The children's sum is
    // r2_d by itself, 30 and not 33.
    EXPECT_THAT(rowsOf(db.svodka_norm0, "st_s_d str_37_d pol_s pol_ns pol_n_ds str_45s str_45_vs dst_n_vs"),
                ElementsAre("30|0|0|60|20|0|0|0", "0|40|0|0|0|0|0|0", "0|0|0|12.50|0|5|0|0"));
    EXPECT_THAT(ui.boxes, ElementsAre(Box{"pol_n =          12.50pol_ns =          12.50", Icon::Question,
                                          " ВНИМАНИЕ!!!  № 2!!!"}));
}

TEST_F(Protocols, DentalClinicsAreARangeOfTexts) {
    // The codes are compared as texts, so "3a" falls between "39" and "44". From 39 to 44, both
    // included, only the dental sum of 1 counts; 38 and 45 just outside get 100 + 1 = 101.
    for (const QString code : {"38", "39", "3a", "44", "45"}) {
        addVolumes(code, care::polyclinic, " ", {{"r2", 100}});
        addVolumes(code, care::dentistry, " ", {{"r2", 1}});
    }
    run(olderNormatives(Panel::Current));
    EXPECT_THAT(rowsOf(db.svodka_norm, "lpu_cod sum_nor"), ElementsAre("38|101", "39|1", "3a|1", "44|1", "45|101"));
}

TEST_F(Protocols, HeadingsNameThePeriodOfTheLoadedVolumes) {
    addVolumes("01", care::hospital, " ", {{"n2", "2017"}, {"n3_start", "09"}});
    // The braced list needs elements of one type, so the plain function is wrapped in an Action.
    // The month "09" is printed without its zero.
    for (const Action& protocol : {Action(showDeviations), acceptedProtocol(Panel::Current)}) {
        run(protocol);
        EXPECT_THAT(output.lastText(), HasText("за 2017 год, по 9-й месяц"));
    }
}

TEST_F(Protocols, EveryButtonPreviewsItsLayoutEvenOverEmptyTables) {
    // Eight clicks give the eight layouts below in the same order; the run line opens the second
    // form and previews nothing.
    const Transcript seen = drive(R"(
        click fezu2_f14_tfoms Command1
        click fezu2_f14_tfoms Command65
        click fezu2_f14_tfoms Command64
        click fezu2_f14_tfoms Command6
        click fezu2_f14_tfoms Command29
        run fezu2_f14_tfoms_s
        click fezu2_f14_tfoms_s Command1
        click fezu2_f14_tfoms_s Command6
        click fezu2_f14_tfoms_s Command29)");
    EXPECT_THAT(seen.layouts(), ElementsAre("prot_ns_sum_a", "prot_ns_sum_a", "prot_ns_sum", "prot_ns_sum0",
                                            "prot_ns_sum1", "prot_ns_sum", "prot_ns_sum0", "prot_ns_sum1"));
    EXPECT_THAT(seen.printed("prot_ns_sum0"), HasText("Отклонений нет"));
}

}  // namespace
}  // namespace ezu::protocols
