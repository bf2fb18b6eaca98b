#include <array>
#include <optional>

#include "app/notices.h"
#include "app/pickers.h"
#include "db/directory.h"
#include "db/form14_fields.h"
#include "db/grid_cells.h"
#include "exchange/common.h"
#include "exchange/exchange.h"
#include "exchange/package.h"
#include "platform/files/files.h"

namespace ezu::exchange {
namespace {

constexpr int briefly = 2000;

std::optional<QString> acceptPath(Session& session, const QString& path, const QString& refusal) {
    session.yearDigits = YearDigits::Four;
    announceSource(session.ui, path);
    const auto name = packageName(path);
    if (!name) session.ui.show({refusal, Icon::Stop, notProcessedTitle});
    return name;
}

bool acceptVersion(Session& session, const Record& report, const QString& refusalTitle) {
    if (report.text("ver").startsWith(session.versi_p)) return true;
    session.ui.show({"НЕ СООТВЕТСТВУЕТ ВЕРСИЯ ФАЙЛА: ПРИЕМ ОТЧЕТА НЕВОЗМОЖЕН !" + report.text("lpu_name"), Icon::Stop,
                     refusalTitle});
    return false;
}

void announceTable(Dialogs& ui, const QString& heading, const QString& organisation, const Record& first) {
    const Period period = Period::of(first);
    ui.show({heading + organisation + "КОД: = " + first.text("lpu_cod") + " за период: " + period.year + ' ' +
                 period.quarter + ' ' + period.month,
             Icon::Question, "ВНИМАНИЕ ! ФАЙЛ ЗАГРУЖАЕТСЯ"});
}

void storeColumnGroup(Session&, Table& store, const Record& incoming) {
    static const FieldList keptByCorrection = submissionKeyFields() + FieldList{"lpu_name", "adr_poh", "lpu_par"};
    static const FieldList corrected = without(form14::allFields(), keptByCorrection);
    form14::totalDentistry(upsertSubmission(store, incoming, corrected, keptByCorrection).record);
}

void storeOutOfArea(Session&, Table& store, const Record& incoming) {
    upsertSubmission(store, incoming, form14::outOfAreaLines(), form14::header());
}

template <const FieldList& cells()>
void storeGrid(Session& session, Table& store, const Record& incoming) {
    upsertSubmission(store, incoming, cells()).record.set("data_ras", session.clock.today());
}

/// Where the tables that follow the "ВСЕГО" table go.
struct Destination {
    TableOf store;
    void (*write)(Session&, Table& store, const Record& incoming);
    /// The grids carry no name, and are announced under that of the table before them.
    bool carriesName;
};

constexpr std::array<Destination, form14Members.size() - 1> destinations{{
    {&Database::med14_s_5, storeColumnGroup, true},
    {&Database::med14_s_55, storeOutOfArea, true},
    {&Database::s_0_0, storeGrid<firstGridCells>, false},
    {&Database::s_0_0a, storeGrid<secondGridCells>, false},
}};

void storeMainTable(Session& session, const Table& table) {
    const QString organisation = table.first().text("lpu_name");
    announceTable(session.ui, "ЗАГРУЗКА №1 ЛПУ : ", organisation, table.first());
    for (const Record& incoming : table.records()) {
        storeColumnGroup(session, session.db.med14_s, incoming);
        markSubmitted(session.db, session.ui, SubmissionKey::of(incoming), {organisation, incoming.text("adr_poh")});
    }
}

void storeFurtherTables(Session& session, const Package& package) {
    QString organisation = package.front().first().text("lpu_name");
    for (size_t place = 1; place < package.size(); ++place) {
        const Table& table = package[place];
        const Destination& destination = destinations[place - 1];
        const QString number = QString::number(place + 1);
        if (!table.isOpen()) {
            session.ui.show(
                {"ПРЕДУПРЕЖДЕНИЕ !!!!! НЕТ " + number + "-го файла в *.ZIP(" + form14Members[place] + ") на входе",
                 Icon::Stop, "ВНИМАНИЕ !!! (нажм.кл.)"});
            continue;
        }
        if (destination.carriesName) organisation = table.first().text("lpu_name");
        announceTable(session.ui, "ЗАГРУЗКА №" + number + " ЛПУ: ", organisation, table.first());
        for (const Record& incoming : table.records()) {
            destination.write(session, session.db.*destination.store, incoming);
        }
    }
}

void loadPackageFrom(Session& session, const QString& path) {
    const auto name =
        acceptPath(session, path, "НЕТ НЕОБХОДИМОГО УПАКОВАННОГО ФАЙЛА ДАННОЙ КОНСТРУКЦИИ(F14r) ДЛЯ РАБОТЫ !!!!!");
    if (!name) return;
    if (!fileExists(path)) return warnOfMissingPackage(session.ui);
    const auto package = receivePackage(session, path);
    if (!package) return;

    const Record report = package->front().first();
    const QString bothVersions =
        "ВНИМАНИЕ !!! ВЕРСИЯ ЛПУ = " + report.text("ver") + "ВЕРСИЯ ZEZOR = " + session.versi_p + "нажм.кл.";
    if (!acceptVersion(session, report, bothVersions)) return;

    session.storage.atomically([&] {
        keepPackage(session, path, *name);
        storeMainTable(session, package->front());
        storeFurtherTables(session, *package);
    });
    session.ui.show(successBox(Icon::Question, "ВНИМАНИЕ !!!", briefly));
}

}  // namespace

void chooseAndLoadPackage(Session& session) {
    // The path as picked: the field could cut it, or lose characters that its code page lacks.
    if (const auto path = pick(session, Pick::Package)) loadPackageFrom(session, *path);
}

void loadPackage(Session& session) {
    loadPackageFrom(session, storedPath(session, "per6"));
}

void loadPackageMainTable(Session& session) {
    const QString path = storedPath(session, "per6");
    const auto name =
        acceptPath(session, path, "НЕТ НЕОБХОДИМОГО УПАКОВАННОГО ФАЙЛА ДАННОЙ КОНСТРУКЦИИ ДЛЯ РАБОТЫ !!!!!");
    if (!name || !fileExists(path)) return;
    const auto package = receivePackage(session, path);
    if (!package) return;

    const Record report = package->front().first();
    if (!acceptVersion(session, report,
                       "ВНИМАНИЕ !!! НЕОБХОДИМО ОБНОВИТЬ ПО(ЛПУ) И ПРОИЗВЕСТИ ВЫГРУЗКУ ДЛЯ ZEZOR-нажм.кл.")) {
        return;
    }
    announceTable(session.ui, "ЗАГРУЗКА ЛПУ : ", report.text("lpu_name"), report);
    const bool corrects = static_cast<bool>(findSubmission(session.db.med14_s, SubmissionKey::of(report)));
    if (corrects && !mayLoadOver(session.ui, Icon::Stop)) return;

    session.storage.atomically([&] {
        keepPackage(session, path, *name);
        for (const Record& incoming : package->front().records()) {
            storeAsSent(session, incoming, form14::baseFields(), Icon::Question, briefly);
        }
    });
    session.ui.show(successBox(Icon::Question, corrects ? correctedTitle : enteredTitle, briefly));
}

}  // namespace ezu::exchange
