#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// Text cells of a grid, compact enough for millions of rows: eight bytes a cell, texts of up
// to seven bytes stored in the cell itself, longer ones in a shared arena. Rows live in
// fixed-size chunks, so adding a row never moves the existing ones.
class CellStore {
public:
    explicit CellStore(int colCount);

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    // Growing adds empty rows; shrinking forgets the rows past the new count.
    void SetRowCount(int rowCount);
    // Columns added at the right are empty; removed ones are forgotten. Texts stay where they are.
    void SetColCount(int colCount);

    // The view stays valid until the store is next changed.
    std::string_view Get(int col, int row) const;
    void Set(int col, int row, std::string_view text);

private:
    struct Cell {
        // bytes 0..6: the text when it is short; byte 7: its length, or LongTag
        unsigned char bytes[8];
    };
    static constexpr unsigned char LongTag = 0xFF;
    static constexpr int RowsPerChunk = 4096;

    Cell& At(int col, int row);
    const Cell& At(int col, int row) const;

    int colCount_;
    int rowCount_ = 0;
    std::vector<std::unique_ptr<Cell[]>> chunks_;
    // Long texts: an 8-byte length, then the bytes, so that a cell holds any length that fits
    // in memory; one that does not fit throws std::bad_alloc and leaves the cell as it was. Replaced texts are not reclaimed; only
    // hand edits of long cells leave such garbage.
    std::vector<char> arena_;
};
