/*
 * Supplies the organisation groups by laying the settings file over built-in defaults, and writes
 * groups back in the same layout. A group is known by its position, counted from 1, which is also
 * its section name.
 */
#include "form62/groups.h"

#include <QRegularExpression>

#include "app/settings.h"

namespace ezu::form62 {

// The order is part of the file format: section 1 is the regional group, 3 to 6 the city
// districts, 8 to 28 the rural ones. A group inserted midway would shift the sections after it.
std::vector<Group> blankGroups() {
    constexpr int cityDistricts = 4, ruralDistricts = 21;
    std::vector<Group> groups{{"Областные учр.здравоохранения.", "Областные учреждения здравоохранения"}};
    const auto add = [&](const QString& name) { groups.push_back({name, name}); };
    add("г. № 1");
    for (int number = 1; number <= cityDistricts; ++number) add(QString("%1-й городской район").arg(number));
    add("г. № 2");
    for (int number = 1; number <= ruralDistricts; ++number) add(QString("%1-й сельский район").arg(number));
    add("Ведомственные учреждения");
    add("Учреждения других форм собственности");
    return groups;
}

std::vector<Group> readGroups(const Root& root) {
    // Commas and blanks both separate, so "101, 102 103" gives three codes. Skipping empty parts
    // keeps a blank value from becoming an empty code.
    static const QRegularExpression separators(R"([,\s]+)");
    const Settings file(root.path(groupsFileName));
    std::vector<Group> groups = blankGroups();
    int number = 0;
    for (Group& group : groups) {
        const QString section = QString::number(++number);
        group = {file.text(section + "/caption", group.caption), file.text(section + "/title", group.title),
                 file.text(section + "/codes").split(separators, Qt::SkipEmptyParts)};
    }
    return groups;
}

QByteArray groupsFileContent(const std::vector<Group>& groups) {
    QString content =
        "; Группы организаций для расчета формы № 62.\n"
        "; caption - надпись в окне, title - название в отчетах, codes - коды организаций через пробел.\n";
    int number = 0;
    for (const Group& group : groups) {
        // One `arg` call fills all four places at once, so a "%1" inside a title is not replaced.
        content += QString("\n[%1]\ncaption=%2\ntitle=%3\ncodes=%4\n")
                       .arg(QString::number(++number), group.caption, group.title, group.codes.join(' '));
    }
    return content.toUtf8();
}

}  // namespace ezu::form62
