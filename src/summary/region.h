#pragma once

#include <QStringList>

#include "app/session.h"

/// How the region as a whole is named in the tables, and which records are not an organisation's.
namespace ezu::summary {

/// The code of the regional summary of form No. 14. All other tables use `regionalCode`, in small letters.
inline const QString summaryCode = "WW";
inline const QString regionTitle = "ZEZOR по Велигорской области";
/// The name in the regional rows of the beds and the statistics.
inline const QString regionName = "ZEZOR Велигорской области";

/// The codes of these submissions, each once.
QStringList organisationCodes(const Records& submissions);

/// Leaves out the fund's own records and the stored summaries: both repeat the organisations' figures.
Records withoutSummaries(const Session& session, Records submissions);

/// The organisations' submissions of the reporting period, in key order.
Records organisationsSubmissions(const Session& session, const Table& store);

}  // namespace ezu::summary
