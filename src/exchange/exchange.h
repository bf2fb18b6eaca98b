#pragma once

#include "app/session.h"

/// How submissions travel between installations, and between the fund's stores and its archive. A name in brackets
/// is the module's.
namespace ezu::exchange {

// Packages: password-protected archives of an organisation's work tables.

/// "ЗАГРУЗКА  ЛПУ" and "ЗАГР. с ДИСК", once the period is accepted: asks for the file, keeps it in `per6` and loads it.
void chooseAndLoadPackage(Session& session);
/// (`zagr_00_oms_tfoms`) Loads the package named in `per6` into the five stores.
void loadPackage(Session& session);
/// (`zagr_00_oms_tfoms_st`) Loads only the older lines of its "ВСЕГО" table, and asks before a correction.
void loadPackageMainTable(Session& session);
/// (`vgr_00_oms`) Packs the work tables of forms No. 14 and No. 62 into `OUT_EXEL`.
void unloadPackages(Session& session);

/// One organisation's form No. 14, as its package carries it.
struct Form14Tables {
    const Table &f14_med, &f14_med_5, &f14_med_55, &r_0_0, &r_0_0a;
};
/// Writes the package "F14R" + `code` + "_00.ZIP" into the folder, without a message. A code that is not two letters
/// or digits is a Failure.
void deliverForm14Package(Session& session, const Form14Tables& tables, const QString& code, const QString& folder);

// The directory, for the organisations and for other programs.

/// "ВЫГРУЗКА СПРАВОЧНИКА в ЛПУ ", once the period is accepted: extracts the structure counts of the store, asks for a
/// folder, keeps it in `per6` and unloads the extract.
void exportStructure(Session& session);
/// (`vgr_01_oms`) Packs the extract `f14_med_str_s` into the folder named in `per6`.
void unloadStructureExtract(Session& session);
/// (`izm_kodir`) Copies `3/spr_lpu1.dbf` to `3/spr_lpu01.dbf` in code page 866.
void recodeOrganisationList(Session& session);

// Diskette tables: the record of a form No. 14 buffer in code page 866.

/// The setting that names the diskette drive, or the folder that stands in for it.
inline constexpr auto disketteFolderKey = "exchange/diskette_folder";

/// "ВЫГР. НА А:" (`med_f14` over `f14_med`, `med_f14_tfoms` over `f14_med_foms`)
void writeDiskette(Session& session, const Table& buffer);
/// "На ДИСК *:" (`zagr_disk`) The same table, in the folder named in `per7`.
void writeDisketteTableToFolder(Session& session, const Table& buffer);
/// (`med_f14_a`) Refuses any period but the reporting one.
void loadDiskette(Session& session);
/// (`med_f14_a-a`) Only warns of another period, and takes only the lines of the eight-sheet form.
void loadEightSheetDiskette(Session& session);
/// (`zagr_disk_foms`) Loads the table named in `per6`, whatever its period.
void loadDisketteTableFromFile(Session& session);

// The fund's stores. The earlier panel knows only the "ВСЕГО" store.

/// "в АРХИВ"
void moveToArchive(Session& session);
void moveMainStoreToArchive(Session& session);
/// "из АРХИВА", for the reporting period.
void returnFromArchive(Session& session);
void returnMainStoreFromArchive(Session& session);
/// "Перевод  в 123", with its own test of the period.
void copyStoreFor123(Session& session);

}  // namespace ezu::exchange
