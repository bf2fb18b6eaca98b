/*
 * Feeds typed periods to acceptPeriod and monthName, and expects at most one message for each
 * period, about the first test it fails: year, quarter, month, then whether the month lies in the
 * quarter.
 */
#include "db/period.h"

#include "support/recording.h"
#include "support/testing.h"

namespace ezu {
namespace {

TEST(PeriodCheck, NamesTheFirstFaultOfTheTypedNumbers) {
    // All cases run with 2015 as the last argument, so 2014 fails on the year. A quarter of 2 with
    // month 12.5 is blamed on the month, though the two do not match either.
    const std::pair<Period, QString> cases[] = {
        {{"2015", "2 ", "6 "}, ""},
        {{"2015", "4 ", "12"}, ""},
        {{"2014", "2.5", "7 "}, "Неправильно задан год:"},
        {{"2015", "4.5", "12"}, "Неправильно задан квартал:"},
        {{"2015", "2 ", "12.5"}, "Неправильно задан месяц:"},
        // What passes the quarter and month tests without being one of their whole numbers fits no quarter.
        {{"2015", "2.5", "6 "}, "Неправильно задано соответствие месяц-квартал:"},
        {{"2015", "0.5", "1 "}, "Неправильно задано соответствие месяц-квартал:"},
        {{"2015", "2 ", "6.5"}, "Неправильно задано соответствие месяц-квартал:"},
        {{"2015", "-2", "6 "}, "Неправильно задано соответствие месяц-квартал:"},
        {{"2015", "2 ", "-6"}, "Неправильно задано соответствие месяц-квартал:"},
        {{"2015", "2 ", "7 "}, "Неправильно задано соответствие месяц-квартал:"},
    };
    for (const auto& [period, fault] : cases) {
        // Fresh dialogs for each case keep its message apart from the others; the joined texts
        // would also reveal a second box.
        RecordingDialogs ui;
        EXPECT_EQ(acceptPeriod(ui, period, 2015), fault.isEmpty())
            << (period.quarter + "|" + period.month).toStdString();
        EXPECT_EQ(ui.texts().join('|'), fault) << (period.quarter + "|" + period.month).toStdString();
    }
}

TEST(PeriodCheck, AFractionalMonthHasNoName) {
    EXPECT_EQ(monthName({"2015", "2 ", "6 "}), "Июнь");
    EXPECT_EQ(monthName({"2015", "2 ", "6.5"}), "");
}

}  // namespace
}  // namespace ezu
