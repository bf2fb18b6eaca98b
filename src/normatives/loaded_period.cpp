/*
 * Reads the year and months from one row of the planned volumes, compares them with the reporting
 * period, and words the heading and the refusal.
 */
#include "normatives/loaded_period.h"

#include "db/volumes.h"
#include "platform/text/text.h"

namespace ezu::normatives {

// The texts are kept untrimmed, because the comparisons rely on padding such as "6 ".
LoadedPeriod::LoadedPeriod(const Record& row)
    : year_(row.text("n2")), firstMonth_(row.text("n3_start")), lastMonth_(row.text("n3_end")) {}

LoadedPeriod::LoadedPeriod(const Table& volumes) : LoadedPeriod(volumeOrder(volumes).first()) {}

bool LoadedPeriod::hasYearOf(const Period& period) const {
    return year_ == padded(period.year, 4);
}

bool LoadedPeriod::matches(const Period& period) const {
    // The month is not validated here, and may be typed as "06".
    const QString twoDigits = period.month.trimmed().rightJustified(2, '0');
    // For month "6", a last month of "6 " matches, and so does a blank one with "06" as the first.
    // Once the last month is filled, the first is not consulted.
    return hasYearOf(period) &&
           (lastMonth_ == padded(period.month, 2) || (lastMonth_.trimmed().isEmpty() && firstMonth_ == twoDigits));
}

QString LoadedPeriod::heading() const {
    if (year_.trimmed().isEmpty()) return {};
    const QString month = lastMonth_.trimmed().isEmpty() ? firstMonth_ : lastMonth_;
    // toInt makes 6 of both "6 " and "06".
    return QString("за %1 год, по %2-й месяц").arg(year_).arg(month.toInt());
}

Box LoadedPeriod::refusal(const Period& period) const {
    return {"Год и месяц в оглавлении = " + period.year + "  " + period.month + " не равен расчетному = " + year_ +
                "  " + lastMonth_,
            Icon::Stop, " ВНИМАНИЕ ОШИБКА !!! СДЕЛАЙТЕ ЗАГРУЗКУ ФАЙЛОВ"};
}

}  // namespace ezu::normatives
