// The statistics that come from outside, their totals, and the work tables of the protocols.
#include <initializer_list>
#include <string>

#include "db/schemas.h"

namespace ezu::schemas {
namespace {

constexpr int figureWidth = 15;
constexpr int nameWidth = 100;

/// The columns of the department statistics are "n" and a number.
FieldList columns(std::initializer_list<int> numbers) {
    FieldList names;
    for (const int number : numbers) names.emplace_back("n" + std::to_string(number));
    return names;
}

// Both ends are included: 111 to 116 gives the six names `n111` to `n116`. Equal ends give one
// name, and a first number above the last gives an empty list.
FieldList columnRange(int first, int last) {
    FieldList names;
    for (int number = first; number <= last; ++number) names = names + columns({number});
    return names;
}

// Identifies a department's row by organisation, department and category. The layouts below put
// their figures or their type after these three fields.
Schema departmentKey() {
    return Schema().text("n4", 2).text("otd", 3).text("kateg", 1);
}

Schema departments(const FieldList& figures) {
    return departmentKey().numbers(figures, figureWidth, 2);
}

Schema protocol(const FieldList& figures) {
    return Schema().text("lpu_cod", 2).text("lpu_name", nameWidth).numbers(figures, figureWidth, 2);
}

}  // namespace

// Results are kept as texts under "r" and as numbers under "w", but the two sets do not pair up
// completely. `r13`, `r9_sl` and `r9_usl` have no number beside them, and `w11`, `w15` and `w16`
// have no text, so one name cannot be derived from the other by changing the letter.
Schema stat_1() {
    return Schema()
        .text("kod", 2)
        .text("naim", nameWidth)
        .texts(fieldsNamed("r3 r4 r5 r7 r9 r12 r13 r14  r3_s r4_s r5_s r9_v r9_sl r9_usl"), 20)
        .numbers(fieldsNamed("w3 w4 w5 w7 w9 w11 w12 w14 w15 w16  w3_s w4_s w5_s w9_v"), figureWidth, 2);
}

Schema lpu_otd_101() {
    // The ranges leave gaps on purpose of the numbering: 117, 118 and 152, for example, are not
    // columns here. They add up to 81 figures, 45 of them from 222 to 266.
    const FieldList figures = columnRange(111, 116) + columnRange(119, 124) + columnRange(127, 132) +
                              columnRange(135, 140) + columnRange(145, 151) + columns({212}) + columnRange(222, 266) +
                              columnRange(308, 311);
    return departments(figures).text("usl_cod_t", 16);
}

Schema lpu_otd_132() {
    return departments(columns({146, 148, 150, 258, 260, 261, 263}));
}

// These three figures are also in `lpu_otd_132`, under the same names.
Schema lpu_otd_138() {
    return departments(columns({146, 258, 260}));
}

Schema lpu_otd_248() {
    return departments(columns({54, 56, 57, 148, 213, 215, 216, 218, 261, 263}));
}

// The numbers are too irregular for `columnRange`, so all 18 are listed. A range would add columns
// that this table does not have.
Schema lpu_otd_351() {
    return departments(columns({10, 17, 24, 31, 38, 44, 56, 57, 168, 170, 180, 182, 192, 194, 204, 206, 216, 218}));
}

Schema lpu_otd_1p() {
    return departments(columns({146, 148, 150, 212, 258, 261}));
}

Schema lpu_otd_2ds() {
    return departments(columns({54, 215}));
}

// `n271` is in none of the other department layouts here, so it cannot be filled from them by
// name.
Schema lpu_otd_3s() {
    return departments(columns({56, 57, 271}));
}

// Neither number is in `lpu_otd_101`, whose range stops at 151 and goes on at 212.
Schema lpu_otd_4sp() {
    return departments(columns({152, 153}));
}

// Holds no figures, only the type that belongs to a department and category.
Schema lpu_norm() {
    return departmentKey().text("otd_type", 1);
}

// `usl_cod_t` is as wide as in `lpu_otd_101`, and `cod_otd` is as wide as `otd` in the department
// key, though the name differs. Widening one of a pair alone would let codes be cut on one side.
Schema usl0() {
    return Schema().text("usl_cod_t", 16).number("usl_norm", 2).text("kateg", 1).text("cod_otd", 3);
}

Schema f14_med_lpu_otd9() {
    return departmentKey();
}

Schema f14_med_lpu_otd9101() {
    // These 17 sums are all columns of `lpu_otd_101` too. The row has an organisation code and a
    // name but no department or category.
    const FieldList sums = columnRange(146, 151) + columns({212}) + columnRange(258, 263) + columnRange(308, 311);
    return Schema().text("n4", 2).text("n5", nameWidth).numbers(sums, figureWidth, 2);
}

// Each of the five lists has its own prefix (`staz_`, `amb_`, `st_3_`, `ds_by_`, `s_dom_`), so
// joining them cannot produce a name twice.
Schema f14_mtr_00011n() {
    const FieldList hospital = fieldsNamed(R"(
        staz_05_6 staz_05_9  staz_06_6 staz_06_9  staz_09_6 staz_09_9  staz_6_2 staz_11  staz_5_2 staz_09
        staz_15_6v staz_15_9v  staz_15_6d staz_15_9d  staz_6_2v staz_11v_d
        staz_08_6 staz_08_9  staz_08_6d staz_08_9d  staz_6_2p staz_11p_d)");
    const FieldList polyclinic = fieldsNamed(R"(
        amb_15_6 amb_15_9  amb_27_6 amb_27_9  amb_22_6 amb_22_9
        amb_23_2 amb_17_3  amb_28_5 amb_32_5  amb_27_2 amb_26_5
        amb_23 amb_17_1  amb_28_2 amb_29_5  amb_27 amb_24_5
        amb_21_6 amb_21_9  amb_32_6 amb_32_9  amb_26_6 amb_26_9
        amb_18_6 amb_18_9  amb_29_6 amb_29_9  amb_24_6 amb_24_9
        amb_16_6 amb_16_9  amb_28_6 amb_28_9  amb_23_6 amb_23_9
        amb_17_6 amb_17_9  amb_19_6 amb_19_9)");
    const FieldList dentistry = fieldsNamed(R"(
        st_3_91 st_3_41  st_3_49 st_3_50  st_3_45 st_3_46
        st_3_91d st_3_41d  st_3_49d st_3_50d  st_3_45d st_3_46d)");
    const FieldList dayHospital = fieldsNamed(R"(
        ds_by_27 ds_by_29 ds_by_28  ds_by_27_2 ds_by_28_2  ds_by_27d ds_by_29d ds_by_28d  ds_by_44 ds_by_46
        ds_by_27_3 ds_by_28_3 ds_by_29_4
        ds_by_50_7 ds_by_50_8  ds_by_55_7 ds_by_55_8  ds_by_60_7 ds_by_60_8
        ds_by_51_7 ds_by_51_8  ds_by_56_7 ds_by_56_8  ds_by_61_7 ds_by_61_8
        ds_by_54_7 ds_by_54_8  ds_by_59_7 ds_by_59_8  ds_by_64_7 ds_by_64_8)");
    const FieldList ambulance =
        fieldsNamed("s_dom_46 s_dom_422  s_dom_425 s_dom_46_1  s_dom_45_1 s_dom_423 s_dom_46_2");
    return Schema()
        .text("lpu_cod", 2)
        .text("otd_cod", 3)
        .numbers(hospital + polyclinic + dentistry + dayHospital + ambulance, figureWidth, 2);
}

Schema svodka_norm() {
    const FieldList expected = fieldsNamed(R"(
        zum0 zum1 sum_nor
        str_10 str_11 str_12 str_12l str_15 str_18 str_21 str_22 str_23 str_24 str_27 str_29
        str_33 str_34 str_35 str_37 str_38 str_41 str_42 str_45 str_46 str_47
        str_50 str_51 str_52 str_53 str_54 str_55 str_56
        staz_7_1d amb_17_1d stom_22_1d ds_by_29_d)");
    // The prefix does not tell which list a figure is in: `str_29l`, `str_37l` and `str_47l` stand
    // here, while the other plain "str" figures are in `expected`.
    const FieldList reported = fieldsNamed(R"(
        staz_6 staz_11 staz_7 staz_7_1
        amb_13 amb_15 amb_17 amb_17_1 amb_22_6 amb_23 amb_24 amb_24_6 amb_27 amb_28 amb_28_2 amb_29_6
        stom_20 stom_22_1 stom_35 stom_37_4 stom_38_4 stom_41_4 stom_42_4
        ds_by_28 ds_by_29 ds_by_29_1 ds_by_46  str_29l str_37l str_47l)");
    // Every name here belongs to a figure of the two lists above, but is formed in one of three
    // ways: `str_10` gives `str_10s`, `staz_6` gives `staz0_6`, and `str_12l` gives `str_12la`.
    // Code that goes from a figure to its running total needs to know which way applies.
    const FieldList runningTotals = fieldsNamed(R"(
        str_10s str_11s str_21s str_23s str_34s str_35s str_45s str_46s
        staz0_6 staz0_11 amb0_13 amb0_23 stom0_20 stom0_35 ds_by0_28 ds_by0_46
        str_12la str_29la str_37la str_47la)");
    return protocol(expected + reported + runningTotals).text("kateg", 1);
}

// Each line: all ages, children, adults; then the running totals of the three.
Schema svodka_norm0() {
    // There are 14 lines of six figures and a last single one, 85 in all. The names follow no
    // single rule, so they are spelled out. The children of `str_10` are `str_11`, but those of
    // `str_37` are `str_37_d`. The adults' running total is `str_10s_v` in one line and
    // `str_34_vs` in another.
    return protocol(fieldsNamed(R"(
        str_10 str_11   str_10_v   str_10s str_11s   str_10s_v
        st_s   st_s_d   st_s_v     st_ss   st_s_ds   st_s_vs
        st_n   st_n_d   st_n_v     st_ns   st_n_ds   st_n_vs
        str_21 str_23   str_21_v   str_21s str_23s   str_21s_v
        pol_s  pol_s_d  pol_s_v    pol_ss  pol_s_ds  pol_s_vs
        pol_n  pol_n_d  pol_n_v    pol_ns  pol_n_ds  pol_n_vs
        str_34 str_35   str_34_v   str_34s str_35s   str_34_vs
        str_37 str_37_d str_37_v   str_37s str_37_ds str_37_vs
        v_01   v_01_d   v_01_v     v_01s   v_01_ds   v_01_vs
        v_02   v_02_d   v_02_v     v_02s   v_02_ds   v_02_vs
        v_03   v_03_d   v_03_v     v_03s   v_03_ds   v_03_vs
        str_45 str_46   str_45_v   str_45s str_46s   str_45_vs
        str_47 str_47_d str_47_v   str_47s str_47_ds str_47_vs
        dst_n  dst_n_d  dst_n_v    dst_ns  dst_n_ds  dst_n_vs
        dst_ss)"));
}

}  // namespace ezu::schemas
