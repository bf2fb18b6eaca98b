#pragma once

#include <variant>
#include <vector>

#include "app/session.h"
#include "f14form/variant.h"

namespace ezu::f14form {

/// What a button can ask of the open form itself.
enum class Command { Save, ReturnToMenu, LeaveProgram };

struct Button {
    QString name;
    QString caption;
    std::variant<Action, Command> action;
};
using Buttons = std::vector<Button>;

/// The buttons of one variant, by where they stand.
struct FormButtons {
    Buttons main;
    /// What "Печать" of the record bar does.
    Action print;
    Buttons besideRecordBar;
    Buttons statistics;
    /// Beside the box of the diskette folder.
    Buttons diskette;
};

FormButtons buttonsOf(EntryForm form);

}  // namespace ezu::f14form
