#pragma once

#include "platform/table/schema.h"

/// The columns of every table of the system, one function for each layout.
namespace ezu::schemas {

// Form No. 14, the directory, section 1 and form No. 62.
Schema f14_med();      // f14_med
Schema f14_med_5();    // f14_med_5, f14_med_foms, f14_med_foms5
Schema f14_med_55();   // f14_med_55, f14_med_foms55, med14_s_55
Schema med14_s();      // med14_s, med14_s_5
Schema med14_s_arx();  // med14_s_arx, med14_s_arx5
Schema med14_s_123();  // OUT_123/MED14_S_123
Schema f_med_ss();
Schema keyOnly();               // f14_med_sb, oms_2017, f14_lpu_ds
Schema f14_med_2015n();         // f14_med_2015n, f14_med_2015v
Schema f14_med_2015s();         // f14_med_2015s, f14_med_2015w
Schema f14_med_00011n();        // f14_med_00011n, f14_med_00011n_mo, f14_med_00011nn
Schema comparison(int number);  // f14_med_0001 to f14_med_0004, f14_med_00011 to f14_med_00041
Schema f14_lpu();
Schema f14_f_lpu();  // f14_f_lpu, f14_f_lpu_s
Schema f14_med_str();
Schema f14_med_str_s();
Schema ohib_f14();
Schema pass_f14();
Schema s_0_0();   // s_0_0, s_0_0p, r_0_0
Schema s_0_0a();  // s_0_0a, s_0_0ap, r_0_0a
Schema s_3_0();   // s_3_0, r_3_0
Schema s_4_0();   // s_4_0, r_4_0
// Each of these also serves its work copy (r_) and its twins with "g" or "b".
Schema s_62_1();
Schema s_62_11();
Schema s_62_2();
Schema s_62_3();
Schema s_62_4();
Schema s_62_5();
Schema s_62_51();
Schema s_62_6();
Schema f62_r1();
Schema f62_r2();
Schema f62_r7();
Schema f62_r2_r7();

// Planned volumes, payments, statistics and protocols.
Schema st_nr_s();  // st_nr_s, st_nr_s5 to st_nr_s9, st_nr_15
Schema st_nr_s_foms();
Schema nr();  // NR201812, NR202006
Schema smo_itg_2009();
Schema tfoms_2009();
Schema tfoms_2008();
Schema st_nr_s_0();
Schema koiki();
Schema lpu9();
Schema dt0000();
Schema spr_124_bux();
Schema prom_f14();
Schema stat_1();
Schema lpu_otd_101();
Schema lpu_otd_132();
Schema lpu_otd_138();
Schema lpu_otd_248();
Schema lpu_otd_351();
Schema lpu_otd_1p();
Schema lpu_otd_2ds();
Schema lpu_otd_3s();
Schema lpu_otd_4sp();
Schema lpu_norm();
Schema r_u_62_02();
Schema usl0();
Schema f14_mtr_00011n();    // f14_mtr_00011n, f14_mtr_00011n_mo
Schema f14_med_lpu_otd9();  // the seven department totals
Schema f14_med_lpu_otd9101();
Schema svodka_norm();
Schema svodka_norm0();
Schema nr_00();
Schema st_00();
Schema otdlpu();

}  // namespace ezu::schemas
