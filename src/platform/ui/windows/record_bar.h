#pragma once

#include "platform/ui/windows/form.h"

namespace ezu {

/// The buttons that move through a table's records, with the form's own printing and exit. Adding is switched off.
class RecordBar : public QWidget {
public:
    /// A button without a handler is disabled.
    struct Handlers {
        Handler print;
        Handler exit;
        /// "Коррек": puts the cursor into the form's boxes, unlocking them if the form keeps them locked.
        Handler edit;
    };

    RecordBar(Form& form, const Table& table, const Handlers& handlers);

    /// The first record until the user moves; absent when the table is empty.
    Record current() const;

private:
    void moveTo(int position);
    void find();
    void markDeleted();

    Form& form_;
    const Table& table_;
    Record current_;
};

}  // namespace ezu
