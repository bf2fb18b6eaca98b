/*
 * Checks moving submissions from the working stores to their archives, returning them by reporting
 * period, and refilling a separate copy file. A test fills tables in db, runs an action through
 * runAnswering with the user's answers lined up, then reads the tables and the boxes. A move or
 * return that finds records shows three counts for a store: records read, added and replaced. An
 * answer that is not supplied acts as a refusal here, so the answers must follow the order of the
 * questions.
 */
#include "db/form14_fields.h"
#include "db/schemas.h"
#include "exchange/exchange.h"
#include "exchange/reports.h"
#include "platform/files/files.h"

namespace ezu::exchange {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Archive : public FundTest {
protected:
    void runAnswering(const Action& action, std::deque<Answer> answers) {
        // Drops the boxes of earlier runs, so counts() and ui.boxes describe this run alone.
        ui.clear();
        ui.answers = std::move(answers);
        run(action);
    }
    /// The numbers in the titles of the count boxes.
    std::vector<int> counts() {
        std::vector<int> numbers;
        for (const Box& box : ui.boxes) {
            // A title that is no number converts to 0 and then differs from countText(0), so it is
            // skipped, while a real count of zero is kept.
            if (box.title == countText(box.title.toInt())) numbers.push_back(box.title.toInt());
        }
        return numbers;
    }
};

TEST_F(Archive, ThereAndBackLosesNoFieldEvenInAnArchiveOfTheNarrowerKind) {
    const Schema narrower =
        schemas::med14_s_arx().only(without(schemas::med14_s_arx().names(), form14::laterLayoutLines()));
    // Puts an empty archive without the later layout lines in place of the usual one; the reload
    // makes the open table take it up. The move has to keep those lines all the same.
    Table(narrower).write(db.med14_s_arx.path());
    session.storage.reload(db.med14_s_arx);
    // The expected values are held in a table of the test's own, because the move empties the
    // stores that they come from.
    Table before(schemas::med14_s());
    before.append(addFullSubmission(db.med14_s, "58", 1));
    before.append(addFullSubmission(db.med14_s_5, "58", 2));
    // A second period in the main store: the move takes it too, but the return for June must leave
    // it in the archive.
    addFullSubmission(db.med14_s, "57", 3, march);
    const Record row = addSubmission(db.f14_lpu, "58", {{"sdano", "+"}, {"ohib_0", "    4"}});

    runAnswering(moveToArchive, {Answer::Yes, Answer::Yes});
    // Main store: 2 read, 2 added, 0 replaced; second store: 1, 1 and 0.
    EXPECT_THAT(counts(), ElementsAre(2, 2, 0, 1, 1, 0));
    EXPECT_EQ(db.med14_s.size() + db.med14_s_5.size(), 0);
    EXPECT_EQ(db.med14_s_arx.first().text("copy_0") + db.med14_s_arx5.first().text("copy_0"), "BK");
    EXPECT_EQ(Period::of(row), (Period{"0   ", "0 ", "0 "}));
    // Two fields in one check: sdano went from + to -, and ohib_0 from 4 to 0.
    EXPECT_EQ(row.trimmed("sdano") + row.trimmed("ohib_0"), "-0");

    runAnswering(returnFromArchive, {});
    EXPECT_THAT(counts(), ElementsAre(1, 1, 0, 1, 1, 0));
    EXPECT_EQ(ui.boxes.back().text, "СДЕЛАЙТЕ ОБЯЗАТЕЛЬНО ВОССТАНОВЛЕНИЕ БД:");
    EXPECT_THAT(differences(db.med14_s.first(), before.at(0), form14::allFields()), IsEmpty());
    EXPECT_THAT(differences(db.med14_s_5.first(), before.at(1), form14::allFields()), IsEmpty());
    EXPECT_EQ(db.med14_s.size(), 1);
    // The return copies: June's record stays in the archive beside the one for March.
    EXPECT_EQ(db.med14_s_arx.size(), 2);
    EXPECT_EQ(Period::of(row), june);
    EXPECT_EQ(row.text("sdano"), "-");
}

TEST_F(Archive, ARecordThatWasNotArchivedStaysInTheStore) {
    // Added in falling order, but the move goes by key: 57, 58, 59. So Cancel below answers for 57
    // and Ok for 58, while 59 is new and raises no question.
    for (const char* code : {"59", "58", "57"}) addSubmission(db.med14_s, code, {{"s_dom_46_5", 2}});
    const Record kept = addSubmission(db.med14_s_arx, "57", {{"s_dom_46_5", 1}});
    const Record overwritten = addSubmission(db.med14_s_arx, "58", {{"s_dom_46_5", 1}});
    const Record row = addSubmission(db.f14_lpu, "57", {{"sdano", "+"}});
    addSubmission(db.med14_s_5, "57");

    runAnswering(moveMainStoreToArchive, {Answer::Yes, Answer::Cancel, Answer::Ok});

    // 3 read, 1 added (59), 1 replaced (58). The declined 57 is in neither of the last two counts.
    EXPECT_THAT(counts(), ElementsAre(3, 1, 1));
    ASSERT_EQ(db.med14_s.size(), 1);
    EXPECT_EQ(db.med14_s.first().trimmed("lpu_cod"), "57");
    EXPECT_EQ(kept.number("s_dom_46_5"), 1);
    EXPECT_EQ(overwritten.number("s_dom_46_5"), 2);
    EXPECT_EQ(overwritten.text("copy_0"), "K");
    EXPECT_EQ(row.text("sdano"), "+");
    EXPECT_EQ(db.med14_s_5.size(), 1);
}

TEST_F(Archive, AnEmptyFirstStoreOrANoEndsTheMove) {
    addSubmission(db.med14_s_5, "57");
    // Both answers are ready, yet the empty first store ends the move before the second store is
    // looked at.
    runAnswering(moveToArchive, {Answer::Yes, Answer::Yes});
    EXPECT_THAT(ui.texts(), ElementsAre(HasText("1-й РАБОЧИЙ ФАЙЛ ПУСТ")));

    addSubmission(db.med14_s, "57");
    runAnswering(moveToArchive, {});
    EXPECT_EQ(db.med14_s_arx.size(), 0);

    // The first store is moved before the question about the second one, so No there does not undo
    // it.
    runAnswering(moveToArchive, {Answer::Yes, Answer::No});
    EXPECT_EQ(db.med14_s_arx.size(), 1);
    EXPECT_EQ(db.med14_s_5.size(), 1);
}

TEST_F(Archive, TheStoresAreEmptiedOnlyForAnArchivedPeriodAndWithConsent) {
    const Record current = addSubmission(db.med14_s, "57");
    addSubmission(db.med14_s_5, "57");
    addSubmission(db.med14_s_arx, "58", {}, march);

    // The archive holds March only, so the return for the current period finds 0 records and must
    // not go on to empty the stores, whatever the answers.
    runAnswering(returnFromArchive, {Answer::Yes, Answer::Yes});
    EXPECT_THAT(counts(), ElementsAre(0));
    session.setReportingPeriod(march);
    runAnswering(returnFromArchive, {});
    EXPECT_TRUE(current);

    // A Record converts to false once its row is gone. Yes empties the first store, including the
    // record of another period; No keeps the second.
    runAnswering(returnFromArchive, {Answer::Yes, Answer::No});
    EXPECT_FALSE(current);
    EXPECT_EQ(db.med14_s_5.size(), 1);
    EXPECT_THAT(ui.boxes.back().text, HasText("Во 2-м РАБОЧЕМ ФАЙЛЕ"));
}

TEST_F(Archive, TheEarlierReturnMarksASecondRecordOfOneKeyAsACorrection) {
    // Both have the same key. The first is added, the second then meets it in the store, and Ok
    // lets it overwrite: value 2, mark K, one record left.
    for (const int beds : {1, 2}) addSubmission(db.med14_s_arx, "57", {{"staz_8_4", beds}});
    runAnswering(returnMainStoreFromArchive, {Answer::Ok});

    EXPECT_THAT(counts(), ElementsAre(2, 1, 1));
    EXPECT_EQ(db.med14_s.first().number("staz_8_4"), 2);
    EXPECT_EQ(db.med14_s.first().text("copy_0"), "K");
    EXPECT_EQ(session.lpucod, "57    ");
}

using CopyFor123 = Archive;

TEST_F(CopyFor123, HoldsEveryPeriodOnceWithoutItsStatus) {
    const QString path = session.dataPath("OUT_123/MED14_S_123.dbf");
    addFullSubmission(db.med14_s, "58", 1);
    const Record firstInKeyOrder = addFullSubmission(db.med14_s, "57", 2, march);
    // Run twice: the copy must hold 2 records afterwards, not 4, so its old content is replaced.
    run(copyStoreFor123);
    runAnswering(copyStoreFor123, {});

    const Table copy = Table::read(path);
    EXPECT_EQ(copy.size(), 2);
    EXPECT_THAT(differences(copy.first(), firstInKeyOrder, form14::baseFields()), ElementsAre("pr"));
    EXPECT_EQ(ui.boxes.front().text, "ВВОДЯТСЯ ДАННЫЕ ЗА: год,квартал,месяц  2020  2   6 ");
    EXPECT_THAT(counts(), ElementsAre(2));

    // The action refills an existing file and does not create a missing one.
    removeFile(path);
    run(copyStoreFor123);
    EXPECT_EQ(ui.boxes.back().text, "НЕТ ФАЙЛА MED14_S_123.dbf на входе");
    EXPECT_FALSE(fileExists(path));
}

TEST_F(CopyFor123, WantsAPossiblePeriod) {
    // The checks go year, quarter, month, then whether the two agree. Quarter 5 with month 13 is
    // reported as a wrong quarter; -1 with -5 gets as far as the last check; month 7 belongs to
    // quarter 3, not 2. The last case is a possible period that passes them all and stops for want
    // of files.
    const std::pair<Period, const char*> cases[] = {
        {{"2009", "2 ", "6 "}, "Неправильно задан год:"},
        {{"2020", "5 ", "13"}, "Неправильно задан квартал:"},
        {{"2020", "4 ", "  "}, "Неправильно задан месяц:"},
        {{"2020", "2 ", "7 "}, "Неправильно задано соответствие месяц-квартал:"},
        {{"2020", "-1", "-5"}, "Неправильно задано соответствие месяц-квартал:"},
        {{"2010", "3 ", "07"}, "ФАЙЛЫ НЕ СОЗДАНЫ ДЛЯ РАБОТЫ !"},
    };
    for (const auto& [period, outcome] : cases) {
        session.setReportingPeriod(period);
        run(copyStoreFor123);
        EXPECT_EQ(ui.boxes.back().text, outcome);
    }
}

}  // namespace
}  // namespace ezu::exchange
