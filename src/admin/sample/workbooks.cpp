/*
 * Creates blank workbooks for the region's first organisation and fills those meant for import
 * with its latest figures. addBlank() must run before fill(), which opens the file by path and
 * saves it again.
 */
#include "admin/sample/steps.h"
#include "platform/files/files.h"
#include "workbooks/blank_form.h"
#include "workbooks/exports.h"
#include "workbooks/workbook_files.h"

namespace ezu::admin::sample {
namespace {

using namespace workbooks;

/// Gives the path.
QString addBlank(Session& session, const WorkbookKind& kind, const QString& code) {
    const QString path = kind.path(session, code);
    writeFile(path, blankForm(fundSignature));
    return path;
}

void fill(const QString& path, const Database& db, const SubmissionKey& key) {
    Workbook book(path);
    writeCareSheets(book, db, key);
    book.save();
}

}  // namespace

void addWorkbooks(Session& session, const Region& region) {
    const SubmissionKey latest{region.organisations.front().code, region.periods.back()};
    if (session.edition == Edition::Organisation) {
        return fill(addBlank(session, organisationImport, latest.code), session.db, latest);
    }
    // The two exports stay blank; only the import below gets figures.
    addBlank(session, fundExport, latest.code);
    addBlank(session, fundSignedExport, latest.code);
    fill(addBlank(session, fundImport, latest.code), session.db, latest);

    // No blank is made for this template, so it must already be at its path. It is filled before
    // copying, so that the waiting copy holds the figures too.
    const QString olderForm = fixedTemplate.path(session, templateCode);
    fill(olderForm, session.db, latest);
    copyFile(olderForm,
             pathIn(session.dataPath(waitingFolder), fixedTemplate.name(session.settings.regionCode(), templateCode)));
}

}  // namespace ezu::admin::sample
