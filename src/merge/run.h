#pragma once

#include <vector>

#include "app/session.h"
#include "merge/group.h"

// What the merges and their undo share.
namespace ezu::merge {

inline const QString attentionTitle = "ВНИМАНИЕ !!!!!!!";
inline const QString finishedText = "Запрос обработан ПОЛНОСТЬЮ";

/// Whether the planned volumes are those of the reporting period; `anyLoadMonth` passes whichever month of the year
/// is loaded. Tells the user when they are not.
bool acceptLoadedPeriod(Session& session, const QString& anyLoadMonth = {});

/// Counts the rows that one group has read, in the progress window.
class RowCount {
public:
    explicit RowCount(Dialogs& ui) : ui_(ui) {}
    void next() { ui_.msg(++rows_); }

private:
    Dialogs& ui_;
    int rows_ = 0;
};

struct PaymentTable {
    Table& table;
    FieldName code;
    /// Without its extension.
    QString backupName;
    FieldList moved;
    FieldList restored;

    Order byCode() const { return table.by({code}); }
    QString backupPath(const Session& session) const { return session.dataPath(backupName + ".dbf"); }
};

/// The fund's payments, then the insurers'.
std::vector<PaymentTable> paymentTables(Database& db);

}  // namespace ezu::merge
