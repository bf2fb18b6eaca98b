/*
 * Appends rows to the error list, tells informing rows from errors by their tag and previews the
 * list.
 */
#include "checks/error_list.h"

namespace ezu::checks {

void appendError(Session& session, const ErrorRow& row, const QString& organisation, const Period& period) {
    const Record record = session.db.ohib_f14.append();
    record.set("data_vvod", session.clock.today());
    record.set("str0", row.tag);
    record.set("ohib", row.message);
    record.set("lpu_name", organisation);
    period.writeTo(record);
    record.set("zn_str_ekr", row.shown);
    record.set("zn_str_dbf", row.wanted);
}

// Compares the start of the tag, case included: "ИНФ.32а" informs, while "стр.05" or an empty tag
// counts as an error.
bool isInformation(const QString& tag) {
    return tag.startsWith("СПРАВКА") || tag.startsWith("ИНФ");
}

void printErrorList(Session& session) {
    session.reports.preview({"prot_ohib", {}, {}});
}

}  // namespace ezu::checks
