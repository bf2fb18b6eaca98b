/*
 * Puts an access prompt in front of each payment change, passing the change itself as the
 * callback.
 */
#include "normatives/windows/payment_prompts.h"

#include "app/windows/access_prompt.h"
#include "normatives/payment_loads.h"
#include "normatives/recomputation.h"

namespace ezu::normatives {
namespace {

constexpr int refusalTimeout = 3000;

}  // namespace

void openInsurerLoad(Session& session) {
    openAccessPrompt(session, {"pol_2009oqu_f14", AccessCode::InsurerLoad, refusalTimeout, replaceInsurerPayments});
}

void openPaymentRecomputation(Session& session) {
    // An `lpucod` without a match ends here, with neither prompt nor message.
    if (!session.db.f14_lpu.by({"lpu_cod"}).findByPrefix({session.lpucod})) return;
    // Wrapped to give the callback a result: true once `recomputePayments()` returns, nothing if
    // it throws.
    openAccessPrompt(session, {"pol_2008oqu_f14", AccessCode::Payments, refusalTimeout, [](Session& admitted) {
                                   recomputePayments(admitted);
                                   return true;
                               }});
}

}  // namespace ezu::normatives
