#pragma once

#include <concepts>
#include <vector>

#include "app/secrets.h"
#include "app/session.h"

namespace ezu::panels {

/// What a panel's button does. Most actions need only the session; guarded ones also get the access-code box's text.
struct ButtonAction {
    ButtonAction() = default;
    template <std::invocable<Session&> Plain>
    ButtonAction(Plain action) : run([action](Session& session, const QString&) { action(session); }) {}
    template <std::invocable<Session&, const QString&> Guarded>
    ButtonAction(Guarded action) : run(action) {}

    std::function<void(Session&, const QString& accessCode)> run;
    bool isClosed = false;
};

/// A function that is switched off, and only says so.
ButtonAction closed(const QString& text, const QString& title, int timeout = 0);
/// Runs the action only if the panel's period is a valid one from `earliestYear` on.
ButtonAction withPeriod(int earliestYear, const Action& action);
/// As `withPeriod`, after a warning and only if the panel's access-code box holds `code`.
ButtonAction guarded(AccessCode code, int earliestYear, const Action& action);

struct Button {
    QString name;
    QString caption;
    ButtonAction action;
    QString tooltip;
};

struct ButtonGroup {
    QString title;
    /// The buttons fill the group's rows from the left.
    int buttonsInRow = 1;
    std::vector<Button> buttons;
    /// The title's control name, where it has one.
    QString name;
};

/// Groups in the order of the work. A panel shows the groups of its page side by side, in rows.
struct ButtonPage {
    QString title;
    std::vector<std::vector<ButtonGroup>> rows;
    /// These stand above the rows, numbered.
    std::vector<ButtonGroup> steps;
};

std::vector<ButtonPage> fundButtons(const Settings& settings);
std::vector<ButtonPage> earlierFundButtons();
std::vector<ButtonPage> organisationButtons();
/// The same on both panels of the fund.
ButtonGroup form62Buttons();

/// Tooltips that stand on more than one panel.
namespace tips {
inline const QString payments = "Для изменения оплат";
inline const QString control =
    "Для проведения контроля правильности заполнения итоговых файлов от СМО,ZEZOR(согластно инструкции по "
    "подготовке файлов для расчета формы Ф-14(МЕД))";
inline const QString merge = "Для перевода показателей отдельных ЛПУ прекративших свое существование  в ЦРБ";
inline const QString statistics = "Загрузка информации по Аналитическому учету средств";
inline const QString workbookImport = "Загрузка информации по F14-OMS c EXEL файла";
inline const QString workbookExport = "Загрузка в EXEL ф.№14-ОМС";
}  // namespace tips

}  // namespace ezu::panels
