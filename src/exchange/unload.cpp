#include <QDir>
#include <vector>

#include "app/notices.h"
#include "app/pickers.h"
#include "app/secrets.h"
#include "db/form14_fields.h"
#include "db/schemas.h"
#include "exchange/common.h"
#include "exchange/exchange.h"
#include "exchange/package.h"
#include "platform/files/files.h"
#include "platform/zip/zip.h"

namespace ezu::exchange {
namespace {

constexpr auto structureExtract = "f14_med_str_s.dbf";

const std::pair<const char*, TableOf> form62Members[] = {
    {"r_62_1", &Database::r_62_1},     {"r_62_11", &Database::r_62_11}, {"r_62_2", &Database::r_62_2},
    {"r_62_3", &Database::r_62_3},     {"r_62_4", &Database::r_62_4},   {"r_62_5", &Database::r_62_5},
    {"r_62_51", &Database::r_62_51},   {"r_62_6", &Database::r_62_6},   {"r_62_2g", &Database::r_62_2g},
    {"r_62_3g", &Database::r_62_3g},   {"r_62_4g", &Database::r_62_4g}, {"r_62_5g", &Database::r_62_5g},
    {"r_62_51g", &Database::r_62_51g}, {"r_62_6g", &Database::r_62_6g},
};

/// The box's text ends with the folder.
void announceTarget(Session& session, Box box, const QString& folder) {
    session.yearDigits = YearDigits::Four;
    box.text += withSeparator(folder);
    session.ui.show(box);
}

/// Under exactly this name: the loader minds the case of the ending, and "p3" is not "P3".
void deliver(const Session& session, const std::vector<zip::Member>& members, const QString& folder,
             const QString& name) {
    writeFile(QDir(folder).filePath(name), zip::pack(members, exchangePassword(session.settings)));
}

void deliverForm62Package(Session& session, const QString& code, const QString& folder) {
    std::vector<zip::Member> members;
    for (const auto& [name, table] : form62Members) {
        showIndexing(session.ui);
        members.push_back({QString(name) + ".dbf", (session.db.*table).fileContent()});
    }
    deliver(session, members, folder, "F62R" + codeForFileName(code) + packageNameEnding);
}

void extractStructure(Session& session) {
    const FieldList copied = FieldList{"lpu_cod", "data_ras"} + form14::handedOutStructureCounts();
    Table extract = session.storage.create(session.dataPath(structureExtract), schemas::f14_med_str_s());
    for (const Record& submission : inKeyOrder(session.db.med14_s)) {
        const Record row = extract.append();
        row.set("lpu_name", session.naim0);
        row.copyFrom(submission, copied);
    }
    session.storage.commit();
}

void unloadStructureExtractTo(Session& session, const QString& folder) {
    if (folder.isEmpty()) return;
    announceTarget(session, {" ВЫХОДНЫЕ ДАННЫЕ БУДЕТ ПОМЕЩЕНЫ В ПАПКУ:", Icon::Question, chooseFolderTitle}, folder);
    deliver(session, {{structureExtract, readFile(session.dataPath(structureExtract))}}, folder, "f14_med_str_s.zip");
    session.ui.msg("Индексация файла tfoms ----> 9.5%");
    session.ui.show(successBox(Icon::Question, enteredTitle));
}

}  // namespace

void deliverForm14Package(Session& session, const Form14Tables& tables, const QString& code, const QString& folder) {
    std::vector<zip::Member> members;
    for (const Table* table : {&tables.f14_med, &tables.f14_med_5, &tables.f14_med_55, &tables.r_0_0, &tables.r_0_0a}) {
        members.push_back({QString(form14Members.at(members.size())) + ".dbf", table->fileContent()});
    }
    deliver(session, members, folder, "F14R" + codeForFileName(code) + packageNameEnding);
}

void unloadPackages(Session& session) {
    const Database& db = session.db;
    const QString folder = session.dataPath("OUT_EXEL");
    announceTarget(session, {" ВЫХОДНЫЕ ДАННЫЕ БУДУТ ПОМЕЩЕНЫ В ПАПКУ:", Icon::Question, "ВНИМАНИЕ !!!!*", briefNotice},
                   folder);
    deliverForm14Package(session, {db.f14_med, db.f14_med_5, db.f14_med_55, db.r_0_0, db.r_0_0a}, session.kod0, folder);
    deliverForm62Package(session, session.kod0, folder);
    session.ui.show(successBox(Icon::Question, enteredTitle));
}

void exportStructure(Session& session) {
    extractStructure(session);
    if (const auto folder = pick(session, Pick::StructureFolder)) unloadStructureExtractTo(session, *folder);
}

void unloadStructureExtract(Session& session) {
    unloadStructureExtractTo(session, storedPath(session, "per6"));
}

void recodeOrganisationList(Session& session) {
    session.yearDigits = YearDigits::Four;
    const Table list = session.readTable(session.dataPath("3/spr_lpu1.dbf"));
    list.write(session.dataPath("3/spr_lpu01.dbf"), CodePage::Dos866);
    session.ui.show(successBox());
}

}  // namespace ezu::exchange
