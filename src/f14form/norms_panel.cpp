/*
 * Keeps the texts of the boxes in one map, `texts_`, which window and sheet events fill piece by
 * piece from the rows of `NormRows`. Each event picks a class of care and a kind of beds, builds
 * the texts and merges them in, except for the boxes it is told to keep. Bringing a sheet to the
 * front also renews expected values, totals and ratios, in an order that matters, while a click
 * only fills boxes.
 */
#include "f14form/norms_panel.h"

#include "db/payments.h"
#include "db/volumes.h"
#include "f14form/expectations.h"

namespace ezu::f14form {
namespace {

using BoxFields = std::vector<std::pair<QString, FieldName>>;

const BoxFields volumeBoxes{
    {"Text3", "norm"}, {"Text4", "predst"}, {"Text5", "iskl_ex"}, {"Text6", "iskl_ob"}, {"Text11", "prinito"}};
const BoxFields moneyBoxes{
    {"Text2", "r2"}, {"Text13", "n56"}, {"Text14", "n57"}, {"Text9", "kol_op0"}, {"Text10", "sum_ing0"}};
const BoxFields periodBoxes{{"txtN3_start", "n3_start"}, {"txtN3_end", "n3_end"}, {"txtN2", "n2"}};
const BoxFields accountingBoxes{{"Text12", "zum0"}, {"Text15", "zum1"}, {"Text16", "zum2"}, {"Text17", "zum3"},
                                {"Text18", "zum4"}, {"Text19", "zum5"}, {"Text32", "zum6"}};
const BoxFields insurersBoxes{
    {"Text24", "s_itg_itg"}, {"Text25", "s_itg_s"}, {"Text26", "s_itg_ds"}, {"Text27", "s_itg_p"}};
const BoxFields regionalFundBoxes{
    {"Text28", "sum_itg"}, {"Text29", "sum_staz"}, {"Text30", "sum_dnst"}, {"Text31", "sum_pol"}};

// Each figure is written with two decimals, whatever its column holds.
std::map<QString, QString> figures(const BoxFields& boxes, const Record& row) {
    std::map<QString, QString> texts;
    for (const auto& [box, field] : boxes) texts[box] = row.number(field).text(2);
    return texts;
}

/// The listed dental clinics and "38", which the expected values treat as any other organisation.
bool hasDentalPanel(const QString& code) {
    return code == "38" || isListedDentalClinic(code);
}

}  // namespace

// `rows_` settles its codes here, so a later change of the session's code does not reach this
// panel.
NormsPanel::NormsPanel(Session& session, EntryForm form)
    : session_(session), form_(form), variant_(variantOf(form)), rows_(session, form) {}

void NormsPanel::setUp() {
    formActivated();
    const bool warns = form_ == EntryForm::form25_n;
    // Without the hospital row the accounts have nothing to be compared with, so the payment boxes
    // stay unfilled and only this one message appears.
    if (warns && !rows_.ofClass(care::hospital)) {
        return session_.ui.show({"ДАННЫЕ ПО НОРМАТИВАМ ДЛЯ ДАННОГО ЛПУ НЕ ЗАГРУЖЕНЫ !!! ", Icon::Stop,
                                 "ВНИМАНИЕ !!!  ЗАГРУЗИТЕ ДАННЫЙ ПЕРИОД ПО КЛ.'ЗАГР.СТАТ.' (нажм.кл.)"});
    }
    show(paymentTexts());
    if (warns) warnOfUnmatchedPayments();
}

void NormsPanel::formActivated() {
    // A kept box is skipped even on the first fill. After `setUp` alone a fund's "Text20"
    // therefore has no entry, and `text` returns an empty string for it.
    const QStringList keptBoxes = isFund() ? QStringList{"Text20", "Text32"} : QStringList{};
    showView({care::hospital, PanelView::Beds::Hospital}, keptBoxes);
    show(figures(accountingBoxes, rows_.ofClass(care::hospital)), keptBoxes);
}

void NormsPanel::sheetActivated(int page) {
    const auto view = panelView(form_, page);
    // A page without a view skips everything below, totals and ratios included.
    if (!view) return;
    const Sheet& sheet = variant_.sheets.at(page);
    // The norms come before `showView`, because for a fund they may recount the regional bed row
    // that the bed boxes then read. The totals come before the ratios, which read the same record.
    if (page == hospitalPage) computeNorms();
    if (sheet.computeTotals && record()) sheet.computeTotals(record());
    showView(*view, view->keptOnActivation);
    // The fund's forms leave the ratios of the day hospitals at zero.
    if (sheet.ratios && (page == hospitalPage || !isFund())) computeRatios(page);
}

void NormsPanel::sheetClicked(int page) {
    if (const auto view = panelView(form_, page)) showView(*view, view->keptOnClick);
}

QString NormsPanel::text(const QString& box) const {
    const auto found = texts_.find(box);
    return found == texts_.end() ? QString() : found->second;
}

NormsPanel::Texts NormsPanel::volumeTexts(const QString& careClass) const {
    const Record row = rows_.ofClass(careClass);
    // A dental clinic's volumes are planned as dentistry, but paid as polyclinic care.
    const bool isMixed =
        hasDentalPanel(rows_.code()) && (careClass == care::polyclinic || careClass == care::dentistry);
    // For code "38" on the polyclinic sheet, "Text3" comes from the dentistry row and "Text2" from
    // the polyclinic row, while the period boxes still follow the class that was asked for.
    Texts texts = figures(volumeBoxes, isMixed ? rows_.ofClass(care::dentistry) : row);
    // `merge` does not replace a box that is already present, so the two lists must have no box in
    // common.
    texts.merge(figures(moneyBoxes, isMixed ? rows_.ofClass(care::polyclinic) : row));
    if (isFund() && careClass == care::dentistry) texts["Text11"] = row.number("r1").text(2);
    for (const auto& [box, field] : periodBoxes) texts[box] = row.trimmed(field);
    return texts;
}

NormsPanel::Texts NormsPanel::bedTexts(PanelView::Beds beds) const {
    // On the organisation's side "Text20" belongs to the other payments, so the children's beds
    // need a box of their own.
    const QString childrensBox = isFund() ? "Text20" : "Text33";
    const Record row = rows_.beds();
    // A sheet without beds writes zeros instead of nothing; otherwise the beds of the sheet seen
    // before would remain.
    if (beds == PanelView::Beds::None || (!row && !isFund())) return {{"Text7", "0"}, {childrensBox, "0"}};
    const bool isHospital = beds == PanelView::Beds::Hospital;
    return {{"Text7", row.trimmed(isHospital ? "k_kr_stac" : "k_dn_stac")},
            {childrensBox, row.trimmed(isHospital ? "k_kr_stac0" : "k_dn_stac0")}};
}

NormsPanel::Texts NormsPanel::paymentTexts() const {
    Texts texts = figures(insurersBoxes, rows_.paidByInsurers());
    const Record fund = rows_.paidByFund();
    if (isFund()) {
        texts.merge(figures(regionalFundBoxes, fund));
        return texts;
    }
    // The organisation's payment row is summed over lists of fields, where the fund's row has a
    // column for each total.
    texts["Text28"] = fund.sum(paymentFields::fundParts()).text(2);
    texts["Text29"] = fund.sum(paymentFields::fundHospital()).text(2);
    texts["Text30"] = fund.sum(paymentFields::fundDayHospital()).text(2);
    texts["Text31"] = fund.sum(paymentFields::fundPolyclinic()).text(2);
    // No table keeps the other payments.
    for (const char* box : {"Text20", "Text21", "Text22", "Text23"}) texts[box] = Decimal().text(2);
    return texts;
}

void NormsPanel::show(const Texts& texts, const QStringList& keptBoxes) {
    for (const auto& [box, text] : texts) {
        if (!keptBoxes.contains(box)) texts_[box] = text;
    }
}

void NormsPanel::showView(const PanelView& view, const QStringList& keptBoxes) {
    show(volumeTexts(view.careClass), keptBoxes);
    show(bedTexts(view.beds), keptBoxes);
}

void NormsPanel::warnOfUnmatchedPayments() const {
    const Record accounts = rows_.ofClass(care::hospital);
    const QString title = "ПРЕДУПРЕЖДЕНИЕ !!! ИНФОРМАЦИЯ ДЛЯ АБД (нажм.кл.)";
    // The amounts must agree exactly, with no tolerance. The two checks are independent, so both
    // messages can appear.
    if (accounts.number("zum1") != rows_.paidByInsurers().number("s_itg_itg")) {
        session_.ui.show({"НЕСООТВЕТСТВИЕ БУХГАЛТЕРСКИХ ОПЛАТ ПО СМО ", Icon::Stop, title});
    }
    if (accounts.number("zum2") != rows_.paidByFund().sum(paymentFields::fundParts())) {
        session_.ui.show({"НЕСООТВЕТСТВИЕ БУХГАЛТЕРСКИХ ОПЛАТ ПО ZEZOR ", Icon::Stop, title});
    }
}

void NormsPanel::computeRatios(int page) {
    // The caller must have checked that the sheet has ratios.
    const Ratios& lines = *variant_.sheets.at(page).ratios;
    const Decimal days = record().number(lines.days);
    const Decimal beds = record().number(lines.beds);
    const Decimal patients = record().number(lines.patients);
    // Cleared before the check for zeros, so that a record with a missing figure does not keep the
    // ratios of an earlier visit.
    ratios_.at(page) = {};
    if (days.isZero() || beds.isZero() || patients.isZero()) return;
    // With 3400 days, 10 beds and 170 patients this gives 340.00, 17.00 and 20.00.
    ratios_.at(page) = {days.dividedBy(beds, 2), patients.dividedBy(beds, 2), days.dividedBy(patients, 2)};

    constexpr int mostDaysPerBed = 360;
    // Compared by multiplication because the quotient is rounded: 360001 days on 1000 beds show as
    // 360.00, yet exceed the limit by 1.
    const Decimal excess = days - beds * mostDaysPerBed;
    // Negative beds turn the comparison round: -3700 days on -10 beds are 370 per bed, and the
    // excess of -100 becomes 100.
    if (isFund() || (beds > 0 ? excess : -excess) <= 0) return;
    const Icon icon = form_ == EntryForm::form25_n && page == hospitalPage ? Icon::Question : Icon::Information;
    session_.ui.show({"Раб. койки д.б. не больше 360", icon, "ВНИМАНИЕ !!!"});
}

void NormsPanel::computeNorms() {
    // Must precede the expected values, which are given `rows_` and would otherwise find the old
    // regional sum in its bed row.
    if (isFund() && variant_.layout != Layout::EightSheets) recountRegionalBeds(session_.db);
    computeExpectedValues(session_.like, rows_, form_);
    if (form_ != EntryForm::form25_n) return;
    session_.like[like_7_01] = organisationCount(record());
    session_.like[like_7_02] = childrensOrganisationCount(record());
}

}  // namespace ezu::f14form
