#pragma once

#include "app/session.h"

/// The regional records of the reporting period. Each function leaves one record in its buffers, or none when there
/// is nothing to sum.
namespace ezu::summary {

/// Sums stored columns "ВСЕГО" or "Баз.ОМС" into `buffer`. The signatures and status are those of the last.
void summariseColumn(Session& session, const Records& submissions, Table& buffer);

/// Into `f14_med_foms55`.
void summariseOutOfArea(Session& session);

/// Into `r_0_0` and `r_0_0a`.
void summariseSection1(Session& session);

/// Copies the stored regional rows of form No. 62's G tables into their work tables; blank where none is stored.
void takeRegionalForm62(Session& session);

/// Totals the other sections of form No. 62, and the three tables of normatives.
void totalForm62AndNormatives(Session& session);

}  // namespace ezu::summary
