#include "f14form/printing.h"

#include "f14form/printed_form.h"
#include "f14form/variant.h"

namespace ezu::f14form {
namespace {

bool isForFederalFund(Dialogs& ui) {
    return ui.confirm({"ВНИМАНИЕ !!! ВЫ ЖЕЛАЕТЕ РАСПЕЧАТАТЬ ФОРМУ №14-МЕД ДЛЯ СДАЧИ В ФОМС?", Icon::Question,
                       "РАСПЕЧАТКА В ФОМС!!!"});
}

bool mayPrint(Dialogs& ui, const Record& record) {
    return record.text("pr") == "*" || ui.confirm({"Вы действительно хотите печатать форму F-14 без отработки ошибок ?",
                                                   Icon::Question, "ВНИМАНИЕ ФОРМА F-14 С ОШИБКАМИ"});
}

/// A buffer may still hold the record of another organisation or period; that one is not printed.
bool isRecordInWork(const Session& session, const Record& record, Side side) {
    if (side == Side::Organisation && session.werty == 1) return true;
    const int codeWidth = side == Side::Fund ? 5 : 2;
    return record.text("lpu_cod").left(codeWidth).startsWith(session.kod0) &&
           record.text("god_0").startsWith(session.god0) && record.text("kvart").startsWith(session.kvart0) &&
           record.text("mes_0").startsWith(session.mes0);
}

/// Each job is a chain of layouts behind one printer prompt; its last layout goes on with the page numbers. Of several
/// jobs, each prompt says which it is and the sheets that it prints, in `sheets`.
void print(Session& session, EntryForm form, const std::vector<QStringList>& jobs, const QStringList& sheets = {}) {
    const Variant& variant = variantOf(form);
    const Record record = variant.buffer(session.db).first();
    if (!mayPrint(session.ui, record)) return;
    // The layouts run all the same, over no record, and their pages say that there is no data.
    const bool isInWork = record && isRecordInWork(session, record, variant.side);
    const PrintedForm printed(variant.sheets, isInWork ? record : Record());
    for (size_t job = 0; job < jobs.size(); ++job) {
        std::vector<Report> chain;
        for (const QString& layout : jobs[job]) chain.push_back(printed.report(layout));
        chain.back().continuesPageNumbers = true;
        if (job < size_t(sheets.size()))
            chain.front().job = QString("%1 из %2: %3").arg(job + 1).arg(jobs.size()).arg(sheets[job]);
        if (!session.reports.print(chain)) return;
    }
}

}  // namespace

void printCurrentForm(Session& session) {
    print(session, EntryForm::form25_n,
          {{"forma_f14_oms_00", "forma_f14_oms_01n", "forma_f14_oms_02n", "forma_f14_oms_03n"},
           {"forma_f14_oms_04n", "forma_f14_oms_06n"}},
          // As the form's tabs name the sheets; the last holds the totals and the signatures.
          {"титульный лист – ДН.СТАЦИОНАР", "САНАТОРИЙ – Лист №6"});
}

void printOlderForm(Session& session) {
    print(session, EntryForm::form25,
          {{"forma_f14_oms_00", "forma_f14_oms_01", "forma_f14_oms_02", "forma_f14_oms_03"}});
}

void previewCurrentSummary(Session& session) {
    const PrintedForm printed(variantOf(EntryForm::form25_tfoms_n).sheets, session.db.f14_med_foms.first());
    for (const char* layout : {"forma_f14_oms_00f", "forma_f14_oms_01nf", "forma_f14_oms_02nf", "forma_f14_oms_03nf",
                               "forma_f14_oms_04nf", "forma_f14_oms_06nf"}) {
        session.reports.preview(printed.report(layout));
    }
}

void printOlderSummary(Session& session, const QString& firstLayout) {
    print(session, EntryForm::form25_tfoms,
          {{firstLayout, "forma_f14_oms_01f", "forma_f14_oms_02f", "forma_f14_oms_03f"}});
}

void offerOlderSummary(Session& session, const QString& firstLayout) {
    isForFederalFund(session.ui);  // this layout has one set of sheets for both uses
    printOlderSummary(session, firstLayout);
}

void printEightSheetSummary(Session& session) {
    print(session, EntryForm::form25_tfoms_cop,
          {{"forma_f14_tfoms", "forma_f14_0_tfoms", "forma_f14_1_tfoms", "forma_f14_2_tfoms"}});
}

void offerEightSheetSummary(Session& session) {
    const QStringList forFederalFund{"forma_f14_tfoms", "forma_f14_0_tfoms_nov", "forma_f14_1_tfoms_nov",
                                     "forma_f14_2_tfoms"};
    const QStringList forOwnUse{"forma_f14_tfoms", "forma_f14_0_tfoms", "forma_f14_1_tfoms", "forma_f14_2s_tfoms"};
    print(session, EntryForm::form25_tfoms_cop, {isForFederalFund(session.ui) ? forFederalFund : forOwnUse});
}

}  // namespace ezu::f14form
