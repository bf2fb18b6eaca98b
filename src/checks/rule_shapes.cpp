/*
 * Builds rules from a tag, sums and texts, mostly through `compare` and `flag`, which also derive
 * the effect from the tag. A test function called here only yields a condition, which is evaluated
 * later against the facts.
 */
#include "checks/rule_shapes.h"

namespace ezu::checks {
namespace {

Effect effectOf(const QString& tag) {
    return isInformation(tag) ? Effect::Information : Effect::Error;
}

}  // namespace

Rule compare(const QString& tag, const Sum& found, Test test, const Sum& wanted, const Texts& texts) {
    return {test(found, wanted), {tag, texts.message, texts.shown, texts.wanted}, {found, wanted, {}}, effectOf(tag)};
}

Rule flag(const QString& tag, const Condition& fires, const QString& message) {
    return {fires, {tag, message, {}, {}}, {}, effectOf(tag)};
}

Rule lineEquals(const QString& tag, const QString& head, const Sum& found, const Sum& wanted) {
    return compare(tag, found, differs, wanted, {head + "{E}"});
}

Rule lineEqualsTrimmed(const QString& tag, const QString& head, const Sum& found, const Sum& wanted) {
    return compare(tag, found, differs, wanted, {head + "{E}", "{V:t}", "{E:t}"});
}

Rule normEquals(const QString& line, const QString& word, const Sum& found, const Sum& wanted) {
    // The line number fills both %1 places. With 12 expected and 10 found the difference reads 2.
    // The empty tag makes `writeFindings` use the subject's untagged name and period.
    const QString message = QString("Стр.%1(%2) = {E} не <> стр.%1(ЛПУ) = {V} разн.={E-V}").arg(line, word);
    return compare({}, found, differs, wanted, {message});
}

Rule notAbove(const QString& tag, const QString& message, const Sum& part, const Sum& whole) {
    return flag(tag, exceeds(part, whole), message);
}

Rule usualStay(const QString& tag, const QString& message, const Sum& days, const Sum& patients) {
    // 180 days for 10 patients average 18 and fire the rule; 140 days average 14 and do not.
    return flag(tag, ratioOutside(days, patients, 11, 17), message);
}

Rule usualDentalWork(const QString& tag, const QString& message, const Sum& units, const Sum& visits) {
    return flag(tag, ratioOutside(units, visits, 1.3_d, 4), message);
}

Rule columnsAgree(const QString& message, const FieldList& lines) {
    // Both sides read the same field names, from two sources. The row shows the column titles
    // instead of figures.
    return compare({}, record(lines), differsInAnyTerm, basicProgramme(lines), {message, "Всего", "Баз.ОМС"})
        .with(CodeSuffix::Short);
}

}  // namespace ezu::checks
