#include "f14form/windows/entry_form.h"

#include "platform/text/failure.h"

namespace ezu::f14form {

void openEntryForm(Session&, EntryForm form) {
    throw Failure("Форма " + variantOf(form).name + " пока недоступна.");
}

}  // namespace ezu::f14form
