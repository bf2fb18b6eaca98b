#include "db/form14_fields.h"
#include "exchange/common.h"
#include "exchange/exchange.h"
#include "platform/files/files.h"

namespace ezu::exchange {
namespace {

constexpr int earliestYear = 2010;

/// The file's structure is the other system's, so it is refilled and never made anew.
void refill(Session& session, const QString& path) {
    const FieldList copied = without(form14::baseFields(), {"pr"});
    session.storage.atomically([&] {
        Table target = session.storage.open(path);
        target.require(form14::baseFields());
        target.clear();
        for (const Record& submission : inKeyOrder(session.db.med14_s)) target.append().copyFrom(submission, copied);
    });
}

}  // namespace

void copyStoreFor123(Session& session) {
    Dialogs& ui = session.ui;
    const Period period = session.reportingPeriod();
    ui.show({"ВВОДЯТСЯ ДАННЫЕ ЗА: год,квартал,месяц  " + period.year + "  " + period.quarter + "  " + period.month,
             Icon::Question, " ВНИМАНИЕ !!!!!!"});
    if (!acceptPeriod(ui, period, earliestYear)) return;

    const QString path = session.dataPath("OUT_123/MED14_S_123.dbf");
    if (!fileExists(path)) return ui.show({"НЕТ ФАЙЛА MED14_S_123.dbf на входе", Icon::Stop, missingFileTitle, 3000});

    // The other system takes every period, not only the one that was asked for.
    refill(session, path);
    const int count = session.db.med14_s.size();
    if (count == 0) return ui.show({"ФАЙЛЫ НЕ СОЗДАНЫ ДЛЯ РАБОТЫ !", Icon::Question, "ЗАПРОС НЕ ОБРАБОТАН(нажм кл.)"});
    ui.show({"ЗАПИСАНО ЗАПИСЕЙ В ФАЙЛ: MED14_S_123 = ", Icon::Question, countText(count)});
    ui.show({"ФАЙЛЫ СОЗДАНЫ ДЛЯ РАБОТЫ !", Icon::Question, "ЗАПРОС ОБРАБОТАН(нажм кл.)"});
}

}  // namespace ezu::exchange
