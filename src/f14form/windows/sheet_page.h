#pragma once

#include "f14form/norms_panel.h"
#include "platform/ui/windows/form.h"

namespace ezu::f14form {

/// What the boxes of a sheet are bound to.
struct SheetSources {
    Session& session;
    const Table& buffer;
    const NormsPanel& panel;
    /// The organisation's row of the directory, whose counts stand beside the reported ones. Nothing in a form
    /// without that column.
    std::optional<Record> directoryRow;
};

/// Draws a sheet as a page of the form. The cursor runs down its column of figures.
QWidget* sheetPage(Form& form, const SheetSources& sources, const Sheet& sheet, int page);

/// The box of a field in a buffer's record, named after the field: `txtStaz_1`.
TextBox* fieldBox(Form& form, const Table& buffer, FieldName field);

}  // namespace ezu::f14form
