#pragma once

#include <QStringList>

#include "app/session.h"
#include "f14form/variant.h"

namespace ezu::f14form {

/// The rows of planned volumes, beds and payments that a form shows beside its record: the organisation's own, or
/// the region's. A row that is missing reads as zeros.
class NormRows {
public:
    NormRows(const Session& session, EntryForm form);

    /// The total of a class of care; without one, the class's first row.
    Record ofClass(const QString& careClass) const;
    Record beds() const;
    Record paidByInsurers() const;
    Record paidByFund() const;

    /// The code under which beds and payments are kept.
    const QString& code() const { return code_; }

private:
    const Database& db_;
    const Table* volumes_;
    QString code_;
    /// The codes that may own a class row, the preferred one first.
    QStringList volumeOwners_;
};

/// Makes the region's row of `koiki`, if there is one, the sum of all the others.
void recountRegionalBeds(Database& db);

}  // namespace ezu::f14form
