/*
 * Opens the print previews of form No. 62, asking first whether the print is for the chosen
 * organisation.
 */
#include "form62/prints.h"

namespace ezu::form62 {
namespace {

bool isForChosenOrganisation(Dialogs& ui) {
    return ui.confirm({"ПЕЧАТЬ ПО ВЫБРАННОМУ ЛПУ ????", Icon::Question, "ВНИМАНИЕ!!!"});
}

}  // namespace

void previewForm(Session& session) {
    const bool isForChosen = isForChosenOrganisation(session.ui);
    const QString name = isForChosen ? session.name_lpu_62.trimmed() : session.naim0;
    // The answer changes the first layout and the name; the second layout is the same for both and
    // follows in its own preview.
    for (const char* layout : {isForChosen ? "forma_f62__lpu" : "forma_f62_tfoms", "forma_f62s_tfoms"}) {
        session.reports.preview({layout, {}, {{"organisation", name}}});
    }
}

void previewListing(Session& session) {
    isForChosenOrganisation(session.ui);  // there is one listing for both answers
    session.reports.preview({"forma_f62_lpu_itg0"});
}

}  // namespace ezu::form62
