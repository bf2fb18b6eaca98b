/*
 * Runs one modal form in two variants: it edits the input file paths held in `prom_f14` and starts
 * a rebuild of the volumes. Each entry point fills a `Variant` with texts and base rules and shows
 * a temporary `LoadForm`. Button № 02 hands the rules to `rebuildVolumes()` and stores the text it
 * returns in `status_`, which the status box reads through a callback. Buttons № 01 and № 03 only
 * show a message that they are closed.
 */
#include "normatives/windows/load_form.h"

#include "normatives/volume_build.h"
#include "platform/ui/windows/record_bar.h"

namespace ezu::normatives {
namespace {

// What differs between the two forms. `basis` is not used as it stands: `builds::forLoadForm()`
// turns it into the rules that the build button runs.
struct Variant {
    QString name;
    QString caption;
    QString inLabel;
    QString accountingLabel;
    BuildRules basis;
};

// Returns the button, so that a tip can be set inside a list of cells or before a further call.
// `button` must not be null.
QPushButton* withTip(QPushButton* button, const QString& tip) {
    button->setToolTip(tip);
    return button;
}

class LoadForm : public Form {
public:
    LoadForm(Session& session, const Variant& variant)
        : Form(session.desktop, variant.name, variant.caption), session_(session) {
        setLayout(column({
            heading("ЗАГРУЗКА  ФАЙЛОВ ПО ОБЬЕМАМ ДЛЯ Ф.14 Мед. "),
            paths(variant),
            label("Примечание: для выполнения п.№1,№2,№3 необходимо задать путь файлов"),
            loads(builds::forLoadForm(variant.basis)),
            row({label("Строка состояния  "), box("per1", showingText([this] { return status_; }, 40))->widen()}),
            stretch,
            recordBar(),
        }));
    }

private:
    // `per_2` is kept in `firstPath_` because the edit command of the record bar moves the focus
    // there.
    QLayout* paths(const Variant& variant) {
        const auto path = [this](FieldName field) { return box(boundTo(session_.db.prom_f14, field)); };
        firstPath_ = path("per_2");
        return cells({
            {label("ЗАДАЙТЕ ПУТЬ ФАЙЛА ST*.DBF(накопление)"), firstPath_},
            {label("ЗАДАЙТЕ ПУТЬ ФАЙЛА NR*.DBF(накопление)"), path("per_3")},
            {label(variant.inLabel), path("per_4")->lock()},
            {label("ЗАДАЙТЕ ПУТЬ ФАЙЛА REETERR.DBF"), path("per_5")->lock()},
            {label(variant.accountingLabel), path("per_8")},
        });
    }

    QLayout* loads(const BuildRules& rules) {
        // The handler holds its own copy of the text: the argument is a temporary that is gone by
        // the time of a click.
        const auto closed = [this](const QString& text) {
            return [this, text] { session_.ui.show({text, Icon::Information, "ЗАКРЫТА"}); };
        };
        // `rules` is captured by value, since the reference ends with the constructor while the
        // button can be pressed later.
        const auto build = [this, rules] {
            // A failed build must not leave the success of the one before on show.
            status_.clear();
            status_ = rebuildVolumes(session_, rules);
        };
        QGridLayout* grid = cells({
            {withTip(button("Command1", "№ 01", closed("Используется при начальном Этапе формировании файла")),
                     "Промежуточная , только на 1-м этапе"),
             label("Загрузка файлов ST*.DBF,NR*.DBF (ежемесячные)")},
            {withTip(button("Command2", "№ 02", build), "Заполните путь файла и введите дату"),
             label("Загрузка файлов ST*.DBF,NR*.DBF,IN*.DBF,REETERR.DBF(накопительные с начала года)")},
            {button("Command3", "№ 03", closed("Используется при начальном этапе")),
             label("Эталонная (полная)загрузка файла ST*.DBF(NR*.DBF) ")},
        });
        // The descriptions take the spare width, and the buttons keep theirs.
        grid->setColumnStretch(1, 1);
        return grid;
    }

    QWidget* recordBar() {
        auto* bar = new RecordBar(*this, session_.db.prom_f14,
                                  {.exit = [this] { closeView(); }, .edit = [this] { firstPath_->setFocus(); }});
        // `findChild` gives null for an unknown name and `withTip()` dereferences what it gets, so
        // both names must match object names inside `RecordBar`.
        withTip(bar->findChild<QPushButton*>("cmdEdit"), "Корректировка пути файла и даты");
        withTip(bar->findChild<QPushButton*>("cmdExit"), "Выход из формы")->setText("Выход");
        return bar;
    }

    // Must outlive the form, because the button handlers reach the session through it.
    Session& session_;
    TextBox* firstPath_ = nullptr;
    QString status_;
};

}  // namespace

void loadRegionVolumes(Session& session) {
    session.ui.show({"ПОСЛЕ ЗАГРУЗКИ ОБЯЗАТЕЛЬНО СДЕЛАЙТЕ ОБЬЕДИНЕНИЕ И КОНТРОЛЬ(НАЖАВ СООТВЕТСТВУЮЩИЕ КЛАВИШИ)",
                     Icon::Question, "ВНИМАНИЕ !!!"});
    const Variant fund{"zagr_st_nr_tfoms", "Загрузка файлов по обьемам для ф.14-мед. начиная с 2015 года     ",
                       "ЗАДАЙТЕ ПУТЬ ФАЙЛА IN*.DBF(ежемесячно)", "ЗАДАЙТЕ ПУТЬ ФАЙЛА  PER_LPU4.DBF",
                       builds::st_nr_zag_tfoms()};
    LoadForm(session, fund).showModal();
}

// Shows no reminder first, and its label calls the IN file cumulative where the regional form says
// monthly.
void loadOwnVolumes(Session& session) {
    const Variant organisation{"zagr_st_nr", "Загрузка файлов по обьемам для ф.14-мед. начиная с 2015 года      ",
                               "ЗАДАЙТЕ ПУТЬ ФАЙЛА IN*.DBF(накопление)", "ЗАДАЙТЕ ПУТЬ ФАЙЛА PER_LPU4.DBF",
                               builds::st_nr_zag()};
    LoadForm(session, organisation).showModal();
}

}  // namespace ezu::normatives
