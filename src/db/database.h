#pragma once

#include "platform/table/table.h"

namespace ezu {

/// The tables that the start-up opens, under their file names. Those of the other edition stay closed.
struct Database {
    // Form No. 14: stores, archive stores, edit buffers, summary buffers
    Table f14_med, f14_med_5, f14_med_55, f14_med_foms, f14_med_foms5, f14_med_foms55, f14_med_sb, f_med_ss, med14_s,
        med14_s_5, med14_s_55, med14_s_arx, med14_s_arx5;

    // The directory, settings and error list
    Table f14_f_lpu, f14_f_lpu_s, f14_lpu, f14_lpu_ds, f14_med_str, ohib_f14, oms_2017, prom_f14;

    // Planned volumes, payments and beds; `nr` is the edition's planned-volume input file
    Table dt0000, koiki, lpu9, nr, smo_itg_2009, spr_124_bux, st_nr_15, st_nr_s, st_nr_s5, st_nr_s6, st_nr_s7, st_nr_s8,
        st_nr_s9, st_nr_s_foms, svodka_norm, svodka_norm0, tfoms_2009, usl0;

    // Imported statistics and their totals
    Table f14_med_lpu_otd118, f14_med_lpu_otd9, f14_med_lpu_otd9101, f14_med_lpu_otd9118, f14_med_lpu_otd9248,
        f14_med_lpu_otd9348, f14_med_lpu_otd9351, f14_med_lpu_otd9d, lpu_norm, lpu_otd_101, lpu_otd_132, lpu_otd_138,
        lpu_otd_1p, lpu_otd_248, lpu_otd_2ds, lpu_otd_351, lpu_otd_3s, lpu_otd_4sp, stat_1;

    // Normatives in the shape of the form, and comparison rows
    Table f14_med_00011, f14_med_00011n, f14_med_00011n_mo, f14_med_00011nn, f14_med_00021, f14_med_00031,
        f14_med_00041, f14_med_2015n, f14_med_2015s, f14_med_2015v, f14_med_2015w, f14_mtr_00011n, f14_mtr_00011n_mo;

    // Section 1 and form No. 62: work copies (r_), stores (s_), results
    Table f62_r1, f62_r2, f62_r2_r7, f62_r7, r_0_0, r_0_0a, r_3_0, r_4_0, r_62_1, r_62_11, r_62_2, r_62_2g, r_62_3,
        r_62_3b, r_62_3g, r_62_4, r_62_4g, r_62_5, r_62_51, r_62_51g, r_62_5g, r_62_6, r_62_6g, r_u_62_02, s_0_0,
        s_0_0a, s_0_0ap, s_0_0p, s_3_0, s_4_0, s_62_1, s_62_11, s_62_2, s_62_2g, s_62_3, s_62_3b, s_62_3g, s_62_4,
        s_62_4g, s_62_5, s_62_51, s_62_51g, s_62_5g, s_62_6, s_62_6g;
};

/// Names one of the tables in a list of rules or steps: `db.*table`.
using TableOf = Table Database::*;

}  // namespace ezu
