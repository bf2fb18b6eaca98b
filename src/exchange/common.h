#pragma once

#include <QString>

#include "app/session.h"
#include "db/submissions.h"

// Steps and boxes that several actions of the exchange share.
namespace ezu::exchange {

inline constexpr auto enteredTitle = "ВНИМАНИЕ!!!ЗАПИСЬ ВВЕДЕНА";
inline constexpr auto correctedTitle = "ПРОШЛА КОРРЕКТИРОВКА!!!";
inline constexpr auto missingFileTitle = "ВНИМАНИЕ ! ФАЙЛА ПОД НУЖНЫМ ИМЕНЕМ НЕТ";

/// Asks whether to write over a record that exists already. Cancel is the default.
bool confirmCorrection(Dialogs& ui, Icon icon, const QString& text = "ДАННАЯ ЗАПИСЬ УЖЕ СУЩЕСТВУЕТ !!!");
/// The same for a loader, which tells the user with `refusalIcon` that nothing was done.
bool mayLoadOver(Dialogs& ui, Icon refusalIcon);

/// The real path of what the settings record names in `per6` or `per7`; empty when it names nothing.
QString storedPath(const Session& session, FieldName field);
/// The table on the diskette, whose folder is a setting.
QString diskettePath(const Session& session);

/// The first two characters of an organisation's code, which must be letters or digits: they come from outside.
QString codeForFileName(const QString& code);

/// Notes in a stored record that it was added ("B") or corrected ("K") today.
void stampCopy(const Record& stored, const QString& mark, QDate today);
/// What the older loaders do with an incoming record: the header is overwritten too, and no total is recomputed.
void storeAsSent(Session& session, const Record& incoming, const FieldList& fields, Icon newcomerIcon,
                 int newcomerTimeout);

}  // namespace ezu::exchange
