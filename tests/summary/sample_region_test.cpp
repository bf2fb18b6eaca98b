/*
 * Creates the sample installation, operates the fund edition through ezu-drive from the sign-in
 * window on, and examines the transcript of what the program reported. The first test also reads
 * the written DBF files with a Python script, so the stored totals are checked by code independent
 * of the program's own table classes. Every test expects a transcript without failure events.
 */
#include <QTemporaryDir>

#include "admin/sample/sample.h"
#include "platform/table/table.h"
#include "platform/text/text.h"
#include "support/drive.h"

namespace ezu::summary {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Reads the files as another program would: the number of summed lines, those that are wrong, and who failed.
constexpr auto audit = R"(
import dbfread, decimal, pathlib, sys
class Exact(dbfread.FieldParser):
    def parseN(self, field, data): return decimal.Decimal(data.decode().strip() or 0)
def rows(name):
    path = next(p for p in pathlib.Path(sys.argv[1], 'bd_f14').iterdir() if p.name.lower() == name + '.dbf')
    return list(dbfread.DBF(path, lowernames=True, parserclass=Exact))
def stored(name): return [r for r in rows(name) if (r['god_0'], r['mes_0']) == ('2020', '6') and r['lpu_cod'] != 'WW']
for store, buffer in ('med14_s', 'f14_med_foms'), ('med14_s_5', 'f14_med_foms5'), ('med14_s_55', 'f14_med_foms55'):
    [total], forms = rows(buffer), stored(store)
    lines = [name for name, value in total.items() if isinstance(value, decimal.Decimal)]
    print(len(lines), [line for line in lines if total[line] != sum(form[line] for form in forms)])
print(*[form['lpu_cod'] for form in stored('med14_s') if form['pr'] != '*'])
)";

// The calculation runs twice, with its form left through Command13 in between. The error list is
// then opened from the second run, printed and closed with Esc, before that form is left as well.
TEST(SampleRegion, CalculationFromThePanelAddsUpTwiceAndFindsTheThreeMistakes) {
    const QTemporaryDir root;
    admin::createSample(root.path(), Edition::Fund);
    const Transcript shown =
        driveFromStart(root.path(), Edition::Fund, signInLines(Edition::Fund, "TFOMSV", "12345") + R"(
        click fezu2_f14_tfoms Commandgroup1.Command1
        click form25_tfoms_n Command13
        click fezu2_f14_tfoms Commandgroup1.Command1
        click form25_tfoms_n Command1
        click form_f14_ohib Command1
        key form_f14_ohib Grid1 Esc
        click form25_tfoms_n Command13
    )");

    EXPECT_THAT(shown.failures(), IsEmpty());
    EXPECT_THAT(shown.valuesOf("close", "form"), testing::Contains("form_f14_ohib"));
    EXPECT_THAT(shown.printed("prot_ohib"), HasText("Строка 01 д.б. равна = 340"));
    // For each pair of store and buffer the script prints the number of decimal fields and the
    // names of those whose total differs from the sum of the forms. The last line names the
    // organisations whose submission did not get its mark. The script unpacks exactly one row from
    // each buffer, so a second total row left by the repeated run would break it.
    EXPECT_THAT(runPython(audit, {root.path()}).trimmed().split('\n'),
                ElementsAre("180 []", "180 []", "119 []", "04 11 n5"));
}

TEST(SampleRegion, EveryDepartmentAndGroupHasASubmission) {
    const QTemporaryDir root;
    admin::createSample(root.path(), Edition::Fund);
    const Transcript shown =
        driveFromStart(root.path(), Edition::Fund, signInLines(Edition::Fund, "TFOMSV", "12345") + R"(
        click fezu2_f14_tfoms Command16
        click form25_tfoms Command13
        click fezu2_f14_tfoms Command17
        click form25_tfoms Command13
        click fezu2_f14_tfoms Command49
        click form25_tfoms_n Command13
        click fezu2_f14_tfoms Command66
        click form25_tfoms_n Command13
    )");

    EXPECT_THAT(shown.failures(), IsEmpty());
    // The script opens four summaries, and four boxes must carry the count 1 as their title. A
    // department or group without a submission would leave fewer.
    EXPECT_EQ(shown.valuesOf("box", "title").count(countText(1)), 4);
}

TEST(SampleRegion, EarlierSummariesNeedOnlyTheirOwnColumnsOfRehabilitation) {
    const QTemporaryDir root;
    admin::createSample(root.path(), Edition::Fund);
    const FieldList columns = fieldsNamed("n54 n56 n148 n213 n215 n216 n218 n261 n263");
    // Written after createSample, so this narrow table, with three key columns and nine figures,
    // is what the program finds in the import folder. Both summaries have to manage without
    // further columns.
    Table(Schema().text("n4", 2).text("otd", 3).text("kateg", 1).numbers(columns, 15, 2))
        .write(root.filePath("bd_f14/IMPORT/lpu_otd_248.dbf"));
    const Transcript shown =
        driveFromStart(root.path(), Edition::Fund, signInLines(Edition::Fund, "TFOMSV", "12345") + R"(
        click fezu2_f14_tfoms Command66
        click form25_tfoms_n Command13
        click fezu2_f14_tfoms Command41
    )");

    EXPECT_THAT(shown.failures(), IsEmpty());
}

}  // namespace
}  // namespace ezu::summary
