/*
 * Puts payment figures back from the backups that the merges made, for the receivers and donors of
 * a fixed list of groups. The shared function undo first reminds the user to load the files, then
 * checks the period and reads both backups, and only after that changes the tables, group by group
 * in one atomic step. The backup files are left in place.
 */
#include "merge/undo.h"

#include "merge/run.h"
#include "platform/files/files.h"

namespace ezu::merge {
namespace {

struct RestoredGroup {
    QString receiver;
    QStringList donors;
    QString message;
    QString earlierPanelMessage;
};

// clang-format off
const std::vector<RestoredGroup> restoredGroups{
    {"m4", {"02", "21"}, "{02}(02) и {21}(21) отделены от {m4}(m4)", "{02}(02) и {21}(21) отделены от {^m4}(m4) "},
    {"58", {"92", "99"}, "{92}(92) и {99}(99) отделены от {58}(58)", "{92}(92) и {99}(99) отделены от {^58}(58) "},
    {"64", {"b4", "32", "b3"}, "{b4}(b4) и {32}(32) и {b3}(b3) отделены от {64}(64)",
                               "{b4}(b4) и {32}(32) и {b3}(b3) отделены от {^64}(64)"},
    {"59", {"a1"}, "{a1}(a1) отделена от {59}(59)", "{a1}(a1)  отделена от {^59}(59) "},
    {"63", {"85"}, "{85}(85) отделена от {63}(63)", "{85}(85) отделена от {^63}(63) "},
    {"66", {"e7"}, "{e7}(e7) отделена от {66}(66)", "{e7}(e7) отделена от {^66}(66) "},
    {"70", {"86"}, "{86}(86) отделена от {70}(70)", "{86}(86) отделена от {^70}(70) "},
};
// clang-format on

struct Backup {
    // Holds the live table by reference, so restoring through it changes the database.
    PaymentTable payments;
    Table saved;
};

/// Both backups, or none after a box that names the missing one.
std::vector<Backup> readBackups(Session& session) {
    std::vector<Backup> backups;
    for (const PaymentTable& payments : paymentTables(session.db)) {
        const QString path = payments.backupPath(session);
        if (!fileExists(path)) {
            session.ui.show({"НЕТ ОСНОВНОГО ФАЙЛА(ВВЕДИТЕ)", Icon::Stop, payments.backupName + ".DBF"});
            // An empty result can only mean a missing backup, since paymentTables gives two
            // tables; the caller relies on that to stop.
            return {};
        }
        backups.push_back({payments, session.readTable(path)});
    }
    return backups;
}

// Walks the saved rows, so a live row whose code is not in the backup stays as it is.
void restore(const Backup& backup, const Group& group, RowCount& count) {
    for (const Record& saved : backup.saved.records()) {
        count.next();
        const QString code = saved.trimmed(backup.payments.code);
        if (code != group.receiver && !group.hasDonor(code)) continue;
        // The saved figures replace the live ones and are not added. After a merge left 0 and 350,
        // saved figures of 100 and 250 come back as such. Changes made to these fields since the
        // backup are lost.
        if (const Record row = backup.payments.byCode().find({code})) row.copyFrom(saved, backup.payments.restored);
    }
}

void undo(Session& session, QString RestoredGroup::*message) {
    session.ui.show({"СДЕЛАЙТЕ ОБЯЗАТЕЛЬНО ЗАГРУЗКУ ФАЙЛОВ(НАЖАВ СООТВЕТСТВУЮЩУЮ КЛАВИШУ)", Icon::Information,
                     "ВНИМАНИЕ !!!", 3000});
    // No month is passed, so this check is stricter than that of the merges which name one.
    if (!acceptLoadedPeriod(session)) return;
    const std::vector<Backup> backups = readBackups(session);
    if (backups.empty()) return;

    session.storage.atomically([&] {
        for (const RestoredGroup& restored : restoredGroups) {
            // Building a Group lets the undo share hasDonor and doneBox with the merges; the
            // member pointer picks the panel's wording.
            const Group group{restored.receiver, restored.donors, restored.*message, Icon::Information};
            RowCount count(session.ui);
            for (const Backup& backup : backups) restore(backup, group, count);
            session.ui.show(group.doneBox(session.settings));
        }
    });
    session.ui.show({finishedText, Icon::Information, attentionTitle});
}

}  // namespace

void undoMerges(Session& session) {
    undo(session, &RestoredGroup::message);
}

void undoMergesOnEarlierPanel(Session& session) {
    undo(session, &RestoredGroup::earlierPanelMessage);
}

}  // namespace ezu::merge
