/*
 * Fills workbooks that exist already with figures from the stores, then saves them. The exports
 * for one organisation go through filledWorkbook, which writes title, section 1 and care sheets
 * and hands the open book back for a mark or signature. The exports of the intermediate record go
 * through openFixedTemplate, which asks the user first and writes no title or section 1. Both ways
 * end in writeCareSheet, which follows the cell tables of careSheets. Each export must call save
 * itself, after its last change to the book and before it reports success.
 */
#include "workbooks/exports.h"

#include <optional>
#include <span>

#include "db/directory.h"
#include "platform/files/files.h"
#include "workbooks/care_sheets.h"
#include "workbooks/dialogue.h"
#include "workbooks/section_one.h"
#include "workbooks/text_cells.h"
#include "workbooks/workbook_files.h"

namespace ezu::workbooks {
namespace {

/// What an organisation's workbook says besides its figures.
struct Heading {
    QString month;
    QString name;
    QString address;
};

const CareSheet& hospitalSheet() {
    return careSheets().front();
}

void writeCareSheet(Workbook& book, const CareSheet& sheet, const Database& db, const SubmissionKey& key) {
    // The record is looked up anew for each cell because the columns of one sheet may belong to
    // different stores. Cells not marked for export keep what the workbook holds.
    for (const CareCell& cell : sheet.cells()) {
        if (cell.isExported) book.set(cell.address, findSubmission(db.*cell.store, key).number(cell.field));
    }
}

// Looks in "ВСЕГО" alone, so a record missing from the other two stores raises no box. It is a
// notice, not a refusal: the export goes on and writes zeros.
void warnIfNotStored(Session& session, const SubmissionKey& key, const QString& dative) {
    if (!findSubmission(session.db.med14_s, key)) session.ui.show(stageBox("НЕТ ДАННЫХ ПО " + dative));
}

/// The organisation's workbook with its title and all its figures, not yet saved; nothing when there is no such file.
std::optional<Workbook> filledWorkbook(Session& session, const WorkbookKind& kind, const QString& code,
                                       const Heading& heading) {
    // Comes before the file test, so the settings stay changed even when the workbook turns out to
    // be missing.
    adoptWorkbookSettings(session);
    const QString path = kind.path(session, code);
    // Tested before the book is opened, so that the caller can answer with a box naming the file
    // instead of a failed opening.
    if (!fileExists(path)) return std::nullopt;
    Workbook book(path);
    book.requireSheets(sheetCount);

    const SubmissionKey key{code, kind.period};
    // One box for each care sheet, five when the record is missing, all shown before the first
    // cell is written.
    for (const CareSheet& sheet : careSheets()) warnIfNotStored(session, key, sheet.dative);
    book.set(title::month, heading.month);
    // The sheet takes the last two digits: a period year "2019" is written as "19".
    book.set(title::year, kind.period.year.right(2));
    book.set(title::name, heading.name);
    book.set(title::address, heading.address);
    // Section 1 is that of the submission opened last: it comes from the work copies, not from the stores.
    writeSection(book, {findSubmission(session.db.r_0_0, key), findSubmission(session.db.r_0_0a, key)});
    writeCareSheets(book, session.db, key);
    return book;
}

void sign(Workbook& book, const SignatureCells& cells, const Record& buffer) {
    book.set(cells.position, buffer.text("dolh_0"));
    book.set(cells.name, buffer.text("otv_0"));
    book.set(cells.telephone, buffer.text("telef_0"));
    // Blanks overwrite whatever the workbook held in this cell.
    book.set(cells.spare, "   ");
    // Not every signature layout has a date cell; without one the date is left out.
    if (cells.date) book.set(*cells.date, dateText(buffer.date("datsos_0"), YearDigits::Four));
}

QString pickedCode(const Session& session) {
    // Brought to the two characters that file names and keys use here. The six-character form is
    // made separately by storeCode where it is needed.
    return padded(session.dogcod_a, 2);
}

Heading fundHeading(const Database& db, const QString& code) {
    const QString month = " июнь ";
    const Record row = findOrganisation(db, code);
    // An organisation without a directory row still gets its export, with the month filled in and
    // name and address left empty.
    return row ? Heading{month, row.text("lpu_name"), row.text("adr_poh")} : Heading{month};
}

SubmissionKey intermediateKey() {
    return {intermediateCode, fixedTemplate.period};
}

/// Nothing when the user cancels.
std::optional<Workbook> openFixedTemplate(Session& session) {
    adoptWorkbookSettings(session);
    warnIfNotStored(session, intermediateKey(), "ПО " + hospitalSheet().dative);
    // A cancel leaves the workbook unopened, and both callers then return without a word.
    if (!confirmFixedTemplate(session)) return std::nullopt;
    return Workbook(fixedTemplate.path(session, templateCode));
}

Box hospitalExported() {
    return stageBox("ОКОНЧАНИЕ ПЕРЕВОДА ИНФОРМАЦИИ В EXEL ПО " + hospitalSheet().dative);
}

}  // namespace

void writeCareSheets(Workbook& book, const Database& db, const SubmissionKey& key) {
    for (const CareSheet& sheet : careSheets()) writeCareSheet(book, sheet, db, key);
}

void exportPickedOrganisation(Session& session) {
    const QString code = pickedCode(session);
    const Heading heading = fundHeading(session.db, code);
    // The heading is kept in a variable because the closing box needs its name again.
    auto book = filledWorkbook(session, fundExport, code, heading);
    if (!book) return session.ui.show(missingTemplate("14OMS", fundExport.name(session.settings.regionCode(), code)));
    book->set(title::mark, "*");
    book->save();
    session.ui.show(organisationFinished(heading.name, storeCode(code)));
}

void exportPickedOrganisationSigned(Session& session) {
    const QString code = pickedCode(session);
    auto book = filledWorkbook(session, fundSignedExport, code, fundHeading(session.db, code));
    if (!book) {
        return session.ui.show(
            {"НЕТ ДАННОГО ВХОДНОГО ФАЙЛА = " + fundSignedExport.name(session.settings.regionCode(), code) +
                 " по ЛПУ = " + session.name_lpu_62 + " в ПАПКЕ INP_EXEL",
             Icon::Stop, "ВНИМАНИЕ ! ФАЙЛА ПОД НУЖНЫМ ИМЕНЕМ НЕТ В ПАПКЕ INP_EXEL!!!! "});
    }
    // The buffer may hold another organisation's form, whose official must not sign this one.
    const auto isOwn = [&](const Record& buffer) { return buffer.text("lpu_cod") == storeCode(code); };
    sign(*book, fundSignature, session.db.f14_med.firstWhere(isOwn));
    book->save();
    session.ui.show(organisationFinished(session.name_lpu_62, code));
}

void exportOwnForm(Session& session) {
    const QString& code = session.kod0;
    const Record row = findOrganisation(session.db, code);
    // The directory's address comes first; the session's own stands in when the organisation has
    // no row. The name is taken from the session in either case.
    const Heading heading{"июнь", session.naim0, row ? row.text("adr_poh") : session.adr0};
    auto book = filledWorkbook(session, organisationExport, code, heading);
    if (!book) {
        return session.ui.show(missingTemplate("14-OMS", organisationExport.name(session.settings.regionCode(), code)));
    }
    book->set(title::mark, "*");
    sign(*book, organisationSignature, session.db.f14_med.first());
    book->save();
    session.ui.show(organisationFinished(session.naim0, storeCode(code)));
}

void exportToFixedTemplate(Session& session) {
    auto book = openFixedTemplate(session);
    if (!book) return;
    writeCareSheets(*book, session.db, intermediateKey());
    // Saved before any closing box, so the boxes below report sheets that are already in the file.
    book->save();

    session.ui.show(hospitalExported());
    // Starts at the second sheet: openFixedTemplate has already given the hospital's warning, and
    // hospitalExported its closing message.
    for (const CareSheet& sheet : std::span(careSheets()).subspan(1)) {
        warnIfNotStored(session, intermediateKey(), sheet.dative);
        session.ui.show(stageFinished(sheet.dative));
    }
    session.ui.show(organisationFinished(intermediateName, storeCode(intermediateCode)));
}

void exportHospitalToFixedTemplate(Session& session) {
    auto book = openFixedTemplate(session);
    if (!book) return;
    // Zeros go into every cell of the sheet first and the figures over them. The order matters:
    // the other way round would wipe the figures. A cell not marked for export keeps its zero.
    for (const CareCell& cell : hospitalSheet().cells()) book->set(cell.address, Decimal());
    writeCareSheet(*book, hospitalSheet(), session.db, intermediateKey());
    book->save();
    session.ui.show(hospitalExported());
}

}  // namespace ezu::workbooks
