/*
 * Drives the program's windows with text scripts and checks the Transcript that comes back: boxes,
 * failures, printed layouts and field texts. A script runs from top to bottom, so an earlier line
 * has to open a form before a later one can type into it. The first test builds a sample region on
 * disk and signs in, while the others start from a fixture and look into db afterwards.
 */
#include "admin/sample/sample.h"
#include "app/secrets.h"
#include "support/installation.h"

namespace ezu::normatives {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(SampleRegion, LoadsAndPassesTheMoneyControl) {
    const QTemporaryDir root;
    admin::createSample(root.path(), Edition::Fund);
    const Transcript run =
        driveFromStart(root.path(), Edition::Fund, signInLines(Edition::Fund, "TFOMSV", "12345") + R"(
        click fezu2_f14_tfoms Commandgroup1.Command4
        click zagr_st_nr_tfoms Command2
        dump zagr_st_nr_tfoms
        click zagr_st_nr_tfoms cmdExit
        click fezu2_f14_tfoms Command24
        click fezu2_f14_tfoms Command22
        click fezu2_f14_tfoms Command23
        run smo_itg
        run tfoms_itg
        run perevod_tfoms_itg
    )");
    EXPECT_THAT(run.failures(), IsEmpty());
    EXPECT_THAT(run.boxes(), testing::IsSupersetOf(
                                 {QString("ЗАПРОС ОБРАБОТАН"), QString("ЗАПРОС ОБРАБОТАН УСПЕШНО !!! ОШИБОК НЕТ")}));
    EXPECT_THAT(run.text("zagr_st_nr_tfoms", "per1"), HasText("Успешная обработка"));
    EXPECT_THAT(run.layouts(), ElementsAre("cpravka_2009", "cpravka_2010"));
}

using OrganisationLoadForm = OrganisationTest;

// Two boxes but a single failure are expected, and the failure names the file. The last check
// shows that the rejected path is still stored in per_2.
TEST_F(OrganisationLoadForm, KeepsATypedPathAndReportsThatItIsWrong) {
    const Transcript run = drive(R"(
        run zagr_st_nr
        type zagr_st_nr per_2 ST2006.DBF
        click zagr_st_nr Command1
        click zagr_st_nr Command2
        click zagr_st_nr cmdExit
    )");
    EXPECT_THAT(run.boxes(), ElementsAre(HasText("при начальном Этапе"), HasText("НЕПРАВИЛЬНО УКАЗАН ПУТЬ")));
    EXPECT_THAT(run.failures(), ElementsAre(HasText("ST2006.DBF")));
    EXPECT_EQ(db.prom_f14.first().trimmed("per_2"), "ST2006.DBF");
}

using PaymentButtons = FundTest;

// The prompt behind Command18 refuses 1111 and takes 2222, so it is opened twice. pol_2009oqu_f14
// takes 1111 and gets as far as looking for its files, which this test does not write. The
// accepted payment brings s_itg_s, 300, into staz_71 of the submission.
TEST_F(PaymentButtons, EachWantsItsOwnCode) {
    setAccessCode(session.settings, AccessCode::InsurerLoad, "1111");
    setAccessCode(session.settings, AccessCode::Payments, "2222");
    addRow(db.f14_lpu, {{"lpu_cod", "57"}});
    addRow(db.smo_itg_2009, {{"kod", "57"}, {"s_itg_s", 300}});
    addSubmission(db.med14_s, "57");
    const Transcript run = drive(R"(
        click fezu2_f14_tfoms Command18
        type pol_2008oqu_f14 Text1 1111
        click pol_2008oqu_f14 Command1
        click fezu2_f14_tfoms Command18
        type pol_2008oqu_f14 Text1 2222
        click pol_2008oqu_f14 Command1
        run pol_2009oqu_f14
        type pol_2009oqu_f14 Text1 1111
        click pol_2009oqu_f14 Command1
        dump pol_2009oqu_f14
    )");
    EXPECT_THAT(run.boxes(), ElementsAre("Неверен пароль для работы с программой", "ЗАПРОС ОБРАБОТАН УСПЕШНО",
                                         "НЕТ ОСНОВНОГО ФАЙЛА(ВВЕДИТЕ)"));
    EXPECT_EQ(db.med14_s.first().number("staz_71"), 300);
}

}  // namespace
}  // namespace ezu::normatives
