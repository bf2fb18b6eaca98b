#include "admin/installation.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <vector>

#include "app/accounts.h"
#include "app/catalogue.h"
#include "app/session.h"
#include "db/rows.h"
#include "db/schemas.h"
#include "exchange/exchange.h"
#include "form62/groups.h"
#include "platform/files/files.h"
#include "platform/text/failure.h"
#include "workbooks/blank_form.h"
#include "workbooks/workbook_files.h"

namespace ezu::admin {
namespace {

/// Under the root. It stands in for the diskette drive until the setting names one.
constexpr auto disketteFolder = "diskette";

/// Under the database folder.
const QStringList subfolders{"3",        "arx_0", "f_14_oms", "IMPORT/EXEL", "import_0", "INP/ARX",
                             "INP_EXEL", "out",   "OUT_123",  "OUT_EXEL",    "smo_itog", "stat"};

/// Written out so that an administrator finds them in the file.
const std::vector<std::pair<QString, QString>> optionalSettings{
    {exchange::disketteFolderKey, disketteFolder},
    {"insurers/56", "СМО 56"},
    {"insurers/58", "СМО 58"},
    {"insurers/59", "СМО 59"},
    {"insurers/60", "СМО 60"},
    {"insurers/61", "СМО 61"},
};

struct SuppliedFile {
    /// Under the folder that is supplied.
    QString path;
    std::function<QByteArray()> content;
};

SuppliedFile emptyTable(const QString& path, Schema (*schema)()) {
    return {path, [schema] { return Table(schema()).fileContent(); }};
}

/// No window sets these two paths. They begin with the conventional root, so the installation can be moved.
QByteArray settingsRecord() {
    Table table(schemas::prom_f14());
    addRow(table,
           {{"per_5", R"(c:\ezu\bd_f14\IMPORT\REETERR.DBF)"}, {"per_8", R"(c:\ezu\bd_f14\IMPORT\PER_LPU4.DBF)"}});
    return table.fileContent();
}

/// Everything but the empty tables of the catalogue: the tables that actions open by themselves, and the templates.
std::vector<SuppliedFile> furtherFiles(const QString& regionCode) {
    using namespace workbooks;
    return {
        {"prom_f14.dbf", settingsRecord},
        emptyTable(accountsFile, schemas::pass_f14),
        emptyTable("f14_med_str_s.dbf", schemas::f14_med_str_s),
        emptyTable("OUT_123/MED14_S_123.dbf", schemas::med14_s_123),
        emptyTable("stat/nr_00.dbf", schemas::nr_00),
        emptyTable("stat/st_00.dbf", schemas::st_00),
        emptyTable("stat/otdlpu.dbf", schemas::otdlpu),
        {organisationExport.relativePath(regionCode, templateCode), [] { return blankForm(organisationSignature); }},
        {fixedTemplate.relativePath(regionCode, templateCode), blankOlderForm},
    };
}

void requireDigits(const QString& code, int count, const QString& what) {
    if (!QRegularExpression(QString("\\A[0-9]{%1}\\z").arg(count)).match(code).hasMatch()) {
        throw Failure(QString("%1 «%2» задан неверно: нужно цифр — %3.").arg(what, code).arg(count));
    }
}

void supplySettings(Settings& settings, const QString& regionCode, const QString& fundCode) {
    if (settings.text(Settings::regionCodeKey).isEmpty()) settings.set(Settings::regionCodeKey, regionCode);
    if (settings.text(Settings::fundCodeKey).isEmpty()) settings.set(Settings::fundCodeKey, fundCode);
    for (const auto& [key, value] : optionalSettings) {
        if (!settings.has(key)) settings.set(key, value);
    }
}

void supply(const QString& folder, const SuppliedFile& file) {
    const QString path = pathIn(folder, file.path);
    if (fileExists(path)) return;
    makeFolder(QFileInfo(path).path());
    writeFile(path, file.content());
}

void supplyDatabase(const QString& folder, const QString& regionCode) {
    for (const QString& subfolder : subfolders) makeFolder(pathIn(folder, subfolder));
    for (const SuppliedFile& file : furtherFiles(regionCode)) supply(folder, file);
    for (const Edition edition : {Edition::Organisation, Edition::Fund}) {
        for (const CatalogueEntry& entry : catalogue(edition)) supply(folder, emptyTable(entry.path(), entry.schema));
    }
}

void supplyLayouts(const QString& folder) {
    const QDir embedded(":/layouts");
    makeFolder(folder);
    for (QDirIterator layouts(embedded.path(), QDir::Files, QDirIterator::Subdirectories); layouts.hasNext();) {
        const QString source = layouts.next();
        supply(folder, {embedded.relativeFilePath(source), [&] { return readFile(source); }});
    }
}

}  // namespace

void initInstallation(const QString& rootFolder, const QString& regionCode, const QString& fundCode) {
    requireDigits(regionCode, 2, "Код региона");
    requireDigits(fundCode, 5, "Код фонда");
    makeFolder(rootFolder);
    const Root root(rootFolder);
    Settings settings(root.path(Settings::fileName));
    supplySettings(settings, regionCode, fundCode);
    supplyDatabase(root.path(databaseFolder), settings.regionCode());
    supply(root.folder(), {form62::groupsFileName, [] { return form62::groupsFileContent(form62::blankGroups()); }});
    makeFolder(root.path(disketteFolder));
    supplyLayouts(root.path(layoutFolder));
}

}  // namespace ezu::admin
