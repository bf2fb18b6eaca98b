/*
 * Gives the report engine the layout folder and two callbacks, one that finds a table by its name
 * and one that collects the parameters. Both hold the session by reference and read it when they
 * are called, so they see its values of that moment, and the session must outlive them.
 */
#include "app/report_sources.h"

#include "app/catalogue.h"

namespace ezu {
namespace {

/// The heading of a report of the reporting period, unless the report gives its own.
QString headingOf(const Period& period) {
    // The session pads its texts with blanks: month "6 " must become "6" to match below.
    const QString year = period.year.trimmed();
    const QString month = period.month.trimmed();
    if (month == "3") return " за 1-й квартал " + year + " года ";
    if (month == "6") return " за 1-е полугодие " + year + " года ";
    if (month == "9") return " за 9 месяцев " + year + " года ";
    if (month == "12") return " за " + year + " год ";
    // Other months name both parts: quarter "2 ", month "4 " and year "2020" give " за 2-й квартал
    // 4 месяц 2020 года ".
    return QString(" за %1-й квартал %2 месяц %3 года ").arg(period.quarter.trimmed(), month, year);
}

const Table* tableNamed(const Session& session, const QString& name) {
    const CatalogueEntry* entry = findInCatalogue(session.edition, name);
    // The catalogue holds a member pointer, applied here to this session's database.
    return entry ? &(session.db.*entry->table) : nullptr;
}

std::map<QString, Value> commonParameters(const Session& session) {
    return {
        {"kod0", session.kod0},          {"naim0", session.naim0},
        {"adr0", session.adr0},          {"god0", session.god0},
        {"kvart0", session.kvart0},      {"mes0", session.mes0},
        {"mes_2008", session.mes_2008},  {"period", session.period},
        {"period1", session.period1},    {"period_heading", headingOf(session.reportingPeriod())},
        {"versi_p", session.versi_p},    {"today", session.clock.today()},
        {"organisation", session.naim0},
    };
}

}  // namespace

ReportSources reportSources(const Session& session) {
    return {session.root.path(layoutFolder), [&session](const QString& name) { return tableNamed(session, name); },
            [&session] { return commonParameters(session); }};
}

}  // namespace ezu
