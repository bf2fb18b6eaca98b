/*
 * Turns a workbook into lists of fields and values, one for each store, and later writes those
 * lists into the records. The constructor does all the reading and the store methods never touch
 * the file, so callers can build the form first and write within a transaction.
 */
#include "workbooks/received_form.h"

#include "workbooks/care_sheets.h"

namespace ezu::workbooks {
namespace {

Figures readStore(const Workbook& book, Store store) {
    Figures figures;
    for (const CareSheet& sheet : careSheets()) {
        for (const CareCell& cell : sheet.cells()) {
            // Cells of other stores are left to their own call; a cell without a field has nowhere
            // to go.
            if (cell.store == store && !cell.field.isEmpty())
                figures.push_back({cell.field, book.number(cell.address)});
        }
        if (store == &Database::med14_s_55) continue;
        // The zeros join the same list as the figures, so a repeated load clears what an earlier
        // one left in these fields.
        for (FieldName field : sheet.resetOnImport) figures.push_back({field, 0});
    }
    return figures;
}

Record upsert(Table& table, const SubmissionKey& key, const Figures& figures, const QString& newName, QDate today) {
    // Name and first date go into a new record only, while the figures overwrite new and old
    // alike. A second load thus keeps the stored name.
    const auto [record, isNew] = findOrAddSubmission(table, key);
    if (isNew) {
        record.set("lpu_name", newName);
        record.set("data_ras", today);
    }
    store(figures, record);
    return record;
}

}  // namespace

ReceivedForm::ReceivedForm(const QString& path, const SectionCells& section) {
    const Workbook book(path);
    book.requireSheets(sheetCount);
    total_ = readStore(book, &Database::med14_s);
    basic_ = readStore(book, &Database::med14_s_5);
    outOfArea_ = readStore(book, &Database::med14_s_55);
    section_ = readSection(book, section);
}

void ReceivedForm::storeCare(Session& session, const SubmissionKey& key, const QString& newName) const {
    const QDate today = session.clock.today();
    // Sets the date again on the returned record, because upsert leaves the date of an existing
    // one alone.
    upsert(session.db.med14_s, key, total_, newName, today).set("data_ras", today);
    upsert(session.db.med14_s_5, key, basic_, newName, today).set("data_ras", today);
    // The out-of-area record keeps the date of its first load.
    upsert(session.db.med14_s_55, key, outOfArea_, newName, today);
}

void ReceivedForm::storeSection(Session& session, const SubmissionKey& key, const QString& newName) const {
    const QDate today = session.clock.today();
    upsert(session.db.s_0_0, key, section_.first, newName, today).set("data_ras", today);
    upsert(session.db.s_0_0a, key, section_.second, newName, today).set("data_ras", today);
}

}  // namespace ezu::workbooks
