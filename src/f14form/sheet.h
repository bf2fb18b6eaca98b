#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "db/expected_values.h"
#include "platform/table/record.h"

namespace ezu::f14form {

/// Whose record a form shows: one organisation's (`f14_med`) or the fund's (`f14_med_foms`).
enum class Side { Organisation, Fund };

/// One row of a sheet. The screen and the printed form are both drawn from these rows.
struct Line {
    enum class Kind {
        Figure,     ///< typed by the user; a row without a field has no box
        Total,      ///< a read-only sum of other lines
        Count,      ///< a figure that lives in `norm` instead of the record
        Signature,  ///< a name, telephone or date; `unit` is the hint beside its box
        Heading,
        Norm,  ///< an expected value that belongs to no line of the sheet
    };

    QString code;
    QString caption;
    QString unit;
    FieldName field;
    std::optional<Like> norm;  ///< the expected value shown beside the line
    Kind kind = Kind::Figure;

    /// "из них", "в том числе" and their continuations begin with a small letter.
    bool isSubLine() const;
    /// Whether the user types into a field of the record here.
    bool isTyped() const { return !field.isEmpty() && kind != Kind::Total; }
};

Line total(const QString& code, const QString& caption, FieldName field);
Line count(const QString& caption, std::optional<Like> variable);
Line signature(const QString& caption, FieldName field, const QString& hint = {});
Line heading(const QString& caption);
Line footNorm(Like variable);

/// Bed use of a hospital sheet: days per bed, patients per bed and days per patient.
struct Ratios {
    FieldName days, beds, patients;
    std::array<QString, 3> captions;
};

struct Sheet {
    QString section;  ///< what print layouts call it
    QString tab;
    QString title;
    QString heading;
    std::vector<Line> lines;
    bool hasNormColumn = false;
    std::optional<Ratios> ratios;
    /// Brings the sheet's totals up to date.
    void (*computeTotals)(const Record&) = nullptr;
};

/// The pages of a form count from 0, blank ones included.
inline constexpr int pageCount = 8;
inline constexpr int hospitalPage = 0;
using Sheets = std::array<Sheet, pageCount>;

// The layouts word and number the same fields differently, so each has a table of its own.
Sheets currentSheets(Side side);
Sheets olderSheets(Side side);
Sheets eightSheets();

Sheets withoutNorms(Sheets sheets, const std::vector<Like>& variables);

/// Texts that all layouts share.
namespace texts {
inline const QString hospitalTitle = "Форма №14-Мед ----->  С Т А Ц И О Н А Р   ";
inline const QString polyclinicTitle = "Форма №14-Мед ----->  П О Л И К Л И Н И К А  ";
inline const QString dentistryTitle = "Форма №14-Мед ----->  С Т О М А Т О Л О Г И Я ";
inline const QString dayHospitalTitle = "Форма №14-Мед ----->  ДНЕВНЫЕ СТАЦИОНАРЫ ВСЕХ ТИПОВ";

inline const QString hospitalHeading =
    "I. Основные показатели деятельности медицинских  организаций по оказанию медицинской помощи в условиях стационара.";
inline const QString polyclinicHeading =
    "I I. Основные показатели деятельности по оказанию медицинской  помощи в условиях амбулаторно-поликлинических  учреждений (за исключением стоматологичнских) ";
inline const QString dentistryHeading =
    " III. Основные показатели деятельности медицинских  организаций по оказанию стоматологической помощи  :";
inline const QString dayHospitalHeading =
    "Основные показатели деятельности медицинских организаций по оказанию медицинской помощи в условиях дневных стационаров всех типов:";

inline const QString costGiven = "Стоимость оказанной медицинской помощи по ОМС, рублей:";
inline const QString costPaid = "Стоимость оплаченной  медицинской помощи по ОМС, рублей:";
inline const QString appeals = "Кол-во обращений по заболеваниям(ед)-";
inline const QString appealsInFull = appeals + "одно обращение по заб.включает сумму посещений по данному заб.:";
}  // namespace texts

}  // namespace ezu::f14form
