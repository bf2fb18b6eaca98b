/*
 * Builds rows of each kind for the sheet tables and strips chosen expected values from a finished
 * set of sheets.
 */
#include "f14form/sheet.h"

#include <algorithm>

#include "f14form/norm_boxes.h"

namespace ezu::f14form {

bool Line::isSubLine() const {
    // Leading blanks are ignored, so "  из них" counts as a sub-line. An empty or blank caption
    // gives false before `front()` could touch an empty string.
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
    return {.caption = normBoxOf(variable).caption, .norm = variable, .kind = Line::Kind::Norm};
}

Sheets withoutNorms(Sheets sheets, const std::vector<Like>& variables) {
    for (Sheet& sheet : sheets) {
        for (Line& line : sheet.lines) {
            // This must run before the erase below, which knows a foot line to drop by its emptied
            // `norm`. Lines of other kinds stay and merely lose the value beside them.
            if (line.norm && std::ranges::count(variables, *line.norm) > 0) line.norm.reset();
        }
        std::erase_if(sheet.lines, [](const Line& line) { return line.kind == Line::Kind::Norm && !line.norm; });
    }
    return sheets;
}

}  // namespace ezu::f14form
