#pragma once

#include <QStringList>
#include <vector>

#include "platform/xls/biff.h"

// The records that every new file has, in either version. Private to this folder.
namespace ezu::biff {

enum class Font { Plain, Bold, Large };

/// `styleFormat` is repeated for the built-in styles; `cellFormats` are then numbered from `defaultFormat`.
Substream newGlobals(Version version, const Record& styleFormat, const std::vector<Record>& cellFormats,
                     const QStringList& sheetNames);
Record beginSheet(Version version);
/// Columns count from 0.
Record columnWidth(int column, int characters);
void endSheet(Substream& sheet, Version version, bool selected);

}  // namespace ezu::biff
