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
    struct Cell {
        // bytes 0..6: the text when it is short, else its place in the arena; byte 7: its
        // length, or LongTag
        unsigned char bytes[8];
    };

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

    // The last rows of a store, taken out with their texts to be put back later as they were.
    // Their memory moves out of the store and back rather than being copied, all but the one
    // chunk they may share with rows that stay.
    class Rows {
    public:
        int First() const { return first_; }
        int Count() const { return count_; }
        std::size_t Bytes() const;

    private:
        friend class CellStore;
        int first_ = 0;
        int count_ = 0;
        int colCount_ = 0;
        // Chunk k holds the rows of the store's chunk first_ / RowsPerChunk + k.
        std::vector<std::unique_ptr<Cell[]>> chunks_;
        std::vector<char> arena_;
    };
    // Takes the rows from first to the end out of the store.
    Rows TakeRows(int first);
    // Puts rows taken earlier back at the end of the store, which must end where they began.
    // Columns added since come back empty; columns removed since are left out.
    void PutRows(Rows&& rows);

    // Bytes held, the arena's unused part included.
    std::size_t Bytes() const;

private:
    static constexpr unsigned char LongTag = 0xFF;
    static constexpr int RowsPerChunk = 4096;

    Cell& At(int col, int row);
    const Cell& At(int col, int row) const;
    static std::string_view LongText(const Cell& cell, const std::vector<char>& arena);
    // Appends the text to the arena and points the cell at it.
    static void StoreLong(Cell& cell, std::string_view text, std::vector<char>& arena);
    // The long texts of these cells are no longer used (they go, or move elsewhere).
    void Forget(const Cell* cells, std::size_t count);
    // Gives the unused part of the arena back once it outweighs the used part.
    void CompactArena();
    static std::unique_ptr<Cell[]> Reshaped(const Cell* cells, int fromCols, int toCols);

    int colCount_;
    int rowCount_ = 0;
    std::vector<std::unique_ptr<Cell[]>> chunks_;
    // Long texts: an 8-byte length, then the bytes, so that a cell holds any length that fits
    // in memory; one that does not fit throws std::bad_alloc and leaves the cell as it was.
    // Texts replaced or taken away are counted as unused and given back when the rows they
    // stood in go or move out, once they are the larger part.
    std::vector<char> arena_;
    std::size_t unusedBytes_ = 0;
};
