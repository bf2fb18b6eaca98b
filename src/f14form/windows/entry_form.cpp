/*
 * Shows the buffer's record as eight tabbed sheets beside the norms panel, with the header above
 * and rows of buttons below. The variant supplies the buffer table, the sheets and the layout, and
 * `buttonsOf` supplies the buttons. Boxes are bound straight to their tables, while saving and
 * leaving go through `Editing`. The window passes its own activation and that of its tabs on to
 * `NormsPanel`, whose texts and ratios the panel boxes and sheets display.
 */
#include "f14form/windows/entry_form.h"

#include <QKeyEvent>
#include <QScrollBar>

#include "db/directory.h"
#include "f14form/editing.h"
#include "f14form/windows/buttons.h"
#include "f14form/windows/panel_boxes.h"
#include "f14form/windows/sheet_page.h"
#include "platform/ui/windows/pages.h"
#include "platform/ui/windows/record_bar.h"

namespace ezu::f14form {
namespace {

const QString formCaption =
    "Сведения о работе медицинских учреждений в системе ОМС(Приложение 11 к приказу ФОМС от 23.03.05 № 30)  Форма № 14 Мед.";

class EntryWindow : public Form {
public:
    // Members are initialised in the order of their declaration, so `variant_` must stay declared
    // ahead of `buffer_`, which is taken from it. `pages_` has its own initialiser and is ready
    // when the body runs.
    EntryWindow(Session& session, EntryForm form)
        : Form(session.desktop, variantOf(form).name, formCaption),
          session_(session),
          variant_(variantOf(form)),
          buffer_(variant_.buffer(session.db)),
          editing_(session, form),
          panel_(session, form) {
        // The ratio boxes and panel boxes made below take their contents from the panel, so it is
        // set up ahead of them.
        panel_.setUp();
        addSheets(form);
        // On a screen narrower than the form, as at 1024 pixels, the sheets scroll sideways beside the norms, which
        // stay in view; on one narrower still, the whole form scrolls.
        QLayout* work = row({scrolling(column({header(), pages_})), panelBoxes(*this, panel_, variant_)});
        // A list opened over the form leaves its buttons in reach, «МЕНЮ» among them.
        setLayout(scrollingWhole(column({work, buttonRows(buttonsOf(form))})));
        removeCloseBox();
        takePlaceOnScreen();
    }

private:
    void placeCursor() override { focusSheet(); }
    // Tells the panel about the first sheet at opening, as the handler in `addSheets` does at
    // later changes of tab.
    void opened() override { panel_.sheetActivated(hospitalPage); }

    void activated() override { panel_.formActivated(); }

    /// After a sheet's last line the cursor stands on the buttons, where the pages do not hear their Ctrl+Tab.
    void keyPressEvent(QKeyEvent* event) override {
        // The modifiers are compared as a whole, so Ctrl together with another modifier goes to
        // the base class as well.
        if (event->key() != Qt::Key_Tab || event->modifiers() != Qt::ControlModifier) return Form::keyPressEvent(event);
        // The last page leads back to the first: (7 + 1) % 8 = 0.
        pages_->setCurrentIndex((pages_->currentIndex() + 1) % pageCount);
    }

    QLayout* header() {
        // Header boxes are bound to the buffer like those of the sheets, but locked, so they can
        // only be read.
        const auto shown = [this](FieldName field) { return fieldBox(*this, buffer_, field)->lock(); };
        // This text belongs to the session and not to the record, hence the binding made by hand.
        Binding month = boundTo(session_.mes_2008, 10).readOnly();
        month.shape.name = "mes_2008";
        LayoutItems rows{row({paragraph("Наименование отчитывающей организации:"), shown("lpu_name")})};
        if (variant_.isOlderFundForm()) rows.push_back(row({label("Почтовый адрес:"), shown("adr_poh")}));
        rows.push_back(row({paragraph("За  месяц ,квартал,год(с нарастающим итогом):"), box("Text8", month),
                            label("Месяц"), shown("mes_0"), label("Квартал:"), shown("kvart"), label("Год:"),
                            shown("god_0"), stretch, label("Расчет:"), shown("data_ras")}));
        return column(rows);
    }

    void addSheets(EntryForm form) {
        // A local is enough: the closures made in the sheets keep a copy of the directory row and
        // a reference to `panel_`, not to `sources`.
        SheetSources sources{session_, buffer_, panel_};
        if (form == EntryForm::form25_n) {
            const Record record = buffer_.first();
            // The value is set even when the buffer has no record. An empty row still brings the
            // directory column; only an unset one leaves it out.
            sources.directoryRow = record ? findOrganisation(session_.db, record.trimmed("lpu_cod")) : Record();
        }
        for (int page = 0; page < pageCount; ++page) {
            const Sheet& sheet = variant_.sheets[page];
            pages_->addTab(sheetPage(*this, sources, sheet, page), sheet.tab);
        }
        // Connected after the last tab is added, so that filling `pages_` cannot run the handlers
        // while sheets are still missing.
        pages_->onActivate([this](int page) {
            focusSheet();
            panel_.sheetActivated(page);
        });
        pages_->onClick([this](int page) { panel_.sheetClicked(page); });
    }

    QWidget* buttonRows(const FormButtons& buttons) {
        // Made first, so that the buttons keep their places in the order of Tab as they move into it.
        auto* all = new QWidget(this);
        LayoutItems rows{buttonRow({}, buttons.main)};
        // `print` is copied into the closure because `buttons` refers to a temporary that is gone
        // once the constructor has finished.
        auto* bar = new RecordBar(*this, buffer_,
                                  {.print = [this, print = buttons.print] { print(session_); },
                                   .exit = [this] { leaveQuickly(); },
                                   .edit = [this] { focusSheet(); }});
        bar->setObjectName("BUTTONSET1");
        rows.push_back(buttonRow({bar, stretch}, buttons.besideRecordBar));
        if (!buttons.statistics.empty()) {
            rows.push_back(buttonRow({label("                 ИНФОРМАЦИЯ по СТАТИСТИКЕ:", "Label10")},
                                     buttons.statistics, "Загрузка информации по Аналитическому учету средств"));
        }
        if (!buttons.diskette.empty()) {
            TextBox* folder = box("Text1", boundTo(session_.db.prom_f14, "per7"));
            rows.push_back(buttonRow({label("Куда Копировать"), folder}, buttons.diskette));
        }
        all->setLayout(column(rows));
        all->layout()->setContentsMargins({});
        keepInReach(all);
        return all;
    }

    QLayout* buttonRow(LayoutItems items, const Buttons& buttons, const QString& toolTip = {}) {
        for (const auto& [name, caption, action] : buttons) {
            // `visit` calls the `handler` overload for whichever of the two types the button
            // holds. Both overloads must return the same type for this to compile.
            QPushButton* made = button(name, caption, std::visit([this](auto what) { return handler(what); }, action));
            made->setToolTip(toolTip);
            items.push_back(made);
        }
        return row(items);
    }

    Handler handler(const Action& action) {
        return [this, action] { action(session_); };
    }

    Handler handler(Command command) {
        if (command == Command::Save) return [this] { editing_.save(); };
        if (command == Command::LeaveProgram) return [this] { leaveProgram(); };
        return [this] { returnToMenu(); };
    }

    // Closes the form whatever happens in `editing_`, as `leaveQuickly` does; only `leaveProgram`
    // can be held back, when `editing_` returns false.
    void returnToMenu() {
        editing_.returnToMenu();
        closeView();
    }

    void leaveProgram() {
        if (editing_.leaveProgram()) closeView();
    }

    void leaveQuickly() {
        editing_.leaveQuickly();
        closeView();
    }

    // Scrolls the current sheet to its top and puts the cursor in its first box that can be
    // edited. On a sheet whose boxes are all read-only, or that has none, the focus stays where it
    // was. Each page must contain a scroll area, since the result of `findChild` is used
    // unchecked.
    void focusSheet() {
        auto* lines = pages_->currentWidget()->findChild<QScrollArea*>();
        lines->verticalScrollBar()->setValue(0);
        for (QLineEdit* box : lines->findChildren<QLineEdit*>()) {
            if (box->isReadOnly()) continue;
            box->setFocus();
            return box->selectAll();  // or the first figure would be typed into the old one
        }
    }

    void takePlaceOnScreen() {
        // The height follows the font. It is the opening size for the eight-sheet layout; the
        // others are maximised after it.
        resize(sizeHint().width(), fontMetrics().height() * 46);
        if (variant_.layout != Layout::EightSheets) openMaximised();
    }

    Session& session_;
    // Refers to the table that `variantOf` keeps until the program ends, so no copy of the sheets
    // is needed.
    const Variant& variant_;
    const Table& buffer_;
    Editing editing_;
    NormsPanel panel_;
    Pages* pages_ = new Pages(*this, "Pg25");
};

}  // namespace

void openEntryForm(Session& session, EntryForm form) {
    openModal<EntryWindow>(session, form);
}

}  // namespace ezu::f14form
