/*
 * Takes a form 14 package through the fund's exchange panel by script: a second installation
 * writes the zip, the panel loads and archives it, and the record in the store is compared field
 * by field with the one sent.
 */
#include "db/form14_fields.h"
#include "exchange/exchange.h"
#include "exchange/reports.h"

namespace ezu::exchange {
namespace {

using ExchangeButtons = FundTest;

TEST_F(ExchangeButtons, APackageIsLoadedArchivedAndBroughtBackFromThePanel) {
    RunningEdition sender(Edition::Organisation);
    const Record report = addFullSubmission(sender.db.f14_med, "57", 1, march);
    report.set("ver", session.versi_p);
    // The totals are settled before unloading, because the closing comparison takes in all form
    // fields.
    form14::totalDentistry(report);
    sender.run(unloadPackages);

    const Transcript seen = drive("pick " + sender.session.dataPath("OUT_EXEL/F14R57_00.ZIP") + R"(
        click fezu2_f14_tfoms Command7
        answer yes
        click fezu2_f14_tfoms Command39
        type fezu2_f14_tfoms Text2 1
        type fezu2_f14_tfoms Text5 3
        click fezu2_f14_tfoms Command40
        click fezu2_f14_tfoms Command27)");

    EXPECT_THAT(seen.failures(), testing::IsEmpty());
    EXPECT_EQ(seen.boxes().last(), "ФАЙЛЫ СОЗДАНЫ ДЛЯ РАБОТЫ !");
    EXPECT_EQ(db.med14_s_arx.size(), 1);
    EXPECT_EQ(db.med14_s.first().text("copy_0"), "B");
    EXPECT_THAT(differences(db.med14_s.first(), report, form14::allFields()), testing::IsEmpty());
}

}  // namespace
}  // namespace ezu::exchange
