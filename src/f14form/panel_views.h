#pragma once

#include <QStringList>
#include <optional>

#include "f14form/variant.h"

namespace ezu::f14form {

/// What the norms panel shows while one sheet is in view.
struct PanelView {
    enum class Beds { None, Hospital, DayHospital };

    QString careClass;
    Beds beds = Beds::None;
    /// The boxes that keep what they showed before, when the sheet comes to the front and when it is clicked.
    QStringList keptOnActivation;
    QStringList keptOnClick;
};

/// Nothing for a page that leaves the panel as it is.
std::optional<PanelView> panelView(EntryForm form, int page);

}  // namespace ezu::f14form
