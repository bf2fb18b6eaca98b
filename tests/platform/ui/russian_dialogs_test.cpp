// Qt's own windows, which the program only opens, speak Russian like the rest.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/ui/windows/screen_dialogs.h"
#include "support/testing.h"

namespace ezu {
namespace {

using testing::Contains;
using testing::IsEmpty;

/// What a user can read in the window: titles, labels, buttons and their tips, lists, and the headings and cells of
/// the lists of files.
QStringList textsOf(const QWidget& window) {
    QStringList texts{window.windowTitle()};
    for (const auto* label : window.findChildren<QLabel*>()) {
        if (label->isVisible()) texts << label->text();
    }
    for (const auto* button : window.findChildren<QAbstractButton*>()) {
        if (button->isVisible()) texts << button->text() << button->toolTip();
    }
    for (const auto* action : window.findChildren<QAction*>()) texts << action->text() << action->toolTip();
    for (const auto* list : window.findChildren<QComboBox*>()) {
        if (!list->isVisible()) continue;
        for (int row = 0; row < list->count(); ++row) texts << list->itemText(row);
    }
    for (const auto* view : window.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (!view->isVisible() || !model) continue;
        const QModelIndex folder = view->rootIndex();
        for (int column = 0; column < model->columnCount(folder); ++column) {
            texts << model->headerData(column, Qt::Horizontal).toString();
            for (int row = 0; row < model->rowCount(folder); ++row)
                texts << model->index(row, column, folder).data().toString();
        }
    }
    return texts;
}

/// The texts with an English word, once the names that the user or the program gave are taken out. Capitals alone
/// ("PDF", "ZIP", "A4") are no word.
QStringList englishIn(QStringList texts, const QStringList& names) {
    const QRegularExpression word("[A-Za-z]?[a-z]{2,}");
    for (QString& text : texts) {
        for (const QString& name : names) text.remove(name);
    }
    texts.removeIf([&](const QString& text) { return !text.contains(word); });
    return texts;
}

struct QtsOwnWindows : testing::Test {
    QtsOwnWindows() { prepareApplication(); }
};

TEST_F(QtsOwnWindows, TheFilePickerSaysKindSizeAndDateInRussian) {
    QTemporaryDir folder;
    const QString name = "F14R57_00.ZIP";
    QFile package(folder.filePath(name));
    ASSERT_TRUE(package.open(QFile::WriteOnly));
    // 7 148 bytes, which Windows writes as 6,98 KB.
    package.write(QByteArray(7148 - 22, '\0') + QByteArray("PK\x05\x06") + QByteArray(18, '\0'));
    package.close();
    // The folder of the packages already loaded stands in the list too.
    ASSERT_TRUE(QDir(folder.path()).mkdir("ARX"));

    QStringList seen;
    QTimer::singleShot(0, [&] {
        auto* picker = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!picker) return;
        // The list of files fills in the background.
        if (QTest::qWaitFor([&] { return textsOf(*picker).contains(name); }, patienceMs)) seen = textsOf(*picker);
        picker->reject();
    });
    ScreenDialogs ui;
    const QString pattern = "Упакованные файлы ЛПУ (F14r*_00.zip)";
    ui.pickFile({"Выберите упакованный файл", folder.path(), pattern, "Загрузить"});

    ASSERT_THAT(seen, Contains(name));
    EXPECT_THAT(seen, Contains("Архив ZIP"));
    const QDate written = QFileInfo(package).lastModified().date();
    EXPECT_THAT(seen, Contains(MatchesPattern("^" + written.toString("dd\\.MM\\.yyyy") + " \\d\\d:\\d\\d$")));
    EXPECT_THAT(seen, Contains("6,98 КБ"));
    EXPECT_THAT(seen, Contains("Папка"));
    EXPECT_THAT(englishIn(seen, {QDir::toNativeSeparators(folder.path()), folder.path(), pattern,
                                 QDir::home().dirName(), "ARX"}),
                IsEmpty());
}

// Where a box stands needs a window manager's frame, which only the on-screen script of lists in front has.
TEST_F(QtsOwnWindows, ABoxBreaksNoQuotedFolderNorLeavesAQuestionMarkAloneOnALine) {
    const QString command = R"(c:\ezu\ezu-admin.exe init "c:\Documents and Settings\Бухгалтерия\ezu" --region 99)";
    const QString text = "Выполните в командной строке\n" + command + "\nи запустите программу снова. Запустить ?";

    QString shown;
    int room = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        shown = label->text();
        room = label->contentsRect().width() - label->fontMetrics().horizontalAdvance(command);
        box->accept();
    });
    ScreenDialogs ui;
    ui.show({text, Icon::Question, "Установки нет"});

    EXPECT_GE(room, 0) << "the command is broken across lines";
    EXPECT_TRUE(shown.endsWith(QString("снова. Запустить") + QChar::Nbsp + '?')) << shown.toStdString();
}

TEST_F(QtsOwnWindows, ThePreviewSpeaksRussian) {
    QPrinter printer;
    QPrintPreviewDialog preview(&printer);
    preview.show();
    EXPECT_THAT(textsOf(preview), Contains("Следующая страница"));
    EXPECT_THAT(englishIn(textsOf(preview), {}), IsEmpty());
}

TEST_F(QtsOwnWindows, ThePrintPromptSpeaksRussian) {
    if (!printPromptPrintsToFile()) GTEST_SKIP() << "Windows shows its own print prompt, in its own language";
    QPrinter printer;
    QPrintDialog prompt(&printer);
    prompt.show();
    // Its options too, which it shows on a press.
    for (auto* button : prompt.findChildren<QAbstractButton*>()) {
        if (button->text().contains(">>")) button->click();
    }
    const QStringList seen = textsOf(prompt);
    EXPECT_THAT(seen, Contains("Количество копий:"));
    EXPECT_THAT(englishIn(seen, {QDir::homePath(), QDir::toNativeSeparators(QDir::homePath())}), IsEmpty());
}

}  // namespace
}  // namespace ezu
