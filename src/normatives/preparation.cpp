/*
 * Prepares condensed tables from the files of one folder in two independent steps inside a single
 * transaction. First the planned volumes, which have a row for each class of care, are spread over
 * the columns of one row an organisation. Then the payment records are grouped by organisation,
 * summed by category through Payments, and written to the fund's payment table and the accounting
 * table, the latter together with the insurers' totals. OrganisationRows finds or creates the
 * target rows and counts them for the closing messages.
 */
#include "normatives/preparation.h"

#include <map>
#include <utility>

#include "db/schemas.h"
#include "db/volumes.h"
#include "normatives/input_files.h"

namespace ezu::normatives {
namespace {

const FieldList& condensedFigures() {
    static const FieldList fields{"r2", "n56", "n57", "norm", "prinito"};
    return fields;
}

void condenseVolumes(const Table& volumes, Table& summary) {
    // The columns of each class stand in the same order as condensedFigures, because the copy
    // below pairs them by index: `norm`, the fourth figure, goes to `norm_st` for a hospital row.
    // A new figure has to be added at the same place in all five lists.
    static const std::map<QString, FieldList> columnsOfClass{
        {care::hospital, {"r2_st", "n56_st", "n57_st", "norm_st", "prin_st"}},
        {care::polyclinic, {"r2_pol", "n56_pol", "n57_pol", "norm_pol", "prin_pol"}},
        {care::dayHospital, {"r2_dn_st", "n56_dn_st", "n57_dn_st", "norm_dnst", "prin_dnst"}},
        {care::dentistry, {"r2_118", "n56_118", "n57_118", "norm_118", "prin_118"}},
    };
    for (const auto& [code, rows] : groupByCode(volumes.records(), "n4")) {
        // Each organisation gets its row here, even if none of its departments belongs to a known
        // class.
        const Record condensed = summary.append();
        condensed.set("n4", code);
        for (const Record& row : rows) {
            // Pads a short code with blanks on the left, so that "1" becomes "  1" and can match
            // the three-character class keys.
            const auto columns = columnsOfClass.find(codeIn(row, "otd_cod").rightJustified(3));
            if (columns == columnsOfClass.end()) continue;
            for (size_t i = 0; i < condensedFigures().size(); ++i) {
                condensed.set(columns->second[i], row.number(condensedFigures()[i]));
            }
        }
    }
}

struct ByKind {
    Decimal polyclinic, hospital, dayHospital;

    Decimal total() const { return polyclinic + hospital + dayHospital; }
};

/// One organisation's records of `sborka.dbf`, by what their categories mean.
struct Payments {
    ByKind fund, outOfArea;
    Decimal children, other;

    static Payments of(const Records& records) {
        std::map<QString, Decimal> sums;
        // Several records of one category add up. A category without records reads as zero below,
        // and one outside 1 to 8 goes into no figure.
        for (const Record& record : records) sums[codeIn(record, "kateg_0")] += record.number("summa");
        return {
            .fund = {.polyclinic = sums["1"], .hospital = sums["2"], .dayHospital = sums["3"]},
            .outOfArea = {.polyclinic = sums["5"], .hospital = sums["4"], .dayHospital = sums["6"]},
            .children = sums["7"],
            .other = sums["8"],
        };
    }
};

/// A table of one row an organisation, which counts the rows that it was asked for.
class OrganisationRows {
public:
    OrganisationRows(Table table, FieldName codeField)
        : table_(std::move(table)), codeField_(codeField), rows_(firstByCode(table_, codeField)) {}

    Record findOrAppend(const QString& code, const QString& name) {
        // The index is built once, in the constructor, and appended rows do not enter it. Ask for
        // each code at most once, as prepareTotals does by grouping first; a second request for a
        // new code would append a second row.
        if (rows_.contains(code)) {
            ++found;
            return rows_.at(code);
        }
        ++appended;
        const Record row = table_.append();
        row.set(codeField_, code);
        row.set("naim", name);
        return row;
    }

    int found = 0;
    int appended = 0;

private:
    // Must stay declared before `rows_`: members are initialised in this order, and the index is
    // built from this table after the parameter has been moved into it.
    Table table_;
    FieldName codeField_;
    std::map<QString, Record> rows_;
};

void writeFundPayments(const Record& row, const ByKind& fund) {
    row.set("sum_pol", fund.polyclinic);
    row.set("sum_staz", fund.hospital);
    row.set("sum_dnst", fund.dayHospital);
    row.set("sum_itg", fund.total());
}

void writeAccounts(const Record& row, const Payments& paid, const Record& insurers) {
    row.set("sum1", insurers.number("s_itg_itg"));
    row.set("sum2", paid.fund.total());
    row.set("sum3", paid.outOfArea.total());
    row.set("sum4", paid.children);
    row.set("sum6", paid.other);
    // Adds up the fields just written, so it must follow them.
    row.set("sum", row.sum({"sum1", "sum2", "sum3", "sum4", "sum6"}));
    row.set("sum3_s", paid.outOfArea.hospital);
    row.set("sum3_p", paid.outOfArea.polyclinic);
    row.set("sum3_d_s", paid.outOfArea.dayHospital);
    // The three sums by kind of care leave out the children's and other money, which `sum`
    // includes. With 60 from the fund, 30 from insurers, 10 out of area, 5 for children and 2
    // other, `sum` is 107 while the kinds together give 100.
    row.set("sum_s", paid.fund.hospital + insurers.number("s_itg_s") + paid.outOfArea.hospital);
    row.set("sum_p", paid.fund.polyclinic + insurers.number("s_itg_p") + paid.outOfArea.polyclinic);
    row.set("sum_ds", paid.fund.dayHospital + insurers.number("s_itg_ds") + paid.outOfArea.dayHospital);
}

void reportCounts(Dialogs& ui, int recordsRead, const OrganisationRows& fund, const OrganisationRows& accounts) {
    const std::pair<const char*, int> counts[]{
        {"На входе всего записей ", recordsRead},
        {"Найденных записей  всего:", 0},
        {"Найденных записей в ZEZOR по ЛПУ:", fund.found},
        {"Записано записей в ZEZOR", fund.appended},
        {"Найденных записей в PER_LPU по ЛПУ:", accounts.found},
        {"Записано записей в PER_LPU", accounts.appended},
    };
    for (const auto& [text, count] : counts) ui.show({text, Icon::Information, countText(count)});
}

}  // namespace

void prepareTotals(Session& session) {
    const auto path = [&](const QString& name) { return session.dataPath("podgotovka_06_2010/" + name); };
    const Table volumes = readInput(session, path("st_nr_s.dbf"), FieldList{"n4", "otd_cod"} + condensedFigures());
    const Table records = readInput(session, path("sborka.dbf"), {"cod_lpu", "naim_0", "kateg_0", "summa"});
    const Table insurers = readInput(session, path("smo_itg_2009.dbf"));
    // Opened outside the transaction's lambda because the counts are still needed for the messages
    // after it.
    OrganisationRows fund(session.storage.open(path("tfoms_2009.dbf")), "cod");
    OrganisationRows accounts(session.storage.open(path("per_lpu4.dbf")), "cd");

    session.storage.atomically([&] {
        Table summary = openEmptied(session.storage, path("st_nr_s_0.dbf"), schemas::st_nr_s_0());
        condenseVolumes(volumes, summary);

        auto insurersOf = firstByCode(insurers, "kod");
        int recordsRead = 0;
        for (const auto& [code, own] : groupByCode(records.by({"cod_lpu", "kateg_0"}).records(), "cod_lpu")) {
            for (size_t i = 0; i < own.size(); ++i) session.ui.msg(recordsRead++);
            const Payments paid = Payments::of(own);
            const QString name = own.front().trimmed("naim_0");
            writeFundPayments(fund.findOrAppend(code, name), paid.fund);
            // The index operator adds an empty record for an organisation without insurer
            // payments, which is why the map is not const.
            writeAccounts(accounts.findOrAppend(code, name), paid, insurersOf[code]);
        }
    });
    reportCounts(session.ui, records.size(), fund, accounts);
}

}  // namespace ezu::normatives
