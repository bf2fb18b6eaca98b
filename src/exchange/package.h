#pragma once

#include <QString>
#include <array>
#include <optional>

#include "app/session.h"

namespace ezu::exchange {

inline constexpr auto packageNameEnding = "_00.ZIP";

/// The tables of a form No. 14 package, in their order in it.
inline constexpr std::array form14Members{"f14_med", "f14_med_5", "f14_med_55", "r_0_0", "r_0_0a"};

/// The tables of `form14Members`; one that the package lacks is not open.
using Package = std::array<Table, form14Members.size()>;

/// The name under which a package is kept, cut from its path; nothing when the path cannot be a package's.
std::optional<QString> packageName(const QString& path);

/// Reads the chosen file. Without a "ВСЕГО" table, be it for a wrong password or a damaged archive, the user is warned
/// and there is nothing.
std::optional<Package> receivePackage(Session& session, const QString& path);
/// Moves the chosen file among the kept packages in `INP/ARX` with the commit of the load, unless it is that copy.
void keepPackage(Session& session, const QString& path, const QString& name);
void warnOfMissingPackage(Dialogs& ui);

}  // namespace ezu::exchange
