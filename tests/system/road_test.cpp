// One submission from an organisation's empty database to the fund's printed summary.
#include "db/directory.h"
#include "platform/files/files.h"
#include "support/installation.h"

namespace ezu {
namespace {

using testing::Contains;
using testing::IsEmpty;

/// Fills in, checks, saves and prints the form, and packs it for the fund.
QString handOver(RunningEdition& organisation, const QString& cost) {
    // The cost is spliced into the script as typed and later parsed by Python, so it must be plain
    // decimal text with a point. The packing click comes last, after the checks, the save and the
    // prints.
    const Transcript run = organisation.drive(R"(
        click fezu2_f14 Commandgroup1.Command1
        type form25_n staz_1 1
        type form25_n staz_7 )" + cost + R"(
        type form25_n amb_13 250
        type form25_n ruk_0 Иванова
        click form25_n Command11
        click form25_n Command10
        answer yes
        click form25_n Command3
        click form25_n Command13
        click fezu2_f14 Command76
        run vgr_00_oms
        click fezu2_f14 Commandgroup1.Command2)");
    EXPECT_THAT(run.failures(), IsEmpty());
    EXPECT_THAT(run.printed("forma_f14_oms_06n"), HasText("Иванова"));

    // Both file names below take the code from the session, so a caller that wants another
    // organisation must set kod0 before this call. With p3 they are f_14med_MO_12020_9900p3.xls
    // and F14Rp3_00.ZIP.
    const QString code = organisation.session.kod0;
    const QString workbook = organisation.session.dataPath("OUT_EXEL/f_14med_MO_12020_9900" + code + ".xls");
    // Every row of every sheet is searched for the cost as a number, so the check holds wherever
    // the figure stands but fails if it was written as text or rounded.
    EXPECT_EQ(runPython("import sys, xlrd\nbook = xlrd.open_workbook(sys.argv[1])\n"
                        "print(any(float(sys.argv[2]) in sheet.row_values(row)"
                        " for sheet in book.sheets() for row in range(sheet.nrows)))",
                        {workbook, cost}),
              "True\n");
    // Only the path is given. The caller passes it to the fund's picker, and the load there shows
    // whether the package is usable.
    return organisation.session.dataPath("OUT_EXEL/F14R" + code + "_00.ZIP");
}

// The costs are chosen to carry between kopecks and roubles: 1000000.10 + 234567.95 = 1234568.05.
// Each form also holds 250 in amb_13, which makes 500.00.
TEST(Road, TwoSubmissionsReachThePrintedSummaryToTheKopeck) {
    RunningEdition first(Edition::Organisation), second(Edition::Organisation), fund(Edition::Fund);
    // Set before handOver, or both organisations would hand over under one code.
    second.session.kod0 = "p3";
    QString script;
    // The braced list is built from left to right before the loop starts, so both packages exist
    // before the fund's script is run.
    for (const QString& package : {handOver(first, "1000000.10"), handOver(second, "234567.95")}) {
        script += "pick " + package + "\nclick fezu2_f14_tfoms Command7\n";
    }

    const Transcript run = fund.drive(script + R"(
        click fezu2_f14_tfoms Commandgroup1.Command1
        dump form25_tfoms_n
        click form25_tfoms_n Command3)");

    EXPECT_THAT(run.failures(), IsEmpty());
    EXPECT_EQ(findOrganisation(fund.db, "p3").text("sdano"), "+");
    EXPECT_EQ(run.text("form25_tfoms_n", "staz_7"), "1234568.05");
    EXPECT_EQ(run.text("form25_tfoms_n", "amb_13"), "500.00");
    ASSERT_THAT(run.layouts(), Contains("forma_f14_oms_00f"));
    EXPECT_THAT(run.printed("forma_f14_oms_00f"), HasText("1 234 568,05"));
    // The stored table is read by dbfread, apart from the program's own reader. Sorting puts '57'
    // before 'p3' whatever the order of the records, and lowernames makes the lowercase keys work.
    EXPECT_EQ(runPython("import sys, dbfread\n"
                        "print(*sorted((row['lpu_cod'], row['staz_7']) for row in"
                        " dbfread.DBF(sys.argv[1], lowernames=True)))",
                        {fund.db.med14_s.path()}),
              "('57', 1000000.1) ('p3', 234567.95)\n");
}

TEST(Road, ANewOrganisationsFirstPackageRegistersItAtTheFundUnderItsName) {
    RunningEdition organisation(Edition::Organisation), fund(Edition::Fund);
    const Transcript run = fund.drive("pick " + handOver(organisation, "100.00") + "\nclick fezu2_f14_tfoms Command7");

    EXPECT_THAT(run.failures(), IsEmpty());
    EXPECT_THAT(run.boxes(), Contains(HasText("ЗАГРУЗКА №1 ЛПУ : Больница 57 ")));
    const Record registered = findOrganisation(fund.db, "57");
    EXPECT_EQ(registered.trimmed("lpu_name"), "Больница 57");
    EXPECT_EQ(registered.trimmed("adr_poh"), "ул. Лесная, 1");
    // The fund began without this organisation, so the name and address in all three tables can
    // only have come with the package.
    for (const Table* store : {&fund.db.med14_s, &fund.db.med14_s_5, &fund.db.med14_s_55}) {
        const Record stored = findSubmission(*store, {"57", {"2020", "2 ", "6 "}});
        EXPECT_EQ(stored.trimmed("lpu_name"), "Больница 57") << store->name().toStdString();
        EXPECT_EQ(stored.trimmed("adr_poh"), "ул. Лесная, 1") << store->name().toStdString();
    }
}

}  // namespace
}  // namespace ezu
