#include <QDir>
#include <optional>
#include <vector>

#include "app/notices.h"
#include "db/form14_fields.h"
#include "exchange/common.h"
#include "exchange/exchange.h"
#include "platform/files/files.h"
#include "platform/text/failure.h"

namespace ezu::exchange {
namespace {

constexpr auto noDiskette = "НЕТ ДАННОГО ФАЙЛА В НАЛИЧИИ НА ДИСКЕ !!! ";
constexpr auto noDisketteTitle = "ЗАПРОС НЕОБРАБОТАН !!!";
constexpr auto otherPeriod = "НЕСООТВЕТСТВИЕ ГОДА,КВАРТАЛА,МЕСЯЦА ЗАГРУЗКИ С ДИСКЕТЫ !!! ";

/// Whichever buffer it comes from, the table has the fields of `f14_med`.
void writeDisketteTable(Session& session, const Table& buffer, const QString& path) {
    session.yearDigits = YearDigits::Four;
    Table table(session.db.f14_med.schema());
    for (const Record& record : buffer.records()) table.append(record);
    table.write(path, CodePage::Dos866);
    session.ui.show(successBox());
}

/// A diskette table as received, and what a loader takes from it.
class Diskette {
public:
    Diskette(const QString& path, const FieldList& fields)
        : received_(Table::read(path, [] { return CodePage::Dos866; })), fields_(fields) {
        received_.require(fields);
        if (received_.isEmpty())
            throw Failure("В файле " + QDir::toNativeSeparators(path) + " нет ни одной записи. Запросите его заново.");
        report_ = Table(received_.schema()).append(received_.first());
        // Diskette submissions have always been stored under "01" to "09", another key than "1 " to "9 ".
        const QString month = report_.trimmed("mes_0");
        if (month.size() == 1 && month >= "1" && month <= "9") report_.set("mes_0", '0' + month);
    }

    bool isOf(const Period& period) const { return Period::of(report_) == period; }

    /// Answering No to the overwrite question keeps the day's earlier copy.
    void keepDatedCopy(Session& session) const {
        const QString name = "s-" + codeForFileName(report_.text("lpu_cod")) + '-' +
                             dateText(session.clock.today(), YearDigits::Four) + ".DBF";
        const QString path = QDir(session.dataPath("arx_0")).filePath(name);
        if (session.mayOverwrite(path)) received_.write(path);
    }

    /// A new submission ends with the box of an entry, a correction with `afterCorrection`.
    void store(Session& session, Icon newcomerIconInCorrection, const std::vector<Box>& afterCorrection) const {
        const bool corrects = static_cast<bool>(findSubmission(session.db.med14_s, SubmissionKey::of(report_)));
        if (corrects && !mayLoadOver(session.ui, Icon::Information)) return;
        session.storage.atomically([&] {
            storeAsSent(session, report_, fields_, corrects ? newcomerIconInCorrection : Icon::Information, 0);
        });
        if (!corrects) return session.ui.show(entered());
        for (const Box& box : afterCorrection) session.ui.show(box);
    }

    static Box entered() { return successBox(Icon::Information, enteredTitle); }
    static Box corrected() { return successBox(Icon::Information, correctedTitle); }

private:
    Table received_;
    FieldList fields_;
    Record report_;
};

}  // namespace

void writeDiskette(Session& session, const Table& buffer) {
    writeDisketteTable(session, buffer, diskettePath(session));
}

void writeDisketteTableToFolder(Session& session, const Table& buffer) {
    const QString folder = storedPath(session, "per7");
    const QString path = pathIn(folder.isEmpty() ? session.dataPath() : folder, "F14_MED_A.DBF");
    if (fileExists(path)) {
        session.ui.show(
            {"ФАЙЛ УЖЕ СУЩЕСТВУЕТ НА ДИСКЕ И БУДЕТ УДАЛЕН. ", Icon::Information, QDir::toNativeSeparators(path)});
    }
    writeDisketteTable(session, buffer, path);
}

void loadDiskette(Session& session) {
    session.yearDigits = YearDigits::Four;
    const QString path = diskettePath(session);
    if (!fileExists(path)) {
        session.ui.ask({noDiskette, Icon::Stop, noDisketteTitle}, Choices::YesNoCancel, Answer::Yes);
        return;
    }
    const Diskette diskette(path, form14::baseFields());
    if (!diskette.isOf(session.reportingPeriod())) {
        return session.ui.show({otherPeriod, Icon::Stop, "ОТКАЗ ОТ КОПИРОВАНИЯ!!!"});
    }
    diskette.keepDatedCopy(session);
    diskette.store(session, Icon::Question, {{correctedTitle, Icon::Information, "ВНИМАНИЕ!!!"}, Diskette::entered()});
}

void loadEightSheetDiskette(Session& session) {
    session.yearDigits = YearDigits::Four;
    const QString path = diskettePath(session);
    if (!fileExists(path)) return session.ui.show({noDiskette, Icon::Information, noDisketteTitle});
    const Diskette diskette(path, without(form14::baseFields(), form14::olderLayoutLines()));
    if (!diskette.isOf(session.reportingPeriod())) {
        session.ui.show({otherPeriod, Icon::Information, "ПРОВЕРИТЬ ДАННЫЕ ЗАГРУЗКИ !!!"});
    }
    diskette.store(session, Icon::Information, {Diskette::corrected(), Diskette::entered()});
}

void loadDisketteTableFromFile(Session& session) {
    session.yearDigits = YearDigits::Four;
    const QString path = storedPath(session, "per6");
    announceSource(session.ui, path);
    if (!fileExists(path)) {
        return session.ui.show({"НЕТ НЕОБХОДИМОГО УКАЗАННОГО ФАЙЛА ????", Icon::Stop, missingFileTitle});
    }
    const Diskette diskette(path, form14::baseFields());
    diskette.keepDatedCopy(session);
    diskette.store(session, Icon::Information, {Diskette::corrected()});
}

}  // namespace ezu::exchange
