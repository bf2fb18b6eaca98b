#pragma once

#include <QString>

#include "platform/table/table.h"
#include "platform/ui/dialogs.h"

// How the planned volumes were carried out: from the rows of the NR file to those of `nr_00`.
namespace ezu::statistics {

/// The departments whose own rows stand between the subtotals.
enum class Departments { All, Dentistry, None };

enum class CareTypes {
    Ignored,
    /// Rows keep their type of care, and the polyclinic's subtotal is split by it.
    Shown,
    /// The subtotal's rows of adults and children are marked with a type as well.
    ShownOnCategories,
};

struct NormativeRows {
    Departments departments = Departments::All;
    CareTypes types = CareTypes::Ignored;
};

/// The rows of `input` in the order of organisation and department, from this organisation's department "100" to
/// the end of the file. Empty when it has no such department.
Records rowsFrom(const Table& input, const QString& code);

/// The statement of the organisation with which `rows` begin. `directory` is `otdlpu`.
void fillNormativeStatement(Table& statement, const Records& rows, const Table& directory, NormativeRows options,
                            Dialogs& ui);

struct NamedOrganisation {
    QString code;
    QString name;
};

/// A block of subtotals for each organisation of `rows`, named from `f14_f_lpu`, and the grand totals. Gives the last
/// organisation.
NamedOrganisation fillRegionalStatement(Table& statement, const Records& rows, const Table& organisations, Dialogs& ui);

}  // namespace ezu::statistics
