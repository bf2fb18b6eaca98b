/*
 * Writes a submission to a diskette table with the program's own export, loads it back through the
 * three loaders, and checks the stored record, the dated copy in arx_0 and the boxes. The
 * fixture's report is a row of f14_med_foms; insertDiskette exports that table and points per6 at
 * the result, so a change to the report must come before it. The reporting period must match the
 * diskette's as text, month included. Some results are read by an outside DBF reader, to show that
 * other programs see the right encoding and field count.
 */
#include <QDir>

#include "db/directory.h"
#include "db/form14_fields.h"
#include "exchange/exchange.h"
#include "exchange/reports.h"
#include "platform/files/files.h"

namespace ezu::exchange {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The diskette writes the month as 06, while the session's June has 6 and a blank, so the two
// differ as text.
const Period juneOnDiskette{"2020", "2 ", "06"};
const Box entered = success(Icon::Information, "ВНИМАНИЕ!!!ЗАПИСЬ ВВЕДЕНА");
const Box corrected = success(Icon::Information, "ПРОШЛА КОРРЕКТИРОВКА!!!");

class Diskettes : public FundTest {
protected:
    // The root of the temporary installation plays the diskette.
    Diskettes() { session.settings.set(disketteFolderKey, root()); }

    void insertDiskette() {
        run([](Session& session) { writeDiskette(session, session.db.f14_med_foms); });
        // per6 holds the path that the loaders read from.
        db.prom_f14.first().set("per6", root() + "/f14_med_a.dbf");
        ui.clear();
    }
    QStringList datedCopies() { return listFiles(session.dataPath("arx_0"), "*"); }

    static QString asOthersRead(const QString& path) {
        return runPython(
            "import sys, dbfread\n"
            "t = dbfread.DBF(sys.argv[1], lowernames=True)\n"
            "print(t.encoding, len(t.fields), [r['lpu_name'] for r in t])",
            {path});
    }

    const Record report = addFullSubmission(db.f14_med_foms, "57", 1);
};

TEST_F(Diskettes, AFolderTypedWithBackslashesIsThatFolderUnderTheRoot) {
    // As an administrator types it in ezu.ini, the last line for a key counting.
    const QString settingsPath = session.root.path(Settings::fileName);
    // The file receives diskette\new with single backslashes. A reader that took \n for a line
    // break would miss the folder.
    writeFile(settingsPath, readFile(settingsPath) + "\n[exchange]\ndiskette_folder=diskette\\new\n");
    makeFolder(root() + "/diskette/new");
    run([](Session& session) { writeDiskette(session, session.db.f14_med_foms); });
    EXPECT_TRUE(fileExists(root() + "/diskette/new/f14_med_a.dbf"));
}

TEST_F(Diskettes, TheTableIsInCodePage866AndItsReplacementIsAnnounced) {
    const auto write = [](Session& session) { writeDisketteTableToFolder(session, session.db.f14_med_foms); };
    const QString path = session.dataPath("out") + "/F14_MED_A.DBF";
    // The leading blank is ignored, and the old absolute path leads to the folder out among this
    // installation's data.
    db.prom_f14.first().set("per7", R"( c:\ezu\bd_f14\out)");
    run(write);
    // The second run finds the first one's file, so only it announces the deletion.
    run(write);

    EXPECT_EQ(asOthersRead(path), "cp866 198 ['Больница 1']\n");
    const Box written = success(Icon::Information, "ВНИМАНИЕ !!!");
    EXPECT_THAT(ui.boxes, ElementsAre(written,
                                      Box{"ФАЙЛ УЖЕ СУЩЕСТВУЕТ НА ДИСКЕ И БУДЕТ УДАЛЕН. ", Icon::Information,
                                          QDir::toNativeSeparators(path)},
                                      written));

    // With no folder given, the table goes straight into the data folder.
    db.prom_f14.first().set("per7", "");
    run(write);
    EXPECT_TRUE(fileExists(session.dataPath("F14_MED_A.DBF")));
}

TEST_F(Diskettes, SoIsTheCopyOfTheOrganisationList) {
    db.f14_med_foms.write(session.dataPath("3/spr_lpu1.dbf"));
    run(recodeOrganisationList);
    EXPECT_EQ(asOthersRead(session.dataPath("3/spr_lpu01.dbf")), "cp866 197 ['Больница 1']\n");
}

TEST_F(Diskettes, OnlyTheReportingPeriodWithItsTwoDigitMonthIsLoaded) {
    insertDiskette();
    // The session still has its month without the zero, so the load is refused before any dated
    // copy is made.
    run(loadDiskette);
    EXPECT_EQ(ui.boxes.back().title, "ОТКАЗ ОТ КОПИРОВАНИЯ!!!");
    EXPECT_THAT(datedCopies(), IsEmpty());

    session.setReportingPeriod(juneOnDiskette);
    ui.clear();
    run(loadDiskette);

    const Record stored = findSubmission(db.med14_s, {"57", juneOnDiskette});
    // mes_0 differs because the report has the month as 6 and the stored record as 06.
    EXPECT_THAT(differences(stored, report, form14::baseFields()), ElementsAre("mes_0"));
    // This diskette does not carry these lines, so they stay at zero.
    EXPECT_EQ(stored.sum(form14::currentLayoutLines()), 0);
    EXPECT_EQ(stored.text("copy_0"), "B");
    EXPECT_EQ(Period::of(findOrganisation(db, "57")), juneOnDiskette);
    EXPECT_THAT(ui.boxes, ElementsAre(Box{"ВНИМАНИЕ !!! БУДЕТ ВВЕДЕНО В СПРАВОЧНИК ЛПУ - НОВОЕ ЛПУ !!!!",
                                          Icon::Information, "ВНИМАНИЕ!!!НОВОЕ ЛПУ"},
                                      entered));
    // The dated copy is in code page 1251, though the diskette's table is in 866. Its name is
    // built from the code and the day's date.
    EXPECT_EQ(asOthersRead(session.dataPath("arx_0/s-57-15.07.2020.DBF")), "cp1251 198 ['Больница 1']\n");
}

TEST_F(Diskettes, EachLoaderEndsACorrectionInItsOwnWay) {
    struct Case {
        Action load;
        std::vector<Box> closing;
        bool takesOlderLayoutLines;
    };
    const Case cases[] = {
        {loadDiskette, {{"ПРОШЛА КОРРЕКТИРОВКА!!!", Icon::Information, "ВНИМАНИЕ!!!"}, entered}, true},
        {loadDisketteTableFromFile, {corrected}, true},
        {loadEightSheetDiskette, {corrected, entered}, false},
    };
    insertDiskette();
    session.setReportingPeriod(juneOnDiskette);
    // The only answer given below is the Ok to the correction, so no question about replacing a
    // file may use it up.
    session.confirmsOverwrite = false;
    // The organisation is already listed, so no loader has a new one to announce.
    addSubmission(db.f14_lpu, "57");
    for (const Case& loader : cases) {
        // Each loader starts from a fresh record without figures, so what a previous loader stored
        // cannot pass for its work.
        db.med14_s.clear();
        const Record stored = addSubmission(db.med14_s, "57", {}, juneOnDiskette);
        run(loader.load);
        // Without an answer the correction counts as declined, and the record must stay untouched.
        EXPECT_EQ(ui.boxes.back(), (Box{"ЗАПРОС НЕОБРАБОТАН :", Icon::Information, "ВНИМАНИЕ!!!"}));
        EXPECT_EQ(stored.number("staz_1"), 0);

        ui.answers = {Answer::Ok};
        run(loader.load);
        // The boxes pile up over the whole loop, so only the last ones, as many as this loader
        // should show, are compared.
        EXPECT_EQ(std::vector(ui.boxes.end() - std::ssize(loader.closing), ui.boxes.end()), loader.closing);
        EXPECT_EQ(stored.text("copy_0"), "K");
        EXPECT_EQ(stored.number("staz_1"), report.number("staz_1"));
        // Compares two truths: staz_02 must arrive with the first two loaders and must not with
        // the eight-sheet one.
        EXPECT_EQ(stored.number("staz_02") == report.number("staz_02"), loader.takesOlderLayoutLines);
    }
}

TEST_F(Diskettes, DecliningToReplaceTheDaysCopyDoesNotStopTheLoad) {
    const QString copy = session.dataPath("arx_0/s-57-15.07.2020.DBF");
    writeFile(copy, "earlier");
    insertDiskette();
    // No answer is supplied, which declines the replacement of the copy.
    run(loadDisketteTableFromFile);

    EXPECT_EQ(readFile(copy), "earlier");
    EXPECT_EQ(db.med14_s.size(), 1);
}

TEST_F(Diskettes, ACodeThatCouldNameAFolderOrAnEmptyTableWritesNothing) {
    // The code becomes part of the dated copy's name: s-./-15.07.2020.DBF would point into a
    // folder named s-. instead of naming a file.
    report.set("lpu_cod", "./");
    insertDiskette();
    EXPECT_FALSE(attempt(loadDisketteTableFromFile));

    db.f14_med_foms.clear();
    // Exports again, so that the diskette now holds a table without records.
    insertDiskette();
    EXPECT_FALSE(attempt(loadDisketteTableFromFile));

    EXPECT_THAT(datedCopies(), IsEmpty());
    EXPECT_EQ(db.med14_s.size() + db.f14_lpu.size(), 0);
}

}  // namespace
}  // namespace ezu::exchange
