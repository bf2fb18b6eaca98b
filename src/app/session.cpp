/*
 * Sets up one run of the program and the helpers that its actions share. The constructor picks the
 * default period texts and year format by edition and connects the storage and the desktop to the
 * session's answers. Later calls change the typed period, resolve paths under the database folder
 * and ask before a file is replaced. The callbacks hold the session's address, so it must stay in
 * place while they are in use.
 */
#include "app/session.h"

#include <QDir>

#include "app/report_sources.h"
#include "platform/files/files.h"

namespace ezu {

// The match is exact, case included: "Fund" gives nothing.
std::optional<Edition> editionNamed(const QString& name) {
    if (name == "mo") return Edition::Organisation;
    if (name == "fund") return Edition::Fund;
    return std::nullopt;
}

namespace {

struct PeriodTexts {
    QString quarter, month;
    // Empty when the row serves both editions.
    std::optional<Edition> onlyIn;
    QString period, period1;
};

// clang-format off
const PeriodTexts periodTexts[]{
    {"1 ", "2 ", Edition::Organisation, " за 1-й квартал 2020 года ",          ""},
    {"1 ", "2 ", Edition::Fund,         " за 1-й квартал месяц 2 2020 года ",  "  1 квартал месяц 2 2020 года "},
    {"1 ", "3 ", {},                    " за 1-й квартал 2020 года ",          "  1 квартал 2020 года "},
    {"2 ", "4 ", Edition::Fund,         " за 2-й квартал 4 месяц 2020 года ",  "  за 2-й квартал 4 месяц 2020 года"},
    {"2 ", "6 ", {},                    " за 1-е полугодие 2020 года ",        "  Полугодовая 2020 года"},
    {"3 ", "9 ", {},                    " за 9 месяцев 2020 года ",            "  3 квартал 2020 года "},
    {"4 ", "12", {},                    " за 2020 год ",                       "  Годовая"},
};
// clang-format on

/// The year is part of each text, whatever the period's; a quarter and month that no row names have no texts.
PeriodTexts periodTextsOf(Edition edition, const QString& quarter, const QString& month) {
    for (const PeriodTexts& row : periodTexts) {
        // The first fitting row wins, and blanks count: "2 " and "6 " find the half-year row, "2"
        // and "6" find none. For "1 " and "2 " the fund passes over the first row, which belongs
        // to the organisation, and takes the second.
        if (row.quarter == quarter && row.month == month && (!row.onlyIn || row.onlyIn == edition)) return row;
    }
    return {};
}

}  // namespace

// Members are initialised in the order of their declaration in the class, not of this list. The
// settings need root, desktop needs storage, and the period texts need the defaults of kvart0 and
// mes0, so moving a declaration can break this. reportSources gets a session that is only partly
// built: it reads just root now and leaves the rest to its callbacks.
Session::Session(Edition edition, const QString& rootFolder, Dialogs& ui, ReportOutput& reportOutput)
    : edition(edition),
      root(rootFolder),
      settings(root.path(Settings::fileName)),
      ui(ui),
      desktop(ui, storage),
      reports(ui, reportOutput, reportSources(*this)),
      kod0(countText(6)),
      naim0(countText(100)),
      adr0(countText(100)),
      period(periodTextsOf(edition, kvart0, mes0).period),
      period1(periodTextsOf(edition, kvart0, mes0).period1),
      yearDigits(edition == Edition::Fund ? YearDigits::Two : YearDigits::Four) {
    // Reads the member at each call, so a later switch to four digits takes effect without
    // connecting again.
    desktop.yearDigits = [this] { return yearDigits; };
    storage.askCodePage = [&ui](const QString& path) {
        const Box question{QString("В таблице %1 не указана кодовая страница.\nДа — Windows (1251), Нет — DOS (866).")
                               .arg(QDir::toNativeSeparators(path)),
                           Icon::Question, "Кодовая страница"};
        // Only No selects code page 866; every other answer means 1251.
        return ui.ask(question, Choices::YesNo, Answer::Yes) == Answer::No ? CodePage::Dos866 : CodePage::Windows1251;
    };
}

void Session::setReportingPeriod(const Period& period) {
    god0 = period.year;
    kvart0 = period.quarter;
    mes0 = period.month;
    // Derived from the period, so change the year, quarter and month through here to keep the name
    // in step.
    mes_2008 = monthName(period);
}

// Under a BorrowedIdentity this writes the borrowed name and address.
void Session::writeIdentityTo(const Record& record) const {
    record.set("lpu_name", naim0);
    record.set("adr_poh", adr0);
}

QString Session::dataPath(const QString& relative) const {
    const QString folder = root.path(databaseFolder);
    return relative.isEmpty() ? folder : pathIn(folder, relative);
}

Table Session::readTable(const QString& path) {
    // The question is passed on as a callback and is the same one that the storage asks.
    return Table::read(path, [&] { return storage.askCodePage(path); });
}

bool Session::mayOverwrite(const QString& path) {
    // The tests run from left to right, so the box appears only when the question is on and the
    // file exists.
    return !confirmsOverwrite || !fileExists(path) ||
           ui.confirm({QString("Файл %1 уже существует. Заменить его?").arg(QDir::toNativeSeparators(path)),
                       Icon::Question, "ВНИМАНИЕ !!!"});
}

}  // namespace ezu
