/*
 * Turns the rows of the planned-volume table into one Organisation per code and passes its figures
 * on to protocol rows, expected values and layout totals. organisationsOf walks the ordered rows
 * and has organisationOf collect the four care classes of each new code, with out-of-area figures
 * already added in. Publishing and the layout totals both go through the careNames table, so the
 * classes they cover cannot drift apart.
 */
#include "protocols/organisation.h"

#include <functional>
#include <numeric>

#include "db/payments.h"
#include "db/volumes.h"
#include "normatives/loaded_period.h"

namespace ezu::protocols {
namespace {

/// `outOfArea` is the row that holds the class's out-of-area figures.
Care careOf(const Record& row, const Record& outOfArea) {
    // Without a row of its own a class stays empty, even if the other row has out-of-area figures.
    if (!row) return {};
    // With prinito 100 and kol_op0 7 the volume is 107. Children's money is the exception: both
    // its parts come from the class's own row.
    return {.row = row,
            .volume = row.number("prinito") + outOfArea.number("kol_op0"),
            .childVolume = row.number("prinito_d") + outOfArea.number("kol_op1"),
            .money = row.number("r2") + outOfArea.number("sum_ing0"),
            .childMoney = row.sum({"r2_d", "sum_ing_d"}),
            .paid = outOfArea.sum({"n57", "sum_ing0"})};
}

Organisation organisationOf(const Database& db, const Order& volumes, const QString& code) {
    const auto careIn = [&](const QString& careClass) {
        const Records rows = volumes.findAll({code, careClass});
        // If a class has several rows, the last in the table's order is used, both for its own and
        // for its out-of-area figures.
        return rows.empty() ? Care() : careOf(rows.back(), rows.back());
    };
    Organisation organisation{.code = code,
                              .name = insurerPayments(db, code).text("naim"),
                              .isDental = isDentalClinic(code),
                              .hospital = careIn(care::hospital),
                              .polyclinic = careIn(care::polyclinic),
                              .dentistry = careIn(care::dentistry),
                              .dayHospital = careIn(care::dayHospital)};
    // A dental clinic's out-of-area figures are on its polyclinic row, so dentistry is worked out
    // again with that row as the source.
    if (organisation.isDental) {
        Care& polyclinic = organisation.polyclinic;
        organisation.dentistry = careOf(organisation.dentistry.row, polyclinic.row);
        // Everything but the row and the children's money goes back to its default. Otherwise the
        // same out-of-area figures would count under both classes: a kol_op0 of 7 would appear as
        // 14 in all. The row stays for callers that read its fields directly.
        polyclinic = {.row = polyclinic.row, .childMoney = polyclinic.childMoney};
    }
    return organisation;
}

// The names under which one care class is published, and the ending of its parameters in the
// layout.
struct CareNames {
    Care Organisation::*care;
    Like volume, childVolume, money, paid;
    const char* totalSuffix;
};

constexpr CareNames careNames[] = {
    {&Organisation::hospital, like_1_53, like_1_57, like_1_52, like_1_51, "_s"},
    {&Organisation::polyclinic, like_2_64, like_2_67, like_2_62, like_2_61, "_p"},
    {&Organisation::dentistry, like_3_73, like_3_75, like_3_72, like_3_71, "_118"},
    {&Organisation::dayHospital, like_4_83, like_4_87, like_4_82, like_4_81, "_ds"},
};

}  // namespace

Record Organisation::appendTo(Table& protocol) const {
    const Record row = protocol.append();
    row.set("lpu_cod", code);
    row.set("lpu_name", name);
    return row;
}

void Organisation::publish(ExpectedValues& like) const {
    for (const CareNames& names : careNames) {
        const Care& care = this->*names.care;
        like[names.volume] = care.volume;
        like[names.childVolume] = care.childVolume;
        like[names.money] = care.money;
        like[names.paid] = care.paid;
    }
    // No care figure belongs to these two, so they are zeroed to keep an earlier protocol's values
    // from showing.
    like[like_2_63] = like[like_2_65] = 0;
}

std::vector<Organisation> organisationsOf(const Database& db) {
    const Order volumes = volumeOrder(db.st_nr_s);
    std::vector<Organisation> organisations;
    for (const Record& row : volumes.records()) {
        const QString code = row.text("n4");
        // Comparing with the last code alone is enough only while rows of one code stand together,
        // which the order has to ensure; a code that came back later would be listed twice.
        if (organisations.empty() || organisations.back().code != code) {
            organisations.push_back(organisationOf(db, volumes, code));
        }
    }
    return organisations;
}

std::map<QString, Value> layoutParameters(const Database& db, const std::vector<Organisation>& organisations) {
    const auto total = [&](const auto& figure) {
        // With no organisations the result is the starting Decimal().
        return std::transform_reduce(organisations.begin(), organisations.end(), Decimal(), std::plus(), figure);
    };
    std::map<QString, Value> parameters{{"period_heading", normatives::LoadedPeriod(db.st_nr_s).heading()},
                                        {"sum000", total(std::mem_fn(&Organisation::money))},
                                        {"zum01", total(std::mem_fn(&Organisation::accounted))}};
    const std::pair<QString, Decimal Care::*> measures[] = {{"sum000", &Care::money},
                                                            {"sum001", &Care::volume},
                                                            {"sum002", &Care::childVolume},
                                                            {"sum003", &Care::childMoney}};
    for (const CareNames& names : careNames) {
        for (const auto& measure : measures) {
            // The key joins measure and class: "sum001" and "_118" make "sum001_118", the dental
            // volume of all organisations.
            parameters[measure.first + names.totalSuffix] =
                total([&](const Organisation& each) { return each.*names.care.*measure.second; });
        }
    }
    return parameters;
}

}  // namespace ezu::protocols
