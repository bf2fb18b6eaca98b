/*
 * Opens an Excel file, reads and changes single cells by address, and writes the file back.
 * Loading unpacks the compound file, parses its workbook stream and keeps globals, shared strings
 * and sheets in memory. Reads and writes turn addresses that count from 1 into positions from 0
 * and pass them to biff::Sheet. Saving joins the parts into a new stream and puts it in the place
 * of the old one, so other entries of the compound file survive. Faults of the format code pass
 * through namingFile, which adds the path.
 */
#include "platform/xls/workbook.h"

#include <QDir>
#include <algorithm>
#include <cmath>

#include "platform/files/files.h"
#include "platform/xls/compound_file.h"
#include "platform/xls/sheet.h"

namespace ezu {
namespace {

// 32 MiB, the limit passed on when the file is read.
constexpr qint64 largestWorkbook = 32 << 20;
constexpr double largestNumber = 1e30;

// Compares the name without regard to case. The result is a reference into the root, through which
// save replaces the stream.
QByteArray& workbookStream(biff::CompoundEntry& root) {
    const auto stream = std::ranges::find_if(
        root.children, [](const biff::CompoundEntry& entry) { return qstricmp(entry.name.c_str(), "Workbook") == 0; });
    if (stream == root.children.end()) biff::damaged();
    return stream->content;
}

biff::Position positionOf(CellAddress cell) {
    return {cell.row - 1, cell.column - 1};
}

}  // namespace

struct Workbook::Content {
    QString path;
    biff::CompoundEntry root;
    biff::Substream globals;
    std::vector<QString> sharedStrings;
    std::vector<biff::Sheet> sheets;

    [[noreturn]] void fail(const QString& reason) const {
        throw Failure(QString("Файл %1: %2").arg(QDir::toNativeSeparators(path), reason));
    }

    // Runs the work and hands its result on; a biff::Fault, which knows no file, becomes a Failure
    // that names it.
    template <typename Work>
    auto namingFile(Work work) const {
        try {
            return work();
        } catch (const biff::Fault& fault) {
            fail(fault.text());
        }
    }

    void load() {
        root = biff::readCompoundFile(readFile(path, largestWorkbook));
        biff::Stream stream = biff::Stream::parse(workbookStream(root));
        globals = std::move(stream.globals);
        sharedStrings = biff::readSharedStrings(globals);
        size_t cells = 0;
        for (biff::Substream& records : stream.sheets) {
            // The limit is for the whole workbook, so the counts are added up. Sheet enforces the
            // same limit alone, which stops a single huge sheet while it is still being sorted.
            cells += sheets.emplace_back(std::move(records)).cellCount();
            if (cells > biff::Sheet::mostCells) biff::tooManyCells();
        }
    }

    biff::Sheet& sheet(int position) {
        if (position < 1 || position > std::ssize(sheets)) {
            fail(QString("в книге нет листа №%1 (всего листов: %2). Возьмите книгу нужной формы.")
                     .arg(position)
                     .arg(sheets.size()));
        }
        return sheets[position - 1];
    }

    biff::Sheet::Content read(CellAddress cell) {
        return namingFile([&] { return sheet(cell.sheet).content(positionOf(cell), sharedStrings); });
    }

    void write(CellAddress cell, const biff::Sheet::Content& value) {
        biff::Sheet& target = sheet(cell.sheet);
        // The format is looked up before the old cell is replaced, so the new one looks the same.
        // An absent cell takes its row's or column's format.
        namingFile([&] { target.set(positionOf(cell), value, target.formatAt(positionOf(cell))); });
    }
};

Workbook::Workbook(const QString& path) : content_(new Content{path}) {
    content_->namingFile([this] { content_->load(); });
}

// Defaulted here and not in the header, because the unique_ptr needs the complete Content to
// destroy it.
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook::~Workbook() = default;

const QString& Workbook::path() const {
    return content_->path;
}

void Workbook::requireSheets(int count) const {
    // Called just for its check: a count of 3 passes if a third sheet exists.
    content_->sheet(count);
}

Decimal Workbook::number(CellAddress cell) const {
    const auto value = content_->read(cell);
    if (const auto* text = std::get_if<QString>(&value)) return Decimal::leadingNumber(*text);
    const auto* number = std::get_if<double>(&value);
    if (!number) return {};
    // Written as a negation so that NaN, which compares false with everything, is refused too.
    if (!(std::abs(*number) < largestNumber)) {
        content_->fail(QString("на листе №%1 в строке %2, столбце %3 слишком большое число. Исправьте его.")
                           .arg(cell.sheet)
                           .arg(cell.row)
                           .arg(cell.column));
    }
    return Decimal::fromDouble(*number);
}

QString Workbook::text(CellAddress cell) const {
    const auto value = content_->read(cell);
    const auto* text = std::get_if<QString>(&value);
    return text ? *text : QString();
}

void Workbook::set(CellAddress cell, const Decimal& number) {
    content_->write(cell, number.toDouble());
}

void Workbook::set(CellAddress cell, const QString& text) {
    content_->write(cell, text);
}

void Workbook::save() const {
    writeFile(path(), content_->namingFile([this] {
        // Starts from a copy of the globals, so the workbook can be changed and saved again
        // afterwards.
        biff::Stream stream{content_->globals};
        for (const biff::Sheet& sheet : content_->sheets) stream.sheets.push_back(sheet.records());
        workbookStream(content_->root) = stream.bytes();
        return biff::compoundFileOf(content_->root);
    }));
}

}  // namespace ezu
