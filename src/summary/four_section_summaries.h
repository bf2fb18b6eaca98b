#pragma once

#include <QStringList>

#include "app/session.h"

/// The summaries of the form's older layout, which knows four classes of care.
///
/// Each rebuilds its four rows of `st_nr_s_foms` whatever the period, tests the submissions of the reporting period
/// and sums them, failed or not, into `f14_med_foms`; all or nothing. False when the period was refused, and the
/// buffer is left empty.
namespace ezu::summary {

/// Organisations of another ministry, for which the fund reports apart.
struct Department {
    QStringList codes;
    /// What follows the word "сводная" in the name of its form.
    QString name;
    Icon icon;
    QString firstLayout;
};

inline const Department railwayHospitals{{"57", "19"}, "-4 МПС", Icon::Information, "forma_f14_oms_00f2"};
inline const Department federalUnit{{"l1"}, "-3 ФУМБЭП", Icon::Question, "forma_f14_oms_00f1"};

bool summariseAllOrganisations(Session& session);

/// Also puts the department's beds into the regional row.
bool summariseDepartment(Session& session, const Department& department);

/// Also rebuilds the regional payments and beds. The organisations merged by 2011 take no part.
bool calculateRegionAsIn2011(Session& session);

/// The start of that calculation alone: the regional payments are rebuilt, the planned volumes and beds left empty.
void totalPaymentsAsIn2011(Session& session);

}  // namespace ezu::summary
