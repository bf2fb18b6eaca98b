/*
 * Builds a password window from the caller's `AccessPrompt`. The button's handler tests the typed
 * code first, and `admitted` runs after a right one to decide whether the window closes.
 */
#include "app/windows/access_prompt.h"

#include "platform/ui/windows/form.h"

namespace ezu {
namespace {

class AccessForm : public Form {
public:
    AccessForm(Session& session, const AccessPrompt& prompt)
        : Form(session.desktop, prompt.formName, "Режим администрирования") {
        TextBox* code = passwordBox(prompt.boxName);
        // The prompt is captured by value because the modeless window outlives the call that
        // passed it by reference.
        const Handler enter = [this, &session, prompt, code] {
            if (!admits(session, prompt.code, code->text(), prompt.refusalTimeout) || prompt.admitted(session)) {
                closeView();
            }
        };
        setLayout(column({heading("Условие режима", "Label1"), row({label("Введите пароль", "Label2"), code}),
                          row({stretch, button("Command1", "ОК", enter)})}));
        stayAboveOpener();
    }
};

}  // namespace

void openAccessPrompt(Session& session, const AccessPrompt& prompt) {
    openModeless<AccessForm>(session, prompt);
}

}  // namespace ezu
