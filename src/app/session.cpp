#include "app/session.h"

#include <QDir>

#include "app/report_sources.h"
#include "platform/files/files.h"

namespace ezu {

std::optional<Edition> editionNamed(const QString& name) {
    if (name == "mo") return Edition::Organisation;
    if (name == "fund") return Edition::Fund;
    return std::nullopt;
}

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
      yearDigits(edition == Edition::Fund ? YearDigits::Two : YearDigits::Four) {
    desktop.yearDigits = [this] { return yearDigits; };
    storage.askCodePage = [&ui](const QString& path) {
        const Box question{QString("В таблице %1 не указана кодовая страница.\nДа — Windows (1251), Нет — DOS (866).")
                               .arg(QDir::toNativeSeparators(path)),
                           Icon::Question, "Кодовая страница"};
        return ui.ask(question, Choices::YesNo, Answer::Yes) == Answer::No ? CodePage::Dos866 : CodePage::Windows1251;
    };
}

QString typedOrVariable(const QString& typed, const QString& variable) {
    // Whatever set the variable since the box did, such as a record chosen in a list, has the last word.
    return padded(typed.left(variable.size()), variable.size()) == variable ? typed : variable;
}

Period Session::typedPeriod() const {
    return {typedOrVariable(typed.year, god0), typedOrVariable(typed.quarter, kvart0),
            typedOrVariable(typed.month, mes0)};
}

void Session::setReportingPeriod(const Period& period) {
    god0 = period.year;
    kvart0 = period.quarter;
    mes0 = period.month;
    mes_2008 = monthName(period);
}

void Session::writeIdentityTo(const Record& record) const {
    record.set("lpu_name", naim0);
    record.set("adr_poh", adr0);
}

QString Session::dataPath(const QString& relative) const {
    const QString folder = root.path(databaseFolder);
    return relative.isEmpty() ? folder : pathIn(folder, relative);
}

Table Session::readTable(const QString& path) {
    return Table::read(path, [&] { return storage.askCodePage(path); });
}

bool Session::mayOverwrite(const QString& path) {
    return !confirmsOverwrite || !fileExists(path) ||
           ui.confirm({QString("Файл %1 уже существует. Заменить его?").arg(QDir::toNativeSeparators(path)),
                       Icon::Question, "ВНИМАНИЕ !!!"});
}

}  // namespace ezu
