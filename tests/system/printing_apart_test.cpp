// A print whose layout runs away ends in its box or in «Отмена», and the program goes on.
#include "platform/files/files.h"
#include "support/installation.h"

namespace ezu {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::IsEmpty;
using testing::Not;

struct PrintingApart : OrganisationTest {
    PrintingApart() { addSubmission(db.med14_s, "57", {{"staz_7", 20}}); }

    /// In place of the shipped layout of the first page of the form.
    void replaceLayout(const QString& html) { writeFile(root() + "/layouts/forma_f14_foms_00a.html", html.toUtf8()); }

    const QString print = "click fezu2_f14 Command2\ndump fezu2_f14";
};

TEST_F(PrintingApart, TheCancelOfItsProgressEndsThePrintAndTheFormGoesOn) {
    replaceLayout(QString(R"(<p style="margin-top:60000px">x</p>)").repeated(300));
    const Transcript cancelled = drive("answer cancel\n" + print);
    EXPECT_THAT(cancelled.valuesOf("progress", "text"),
                Contains(AllOf(HasText("Отчет по макету forma_f14_foms_00a"), HasText("Подготовка к печати"))));
    EXPECT_THAT(cancelled.layouts(), Not(Contains("forma_f14_foms_00a")));
    EXPECT_THAT(cancelled.failures(), IsEmpty());
    EXPECT_THAT(cancelled.controls("fezu2_f14"), Not(IsEmpty()));
}

TEST_F(PrintingApart, ALayoutBeyondTheMemoryEndsInABoxThatNamesIt) {
    writeFile(root() + "/big.css", QByteArray("p{color:red}\n").repeated(9'999'999 / 13));
    replaceLayout(QString("<style>@import url(%1/big.css);</style><p>x</p>").arg(root()));
    const Transcript failed = drive(print);
    // The preview's failure, which the action's box shows.
    EXPECT_THAT(failed.failures(), Contains(AllOf(HasText("Отчет по макету forma_f14_foms_00a не подготовлен к печати"),
                                                  HasText("Ничего не напечатано"))));
    EXPECT_THAT(failed.layouts(), Not(Contains("forma_f14_foms_00a")));
    EXPECT_THAT(failed.controls("fezu2_f14"), Not(IsEmpty()));
}

}  // namespace
}  // namespace ezu
