/*
 * Holds the accounted sums of each organisation in the planned volumes against its payments and
 * lists every disagreement. controlMoney empties the error list, stops if another period is
 * loaded, and runs an OrganisationControl over the rows of each code. That compares the
 * out-of-area sums, then the fund's payments, then the insurers'. Every comparison goes through
 * agree, which records an error when the amounts differ and whose result decides whether a source
 * is checked further.
 */
#include "normatives/money_control.h"

#include "checks/error_list.h"
#include "db/payments.h"
#include "normatives/input_files.h"
#include "normatives/loaded_period.h"
#include "platform/text/text.h"

namespace ezu::normatives {
namespace {

/// Two amounts that must agree to the kopeck. In the message %1 and %2 are the amounts and %3 is their difference.
struct Rule {
    QString tag;
    QString message;
    QString files;
};

/// A source of payments is held first against its own parts, and only then against the accounts.
struct SourceRules {
    // withoutRow applies when the organisation has no payment row; its message has a fixed 0 in
    // place of %2.
    Rule againstParts, againstAccounts, withoutRow;
};

// clang-format off
const Rule outOfAreaRule
    {"ОШИБ.№0", "Сумма итог. по иногор.(17)=%1 <> сумме по иног.(17)=%2Разн.=%3", "ФАЙЛ: PER_LPU4 и REETER"};

const SourceRules fundRules{
    {"ОШИБ.№1", "Сумма итог. по ZEZOR(38)=%1 <> сумме по разд. ZEZOR(38)=%2Разн.=%3", "ФАЙЛ: TFOMS_2009"},
    {"ОШИБ.№2", "Сумма по ZEZOR(17)=%1 <> сумме бухг.(38)=%2Разн.=%3", "ФАЙЛЫ: PER_LPU4 и TFOMS_2009"},
    {"ОШИБ.№3", "Сумма по ZEZOR(17)=%1 <> сумме бухг.(38)= 0 Разн.=%3", "ФАЙЛЫ: PER_LPU4 и TFOMS_2009"},
};

const SourceRules insurerRules{
    {"ОШИБ.№4", "Сумма итог.по СМО(37)=%1 <> сумме по разд.(37)=%2Разн.=%3", "ФАЙЛ: SMO_ITG_2009"},
    {"ОШИБ.№5", "Сумма по СМО(17) = %1 <> сумме бухг.(37) = %2Разн. = %3", "ФАЙЛЫ: PER_LPU4 и SMO_ITG_2009"},
    {"ОШИБ.№6", "Сумма по СМО(17) = %1 <> сумме бухг.(37) = 0 Разн. = %3", "ФАЙЛЫ: PER_LPU4 и SMO_ITG_2009"},
};
// clang-format on

FieldList insurerParts() {
    FieldList parts;
    // Collects the kinds of every insurer into one list, whose sum is held against s_itg_itg.
    for (const KindFields& insurer : paymentFields::insurers()) parts = parts + insurer.kinds();
    return parts;
}

class OrganisationControl {
public:
    OrganisationControl(Session& session, const QString& code) : session_(session), code_(code) {}

    void run(const Records& volumes) {
        // Both sums come from the planned-volume rows, so this check needs no payment row.
        agree(outOfAreaRule, sumOf(volumes, "zum3"), sumOf(volumes, "sum_ing0"));
        controlSource(fundRules, fundPayments(session_.db, code_), "sum_itg", paymentFields::fundParts(),
                      sumOf(volumes, "zum2"));
        controlSource(insurerRules, insurerPayments(session_.db, code_), "s_itg_itg", insurerParts(),
                      sumOf(volumes, "zum1"));
    }

private:
    void controlSource(const SourceRules& rules, const Record& payments, FieldName total, const FieldList& parts,
                       const Decimal& accounted) {
        if (!payments) {
            // Without a payment row the accounts must come to zero, and an organisation with
            // nothing accounted gets no error.
            agree(rules.withoutRow, accounted, 0);
        } else if (agree(rules.againstParts, payments.number(total), payments.sum(parts))) {
            // Reached only when the total equals its parts. With a total of 500 and parts of 480,
            // only the first error is listed, whatever the accounts say.
            agree(rules.againstAccounts, accounted, payments.number(total));
        }
    }

    bool agree(const Rule& rule, const Decimal& first, const Decimal& second) {
        if (first == second) return true;
        // The difference is signed: 480 against 500 gives minus 20. A placeholder that the message
        // lacks is passed over, so the same code serves the withoutRow messages.
        const QString message = QString(rule.message)
                                    .replace("%1", first.text(15, 2))
                                    .replace("%2", second.text(15, 2))
                                    .replace("%3", amountText(first - second));
        // The name is looked up only after a disagreement, with the code padded to two places for
        // the prefix search.
        const QString name = session_.db.f14_lpu.by({"lpu_cod"}).findByPrefix({padded(code_, 2)}).trimmed("lpu_name");
        checks::appendError(session_, {rule.tag, message, rule.files, "ЛПУ №: " + code_}, name,
                            session_.reportingPeriod());
        return false;
    }

    Session& session_;
    QString code_;
};

}  // namespace

void controlMoney(Session& session) {
    Table& errors = session.db.ohib_f14;
    // Clearing comes before the period check, so a refused run also leaves the list without old
    // errors.
    errors.clear();
    // One row, the first by n4, speaks for the period of the whole table.
    const LoadedPeriod loaded(session.db.st_nr_s.by({"n4"}).first());
    if (!loaded.matches(session.reportingPeriod())) return session.ui.show(loaded.refusal(session.reportingPeriod()));

    int rowsRead = 0;
    for (const auto& [code, volumes] : groupByCode(session.db.st_nr_s.records(), "n4")) {
        // The counter is not reset between organisations, so it ends at the number of rows in the
        // table.
        for (size_t i = 0; i < volumes.size(); ++i) session.ui.msg(++rowsRead);
        OrganisationControl(session, code).run(volumes);
    }

    if (errors.isEmpty()) {
        session.ui.show({"ЗАПРОС ОБРАБОТАН УСПЕШНО !!! ОШИБОК НЕТ", Icon::Information, "ВНИМАНИЕ !!!!!!!"});
    } else {
        session.ui.show({"ЗАПРОС ОБРАБОТАН С ОШИБКАМИ, кол-во ошибок = " + countText(errors.size()), Icon::Stop,
                         "ВНИМАНИЕ !!!Нажмите кл. ОШИБКИ ПРОСМОТРА"});
    }
}

}  // namespace ezu::normatives
