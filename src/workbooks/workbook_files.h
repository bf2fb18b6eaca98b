#pragma once

#include <QString>

#include "app/session.h"

namespace ezu::workbooks {

/// The workbooks of one button: "f_14med_MO_12020_" + "9900" + "57" + ".xls" for organisation 57 of region 99.
struct WorkbookKind {
    /// Under the database folder.
    QString folder;
    QString stem;
    /// Of the figures. It follows neither the year in the stem nor the panel.
    Period period;

    /// All that stands before the organisation's code.
    QString prefix(const QString& regionCode) const { return stem + regionCode + "00"; }
    QString name(const QString& regionCode, const QString& code) const { return prefix(regionCode) + code + ".xls"; }
    QString relativePath(const QString& regionCode, const QString& code) const {
        return folder + '/' + name(regionCode, code);
    }
    /// The real path. Letter case plays no part, but of "p3" and "P3" the organisation's own spelling is preferred.
    QString path(const Session& session, const QString& code) const;
};

// clang-format off
inline const WorkbookKind fundExport        {"OUT_EXEL", "f_14med_MO_12018_", {"2018", "2 ", "6 "}};
inline const WorkbookKind fundSignedExport  {"INP_EXEL", "f_14med_mo_22016_", {"2018", "2 ", "6 "}};
inline const WorkbookKind fundImport        {"INP_EXEL", "f_14med_MO_22018_", {"2018", "4 ", "12"}};
inline const WorkbookKind organisationExport{"OUT_EXEL", "f_14med_MO_12020_", {"2020", "2 ", "6 "}};
inline const WorkbookKind organisationImport{"INP_EXEL", "f_14med_MO_22019_", {"2019", "4 ", "12"}};
inline const WorkbookKind fixedTemplate     {"f_14_oms", "f_14med_MO_12014_", {"2014", "2 ", "6 "}};
// clang-format on

/// Where a file waits whose name gives the import of the fixed template its organisation.
inline const QString waitingFolder = "IMPORT/EXEL";

/// Stands for the organisation's code in a template's name.
inline const QString templateCode = "XX";

/// The organisation whose figures travel through the fixed template.
inline const QString intermediateCode = "m9";
inline const QString intermediateName = "Промежуточная ЛПУ";

/// The directory's name for an organisation that only a workbook's file name has told of.
inline const QString unknownName = "    ??????     ";

/// The two characters of a file name where the organisation's code belongs; empty unless both are letters or digits.
QString codeInName(const QString& fileName);

/// Copies a loaded workbook into the archive folder, over an earlier one of its name.
void archiveWorkbook(const Session& session, const QString& path);

}  // namespace ezu::workbooks
