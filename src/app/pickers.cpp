#include "app/pickers.h"

#include <QDir>
#include <algorithm>
#include <vector>

namespace ezu {
namespace {

struct Picker {
    Pick what;
    bool isFolder;
    QString title;
    /// Where it opens, under the database folder, unless it remembers an existing folder.
    QString folder;
    /// Of a file picker: "Таблицы (*.dbf)".
    QString pattern;
    /// The field of `prom_f14` that keeps the choice; empty for none.
    FieldName remembered;
    QString buttonCaption;
};

// clang-format off
const std::vector<Picker> pickers{
    {Pick::Package,          false, "Выберите упакованный файл ЛПУ F14R…_00.ZIP", "INP",
        "Упакованные файлы ЛПУ (F14r*_00.zip)",      "per6"},
    {Pick::AccountingForm,   false, "Выберите таблицу ф.14-БУХ",                   "INP",
        "Таблицы (*.dbf)",                            "per6"},
    {Pick::IncomingWorkbook, false, "Выберите книгу ф.№14-ОМС в папке INP_EXEL",   "INP_EXEL",
        "Книги Microsoft Excel (*.xls)",              "per6"},
    {Pick::FixedTemplate,    false, "Выберите книгу Microsoft Excel",              "f_14_oms",
        "Книги Microsoft Excel (*.xls)",              {},     "Выбор"},
    {Pick::SubmissionFolder, true,  "Папка для выгрузки ф.№14 ЛПУ",               "out", "", "per6"},
    {Pick::StructureFolder,  true,  "Папка для выгрузки справочника ЛПУ",         "out", "", "per6"},
    {Pick::DisketteFolder,   true,  "Куда Копировать",                            "",    "", "per7"},
};
// clang-format on

/// The remembered folder when it exists, so that the user starts where the last unloading went.
QString startingFolder(const Session& session, const Picker& picker) {
    if (!picker.isFolder || picker.remembered.isEmpty()) return session.dataPath(picker.folder);
    const QString remembered = session.db.prom_f14.first().trimmed(picker.remembered);
    if (!remembered.isEmpty() && QDir(session.root.path(remembered)).exists()) {
        return session.root.path(remembered);
    }
    return session.dataPath(picker.folder);
}

}  // namespace

std::optional<QString> pick(Session& session, Pick what) {
    const Picker& picker = *std::ranges::find(pickers, what, &Picker::what);
    const QString folder = startingFolder(session, picker);
    const auto picked = picker.isFolder
                            ? session.ui.pickFolder(picker.title, folder)
                            : session.ui.pickFile({picker.title, folder, picker.pattern, picker.buttonCaption});
    if (!picked || picked->trimmed().isEmpty()) return std::nullopt;
    const QString path = picker.isFolder ? withSeparator(*picked) : QDir::toNativeSeparators(*picked);
    if (!picker.remembered.isEmpty()) session.db.prom_f14.first().set(picker.remembered, path);
    return path;
}

QString withSeparator(const QString& folder) {
    const QString path = QDir::toNativeSeparators(QDir::cleanPath(folder));
    return path.endsWith(QDir::separator()) ? path : path + QDir::separator();
}

}  // namespace ezu
