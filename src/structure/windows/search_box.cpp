#include "structure/windows/search_box.h"

#include <QValidator>

namespace ezu::structure {
namespace {

class RussianCapitals : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int&) const override {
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

QLayout* searchBox(Form& form, const std::function<void(const QString& code)>& search) {
    constexpr int width = 8, codeLength = 2;
    TextBox* box = form.freeBox("Text1", width);
    box->setValidator(new RussianCapitals(box));
    const Handler seek = [box, search] { search(box->text().left(codeLength)); };
    form.onMousePress(box, seek);
    form.onLeave(box, seek);
    return row({form.label("Поиск по коду", "Label8"), box});
}

Record nearestCode(const Table& organisations, const QString& code) {
    return organisations.by({"lpu_cod"}).findNearest({code});
}

}  // namespace ezu::structure
