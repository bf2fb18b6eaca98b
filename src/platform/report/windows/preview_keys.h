#pragma once

#include <QPrintPreviewDialog>

namespace ezu {

/// For a preview before it shows. Its pages have the keyboard as it opens: PageDown, PageUp, the arrows and the wheel
/// scroll them, Home and End go to the first and the last page.
void takeKeysAsItOpens(QPrintPreviewDialog& preview);

}  // namespace ezu
