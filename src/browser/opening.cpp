/*
 * Readies the work tables for a submission chosen in a list, before a form opens on it.
 * `prepareSubmission` copies the stored record, the sections of Form 62 and the planned figures in
 * one atomic step, then compares the columns of those copies and appends comparison rows. A
 * missing submission or a complete lack of planned figures stops it, while a disagreement between
 * figures or periods is just a warning. `prepareOlderSubmission` takes a shorter path, with a
 * single table to fill.
 */
#include "browser/opening.h"

#include <algorithm>
#include <span>

#include "browser/planned_figures.h"
#include "browser/work_copies.h"
#include "db/form14_fields.h"
#include "db/rows.h"
#include "db/submissions.h"
#include "db/volumes.h"
#include "db/work_tables.h"

namespace ezu::browser {
namespace {

// Each pair runs from the stored section to its work copy.
const std::vector<WorkCopy> form62Copies{
    {&Database::s_62_1, &Database::r_62_1},     {&Database::s_62_11, &Database::r_62_11},
    {&Database::s_62_2, &Database::r_62_2},     {&Database::s_62_3, &Database::r_62_3},
    {&Database::s_62_4, &Database::r_62_4},     {&Database::s_62_5, &Database::r_62_5},
    {&Database::s_62_51, &Database::r_62_51},   {&Database::s_62_5g, &Database::r_62_5g},
    {&Database::s_62_51g, &Database::r_62_51g}, {&Database::s_62_6, &Database::r_62_6},
    {&Database::s_62_6g, &Database::r_62_6g},
};

struct KindOfCare {
    /// Its number for `form14::comparedLines`, and the table of that number.
    int number;
    // The work table that gets this kind's comparison row. The two texts after it serve the
    // warnings alone, so they must be kept in step with the lines that `comparedLines` gives.
    TableOf comparison;
    const char* volumeLines;
    const char* moneyLines;
};

constexpr KindOfCare kindsOfCare[]{
    {1, &Database::f14_med_00011, "01-16", "17-20а"},
    {2, &Database::f14_med_00021, "21-42", "43-46а"},
    {4, &Database::f14_med_00041, "47-56", "57-60а"},
    {3, &Database::f14_med_00031, "61-73", "74-77а"},
};
/// They end the lines of every kind of care.
constexpr size_t moneyLineCount = 5;

// The archived report that supplies the figures of the comparison rows, whatever period the user
// chose.
const Period comparisonPeriod{"2019", "4 ", "12"};

void announce(Dialogs& ui, const Record& row) {
    ui.show({"  ЛПУ В БД = " + row.text("lpu_name") + " Год = " + row.text("god_0") + " месяц = " + row.text("mes_0") +
                 " квартал = " + row.text("kvart"),
             Icon::Question, "1-------ВНИМАНИЕ !!!  код ЛПУ " + row.text("lpu_cod")});
}

/// The basic programme has the same volumes as the whole, and no more money.
void checkColumns(Dialogs& ui, const Record& total, const Record& basic) {
    const auto differs = [&](FieldName line) { return total.number(line) != basic.number(line); };
    const auto isLess = [&](FieldName line) { return total.number(line) < basic.number(line); };
    const auto warn = [&](const QString& lines, const QString& fault) {
        ui.show({QString("Столбец 'ВСЕГО' стр.%1 %2 Столбец 'Баз.ОМС' стр.%1").arg(lines, fault), Icon::Stop,
                 "Внимание !!!!!"});
    };
    for (const KindOfCare& kind : kindsOfCare) {
        // The last five lines are money and those before them volumes: of 21 lines, the first 16
        // must be equal and the last 5 no less in the total. Each list therefore needs at least
        // five lines, as the subtraction is unsigned.
        const std::span<const FieldName> lines = form14::comparedLines(kind.number);
        if (std::ranges::any_of(lines.first(lines.size() - moneyLineCount), differs))
            warn(kind.volumeLines, "не равны");
        // A total of 100 beside a basic programme of 120 gives the warning; 120 beside 120 does
        // not.
        if (std::ranges::any_of(lines.last(moneyLineCount), isLess)) warn(kind.moneyLines, "меньше");
    }
}

void appendComparisonRows(Database& db, const SubmissionKey& key) {
    const Record total = findSubmission(db.med14_s_arx, {key.code, comparisonPeriod});
    if (!total) return;
    const Record basic = findSubmission(db.med14_s_arx5, {key.code, comparisonPeriod});
    const auto& [year, quarter, month] = key.period;
    for (const KindOfCare& kind : kindsOfCare) {
        // The row is labelled with the chosen period, though its figures come from
        // `comparisonPeriod`.
        const Record row =
            addRow(db.*kind.comparison, {{"kod", key.code}, {"god", year}, {"kvart", quarter}, {"mes", month}});
        for (const FieldName line : form14::comparedLines(kind.number)) {
            row.set(line, total.number(line));
            row.set(form14::basicProgrammeColumn(line), basic.number(line));
        }
    }
}

/// The row that says for which period an organisation's planned volumes were loaded.
Record decidingVolumeRow(const Database& db, const QString& code) {
    // The first class that has a row decides, and later ones are not looked at, even if their rows
    // are for another period.
    for (const QString& careClass : {care::hospital, care::dayHospital, care::polyclinic}) {
        if (const Record row = classRow(db.st_nr_s, code, careClass)) return row;
    }
    return {};
}

// Warns without changing the outcome: `prepareSubmission` still gives true. No row at all and a
// row for another period get different texts.
void checkVolumePeriod(Session& session, const SubmissionKey& key) {
    const Record row = decidingVolumeRow(session.db, organisationCode(key.code));
    if (row && holdsVolumesOf(row, key.period)) return;
    session.ui.show({row ? "2015-ЗАГРУЖЕН НЕ ТОТ ПЕРИОД ПО НОРМАТИВАМ по данному ЛПУ !!!----> : "
                         : "2015-ДАННЫЕ ПО НОРМАТИВАМ ДЛЯ ЛПУ НЕ ЗАГРУЖЕНЫ ВООБЩЕ!!! ",
                     Icon::Stop, "ВНИМАНИЕ !!!  ЗАГРУЗИТЕ ДАННЫЙ ПЕРИОД ИЛИ ОБРАТИТЕСЬ К АБД !!!!! (нажм.кл.)"});
}

}  // namespace

bool prepareSubmission(Session& session, const Record& directoryRow) {
    Database& db = session.db;
    const SubmissionKey key = chooseRow(session, directoryRow);
    announce(session.ui, directoryRow);
    bool prepared = false;
    // The work tables are one copy, whatever the notices on the way.
    session.storage.atomically([&] {
        // Cleared before the lookup, so that the early return below does not leave the form of the
        // organisation opened before.
        db.f14_med.clear();
        const Record stored = requireSubmission(session, key);
        if (!stored) return;

        session.naim0 = stored.text("lpu_name");
        copyForm14(session, key, db);
        copyForm62Sections(db, form62Copies, withShortCode(key), session.clock.today());
        // With no planned figures at all the step ends here, without comparisons, and `prepared`
        // stays false.
        if (!gatherPlannedFigures(session, withShortCode(key).code)) return;

        // Reads the work copies, so it has to follow `copyForm14`.
        checkColumns(session.ui, db.f14_med.first(), db.f14_med_5.first());
        appendComparisonRows(db, key);
        prepared = true;
    });
    if (prepared) checkVolumePeriod(session, key);
    return prepared;
}

bool prepareOlderSubmission(Session& session, const Record& listRow) {
    Database& db = session.db;
    const SubmissionKey key = chooseRow(session, listRow);
    // A key that the store lacks ends here, before `f14_med` is touched.
    if (!findSubmission(db.med14_s, key)) {
        session.ui.show({noSubmissionText, Icon::Information, "НЕТ ДАННЫХ"});
        return false;
    }
    return copyToWorkTable(db.med14_s, db.f14_med, key, form14::baseFields(), session.clock.today());
}

}  // namespace ezu::browser
