#include <optional>

#include "app/notices.h"
#include "db/directory.h"
#include "exchange/archive.h"
#include "exchange/common.h"
#include "exchange/exchange.h"

namespace ezu::exchange {
namespace {

constexpr auto alreadyReturned = "ДАННАЯ ЗАПИСЬ УЖЕ СУЩЕСТВУЕТ !!!";

/// The return of one store.
struct Return {
    TableOf archive;
    TableOf store;
    QString announcement;
    Box question;
    Collision collision;
    Marks marks;
    CountTexts counts;
    /// Of the announcement and the counts.
    Icon icon;
};

const Return firstPart{
    .archive = &Database::med14_s_arx,
    .store = &Database::med14_s,
    .announcement = "ВНИМАНИЕ !!! ДАННЫЕ БУДУТ ПЕРЕМЕЩЕНЫ ДЛЯ РАБОТЫ ИЗ АРХИВА",
    .question = {"ВНИМАНИЕ !!! В РАБОЧЕМ ФАЙЛЕ 1-й части  ЕСТЬ ЗАПИСИ КОТОРЫЕ БУДУТ АННУЛИРОВАНЫ", Icon::Question,
                 "БУДЕТЕ ПОМЕЩАТЬ ИХ ИЗ АРХИВА ???"},
    .collision = {alreadyReturned,
                  Icon::Stop,
                  {{"ОТКАЗ ОТ ЗАПИСИ ИЗ АРХИВА 1-й части:", Icon::Stop, "ВНИМАНИЕ!!!"}, Choices::YesNoCancel}},
    .marks = {"B", "B"},
    .counts = {"НАЙДЕНО В АРХИВЕ СООТВЕТСТВУЮЩИХ расчету записей 1-й части",
               "Введено записей из АРХИВа 1 части:", "Откорректировано записей из АРХИВа 1 части:"},
    .icon = Icon::Question,
};

const Return secondPart{
    .archive = &Database::med14_s_arx5,
    .store = &Database::med14_s_5,
    .announcement = "ВНИМАНИЕ !!! 2-е ДАННЫЕ БУДУТ ПЕРЕМЕЩЕНЫ ДЛЯ РАБОТЫ ИЗ АРХИВА",
    .question = {"ВНИМАНИЕ !!! Во 2-м РАБОЧЕМ ФАЙЛЕ ЕСТЬ ЗАПИСИ КОТОРЫЕ БУДУТ АННУЛИРОВАНЫ", Icon::Question,
                 "БУДЕТЕ ПОМЕЩАТЬ ИХ ИЗ АРХИВА 2-е данные???"},
    .collision = {alreadyReturned,
                  Icon::Stop,
                  {{"ОТКАЗ ОТ ЗАПИСИ ИЗ АРХИВА 2-го :", Icon::Stop, "ВНИМАНИЕ!!!"}, Choices::YesNoCancel}},
    .marks = {"B", "B"},
    .counts = {"НАЙДЕНО 2-й части В АРХИВЕ СООТВЕТСТВУЮЩИХ расчету записей",
               "Введено записей из АРХИВа 2 части :", "Откорректировано записей из АРХИВа 2 части :"},
    .icon = Icon::Question,
};

const Return earlierPanel{
    .archive = &Database::med14_s_arx,
    .store = &Database::med14_s,
    .announcement = firstPart.announcement,
    .question = {"ВНИМАНИЕ !!! В РАБОЧЕМ ФАЙЛЕ ЕСТЬ ЗАПИСИ КОТОРЫЕ БУДУТ АННУЛИРОВАНЫ", Icon::Question,
                 "БУДЕТЕ ПОМЕЩАТЬ ИХ В АРХИВ ???"},
    .collision = {alreadyReturned, Icon::Question, {{"ОТКАЗ ОТ ЗАПИСИ ИЗ АРХИВА :", Icon::Information, "ВНИМАНИЕ!!!"}}},
    .marks = {"B", "K"},
    .counts = {"НАЙДЕНО В АРХИВЕ СООТВЕТСТВУЮЩИХ расчету записей",
               "Введено записей из АРХИВа :", "Откорректировано записей из АРХИВа:"},
    .icon = Icon::Information,
};

void markReturned(const Database& db, const Records& submissions) {
    for (const Record& submission : submissions) {
        if (const Record row = findOrganisation(db, submission.text("lpu_cod"))) Period::of(submission).writeTo(row);
    }
}

/// Nothing when the store was left alone.
std::optional<Transfer> run(Session& session, const Return& part) {
    Table& archive = session.db.*part.archive;
    Table& store = session.db.*part.store;
    const bool isMainStore = part.store == &Database::med14_s;
    const Period period = session.reportingPeriod();

    session.ui.show({part.announcement, part.icon, "!!!!!"});
    // A slip in the period must not empty the stores.
    if (isMainStore && submissionsOf(archive, period).empty()) {
        session.ui.show({part.counts.read, part.icon, countText(0)});
        return std::nullopt;
    }
    if (!store.isEmpty() && !session.ui.confirm(part.question)) return std::nullopt;

    Transfer done;
    session.storage.atomically([&] {
        widenArchive(archive);
        store.clear();
        done = transfer(session, submissionsOf(archive, period), store, part.collision, part.marks);
        if (isMainStore) markReturned(session.db, done.written);
    });
    showCounts(session.ui, done, part.counts, part.icon);
    return done;
}

void reportSuccess(Dialogs& ui, Icon icon) {
    ui.show(successBox(icon, archivedTitle));
    ui.show({"СДЕЛАЙТЕ ОБЯЗАТЕЛЬНО ВОССТАНОВЛЕНИЕ БД:", icon, "ВНИМАНИЕ!!!ДЛЯ НОРМАЛЬНОЙ РАБОТЫ"});
}

}  // namespace

void returnFromArchive(Session& session) {
    if (run(session, firstPart) && run(session, secondPart)) reportSuccess(session.ui, secondPart.icon);
}

void returnMainStoreFromArchive(Session& session) {
    const auto done = run(session, earlierPanel);
    if (!done) return;
    session.lpucod = done->written.back().text("lpu_cod");
    reportSuccess(session.ui, earlierPanel.icon);
}

}  // namespace ezu::exchange
