#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace ezu {

enum class YearDigits { Two, Four };

/// "16.07.2014" or "16.07.14"; the empty date has blanks in place of the digits.
QString dateText(QDate date, YearDigits digits);

/// Reads either form of `dateText`. Blanks and points alone are the empty date; nothing when the text is no date.
std::optional<QDate> parseDate(const QString& text);

/// The workstation's clock, whose day a test can fix.
class Clock {
public:
    QDate today() const { return fixedDay_.isValid() ? fixedDay_ : QDate::currentDate(); }
    QDateTime now() const { return {today(), QTime::currentTime()}; }
    void fixDay(QDate day) { fixedDay_ = day; }

private:
    QDate fixedDay_;
};

}  // namespace ezu
