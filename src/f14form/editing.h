#pragma once

#include <vector>

#include "app/session.h"
#include "db/submissions.h"
#include "f14form/variant.h"

namespace ezu::f14form {

/// The record in work, from the opening of its form to the exit: how it is saved, and what each exit does to keep
/// it. The window closes itself after an exit.
///
/// The status `pr` is "*" after a clean run of the controls, and "W" in the buffer once that record is saved.
class Editing {
public:
    Editing(Session& session, EntryForm form);

    /// "СОХРАНИТЬ": stores the record, whatever its status.
    void save();
    /// "МЕНЮ": stores the record unless it is saved.
    void returnToMenu();
    /// "ВЫХОД": the same, and the program ends. False when the user chooses to stay.
    bool leaveProgram();
    /// "<<<": a saved record is simply left. Any other is stored if the user wishes, and the program ends.
    void leaveQuickly();

private:
    Record record() const { return variant_.buffer(session_.db).first(); }
    std::vector<Value> typedValues() const;
    bool needsStoring() const;
    /// Copies the record into the store, without committing.
    Upserted store();
    void keep();
    void stampVersion();

    Session& session_;
    const EntryForm form_;
    const Variant& variant_;
    const bool storesDayHospitalTotals_;
    std::vector<Value> savedValues_;
};

}  // namespace ezu::f14form
