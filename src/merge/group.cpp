/*
 * Matches organisation codes in either letter case where needed, and fills the names into a
 * group's closing box.
 */
#include "merge/group.h"

#include <algorithm>

namespace ezu::merge {

bool Group::hasDonor(const QString& code) const {
    return std::ranges::any_of(donors, [&](const QString& donor) { return spellingsOf(donor).contains(code); });
}

Box Group::doneBox(const Settings& settings) const {
    QString text = "ВНИМАНИЕ ! " + message;
    for (const QString& code : donors + QStringList{receiver}) {
        const QString name = displayName(settings, code);
        // With the name "Abc" for code 22, "{22}" becomes "Abc" and "{^22}" becomes "ABC".
        text.replace('{' + code + '}', name).replace("{^" + code + '}', name.toUpper());
    }
    return {text, icon, "ЗАПРОС ОБРАБОТАН ПО ДАННЫМ ЛПУ", 3000};
}

QString displayName(const Settings& settings, const QString& code) {
    return settings.text("organisations/" + code, "ЛПУ");
}

QStringList spellingsOf(const QString& code) {
    static const QStringList spelledBothWays{"l1", "l4", "l8"};
    if (!spelledBothWays.contains(code, Qt::CaseInsensitive)) return {code};
    // The given spelling comes first: "L8" yields "L8", then "l8".
    return {code, code == code.toLower() ? code.toUpper() : code.toLower()};
}

}  // namespace ezu::merge
