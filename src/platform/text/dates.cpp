/*
 * Writes dates as fixed-width texts and reads them back, ignoring blanks.
 */
#include "platform/text/dates.h"

namespace ezu {

QString dateText(QDate date, YearDigits digits) {
    const bool fourDigits = digits == YearDigits::Four;
    if (!date.isValid()) return fourDigits ? "  .  .    " : "  .  .  ";
    return date.toString(fourDigits ? u"dd.MM.yyyy" : u"dd.MM.yy");
}

std::optional<QDate> parseDate(const QString& text) {
    QString compact = QString(text).remove(' ');
    // An invalid QDate inside the optional means an empty date, unlike `nullopt`.
    if (compact.count('.') == compact.size()) return QDate();
    // Two-digit years belong to this century: "5.7.14" becomes "5.7.2014".
    if (compact.section('.', 2).size() == 2) compact.insert(compact.size() - 2, u"20");
    const QDate date = QDate::fromString(compact, u"d.M.yyyy");
    return date.isValid() ? std::optional(date) : std::nullopt;
}

}  // namespace ezu
