#pragma once

#include <QString>

#include "app/session.h"
#include "db/submissions.h"
#include "workbooks/section_one.h"

namespace ezu::workbooks {

/// The figures of a workbook, read whole before any table is touched.
class ReceivedForm {
public:
    /// Reads sheets 4 to 8, and these cells of section 1.
    ReceivedForm(const QString& path, const SectionCells& section);

    // Each updates the records of the key, or adds them under `newName`.
    void storeCare(Session& session, const SubmissionKey& key, const QString& newName) const;
    void storeSection(Session& session, const SubmissionKey& key, const QString& newName) const;

private:
    Figures total_, basic_, outOfArea_;
    BothGrids<Figures> section_;
};

}  // namespace ezu::workbooks
