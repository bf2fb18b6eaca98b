/*
 * Runs the statement buttons. An action settles the organisation, has the input paths admitted,
 * empties the result table and reads the input, then fills the table and previews a layout over
 * it; a refusal on the way ends it after a message. The session carries the picked organisation's
 * code and name from one action to the next, and the regional normatives overwrite both.
 */
#include "statistics/statements.h"

#include <optional>

#include "db/schemas.h"
#include "normatives/input_files.h"

namespace ezu::statistics {
namespace {

// What the normative and the volume statements differ in before filling: the input path that is
// read and the table that is refilled.
struct Source {
    const char* progressText;
    QString normatives::InputPaths::*input;
    const char* table;
    Schema (*schema)();
};

constexpr Source plannedVolumes{"Проводится загрузка NR*.DBF", &normatives::InputPaths::nr, "nr_00", schemas::nr_00};
constexpr Source insurerVolumes{"Проводится загрузка ST*.DBF", &normatives::InputPaths::st, "st_00", schemas::st_00};

struct Work {
    QString tableName;
    /// Emptied.
    Table statement;
    Table input;
};

/// Nothing, after a message, when the stored paths of the input files are refused.
std::optional<Work> begin(Session& session, const Source& source, Place place) {
    session.yearDigits = YearDigits::Four;
    session.ui.msg(source.progressText);
    const auto paths = normatives::admitInputPaths(session, place == Place::EarlierPanel ? Icon::Question : Icon::Stop,
                                                   normatives::AccountingFile::NameSuffices);
    if (!paths) return std::nullopt;
    const QString tablePath = session.dataPath(QString("stat/%1.dbf").arg(source.table));
    // Reached only with admitted paths, so refused ones leave the previous statement in its table.
    // Braces evaluate in order: the table is emptied first, then the input is read.
    return Work{source.table, normatives::openEmptied(session.storage, tablePath, source.schema()),
                normatives::readInput(session, *paths.*source.input)};
}

/// "Январь – Июнь 2020 г.": the period of the input file, which need not be the one on the panel.
QString periodText(const Table& statement) {
    // Passes over rows without a year, such as the out-of-area row that opens the regional paid
    // statement.
    const Record row = statement.firstWhere([](const Record& each) { return !each.trimmed("n2").isEmpty(); });
    if (!row) return {};
    QStringList months;
    for (const FieldName field : {"n3_start", "n3_end"}) months << monthName({row.text("n2"), {}, row.text(field)});
    // A month without a name drops out, and a period of one month gives its name once: from March
    // to March 2020 reads "Март 2020 г."
    months.removeAll(QString());
    months.removeDuplicates();
    return months.join(" – ") + " " + row.text("n2") + " г.";
}

void preview(Session& session, const Work& work, const QString& layout, const QString& organisation) {
    session.reports.preview({layout,
                             {{work.tableName, work.statement.records()}},
                             {{"organisation", organisation}, {"period_heading", periodText(work.statement)}}});
}

/// The entry form's buttons also make its record's name the name of the organisation in work.
QString takeOrganisation(Session& session, Place place) {
    if (place != Place::EntryForm) return padded(session.dogcod_a, 2);
    // Has to be set before `organisationHeading` reads it. It stays changed even when the paths
    // are then refused.
    session.name_lpu_62 = session.db.f14_med.first().text("lpu_name");
    return padded(session.lpucod.isEmpty() ? session.kod0 : session.lpucod, 2);
}

QString organisationHeading(const Session& session, const QString& code) {
    // Only the volume statements get here with a blank code, as it ends a normative one with the
    // refusal.
    if (code.trimmed().isEmpty()) return "Организация не выбрана";
    return QString("%1 (код %2)").arg(session.name_lpu_62.trimmed(), code);
}

/// Empty, after a message, when the file lacks the organisation.
Records rowsOrRefusal(Session& session, const Work& work, const QString& code, const QString& notFoundText) {
    const Records rows = rowsFrom(work.input, code);
    // The statement table has been emptied by now and stays empty.
    if (rows.empty()) session.ui.show({notFoundText, Icon::Stop, "ЗАПРОС НЕ ОБРАБОТАН !!!!"});
    return rows;
}

constexpr auto allOrganisations = "Все медицинские организации";

}  // namespace

Action statement(const NormativeStatement& variant, Place place) {
    // Captures copies, so the action can outlive the arguments.
    return [variant, place](Session& session) {
        const QString code = takeOrganisation(session, place);
        auto work = begin(session, plannedVolumes, place);
        if (!work) return;
        const Table directory = normatives::readInput(session, session.dataPath("stat/otdlpu.dbf"));
        const Records rows = rowsOrRefusal(session, *work, code, variant.notFoundText);
        if (rows.empty()) return;
        fillNormativeStatement(work->statement, rows, directory, variant.rows, session.ui);
        preview(session, *work, variant.layout, organisationHeading(session, code));
    };
}

Action statement(const VolumeStatement& variant, Place place) {
    return [variant, place](Session& session) {
        const QString code = takeOrganisation(session, place);
        auto work = begin(session, insurerVolumes, place);
        if (!work) return;
        // No refusal here: an organisation that the file lacks gets subtotals of zero.
        fillVolumeStatement(work->statement, work->input, code, variant.rows, session.settings, session.ui);
        preview(session, *work, variant.layout, organisationHeading(session, code));
    };
}

void showRegionalNormatives(Session& session) {
    // Set before the paths are checked, so "01" stays picked when the statement is refused.
    session.dogcod_a = "01";
    auto work = begin(session, plannedVolumes, Place::FundPanel);
    if (!work) return;
    const Records rows = rowsOrRefusal(session, *work, session.dogcod_a, notThere);
    if (rows.empty()) return;
    const NamedOrganisation last = fillRegionalStatement(work->statement, rows, session.db.f14_f_lpu, session.ui);
    // Later panel statements work on this organisation until another is picked.
    session.dogcod_a = last.code;
    session.name_lpu_62 = last.name;
    preview(session, *work, "stat_f14_01-03", allOrganisations);
}

void showRegionalPaid(Session& session) {
    auto work = begin(session, insurerVolumes, Place::FundPanel);
    if (!work) return;
    // The picked code only labels rows; the sums cover the whole file.
    fillRegionalPaidStatement(work->statement, work->input, padded(session.dogcod_a, 2), session.ui);
    preview(session, *work, "stat_f14_03", allOrganisations);
}

}  // namespace ezu::statistics
