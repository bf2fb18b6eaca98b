#pragma once

#include "app/session.h"

// The fund's lists of what was submitted. All are modeless.
namespace ezu::browser {

/// " СПИСОК ЛПУ" (`form_f14_pr`): the directory, from which a submission is opened, printed, compared or unloaded.
void openOrganisationList(Session& session);

/// "ПРОСМ. 2" (`form_f14_pr_s`) and "ПРОСМ.АРХ." (`form_f14_pr_s_arx`), which open the older review form.
void openStoreList(Session& session);
void openArchiveList(Session& session);

}  // namespace ezu::browser
