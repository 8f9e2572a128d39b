#pragma once

#include "platform/CellStore.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

// What a change did to a store of text cells, kept small enough to be taken back and made
// again on a table of millions of rows: the text each written cell held before, the rows taken
// away (moved out of the store, not copied) and the range of rows added (moved out only when
// the change is taken back). Row 0, the header, is not recorded, nor are the columns from
// recordedCols on: they hold what the program derives from the others, and computes again.
class CellChanges {
public:
    // Records the changes made to the store from its present state on.
    CellChanges(const CellStore& store, int recordedCols);

    // Before a cell of the store is set to text.
    void Writing(const CellStore& store, int col, int row, std::string_view text);
    // Before the store is cut to rowCount rows: the rows it had when the recording began are
    // taken out of it into the change (rows added since are simply dropped).
    void Shrinking(CellStore& store, int rowCount);
    // Ends the recording: the rows added since it began belong to the change.
    void Close(const CellStore& store);

    bool Empty() const;
    // Takes the change back while it is in force, and makes it again once taken back. The store
    // must be as the change (or its taking back) left it.
    void Apply(CellStore& store);
    bool InForce() const { return inForce_; }

    // The block of cells the change touched; FirstRow() > LastRow() when it touched none.
    int FirstRow() const { return firstRow_; }
    int LastRow() const { return lastRow_; }
    int FirstCol() const { return firstCol_; }
    int LastCol() const { return lastCol_; }
    // Bytes held, the rows taken away included.
    std::size_t Bytes() const;

private:
    // One cell's earlier text: up to InlineLength bytes in the entry itself, a longer one in texts_.
    struct Entry {
        int32_t row;
        uint16_t col;
        uint8_t length;
        char text[9];
    };
    static constexpr uint8_t InlineLength = 9;
    static constexpr uint8_t LongLength = 0xFF;
    static_assert(sizeof(Entry) == 16);

    struct Shrink {
        std::size_t at;  // the number of entries written before it
        int first;
        CellStore::Rows rows;  // while the change is in force
    };

    static Entry MakeEntry(int col, int row, std::string_view text, std::vector<char>& texts);
    static std::string_view TextOf(const Entry& entry, const std::vector<char>& texts);
    void Swap(CellStore& store, std::size_t index, std::vector<char>& texts);
    void Touch(int firstRow, int lastRow, int firstCol, int lastCol);

    int recordedCols_;
    int floor_;  // rows from here on were added while recording
    bool inForce_ = true;
    // In blocks: a change of millions of cells grows without copying, nor holding twice its size.
    std::deque<Entry> entries_;
    std::vector<char> texts_;
    std::vector<Shrink> shrinks_;
    int growFrom_ = 0;
    int growTo_ = 0;
    CellStore::Rows grown_;  // while the change is taken back
    int firstRow_ = 1;
    int lastRow_ = 0;
    int firstCol_ = 0;
    int lastCol_ = -1;
};
