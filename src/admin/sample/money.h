#pragma once

#include <array>

#include "admin/sample/region.h"

// How an organisation's work divides among patients and payers. The parts always add up to the whole.
namespace ezu::admin::sample {

Care operator+(const Care& first, const Care& second);
Care operator-(const Care& whole, const Care& part);
/// In whole cases and volumes, and to the kopeck.
Care shareOf(const Care& whole, const Decimal& share);
Care childrenOf(const Care& whole);

/// The work of the newest period by who pays for it.
struct Payers {
    /// Patients insured in the region, whom the insurers pay for, and the fund a little.
    Work resident;
    Work outOfArea;

    Work byFund() const;
    Work byInsurers() const;
};

/// Only the hospitals of middle size see patients of other territories.
Payers payersOf(const Organisation& organisation, const Region& region);

/// The insurers that work in the region, in the order of their payment files.
inline const std::array<QString, 3> insurerCodes{"56", "58", "59"};
Work shareOfInsurer(const Work& work, size_t insurer);

Decimal costOf(const Work& work);
/// With dentistry, as the statistics and payment files count it.
Care outpatientCare(const Work& work);

}  // namespace ezu::admin::sample
