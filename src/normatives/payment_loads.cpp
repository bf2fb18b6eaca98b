/*
 * Brings the payment files of the insurers and of the fund into tables with one row an
 * organisation, and totals them there. The insurers' files go side by side into `smo_itg_2009`,
 * each into its own group of fields, and totalInsurers then adds the groups up. The fund's two
 * files are added together into an emptied `tfoms_2008.dbf` and compared with the accounting file.
 * The inputs are read before the transaction starts, so a read that throws leaves the stored
 * amounts as they were.
 */
#include "normatives/payment_loads.h"

#include <vector>

#include "db/payments.h"
#include "db/schemas.h"
#include "normatives/input_files.h"
#include "platform/files/files.h"

namespace ezu::normatives {
namespace {

QString paymentFile(const Session& session, const QString& name) {
    return session.dataPath("smo_itog/" + name);
}

QStringList insurerFileNames() {
    QStringList names;
    // File numbers start at 1 and positions in the list at 0: `smo1.DBF` belongs to insurers()[0].
    // loadInsurers pairs files and field groups by position, so this order must be kept.
    for (size_t number = 1; number <= paymentFields::insurers().size(); ++number) {
        names << QString("smo%1.DBF").arg(number);
    }
    return names;
}

std::vector<Table> readInsurerFiles(Session& session) {
    const FieldList columns{"column0", "column1", "column2", "column3", "column4"};
    std::vector<Table> files;
    for (const QString& name : insurerFileNames()) {
        files.push_back(readInput(session, paymentFile(session, name), columns));
    }
    return files;
}

Record appendOrganisation(Table& payments, FieldName codeField, const QString& code, const QString& name) {
    const Record row = payments.append();
    row.set(codeField, code);
    row.set("naim", name);
    return row;
}

void loadInsurer(Database& db, const Table& file, const KindFields& group) {
    for (const Record& paid : file.records()) {
        const QString code = codeIn(paid, "column0");
        Record row = insurerPayments(db, code);
        // The name is taken from the file only for a new organisation; an existing row keeps the
        // one it has.
        if (!row) row = appendOrganisation(db.smo_itg_2009, "kod", code, paid.trimmed("column1"));
        // Amounts are set, not added, so if two lines of a file lead to the same row, the later
        // one stands.
        row.set(group.polyclinic, paid.number("column2"));
        row.set(group.dayHospital, paid.number("column3"));
        row.set(group.hospital, paid.number("column4"));
        row.set(group.total, row.sum(group.kinds()));
    }
}

void totalInsurers(const Table& payments) {
    const KindFields& all = paymentFields::allInsurers();
    Decimal runningTotal;
    // The order by `kod` matters for `s_sum_lpu`, which accumulates from row to row: totals of
    // 100, 50 and 25 store 100, 150 and 175.
    for (const Record& row : payments.by({"kod"}).records()) {
        for (const auto kind :
             {&KindFields::polyclinic, &KindFields::dayHospital, &KindFields::hospital, &KindFields::total}) {
            Decimal total;
            for (const KindFields& insurer : paymentFields::insurers()) total += row.number(insurer.*kind);
            row.set(all.*kind, total);
        }
        runningTotal += row.number(all.total);
        row.set("s_sum_lpu", runningTotal);
    }
}

void loadInsurers(Database& db, const std::vector<Table>& files) {
    for (size_t i = 0; i < files.size(); ++i) loadInsurer(db, files[i], paymentFields::insurers()[i]);
    // Has to follow the last file, since it adds up the fields of all insurers. It covers the
    // whole table, including rows that no file touched.
    totalInsurers(db.smo_itg_2009);
}

}  // namespace

void updateInsurerPayments(Session& session) {
    const auto files = readInsurerFiles(session);
    session.storage.atomically([&] { loadInsurers(session.db, files); });
}

bool replaceInsurerPayments(Session& session) {
    // All names are checked before anything is read or cleared, so a refusal leaves the table
    // unchanged.
    for (const QString& name : insurerFileNames()) {
        if (fileExists(paymentFile(session, name))) continue;
        session.ui.show({"НЕТ ОСНОВНОГО ФАЙЛА(ВВЕДИТЕ)", Icon::Stop, name});
        return false;
    }
    const auto files = readInsurerFiles(session);
    session.storage.atomically([&] {
        for (const Record& row : session.db.smo_itg_2009.records()) {
            // Only the amounts are cleared and the rows stay. Without this, an organisation that
            // is no longer in an insurer's file would keep its old amounts, as it does in
            // updateInsurerPayments.
            for (const KindFields& insurer : paymentFields::insurers()) row.clear(insurer.all());
        }
        loadInsurers(session.db, files);
    });
    session.ui.show({"Запрос Успешно Отработан", Icon::Information, "ВНИМАНИЕ", 3000});
    return true;
}

void totalFundPayments(Session& session) {
    const FieldList kinds{"sum_pol", "sum_staz", "sum_dnst"};
    const FieldList columns = FieldList{"cod", "naim"} + kinds;
    const Table accounts = readInput(session, session.dataPath("IMPORT/per_lpu4.dbf"), {"cd", "sum2"});
    const Table first = readInput(session, paymentFile(session, "tfoms1.dbf"), columns);
    const Table second = readInput(session, paymentFile(session, "tfoms2.dbf"), columns);

    session.storage.atomically([&] {
        Table totals = openEmptied(session.storage, session.dataPath("tfoms_2008.dbf"), schemas::tfoms_2008());
        const auto rowFor = [&](const Record& paid) {
            const QString code = codeIn(paid, "cod");
            // The search is made anew for each line, so it also finds rows appended a moment ago
            // from either file.
            const Record row = totals.by({"cod"}).find({code});
            return row ? row : appendOrganisation(totals, "cod", code, paid.trimmed("naim"));
        };
        // The first file sets the amounts and the second adds to them, so they must run in this
        // order: 100 in the first and 30 in the second give 130. A code found only in the second
        // file gets its row there.
        for (const Record& paid : first.records()) rowFor(paid).copyFrom(paid, kinds);
        for (const Record& paid : second.records()) rowFor(paid).addFrom(paid, kinds);

        auto accountOf = firstByCode(accounts, "cd");
        for (const Record& row : totals.records()) {
            row.set("sum_itg", row.sum(kinds));
            row.set("sum_tfoms", accountOf[codeIn(row, "cod")].number("sum2"));
            // Accounts less payments, so it is negative when the files hold more than the
            // accounts: 125 against 130 gives -5.
            row.set("raz_0", row.number("sum_tfoms") - row.number("sum_itg"));
        }
    });
}

}  // namespace ezu::normatives
