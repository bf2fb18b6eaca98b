/*
 * Draws the norms panel as a table of volumes followed by payments in titled groups. The lists at
 * the top say which caption goes with which box names, and `PanelBuilder` turns them into widgets.
 * A box holds no figure of its own: it asks `NormsPanel` for the text under its name, so that name
 * is the only link between place and figure. The variant decides the beds row and the list of
 * payment groups, and the two choices must fit together.
 */
#include "f14form/windows/panel_boxes.h"

namespace ezu::f14form {
namespace {

/// A caption with its box, or with the boxes of a volume and of its money.
struct Entry {
    QString caption;
    QStringList boxes;
};
using Entries = std::vector<Entry>;

struct PaymentGroup {
    QString title;
    Entries entries;
};

// clang-format off
const Entries volumes{
    {"Терр. программа", {"Text3"}},
    {"Представлено",    {"Text4"}},
    {"Искл. экспер.",   {"Text5"}},
    {"Искл. ошибки.",   {"Text6"}},
    {"Принято:",        {"Text11", "Text2"}},
    {"Оплачено",        {"Text13", "Text14"}},
    {"Иногород.",       {"Text9", "Text10"}},
};

// Copied into both lists below, so it must stay defined above them: objects of one source file are
// initialised in the order of their definition.
const PaymentGroup paidByInsurers{
    "ОПЛ.СМО. :", {{"ИТОГО:", {"Text24"}}, {"СТАЦ.", {"Text25"}}, {"ДН.СТАЦ.", {"Text26"}}, {"ПОЛ.", {"Text27"}}}};

// The entry with an empty caption still takes a label cell, which keeps the amounts after it in
// their columns.
const std::vector<PaymentGroup> payments{
    {"БУХГАЛТ. :", {{"ИТОГО :", {"Text12"}}, {"СМО :", {"Text15"}}, {"ZEZOR:", {"Text16"}}, {"ИНОГ.", {"Text17"}},
                    {"Дети :", {"Text18"}}, {"", {"Text19"}}, {"Проч :", {"Text32"}}}},
    paidByInsurers,
    {"ZEZOR:",     {{"ИТОГО", {"Text28"}}, {"СТАЦ.", {"Text29"}}, {"ДН.СТАЦ.", {"Text30"}}, {"ПОЛ.", {"Text31"}}}},
    {"ОПЛ.ПРОЧ :", {{"ИТОГО:", {"Text23"}}, {"СТАЦ:", {"Text20"}}, {"ДН.СТАЦ", {"Text21"}}, {"ПОЛ.", {"Text22"}}}},
};

// `Text20` is absent here, which leaves the name free for the beds row of the older fund form.
const std::vector<PaymentGroup> olderFundPayments{
    {"Бухг. :",    {{"ИТОГО :", {"Text12"}}, {"СМО :", {"Text15"}}, {"ZEZOR :", {"Text16"}},
                    {"Иногородн. :", {"Text17"}}, {"Дети :", {"Text18"}}, {"Восст :", {"Text19"}}}},
    paidByInsurers,
    {"ZEZOR:",     {{"ИТОГО:", {"Text28"}}, {"СТАЦ.", {"Text29"}}, {"ДН.СТАЦ.", {"Text30"}}, {"ПОЛ.", {"Text31"}}}},
};
// clang-format on

Entry bedsEntry(const Variant& variant) {
    // Gives the beds row for three cases. Forms other than the older fund ones use `Text33` as the
    // second box, because `Text20` already stands among their payments. The older fund layout uses
    // `Text20`, and the eight-sheet layout has one box only.
    if (!variant.isOlderFundForm()) return {"Койки: вз--дети", {"Text7", "Text33"}};
    return variant.layout == Layout::Older ? Entry{"Койки:", {"Text7", "Text20"}} : Entry{"Койки:", {"Text7"}};
}

class PanelBuilder {
public:
    PanelBuilder(Form& form, const NormsPanel& panel) : form_(form), panel_(panel) {}

    /// The year and months that the planned volumes were loaded for.
    QLayout* period() const {
        return row({box("txtN3_start", 2, "n3_start"), form_.label("–"), box("txtN3_end", 2, "n3_end"),
                    box("txtN2", 4, "n2"), stretch});
    }

    QLayout* volumeTable(const Entry& beds) const {
        // The period shares the first row with the two headings. An entry with one box fills only
        // the column under "Нормы:"; a second box comes under "Сумма :".
        std::vector<LayoutItems> rows{{period(), rightLabel("Нормы:"), rightLabel("Сумма :")}};
        for (const Entry& entry : volumes) rows.push_back(items(entry));
        rows.push_back(items(beds));
        return compact(cells(rows));
    }

    /// Two amounts to a row, under the title of their group.
    QLayout* paymentTable(const std::vector<PaymentGroup>& groups) const {
        // An entry with one box takes two cells, its caption and its amount, so four columns hold
        // two entries.
        constexpr int columns = 4;
        QGridLayout* grid = compact(new QGridLayout);
        for (const PaymentGroup& group : groups) {
            // Taken once, before the title is added, because the count grows with the grid and the
            // cells below are placed relative to the title's row.
            const int top = grid->rowCount();
            QLabel* title = bold(form_.label(group.title));
            title->setContentsMargins(0, 4, 0, 0);
            grid->addWidget(title, top, 0, 1, columns);
            int cell = 0;
            for (const Entry& entry : group.entries) {
                for (const LayoutItem& item : items(entry)) {
                    // Cells run from left to right and then down. The third entry's caption is
                    // cell 4, which gives row `top` + 2 and column 0; its box is cell 5, in column
                    // 1. A group of seven entries ends with cell 13, in the fourth row under the
                    // title. `std::get` relies on `items` returning widgets and no layouts.
                    grid->addWidget(std::get<QWidget*>(item), top + 1 + cell / columns, cell % columns);
                    ++cell;
                }
            }
        }
        return grid;
    }

private:
    // The caption comes first and the boxes follow in the order of the entry; both tables place
    // their cells by this order.
    LayoutItems items(const Entry& entry) const {
        constexpr int amountWidth = 13;
        LayoutItems items{form_.label(entry.caption)};
        for (const QString& name : entry.boxes) items.push_back(box(name, amountWidth));
        return items;
    }

    TextBox* box(const QString& name, int width, FieldName field = {}) const {
        // The closure refers to the panel itself and not to this builder, which is a local of
        // `panelBoxes` and gone before the form is used. The name is copied for the same reason.
        Binding binding = showingText([&panel = panel_, name] { return panel.text(name); }, width);
        binding.shape.name = field;
        TextBox* box = form_.box(name, binding);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return box;
    }

    QLabel* rightLabel(const QString& text) const {
        QLabel* label = form_.label(text);
        label->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        return label;
    }

    static QGridLayout* compact(QGridLayout* grid) {
        grid->setVerticalSpacing(2);
        grid->setHorizontalSpacing(4);
        return grid;
    }

    Form& form_;
    const NormsPanel& panel_;
};

}  // namespace

QWidget* panelBoxes(Form& form, const NormsPanel& panel, const Variant& variant) {
    const PanelBuilder builder(form, panel);
    QLayout* content =
        column({form.heading("Нормативы с накоплением с начала года:"), builder.volumeTable(bedsEntry(variant)),
                builder.paymentTable(variant.isOlderFundForm() ? olderFundPayments : payments), stretch});
    content->setContentsMargins(4, 0, 0, 0);
    QScrollArea* area = scrolling(content);
    // The fixed width leaves any shortage of room to the sheets next to the panel.
    area->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The width is the content's and the scroll bar's: a scroll bar that came and went would cover the last column.
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return area;
}

}  // namespace ezu::f14form
