#include "f14form/editing.h"

#include <algorithm>

#include "db/form14_fields.h"
#include "f14form/store_copy.h"

namespace ezu::f14form {
namespace {

/// Each layout stores the lines that existed in its day, and leaves the newer ones as the store has them.
FieldList storedFields(Layout layout) {
    FieldList fields = FieldList{"data_ras", "tfoms_0", "tfoms_par", "pr"} + form14::signatures() +
                       form14::eightSheetLines() + form14::moneyLines();
    if (layout != Layout::EightSheets) fields = fields + form14::olderLayoutLines();
    if (layout == Layout::Current) fields = fields + form14::currentLayoutLines();
    return fields;
}

bool agreeOnDayHospitalTotals(const Record& left, const Record& right) {
    return std::ranges::all_of(fieldsNamed("s_dom_422 s_dom_423 s_dom_424 s_dom_425"),
                               [&](FieldName line) { return left.number(line) == right.number(line); });
}

bool holdsDayHospitalTotals(const Record& record) {
    const Record totalled = Table(record.schema()).append(record);
    form14::totalDayHospitals(totalled);
    return agreeOnDayHospitalTotals(record, totalled);
}

/// Tells the view of a stored report from a summary, which is to replace it.
bool showsStoredCurrentReport(const Database& db, const Record& record) {
    const Record stored = findSubmission(db.med14_s, SubmissionKey::of(record));
    return stored && agreeOnDayHospitalTotals(record, stored) &&
           std::ranges::any_of(form14::currentLayoutLines(), [&](FieldName line) { return stored.number(line) != 0; });
}

/// The current layout keeps the ambulance in the fields of these totals, and the older forms open its reports too.
bool storesDayHospitalTotals(const Database& db, EntryForm form, const Record& record) {
    if (!record) return false;
    if (form == EntryForm::form25) return holdsDayHospitalTotals(record);
    if (form == EntryForm::form25_tfoms) return !showsStoredCurrentReport(db, record);
    return form == EntryForm::form25_tfoms_cop;
}

Box uncheckedWarning(Icon icon, int timeout = 0) {
    return {"ВНИМАНИЕ !!! НЕ ОТРАБОТАНЫ ОШИБКИ ", icon, "ПРОВЕДИТЕ АНАЛИЗ НАД ОШИБКАМИ !!!", timeout};
}

Box savingReport(bool isClean, bool isNew) {
    const auto box = [](const char* text, const char* title) { return Box{text, Icon::Information, title}; };
    if (isClean) {
        return isNew ? box("Файл сохранен по вводу вновь", "УСПЕШНОЕ ЗАВЕРШЕНИЕ ВВОДА ВНОВЬ С ОТРАБОТКОЙ ОШИБОК")
                     : box("Файл сохранен по корректировке", "УСПЕШНОЕ ЗАВЕРШЕНИЕ КОРРЕКТИРОВКИ С ОТРАБОТКОЙ ОШИБОК");
    }
    return isNew ? box("Файл сохранен по вводу вновь(без отработки ошибок)",
                       "УСПЕШНОЕ ЗАВЕРШЕНИЕ ВВОДА ВНОВЬ(без отработки ошибок)")
                 : box("Файл сохранен по корректировке(Ошибки не отработаны)",
                       "УСПЕШНОЕ ЗАВЕРШЕНИЕ КОРРЕКТИРОВКИ(без отработки ошибок)");
}

}  // namespace

Editing::Editing(Session& session, EntryForm form)
    : session_(session),
      form_(form),
      variant_(variantOf(form)),
      storesDayHospitalTotals_(storesDayHospitalTotals(session.db, form, record())),
      savedValues_(typedValues()) {}

void Editing::save() {
    if (!record()) return;
    const bool isClean = record().text("pr") == "*";
    if (!isClean && !variant_.isOlderFundForm()) session_.ui.show(uncheckedWarning(Icon::Information));
    const Upserted stored = store();
    if (isClean) record().set("pr", QString("W"));
    keep();
    if (variant_.isOlderFundForm()) session_.ui.show(savingReport(isClean, stored.isNew));
}

void Editing::returnToMenu() {
    if (!needsStoring()) return stampVersion();
    if (form_ == EntryForm::form25) session_.ui.show(uncheckedWarning(Icon::Information));
    if (form_ == EntryForm::form25_n) session_.ui.show(uncheckedWarning(Icon::Stop, 1000));
    store();
    keep();
    if (!variant_.isOlderFundForm()) session_.werty = 0;
}

bool Editing::leaveProgram() {
    const QString question = "ВНИМАНИЕ !!! ВЫ ДЕЙСТВИТЕЛЬНО ЖЕЛАЕТЕ ВЫЙТИ ИЗ МАКЕТА ????";
    if (!session_.ui.confirm({question, Icon::Question, "ВЫЙТИ ИЗ МАКЕТА!!!"})) return false;
    if (!needsStoring()) {
        stampVersion();
    } else {
        if (form_ == EntryForm::form25) session_.ui.show(uncheckedWarning(Icon::Question));
        store();
        keep();
        if (form_ == EntryForm::form25) session_.werty = 0;
    }
    session_.desktop.requestEnd();
    return true;
}

void Editing::leaveQuickly() {
    if (!needsStoring()) return;
    // The box that reports the save commits it.
    offerToStore(session_.ui, [this] { return store(); });
    session_.desktop.requestEnd();
}

std::vector<Value> Editing::typedValues() const {
    std::vector<Value> values;
    if (!record()) return values;
    for (const Sheet& sheet : variant_.sheets) {
        for (const Line& line : sheet.lines) {
            if (line.isTyped()) values.push_back(record().value(line.field));
        }
    }
    return values;
}

/// Typing never changes the status, so "W" alone does not prove that the store has these figures.
bool Editing::needsStoring() const {
    return record() && (record().text("pr") != "W" || typedValues() != savedValues_);
}

Upserted Editing::store() {
    const Upserted stored = copyToStore(session_.db, record(), storedFields(variant_.layout));
    form14::totalDentistry(stored.record);
    if (storesDayHospitalTotals_) form14::totalDayHospitals(stored.record);
    return stored;
}

/// The figures in the store and the form's status and version reach the disk in one commit. A failed write must find
/// the form still open, and the record still unsaved.
void Editing::keep() {
    stampVersion();
    session_.storage.commit();
    savedValues_ = typedValues();
}

/// The fund's loader refuses a package of another version.
void Editing::stampVersion() {
    if (variant_.side == Side::Organisation && record()) record().set("ver", session_.versi_p);
}

}  // namespace ezu::f14form
