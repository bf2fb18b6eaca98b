/*
 * Sends an organisation's report to the fund as a ZIP package and checks what reaches the stores.
 * Two programs take part: sender, whose work tables are filled by the fixture, and the fund that
 * the base class provides. unload() gives a package made by the sender, while arrive() writes one
 * that a test has put together itself; load() then hands the path to a loader through per6. A
 * refusal with a warning still makes load() return true, and false means that the action failed.
 * After either, the stores must be as before and the package must lie where it arrived.
 */
#include <QDir>

#include "db/directory.h"
#include "db/form14_fields.h"
#include "db/grid_cells.h"
#include "exchange/exchange.h"
#include "exchange/reports.h"
#include "platform/files/files.h"
#include "platform/zip/zip.h"

namespace ezu::exchange {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const QString nothingUnpacked = "ПРЕДУПРЕЖДЕНИЕ !!!!! НЕТ ЗАГРУЖАЕМОГО АРХИВА на входе";

/// The fund, and organisation 57 whose work tables hold a full report.
class Packages : public FundTest {
protected:
    Packages() {
        // The seeds run from 1 to 5 in the order of workTables(), so each table has its own
        // figures and a name such as Больница 2, and mixed-up tables would show.
        for (Table* table : workTables()) addFullSubmission(*table, "57", ++seed);
        // The fund compares this version with its own and refuses the report when they differ.
        sent.f14_med.first().set("ver", sender.session.versi_p);
    }

    std::vector<Table*> workTables() {
        return {&sent.f14_med, &sent.f14_med_5, &sent.f14_med_55, &sent.r_0_0, &sent.r_0_0a};
    }
    QString unload() {
        sender.run(unloadPackages);
        return sender.session.dataPath("OUT_EXEL/F14R57_00.ZIP");
    }
    QString arrive(const QByteArray& archive) {
        const QString path = root() + "/F14R57_00.ZIP";
        // Outside INP, so a test can tell whether the loader took the file away. A later call
        // overwrites the earlier package.
        writeFile(path, archive);
        return path;
    }
    // Reads the table when called: a change made to it before the call is packed, a later one is
    // not.
    zip::Member mainTable() { return {"f14_med.dbf", sent.f14_med.fileContent()}; }
    bool load(const QString& path, const Action& loader = loadPackage) {
        // Clears the boxes and failures of earlier loads but leaves ui.answers, which a test may
        // set beforehand.
        ui.clear();
        db.prom_f14.first().set("per6", path);
        return attempt(loader);
    }
    int storedRecords() {
        return db.med14_s.size() + db.med14_s_5.size() + db.med14_s_55.size() + db.s_0_0.size() + db.s_0_0a.size() +
               db.f14_lpu.size();
    }
    void expectAllArrived() {
        // The fund works these three out itself, so they need not equal what was sent.
        const FieldList uncomputed = without(form14::allFields(), {"stom_222", "stom_223", "stom_224"});
        EXPECT_THAT(differences(db.med14_s.first(), sent.f14_med.first(), uncomputed), IsEmpty());
        EXPECT_THAT(differences(db.med14_s_5.first(), sent.f14_med_5.first(), uncomputed), IsEmpty());
        EXPECT_THAT(differences(db.med14_s_55.first(), sent.f14_med_55.first(), db.med14_s_55.schema().names()),
                    IsEmpty());
        EXPECT_THAT(differences(db.s_0_0.first(), sent.r_0_0.first(), firstGridCells()), IsEmpty());
        EXPECT_THAT(differences(db.s_0_0a.first(), sent.r_0_0a.first(), gridCells({1, 11}, {3, 13})), IsEmpty());
        // One record in each of the five stores, and the organisation's row.
        EXPECT_EQ(storedRecords(), 6);
    }

    /// A load that lands nothing leaves the chosen file where the user picked it.
    void expectLeftWhereItArrived() {
        EXPECT_TRUE(fileExists(root() + "/F14R57_00.ZIP"));
        EXPECT_THAT(listFiles(session.dataPath("INP/ARX"), "*"), IsEmpty());
    }

    // sent refers into sender and so must be declared after it. These members are ready before the
    // constructor's body fills the tables.
    RunningEdition sender{Edition::Organisation};
    Database& sent = sender.db;
    int seed = 0;
};

TEST_F(Packages, AReportArrivesWithEveryField) {
    // The three figures that stom_222 is worked out from: 1 + 2 + 3 gives the 6 expected below.
    for (const auto& [field, value] : {std::pair{"amb_13", 1}, {"amb_15", 2}, {"stom_20", 3}}) {
        sent.f14_med.first().set(field, value);
    }
    const QString path = unload();
    const QString folder = sender.session.dataPath("OUT_EXEL") + '/';
    EXPECT_THAT(sender.ui.boxes,
                ElementsAre(Box{" ВЫХОДНЫЕ ДАННЫЕ БУДУТ ПОМЕЩЕНЫ В ПАПКУ:" + QDir::toNativeSeparators(folder),
                                Icon::Question, "ВНИМАНИЕ !!!!*", 1500},
                            success(Icon::Question, "ВНИМАНИЕ!!!ЗАПИСЬ ВВЕДЕНА")));
    // Unloading also makes a second package, F62, next to the one that is loaded here.
    EXPECT_EQ(runTool("unzip", {"-Z1", folder + "F62R57_00.ZIP"}).count(".dbf"), 14);

    ui.picks = {path};
    run(chooseAndLoadPackage);

    expectAllArrived();
    EXPECT_EQ(db.med14_s.first().number("stom_222"), 6);
    EXPECT_EQ(db.s_0_0.first().date("data_ras"), QDate(2020, 7, 15));
    EXPECT_EQ(findOrganisation(db, "57").text("sdano"), "+");
    EXPECT_EQ(findOrganisation(db, "57").trimmed("lpu_name"), "Больница 1");
    const auto announced = [](const QString& heading, const QString& name, const QString& code) {
        return heading + padded(name, 54) + "КОД: = " + code + " за период: 2020 2  6 ";
    };
    // The last two announcements repeat the name from the third table, although their own tables
    // were filled with seeds 4 and 5, and they give the code without its padding.
    EXPECT_THAT(ui.texts(),
                ElementsAre(" ВХОДНЫЕ ДАННЫЕ БУДЕТ ПОМЕЩЕНЫ C ДИСКА:" + QDir::toNativeSeparators(path),
                            announced("ЗАГРУЗКА №1 ЛПУ : ", "Больница 1", "57    "),
                            "ВНИМАНИЕ !!! БУДЕТ ВВЕДЕНО В СПРАВОЧНИК ЛПУ - НОВОЕ ЛПУ !!!!",
                            announced("ЗАГРУЗКА №2 ЛПУ: ", "Больница 2", "57    "),
                            announced("ЗАГРУЗКА №3 ЛПУ: ", "Больница 3", "57    "),
                            announced("ЗАГРУЗКА №4 ЛПУ: ", "Больница 3", "57"),
                            announced("ЗАГРУЗКА №5 ЛПУ: ", "Больница 3", "57"), "ЗАПРОС ОБРАБОТАН УСПЕШНО:"));
    // A load that succeeds moves the package to INP/ARX and clears the unpacked tables out of INP.
    EXPECT_FALSE(fileExists(path));
    EXPECT_THAT(listFiles(session.dataPath("INP"), "*"), IsEmpty());
    EXPECT_THAT(listFiles(session.dataPath("INP/ARX"), "*"), ElementsAre("F14R57_00.ZIP"));
}

TEST_F(Packages, SoDoesOnePackedByAnotherArchiver) {
    // The zip tool reads the tables from disk, so the records must be written out first.
    sender.session.storage.commit();
    // With -j the members are stored under their bare names, without the folders of the sender's
    // installation.
    QStringList arguments{"-j", "-P", "test", root() + "/F14R57_00.ZIP"};
    for (const Table* table : workTables()) arguments << table->path();
    runTool("zip", arguments);

    ASSERT_TRUE(load(root() + "/F14R57_00.ZIP"));
    expectAllArrived();
}

TEST_F(Packages, ACorrectionKeepsTheStoredNameAndTheKeptCopyCanBeLoadedAgain) {
    // The stored records differ from the sent ones in what a correction must keep (name, mark,
    // date) and in what it must replace (staz_1 and the organisation's period).
    addSubmission(db.med14_s, "57", {{"lpu_name", "Прежнее имя"}, {"staz_1", 9}, {"copy_0", "B"}});
    addSubmission(db.med14_s_55, "57", {{"data_ras", QDate(2001, 1, 1)}});
    addSubmission(db.f14_lpu, "57", {{"sdano", "-"}}, {"2021", "4 ", "12"});
    ASSERT_TRUE(load(unload()));
    const QString kept = session.dataPath("INP/ARX/F14R57_00.ZIP");
    // The package now already lies in the folder that loaded packages are moved to. Moving it onto
    // itself must not lose it.
    ASSERT_TRUE(load(kept));

    EXPECT_TRUE(fileExists(kept));
    // Still six after two loads: each record was updated in place, not added again.
    EXPECT_EQ(storedRecords(), 6);
    EXPECT_EQ(db.med14_s.first().trimmed("lpu_name"), "Прежнее имя");
    // This loader leaves the mark B on a corrected record, whereas the older one sets K.
    EXPECT_EQ(db.med14_s.first().text("copy_0"), "B");
    EXPECT_EQ(db.med14_s.first().number("staz_1"), sent.f14_med.first().number("staz_1"));
    EXPECT_EQ(db.med14_s_55.first().date("data_ras"), QDate(2001, 1, 1));
    EXPECT_EQ(Period::of(db.f14_lpu.first()), june);
}

TEST_F(Packages, AMissingTableIsReportedAndNeverTakenFromLeftovers) {
    // A readable table left in INP under the name of one that the package lacks. Loading it would
    // pass off old figures as part of this report.
    sent.f14_med_5.write(session.dataPath("INP/f14_med_5.dbf"));
    // One name is in capitals, and its table is still found: s_0_0 gets its record.
    ASSERT_TRUE(load(arrive(zip::pack({mainTable(), {"R_0_0.DBF", sent.r_0_0.fileContent()}}, "test"))));

    EXPECT_THAT(ui.texts(), testing::IsSupersetOf({"ПРЕДУПРЕЖДЕНИЕ !!!!! НЕТ 2-го файла в *.ZIP(f14_med_5) на входе",
                                                   "ПРЕДУПРЕЖДЕНИЕ !!!!! НЕТ 5-го файла в *.ZIP(r_0_0a) на входе"}));
    // Missing tables other than the main one are only warned about, and the load ends as a
    // success.
    EXPECT_EQ(ui.boxes.back(), success(Icon::Question, "ВНИМАНИЕ !!!", 2000));
    EXPECT_EQ(db.med14_s_5.size(), 0);
    EXPECT_EQ(db.s_0_0.size(), 1);
    EXPECT_THAT(listFiles(session.dataPath("INP"), "*"), IsEmpty());
}

TEST_F(Packages, AnUnsoundPackageLeavesTheStoresAlone) {
    // Taken before the version is spoilt below, so the first five packages can only be refused for
    // their own fault, not for the version.
    const zip::Member sound = mainTable();
    const QByteArray whole = zip::pack({sound}, "test");
    sent.f14_med.first().set("ver", "V-1.9.5 от 01.02.14");
    // In turn: a wrong password; an archive cut short by 40 bytes, which takes away the ZIP
    // directory's closing record; a name that climbs out of the folder; 17 MiB of blanks, which
    // pack small but unpack large; no main table, though its content is there under another name;
    // and a main table of a different version.
    const std::pair<QByteArray, QString> cases[] = {
        {zip::pack({sound}, "else"), nothingUnpacked},
        {whole.left(whole.size() - 40), nothingUnpacked},
        {zip::pack({sound, {"../f14_lpu.dbf", "x"}}, "test"), nothingUnpacked},
        {zip::pack({sound, {"r_0_0.dbf", QByteArray(17 << 20, ' ')}}, "test"), nothingUnpacked},
        {zip::pack({{"f14_med_5.dbf", sound.content}}, "test"), nothingUnpacked},
        {zip::pack({mainTable()}, "test"), "НЕ СООТВЕТСТВУЕТ ВЕРСИЯ ФАЙЛА: ПРИЕМ ОТЧЕТА НЕВОЗМОЖЕН !Больница 1"},
    };
    for (const auto& [archive, warning] : cases) {
        EXPECT_TRUE(load(arrive(archive)));
        // The first text announces the chosen path and comes before any check, so it is not
        // compared.
        EXPECT_THAT(ui.texts(), ElementsAre(testing::_, HasText(warning)));
        EXPECT_EQ(storedRecords(), 0);
        expectLeftWhereItArrived();
    }
    EXPECT_EQ(ui.boxes.back().title,
              "ВНИМАНИЕ !!! ВЕРСИЯ ЛПУ = V-1.9.5 от 01.02.14ВЕРСИЯ ZEZOR = V-1.9.6 от 16.07.14нажм.кл.");
}

TEST_F(Packages, AFaultInTheLastTableUndoesTheEarlierOnes) {
    // The last table has the main table's structure, which shows only after the main table has had
    // its turn. The whole load must be undone, not just that table.
    EXPECT_FALSE(load(arrive(zip::pack({mainTable(), {"r_0_0a.dbf", sent.f14_med.fileContent()}}, "test"))));
    EXPECT_THAT(ui.failures, ElementsAre(HasText("r_0_0a.dbf")));
    EXPECT_EQ(storedRecords(), 0);
    expectLeftWhereItArrived();
}

TEST_F(Packages, ATablePackedTwiceIsRefusedByItsName) {
    // The folder and the letter case do not count in matching, so this is a second f14_med.dbf.
    // Its content is the same, yet the load is refused instead of choosing one.
    const zip::Member copy{"copy/F14_MED.DBF", sent.f14_med.fileContent()};
    EXPECT_FALSE(load(arrive(zip::pack({mainTable(), copy}, "test"))));
    EXPECT_THAT(ui.failures, ElementsAre(HasText("два файла f14_med.dbf: f14_med.dbf и copy/F14_MED.DBF")));
    EXPECT_EQ(storedRecords(), 0);
    expectLeftWhereItArrived();
}

TEST_F(Packages, OnlyAPackagesNameIsAccepted) {
    // In turn: no name; a small-letter extension; the other package's prefix; and two where F14R
    // is the folder, not the start of the file's name.
    for (const char* name : {"", "/in/f14r57_00.zip", "/in/F62R57_00.ZIP", "/F14R/57_00.ZIP", "/F14R/-p1234_00.ZIP"}) {
        load(name);
        EXPECT_EQ(ui.boxes.back().title, "ВНИМАНИЕ ! ЗАПРОС НЕ ОБРАБОТАН") << name;
    }
    // Small letters before the extension are accepted. No such file exists, so the load gets past
    // the name check and stops at the missing archive.
    load("/in/f14r57_00.ZIP");
    EXPECT_EQ(ui.boxes.back().text, nothingUnpacked);
}

TEST_F(Packages, NothingIsLostOrClaimedWhenAFolderIsMissing) {
    const QString path = unload();
    // Without this folder the loaded package cannot be kept, so the load must fail and leave it in
    // place.
    QDir(session.dataPath("INP/ARX")).removeRecursively();
    EXPECT_FALSE(load(path));
    EXPECT_TRUE(fileExists(path));

    QDir(sender.session.dataPath("OUT_EXEL")).removeRecursively();
    sender.ui.clear();
    EXPECT_FALSE(sender.attempt(unloadPackages));
    // The one box is the notice of the output folder shown at the start; no success may follow it.
    EXPECT_EQ(sender.ui.boxes.size(), 1U);
}

TEST_F(Packages, TheOlderLoaderAsksOnceAndWritesEachRecordUnderItsOwnKey) {
    // A second organisation in the same table. The package is still named after 57, so this record
    // must be stored under the code in its own row.
    addFullSubmission(sent.f14_med, "58", 8);
    const Record stored = addSubmission(db.med14_s, "57", {{"lpu_name", "Прежнее имя"}, {"staz_4_1", 9}});

    const QString path = unload();
    // The question about 57 goes unanswered, which stops the whole load: 58 is not stored either,
    // and the package stays.
    load(path, loadPackageMainTable);
    EXPECT_EQ(ui.boxes.back(), (Box{"ЗАПРОС НЕОБРАБОТАН :", Icon::Stop, "ВНИМАНИЕ!!!"}));
    EXPECT_EQ(storedRecords(), 1);
    EXPECT_TRUE(fileExists(path));
    EXPECT_THAT(listFiles(session.dataPath("INP/ARX"), "*"), IsEmpty());

    // One Ok is enough for a table with two records, as only 57 is a correction.
    ui.answers = {Answer::Ok};
    load(unload(), loadPackageMainTable);
    EXPECT_EQ(ui.boxes.back(), success(Icon::Question, "ПРОШЛА КОРРЕКТИРОВКА!!!", 2000));
    EXPECT_THAT(differences(stored, sent.f14_med.first(), form14::baseFields()), IsEmpty());
    // The older loader does not take this field, so the earlier figure survives.
    EXPECT_EQ(stored.number("staz_4_1"), 9);
    // K marks the corrected record, and B below the new one.
    EXPECT_EQ(stored.text("copy_0"), "K");
    EXPECT_EQ(findSubmission(db.med14_s, {"58", june}).text("copy_0"), "B");
    EXPECT_EQ(findOrganisation(db, "58").trimmed("lpu_name"), "Больница 8");
    // The package holds this table too, but the older loader reads only the main one.
    EXPECT_EQ(db.med14_s_5.size(), 0);
    EXPECT_FALSE(fileExists(path));
    EXPECT_THAT(listFiles(session.dataPath("INP/ARX"), "*"), ElementsAre("F14R57_00.ZIP"));
}

TEST_F(Packages, TheStructureExportPacksWhatTheStoreHoldsNow) {
    addSubmission(db.med14_s, "58", {{"ds_by_40", 2}, {"dr_yh_43", 7}});
    // No folder is picked, so the export ends without a box.
    run(exportStructure);
    EXPECT_THAT(ui.boxes, IsEmpty());

    // Added after 58 and after the first attempt, but expected first in the output, which goes by
    // code.
    addSubmission(db.med14_s, "57", {{"ds_by_40", 1}});
    ui.picks = {session.dataPath()};
    run(exportStructure);

    EXPECT_EQ(ui.boxes.back(), success(Icon::Question, "ВНИМАНИЕ!!!ЗАПИСЬ ВВЕДЕНА"));
    runTool("unzip", {"-P", "test", session.dataPath("f14_med_str_s.zip"), "-d", root()});
    // The name, the code, the date and nineteen counts: no sanatoria and no home hospitals.
    EXPECT_EQ(runPython("import sys, dbfread\n"
                        "table = dbfread.DBF(sys.argv[1], lowernames=True)\n"
                        "print(len(table.field_names), [f for f in table.field_names if f[:3] in ('dr_', 's_d')])\n"
                        "for r in table:\n"
                        "    print(r['lpu_cod'], r['lpu_name'], r['ds_by_40'], r['stom_33'])",
                        {root() + "/f14_med_str_s.dbf"}),
              "22 []\n57 Фонд 1.0 0.0\n58 Фонд 2.0 0.0\n");
}

}  // namespace
}  // namespace ezu::exchange
