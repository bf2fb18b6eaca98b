/*
 * Builds a row of buttons that step through a table, search it and mark records deleted. The bar
 * keeps the chosen record, not a number: each step starts from that record's own position, and
 * every move goes through `moveTo`. The search asks for its text in a modal prompt and then scans
 * the table from the current record. The form and the table are held by reference, so both must
 * outlive the bar.
 */
#include "platform/ui/windows/record_bar.h"

#include <QStyleOptionButton>
#include <algorithm>

namespace ezu {
namespace {

// Leaves its answer in `sought`, which stays empty after a cancel or Escape; `find` takes that,
// like a text of blanks only, as no search.
class SearchPrompt : public Form {
public:
    explicit SearchPrompt(Desktop& desktop) : Form(desktop, "searchform", "Поиск записи") {
        constexpr int width = 30;
        TextBox* text = freeBox("Text1", width);
        const auto accept = [this, text] {
            sought = text->text().trimmed();
            closeView();
        };
        onKey(text, Qt::Key_Return, accept);
        closeOnEscape();
        setLayout(column({label("Текст в любом поле записи:"), text,
                          row({stretch, button("cmdSearch", "Найти", accept),
                               button("cmdCancel", "Отмена", [this] { closeView(); })})}));
    }

    QString sought;
};

// Compares with the text that `shownText` gives for a field, not with the stored value, so the
// setting for year digits affects what is found.
bool mentions(const Record& record, const QString& text, YearDigits years) {
    return std::ranges::any_of(record.schema().fields(), [&](const Field& field) {
        return field.type != FieldType::Other &&
               shownText(record.value(field.name), field, years).contains(text, Qt::CaseInsensitive);
    });
}

/// Lets the button shrink to what its caption needs, below the least width that the style gives every button, so that
/// the bar and the buttons beside it fit a screen of 1024 pixels; where there is room it keeps its usual width.
QPushButton* shrinkable(QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    // Measured on a caption wider than any least width, the style adds only its frame and margins.
    constexpr int wide = 1000;
    // Measured as a mnemonic text, so the "&" in a caption adds no width.
    const QSize caption = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    // If the style makes 1020 of the 1000, the frame is 20, and a caption of 60 needs 80.
    const int frame =
        button->style()->sizeFromContents(QStyle::CT_PushButton, &option, {wide, caption.height()}, button).width() -
        wide;
    // The smaller of the two, so the minimum never exceeds the usual width.
    button->setMinimumWidth(std::min(caption.width() + frame, button->sizeHint().width()));
    return button;
}

}  // namespace

RecordBar::RecordBar(Form& form, const Table& table, const Handlers& handlers) : form_(form), table_(table) {
    const auto mover = [&](const char* name, const char* caption, const char* tip, const Handler& move) {
        QPushButton* button = form.button(name, caption, move);
        button->setToolTip(tip);
        // The short captions need little room: with a usual height of 25 the button is at most 50
        // wide.
        button->setMaximumWidth(2 * button->sizeHint().height());
        return button;
    };
    setLayout(row({
        mover("cmdTop", "|<", "Первая запись", [this] { moveTo(0); }),
        mover("cmdPrev", "<", "Предыдущая запись", [this] { moveTo(current().position() - 1); }),
        mover("cmdNext", ">", "Следующая запись", [this] { moveTo(current().position() + 1); }),
        mover("cmdEnd", ">|", "Последняя запись", [this] { moveTo(table_.size() - 1); }),
        shrinkable(form.button("cmdFind", "Поиск", [this] { find(); })),
        shrinkable(form.button("cmdPrint", "&Печать", handlers.print)),
        shrinkable(form.button("cmdAdd", "&Ввести", {})),
        shrinkable(form.button("cmdEdit", "&Коррек", handlers.edit)),
        shrinkable(form.button("cmdDelete", "&Удалить", [this] { markDeleted(); })),
        shrinkable(form.button("cmdExit", "<<<", handlers.exit)),
    }));
    layout()->setContentsMargins({});
}

Record RecordBar::current() const {
    return current_ ? current_ : table_.first();
}

// A position without a record changes nothing. The steps past either end rely on this, as does
// "|>" on an empty table, which asks for -1.
void RecordBar::moveTo(int position) {
    if (const Record record = table_.at(position)) current_ = record;
}

void RecordBar::find() {
    if (table_.size() <= 1) return;
    SearchPrompt prompt(form_.desktop());
    prompt.showModal();
    if (prompt.sought.isEmpty()) return;
    // Starts after the current record and wraps round, coming to the current one last: from
    // position 3 of 5 it tries 4, 0, 1, 2, 3. A match in the current record alone therefore stays
    // there without a message.
    for (int step = 1; step <= table_.size(); ++step) {
        const int position = (current().position() + step) % table_.size();
        if (mentions(table_.at(position), prompt.sought, form_.desktop().yearDigits())) return moveTo(position);
    }
    form_.desktop().ui().show({"Запись не найдена.", Icon::Information, prompt.windowTitle()});
}

void RecordBar::markDeleted() {
    // Fetched once, before the question, so the record marked is the one that was current when the
    // user was asked. On an empty table no question appears.
    const Record record = current();
    if (record && form_.desktop().ui().confirm({"Удалить эту запись?", Icon::Question, "Удаление записи"})) {
        record.markDeleted();
    }
}

}  // namespace ezu
