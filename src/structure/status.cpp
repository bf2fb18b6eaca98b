/*
 * Translates between the codes and texts in a directory row and the option numbers of the three
 * classifiers. An option number is a position in `options` counted from 1, not a code, and 0 means
 * that nothing is chosen. Reading and writing use the same lists, so both directions depend on
 * their order.
 */
#include "structure/status.h"

#include <algorithm>

#include "db/directory.h"
#include "structure/row_buffer.h"

namespace ezu::structure {
namespace {

StatusOption storedAsShown(const QString& caption, int code) {
    return {caption, code, caption};
}

int optionFor(const Classifier& classifier, const Decimal& code) {
    // Zero is settled before the search, so it never reaches an entry that has code 0 itself: in
    // the first classifier it gives 0, not the 10 of "Прочее №2", and in the third it gives 1.
    if (code.isZero()) return classifier.optionWhenUnset;
    const auto& options = classifier.options;
    const auto found = std::ranges::find_if(options, [&](const StatusOption& option) { return code == option.code; });
    // Code 3 stands at index 2 and gives option 3. A code that is not in the list, such as 12,
    // gives option 1.
    return found == options.end() ? 1 : static_cast<int>(found - options.begin()) + 1;
}

}  // namespace

// clang-format off
const std::array<Classifier, 3>& classifiers() {
    // The order of the classifiers fixes the index in `Status::options`. Where caption and stored
    // text differ, even by a letter, both are spelled out, because the text has to match rows
    // already in the directory. The 1 that closes the third entry is its `optionWhenUnset`.
    static const std::array<Classifier, 3> all{{
        {"Статус медицинского учреждения", "s_0", "sn_0", {
            storedAsShown("Поликлиника", 1),
            storedAsShown("Стационар", 2),
            {"Дневной стационар на дому", 3, "Дневной стацинар на дому"},
            storedAsShown("Стационар при отделении", 4),
            storedAsShown("Стационар при больничном учреждении", 5),
            storedAsShown("Стоматологическая поликлиника", 6),
            storedAsShown("Другое лечебное учреждение", 7),
            storedAsShown("Самостоятельное мед.учреждение", 8),
            {"Прочее №1", 9, ""},
            {"Прочее №2", 0, ""},
        }},
        {"Тип медицинского учреждения", "t_0", "tn_0", {
            storedAsShown("Больничные", 1),
            storedAsShown("Диспансеры", 2),
            storedAsShown("Амбул.поликлинические", 3),
            storedAsShown("Центры,включая научно-практич.", 4),
            storedAsShown("Охрана материнства и детства", 5),
            {"Санаторно-курортная", 6, "Санаторно-куротная"},
            {"", 7, ""},
            {"", 8, ""},
            {"", 9, ""},
            {"", 0, ""},
        }},
        {"Собственность  медицинского учреждения", "c_0", "cn_0", {
            storedAsShown("Муниципальный", 1),
            storedAsShown("Субьект РФ", 2),
            storedAsShown("Федеральный подвед. агенствам", 3),
            {"Федеральная подвед. РАМН", 4, "Федеральный подвед. РАМН"},
            {"Федеральная подвед. др.Министерствам", 5, "Федеральный подвед. др. Министерствам"},
            storedAsShown("Негосударственная частной формы", 6),
            {"Частная форма собственности", 7, ""},
            {"Муниципальный сельской местности", 8, ""},
        }, 1},
    }};
    return all;
}
// clang-format on

Status statusOf(const Record& directoryRow) {
    Status status{directoryRow.text("lpu_cod"), directoryRow.text("lpu_name")};
    std::ranges::transform(classifiers(), status.options.begin(), [&](const Classifier& classifier) {
        return optionFor(classifier, directoryRow.number(classifier.codeField));
    });
    return status;
}

void setStatus(const Record& directoryRow, const std::array<int, 3>& options) {
    for (size_t i = 0; i < options.size(); ++i) {
        const Classifier& classifier = classifiers()[i];
        // Option 0 takes a default `StatusOption`, which resets the code to 0 and empties the
        // text. Otherwise the number must not exceed the size of `options`. Option 3 of the first
        // classifier writes 3 into `s_0` and "Дневной стацинар на дому" into `sn_0`.
        const StatusOption chosen = options[i] > 0 ? classifier.options[options[i] - 1] : StatusOption();
        directoryRow.set(classifier.codeField, Decimal(chosen.code));
        directoryRow.set(classifier.textField, chosen.text);
    }
}

void storeStatus(Session& session, const Status& status) {
    // The row is looked up again by code; `status.name` is not written.
    const Record row = findOrganisation(session.db, status.code);
    if (!row) return session.ui.show(rowIsMissing());
    setStatus(row, status.options);
    session.ui.show({"ЗАПРОС ОБРАБОТАН", Icon::Information, "ВНИМАНИЕ !!!!"});
}

}  // namespace ezu::structure
