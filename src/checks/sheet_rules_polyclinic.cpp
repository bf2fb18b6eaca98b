/*
 * Builds the polyclinic's rules as values for a caller to assemble; the figures are not compared
 * while these functions run. A rule sets a sum of recorded fields against expected figures or
 * against other recorded fields, and carries the texts to report. `cost` is the sum behind the
 * payment limits and the joint total with dentistry. Some rules test one line and others a sum of
 * lines, so one deviation can break several rules, while opposite deviations can cancel out in a
 * sum.
 */
#include "checks/rule_shapes.h"
#include "checks/sheet_rules.h"

// The line 32a is spelt with a Cyrillic letter in `normsOfLastLines` and with a Latin one elsewhere; both tags are in
// use.
namespace ezu::checks::polyclinic {

Sum cost() {
    return record("amb_17", "amb_22_6", "amb_24");
}

Rules normsOfLines17To25() {
    return {
        lineEquals("стр.17", " Строка 17(норм) д.б. равна = ", record("amb_23_4"), expected(like_2_27)),
        lineEquals("стр.17", " Строка 17(сумм) д.б. равна = ", record("amb_17_6"), expected(like_2_28)),
        lineEquals("стр.19", " Строка 19(норм) д.б. равна = ", record("amb_23_3"), expected(like_2_29)),
        lineEquals("стр.19", " Строка 19(сумм) д.б. равна = ", record("amb_17_4"), expected(like_2_30)),
        lineEquals("стр.20", " Строка 20(норм) д.б. равна = ", record("amb_23_1"), expected(like_2_21)),
        lineEquals("стр.20", " Строка 20(сумм) д.б. равна = ", record("amb_17_2"), expected(like_2_22)),
        lineEquals("стр.21", " Строка 21(норм) д.б. равна = ", record("amb_23_2"), expected(like_2_91)),
        lineEquals("стр.21", " Строка 21(сумм) д.б. равна = ", record("amb_17_3"), expected(like_2_95)),
        lineEquals("стр.22", " Строка 22(норм) д.б. равна = ", record("amb_15"), expected(like_2_53)),
        lineEquals("стр.23", " Строка 23(норм) д.б. равна = ", record("amb_16"), expected(like_2_41)),
        lineEquals("стр.23", " Строка 23(сумм) д.б. равна = ", record("amb_27_3"), expected(like_2_46)),
        lineEquals("стр.24", " Строка 24(норм) д.б. равна = ", record("amb_27"), expected(like_2_69)),
        lineEquals("стр.24", " Строка 24(сумм) д.б. равна = ", record("amb_24_6"), expected(like_2_71)),
        lineEquals("стр.25", " Строка 25(норм) д.б. равна = ", record("amb_27_1"), expected(like_2_23)),
        lineEquals("стр.25", " Строка 25(сумм) д.б. равна = ", record("amb_25_6"), expected(like_2_24)),
    };
}

Rule childrensAppeals() {
    return lineEquals("стр.29", " Строка 29(норм) д.б. равна = ", record("amb_28_2"), expected(like_2_57));
}

Rules normsOfLastLines() {
    return {
        lineEquals("стр.29", " Строка 29(сумм) д.б. равна = ", record("amb_29_6"), expected(like_2_58)),
        lineEquals("стр.30", " Строка 30(норм) д.б. равна = ", record("amb_28_3"), expected(like_2_25)),
        lineEquals("стр.30", " Строка 30(сумм) д.б. равна = ", record("amb_30_6"), expected(like_2_26)),
        lineEquals("стр.32", " Строка 32(норм) д.б. равна = ", record("amb_28_5"), expected(like_2_62)),
        lineEquals("стр.32", " Строка 32(сумм) д.б. равна = ", record("amb_32_6"), expected(like_2_94)),
        lineEquals("стр.32а", " Строка 32а(сумм) д.б. равна = ", record("amb_171"), expected(like_2_61)),
    };
}

// Both sides come from the record itself, so this holds or fails whatever was planned: with 300 in
// `amb_28` and 50 in `stom_41_4`, `kol_obr_1` has to be 350.
Rule appealsAddUp() {
    return lineEquals("стр.ОБР", "Обращения = {V}  д.б. = Стр.28+41(норм) = ", record("kol_obr_1"),
                      record("amb_28", "stom_41_4"));
}

Rules volumeTotals() {
    return {
        normEquals("21+26", "норма", record("amb_23_2", "amb_27_2"), expected(like_2_91, like_2_92)),
        normEquals("21+26", "норма", record("amb_17_3", "amb_26_6"), expected(like_2_95, like_2_72)),
        compare("стр.22", record("amb_13", "amb_15", "stom_20", "stom_37_4"), differs,
                expected(like_2_64, like_2_53, like_3_73, like_3_52),
                {" Данные по строке 15+22+33+37 д.б. равны = {E} Разность(Н-Э) = {E-V}", "{V:n}", "{E:nt}"}),
        lineEquals("стр.16", " Строка 16+23 д.б. равна = ", record("amb_14", "amb_16"), expected(like_2_66, like_2_41)),
    };
}

Rules childrenAndAppeals() {
    return {
        lineEquals("стр.18", " Строка 18+24 д.б. равна = ", record("amb_23", "amb_27"), expected(like_2_55, like_2_69)),
        lineEquals("стр.27", " Строка 27 д.б. равна = ", record("amb_28"), expected(like_2_68)),
    };
}

Rules furtherLineNorms() {
    return {
        lineEquals("стр.18", " Строка 18 д.б. равна = ", record("amb_23"), expected(like_2_55)),
        lineEquals("стр.18", " Строка 18 д.б. равна = ", record("amb_17_1"), expected(like_2_56)),
        lineEquals("стр.16", " Строка 16 д.б. равна = ", record("amb_16_6"), expected(like_2_70)),
        lineEquals("стр.16", " Строка 16 д.б. равна = ", record("amb_14"), expected(like_2_66)),
        lineEquals("стр.28", " Строка 28 д.б. равна = ", record("amb_28_1"), expected(like_2_42)),
        lineEquals("стр.28", " Строка 28(2) д.б. равна = ", record("amb_28_6"), expected(like_2_45)),
        lineEquals("стр.31", " Строка 31 д.б. равна = ", record("amb_28_4"), expected(like_2_43)),
        lineEquals("стр.31(2)", " Строка 31(2) д.б. равна = ", record("amb_31_6"), expected(like_2_44)),
    };
}

Rules costsAndPayment() {
    const Sum costOfVisits = record("amb_17", "amb_22_6");
    return {
        lineEquals("стр.27", " Строка 27 д.б. равна = ", record("amb_24"), expected(like_2_54)),
        lineEquals("стр.22", " Строка 22 д.б. равна = ", record("amb_22_6"), expected(like_2_52)),
        lineEquals("стр.15", " Строка 15 д.б. равна = ", record("amb_17"), expected(like_2_51)),
        notAbove("стр.16", " Строка 16+23 д.б. не более строки 15+22", record("amb_14", "amb_16"),
                 record("amb_13", "amb_15")),
        notAbove("стр.16", " Строка 16+23 д.б. не более строки 15+22", record("amb_16_6", "amb_27_3"), costOfVisits),
        notAbove("стр.18", " Строка 18+24 д.б. не более строки 15+24", record("amb_17_1", "amb_24_6"), costOfVisits),
        compare("стр.43", cost() + dentistry::cost(), differs,
                expected(like_2_51, like_2_52, like_2_54, like_3_51, like_3_53, like_3_54),
                {" Строка 15+22+27+33+37+41 д.б. равна = {E} Разность(Н-Э) = {E-V}", "{E:t}", "{V:t}"}),
        paymentAsExpected(),
        flag("стр.27", allEmpty({"amb_28"}), " Кол-во обращений не должна быть равна 0"),
    };
}

Rule paymentAsExpected() {
    return compare("стр.32a", record("amb_171", "stom_221"), differs, expected(like_2_61, like_3_71),
                   {" Строка 32a+45a д.б. равна{E} Остаток(Н-Э) = {E-V}", "{V1} + {V2}", "{Q}"})
        .quoting(insurers("s_itg_p", "sum_itg_p", "sum_deti", "sum_bost", "sum_pol"));
}

// The comparison names the condition that is reported, so a payment equal to the cost passes: with
// a cost of 1000, 1000 is accepted and 1001 is reported.
Rule paidWithinCost() {
    return compare("стр.32a", record("amb_171"), exceeds, cost(), {" стр. 32a > стр.15+22+27"});
}

Rule paidWithinCostWithDentistry() {
    return compare("стр.32a", record("amb_171", "stom_221"), exceeds, cost() + dentistry::cost(),
                   {" стр. 32a + 45a > стр. 15+22+27+23+37+41"});
}

Rules completeness() {
    const FieldList costs{"amb_17", "amb_22_6", "amb_24"};
    return {
        flag("Лист №2", allFilled({"amb_171"}) && allEmpty(costs), " Необходимо заполнить Лист №2 полностью")
            .with(CodeSuffix::None),
        flag("Лист №2", allEmpty({"amb_171"}) && allFilled(costs), " Незаполнена строка 32a"),
    };
}

}  // namespace ezu::checks::polyclinic
