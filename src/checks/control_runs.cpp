/*
 * Runs the rules over the forms in the work tables and leaves the outcome in the error list, the
 * form's mark and the status. ControlRun clears the list when created, counts errors in apply and
 * settles the mark in finish, which has to follow the last apply. For an organisation,
 * OrganisationCheck takes the sheets in a fixed order, since a later step uses figures from an
 * earlier one, and the directory is marked too. The fund's form goes through one rule set and
 * leaves the directory alone.
 */
#include "checks/control_runs.h"

#include "checks/column_rules.h"
#include "checks/fund_rules.h"
#include "checks/money_rules.h"
#include "checks/organisation_rules.h"
#include "checks/sheet_rules.h"
#include "db/payments.h"
#include "db/settings_record.h"
#include "db/submissions.h"
#include "db/totals.h"
#include "db/volumes.h"
#include "platform/text/text.h"

namespace ezu::checks {
namespace {

/// Refills the error list and counts its errors.
class ControlRun {
public:
    explicit ControlRun(Session& session) : session_(session) {
        session.yearDigits = YearDigits::Four;
        session.db.ohib_f14.clear();
    }

    int errors() const { return errors_; }

    // The form's quarter goes into the session before the rules are tested and the rows written.
    // Only findings that pass through here can raise the count that finish relies on.
    Findings apply(const Rules& rules, const Facts& facts) {
        session_.kvart0 = facts.form.text("kvart");
        Findings findings = rules.test(facts);
        writeFindings(session_, findings, {facts.form, session_.kod0, session_.reportingPeriod(), {}});
        errors_ += errorCount(findings);
        return findings;
    }

    void finish(const Record& form) const {
        if (form && errors_ == 0) form.set("pr", QString("*"));
        // The mark of an earlier run must not let a form that now fails be saved as passed.
        if (errors_ > 0 && form.text("pr") == "*") form.set("pr", QString(" "));
        noteStatus(session_.db, "Наличие ошибок в загружаемом файле= " + countText(errors_));
    }

private:
    Session& session_;
    int errors_ = 0;
};

/// The steps of an organisation's run, and what one step leaves for the next.
class OrganisationCheck {
public:
    OrganisationCheck(Session& session, ControlRun& run) : session_(session), run_(run) {}

    // The hospital must precede the polyclinic, because the row for an empty polyclinic shows
    // figures kept from the hospital. The remainder comes last, when both sheets have had their
    // chance to set paymentDiffers_.
    void check(const Facts& facts) {
        run_.apply(moneyOfOrganisationForm(), facts);
        checkHospital(facts);
        checkPolyclinic(facts);
        run_.apply(organisation::remainingSheets(), facts);
        if (paymentDiffers_) reportRemainder(facts);
    }

private:
    void checkHospital(const Facts& facts) {
        // Both lines must be zero for the sheet to count as empty; one filled line is enough to
        // run the rules. The early return also leaves out columnsAgreeByLine, which covers the
        // later sheets too.
        if (allEmpty({"staz_7", "staz_6"}).holds(facts)) {
            return reportEmptySheet(facts, "ВНИМАНИЕ !!!! РАЗДЕЛ СТАЦИОНАРА ПУСТ(НЕЗАПОЛНЕН) ",
                                    " ВНИМАНИЕ !!!! РАЗДЕЛ СТАЦИОНАРА ПУСТ(НЕЗАПОЛНЕН)  ");
        }
        run_.apply(columnsAgreeByLine(), facts);
        // Only the last finding's value survives the loop; with no findings the former value
        // stays.
        for (const Finding& finding : run_.apply(organisation::hospitalNorms(), facts)) lastFound_ = finding.found;
        run_.apply(organisation::hospitalLines(), facts);
        lastExpected_ = facts.like[like_1_51];
        // Asks the rule's condition alone, so nothing is written or counted here, and |= keeps a
        // difference once it is found.
        paymentDiffers_ |= organisation::hospitalPaymentAsExpected().fires.holds(facts);
    }

    void checkPolyclinic(const Facts& facts) {
        if (allEmpty({"amb_28", "amb_13"}).holds(facts)) {
            return reportEmptySheet(facts, "ВНИМАНИЕ !!!! РАЗДЕЛ ПОЛИКЛИНИКИ ПУСТ(НЕЗАПОЛНЕН) ",
                                    " ВНИМАНИЕ !!!! РАЗДЕЛ ПОЛИКЛИНИКА ПУСТ(НЕЗАПОЛНЕН)  ");
        }
        run_.apply(organisation::polyclinicSheet(), facts);
        paymentDiffers_ |= polyclinic::paymentAsExpected().fires.holds(facts);
    }

    void reportEmptySheet(const Facts& facts, const QString& boxText, const QString& message) {
        session_.ui.show({boxText, Icon::Question, "СООБЩЕНИЕ !!!!! ВОЗМОЖНО ЕГО НЕТ !!!!", 3000});
        inform(facts, {"ИНФ.32а", message, amountText(lastFound_), amountText(lastExpected_)});
    }

    // The statistics have no paid total to offer, so the whole of the last accounting figure remains.
    void reportRemainder(const Facts& facts) {
        const QString remainder = expectedDayHospitalPayment()(facts).text(2);
        inform(facts, {"ИНФ.№ 0", "ИТОГО: сумма по опл.статистика д.б. = 0.00  Остаток (БУХ-СТАТ)= " + remainder,
                       "Нет экранных данных", amountText(0)});
    }

    // Goes past ControlRun, so these rows do not add to the error count, and a form with an empty
    // sheet can still get its "*".
    void inform(const Facts& facts, const ErrorRow& row) {
        appendError(session_, row, facts.form.text("lpu_name"), Period::of(facts.form));
    }

    Session& session_;
    ControlRun& run_;
    /// The row of an empty sheet shows where the hospital's comparisons stopped.
    Decimal lastFound_, lastExpected_;
    bool paymentDiffers_ = false;
};

void reportErrors(Dialogs& ui, int errors, Icon icon) {
    if (errors == 0) return;
    ui.show({"Устраните Ошибки формирования формы-F14: Для просмотра нажмите кл.ПРОСМОТР ОШИБОК", icon,
             "Кол-во ошибок =  " + countText(errors)});
}

/// An organisation may have loaded its norms several times, and then the newest count.
Record outOfAreaNormsOf(const Session& session, const QString& code) {
    const Records rows =
        session.db.f14_med_00011n.where([&](const Record& row) { return row.text("lpu_cod").left(2) == code; });
    if (rows.empty()) return {};
    return session.edition == Edition::Fund ? rows.front() : rows.back();
}

void markDirectory(Session& session, const QString& code, int errors) {
    const Record organisation = session.db.f14_lpu.by({"lpu_cod"}).findByPrefix({code});
    if (!organisation) return;
    organisation.set("data_ras", session.clock.today());
    organisation.set("ohib_0", Decimal(errors).text(5, 0));
    // The mark compares the row's own period with the session's: "+" when they are equal, "*" when
    // the directory row belongs to another period.
    organisation.set("reg_0", QString(Period::of(organisation) == session.reportingPeriod() ? "+" : "*"));
}

/// What all insurers paid in the region. Also refreshes the regional row, where there is one.
Record totalInsurersPayments(const Database& db) {
    const Table& payments = db.smo_itg_2009;
    Record regional = insurerPayments(db, regionalCode);
    // Without a regional row the totals go into a row of a separate table with the same schema, so
    // none is added to the stored payments.
    if (!regional) regional = Table(payments.schema(), payments.name()).append();
    // The regional row holds the total itself and has to stay out of the sum: insurers of 100 and
    // 200 beside an old total of 300 would otherwise give 600.
    const Records rows = withoutRegionalRow(payments, "kod");
    setTotals(regional, rows, paymentFields::allInsurers().all());
    return regional;
}

}  // namespace

void checkOrganisationForm(Session& session) {
    Database& db = session.db;
    const QString code = organisationCode(session.codeInWork());
    int errors = 0;
    // The error list and the marks are one result, whatever the notices on the way.
    session.storage.atomically([&] {
        // Created inside the block, since its constructor already clears the error list.
        ControlRun run(session);
        OrganisationCheck steps(session, run);
        for (const Record& form : db.f14_med.records()) {
            Facts facts = factsOfOrganisation(db, code, form);
            facts.basicProgramme = db.f14_med_5.first();
            facts.outOfArea = db.f14_med_55.first();
            facts.outOfAreaNorms = outOfAreaNormsOf(session, code);
            facts.like = session.like;
            steps.check(facts);
        }
        // With f14_med empty nothing was tested, so the directory keeps its earlier marks.
        if (!db.f14_med.isEmpty()) markDirectory(session, code, run.errors());
        run.finish(db.f14_med.first());
        errors = run.errors();
    });
    reportErrors(session.ui, errors, Icon::Question);
}

void checkFundForm(Session& session) {
    Database& db = session.db;
    ControlRun run(session);
    for (const Record& form : db.f14_med_foms.records()) {
        // The out-of-area rows and the accounts are left empty, so a rule added for this form must
        // not count on them.
        Facts facts;
        facts.form = form;
        facts.basicProgramme = db.f14_med_foms5.first();
        // Trimmed before cutting, or leading blanks would take up some of the five characters.
        findPlans(facts, db.st_nr_s_foms, session.kod0.trimmed().left(5));
        facts.insurers = totalInsurersPayments(db);
        facts.beds = bedsOf(db, regionalCode);
        facts.like = session.like;
        run.apply(fundFormRules(), facts);
    }
    run.finish(db.f14_med_foms.first());
    reportErrors(session.ui, run.errors(), Icon::Information);
}

}  // namespace ezu::checks
