#include <algorithm>

#include "db/directory.h"
#include "exchange/archive.h"
#include "exchange/exchange.h"

namespace ezu::exchange {
namespace {

constexpr auto alreadyArchived = "ДАННАЯ ЗАПИСЬ УЖЕ СУЩЕСТВУЕТ В АРХИВЕ!!!";

/// The move of one store.
struct Move {
    TableOf store;
    TableOf archive;
    Notice emptyStore;
    Box question;
    Collision collision;
    Marks marks;
    CountTexts counts;
    QString success;
    /// Of the counts and the success.
    Icon icon;
};

const Move firstPart{
    .store = &Database::med14_s,
    .archive = &Database::med14_s_arx,
    .emptyStore = {{"ВНИМАНИЕ !!! 1-й РАБОЧИЙ ФАЙЛ ПУСТ-НЕТ ДАННЫХ ДЛЯ ПЕРЕМЕЩЕНИЯ", Icon::Stop, "!!!!!!"},
                   Choices::YesNoCancel},
    .question = {"ВНИМАНИЕ !!! ДАННЫЕ 1-го файла БУДУТ ПЕРЕМЕЩЕНЫ В АРХИВ С АННУЛИРОВАНИЕМ В РАБОЧЕМ ФАЙЛЕ",
                 Icon::Question, "БУДЕТЕ ПОМЕЩАТЬ ИХ В АРХИВ 1-й файл???"},
    .collision = {alreadyArchived, Icon::Stop, {{"ОТКАЗ ОТ ЗАПИСИ В АРХИВ 1-й части:", Icon::Stop, "ВНИМАНИЕ!!!"}}},
    .marks = {"B", "K"},
    .counts = {"Прочитано записей в 1-м входном файле:", "Введено записей в АРХИВ по 1-й части :",
               "Откорректировано записей в АРХИВе по 1-й части:"},
    .success = "ЗАПРОС ОБРАБОТАН УСПЕШНО по 1-й части:",
    .icon = Icon::Question,
};

const Move secondPart{
    .store = &Database::med14_s_5,
    .archive = &Database::med14_s_arx5,
    .emptyStore = {{"ВНИМАНИЕ !!! 2-й РАБОЧИЙ ФАЙЛ ПУСТ-НЕТ ДАННЫХ ДЛЯ ПЕРЕМЕЩЕНИЯ", Icon::Question, "!!!!!!"}},
    .question = {"ВНИМАНИЕ !!! ДАННЫЕ 2-й части БУДУТ ПЕРЕМЕЩЕНЫ В АРХИВ С АННУЛИРОВАНИЕМ В РАБОЧЕМ ФАЙЛЕ",
                 Icon::Question, "БУДЕТЕ ПОМЕЩАТЬ ИХ В АРХИВ 2-ю часть???"},
    .collision = {alreadyArchived, Icon::Stop, {{"ОТКАЗ ОТ ЗАПИСИ В АРХИВ 2 части :", Icon::Stop, "ВНИМАНИЕ!!!"}}},
    .marks = {"K", "K"},
    .counts = {"Прочитано записей в 2-м входном файле:", "Введено записей в АРХИВ по 2-й части :",
               "Откорректировано записей в АРХИВе по 2-й части:"},
    .success = "ЗАПРОС ОБРАБОТАН УСПЕШНО по 2-й части:",
    .icon = Icon::Question,
};

const Move earlierPanel{
    .store = &Database::med14_s,
    .archive = &Database::med14_s_arx,
    .emptyStore = {{"ВНИМАНИЕ !!! РАБОЧИЙ ФАЙЛ ПУСТ-НЕТ ДАННЫХ ДЛЯ ПЕРЕМЕЩЕНИЯ", Icon::Information, "!!!!!!"}},
    .question = {"ВНИМАНИЕ !!! ДАННЫЕ БУДУТ ПЕРЕМЕЩЕНЫ В АРХИВ С АННУЛИРОВАНИЕМ В РАБОЧЕМ ФАЙЛЕ", Icon::Question,
                 "БУДЕТЕ ПОМЕЩАТЬ ИХ В АРХИВ ???"},
    .collision = {alreadyArchived, Icon::Question, {{"ОТКАЗ ОТ ЗАПИСИ В АРХИВ :", Icon::Information, "ВНИМАНИЕ!!!"}}},
    .marks = {"B", "K"},
    .counts = {"Прочитано записей во входном файле:", "Введено записей в АРХИВ:", "Откорректировано записей в АРХИВе:"},
    .success = "ЗАПРОС ОБРАБОТАН УСПЕШНО:",
    .icon = Icon::Information,
};

void markArchived(const Database& db, const Records& submissions) {
    for (const Record& submission : submissions) {
        const Record row = findOrganisation(db, submission.text("lpu_cod"));
        if (!row) continue;
        Period{"0", "0", "0"}.writeTo(row);
        row.set("ohib_0", "0");
        row.set("sdano", "-");
    }
}

/// False when there was nothing to move, or the user would not.
bool run(Session& session, const Move& move) {
    Table& store = session.db.*move.store;
    Table& archive = session.db.*move.archive;
    if (store.isEmpty()) {
        tell(session.ui, move.emptyStore);
        return false;
    }
    if (!session.ui.confirm(move.question)) return false;

    Transfer done;
    session.storage.atomically([&] {
        widenArchive(archive);
        done = transfer(session, inKeyOrder(store), archive, move.collision, move.marks);
        // The directory follows the "ВСЕГО" store alone.
        if (move.store == &Database::med14_s) markArchived(session.db, done.written);
        // A refused record is the only copy of its figures, so it stays.
        store.removeWhere([&](const Record& record) { return std::ranges::count(done.refused, record) == 0; });
    });
    showCounts(session.ui, done, move.counts, move.icon);
    session.ui.show({move.success, move.icon, archivedTitle});
    return true;
}

}  // namespace

void moveToArchive(Session& session) {
    if (run(session, firstPart)) run(session, secondPart);
}

void moveMainStoreToArchive(Session& session) {
    run(session, earlierPanel);
}

}  // namespace ezu::exchange
