// A print whose layout runs away ends in its box or in «Отмена», and the program goes on.
#include "platform/files/files.h"
#include "support/installation.h"

namespace ezu {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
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

/// A style sheet of 10 MB takes more than the 640 MB of address space that Linux leaves the work; Windows bounds only
/// the memory committed, which it stays within. Either way the print ends, and only whole.
TEST_F(PrintingApart, ALayoutPastTheMemoryEndsInABoxThatNamesItOrInItsWholePrint) {
    writeFile(root() + "/big.css", QByteArray("p{color:red}\n").repeated(9'999'999 / 13));
    replaceLayout(QString("<style>@import url(%1/big.css);</style><p>x</p>").arg(root()));
    const Transcript ended = drive(print);
    // The preview's failure, which the action's box shows.
    if (ended.failures().isEmpty()) {
        EXPECT_THAT(ended.printed("forma_f14_foms_00a"), HasText("Стр. 1 из 1"));
    } else {
        EXPECT_THAT(ended.failures(),
                    ElementsAre(AllOf(HasText("Отчет по макету forma_f14_foms_00a не подготовлен к печати"),
                                      HasText("Ничего не напечатано"))));
        EXPECT_THAT(ended.layouts(), Not(Contains("forma_f14_foms_00a")));
    }
    EXPECT_THAT(ended.controls("fezu2_f14"), Not(IsEmpty()));
}

}  // namespace
}  // namespace ezu
