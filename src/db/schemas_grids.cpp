#include "db/grid_cells.h"
#include "db/schemas.h"

// Section 1 of form No. 14 and the sections of form No. 62.
namespace ezu::schemas {
namespace {

constexpr int nameWidth = 100;

Schema grid(const FieldList& cells) {
    return Schema()
        .text("lpu_cod", 2)
        .add(keyOnly().only({"god_0", "kvart", "mes_0"}))
        .date("data_ras")
        .numbers(cells, 15, 2);
}

FieldList sparseCells(std::initializer_list<Span> lines, Span columns) {
    FieldList cells;
    for (const Span run : lines) cells = cells + gridCells(run, columns);
    return cells;
}

/// The result tables name a figure by two numbers, as in `r05_14`.
FieldList resultCells(std::initializer_list<std::string> firsts, std::initializer_list<std::string> seconds) {
    FieldList cells;
    for (const std::string& first : firsts) {
        for (const std::string& second : seconds) cells.push_back('r' + first + '_' + second);
    }
    return cells;
}

}  // namespace

Schema s_0_0() {
    return grid(firstGridCells()).text("lpu_name", nameWidth).text("ver", 40).number("n_por", 6);
}

Schema s_0_0a() {
    const FieldList olderForm = gridCells({13, 22}, {3, 5}) + gridCells(23, 3);
    return grid(secondGridCells() + without(olderForm, secondGridCells())).text("lpu_name", nameWidth);
}

// The figures of these two come from outside and are only carried along, by the names that both tables have.
Schema s_3_0() {
    return grid({});
}

Schema s_4_0() {
    return grid({});
}

Schema s_62_1() {
    return grid(gridCells({1, 32}, {3, 8})).texts({"nm_lpu", "nm_tip"}, nameWidth);
}

Schema s_62_11() {
    return grid(gridCells({1, 32}, {3, 6}));
}

Schema s_62_2() {
    return grid(gridCells({1, 27}, {3, 7}));
}

Schema s_62_3() {
    return grid(gridCells({1, 15}, {3, 4}));
}

Schema s_62_4() {
    return grid(gridCells({1, 23}, 3));
}

Schema s_62_5() {
    return grid(gridCells({1, 27}, {3, 7}));
}

Schema s_62_51() {
    return grid(gridCells({1, 27}, 8) + gridCells({1, 5}, {9, 11}) +
                sparseCells({1, 6, {8, 13}, 15, 17, 18, 20, 22, 23, 25, 26}, {12, 14}) +
                sparseCells({1, 3, 6, {9, 13}, {16, 18}, {21, 23}, 27}, 15) + gridCells({1, 27}, 16));
}

Schema s_62_6() {
    return grid(gridCells({1, 41}, {3, 6}));
}

// Column, then line; the two tables below name the line first.
Schema f62_r1() {
    return Schema().numbers(
        resultCells({"0", "3", "4", "5", "6", "7", "8", "9", "10", "11"}, {"02", "04", "06", "08", "10", "15", "17"}),
        6);
}

Schema f62_r2() {
    return Schema().numbers(
        resultCells({"1", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14"}, {"14", "15", "16"}), 17, 2);
}

Schema f62_r7() {
    return Schema().numbers(resultCells({"01", "02", "03", "04", "05", "15", "21", "22", "24", "27"}, {"3", "8"}), 17,
                            2);
}

Schema f62_r2_r7() {
    return Schema().text("cod", 6).text("naim", nameWidth).add(f62_r2()).add(f62_r7());
}

}  // namespace ezu::schemas
