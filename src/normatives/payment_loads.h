#pragma once

#include "app/session.h"

// The payment files of the folder `smo_itog`.
namespace ezu::normatives {

/// Module `smo_itg`: loads the seven insurers' files over what `smo_itg_2009` holds, and says nothing.
void updateInsurerPayments(Session& session);

/// Replaces every insurer's amounts by those of its file. False, after telling the user, when a file is missing.
bool replaceInsurerPayments(Session& session);

/// Module `tfoms_itg`: rebuilds `tfoms_2008.dbf` from the fund's two files and sets the accounts beside it.
void totalFundPayments(Session& session);

}  // namespace ezu::normatives
