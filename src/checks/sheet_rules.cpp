/*
 * Defines the sums and rules for single lines of the hospital, dentistry, day hospital and
 * ambulance sheets, for form lists to combine. Most rules compare a field with an expected figure;
 * others check limits, averages or which fields are filled. Rules made by `normEquals` have no
 * tag, so their rows are written under the subject's untagged name. The same field may be tested
 * by several functions, and combining them then reports it more than once.
 */
#include "checks/sheet_rules.h"

#include "checks/rule_shapes.h"

namespace ezu::checks {

Sum money::paidOnAllSheets() {
    return record("staz_71", "amb_171", "stom_221", "ds_by_291", "dr_yh_70_2");
}

Sum money::plannedOutOfArea() {
    // The same four plan figures return in the reconciliation by sheet: hospital in №4, polyclinic
    // and dentistry in №5, day hospital in №6.
    return polyclinicPlan("sum_ing0") + dentistryPlan("sum_ing0") + hospitalPlan("sum_ing0") +
           dayHospitalPlan("sum_ing0");
}

Rules hospital::childrensBedsAndDays() {
    return {
        lineEquals("стр.02", " Строка 02 д.б. равна = ", record("staz_06"), beds("k_kr_stac0")),
        lineEquals("стр.11", " Строка 11 д.б. равна = ", record("staz_11"), expected(like_1_57)),
        lineEquals("стр.11", " Строка 11 д.б. равна = ", record("staz_7_1"), expected(like_1_72)),
    };
}

Rules hospital::normsOfLines6To12() {
    // Findings come out in this order, not by line number.
    return {
        normEquals("09", "норма", record("staz_5_2"), expected(like_1_66)),
        normEquals("07", "норма", record("staz_5_1"), expected(like_1_64)),
        normEquals("06", "норма", record("staz_09"), expected(like_1_63)),
        normEquals("11", "норма", record("staz_11"), expected(like_1_57)),
        normEquals("12", "норма", record("staz_6_1"), expected(like_1_67)),
        normEquals("12", "сумма", record("staz_7_2"), expected(like_1_73)),
    };
}

Rules hospital::normsOfLine14() {
    return {
        normEquals("14", "норма", record("staz_6_2"), expected(like_1_91)),
        normEquals("14", "норма", record("staz_7_3"), expected(like_1_95)),
    };
}

Rules hospital::normsOfLines8And13() {
    return {
        normEquals("08", "норма", record("staz_8_4"), expected(like_1_65)),
        normEquals("13", "норма", record("staz_13_4"), expected(like_1_70)),
        normEquals("13(2)", "норма", record("staz_13_6"), expected(like_1_71)),
    };
}

Rules hospital::averageBedsAndStay() {
    // For the average stay the days come first and the patients second: staz_6 = 200 and staz_5 =
    // 10 give 20, outside 11 to 17. Swapped, they would give 0.05.
    return {
        notAbove("стр.03", " Строка 03 д.б. не более строки 01", record("staz_4"), record("staz_3")),
        usualStay("стр.10", " Нет интервала стр.10\\стр.05  от 11-17 ", record("staz_6"), record("staz_5")),
    };
}

Rule hospital::bedDaysGivenWithBeds() {
    return flag("стр.10", allFilled({"staz_3"}) && allEmpty({"staz_6"}),
                " Строка 10 не должна быть = 0 если заполнена строка 01");
}

Rule hospital::paidWithinCost() {
    return notAbove("стр.14a", " стр. 14a > стр. 10 ", record("staz_71"), record("staz_7"));
}

std::vector<Rule> hospital::missingLines() {
    // Both costs must be filled before a single line is reported. Each rule looks at one field, so
    // several can fire together. They are returned as separate rules, which a caller has to add
    // one by one.
    const Condition costsGiven = allFilled({"staz_71", "staz_7"});
    return {
        flag("Лист №1", costsGiven && allEmpty({"staz_6"}), "Незаполнена строка  10"),
        flag("Лист №1", costsGiven && allEmpty({"staz_5"}), "Незаполнена строка  05"),
        flag("Лист №1", costsGiven && allEmpty({"staz_4"}), "Незаполнена строка  03"),
        flag("Лист №1", costsGiven && allEmpty({"staz_3"}), "Незаполнена строка  01"),
    };
}

Rule hospital::costWithoutVolumes() {
    // Looser than `missingLines`: one filled cost and one empty volume are enough. If staz_71 is
    // filled, staz_7 empty, staz_5 filled and staz_6 empty, this rule and `volumesWithoutCost`
    // both fire, while `missingLines` stays silent.
    return flag("Лист №1", anyFilled({"staz_71", "staz_7"}) && anyEmpty({"staz_6", "staz_5", "staz_4", "staz_3"}),
                "Незаполнены строки 01;03;05;10");
}

Rule hospital::volumesWithoutCost() {
    return flag("Лист №1", anyEmpty({"staz_71", "staz_7"}) && anyFilled({"staz_6", "staz_5", "staz_4", "staz_3"}),
                " Незаполнены строки 10;05;03;01;14a");
}

Sum dentistry::cost() {
    return record("stom_22", "stom_37_6", "stom_41_6");
}

Rules dentistry::lineNorms() {
    return {
        normEquals("33", "норм", record("stom_20"), expected(like_3_73)),
        normEquals("33", "сумм", record("stom_22"), expected(like_3_51)),
        normEquals("34", "норм", record("stom_35"), expected(like_3_75)),
        normEquals("35", "норм", record("stom_35_1"), expected(like_3_42)),
        normEquals("35", "сумм", record("stom_22_2"), expected(like_3_43)),
        normEquals("36", "сумм", record("stom_22_3"), expected(like_3_41)),
        normEquals("37", "норм", record("stom_37_4"), expected(like_3_52)),
        normEquals("37", "сумм", record("stom_37_6"), expected(like_3_53)),
        normEquals("38", "норм", record("stom_38_4"), expected(like_3_55)),
        normEquals("39", "норм", record("stom_39_4"), expected(like_3_63)),
        normEquals("39", "сумм", record("stom_39_6"), expected(like_3_44)),
        normEquals("40", "норм", record("stom_40_4"), expected(like_3_45)),
        normEquals("40", "сумм", record("stom_40_6"), expected(like_3_46)),
        normEquals("41", "норм", record("stom_41_4"), expected(like_3_72)),
        normEquals("41", "сумм", record("stom_41_6"), expected(like_3_54)),
        normEquals("42", "норм", record("stom_42_4"), expected(like_3_56)),
        normEquals("42", "сумм", record("stom_42_6"), expected(like_3_59)),
        normEquals("43", "норм", record("stom_43_4"), expected(like_3_47)),
        normEquals("43", "сумм", record("stom_43_6"), expected(like_3_48)),
        normEquals("44", "норм", record("stom_44_4"), expected(like_3_49)),
        normEquals("44", "сумм", record("stom_44_6"), expected(like_3_50)),
    };
}

Rule dentistry::outOfAreaVisits() {
    return normEquals("36", "норма", record("stom_35_2"), expected(like_3_91));
}

Rule dentistry::childrensUrgentCost() {
    return lineEquals("стр.38", " Строка 38 д.б. равна = ", record("stom_38_6"), expected(like_3_58));
}

Rules dentistry::costOfLine45(const QString& difference) {
    // stom_35_3 is held first against the form's own stom_22 + stom_41_6, then against like_3_94.
    // With 300 + 50 in the form and 340 in stom_35_3, the first rule fires with a difference of
    // 10. `difference` is the wording put before that number.
    return {
        compare("стр.45", record("stom_35_3"), differs, record("stom_22", "stom_41_6"),
                {" Строка 33+41(2)д.б. равна = {E}" + difference + "{E-V}", "{E}", "{E}"}),
        compare("стр.45", record("stom_35_3"), differs, expected(like_3_94),
                {" НОРМА Строки 45(2)д.б. равна = {E}" + difference + "{E-V}"}),
    };
}

Rules dentistry::totals() {
    return {
        lineEquals("стр.33", " Строка 33+37+41  д.б. равна = ", cost(), expected(like_3_51, like_3_53, like_3_54)),
        usualDentalWork("стр.45", " стр.45\\33+37 интервал > 1.3 и < 4.0", record("stom_21"),
                        record("stom_20", "stom_37_4")),
        notAbove("стр.45a", " стр. 45a > стр. 33+37+41", record("stom_221"), cost()),
    };
}

Rule dentistry::paymentWithoutVolumes() {
    return flag("Лист.№3",
                allFilled({"stom_221"}) && anyEmpty({"stom_22", "stom_37_4", "stom_21", "stom_20", "stom_41_4"}),
                " Предупреждение ! Незаполнены строки 45a;45;33;37;41; ");
}

Rule dentistry::volumesWithoutPayment() {
    // No organisation code is added to this message, even in a run over many, unless a list
    // holding the rule is given another suffix through `Rules::with`.
    return flag("Лист №3", allEmpty({"stom_221"}) && anyFilled({"stom_21", "stom_20", "stom_22"}),
                " Предупреждение !, Незаполнена строка 45a")
        .with(CodeSuffix::None);
}

Rules day_hospital::placesAndLineNorms() {
    return {
        compare("стр.48", record("ds_by_25"), differs, beds("k_dn_stac"),
                {" Значение по строке д.б. равна = {E:n}", "", ""}),
        notAbove("стр.49", " Строка 49 д.б. не более строки 48", record("ds_by_26"), record("ds_by_25")),
        lineEquals("стр.58", " Строка 58 д.б. равна = ", record("ds_by_28_3"), expected(like_4_82)),
        lineEquals("стр.63", " Строка 63 д.б. равна = ", record("ds_by_29_4"), expected(like_4_70)),
        lineEquals("стр.56", " Строка 56 д.б. равна = ", record("ds_by_46"), expected(like_4_87)),
    };
}

Rule day_hospital::patientDays() {
    return lineEqualsTrimmed("стр.55", " стр. 55 не равна =", record("ds_by_28"), expected(like_4_83));
}

Rules day_hospital::outOfAreaNorms() {
    return {
        normEquals("59", "норма", record("ds_by_28_2"), expected(like_4_91)),
        normEquals("64", "норма", record("ds_by_29_3"), expected(like_4_95)),
    };
}

Rules day_hospital::stayAndCost() {
    // ds_by_28 serves as the days of the average here and is compared with its own expected figure
    // in `patientDays`. An error in it can therefore fire both rules.
    return {
        usualStay("стр.55", " стр.55\\50 интервал > 17 и < 11", record("ds_by_28"), record("ds_by_27")),
        lineEqualsTrimmed("стр.60", " стр. 60 не равна =", record("ds_by_29"), expected(like_4_81)),
        notAbove("стр.68a", " стр. 68a > стр. 60", record("ds_by_291"), record("ds_by_29")),
    };
}

Rule day_hospital::paymentWithoutVolumes() {
    // One filled payment field and one empty volume field are enough. `remainingSheets` also uses
    // this condition to choose its second case.
    return flag("Лист №4", anyFilled({"ds_by_291", "ds_by_29"}) && anyEmpty({"ds_by_27", "ds_by_28"}),
                " стр.68а;60;50;55;, есть оплата но нет результ.строк ");
}

Rules ambulance::lineNorms() {
    const auto norm = [](int line, FieldName field, Like like) {
        const QString tag = QString("стр.%1").arg(line);
        return flag(tag, differs(record(field), expected(like)), "НОРМА " + tag + " не равна");
    };
    return {
        norm(77, "s_dom_422", like_6_14),  norm(69, "s_dom_425", like_6_03),  norm(70, "s_dom_45_1", like_6_04),
        norm(71, "s_dom_45_2", like_6_05), norm(72, "s_dom_46_1", like_6_06), norm(73, "s_dom_46", like_6_07),
        norm(74, "s_dom_46_2", like_6_08), norm(75, "s_dom_46_3", like_6_09), norm(76, "s_dom_46_4", like_6_01),
        norm(78, "s_dom_423", like_6_10),  norm(79, "s_dom_424", like_6_11),  norm(80, "s_dom_46_5", like_6_02),
        norm(81, "s_dom_421", like_6_12),
    };
}

}  // namespace ezu::checks
