#pragma once

#include "db/submissions.h"
#include "support/installation.h"

namespace ezu::exchange {

inline const Period june{"2020", "2 ", "6 "};
inline const Period march{"2020", "1 ", "3 "};

/// A submission in which every field holds a value of its own, so that a lost or swapped one shows.
inline Record addFullSubmission(Table& table, const QString& code, int seed, const Period& period = june) {
    const Record record = table.append();
    int value = seed * 1000;
    for (const Field& field : table.schema().fields()) {
        ++value;
        if (field.type == FieldType::Number) record.set(field.name, Decimal::fromUnits(value * 100 + 25, 2));
        if (field.type == FieldType::Text) record.set(field.name, "Ё" + QString::number(value));
        if (field.type == FieldType::Date) record.set(field.name, QDate(2019, 1, 1).addDays(value % 365));
    }
    SubmissionKey{code, period}.writeTo(record);
    if (table.schema().has("lpu_name")) record.set("lpu_name", QString("Больница %1").arg(seed));
    return record;
}

/// The names of those of the fields in which the two differ.
inline QStringList differences(const Record& first, const Record& second, const FieldList& fields) {
    QStringList names;
    for (const FieldName field : fields) {
        if (first.value(field) != second.value(field)) names << field.text();
    }
    return names;
}

inline Box success(Icon icon, const QString& title, int timeout = 0) {
    return {"ЗАПРОС ОБРАБОТАН УСПЕШНО:", icon, title, timeout};
}

}  // namespace ezu::exchange
