#pragma once

#include <QString>

namespace ezu {

/// What reading a filled-in layout, laying it out in pages and printing it take, as the characters of plain paragraphs
/// that would take as long; docs/layouts.md says what is counted.
qint64 printWork(const QString& html);

/// A Failure if printing `html` would take longer than any report may.
void boundPrintWork(const QString& html);

}  // namespace ezu
