/*
 * Divides one organisation's work by payer and by insurer. shareOf rounds each part it cuts out,
 * and the remaining part comes from subtraction instead of a share of its own, so rounding loses
 * no kopeck. payersOf first separates the out-of-area patients, Payers then splits the residents
 * between the fund and the insurers, and shareOfInsurer splits the insurers' part again.
 */
#include "admin/sample/money.h"

namespace ezu::admin::sample {
namespace {

Work shareOf(const Work& work, const Decimal& share) {
    return {shareOf(work.hospital, share), shareOf(work.dayHospital, share), shareOf(work.polyclinic, share),
            shareOf(work.dentistry, share)};
}

Work operator-(const Work& whole, const Work& part) {
    return {whole.hospital - part.hospital, whole.dayHospital - part.dayHospital, whole.polyclinic - part.polyclinic,
            whole.dentistry - part.dentistry};
}

}  // namespace

Care operator+(const Care& first, const Care& second) {
    return {first.cases + second.cases, first.volume + second.volume, first.cost + second.cost};
}

Care operator-(const Care& whole, const Care& part) {
    return {whole.cases - part.cases, whole.volume - part.volume, whole.cost - part.cost};
}

Care shareOf(const Care& whole, const Decimal& share) {
    return {(whole.cases * share).rounded(), (whole.volume * share).rounded(), (whole.cost * share).rounded(2)};
}

Care childrenOf(const Care& whole) {
    return shareOf(whole, 0.18_d);
}

Work Payers::byFund() const {
    return shareOf(resident, 0.05_d);
}

Work Payers::byInsurers() const {
    return resident - byFund();
}

Payers payersOf(const Organisation& organisation, const Region& region) {
    const Work work = workOf(organisation, region.periods.back());
    // Both bounds belong to the middle size: 150 and 350 beds qualify, 149 and 351 do not.
    const bool middleSized = organisation.beds >= 150 && organisation.beds <= 350;
    const Work outOfArea = middleSized ? shareOf(work, 0.02_d) : Work();
    return {work - outOfArea, outOfArea};
}

// A cost of 100.01 gives 30.00 to insurer 1, 20.00 to insurer 2 and the remaining 50.01 to insurer
// 0. An index of 3 or more makes at() throw.
Work shareOfInsurer(const Work& work, size_t insurer) {
    const Work second = shareOf(work, 0.3_d);
    const Work third = shareOf(work, 0.2_d);
    return std::array{work - second - third, second, third}.at(insurer);
}

Decimal costOf(const Work& work) {
    return work.hospital.cost + work.dayHospital.cost + outpatientCare(work).cost;
}

Care outpatientCare(const Work& work) {
    return work.polyclinic + work.dentistry;
}

}  // namespace ezu::admin::sample
