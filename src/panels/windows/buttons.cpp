/*
 * Wraps actions in conditions that are tested at each click, not when the button list is built, so
 * the period and code of that moment decide.
 */
#include "panels/windows/buttons.h"

namespace ezu::panels {

ButtonAction closed(const QString& text, const QString& title, int timeout) {
    // Captured by copy, because the action outlives this call's arguments.
    ButtonAction action = [=](Session& session) { session.ui.show({text, Icon::Stop, title, timeout}); };
    action.isClosed = true;
    return action;
}

ButtonAction withPeriod(int earliestYear, const Action& action) {
    return [=](Session& session) {
        if (acceptPeriod(session.ui, session.reportingPeriod(), earliestYear)) action(session);
    };
}

ButtonAction guarded(AccessCode code, int earliestYear, const Action& action) {
    return [=](Session& session, const QString& typed) {
        session.ui.show({"ПРЕЖДЕ ЧЕМ ЗАГРУЗИТЬ В ПАКЕТ ДАННЫЕ, ПРОВЕРЬТЕ ПРАВИЛЬНОСТЬ ВХОДНЫХ ДАННЫХ !!!", Icon::Stop,
                         "ВНИМАНИЕ !!! НАБЕРИТЕ ПАРОЛЬ ВХОДА, (или обратитесь к АБД)"});
        // A refused code ends the click before the period is looked at.
        if (admits(session, code, typed)) withPeriod(earliestYear, action).run(session, typed);
    };
}

}  // namespace ezu::panels
