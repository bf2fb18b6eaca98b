#pragma once

#include "app/session.h"
#include "statistics/normative_statement.h"
#include "statistics/volume_statement.h"

// The statements that the statistics buttons run. Each refills its table in the folder `stat` from an input file and
// previews a layout over it.
namespace ezu::statistics {

struct NormativeStatement {
    const char* layout;
    NormativeRows rows;
    const char* notFoundText;
};

struct VolumeStatement {
    const char* layout;
    VolumeRows rows;
};

/// Where the button stands. The panels' work on the organisation picked in the list, the form's on its own.
enum class Place { FundPanel, EarlierPanel, EntryForm };

/// `statement(paidTotals, Place::EntryForm)` is a button's action.
Action statement(const NormativeStatement& variant, Place place = Place::FundPanel);
Action statement(const VolumeStatement& variant, Place place = Place::FundPanel);

/// Starts at organisation "01", and leaves the file's last one as the picked organisation.
void showRegionalNormatives(Session& session);
void showRegionalPaid(Session& session);

inline constexpr auto notFound = "НЕ НАЙДЕН ДАННЫЙ ЛПУ в NR";
inline constexpr auto notThere = "НЕТ ДАННОГО ЛПУ в NR";

// clang-format off
inline constexpr NormativeStatement
    normativeDetail        {"stat_f14_01",     {Departments::All},                                notFound},
    normativeTotals        {"stat_f14_01",     {Departments::Dentistry},                          notThere},
    normativeCorrection    {"stat_f14_01-KOR", {Departments::All},                                notFound},
    normativeByType        {"stat_f14_01W",    {Departments::All, CareTypes::ShownOnCategories},  notFound},
    normativeByTypeTotals  {"stat_f14_01",     {Departments::Dentistry, CareTypes::Shown},        notThere},
    // of the earlier panel
    plainNormativeDetail   {"stat_f14_01",     {Departments::All},                                notThere},
    plainNormativeTotals   {"stat_f14_01",     {Departments::None},                               notThere};

inline constexpr VolumeStatement
    acceptedDetail      {"stat_f14_02",    {Volumes::Accepted, Listed::ByInsurer, Totals::Brief}},
    acceptedTotals      {"stat_f14_02",    {Volumes::Accepted, Listed::None, Totals::Full}},
    paidDetail          {"stat_f14_03",    {Volumes::Paid, Listed::ByInsurerAndOutOfArea, Totals::Brief}},
    paidTotals          {"stat_f14_03",    {Volumes::Paid, Listed::OutOfArea, Totals::Full}},
    laterAcceptedDetail {"stat_f14_02",    {Volumes::Accepted, Listed::ByInsurer, Totals::Brief, FileLayout::Later}},
    laterAcceptedTotals {"stat_f14_02-06", {Volumes::Accepted, Listed::None, Totals::Full, FileLayout::Later}},
    laterPaidDetail     {"stat_f14_03",    {Volumes::Paid, Listed::ByInsurerAndOutOfArea, Totals::Brief, FileLayout::Later}},
    laterPaidTotals     {"stat_f14_03-08", {Volumes::Paid, Listed::OutOfArea, Totals::Full, FileLayout::Later}},
    // of the earlier panel
    plainAcceptedTotals {"stat_f14_02",    {Volumes::Accepted, Listed::None, Totals::Brief}},
    plainPaidDetail     {"stat_f14_03",    {Volumes::Paid, Listed::ByInsurer, Totals::Brief}},
    plainPaidTotals     {"stat_f14_03",    {Volumes::Paid, Listed::None, Totals::Brief}};
// clang-format on

}  // namespace ezu::statistics
