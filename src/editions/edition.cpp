#include "editions/edition.h"

#include "app/start_up.h"
#include "app/windows/sign_in_form.h"
#include "panels/windows/panels.h"

namespace ezu {
namespace {

bool signInUser(Session& session) {
    bool signedIn = false;
    session.desktop.run([&] {
        signedIn = askToSignIn(session);
        if (!signedIn && session.edition == Edition::Organisation) {
            session.ui.show({"ЗАПРОС НЕ ОБРАБОТАН " + countText(0), Icon::Stop, "ВНИМАНИЕ !"});
        }
    });
    return signedIn;
}

}  // namespace

bool enterEdition(Session& session) {
    return startUp(session) && signInUser(session) && session.desktop.run([&] { panels::openPanel(session); });
}

bool runEdition(Session& session) {
    if (!enterEdition(session)) return false;
    session.desktop.workUntilEnd();
    return true;
}

}  // namespace ezu
