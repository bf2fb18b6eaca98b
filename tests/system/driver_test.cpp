// What scripts may rely on in `ezu-drive`, whatever form they work.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include "support/installation.h"

namespace ezu {
namespace {

// Gives the fund two organisations, "01" and "02", so that grid tests have two rows to tell apart.
struct Driver : FundTest {
    Driver() {
        for (const char* code : {"01", "02"}) addRow(db.f14_lpu, {{"lpu_cod", code}});
    }

    // One character for each organisation in record order, with a blank for one that is unmarked:
    // " +" means that only the second is marked.
    QString marks() const {
        QString all;
        for (const Record& organisation : db.f14_lpu.records()) all += organisation.text("otm_62").left(1);
        return all;
    }
};

TEST_F(Driver, EndsWithStatusTwoOnlyForWhatDoesNotExist) {
    // Each script runs in a driver of its own, since a status of 2 ends it. The last two cases
    // hold what must be tolerated: extra blanks between words, and lines that follow the closing
    // of the form.
    const std::pair<const char*, int> cases[]{
        {"press passin_f14_tfoms Command1", 2}, {"dump fezu2_f14_tfoms", 2},
        {"click passin_f14_tfoms Command9", 2}, {"key passin_f14_tfoms Text2 F9", 2},
        {"  key  passin_f14_tfoms Tab", 0},     {"close passin_f14_tfoms\nleft over", 0},
    };
    // The drivers started below work on the same `root()`, so this process lets go of its storage
    // first.
    session.storage.release();
    for (const auto& [script, status] : cases) {
        QProcess driver;
        ASSERT_TRUE(startProgram(driver, QCoreApplication::applicationDirPath() + "/ezu-drive", {root(), "fund"}));
        driver.write(script);
        driver.closeWriteChannel();
        ASSERT_TRUE(driver.waitForFinished(patienceMs)) << script;
        EXPECT_EQ(driver.exitCode(), status) << script;
    }
}

/// Started in a folder that it may not write in, even as root, it says so before it ends.
TEST_F(Driver, SaysWhyItEndsWhereItCannotWrite) {
#ifdef Q_OS_WIN
    const QString unwritable = "Z:/proc";
#else
    const QString unwritable = "/proc";
#endif
    if (!QDir(unwritable).exists()) GTEST_SKIP() << "no folder here that nobody may write in";
    session.storage.release();
    QProcess driver;
    driver.setWorkingDirectory(unwritable);
    ASSERT_TRUE(startProgram(driver, QCoreApplication::applicationDirPath() + "/ezu-drive", {root(), "fund"}));
    driver.closeWriteChannel();
    ASSERT_TRUE(driver.waitForFinished(patienceMs));
    // Checked apart from the code, since a crash must not pass for an orderly refusal.
    EXPECT_EQ(driver.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(driver.exitCode(), 2);
    EXPECT_THAT(QString::fromLocal8Bit(driver.readAllStandardError()).toStdString(),
                testing::HasSubstr("cannot write in the folder it is started in"));
}

TEST_F(Driver, AGridTakesTextInItsEditableColumnAndStrayInputIsIgnored) {
    drive(R"(run rew_f62_tfoms
             type rew_f62_tfoms Command6 a b
             row rew_f62_tfoms Grid1 3
             type rew_f62_tfoms lpu_name +
             row rew_f62_tfoms Grid1 2
             type rew_f62_tfoms Grid1 +)");
    // Three inputs must leave no trace: the text for Command6, the move to row 3 of two, and the
    // "+" for `lpu_name`. Only the last "+", typed into the grid on row 2, arrives.
    EXPECT_EQ(marks(), " +");
}

TEST_F(Driver, TabWalksAlongAGridsRow) {
    drive(R"(run rew_f62_s_tfoms
             key rew_f62_s_tfoms Grid1 Enter
             row rew_f62_s_tfoms Grid1 2
             key rew_f62_s_tfoms Grid1 Enter
             key rew_f62_s_tfoms Grid1 Tab
             key rew_f62_s_tfoms Grid1 Enter)");
    // One Enter marks the first row. The second row gets two, with a Tab between them, and ends up
    // blank: the second Enter takes back the first only if Tab stayed in that row.
    EXPECT_EQ(marks(), "+ ");
}

TEST_F(Driver, TheFrontOneOfTwoModalFormsOfOneNameGetsTheInput) {
    const Transcript shown = drive(R"(run stryk_lpu_f14_tfoms_st
                                      run stryk_lpu_f14_tfoms_st
                                      key stryk_lpu_f14_tfoms_st Esc)");
    // The first closing belongs to the sign-in. After it exactly one of the two equal names may
    // follow, so Esc must not close both.
    EXPECT_THAT(shown.valuesOf("close", "form"), testing::ElementsAre("passin_f14_tfoms", "stryk_lpu_f14_tfoms_st"));
}

}  // namespace
}  // namespace ezu
