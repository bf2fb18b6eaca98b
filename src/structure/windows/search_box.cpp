/*
 * Turns what is typed into the search box into a code and an order for the table. The box itself
 * moves nothing: it calls the `search` it was given, and the window may pass the values on to
 * `showNearestCode`.
 */
#include "structure/windows/search_box.h"

#include <QValidator>

#include "db/submissions.h"

namespace ezu::structure {
namespace {

class RussianCapitals : public QValidator {
public:
    using QValidator::QValidator;

    // Rewrites the text in place and accepts whatever comes out, so nothing typed is refused. "f1"
    // becomes "А1": F is the key of А, and 1 is in neither string and stays. One character
    // replaces one, which keeps the cursor position valid.
    State validate(QString& text, int&) const override {
        // The two strings are matched by position and must keep equal length and order.
        static const QString latinKeys = "QWERTYUIOPASDFGHJKL:\"ZXCVBNM<>";
        static const QString russianKeys = "ЙЦУКЕНГШЩЗФЫВАПРОЛДЖЭЯЧСМИТЬБЮ";
        for (QChar& character : text) {
            const qsizetype key = latinKeys.indexOf(character.toUpper());
            character = key < 0 ? character.toUpper() : russianKeys[key];
        }
        return Acceptable;
    }
};

}  // namespace

const FieldList& codeOrder() {
    static const FieldList order{"lpu_cod"};
    return order;
}

QLayout* searchBox(Form& form, const std::function<void(const QString& code, const FieldList& order)>& search) {
    constexpr int width = 8, codeLength = 2;
    TextBox* box = form.freeBox("Text1", width);
    box->setValidator(new RussianCapitals(box));
    // The text is read when the handler runs, so one handler serves whatever the box holds by
    // then.
    const auto seekIn = [box, search](const FieldList& order) {
        return [box, search, order] { search(box->text().left(codeLength), order); };
    };
    form.onMousePress(box, seekIn(submissionKeyFields()));
    form.onLeave(box, seekIn(codeOrder()));
    return row({form.label("Поиск по коду", "Label8"), box});
}

Record nearestCode(const Table& organisations, const QString& code, const FieldList& order) {
    return organisations.by(order).findNearest({code});
}

void showNearestCode(Grid& grid, const Table& organisations, const QString& code, const FieldList& order) {
    // The order comes first, since the row is looked for in that same order.
    grid.setOrder(order);
    grid.setCurrent(nearestCode(organisations, code, order));
}

}  // namespace ezu::structure
