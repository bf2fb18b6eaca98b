#include "platform/ui/windows/form.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/files/files.h"
#include "platform/report/reports.h"
#include "platform/text/failure.h"
#include "platform/ui/windows/grid.h"
#include "platform/ui/windows/screen_dialogs.h"
#include "support/recording.h"
#include "support/testing.h"

namespace ezu {
namespace {

TEST(TypedValue, TakesOnlyWhatItsFieldHolds) {
    const Field money{"sum", FieldType::Number, 8, 2};
    const std::pair<const char*, std::optional<Decimal>> cases[]{
        {" 12,5 ", 12.5_d}, {"", Decimal()}, {"-.005", -0.01_d}, {"99999.99", 99999.99_d},
        {"99999.995", {}},  {"-10000", {}},  {"12 руб", {}},     {"1e3", {}},
        {"1.2.3", {}},      {"-", {}},
    };
    for (const auto& [typed, expected] : cases) {
        const auto value = typedValue(typed, money);
        EXPECT_EQ(value ? std::optional(std::get<Decimal>(*value)) : std::nullopt, expected) << typed;
    }
}

struct Windows : testing::Test {
    Windows() {
        for (const char* code : {"b", "a", "c"}) table.append().set("code", QString(code));
        table.first().set("sum", Decimal(7));
    }

    /// Opens the form and gives it the keyboard.
    Form& show(std::unique_ptr<Form> made) {
        Form& form = *made;
        Form::showModeless(std::move(made));
        QApplication::processEvents();
        return form;
    }

    /// A window without contents has no size, and the window system does not show it.
    static std::unique_ptr<Form> withText(std::unique_ptr<Form> form) {
        form->setLayout(column({form->label(form->objectName())}));
        return form;
    }

    static void retype(QLineEdit* box, const char* text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    RecordingDialogs ui;
    Storage storage;
    Table table{Schema().text("code", 2).number("sum", 8, 2)};
    Desktop desktop{ui, storage};
    std::unique_ptr<Form> made = std::make_unique<Form>(desktop, "form", "");
};

TEST_F(Windows, AButtonSeesTheBoxBeingEditedUnlessItIsRefused) {
    std::vector<Decimal> seen;
    TextBox* sum = made->box(boundTo(table, "sum"));
    QPushButton* save = made->button("save", "", [&] { seen.push_back(table.first().number("sum")); });
    made->setLayout(column({sum, save}));
    show(std::move(made));

    retype(sum, "1234567");
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_THAT(seen, testing::IsEmpty());
    EXPECT_EQ(sum->text(), "7.00");

    retype(sum, "12,345");
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_THAT(seen, testing::ElementsAre(12.35_d));
}

TEST_F(Windows, TheLastPositionOfATextMovesTheCursorOn) {
    TextBox* code = made->box(boundTo(table, "code"));
    TextBox* sum = made->box(boundTo(table, "sum"));
    made->setLayout(column({code, sum}));
    show(std::move(made));

    retype(code, "57");
    EXPECT_TRUE(sum->hasFocus());
    EXPECT_EQ(table.first().text("code"), "57");
}

TEST_F(Windows, AGridStaysOnItsRecordWhileTheTableChanges) {
    auto* grid = new Grid(*made, "Grid1", table, {{"code", "Код"}}, {"code"});
    made->setLayout(column({grid}));
    Form& form = show(std::move(made));
    EXPECT_EQ(grid->current().trimmed("code"), "a");

    QTest::keyClick(grid, Qt::Key_Down);
    form.run([&] { table.append().set("code", QString("0")); });
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(grid->current().trimmed("code"), "b");

    form.run([&] { table.clear(); });
    EXPECT_FALSE(grid->current());
}

/// Windows gives lists a font of their own as they are made ready to show, after they were made: a list's rows take the
/// font that it shows, and it shows them whole.
TEST_F(Windows, AListsRowsFollowItsFontAndShowWhole) {
    for (int code = 10; code < 40; ++code) table.append().set("code", QString::number(code));
    auto* list = (new Grid(*made, "List2", table, {{"code"}}))->asList();
    made->setLayout(column({list}));
    QFont larger = list->font();
    larger.setPointSizeF(larger.pointSizeF() * 1.6);
    list->setFont(larger);
    Form& form = show(std::move(made));
    for (int height : {101, 157, 173}) {
        list->setFixedHeight(height);
        form.adjustSize();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->height() == height; }, patienceMs));
        EXPECT_GE(list->rowHeight(0), QFontMetrics(larger).height()) << height;
        EXPECT_EQ(list->viewport()->height() % list->rowHeight(0), 0) << height;
    }
}

TEST_F(Windows, AFailureIsShownOnceAndTheFormGoesOn) {
    Form& form = show(std::move(made));
    EXPECT_FALSE(form.run([] { throw Failure("Нет файла"); }));
    EXPECT_THAT(ui.failures, testing::ElementsAre("Нет файла"));
    EXPECT_TRUE(form.run([] {}));
}

/// How long the window system may take to hand the keyboard on, on a busy machine.
constexpr int patienceMs = 60'000;

/// Whether the window has the keyboard, once the window system has handed it on. Qt's own wait for an active window
/// waits only for the window to be shown on a platform that activates no window itself, such as the offscreen one.
bool getsKeyboard(const QWidget& window) {
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, patienceMs);
}

TEST_F(Windows, AModalFormBelongsToTheWindowThatOpensItAndGivesItTheKeyboardBack) {
    show(withText(std::make_unique<Form>(desktop, "panel", "Панель")));
    Form& list = show(withText(std::move(made)));
    ASSERT_TRUE(getsKeyboard(list));
    const auto modal = withText(std::make_unique<Form>(desktop, "modal", "Форма"));
    const QWindow* owner = nullptr;
    ui.onWait = [&] {
        owner = modal->windowHandle()->transientParent();
        if (getsKeyboard(*modal)) modal->closeView();
    };
    list.run([&] { modal->showModal(); });

    EXPECT_EQ(owner, list.windowHandle());
    // An X window manager keeps only a dialog above the window that it belongs to.
    EXPECT_EQ(modal->windowType(), Qt::Dialog);
    EXPECT_TRUE(getsKeyboard(list));
}

TEST_F(Windows, AModalFormKeptHiddenAfterItClosesIsGoneOnceAnyOtherFormOpens) {
    Form& list = show(withText(std::move(made)));
    auto modal = withText(std::make_unique<Form>(desktop, "modal", "Форма"));
    const QPointer<Form> kept = modal.get();
    ui.onWait = [&] { desktop.views().back()->closeView(); };
    list.run([&] { Form::showModal(std::move(modal)); });
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->isVisible());
    EXPECT_FALSE(kept->run([] { ADD_FAILURE() << "a closed form ran a handler"; }));

    // Opened as a form that its caller waits for, which the desktop does not keep.
    const auto other = withText(std::make_unique<Form>(desktop, "other", "Другая"));
    bool keptWhileOtherOpen = true;
    ui.onWait = [&] {
        keptWhileOtherOpen = !kept.isNull();
        other->closeView();
    };
    list.run([&] { other->showModal(); });
    EXPECT_FALSE(keptWhileOtherOpen);
}

TEST_F(Windows, ABoxAfterAPickerBelongsToTheWindowThatWaitsForBoth) {
    Form& form = show(withText(std::move(made)));
    ASSERT_TRUE(getsKeyboard(form));
    ScreenDialogs screen;
    QTimer::singleShot(0, [] {
        if (auto* picker = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) picker->reject();
    });
    EXPECT_FALSE(screen.pickFile({"Файл", QDir::tempPath(), "*.xls", ""}));
    const QWidget* owner = nullptr;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        owner = box->parentWidget();
        box->accept();
    });
    screen.show({"Текст", Icon::Stop, "ВНИМАНИЕ !!!!"});
    EXPECT_EQ(owner, &form);
}

/// Notes what the user was shown while the progress window still stood on the screen.
struct ProgressWatch : RecordingDialogs, ReportOutput {
    bool progressShown = false;
    QStringList shownUnderProgress;

    void endProgress() override { progressShown = false; }
    void formOpened(const QString& name) override { note("form " + name); }
    void preview(Printing&, const Document& document, const std::function<bool()>&) override {
        note("preview " + document.layout);
    }
    bool print(Printing&, const std::vector<Document>& documents) override {
        note("print " + documents.front().layout);
        return true;
    }

protected:
    void showProgress(const QString&) override { progressShown = true; }
    Answer showBox(const Box& box, Choices choices, Answer byDefault) override {
        note("box " + box.text);
        return RecordingDialogs::showBox(box, choices, byDefault);
    }
    std::optional<QString> showFilePicker(const FilePicker& picker) override {
        note("picker " + picker.title);
        return std::nullopt;
    }

private:
    void note(const QString& what) {
        if (progressShown) shownUnderProgress << what;
    }
};

TEST(Progress, GoesBeforeEveryBoxPickerPreviewPrintAndForm) {
    ProgressWatch ui;
    Storage storage;
    Desktop desktop{ui, storage};
    QTemporaryDir layouts;
    writeFile(layouts.filePath("page.html"), "<p>page</p>");
    Reports reports(
        ui, ui, {layouts.path(), [](const QString&) { return nullptr; }, [] { return std::map<QString, Value>{}; }});

    EXPECT_TRUE(desktop.run([&] {
        ui.msg("Проводится загрузка NR*.DBF");
        ui.show({"box"});
        ui.msg(1);
        ui.pickFile({"picker"});
        ui.msg(2);
        reports.preview({"page"});
        ui.msg(3);
        reports.print({{"page"}});
        ui.msg(4);
        Form::showModeless(std::make_unique<Form>(desktop, "form", ""));
    }));
    EXPECT_THAT(ui.shownUnderProgress, testing::IsEmpty());
    EXPECT_FALSE(ui.progressShown);
    desktop.closeAll();
}

TEST(ScreenBoxes, ShowTheirWholeTitleOnce) {
    ScreenDialogs ui;
    const QString instruction = "ВНИМАНИЕ !!! НАБЕРИТЕ ПАРОЛЬ ВХОДА, (или обратитесь к АБД)";
    // A box as wide as its title, one whose title bar shows its title whole only at the box's own limit, and one that
    // no screen could show.
    const QString atTheLimit = "ВНИМАНИЕ !!!  ЗАГРУЗИТЕ ДАННЫЙ ПЕРИОД ПО КЛ.'ЗАГР.СТАТ.' (нажм.кл.)";
    for (const QString& title : {instruction, atTheLimit, instruction.repeated(10)}) {
        QMessageBox shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            shown.setText(box->text());
            shown.resize(box->size());
        });
        ui.ask({"ПРОВЕРЬТЕ ДАННЫЕ", Icon::Stop, title, 100}, Choices::Ok, Answer::Ok);
        const bool repeated = shown.text().startsWith(title);
        EXPECT_EQ(repeated, shown.width() < leastTitleWidth(title)) << title.size();
        EXPECT_EQ(repeated, title.size() > atTheLimit.size()) << title.size();
        EXPECT_EQ(shown.width() >= titleWidth(shown, title), title == instruction) << title.size();
        EXPECT_TRUE(shown.text().endsWith("ПРОВЕРЬТЕ ДАННЫЕ"));
    }
}

/// Esc and the close button of a yes-or-no question cancel the action, where Qt takes them for «Нет»; a box that only
/// tells carries no question mark.
TEST(ScreenBoxes, EscOnAQuestionCancelsAndOnlyAQuestionAsks) {
    ScreenDialogs ui;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    const auto leave = [&](const std::function<void(QMessageBox&)>& how) {
        QTimer::singleShot(0, [&, how] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            icon = box->icon();
            how(*box);
        });
    };
    const auto escape = [](QMessageBox& box) {
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_Escape);
    };
    // As the window system closes it.
    const auto closeButton = [](QMessageBox& box) { box.windowHandle()->close(); };
    for (const auto& [way, how] : {std::pair<const char*, std::function<void(QMessageBox&)>>("Esc", escape),
                                   std::pair<const char*, std::function<void(QMessageBox&)>>("close", closeButton)}) {
        SCOPED_TRACE(way);
        leave(how);
        EXPECT_THROW(ui.confirm({"ПЕЧАТЬ ПО ВЫБРАННОМУ ЛПУ ????", Icon::Question, "ВНИМАНИЕ!!!"}), Cancelled);
        EXPECT_EQ(icon, QMessageBox::Question);
    }
    leave([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
    EXPECT_FALSE(ui.confirm({"ПЕЧАТЬ ПО ВЫБРАННОМУ ЛПУ ????", Icon::Question, "ВНИМАНИЕ!!!"}));
    leave([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
    EXPECT_TRUE(ui.confirm({"ПЕЧАТЬ ПО ВЫБРАННОМУ ЛПУ ????", Icon::Question, "ВНИМАНИЕ!!!"}));
    // Where Esc is an answer the box has, it stays that answer.
    leave(escape);
    EXPECT_EQ(ui.ask({"ЗАМЕНИТЬ ?", Icon::Question, "ВНИМАНИЕ"}, Choices::YesNoCancel, Answer::Yes), Answer::Cancel);

    leave(escape);
    ui.show({"ОКОНЧАНИЕ ФОРМИРОВАНИЯ ИНФОРМАЦИИ ", Icon::Question, "ВНИМАНИЕ !!!!!!"});
    EXPECT_EQ(icon, QMessageBox::Information);
    leave(escape);
    ui.show({"Нет файла", Icon::Stop, "Ошибка"});
    EXPECT_EQ(icon, QMessageBox::Critical);
}

}  // namespace
}  // namespace ezu
