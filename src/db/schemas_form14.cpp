/*
 * Builds the layouts of the form No. 14 tables, the directory and their helpers by extending or
 * narrowing one another. Most start from `keyOnly`, whose four fields are the ones that
 * submissions are looked up by. `f14_med_5` is the base of a chain: `med14_s_arx` adds to it,
 * `med14_s` adds to that, and `med14_s_123` cuts the result down. A change to a base therefore
 * reaches each layout derived from it.
 */
#include "db/form14_fields.h"
#include "db/grid_cells.h"
#include "db/schemas.h"

namespace ezu::schemas {
namespace {

constexpr int figureWidth = 15;
constexpr int totalWidth = 17;
constexpr int kopecks = 2;
constexpr int reportNameWidth = 54;
constexpr int fullNameWidth = 100;
constexpr int addressWidth = 100;

Schema figures(const FieldList& names) {
    return Schema().numbers(names, figureWidth, kopecks);
}

Schema period() {
    return Schema().text("god_0", 4).text("kvart", 2).text("mes_0", 2);
}

Schema header() {
    return keyOnly()
        .text("lpu_name", reportNameWidth)
        .text("adr_poh", addressWidth)
        .text("lpu_par", 4)
        .date("data_ras")
        .text("tfoms_0", 2)
        .text("tfoms_par", 4);
}

Schema plannedFiguresHeader() {
    return keyOnly().text("lpu_name", reportNameWidth).date("data_ras");
}

}  // namespace

Schema keyOnly() {
    return Schema().text("lpu_cod", 6).add(period());
}

Schema f14_med_5() {
    return header()
        .texts({"ruk_0", "bux_0", "otv_0"}, 25)
        .date("datsos_0")
        .text("telef_0", 10)
        .text("dolh_0", 15)
        .text("pr", 1)
        .add(figures(form14::lines()));
}

// `ver` is added here and not in `f14_med_5`, so the archive layouts built on that one do not get
// it.
Schema f14_med() {
    return f14_med_5().text("ver", 19);
}

Schema f14_med_55() {
    return header().add(figures(form14::outOfAreaLines()));
}

Schema med14_s_arx() {
    return f14_med_5().text("copy_0", 1).date("copy_date");
}

Schema med14_s() {
    return med14_s_arx().numbers({"sum_2009", "sum_2010"}, totalWidth, kopecks);
}

Schema med14_s_123() {
    return med14_s().only(form14::baseFields());
}

Schema f_med_ss() {
    return f14_med_5();
}

// Holds the same `form14::lines()` figures as `f14_med_5`, plus the section totals, but without
// the address and the signatories.
Schema f14_med_2015n() {
    return plannedFiguresHeader().add(figures(form14::lines() + form14::plannedSectionTotals()));
}

Schema f14_med_2015s() {
    return plannedFiguresHeader().add(figures(form14::outOfAreaLines()));
}

Schema f14_med_00011n() {
    return f14_med_2015s();
}

Schema comparison(int number) {
    FieldList columns = form14::comparedLines(number);
    // The loop walks a separate list, because `columns` grows meanwhile. For lines A and B the
    // order is A, B, then the programme column of A and that of B.
    for (const FieldName line : form14::comparedLines(number)) columns.push_back(form14::basicProgrammeColumn(line));
    return Schema().text("kod", 2).text("god", 4).text("kvart", 2).text("mes", 2).add(figures(columns));
}

Schema f14_lpu() {
    const FieldList payments = fieldsNamed(R"(
        s_cmo_p s_cmo_ds s_cmo_s s_cmo_itg  s_foms_p s_foms_ds s_foms_s s_foms_itg
        s_ing_p s_ing_ds s_ing_s s_ing_itg  sum_p sum_ds sum_s sum_itg)");
    // The name is 100 wide here and 54 in `header`, so only four fields are taken from there.
    // Taking the whole header would bring in the key, the name and the address a second time.
    return keyOnly()
        .text("lpu_name", fullNameWidth)
        .text("adr_poh", addressWidth)
        .add(header().only({"lpu_par", "tfoms_0", "tfoms_par", "data_ras"}))
        .text("prim_0", 50)
        .texts({"sdano", "reg_0", "otm_62"}, 1)
        .text("ohib_0", 10)
        .number("nom_por", 6)
        .numbers({"s_0", "t_0", "c_0"}, 2)
        .texts({"sn_0", "tn_0", "cn_0"}, 37)
        .add(figures(form14::structureCounts() + payments))
        // Nothing reads it, but the organisation edition refuses a directory of fewer than 64 fields.
        .text("rezerv", 1);
}

// The cells are 28 figures, column by column: `s_01_3` to `s_14_3`, then `s_01_4` to `s_14_4`.
Schema f14_f_lpu() {
    return keyOnly()
        .text("lpu_name", 150)
        .date("data_ras")
        .add(figures(numberedCells("s", {1, 14}, {3, 4})))
        .numbers({"s_0", "t_0", "c_0"}, 2)
        .text("tfoms_par", 10);
}

// Cut out of the directory's layout, so the widths follow `f14_lpu`. A count that is handed out
// has to exist there first.
Schema f14_med_str_s() {
    return f14_lpu().only(FieldList{"lpu_cod", "lpu_name", "data_ras"} + form14::handedOutStructureCounts());
}

Schema f14_med_str() {
    return f14_lpu()
        .only(FieldList{"lpu_cod", "lpu_name", "data_ras"} + form14::structureCounts())
        .add(figures(form14::reportedStructureCounts()));
}

// Carries the period but no `lpu_cod`; the organisation appears by its name.
Schema ohib_f14() {
    return Schema()
        .date("data_vvod")
        .text("str0", 15)
        .text("ohib", 150)
        .text("lpu_name", 60)
        .add(period())
        .texts({"zn_str_ekr", "zn_str_dbf"}, 60);
}

Schema pass_f14() {
    return Schema()
        .text("login", 6)
        .text("pass_salt", 32)
        .text("pass_hash", 64)
        .text("kod", 5)
        .text("naim", fullNameWidth)
        .text("adr", addressWidth)
        .number("par", 1);
}

}  // namespace ezu::schemas
