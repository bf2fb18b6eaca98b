#pragma once

#include <QByteArray>

#include "workbooks/text_cells.h"

// The templates of a new installation, as file contents: eight sheets with captions and borders and no figures.
namespace ezu::workbooks {

QByteArray blankForm(const SignatureCells& signature);

/// The fixed template, whose section 1 has the older layout.
QByteArray blankOlderForm();

}  // namespace ezu::workbooks
