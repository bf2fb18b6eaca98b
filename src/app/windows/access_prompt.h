#pragma once

#include <QString>
#include <functional>

#include "app/secrets.h"
#include "app/session.h"

namespace ezu {

/// The modeless window "Режим администрирования". A wrong code gets its box and closes the window.
struct AccessPrompt {
    QString formName;
    AccessCode code;
    /// Of the box for a wrong code, in milliseconds; 0 waits for the user.
    int refusalTimeout = 0;
    /// What the right code leads to. True closes the window; false leaves it open for another try.
    std::function<bool(Session&)> admitted;
    QString boxName = "Text1";
};

void openAccessPrompt(Session& session, const AccessPrompt& prompt);

}  // namespace ezu
