/*
 * Adds the figures of donor organisations to their receiver's rows and zeroes them in the donors'
 * rows. runMerge stops if the loaded period is refused; otherwise it works in one atomic step,
 * backing up the payment tables before the groups are moved in turn. For a group, the merge's own
 * volume step comes first, then both payment tables, then the closing box. Volumes and payments
 * alike pass through moveFigures, so a repeated merge finds zeros in the rows already moved.
 */
#include "merge/engine.h"

#include "platform/files/files.h"

namespace ezu::merge {
namespace {

/// Without a receiving row the figures stay where they are, so that none is lost.
void moveFigures(const Record& donor, const Record& receiver, const FieldList& fields) {
    if (!receiver) return;
    receiver.addFrom(donor, fields);
    // Zeroing must follow the addition, which reads the donor. A donor of 100 and a receiver of
    // 250 end as 0 and 350. The two must be different rows, or the sum itself would be zeroed.
    for (const FieldName field : fields) donor.set(field, Decimal());
}

// Tries the receiver's spellings in order, so "l1" is looked up before "L1", and gives an absent
// record if neither has a row.
Record receiverRow(const Group& group, const std::function<Record(const QString& code)>& rowOf) {
    for (const QString& code : spellingsOf(group.receiver)) {
        if (const Record row = rowOf(code)) return row;
    }
    return {};
}

/// An existing backup is never refreshed: the table may hold merged money by now.
void backUpOnce(Session& session, const PaymentTable& payments) {
    const QString path = payments.backupPath(session);
    if (fileExists(path)) return;
    Table backup = session.storage.create(path, payments.table.schema());
    for (const Record& row : payments.byCode().records()) backup.append(row).markDeleted(row.isDeleted());
}

void movePayments(const PaymentTable& payments, const Group& group, RowCount& count) {
    const Order byCode = payments.byCode();
    const Record receiver = receiverRow(group, [&](const QString& code) { return byCode.find({code}); });
    for (const Record& row : byCode.records()) {
        count.next();
        if (group.hasDonor(row.trimmed(payments.code))) moveFigures(row, receiver, payments.moved);
    }
}

}  // namespace

void KeyByKey::operator()(Session& session, const Group& group, RowCount&) const {
    for (const VolumeKey& key : keys) {
        const auto rowOf = [&](const QString& code) {
            return classRow(session.db.st_nr_s, code, key.careClass, key.type);
        };
        const auto tell = [&](const QString& text, Icon icon) {
            session.ui.show({text + key.careClass + key.type, icon, attentionTitle});
        };
        const Record receiver = receiverRow(group, rowOf);
        for (const QString& donor : group.donors) {
            // There is no stop at the first hit: a donor may have one row as "l8" and another as
            // "L8", and both are moved.
            for (const QString& spelling : spellingsOf(donor)) {
                const Record row = rowOf(spelling);
                if (!row) continue;
                // The box also appears when the receiver has no row and the figures therefore stay
                // with the donor.
                if (!foundRowText.isEmpty()) tell(foundRowText + donor, Icon::Question);
                moveFigures(row, receiver, fields);
            }
        }
        if (!receiver && reportsMissingReceiver) tell("НЕТ Запроса " + group.receiver, Icon::Stop);
    }
}

void ClassByClass::operator()(Session& session, const Group& group, RowCount& count) const {
    const Table& volumes = session.db.st_nr_s;
    for (const Record& row : volumes.records()) {
        count.next();
        const QString careClass = row.text("otd_cod");
        // The class is compared as stored, while the code is trimmed first.
        if (!group.hasDonor(row.trimmed("n4")) || !careClasses.contains(careClass)) continue;
        const auto rowOf = [&](const QString& code) { return classRow(volumes, code, careClass); };
        moveFigures(row, receiverRow(group, rowOf), fields);
    }
}

void runMerge(Session& session, const Merge& merge) {
    if (!acceptLoadedPeriod(session, merge.anyLoadMonth)) return;
    const std::vector<PaymentTable> tables = paymentTables(session.db);
    session.storage.atomically([&] {
        // The backups must be complete before the first group, since all groups change the same
        // tables.
        for (const PaymentTable& payments : tables) backUpOnce(session, payments);
        for (const Group& group : merge.groups) {
            // One counter serves the group's volumes and payments, so its number runs on from one
            // table to the next and starts afresh with the next group.
            RowCount count(session.ui);
            merge.moveVolumes(session, group, count);
            for (const PaymentTable& payments : tables) movePayments(payments, group, count);
            session.ui.show(group.doneBox(session.settings));
        }
    });
    session.ui.show({finishedText, Icon::Question, attentionTitle});
}

}  // namespace ezu::merge
