#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "platform/files/files.h"
#include "platform/xls/new_workbook.h"
#include "platform/xls/workbook.h"
#include "target.h"

namespace ezu {
namespace {

void openSet600CellsAndSave(benchmark::State& state) {
    constexpr int sheetCount = 8;
    const QTemporaryDir folder;
    const QString path = folder.filePath("book.xls");
    std::vector<SheetDesign> sheets(sheetCount);
    for (int number = 0; SheetDesign & sheet : sheets) {
        sheet.name = QString::number(++number);
        for (int row = 1; row <= 40; ++row) {
            sheet.boxes.push_back({row, 1, CellStyle::Caption, "Наименование показателя"});
            for (int column = 2; column <= 14; ++column) sheet.boxes.push_back({row, column, CellStyle::Figure});
        }
    }
    writeFile(path, newWorkbook(sheets));

    targetTime(state, std::chrono::milliseconds(20));
    for (auto _ : state) {
        Workbook book(path);
        for (int i = 0; i < 600; ++i) book.set({1 + i % sheetCount, 1 + i / 15, 2 + i % 13}, i * 1.01_d);
        book.save();
    }
}
BENCHMARK(openSet600CellsAndSave)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ezu
