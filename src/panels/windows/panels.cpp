/*
 * Builds the main window of each edition and the fund's earlier panel. `openPanel` chooses by
 * edition; the two fund panels share a base class that words the period group and checks the
 * period, and differ by a small version record. Fields, key handlers and button actions meet in
 * the session, which holds the period and the chosen organisation.
 */
#include "panels/windows/panels.h"

#include "db/submissions.h"
#include "db/volumes.h"
#include "panels/maintenance.h"
#include "panels/windows/control_panel.h"
#include "platform/ui/windows/grid.h"

namespace ezu::panels {
namespace {

// `EarlierFundPanel` cuts "Обязательно " out of this text, with its one trailing space. If that
// word is reworded here, the removal finds nothing and the earlier panel silently shows the full
// text.
const QString periodFirst =
    "         ВНИМАНИЕ !!!    Вначале  Обязательно Задайте параметры отчета: (Год,квартал,месяц) !!!!";

class OrganisationPanel : public ControlPanel {
public:
    explicit OrganisationPanel(Session& session)
        : ControlPanel(session, "fezu2_f14", "Формирование формы ф.14-(ОМС) Мед.") {
        showsTooltips_ = false;
        setLayout(scrollingWhole(column({
            titleLine("Формирование формы F-14 Мед.", label("V-2.05 от 10.01.2020(осн)", "Label9")),
            identityLine("Название ЛПУ"),
            periodGroup(label(periodFirst, "Label11"), label("Название месяца:", "Label10"), "Text7",
                        {label("Месяцы задавать: 1,2,3,4........", "Label8")}),
            buttonPages(organisationButtons()),
            row({accessCodeLine("Label4", "Text8"), exitButton()}),
        })));
        onEnter(monthBox_, [this] { updateMonthName(); });
        onMousePress(monthBox_, [this] { updateMonthName(); });
        // Qt emits `textEdited` for the user's typing only, not for text the program sets. The
        // month comes from the signal, so the name follows each keystroke, while year and quarter
        // come from the session.
        connect(monthBox_, &QLineEdit::textEdited, this, [this](const QString& month) {
            session_.mes_2008 = monthName({session_.god0, session_.kvart0, month});
            refresh();
        });
    }
};

/// What the fund's two panels word or test differently.
struct FundPanelVersion {
    QString name;
    QString version;
    QString periodRequest;
    // Used only in the hint: 2010 gives "Год задавать: 2010". It limits nothing.
    int exampleYear;
    // Passed to `acceptPeriod` when Return is pressed in the month box.
    int earliestYear;
    /// Under which its calculation files the region's planned volumes.
    QString regionalRowsCode;
};

// Lays nothing out itself. A derived constructor calls `title` and `period` from its body, when
// `version_` is already set.
class FundPanelBase : public ControlPanel {
protected:
    // The base class is initialised before `version_`, so the window's name has to come from the
    // parameter and not from the member.
    FundPanelBase(Session& session, const FundPanelVersion& version)
        : ControlPanel(session, version.name,
                       "Формирование формы F-14-Мед-Сводной работником ZEZOR ,а также контроль и формирование  формы  "
                       "N62 (разделы 1,2,7.)"),
          version_(version) {}

    QLayout* title() {
        return titleLine("Формирование формы №-14 Мед. Сводная, а также формы № 62(только для работника ZEZOR)",
                         label(version_.version, "Label11"));
    }

    static constexpr auto nameLabel = "Название  ZEZOR:";

    // The month box reacts in two ways: a click compares the period with the loaded norms, and
    // Return accepts the period. A click alone therefore never accepts anything.
    QWidget* period() {
        QWidget* group = periodGroup(
            label(version_.periodRequest, "Label4"), label("Назв. месяца:", "Label14"), "Text8",
            {label(QString("Год задавать: %1").arg(version_.exampleYear), "Label12"),
             label("Квартал задавать: 1,2,3,4", "Label10"), label("Месяц задавать: 1,2,3,4........", "Label8")});
        onMousePress(monthBox_, [this] {
            compareWithLoadedVolumes();
            updateMonthName();
        });
        onKey(monthBox_, Qt::Key_Return, [this] {
            // A missing regional row only brings up a warning; the period is still passed on for
            // acceptance below.
            if (!polyclinicRow(version_.regionalRowsCode)) {
                warn("Не загружены данные с ЛПУ-необходимо загрузить:", Icon::Stop);
            }
            acceptPeriod(session_.ui, session_.reportingPeriod(), version_.earliestYear);
            updateMonthName();
        });
        return group;
    }

private:
    Record polyclinicRow(const QString& code) const {
        return classRow(session_.db.st_nr_s_foms, code, care::polyclinic);
    }

    void warn(const QString& text, Icon icon) { session_.ui.show({text, icon, "ВНИМАНИЕ !!!!!"}); }

    // Looks under the session's own code, not `regionalRowsCode`. Month and year are compared as
    // trimmed text: a row with "3 " and "2017" matches month "3" of 2017, but "03" would not match
    // "3". Either difference gives the same warning, and nothing is blocked.
    void compareWithLoadedVolumes() {
        const Record row = polyclinicRow(session_.kod0);
        if (!row) {
            warn("Не загружены нормативы для работы программы-необходимо загрузить:", Icon::Information);
        } else if (row.text("n3_end").trimmed() != session_.mes0.trimmed() ||
                   row.trimmed("n2") != session_.god0.trimmed()) {
            warn("Несоответствие заданного месяца и года расчета и загрузки нормативов:", Icon::Information);
        }
    }

    // A copy, because the derived constructors pass a temporary and the key and mouse handlers
    // read this long after it is gone.
    const FundPanelVersion version_;
};

class FundPanel : public FundPanelBase {
public:
    explicit FundPanel(Session& session)
        : FundPanelBase(session, {"fezu2_f14_tfoms", "V-1.9.9 от 17.07.2018", periodFirst, 2012, 2013, regionalCode}) {
        // The pages take the whole width, which a screen of 1024 pixels has only just room for: the list of
        // organisations stands beside the identity and the period, above the pages, and the access code and "ВЫХОД"
        // beneath them both. Made in the order of Tab: the period, the pages, and then the list.
        QLayout* identity = column({identityLines(nameLabel), period(), stretch});
        QWidget* pages = buttonPages(fundButtons(session.settings));
        QWidget* list = organisationList();
        QHBoxLayout* top = row({identity, list});
        // Gives the spare width to the list. The list must already be in the row, or Qt finds
        // nothing to stretch.
        top->setStretchFactor(list, 1);
        QLayout* access = row({accessCodeLine("Label16", "Text7"), exitButton()});
        setLayout(scrollingWhole(column({title(), top, access, pages})));
    }

private:
    // Moving through the list changes nothing in the session; Return stores code and name
    // together, so the two belong to the same organisation.
    QWidget* organisationList() {
        auto* list = new Grid(*this, "List2", session_.db.f14_lpu, {{"lpu_name"}}, submissionKeyFields());
        list->asList()->onKey(Qt::Key_Return, [this, list] {
            session_.dogcod_a = list->current().text("lpu_cod");
            session_.name_lpu_62 = list->current().text("lpu_name");
        });
        // Locked and bound to the stored code, so it shows the organisation picked with Return,
        // which may differ from the highlighted one.
        TextBox* picked = box("Text45", boundTo(session_.dogcod_a, 6))->lock();
        picked->setToolTip("*");
        return group("Медицинская организация",
                     column({list, row({label("Выбрана клавишей Enter:"), picked, stretch})}));
    }
};

class EarlierFundPanel : public FundPanelBase {
public:
    // The regional code is the session's `kod0` as it stands when the panel opens. A later change
    // reaches the comparison made on a click, which reads the session afresh, but not the check
    // made on Return.
    explicit EarlierFundPanel(Session& session)
        : FundPanelBase(session, {"fezu2_f14_tfoms_s", "V-1.9-2 от 09.08.2011",
                                  QString(periodFirst).remove("Обязательно "), 2010, 2010, session.kod0}) {
        setLayout(scrollingWhole(column({title(), identityLine(nameLabel), period(), buttonPages(earlierFundButtons()),
                                         row({stretch, exitButton()})})));
    }
};

}  // namespace

// The fund's edition returns before the workbook step, which concerns the organisation's panel
// alone.
void openPanel(Session& session) {
    if (session.edition == Edition::Fund) return openModeless<FundPanel>(session);
    // An action of its own: the panel opens even if the workbook cannot be renamed.
    session.desktop.run([&] { provideOwnWorkbook(session); });
    openModeless<OrganisationPanel>(session);
}

// Makes no test of the edition, so the choice of when to offer this panel rests with the caller.
void openEarlierFundPanel(Session& session) {
    openModeless<EarlierFundPanel>(session);
}

}  // namespace ezu::panels
