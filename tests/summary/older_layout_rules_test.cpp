/*
 * Tests the rules for the older form layouts, one set applied in the summary of all organisations
 * and one in the calculation of 2011. A submission is stored that agrees with its plan, bed and
 * payment rows; then figures are changed, the calculation is run, and the faults listed in
 * ohib_f14 are compared with those expected. The correct figures depend on one another, so a
 * change to one must be followed through the rest.
 */
#include "db/volumes.h"
#include "summary/four_section_summaries.h"
#include "support/error_rows.h"
#include "support/installation.h"

namespace ezu::summary {
namespace {

using testing::ElementsAre;

struct OlderLayoutRules : FundTest {
    /// A submission that passes both sets of rules, with the rows that it is held against.
    Record addCorrectSubmission(const QString& code) {
        // The form shows these figures with outOfArea or others added: for the hospital 1100 + 100
        // = 1200 in staz_6, 9000 + 500 = 9500 in staz_7 and 8000 + 500 = 8500 in staz_71.
        const auto plan = [&](const QString& careClass, int volume, int outOfArea, int cost, int paid, int others) {
            return addRow(db.st_nr_s, {{"n4", code},
                                       {"otd_cod", careClass},
                                       {"prinito", volume},
                                       {"kol_op0", outOfArea},
                                       {"r2", cost},
                                       {"n57", paid},
                                       {"sum_ing0", others}});
        };
        // zum0 is 12090 + 750 = 12840, which opl_tr_1 must show. The payments by class come to the
        // same: 8500 + 3700 + 640.
        setFields(plan(care::hospital, 1100, 100, 9000, 8000, 500), {{"zum0", 12840}, {"zum1", 12090}, {"zum3", 750}});
        plan(care::polyclinic, 300, 20, 4000, 3500, 200);
        plan(care::dentistry, 50, 3, 900, 0, 10).set("r1", 70);
        plan(care::dayHospital, 110, 10, 700, 600, 40);
        addRow(db.koiki, {{"codlpu", code}, {"k_kr_stac", "50"}, {"k_dn_stac", "15"}});
        // clang-format off
        addRow(db.smo_itg_2009, {{"kod", code}, {"s_itg_itg", 12090},
                                 {"s_itg_s", 8000}, {"s_itg_p", 3490}, {"s_itg_ds", 600},
                                 {"sum_itg_s", 500}, {"sum_itg_p", 210}, {"sum_itg_ds", 40}});
        // Some lines agree only together: 280 + 40 is 300 + 20, and 3100 + 600 is 3500 + 200. The
        // ratios must stay in range as well: 1200 by 100 is 12, between 11 and 17, and 106 by 53
        // is 2, between 1.3 and 4.0.
        return addSubmission(db.med14_s, code, {
            {"staz_1", 1}, {"staz_3", 50}, {"staz_4", 48}, {"staz_5", 100}, {"staz_6", 1200}, {"staz_7", 9500},
            {"staz_71", 8500},
            {"amb_11", 1}, {"amb_13", 280}, {"amb_15", 40}, {"amb_17", 4200}, {"amb_171", 3100}, {"kol_obr_1", 5},
            {"stom_19", 1}, {"stom_20", 53}, {"stom_21", 106}, {"stom_22", 910}, {"stom_221", 600},
            {"ds_by_25", 15}, {"ds_by_26", 15}, {"ds_by_27", 10}, {"ds_by_28", 120}, {"ds_by_29", 740},
            {"ds_by_291", 640},
            {"sam_44", 1}, {"opl_tr_1", 12840}});
        // clang-format on
    }

    // The first run must list nothing, so that a row in a later run comes from the single change
    // made. The record writes to the stored submission, and the correct value goes back after each
    // case, or the faults would pile up. An empty list of rows marks a change that the rules
    // tolerate.
    void expectRows(const Action& calculation, const std::vector<Change>& changes) {
        const Record form = addCorrectSubmission("57");
        run(calculation);
        EXPECT_EQ(plainRows(db.ohib_f14), QStringList());
        for (const auto& [line, value, rows] : changes) {
            const Decimal correct = form.number(line);
            form.set(line, value);
            run(calculation);
            EXPECT_EQ(plainRows(db.ohib_f14), rows);
            form.set(line, correct);
        }
    }
};

TEST_F(OlderLayoutRules, FourSectionRulesNameEachWrongLine) {
    // 12840.49 rounds to 12840 and passes, while 12840.5 fails. staz_7 is compared unrounded, so
    // 9500.4 fails although the row prints 9500, whereas amb_17 may be 4200.4. With staz_5 at 0
    // the ratio is not tested; with staz_6 at 0 it is below 11. 213 by 53 is about 4.02, just over
    // the limit.
    expectRows(
        summariseAllOrganisations,
        {
            {"opl_tr_1", 12840.49_d, {}},
            {"opl_tr_1",
             12840.5_d,
             {"стр.00|Сумма по БУХГ-И(опл.) д.б. равна по оплатам = 12840.00 Остаток = -0.50|12840.50|12840.00"}},
            {"staz_3", 49, {"стр.3|Строка 3 д.б. равна = 50|49|50"}},
            {"staz_5", 0, {}},
            {"staz_6",
             0,
             {"стр.6|Нет интервала стр.6\\стр.5 от 11-17||",
              "стр.6|Строка 6 не должна быть = 0 если заполнена строка 3||",
              "стр.6|Строка 6 д.б. равна = 1200.00|0|1100 100"}},
            {"staz_7", 9500.4_d, {"стр.7|Строка 7 д.б. равна = 9500.00|9500|9000 500"}},
            {"amb_17", 4200.4_d, {}},
            {"amb_15", 41, {"стр.13|Данные по строке 13 + 15 д.б. равны = 320.00|280 41|300 20"}},
            {"stom_221",
             601,
             {"стр.0|Сумма по бухгалтерии д.б. равна =(стр71+171+221+291+361+421)= 12840.00|12841|12840",
              "стр.171|Строка 171 + 221 д.б. равна = 3700.00|3100 601|3500 200"}},
            {"stom_21", 213, {"стр.21|стр.21\\20 интервал > 1.3 и < 4.0||"}},
            {"ds_by_28", 121, {"стр.28|стр. 28 д.б. равна 120.00|121|110 10"}},
            {"sam_44", 2, {"стр.44|стр. 44 не равна сумме стр.1,8,9,10,18,43 д.б. равно = 1||"}},
        });
}

TEST_F(OlderLayoutRules, DayHospitalAtPolyclinicIsTestedTogetherWithHomeHospital) {
    setFields(addCorrectSubmission("57"), {{"ds_apy_32", 10},
                                           {"ds_apy_33", 10},
                                           {"ds_apy_35", 95},
                                           {"ds_apy_36", 700},
                                           {"s_dom_38", 2},
                                           {"s_dom_40", 2},
                                           {"s_dom_41", 25},
                                           {"s_dom_42", 40.4_d}});
    run(summariseAllOrganisations);
    EXPECT_THAT(plainRows(db.ohib_f14),
                ElementsAre("стр.31|Должна быть 1||", "стр.32|Строка 32+39 д.б. равна = 15|10 0|15",
                            "стр.361|Строка 361+421 д.б. равна = 640.00|0 0|600 40", "стр.37|Должна быть 1||",
                            "стр.41|стр.41\\40 интервал > 12||"));
}

TEST_F(OlderLayoutRules, DentalClinicIsMeasuredByItsAccountsAndItsPolyclinicRow) {
    addCorrectSubmission("38");
    run(summariseAllOrganisations);
    // For 38 the volume expected is r1 of the dental row plus kol_op0 of the polyclinic row, 70 +
    // 20 = 90, and the cost is 900 + 200 = 1100. The 53 and 910 that suit other organisations are
    // therefore faults here.
    EXPECT_THAT(exactRows(db.ohib_f14),
                ElementsAre("стр.20| Значение д.б. равна =          90.00|        53|        70        20",
                            "стр.22| Строка 22 д.б. равна =       1100.00|       910|       900       200"));
}

TEST_F(OlderLayoutRules, DentistryAsksForLine172OfTheListedDentalClinicsOnly) {
    // "3a" sorts between "39" and "44" but is not on the list; both get the polyclinic's own rule.
    for (const char* code : {"3a", "44"}) addCorrectSubmission(code).set("kol_obr_1", 0);
    run(calculateRegionAsIn2011);
    QStringList line172;
    // Faults on other lines are set aside. Code 44 appears twice, once by the polyclinic's rule
    // and once by that of dentistry.
    for (const QString& row : plainRows(db.ohib_f14)) {
        if (row.startsWith("стр.172|")) line172 << row;
    }
    EXPECT_THAT(line172, testing::UnorderedElementsAre("стр.172|Строка 172 не должна быть равна 0 КОД ЛПУ = 3a||",
                                                       "стр.172|Строка 172 не должна быть равна 0 КОД ЛПУ = 44||",
                                                       "стр.172|Строка 172 не должна быть равна 0 КОД ЛПУ = 44||"));
}

TEST_F(OlderLayoutRules, RulesOf2011NameEachWrongLineAndTheOrganisation) {
    expectRows(calculateRegionAsIn2011,
               {
                   {"staz_7", 9500.4_d, {}},
                   {"staz_71", 8500.3_d, {"ИНФ.№71|Строка 71 д.б. равна = 8500.00 КОД ЛПУ = 57|8500|8500.00"}},
                   {"staz_6", 0, {"Лист №1|Незаполнена строка 06||"}},
                   {"staz_7", 0, {"Лист №1|Незаполнены строки 07;071 КОД ЛПУ = 57||"}},
                   {"amb_13", 0, {"Лист №2|Необходимо заполнить Лист №2 полностью КОД ЛПУ = 57||"}},
                   {"amb_15",
                    41,
                    {"стр.13|Данные по строке 13 + 15 + 20 д.б. равны = 373.00 КОД ЛПУ = 57|280+41+53|300+20+50+3"}},
                   {"amb_17",
                    4201,
                    {"стр.17|Строка 17 + 22 д.б. равна = 5110.00Разность(Н-Э) = -1.00 КОД ЛПУ = 57|4201.00+910.00|"
                     "4000.00+200.00+900.00+10.00"}},
                   {"stom_21", 0, {"Лист.№3|Предупреждение ! Незаполнены строки 22;21;20 КОД ЛПУ = 57||"}},
                   {"ds_by_26", 16, {"стр.26|Строка 26 д.б. не более строки 25||"}},
                   {"ds_by_29", 0, {}},
                   {"s_dom_421",
                    2,
                    {"ОШ.№1|ОПЛАТA д.б. равна = 12840.00 РАЗНОСТЬ = -2.00 ЛПУ = 57|12842.00|12840.00",
                     "ОШ.№6|ОПЛАТA для Дн.СТАЦ. д.б. равна = 640.00 РАЗНОСТЬ = -2.00 ЛПУ = 57|642.00|640.00",
                     "ИНФ.№ 291|стр. 291+361+421 д.б. равна = 640.00 КОД ЛПУ = 57|0.00 + 2.00 + 640.00|640.00"}},
               });
}

}  // namespace
}  // namespace ezu::summary
