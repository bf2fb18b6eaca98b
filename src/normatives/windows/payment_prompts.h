#pragma once

#include "app/session.h"

// The two changes of payments that ask for an access code first.
namespace ezu::normatives {

/// Form `pol_2009oqu_f14`: replaces the insurers' payments by their files.
void openInsurerLoad(Session& session);
/// Form `pol_2008oqu_f14`: recomputes every organisation's payments. Opens only when the directory knows `lpucod`.
void openPaymentRecomputation(Session& session);

}  // namespace ezu::normatives
