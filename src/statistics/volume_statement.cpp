/*
 * Sums the insurers' accepted or paid volumes and writes them as statement rows. A reader hides
 * the two file layouts by turning a row into seven measures, whose order matches the output
 * columns. For one organisation, its rows are summed, those asked for are listed, and the
 * subtotals follow, with dentistry apart from the rest. The regional statement sums the whole file
 * instead and opens with a row for out-of-area patients.
 */
#include "statistics/volume_statement.h"

#include "db/volumes.h"
#include "statistics/sums.h"

namespace ezu::statistics {
namespace {

/// Count and money of the polyclinic, the day hospital and the hospital, and the money in all.
using VolumeMeasures = Measures<7>;

constexpr auto outOfAreaCaption = "Иногородние граждане :";

/// Reads the accepted or the paid measures from the rows of a file.
class Reader {
public:
    /// A file of the other layout is a Failure that names a field it lacks, even when it has no rows.
    Reader(const Table& input, Volumes volumes, FileLayout layout) : sources_(sourcesOf(volumes, layout)) {
        for (const FieldList& fields : sources_) input.require(fields);
    }

    VolumeMeasures operator()(const Record& row) const {
        VolumeMeasures measures;
        // Parts are added up: with `pe` 10, `oe` 5 and `ne` 2, the later layout gives a count of
        // 17.
        for (size_t i = 0; i < sources_.size(); ++i) measures.values[i] = row.sum(sources_[i]);
        return measures;
    }

private:
    using Sources = std::array<FieldList, 7>;

    // The order is that of `columnsOf`, since place alone links a source to its column.
    static Sources sourcesOf(Volumes volumes, FileLayout layout) {
        const auto either = [layout](FieldName earlier, const FieldList& laterParts) {
            return layout == FileLayout::Earlier ? FieldList{earlier} : laterParts;
        };
        if (volumes == Volumes::Paid) {
            return {either("n56", {"npe", "noe", "nne"}), {"n57"}, {"n58"}, {"n59"}, {"n60"}, {"n61"}, {"n62"}};
        }
        // The last measure has no field of its own here and is added up: `r2` 100, `r4` 50 and
        // `r6` 30 give 180. For paid volumes it is read from `n62`.
        return {either("r1", {"pe", "oe", "ne"}),
                {"r2"},
                either("r3", {"r3d", "r3u"}),
                {"r4"},
                either("r5", {"r5s", "r5u"}),
                {"r6"},
                {"r2", "r4", "r6"}};
    }

    Sources sources_;
};

// Brief accepted rows have six columns, so the seventh measure is not written. Paid rows have
// seven either way.
FieldList columnsOf(Volumes volumes, Totals totals) {
    if (volumes == Volumes::Paid) return fieldsNamed("n56 n57 n58 n59 n60 n61 n62");
    return fieldsNamed(totals == Totals::Full ? "r1 r2 r3 r4 r5 r6 r7" : "r1 r2 r3 r4 r5 r6");
}

// Keeps the rows of one insurer together within an organisation, on which the naming in
// `appendListed` depends.
Order keyOrder(const Table& input) {
    return input.by({"n4", "n1", "otd_cod"});
}

bool isOutOfArea(const Record& row) {
    return row.trimmed("n1").isEmpty() && row.trimmed("otd_cod").isEmpty() && row.trimmed("kateg").isEmpty();
}

class VolumeSums {
public:
    // A row counts in one group or the other, so " ИТОГО :" holds everything but dentistry.
    // Out-of-area rows, with a blank `kateg`, fall under all patients there.
    void add(const Record& row, const VolumeMeasures& measures) {
        const auto category = categories.indexOf(row.text("kateg"));
        if (category) (row.text("otd_cod") == care::dentistry ? dentistry_ : others_)[*category] += measures;
    }

    /// The rows take the period of the file's first row, whichever organisation it belongs to.
    void appendTo(Table& statement, const Table& input, const QString& code, Volumes volumes, Totals totals) const {
        const auto appendGroup = [&](const QString& caption, const ByCategory<7>& sums) {
            for (const Category category : {AllPatients, Adults, Children}) {
                const Record row = statement.append();
                row.copyFrom(keyOrder(input).first(), volumeFields::period());
                row.set("kateg", categories[category]);
                if (category == AllPatients) row.set("n1_nam", caption);
                if (totals == Totals::Full) row.set("n4", code);
                sums[category].writeTo(row, columnsOf(volumes, totals));
            }
        };
        if (totals == Totals::Full) {
            appendGroup(volumes == Volumes::Accepted ? " Стоматология :" : " Стоматология:", dentistry_);
        }
        appendGroup(" ИТОГО :", others_);
    }

private:
    ByCategory<7> dentistry_{}, others_{};
};

QString insurerName(const Settings& settings, const QString& code) {
    // Only these codes are named from the settings, with "СМО 56" when "56" has no entry there;
    // another code is shown as it is.
    const QStringList regionalInsurers{"56", "58", "59", "60", "61"};
    return regionalInsurers.contains(code) ? settings.text("insurers/" + code, "СМО " + code) : code;
}

/// A listed row carries both its accepted and its paid figures.
void appendListed(Table& statement, const Table& input, const Records& rows, VolumeRows options,
                  const Settings& settings) {
    const Reader accepted(input, Volumes::Accepted, options.fileLayout);
    const Reader paid(input, Volumes::Paid, options.fileLayout);
    QString insurer;
    for (const Record& source : rows) {
        if (options.listed == Listed::OutOfArea && !isOutOfArea(source)) continue;
        const Record row = statement.append();
        row.copyFrom(source, volumeFields::period() + FieldList{"n1", "otd_cod", "kateg"});
        accepted(source).writeTo(row, columnsOf(Volumes::Accepted, Totals::Brief));
        paid(source).writeTo(row, columnsOf(Volumes::Paid, Totals::Brief));

        // The name stands only on an insurer's first row. The comparison starts from an empty
        // code, so leading rows without an insurer get no name here.
        if (source.trimmed("n1") != insurer) {
            insurer = source.trimmed("n1");
            row.set("n1_nam", insurerName(settings, insurer));
        }
        // With `ByInsurer` the out-of-area rows are listed too, but without the caption.
        if (options.listed != Listed::ByInsurer && isOutOfArea(source)) row.set("n1_nam", QString(outOfAreaCaption));
    }
}

}  // namespace

void fillVolumeStatement(Table& statement, const Table& input, const QString& code, VolumeRows options,
                         const Settings& settings, Dialogs& ui) {
    const Reader read(input, options.volumes, options.fileLayout);
    // A blank code selects nothing, and the subtotals are then written as zeros.
    const Records rows = code.trimmed().isEmpty() ? Records() : keyOrder(input).findAll({code});
    VolumeSums sums;
    int count = 0;
    for (const Record& row : rows) {
        ui.msg(++count);
        sums.add(row, read(row));
    }
    // Listed before the subtotals so that these stand below. The sums already cover the rows that
    // the listing leaves out.
    if (options.listed != Listed::None) appendListed(statement, input, rows, options, settings);
    sums.appendTo(statement, input, code, options.volumes, options.totals);
}

void fillRegionalPaidStatement(Table& statement, const Table& input, const QString& code, Dialogs& ui) {
    const Reader read(input, Volumes::Paid, FileLayout::Later);
    VolumeSums sums;
    VolumeMeasures outOfArea;
    int count = 0;
    // File order will do, as only sums are taken.
    for (const Record& row : input.records()) {
        ui.msg(++count);
        const VolumeMeasures measures = read(row);
        sums.add(row, measures);
        // An extra sum for the opening row: the same figures stay in the " ИТОГО :" group as well.
        if (isOutOfArea(row)) outOfArea += measures;
    }
    const Record row = statement.append();
    row.set("n4", code);
    row.set("n1_nam", QString(outOfAreaCaption));
    outOfArea.writeTo(row, columnsOf(Volumes::Paid, Totals::Full));
    sums.appendTo(statement, input, code, Volumes::Paid, Totals::Full);
}

}  // namespace ezu::statistics
