/*
 * Holds the wording, the session settings and the template question that exports and imports
 * share. The box builders only return a Box, so the caller decides when to show it.
 */
#include "workbooks/dialogue.h"

#include "app/pickers.h"
#include "workbooks/workbook_files.h"

namespace ezu::workbooks {
namespace {

// Opens both the stage message and the organisation message; the caller's text follows directly,
// hence the blank at the end.
const QString finished = "ОКОНЧАНИЕ ПЕРЕВОДА ИНФОРМАЦИИ С EXEL ПО ";

}  // namespace

void adoptWorkbookSettings(Session& session) {
    session.yearDigits = YearDigits::Four;
    session.confirmsOverwrite = false;
}

Box missingTemplate(const QString& formNumber, const QString& fileName) {
    return {"ВНИМАНИЕ !!! НЕТ ОСНОВНОГО ФАЙЛА(ШАБЛОНА)загрузка *EXEL для ф.№" + formNumber + " = " + fileName,
            Icon::Stop, "ВНИМАНИЕ !!НЕОБХОДИМО ВВЕСТИ (или обратиться к АБД)!!!!"};
}

void showLoading(Session& session, const QString& digitAndYear) {
    // The region code and "00" fill the second place: "22017" with a region "99" would read
    // F_14med_MO_22017_9900XX.XLS.
    session.ui.msg(QString("Проводится загрузка F_14med_MO_%1_%2XX.XLS в БД !!!!")
                       .arg(digitAndYear, session.settings.regionCode() + "00"));
}

bool confirmFixedTemplate(Session& session) {
    // Just whether a choice was made survives; the chosen path is dropped here.
    return pick(session, Pick::FixedTemplate).has_value();
}

Box stageBox(const QString& text, int timeout) {
    return {text, Icon::Question, "ВНИМАНИЕ !!!!!!", timeout};
}

Box stageFinished(const QString& dative, int timeout) {
    return stageBox(finished + dative, timeout);
}

Box organisationFinished(const QString& name, const QString& code, int timeout) {
    return {finished + "ЛПУ: " + name + " Код ЛПУ: " + code, Icon::Question, "ВНИМАНИЕ !!!!!!(нажм.кл.)", timeout};
}

QString storeCode(const QString& code) {
    return padded(code, 6);
}

}  // namespace ezu::workbooks
