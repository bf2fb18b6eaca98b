/*
 * Asks for a login and password in a modal window and gives back the outcome of a single attempt.
 * The button's handler keeps the result of `signIn` in the form and closes it whatever that result
 * is; `askToSignIn` reads it once `showModal` has returned.
 */
#include "app/windows/sign_in_form.h"

#include "app/accounts.h"
#include "app/sign_in.h"
#include "platform/ui/windows/form.h"

namespace ezu {
namespace {

class SignInForm : public Form {
public:
    explicit SignInForm(Session& session)
        : Form(session.desktop, session.edition == Edition::Fund ? "passin_f14_tfoms" : "passin_f14",
               "Идентификация  пользователя") {
        const bool isFund = session.edition == Edition::Fund;
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

        TextBox* login = freeBox("Text1", 20);
        login->setText(isFund ? fundLogin : "VNV645");
        if (isFund) {
            // The fund signs in under the fixed `fundLogin`, which leaves just the password to
            // type.
            login->lock();
        } else {
            login->selectAll();
        }
        TextBox* password = passwordBox("Text2");
        const Handler enter = [this, &session, login, password] {
            signedIn_ = signIn(session, login->text(), password->text());
            closeView();
        };
        setLayout(column({cells({{label(isFund ? "Введите код ZEZOR" : "Введите код ЛПУ", "Label1"), login->widen()},
                                 {label("Введите пароль", "Label2"), password->widen()}}),
                          row({stretch, button("Command1", "ОК", enter)})}));
    }

    bool signedIn() const { return signedIn_; }

private:
    // Stays false if the window is closed without the button, so that closing counts as a refusal.
    bool signedIn_ = false;
};

}  // namespace

bool askToSignIn(Session& session) {
    SignInForm form(session);
    form.showModal();
    return form.signedIn();
}

}  // namespace ezu
