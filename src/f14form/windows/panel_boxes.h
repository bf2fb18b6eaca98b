#pragma once

#include "f14form/norms_panel.h"
#include "platform/ui/windows/form.h"

namespace ezu::f14form {

/// Draws the norms panel: planned and accepted volumes, beds, the accounts and the payments.
QWidget* panelBoxes(Form& form, const NormsPanel& panel, const Variant& variant);

}  // namespace ezu::f14form
