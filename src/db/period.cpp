/*
 * Checks, prints and stores the reporting period that a user types as three texts. The texts stay
 * as typed, because they are also key values, and are turned into numbers only for a test or for
 * the month's name. `acceptPeriod` tests ranges and the match of month to quarter, while
 * `refuseEmptyPeriod` tests only that the three numbers are there.
 */
#include "db/period.h"

#include <QDate>
#include <array>
#include <optional>

namespace ezu {
namespace {

Decimal valueOf(const QString& text) {
    return Decimal::leadingNumber(text);
}

bool isWhole(const Decimal& number) {
    return number.truncated() == number;
}

// The first failing test decides the message, so the range tests must come before the match of
// month and quarter.
std::optional<QString> faultOf(const Period& period, int earliestYear) {
    const Decimal year = valueOf(period.year);
    const Decimal quarter = valueOf(period.quarter);
    const Decimal month = valueOf(period.month);
    if (year.isZero() || year < earliestYear) return "Неправильно задан год:";
    if (quarter.isZero() || quarter > 4) return "Неправильно задан квартал:";
    if (month.isZero() || month > 12) return "Неправильно задан месяц:";
    // A negative or fractional quarter or month belongs to no quarter.
    const bool belongs = isWhole(quarter) && isWhole(month) && month > 0 && quarter == (month.toInt() + 2) / 3;
    // Month 7 gives (7 + 2) / 3 = 3 and month 6 gives 8 / 3 = 2 in integer division. A quarter of
    // -1 passes the range test above and is stopped here.
    if (!belongs) return "Неправильно задано соответствие месяц-квартал:";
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
    const Decimal year = valueOf(period.year);
    const Decimal month = valueOf(period.month);
    // `isValid` turns down a month outside 1 to 12, which keeps the index into `names` in range.
    const bool isDate = isWhole(year) && isWhole(month) && year > 0 && QDate::isValid(year.toInt(), month.toInt(), 1);
    return isDate ? names.at(static_cast<size_t>(month.toInt() - 1)) : "";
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

// The sense is the reverse of `acceptPeriod`: true means that the caller has to stop.
bool refuseEmptyPeriod(Dialogs& ui, const Period& period, Icon icon) {
    if (isEntered(period)) return false;
    ui.show({"Правильно введите год,квартал,месяц", icon, "Пустое значение"});
    return true;
}

}  // namespace ezu
