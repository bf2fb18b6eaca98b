#include "app/required_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <span>
#include <string_view>

#include "app/catalogue.h"
#include "platform/files/files.h"
#include "platform/zip/zip.h"

namespace ezu {
namespace {

constexpr std::string_view archiver = "winRAR.EXE";

// The titles of the boxes, in the order of the tests. Each but the archiver's names a table of the catalogue.
// clang-format off
constexpr std::string_view organisationFiles[]{
    "f14_med_str.dbf", archiver, "koiki.DBF", "smo_itg_2009.dbf", "tfoms_2009.dbf", "st_nr_s.DBF", "st_nr_s5.DBF",
    "st_nr_s6.DBF", "st_nr_s7.DBF", "st_nr_s8.DBF", "st_nr_s9.DBF", "prom_F14.DBF", "MED14_S.DBF", "MED14_S_5.DBF",
    "MED14_S_55.DBF", "F_MED_SS.DBF", "ohib_f14.dbf", "F14_MED.DBF", "F14_MED_5.DBF", "F14_MED_55.DBF",
    "F14_MED_SB.DBF", "F14_LPU.DBF", "LPU9.DBF", "DT0000.DBF", "spr_124_bux.dbf", "stat_1.dbf", "lpu_otd_138.dbf",
    "lpu_otd_248.dbf", "lpu_otd_101.dbf", "lpu_otd_351.dbf", "lpu_otd_3S.dbf", "f14_med_00011N.dbf",
    "f14_mtr_00011N.dbf", "R_0_0.dbf", "R_0_0a.dbf", "S_0_0.dbf", "S_0_0a.dbf", "lpu_otd_132.dbf", "R_62_6.dbf",
    "S_62_6.dbf", "R_62_2.dbf", "S_62_2.dbf", "R_62_3.dbf", "S_62_3.dbf", "R_62_1.dbf", "S_62_1.dbf", "R_62_11.dbf",
    "S_62_11.dbf", "R_62_4.dbf", "S_62_4.dbf", "R_62_51.dbf", "S_62_51.dbf", "R_62_5.dbf", "S_62_5.dbf", "R_62_6g.dbf",
    "S_62_6g.dbf", "R_62_2g.dbf", "S_62_2g.dbf", "R_62_3g.dbf", "S_62_3g.dbf", "R_62_4g.dbf", "S_62_4g.dbf",
    "R_62_51g.dbf", "S_62_51g.dbf", "R_62_5g.dbf", "S_62_5g.dbf", "S_62_3b.dbf", "S_3_0.dbf", "S_4_0.dbf", "r_3_0.dbf",
    "r_4_0.dbf", "r_62_3b.dbf", "R_U_62_02.dbf", "USL0.dbf", "f14_med_2015N", "f14_med_2015S", "f14_med_2015V",
    "f14_med_2015W", "NR201812", "st_nr_15.DBF", "f14_med_00011N_NO.dbf", "f14_mtr_00011N_NO.dbf",
};

constexpr std::string_view fundFiles[]{
    "f14_F_LPU.dbf", "f14_F_LPU_s.dbf", "f14_med_str.dbf", "svodka_norm0.dbf", "svodka_norm.dbf", archiver, "koiki.DBF",
    "tfoms_2009.DBF", "smo_itg_2009.DBF", "st_nr_s.DBF", "st_nr_s_foms.DBF", "st_nr_s5.DBF", "prom_F14.DBF",
    "MED14_S.DBF", "MED14_S_5.DBF", "MED14_S_55.DBF", "MED14_S_arx.DBF", "MED14_S_arx5.DBF", "F_MED_SS.DBF",
    "ohib_f14.dbf", "F14_MED.DBF", "F14_MED_55.DBF", "F14_MED_5.DBF", "F14_MED_foms.DBF", "F14_MED_foms5.DBF",
    "F14_MED_foms55.DBF", "F14_MED_SB.DBF", "F14_LPU.DBF", "LPU9.DBF", "DT0000.DBF", "spr_124_bux.dbf", "stat_1.dbf",
    "lpu_otd_138.dbf", "lpu_otd_248.dbf", "lpu_otd_101.dbf", "lpu_otd_351.dbf", "lpu_otd_3S.dbf", "lpu_otd_1P.dbf",
    "lpu_otd_2DS.dbf", "lpu_otd_4SP.dbf", "f14_med_00011N.dbf", "f14_mtr_00011N.dbf", "R_0_0.dbf", "R_0_0a.dbf",
    "S_0_0.dbf", "S_0_0a.dbf", "S_0_0p.dbf", "S_0_0ap.dbf", "lpu_otd_132.dbf", "R_62_6.dbf", "S_62_6.dbf", "R_62_2.dbf",
    "S_62_2.dbf", "R_62_3.dbf", "S_62_3.dbf", "R_62_1.dbf", "S_62_1.dbf", "R_62_11.dbf", "S_62_11.dbf", "R_62_4.dbf",
    "S_62_4.dbf", "R_62_51.dbf", "S_62_51.dbf", "R_62_5.dbf", "S_62_5.dbf", "LPU_NORM.dbf", "R_62_6g.dbf",
    "S_62_6g.dbf", "R_62_2g.dbf", "S_62_2g.dbf", "R_62_3g.dbf", "S_62_3g.dbf", "R_62_4g.dbf", "S_62_4g.dbf",
    "R_62_51g.dbf", "S_62_51g.dbf", "R_62_5g.dbf", "S_62_5g.dbf", "USL0.dbf", "NR202006.dbf", "F14_med_2015N.dbf",
    "F14_med_2015V.dbf", "F14_med_2015W.dbf", "F14_med_2015S.dbf", "F14_LPU_DS.DBF", "f14_med_00011NN.dbf",
    "f14_med_LPU_OTD9", "f14_med_LPU_OTD9D", "f14_med_LPU_OTD9118", "f14_med_LPU_OTD9351", "f14_med_LPU_OTD9101",
    "f14_med_LPU_OTD9248", "f14_med_LPU_OTD9348", "f14_mtr_00011N_mo.dbf", "f14_med_LPU_OTD118",
};
// clang-format on

std::span<const std::string_view> requiredFiles(Edition edition) {
    if (edition == Edition::Fund) return fundFiles;
    return organisationFiles;
}

QString tablePath(const Session& session, const QString& title) {
    // Two titles have always said "NO" for the tables that end in "mo".
    const QString name = title.section('.', 0, 0).replace("00011N_NO", "00011N_mo");
    return session.dataPath(findInCatalogue(session.edition, name)->path());
}

/// As a command line takes it: in quotes when it holds a blank or a sign that the command line of Windows reads.
QString commandWord(const QString& path) {
    const QString native = QDir::toNativeSeparators(path);
    const bool plain =
        std::ranges::none_of(native, [](QChar c) { return QStringView(u" &()^;,=!'+[]{}~`").contains(c); });
    return plain ? native : '"' + native + '"';
}

/// What to do, as README.txt says: an installation that lacks a file, or that is not made yet, gets it from `init`,
/// which adds only what is missing, but empty: a file that a user had and lost comes back from the backup first.
QString howToInstall(const Session& session) {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QString admin =
        QDir(program.path()).filePath("ezu-admin" + (program.suffix().isEmpty() ? QString() : '.' + program.suffix()));
    return QString(
               "Установки в папке %1 нет или в ней не хватает этого файла. Выполните в командной строке\n"
               "%2 init %3 --region 99 --fund-code 99001\n"
               "(вместо 99 и 99001 - коды региона и фонда) и запустите программу снова. Если файл был и пропал, "
               "сначала верните его из резервной копии: init создаст его пустым.")
        .arg(QDir::toNativeSeparators(session.root.folder()), commandWord(admin), commandWord(session.root.folder()));
}

}  // namespace

std::optional<Box> firstMissingFile(const Session& session) {
    for (const std::string_view file : requiredFiles(session.edition)) {
        const QString title = QString::fromLatin1(file.data(), std::ssize(file));
        if (file == archiver) {
            if (!zip::canEncrypt()) return Box{"НЕТ АРХИВАТОРА (ВВЕДИТЕ)", Icon::Stop, title};
            continue;
        }
        const QString table = tablePath(session, title);
        if (fileExists(table)) continue;
        // Something in its place is no missing file, and init would not replace it either.
        if (const QString trouble = obstacleAt(table); !trouble.isEmpty()) {
            return Box{"Файл " + QDir::toNativeSeparators(table) + " не удалось открыть: " + trouble, Icon::Stop,
                       title};
        }
        return Box{"НЕТ ОСНОВНОГО ФАЙЛА(ВВЕДИТЕ)\n\n" + howToInstall(session), Icon::Stop, title};
    }
    return std::nullopt;
}

}  // namespace ezu
