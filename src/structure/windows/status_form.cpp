/*
 * Lets the user change the three status options of one organisation after passing the access
 * prompt. `openStatusPrompt` looks the organisation up and hands a copy of its status through the
 * prompt to the form. The form keeps that copy, and "ЗАКРЕПИТЬ" puts the chosen options into it
 * and has it stored.
 */
#include "structure/windows/status_form.h"

#include <algorithm>

#include "app/windows/access_prompt.h"
#include "db/directory.h"
#include "platform/ui/windows/form.h"
#include "platform/ui/windows/option_group.h"
#include "structure/status.h"

namespace ezu::structure {
namespace {

OptionGroup* optionsOf(const Classifier& classifier, const QString& name, int chosen) {
    QStringList captions;
    // An option that has no name of its own is named by its code, so that the user sees what it stores.
    for (const StatusOption& option : classifier.options) {
        captions << (option.caption.isEmpty() ? QString("Код %1").arg(option.code) : option.caption);
    }
    auto* options = new OptionGroup(name, classifier.title, captions);
    // `chosen` is handed to the group as it is, and `store` later takes the group's value back as
    // it is, so both must count in the same way.
    options->setValue(chosen);
    return options;
}

class StatusForm : public Form {
public:
    StatusForm(Session& session, const Status& status)
        : Form(session.desktop, "statys_f14_tfoms", "Статус-тип лечебного учреждения"), status_(status) {
        constexpr int nameWidth = 100;
        // Group, classifier and status option share the index `i`; `store` relies on that when it
        // copies the values back in the order of `groups_`.
        for (size_t i = 0; i < groups_.size(); ++i) {
            groups_[i] = optionsOf(classifiers()[i], QString("Optiongroup%1").arg(i + 1), status.options[i]);
        }
        setLayout(column({
            box("txtLpu_name", showingText([this] { return status_.name; }, nameWidth)),
            row({groups_[0], groups_[1], groups_[2]}),
            row({stretch, button("Command1", "ЗАКРЕПИТЬ", [this, &session] { store(session); }),
                 button("Command6", "ВЫХОД", [this] { closeView(); })}),
        }));
        closeOnEscape();
        stayAboveOpener();
    }

private:
    // Only the options are replaced; the rest of the status goes back as it was read. The form is
    // not closed here, so the user can choose and store again.
    void store(Session& session) {
        std::ranges::transform(groups_, status_.options.begin(), &OptionGroup::value);
        storeStatus(session, status_);
    }

    Status status_;
    std::array<OptionGroup*, 3> groups_{};
};

}  // namespace

void openStatusPrompt(Session& session, const Record& listRow) {
    // The working code changes even if no form opens afterwards. An absent row or a code that the
    // directory lacks ends the call two lines below.
    session.lpucod = listRow.text("lpu_cod");
    const Record row = listRow ? findOrganisation(session.db, session.lpucod) : Record();
    if (!row) return;
    // The status is read now and travels inside the lambda, so moving to another row while the
    // prompt is open does not change which organisation is edited.
    const auto openForm = [status = statusOf(row)](Session& admitted) {
        openModeless<StatusForm>(admitted, status);
        return true;
    };
    openAccessPrompt(
        session,
        {.formName = "pol_2007oqu_f14", .code = AccessCode::Administration, .admitted = openForm, .boxName = "Text3"});
}

}  // namespace ezu::structure
