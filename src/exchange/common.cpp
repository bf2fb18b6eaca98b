#include "exchange/common.h"

#include <algorithm>

#include "db/directory.h"
#include "exchange/exchange.h"
#include "platform/files/files.h"
#include "platform/text/failure.h"

namespace ezu::exchange {

bool confirmCorrection(Dialogs& ui, Icon icon, const QString& text) {
    return ui.ask({text, icon, "ВВЕСТИ ИЗМЕНЕНИЯ ????"}, Choices::OkCancel, Answer::Cancel) == Answer::Ok;
}

bool mayLoadOver(Dialogs& ui, Icon refusalIcon) {
    if (confirmCorrection(ui, Icon::Question)) return true;
    ui.show({"ЗАПРОС НЕОБРАБОТАН :", refusalIcon, "ВНИМАНИЕ!!!"});
    return false;
}

QString storedPath(const Session& session, FieldName field) {
    const QString written = session.db.prom_f14.first().text(field).trimmed();
    return written.isEmpty() ? written : session.root.path(written);
}

QString diskettePath(const Session& session) {
    return pathIn(session.root.path(session.settings.folder(disketteFolderKey, "a:\\")), "f14_med_a.dbf");
}

QString codeForFileName(const QString& code) {
    const QString start = padded(code, 2);
    if (!std::ranges::all_of(start, [](QChar character) { return character.isLetterOrNumber(); })) {
        throw Failure("Код ЛПУ \"" + start + "\" (поле lpu_cod) должен состоять из двух букв или цифр. Исправьте код.");
    }
    return start;
}

void stampCopy(const Record& stored, const QString& mark, QDate today) {
    stored.set("copy_0", mark);
    stored.set("copy_date", today);
}

void storeAsSent(Session& session, const Record& incoming, const FieldList& fields, Icon newcomerIcon,
                 int newcomerTimeout) {
    const Upserted stored = upsertSubmission(session.db.med14_s, incoming, fields);
    stampCopy(stored.record, stored.isNew ? "B" : "K", session.clock.today());
    session.lpucod = incoming.text("lpu_cod");
    markSubmitted(session.db, session.ui, SubmissionKey::of(incoming),
                  {incoming.text("lpu_name"), incoming.text("adr_poh"), newcomerIcon, newcomerTimeout});
}

}  // namespace ezu::exchange
