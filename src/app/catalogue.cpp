/*
 * Lists the database tables each edition works with, in a fixed order, and finds one by name. One
 * array describes every area: its member of Database, name, schema function, field list, label and
 * treatment at start. A second array replaces some of these descriptions for the organisation
 * edition. arranged() joins an edition's order of area numbers to the descriptions, and
 * catalogue() keeps both finished lists while the program runs. findInCatalogue() searches only
 * the list of the edition asked for, so a table can be known to one edition and not to the other.
 */
#include "app/catalogue.h"

#include <algorithm>
#include <span>

#include "db/schemas.h"

namespace ezu {
namespace {

using enum CatalogueEntry::AtStart;

// Field names are parted by spaces within one string, and their order is part of the value. The
// constant is shared by the tables that hold rows for an organisation and a period, among them
// med14_s, its arx table and the numbered s_ and r_ tables, so a change here reaches all of them
// at once. Tables with one row for an organisation name lpu_cod alone instead.
constexpr auto submission = "lpu_cod god_0 kvart mes_0";
// Used by st_nr_s and st_nr_s_foms. Sharing the st_nr_s schema does not imply this list: st_nr_15
// has the same schema but names n4 only, and st_nr_s5 to st_nr_s9 name no fields and are marked
// Emptied.
constexpr auto volume = "n4 otd_cod otd_type";
// Belongs to area 68 alone, in the common description and in the organisation variant. The two
// differ in the file they name, NR202006 against NR201812, and sharing the constant keeps their
// field lists the same.
constexpr auto norm = "mo_cod otd_cod otd_type otd_name kateg";
// These are the three fields that addDepartment() in the sample tables sets on each row it adds.
// The lpu_otd_ tables under IMPORT share the list; lpu_norm also needs otd_type and so spells out
// its own.
constexpr auto department = "n4 otd kateg";

// Makes a function without parameters out of one that needs a number. An entry holds its schema as
// a plain function to be called later, so the number has to be fixed in the type: comparison<3>
// stands in area 63 and calls schemas::comparison(3). A lambda that captured the number could not
// be converted to such a function.
template <int number>
Schema comparison() {
    return schemas::comparison(number);
}

// The percentages are labels that users know, not a measure of the work done.
constexpr CatalogueEntry entries[]{
    {1, &Database::med14_s_arx, "med14_s_arx", schemas::med14_s_arx, submission, "fx14_arx ----> 10%"},
    {2, &Database::med14_s, "med14_s", schemas::med14_s, submission, "fx14 ----> 13%"},
    {3, &Database::f14_med_sb, "f14_med_sb", schemas::keyOnly, submission, "fx14_0 ----> 30%"},
    {4, &Database::f14_lpu, "f14_lpu", schemas::f14_lpu, submission, "fx14_1 ----> 80%"},
    {5, &Database::f_med_ss, "f_med_ss", schemas::f_med_ss, "lpu_cod", "fx14_5 ----> 15%", Emptied},
    {6, &Database::s_3_0, "s_3_0", schemas::s_3_0, submission, " ----> 60%"},
    {7, &Database::f14_f_lpu, "F14_F_LPU", schemas::f14_f_lpu, "lpu_cod", "fx14_5 ----> 15%"},
    {16, &Database::prom_f14, "prom_f14", schemas::prom_f14},
    {17, &Database::st_nr_s, "st_nr_s", schemas::st_nr_s, volume, "fx14 ----> 20%"},
    {18, &Database::koiki, "koiki", schemas::koiki, "codlpu", "fx14 ----> 25%"},
    {22, &Database::f14_med, "f14_med", schemas::f14_med, "", "", Emptied},
    {23, &Database::ohib_f14, "ohib_f14", schemas::ohib_f14, "", "", Emptied},
    {24, &Database::s_62_3b, "s_62_3b", schemas::s_62_3, submission, " ----> 40%"},
    {25, &Database::s_4_0, "s_4_0", schemas::s_4_0, submission, " ----> 40%"},
    {26, &Database::r_3_0, "r_3_0", schemas::s_3_0, submission, " ----> 20%"},
    {27, &Database::st_nr_s_foms, "st_nr_s_foms", schemas::st_nr_s_foms, volume, "fx14 ----> 22%"},
    {28, &Database::f14_med_foms, "f14_med_foms", schemas::f14_med_5, submission, "fx14 ----> 25%"},
    {29, &Database::r_u_62_02, "IMPORT/R_U_62_02", schemas::r_u_62_02, "kod", " ----> 20%"},
    {30, &Database::r_4_0, "r_4_0", schemas::s_4_0, submission, " ----> 20%"},
    {31, &Database::r_62_3b, "r_62_3b", schemas::s_62_3, submission, " ----> 20%"},
    {35, &Database::lpu9, "lpu9", schemas::lpu9, "n4", "lpu9 ----> 5%"},
    {36, &Database::dt0000, "dt0000", schemas::dt0000, "codlpu", "dt ----> 8%"},
    {37, &Database::smo_itg_2009, "smo_itg_2009", schemas::smo_itg_2009, "kod", "smo ----> 9%"},
    {38, &Database::tfoms_2009, "tfoms_2009", schemas::tfoms_2009, "cod", "tfoms ----> 9.5%"},
    {39, &Database::f14_med_str, "f14_med_str", schemas::f14_med_str},
    {40, &Database::f14_f_lpu_s, "f14_F_LPU_s", schemas::f14_f_lpu},
    {41, &Database::f14_lpu_ds, "f14_lpu_ds", schemas::keyOnly, "lpu_cod", "fx14_1 ----> 80%"},
    {42, &Database::f14_med_00011n_mo, "f14_med_00011N_mo", schemas::f14_med_00011n, "lpu_cod"},
    {43, &Database::f14_mtr_00011n_mo, "f14_mtr_00011N_mo", schemas::f14_mtr_00011n, "lpu_cod"},
    {47, &Database::st_nr_15, "st_nr_15", schemas::st_nr_s, "n4", "fx14 ----> 20%"},
    {52, &Database::med14_s_5, "med14_s_5", schemas::med14_s, submission, "fx14 ----> 12%"},
    {53, &Database::f14_med_5, "f14_med_5", schemas::f14_med_5, "", "", Emptied},
    {54, &Database::f14_med_foms5, "f14_med_foms5", schemas::f14_med_5, "", "", Emptied},
    {55, &Database::med14_s_arx5, "med14_s_arx5", schemas::med14_s_arx, submission, "fx14_arx5 ----> 12%"},
    {57, &Database::st_nr_s5, "st_nr_s5", schemas::st_nr_s, "", "", Emptied},
    {58, &Database::st_nr_s6, "st_nr_s6", schemas::st_nr_s, "", "", Emptied},
    {59, &Database::st_nr_s7, "st_nr_s7", schemas::st_nr_s, "", "", Emptied},
    {60, &Database::st_nr_s8, "st_nr_s8", schemas::st_nr_s, "", "", Emptied},
    {61, &Database::f14_med_00011, "f14_med_00011", comparison<1>, "", "", Emptied},
    {62, &Database::f14_med_00021, "f14_med_00021", comparison<2>, "", "", Emptied},
    {63, &Database::f14_med_00031, "f14_med_00031", comparison<3>, "", "", Emptied},
    {64, &Database::f14_med_00041, "f14_med_00041", comparison<4>, "", "", Emptied},
    {65, &Database::f14_med_00011n, "f14_med_00011N", schemas::f14_med_00011n, "lpu_cod"},
    {66, &Database::f14_mtr_00011n, "f14_mtr_00011N", schemas::f14_mtr_00011n, "lpu_cod"},
    {67, &Database::f14_med_2015n, "f14_med_2015N", schemas::f14_med_2015n, "lpu_cod"},
    {68, &Database::nr, "IMPORT/NR202006", schemas::nr, norm, " ----> 15%"},
    {69, &Database::f14_med_2015v, "f14_med_2015v", schemas::f14_med_2015n, "lpu_cod", " ----> 20%"},
    {70, &Database::f14_med_2015s, "f14_med_2015s", schemas::f14_med_2015s, "lpu_cod", " ----> 20%"},
    {71, &Database::f14_med_2015w, "f14_med_2015w", schemas::f14_med_2015s, "lpu_cod", " ----> 20%"},
    {73, &Database::f14_med_55, "f14_med_55", schemas::f14_med_55, "", "", Emptied},
    {74, &Database::f14_med_foms55, "f14_med_foms55", schemas::f14_med_55, "", "", Emptied},
    {75, &Database::med14_s_55, "med14_s_55", schemas::f14_med_55, submission, "fx14 ----> 12%"},
    {81, &Database::usl0, "USL0", schemas::usl0, "usl_cod_t kateg cod_otd", " ----> 10%"},
    {84, &Database::s_0_0p, "s_0_0P", schemas::s_0_0, submission, " ----> 40%"},
    {86, &Database::s_0_0ap, "s_0_0aP", schemas::s_0_0a, submission, " ----> 40%"},
    {88, &Database::svodka_norm, "svodka_norm", schemas::svodka_norm},
    {89, &Database::svodka_norm0, "svodka_norm0", schemas::svodka_norm0},
    {91, &Database::r_0_0, "r_0_0", schemas::s_0_0, submission, " ----> 20%"},
    {94, &Database::s_0_0, "s_0_0", schemas::s_0_0, submission, " ----> 40%"},
    {95, &Database::r_0_0a, "r_0_0a", schemas::s_0_0a, submission, " ----> 20%"},
    {96, &Database::s_0_0a, "s_0_0a", schemas::s_0_0a, submission, " ----> 40%"},
    {97, &Database::r_62_6, "r_62_6", schemas::s_62_6, submission, " ----> 20%"},
    {98, &Database::s_62_6, "s_62_6", schemas::s_62_6, submission, " ----> 40%"},
    {99, &Database::r_62_2, "r_62_2", schemas::s_62_2, submission, " ----> 20%"},
    {100, &Database::s_62_2, "s_62_2", schemas::s_62_2, submission, " ----> 40%"},
    {101, &Database::spr_124_bux, "spr_124_bux", schemas::spr_124_bux, "cd", " ----> 10%"},
    {102, &Database::r_62_3, "r_62_3", schemas::s_62_3, submission, " ----> 20%"},
    {103, &Database::s_62_3, "s_62_3", schemas::s_62_3, submission, " ----> 40%"},
    {104, &Database::r_62_1, "r_62_1", schemas::s_62_1, submission, " ----> 20%"},
    {105, &Database::s_62_1, "s_62_1", schemas::s_62_1, submission, " ----> 40%"},
    {106, &Database::r_62_11, "r_62_11", schemas::s_62_11, submission, " ----> 20%"},
    {107, &Database::s_62_11, "s_62_11", schemas::s_62_11, submission, " ----> 40%"},
    {108, &Database::r_62_4, "r_62_4", schemas::s_62_4, submission, " ----> 20%"},
    {109, &Database::s_62_4, "s_62_4", schemas::s_62_4, submission, " ----> 40%"},
    {110, &Database::r_62_5, "r_62_5", schemas::s_62_5, submission, " ----> 20%"},
    {111, &Database::stat_1, "IMPORT/stat_1", schemas::stat_1, "kod", " ----> 15%"},
    {112, &Database::lpu_otd_138, "IMPORT/lpu_otd_138", schemas::lpu_otd_138, department, " ----> 15%"},
    {113, &Database::lpu_otd_248, "IMPORT/lpu_otd_248", schemas::lpu_otd_248, department, " ----> 15%"},
    {114, &Database::lpu_otd_351, "IMPORT/lpu_otd_351", schemas::lpu_otd_351, department, " ----> 15%"},
    {115, &Database::lpu_otd_101, "IMPORT/lpu_otd_101", schemas::lpu_otd_101, department, " ----> 15%"},
    {116, &Database::lpu_otd_3s, "IMPORT/lpu_otd_3S", schemas::lpu_otd_3s, department, " ----> 15%"},
    {117, &Database::lpu_otd_132, "IMPORT/lpu_otd_132", schemas::lpu_otd_132, department, " ----> 15%"},
    {118, &Database::r_62_51, "r_62_51", schemas::s_62_51, submission, " ----> 20%"},
    {119, &Database::s_62_51, "s_62_51", schemas::s_62_51, submission, " ----> 40%"},
    {120, &Database::s_62_5, "s_62_5", schemas::s_62_5, submission, " ----> 40%"},
    {121, &Database::lpu_otd_1p, "IMPORT/lpu_otd_1P", schemas::lpu_otd_1p, department, " ----> 75%"},
    {122, &Database::lpu_otd_2ds, "IMPORT/lpu_otd_2DS", schemas::lpu_otd_2ds, department, " ----> 75%"},
    {123, &Database::lpu_otd_4sp, "IMPORT/lpu_otd_4SP", schemas::lpu_otd_4sp, department, " ----> 75%"},
    {124, &Database::lpu_norm, "IMPORT/lpu_norm", schemas::lpu_norm, "n4 otd otd_type kateg", " ----> 75%"},
    {200, &Database::f62_r1, "f62_r1", schemas::f62_r1},
    {201, &Database::f62_r2, "f62_r2", schemas::f62_r2},
    {202, &Database::f62_r7, "f62_r7", schemas::f62_r7},
    {203, &Database::f62_r2_r7, "f62_r2_r7", schemas::f62_r2_r7},
    {206, &Database::st_nr_s9, "st_nr_s9", schemas::st_nr_s, "", "", Emptied},
    {207, &Database::f14_med_00011nn, "f14_med_00011NN", schemas::f14_med_00011n, "", "", Emptied},
    {208, &Database::f14_med_lpu_otd9, "f14_med_LPU_OTD9", schemas::f14_med_lpu_otd9, "", "", Emptied},
    {209, &Database::f14_med_lpu_otd9d, "f14_med_LPU_OTD9D", schemas::f14_med_lpu_otd9, "", "", Emptied},
    {210, &Database::f14_med_lpu_otd9118, "f14_med_LPU_OTD9118", schemas::f14_med_lpu_otd9, "", "", Emptied},
    {211, &Database::f14_med_lpu_otd9351, "f14_med_LPU_OTD9351", schemas::f14_med_lpu_otd9, "", "", Emptied},
    {212, &Database::f14_med_lpu_otd9101, "f14_med_LPU_OTD9101", schemas::f14_med_lpu_otd9101, "", "", Emptied},
    {213, &Database::f14_med_lpu_otd9248, "f14_med_LPU_OTD9248", schemas::f14_med_lpu_otd9, "", "", Emptied},
    {214, &Database::f14_med_lpu_otd9348, "f14_med_LPU_OTD9348", schemas::f14_med_lpu_otd9, "", "", Emptied},
    {215, &Database::f14_med_lpu_otd118, "f14_med_LPU_OTD118", schemas::f14_med_lpu_otd9, "", "", Emptied},
    {223, &Database::oms_2017, "oms_2017", schemas::keyOnly, "lpu_cod"},
    {301, &Database::r_62_6g, "r_62_6G", schemas::s_62_6, submission, " ----> 20%"},
    {302, &Database::s_62_6g, "s_62_6G", schemas::s_62_6, submission, " ----> 40%"},
    {303, &Database::r_62_2g, "r_62_2G", schemas::s_62_2, submission, " ----> 20%"},
    {304, &Database::s_62_2g, "s_62_2G", schemas::s_62_2, submission, " ----> 40%"},
    {305, &Database::r_62_3g, "r_62_3G", schemas::s_62_3, submission, " ----> 20%"},
    {306, &Database::s_62_3g, "s_62_3G", schemas::s_62_3, submission, " ----> 40%"},
    {307, &Database::r_62_4g, "r_62_4G", schemas::s_62_4, submission, " ----> 20%"},
    {308, &Database::s_62_4g, "s_62_4G", schemas::s_62_4, submission, " ----> 40%"},
    {309, &Database::r_62_5g, "r_62_5G", schemas::s_62_5, submission, " ----> 20%"},
    {310, &Database::s_62_5g, "s_62_5G", schemas::s_62_5, submission, " ----> 40%"},
    {311, &Database::r_62_51g, "r_62_51G", schemas::s_62_51, submission, " ----> 20%"},
    {312, &Database::s_62_51g, "s_62_51G", schemas::s_62_51, submission, " ----> 40%"},
};

/// Where the organisation edition treats an area in its own way.
constexpr CatalogueEntry organisationVariants[]{
    {2, &Database::med14_s, "med14_s", schemas::med14_s, submission, "fx14 ----> 10%"},
    {5, &Database::f_med_ss, "f_med_ss", schemas::f_med_ss, "lpu_cod", "fx14_5 ----> 12%", Emptied},
    {17, &Database::st_nr_s, "st_nr_s", schemas::st_nr_s, volume},
    {65, &Database::f14_med_00011n, "f14_med_00011N", schemas::f14_med_00011n, "", "", Emptied},
    {68, &Database::nr, "IMPORT/NR201812", schemas::nr, norm, " ----> 15%"},
    {81, &Database::usl0, "USL0", schemas::usl0, "usl_cod_t usl_norm", " ----> 10%"},
};

// clang-format off
constexpr int organisationOrder[]{
    // The sequence is the result: arranged() keeps it as it stands and sorts nothing, so moving a
    // number moves its table in the catalogue. It does not follow the numbers, as 120 before 118
    // and 119 shows. An area left out is unknown to this edition, as are 1, 7 and 122 to 124, and
    // findInCatalogue() will not find it here. Adding a table for this edition therefore takes
    // both a description above and a number in this list.
    67, 69, 70, 71, 81, 101,
    68, 111, 112, 113, 114, 115, 116, 117, 29, 121,
    91, 94, 95, 96, 97, 98, 24, 25, 6, 31, 30, 26, 99, 100, 102, 103,
    301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 104, 105, 106, 107, 108, 109, 110, 120, 118, 119,
    65, 66, 42, 43, 88, 35, 36, 37, 38, 2, 52, 75, 5, 47, 17, 18,
    23, 22, 53, 73, 3, 4, 57, 58, 59, 60, 206, 16, 39,
};

// The fund edition has no variants, so each number here leads straight to the common description.
// Changing a common entry changes this edition at once, but the organisation edition only where no
// variant covers that area.
constexpr int fundOrder[]{
    // Areas 42 and 47 are the only described ones missing here; they belong to the organisation
    // edition alone. A number must stand in the list just once, since arranged() does not look for
    // repeats and would enter the table twice.
    223, 43, 24, 25, 6, 31, 30, 26, 81, 101,
    111, 112, 113, 114, 115, 116, 117, 29, 121, 122, 123, 124, 68,
    91, 94, 95, 96, 84, 86, 97, 98, 99, 100, 102, 103,
    301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 104, 105, 106, 107, 108, 109, 110, 120, 118, 119,
    200, 201, 202, 203, 88, 89, 35, 36, 37, 38, 1, 55, 2, 7, 5, 17, 27, 18, 28, 3, 4, 41, 23, 22, 16, 39, 40,
    52, 75, 53, 54, 73, 74, 57, 58, 59, 60, 206, 65, 207, 208, 209, 210, 211, 212, 213, 214, 215,
    66, 67, 69, 70, 71, 61, 62, 63, 64,
};
// clang-format on

std::vector<CatalogueEntry> arranged(std::span<const int> order, std::span<const CatalogueEntry> variants = {}) {
    // Entries are copied into the result, so the finished list stands on its own and does not
    // point back into the arrays.
    std::vector<CatalogueEntry> result;
    for (const int area : order) {
        // A variant wins over the common description. With the default empty span nothing is
        // found, and every area falls through to the common one.
        const auto variant = std::ranges::find(variants, area, &CatalogueEntry::area);
        // The chosen description is taken whole; nothing is merged. For area 65 the organisation
        // edition thus gets Emptied and no field list, while the fund edition gets lpu_cod. A
        // variant must therefore repeat the parts that stay the same, such as the table and
        // schema. The common search is not tested for failure, so every number in an order needs
        // an entry in the common array or among its variants.
        result.push_back(variant != variants.end() ? *variant
                                                   : *std::ranges::find(entries, area, &CatalogueEntry::area));
    }
    return result;
}

}  // namespace

// The reference stays good until the program ends, and the list never changes after it is built,
// so callers may keep pointers to its entries.
const std::vector<CatalogueEntry>& catalogue(Edition edition) {
    // Both lists are built on the first call, whichever edition it asks for, and reused from then
    // on. Initialisation of a local static is guarded by the language, so two threads calling at
    // once still build each list once.
    static const auto organisation = arranged(organisationOrder, organisationVariants);
    static const auto fund = arranged(fundOrder);
    // Any edition other than Fund gets the organisation list.
    return edition == Edition::Fund ? fund : organisation;
}

// The pointer leads into the lasting list of that edition, so the caller must not delete it. The
// same name can give different entries for the two editions: med14_s has the label with 10% for an
// organisation and 13% for the fund.
const CatalogueEntry* findInCatalogue(Edition edition, const QString& name) {
    for (const CatalogueEntry& entry : catalogue(edition)) {
        // Letter case is ignored because the names mix it, as in f14_med_00011N. The whole name
        // has to agree, which keeps apart names that differ by an ending, such as f14_med_00011
        // and f14_med_00011N.
        if (entry.name().compare(name, Qt::CaseInsensitive) == 0) return &entry;
    }
    // Also the answer for a table that only the other edition has, so callers must test for null
    // before using the entry.
    return nullptr;
}

}  // namespace ezu
