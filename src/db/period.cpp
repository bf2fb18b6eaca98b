#include "db/period.h"

#include <QDate>
#include <array>
#include <optional>

namespace ezu {
namespace {

int valueOf(const QString& text) {
    return Decimal::leadingNumber(text).truncated().toInt();
}

std::optional<QString> faultOf(const Period& period, int earliestYear) {
    const int year = valueOf(period.year);
    const int quarter = valueOf(period.quarter);
    const int month = valueOf(period.month);
    if (year == 0 || year < earliestYear) return "Неправильно задан год:";
    if (quarter == 0 || quarter > 4) return "Неправильно задан квартал:";
    if (month == 0 || month > 12) return "Неправильно задан месяц:";
    if (month < 0 || quarter != (month + 2) / 3) return "Неправильно задано соответствие месяц-квартал:";
    return std::nullopt;
}

}  // namespace

void Period::writeTo(const Record& record) const {
    record.set("god_0", year);
    record.set("kvart", quarter);
    record.set("mes_0", month);
}

QString monthName(const Period& period) {
    static constexpr std::array names{"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                      "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
    const int year = valueOf(period.year);
    const int month = valueOf(period.month);
    return year > 0 && QDate::isValid(year, month, 1) ? names.at(static_cast<size_t>(month - 1)) : "";
}

bool acceptPeriod(Dialogs& ui, const Period& period, int earliestYear) {
    const auto fault = faultOf(period, earliestYear);
    if (fault) ui.show({*fault, Icon::Stop, "ВНИМАНИЕ !!!!!"});
    return !fault;
}

QString twoDigitMonth(const Period& period) {
    return period.month == "10" || period.month == "11" || period.month == "12" ? period.month
                                                                                : "0" + period.month.left(1);
}

bool isEntered(const Period& period) {
    const auto given = [](const QString& text) { return !Decimal::leadingNumber(text).isZero(); };
    return given(period.year) && given(period.quarter) && given(period.month);
}

bool refuseEmptyPeriod(Dialogs& ui, const Period& period, Icon icon) {
    if (isEntered(period)) return false;
    ui.show({"Правильно введите год,квартал,месяц", icon, "Пустое значение"});
    return true;
}

}  // namespace ezu
