#include "f14form/sheet.h"

#include <algorithm>

namespace ezu::f14form {
namespace {

/// With no line to name it, a norm says itself what it holds.
QString normCaption(Like variable) {
    switch (variable) {
        case like_1_94:
        case like_2_94:
        case like_3_94: return "Оплачено за иногородних, рублей";
        case like_2_62: return "Принято вместе с иногородними, рублей";
        case like_2_64: return "Принято вместе с иногородними, посещений";
        case like_2_67: return "Принято вместе с иногородними, посещений детей";
        case like_2_70: return "Иногородние по отделению 132";
        case like_2_71: return "Иногородние по отделению 129";
        case like_2_72: return "Иногородние по отделению 136";
        case like_2_92: return "Принято за иногородних по отделению 129";
        default: return {};
    }
}

}  // namespace

bool Line::isSubLine() const {
    const QString words = caption.trimmed();
    return !words.isEmpty() && words.front().isLower();
}

Line total(const QString& code, const QString& caption, FieldName field) {
    return {.code = code, .caption = caption, .field = field, .kind = Line::Kind::Total};
}

Line count(const QString& caption, std::optional<Like> variable) {
    return {.caption = caption, .norm = variable, .kind = Line::Kind::Count};
}

Line signature(const QString& caption, FieldName field, const QString& hint) {
    return {.caption = caption, .unit = hint, .field = field, .kind = Line::Kind::Signature};
}

Line heading(const QString& caption) {
    return {.caption = caption, .kind = Line::Kind::Heading};
}

Line footNorm(Like variable) {
    return {.caption = normCaption(variable), .norm = variable, .kind = Line::Kind::Norm};
}

Sheets withoutNorms(Sheets sheets, const std::vector<Like>& variables) {
    for (Sheet& sheet : sheets) {
        for (Line& line : sheet.lines) {
            if (line.norm && std::ranges::count(variables, *line.norm) > 0) line.norm.reset();
        }
        std::erase_if(sheet.lines, [](const Line& line) { return line.kind == Line::Kind::Norm && !line.norm; });
    }
    return sheets;
}

}  // namespace ezu::f14form
