#include "panels/windows/buttons.h"

namespace ezu::panels {

ButtonAction closed(const QString& text, const QString& title, int timeout) {
    ButtonAction action = [=](Session& session) { session.ui.show({text, Icon::Stop, title, timeout}); };
    action.isClosed = true;
    return action;
}

ButtonAction withPeriod(int earliestYear, const Action& action) {
    return [=](Session& session) {
        if (acceptPeriod(session.ui, session.reportingPeriod(), earliestYear)) action(session);
    };
}

ButtonAction preview(const QString& layout) {
    return [=](Session& session) { session.reports.preview({layout}); };
}

}  // namespace ezu::panels
