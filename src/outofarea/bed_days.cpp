#include "outofarea/bed_days.h"

#include <map>

#include "app/notices.h"
#include "db/submissions.h"
#include "platform/text/failure.h"

namespace ezu::outofarea {
namespace {

/// The organisations whose bed-days count for another one as well as for themselves.
struct Donors {
    QStringList outOfArea;
    QStringList departments;
};

/// These are not the groups of the merge buttons.
Donors donorsOf(const QString& receiver) {
    // clang-format off
    static const std::map<QString, Donors> groups{
        {"l1", {.outOfArea = {"n6"}, .departments = {"n6"}}},
        {"10", {.outOfArea = {"16"}}},
        {"15", {.outOfArea = {"14"}}},
        {"25", {.outOfArea = {"31", "26"}}},
        {"22", {.outOfArea = {"34", "35", "36", "54"}}},
    };
    // clang-format on
    const auto group = groups.find(receiver);
    return group == groups.end() ? Donors() : group->second;
}

Decimal outOfAreaDays(const Database& db, const QString& code) {
    return db.f14_mtr_00011n.by({"lpu_cod"}).find({code}).number("staz_6_2");
}

bool isHospitalOfAllAges(const Record& department) {
    return department.text("otd").startsWith('3') && department.trimmed("kateg").isEmpty();
}

Decimal departmentDays(const Database& db, const QString& code) {
    return sumOf(filtered(db.lpu_otd_3s.by({"n4"}).findAll({code}), isHospitalOfAllAges), "n56");
}

Decimal bedDaysOf(const Database& db, const QString& code) {
    const Donors donors = donorsOf(code);
    Decimal days = outOfAreaDays(db, code) + departmentDays(db, code);
    for (const QString& donor : donors.outOfArea) days += outOfAreaDays(db, donor);
    for (const QString& donor : donors.departments) days += departmentDays(db, donor);
    return days;
}

/// The directory comes from outside: a field that is narrower than usual loses leading blanks, not digits.
void writeBedDays(const Record& organisation, const Decimal& days) {
    const qsizetype width = organisation.text("tfoms_par").size();
    const QString digits = days.text(0);
    if (digits.size() > width) {
        throw Failure(QString("Число %1 не помещается в поле tfoms_par файла F14_F_LPU.dbf.").arg(digits));
    }
    organisation.set("tfoms_par", countText(days).right(width));
}

}  // namespace

void formBedDays(Session& session) {
    const Database& db = session.db;
    for (const Record& organisation : db.f14_f_lpu.records()) {
        writeBedDays(organisation, bedDaysOf(db, organisationCode(organisation)));
    }
    reportFormed(session.ui);
}

}  // namespace ezu::outofarea
