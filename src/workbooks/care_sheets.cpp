/*
 * Describes the five care sheets as data: each has its place in the workbook, its columns and its
 * lines, and `cells` crosses lines with columns to give each cell its address, store and field. A
 * column finds its field either through a member of the line, `volume` or `cost`, or through
 * `byLine`, which makes the name from the line number. An empty field name means that the cell
 * holds no figure.
 */
#include "workbooks/care_sheets.h"

#include <algorithm>

#include "db/grid_cells.h"

namespace ezu::workbooks {
namespace {

// Pointers to members, so the sheets can be described without a database at hand. The first two
// are used with the same field names: a line's `volume` belongs to `med14_s` in one column and to
// `med14_s_5` in the next.
constexpr Store total = &Database::med14_s;
constexpr Store basic = &Database::med14_s_5;
constexpr Store outOfArea = &Database::med14_s_55;

// Called with a line, each gives that member, so `column.field(line)` works alike for these and
// for the lambda from `byLine`.
constexpr auto volume = &CareLine::volume;
constexpr auto cost = &CareLine::cost;

/// An out-of-area field is named by its line: `staz_05_6`.
auto byLine(const char* prefix, int suffix, const std::vector<Span>& lines) {
    // The captures are copies because the lambda outlives this call. `prefix` is copied only as a
    // pointer, so it has to be a string literal or something that lives as long.
    return [=](const CareLine& line) {
        const auto holdsLine = [&](Span span) { return span.first <= line.number && line.number <= span.last; };
        return std::ranges::any_of(lines, holdsLine) ? numberedCell(prefix, line.number, suffix) : FieldName();
    };
}

const QString volumes = "Объем медицинской помощи";
const QString costs = "Стоимость оказанной помощи, руб.";
const QString inAll = "ВСЕГО";
const QString basicProgramme = "Баз.ОМС";
const QString insuredElsewhere = "Застрахованным на других территориях";

const QString children = "   из них: дети (0-17 лет включительно)";
const QString elderly = "   лица старше трудоспособного возраста";
const QString visitors = "   лица, застрахованные за пределами субъекта РФ";
const QString rehabilitation = "   по медицинской реабилитации";
const QString byInstructions = "   в том числе (по указаниям к этой строке формы)";

// clang-format off
CareSheet hospital() {
    return {4, 8, "Стационар", "Медицинская помощь в условиях круглосуточного стационара", "СТАЦИОНАРУ",
            {"staz_1", "staz_2", "staz_71", "staz_72"}, {
        {4, volumes, inAll,            total,     volume},
        {5, volumes, basicProgramme,   basic,     volume},
        {6, volumes, insuredElsewhere, outOfArea, byLine("staz", 6, {{5, 14}})},
        {7, costs,   inAll,            total,     cost},
        {8, costs,   basicProgramme,   basic,     cost},
        {9, costs,   insuredElsewhere, outOfArea, byLine("staz", 9, {{5, 9}})},
    }, {
        { 1, "Число коек на конец отчетного периода",   "койка",      "staz_3"},
        { 2, "   из них: для детей",                    "койка",      "staz_06"},
        { 3, "Число коек в среднем за отчетный период", "койка",      "staz_4"},
        { 4, "   из них: для детей",                    "койка",      "staz_4_1"},
        { 5, "Выбыло больных из стационара",            "человек",    "staz_5",    "staz_7"},
        { 6, children,                                  "человек",    "staz_09",   "staz_7_1"},
        { 7, elderly,                                   "человек",    "staz_5_1",  "staz_7_2"},
        { 8, rehabilitation,                            "человек",    "staz_8_4",  "staz_13_6"},
        { 9, visitors,                                  "человек",    "staz_5_2",  "staz_7_3"},
        {10, "Проведено выбывшими больными койко-дней", "койко-день", "staz_6"},
        {11, children,                                  "койко-день", "staz_11"},
        {12, elderly,                                   "койко-день", "staz_6_1"},
        {13, rehabilitation,                            "койко-день", "staz_13_4"},
        {14, visitors,                                  "койко-день", "staz_6_2"},
    }};
}

CareSheet polyclinic() {
    return {5, 7, "Поликлиника", "Медицинская помощь в амбулаторных условиях (без стоматологической)", "ПОЛИКЛИНИКЕ",
            {"amb_171"}, {
        {4, volumes, inAll,            total,     volume},
        {5, volumes, basicProgramme,   basic,     volume},
        {6, volumes, insuredElsewhere, outOfArea, byLine("amb", 6, {{15, 32}})},
        {7, costs,   inAll,            total,     cost},
        {8, costs,   basicProgramme,   basic,     cost},
        {9, costs,   insuredElsewhere, outOfArea, byLine("amb", 9, {{15, 32}})},
    }, {
        {15, "Посещения с профилактической целью", "посещение", "amb_13",   "amb_17"},
        {16, byInstructions,                       "посещение", "amb_14",   "amb_16_6"},
        {17, "   в центрах здоровья",              "посещение", "amb_23_4", "amb_17_6"},
        {18, children,                             "посещение", "amb_23",   "amb_17_1"},
        {19, "      из них: в центрах здоровья",   "посещение", "amb_23_3", "amb_17_4"},
        {20, elderly,                              "посещение", "amb_23_1", "amb_17_2"},
        {21, visitors,                             "посещение", "amb_23_2", "amb_17_3"},
        {22, "Посещения в неотложной форме",       "посещение", "amb_15",   "amb_22_6"},
        {23, byInstructions,                       "посещение", "amb_16",   "amb_27_3"},
        {24, children,                             "посещение", "amb_27",   "amb_24_6"},
        {25, elderly,                              "посещение", "amb_27_1", "amb_25_6"},
        {26, visitors,                             "посещение", "amb_27_2", "amb_26_6"},
        {27, "Обращения по поводу заболевания",    "обращение", "amb_28",   "amb_24"},
        {28, byInstructions,                       "обращение", "amb_28_1", "amb_28_6"},
        {29, children,                             "обращение", "amb_28_2", "amb_29_6"},
        {30, elderly,                              "обращение", "amb_28_3", "amb_30_6"},
        {31, rehabilitation,                       "обращение", "amb_28_4", "amb_31_6"},
        {32, visitors,                             "обращение", "amb_28_5", "amb_32_6"},
    }};
}

CareSheet dentistry() {
    return {6, 7, "Стоматология", "Стоматологическая помощь", "СТОМАТОЛОГИИ", {"stom_221"}, {
        {4, volumes, inAll,          total, volume},
        {5, volumes, basicProgramme, basic, volume},
        {6, costs,   inAll,          total, cost},
        {7, costs,   basicProgramme, basic, cost},
    }, {
        {33, "Посещения с профилактической целью",  "посещение", "stom_20",   "stom_22"},
        {34, children,                              "посещение", "stom_35",   "stom_22_1"},
        {35, elderly,                               "посещение", "stom_35_1", "stom_22_2"},
        {36, visitors,                              "посещение", "stom_35_2", "stom_22_3"},
        {37, "Посещения в неотложной форме",        "посещение", "stom_37_4", "stom_37_6"},
        {38, children,                              "посещение", "stom_38_4", "stom_38_6"},
        {39, elderly,                               "посещение", "stom_39_4", "stom_39_6"},
        {40, visitors,                              "посещение", "stom_40_4", "stom_40_6"},
        {41, "Обращения по поводу заболевания",     "обращение", "stom_41_4", "stom_41_6"},
        {42, children,                              "обращение", "stom_42_4", "stom_42_6"},
        {43, elderly,                               "обращение", "stom_43_4", "stom_43_6"},
        {44, visitors,                              "обращение", "stom_44_4", "stom_44_6"},
        {45, "Объем фактически выполненной работы", "УЕТ",       "stom_21",   "stom_35_3"},
    }};
}

CareSheet dayHospital() {
    const QString figures = "Значение показателя";
    return {7, 8, "Дневной стационар", "Медицинская помощь в дневных стационарах всех типов", "ДН.СТАЦИОНАРУ", {}, {
        {4, figures,          inAll,           total,     volume},
        {5, figures,          basicProgramme,  basic,     volume},
        {6, insuredElsewhere, "Графа 7 формы", outOfArea, byLine("ds_by", 7, {{50, 68}}), 64},
        {7, insuredElsewhere, "Графа 8 формы", outOfArea, byLine("ds_by", 8, {{46, 47}, {50, 68}})},
        {8, insuredElsewhere, "Графа 9 формы", outOfArea, byLine("ds_by", 9, {{46, 47}, {50, 68}})},
    }, {
        {46, "Число дневных стационаров",                      "единица",       "ds_by_24"},
        {47, "   из них: оказывающих помощь детям",            "единица",       "ds_by_40"},
        {48, "Число мест на конец отчетного периода",          "место",         "ds_by_25"},
        {49, "Число мест в среднем за отчетный период",        "место",         "ds_by_26"},
        {50, "Выбыло больных",                                 "человек",       "ds_by_27"},
        {51, children,                                         "человек",       "ds_by_44"},
        {52, elderly,                                          "человек",       "ds_by_27_1"},
        {53, rehabilitation,                                   "человек",       "ds_by_27_3"},
        {54, visitors,                                         "человек",       "ds_by_27_2"},
        {55, "Проведено выбывшими больными пациенто-дней",     "пациенто-день", "ds_by_28"},
        {56, children,                                         "пациенто-день", "ds_by_46"},
        {57, elderly,                                          "пациенто-день", "ds_by_28_1"},
        {58, rehabilitation,                                   "пациенто-день", "ds_by_28_3"},
        {59, visitors,                                         "пациенто-день", "ds_by_28_2"},
        {60, "Стоимость оказанной медицинской помощи",         "рубль",         "ds_by_29"},
        {61, children,                                         "рубль",         "ds_by_29_1"},
        {62, elderly,                                          "рубль",         "ds_by_29_2"},
        {63, rehabilitation,                                   "рубль",         "ds_by_29_4"},
        {64, visitors,                                         "рубль",         "ds_by_29_3"},
        {65, "Стационары при поликлиниках: пролечено больных", "человек",       "ds_apy_34"},
        {66, "   дней лечения",                                "день",          "ds_apy_35"},
        {67, "   стоимость оказанной помощи",                  "рубль",         "ds_apy_36"},
        {68, "   стоимость оплаченной помощи",                 "рубль",         "ds_apy_361"},
    }};
}

CareSheet ambulance() {
    const QString figures = "Значение показателя";
    return {8, 7, "Скорая помощь", "Скорая медицинская помощь и иные виды помощи", "СКОРОЙ ПОМОЩИ", {}, {
        {5, figures, inAll,          total, volume},
        {6, figures, basicProgramme, basic, volume},
    }, {
        {69, "Число выполненных вызовов скорой помощи", "вызов",   "s_dom_425"},
        {70, children,                                  "вызов",   "s_dom_45_1"},
        {71, elderly,                                   "вызов",   "s_dom_45_2"},
        {72, visitors,                                  "вызов",   "s_dom_46_1"},
        {73, "Число обслуженных лиц",                   "человек", "s_dom_46"},
        {74, children,                                  "человек", "s_dom_46_2"},
        {75, elderly,                                   "человек", "s_dom_46_3"},
        {76, visitors,                                  "человек", "s_dom_46_4"},
        {77, "Стоимость скорой медицинской помощи",     "рубль",   "s_dom_422"},
        {78, children,                                  "рубль",   "s_dom_423"},
        {79, elderly,                                   "рубль",   "s_dom_424"},
        {80, visitors,                                  "рубль",   "s_dom_46_5"},
        {81, "Стоимость иных видов медицинской помощи", "рубль",   "s_dom_421"},
    }};
}
// clang-format on

}  // namespace

// Gives a cell for every pair of line and column, row by row. Those without a field are kept,
// because the blank form draws them as unused. The hospital's 14 lines and 6 columns give 84
// cells.
std::vector<CareCell> CareSheet::cells() const {
    std::vector<CareCell> all;
    // Rows are counted, not stored: a line inserted or left out moves all lines below it by one
    // row.
    for (int row = firstRow; const CareLine& line : lines) {
        for (const CareColumn& column : columns) {
            const FieldName field = column.field(line);
            const bool isExported = !field.isEmpty() && line.number <= column.lastExportedLine;
            all.push_back({{position, row, column.number}, column.store, field, isExported});
        }
        ++row;
    }
    return all;
}

const std::array<CareSheet, 5>& careSheets() {
    // Built once, on the first call. The order has to match the positions 4 to 8 given in the
    // sheets, since the blank form appends its care sheets in this order while `cells` takes
    // addresses from the positions.
    static const std::array sheets{hospital(), polyclinic(), dentistry(), dayHospital(), ambulance()};
    return sheets;
}

}  // namespace ezu::workbooks
