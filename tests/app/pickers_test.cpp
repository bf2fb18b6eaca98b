/*
 * Checks file and folder pickers against a recorded user interface: ui.picks holds the answers to
 * give, ui.pickers what each picker was opened with. A pick without an answer counts as cancelled
 * and yields nullopt. Choices are stored in the fields per6 and per7 of the settings record, which
 * the tests read back, and a cancel has to leave them alone.
 */
#include "app/pickers.h"

#include <QDir>

#include "exchange/exchange.h"
#include "platform/files/files.h"
#include "support/installation.h"

namespace ezu {
namespace {

using testing::IsEmpty;

struct Pickers : FundTest {
    Record settings = db.prom_f14.first();
};

TEST_F(Pickers, EachOpensWhereItsActionReadsAndShowsItsOwnFiles) {
    // Folders are relative to the data path, so the empty one of DisketteFolder means the data
    // path itself.
    const struct {
        Pick what;
        QString title;
        QString folder;
        QString pattern;
    } cases[]{
        {Pick::Package, "Выберите упакованный файл ЛПУ F14R…_00.ZIP", "INP", "Упакованные файлы ЛПУ (F14r*_00.zip)"},
        {Pick::AccountingForm, "Выберите таблицу ф.14-БУХ", "INP", "Таблицы (*.dbf)"},
        {Pick::IncomingWorkbook, "Выберите книгу ф.№14-ОМС в папке INP_EXEL", "INP_EXEL",
         "Книги Microsoft Excel (*.xls)"},
        {Pick::FixedTemplate, "Выберите книгу Microsoft Excel", "f_14_oms", "Книги Microsoft Excel (*.xls)"},
        {Pick::SubmissionFolder, "Папка для выгрузки ф.№14 ЛПУ", "out", ""},
        {Pick::StructureFolder, "Папка для выгрузки справочника ЛПУ", "out", ""},
        {Pick::DisketteFolder, "Куда Копировать", "", ""},
    };
    for (const auto& expected : cases) {
        // Emptied for each case, so that a size of 1 counts this pick alone and index 0 is its
        // picker.
        ui.pickers.clear();
        EXPECT_EQ(pick(session, expected.what), std::nullopt);
        ASSERT_EQ(ui.pickers.size(), 1);
        EXPECT_EQ(ui.pickers[0].title, expected.title);
        EXPECT_TRUE(isSameFile(ui.pickers[0].folder, session.dataPath(expected.folder)))
            << expected.title.toStdString();
        EXPECT_EQ(ui.pickers[0].pattern, expected.pattern);
    }
    EXPECT_EQ(ui.pickers[0].buttonCaption, "");
}

TEST_F(Pickers, AChoiceIsRememberedInTheSystemsSpellingAndACancelKeepsIt) {
    const QString native = QDir::separator();
    settings.set("per6", "прежняя");
    settings.set("per7", "прежняя");
    // ui.picks is still empty here, so these picks are all cancelled.
    for (const Pick what : {Pick::Package, Pick::StructureFolder, Pick::DisketteFolder}) pick(session, what);
    EXPECT_EQ(settings.trimmed("per6"), "прежняя");
    EXPECT_EQ(settings.trimmed("per7"), "прежняя");

    const QString package = session.dataPath("INP") + "/F14R57_00.ZIP";
    // Answers in the order of the picks below. The first folder has no slash at its end and the
    // second has one: both come back with exactly one separator, while the file's path gets none.
    ui.picks = {package, session.dataPath("out"), root() + "/diskette/"};
    EXPECT_EQ(pick(session, Pick::Package), QDir::toNativeSeparators(package));
    EXPECT_EQ(settings.trimmed("per6"), QDir::toNativeSeparators(package));
    EXPECT_EQ(pick(session, Pick::StructureFolder), QDir::toNativeSeparators(session.dataPath("out")) + native);
    EXPECT_EQ(pick(session, Pick::DisketteFolder), QDir::toNativeSeparators(root() + "/diskette") + native);
    EXPECT_EQ(settings.trimmed("per7"), QDir::toNativeSeparators(root() + "/diskette") + native);

    // A folder picker starts in the folder that it remembers.
    ui.pickers.clear();
    pick(session, Pick::DisketteFolder);
    EXPECT_TRUE(isSameFile(ui.pickers.at(0).folder, root() + "/diskette"));
}

TEST_F(Pickers, ACancelledPackageSaysNothingAndLoadsNothing) {
    settings.set("per6", "прежняя");
    // The same cancel, but through the whole action that would go on to load the package.
    run(exchange::chooseAndLoadPackage);
    EXPECT_THAT(ui.boxes, IsEmpty());
    EXPECT_EQ(settings.trimmed("per6"), "прежняя");
}

}  // namespace
}  // namespace ezu
