// Planned volumes, payments, beds and the settings record.
#include "db/payments.h"
#include "db/schemas.h"
#include "db/volumes.h"

namespace ezu::schemas {
namespace {

constexpr int figureWidth = 15;
constexpr int nameWidth = 100;
constexpr int pathWidth = 100;

// One year with a first and a last month field, so that a row can cover several months.
Schema loadedPeriod() {
    return Schema().text("n2", 4).texts({"n3_start", "n3_end"}, 2);
}

// The width of `n4` is the only difference between the tables built from this, so the figures have
// the same names in each.
Schema plannedVolumes(int codeWidth) {
    return Schema()
        .text("n4", codeWidth)
        .text("otd_cod", 3)
        .texts({"otd_type", "kateg"}, 1)
        .add(loadedPeriod())
        .numbers(volumeFields::all(), figureWidth, 2);
}

// Shared by `nr` and `nr_00`, which keeps their eight figures alike in name and order.
FieldList plannedVolumeFigures() {
    return fieldsNamed("norm predst iskl_ex iskl_ob iskl_ksg prinito pr_ig pr_all");
}

}  // namespace

Schema st_nr_s() {
    return plannedVolumes(2);
}

// The four-section summaries file their rows under the fund's five-digit code.
Schema st_nr_s_foms() {
    return plannedVolumes(5);
}

Schema nr() {
    return loadedPeriod()
        .text("n4", 2)
        .text("mo_cod", 6)
        .text("otd_cod", 3)
        .text("otd_type", 1)
        .text("otd_name", 60)
        .text("kateg", 1)
        .numbers(plannedVolumeFigures(), figureWidth, 2);
}

// Names differ from `nr` although the figures do not: the department's name is `naim_otd` here and
// `otd_name` there. This layout has `lpu_name` and no `mo_cod`.
Schema nr_00() {
    return loadedPeriod()
        .text("n4", 2)
        .text("lpu_name", 60)
        .text("otd_cod", 3)
        .text("naim_otd", 60)
        .texts({"kateg", "otd_type"}, 1)
        .numbers(plannedVolumeFigures(), figureWidth, 2);
}

// Two runs of seven figures each, `r1` to `r7` and `n56` to `n62`.
Schema st_00() {
    return loadedPeriod()
        .texts({"n4", "n1"}, 2)
        .text("n1_nam", 40)
        .text("otd_cod", 3)
        .text("kateg", 1)
        .numbers(fieldsNamed("r1 r2 r3 r4 r5 r6 r7  n56 n57 n58 n59 n60 n61 n62"), figureWidth, 2);
}

Schema otdlpu() {
    return Schema().number("typelpu", 1).text("cod_otd", 2).text("naimotd", 60);
}

Schema smo_itg_2009() {
    FieldList money;
    // Seven insurers with four fields each give 28 columns, and their sum adds four more. A new
    // insurer in `paymentFields::insurers()` widens this table by four.
    for (const KindFields& insurer : paymentFields::insurers()) money = money + insurer.all();
    // `s_itg_p` from `allInsurers`, `sum_itg_p` and `s_itg_p2` are three separate columns, easy to
    // mistake for one another.
    money = money + paymentFields::allInsurers().all() + fieldsNamed(R"(
        sum_itg_p sum_itg_ds sum_itg_s  sum_deti sum_bost  sum_pol sum_dnst sum_staz
        s_proh_p s_proh_ds s_proh_s  s_itg_p2 s_itg_ds2 s_itg_s2)");
    // The regional row sums the running totals `s_sum_lpu`, which outgrows any real amount.
    return Schema().text("kod", 2).text("naim", 60).numbers(money, figureWidth, 2).number("s_sum_lpu", 19, 2);
}

Schema tfoms_2009() {
    // The nine parts come first, then the total and the three `otk_` fields, which makes 13
    // figures.
    const FieldList money = paymentFields::fundParts() + fieldsNamed("sum_itg otk_pol otk_dnst otk_staz");
    return Schema().text("cod", 2).text("naim", 60).numbers(money, figureWidth, 2);
}

// Shares `sum_pol`, `sum_staz`, `sum_dnst` and `sum_itg` with `tfoms_2009`, but in another order,
// so the two match by name and not by position.
Schema tfoms_2008() {
    const FieldList money = fieldsNamed("sum_pol sum_staz sum_dnst sum_itg sum_tfoms raz_0");
    return Schema().text("cod", 2).text("naim", 60).numbers(money, figureWidth, 2);
}

Schema st_nr_s_0() {
    // Five lines of four figures. The third is spelled `dn_st` in the first three lines and `dnst`
    // in the last two, so a name built from a prefix has to allow for both.
    const FieldList figures = fieldsNamed(R"(
        r2_st   r2_pol   r2_dn_st  r2_118
        n56_st  n56_pol  n56_dn_st n56_118
        n57_st  n57_pol  n57_dn_st n57_118
        norm_st norm_pol norm_dnst norm_118
        prin_st prin_pol prin_dnst prin_118)");
    return Schema().text("n4", 2).numbers(figures, figureWidth, 2);
}

// The bed counts are texts of ten characters, which is why they are read through `bedCount`.
Schema koiki() {
    return Schema()
        .text("codlpu", 2)
        .text("lpu_name", nameWidth)
        .texts({"k_kr_stac", "k_kr_stac0", "k_dn_stac", "k_dn_stac0"}, 10);
}

Schema lpu9() {
    return Schema().text("n4", 2).number("n66", figureWidth, 2);
}

Schema dt0000() {
    return Schema().text("codlpu", 2).number("sum", figureWidth, 2);
}

Schema spr_124_bux() {
    return Schema().text("cd", 2).numbers({"str_01_3", "str_02_3", "str_44_3"}, figureWidth, 2);
}

Schema r_u_62_02() {
    return Schema().text("kod", 2).numbers(fieldsNamed("n3 n4 n5 n6 n7 n8r n9v"), figureWidth, 2);
}

// `per6` and `per7` take whatever a picker returns, which the user cannot shorten.
Schema prom_f14() {
    // `per_1` receives the text that `noteStatus` writes. Mind the spelling: `per6` and `per7`
    // have no underscore, the other fields do.
    return Schema()
        .text("per_1", 254)
        .texts({"per_2", "per_3", "per_4", "per_5", "per_8"}, pathWidth)
        .texts({"per6", "per7"}, 254);
}

}  // namespace ezu::schemas
