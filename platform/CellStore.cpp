/*
 * Holds text cells in chunks of RowsPerChunk rows, each chunk a row-major block of colCount_
 * cells. A cell keeps up to seven bytes inline, with the length in bytes[7], or LongTag plus a
 * 7-byte offset into arena_. At that offset the arena holds an 8-byte length followed by the text.
 * A replaced long text stays in the arena as dead bytes counted in unusedBytes_, and CompactArena
 * rewrites the arena once enough has built up. TakeRows moves the tail rows, with their long
 * texts, into a Rows object, and PutRows moves them back. Cells of rows past rowCount_ in kept
 * chunks are kept empty.
 */
#include "platform/CellStore.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Below this, unused arena bytes are not worth a pass over the cells.
constexpr std::size_t CompactFrom = std::size_t{1} << 16;

}  // namespace

CellStore::CellStore(int colCount) : colCount_(colCount) {}

void CellStore::SetRowCount(int rowCount)
{
    if (rowCount < 0)
        rowCount = 0;
    // Ceiling division: RowsPerChunk + 1 rows need two chunks, and zero rows need none.
    const std::size_t chunksNeeded = (static_cast<std::size_t>(rowCount) + RowsPerChunk - 1) / RowsPerChunk;
    while (chunks_.size() < chunksNeeded) {
        // value-initialised: every cell empty (length 0)
        chunks_.push_back(std::make_unique<Cell[]>(static_cast<std::size_t>(RowsPerChunk) * colCount_));
    }
    if (rowCount < rowCount_) {
        const std::size_t perChunk = static_cast<std::size_t>(RowsPerChunk) * colCount_;
        // Chunks dropped whole take their long texts with them, so those texts count as unused.
        for (std::size_t chunk = chunksNeeded; chunk < chunks_.size(); ++chunk)
            Forget(chunks_[chunk].get(), perChunk);
        chunks_.resize(chunksNeeded);
        // Rows that come back later must come back empty; only the last kept chunk holds any.
        const int keptRows = static_cast<int>(std::min<std::size_t>(rowCount_, chunksNeeded * RowsPerChunk));
        if (rowCount < keptRows)
            Forget(&At(0, rowCount), static_cast<std::size_t>(keptRows - rowCount) * colCount_);
        for (int row = rowCount; row < keptRows; ++row)
            for (int col = 0; col < colCount_; ++col)
                At(col, row) = Cell{};
        // Set before compacting, so CompactArena walks only the rows still in use.
        rowCount_ = rowCount;
        CompactArena();
    }
    rowCount_ = rowCount;
}

std::unique_ptr<CellStore::Cell[]> CellStore::Reshaped(const Cell* cells, int fromCols, int toCols)
{
    const int kept = std::min(fromCols, toCols);
    auto reshaped = std::make_unique<Cell[]>(static_cast<std::size_t>(RowsPerChunk) * toCols);
    // Each row copies the first min(fromCols, toCols) cells. Added columns stay value-initialised,
    // that is empty.
    for (std::size_t row = 0; row < RowsPerChunk; ++row)
        std::copy_n(&cells[row * fromCols], kept, &reshaped[row * toCols]);
    return reshaped;
}

void CellStore::SetColCount(int colCount)
{
    if (colCount < 1 || colCount == colCount_)
        return;
    for (std::unique_ptr<Cell[]>& chunk : chunks_) {
        // When narrowing, long texts in the dropped columns are counted unused before Reshaped
        // discards them.
        for (std::size_t row = 0; row < RowsPerChunk && colCount < colCount_; ++row)
            Forget(&chunk[row * colCount_ + colCount], static_cast<std::size_t>(colCount_ - colCount));
        chunk = Reshaped(chunk.get(), colCount_, colCount);
    }
    colCount_ = colCount;
    CompactArena();
}

CellStore::Cell& CellStore::At(int col, int row)
{
    return chunks_[row / RowsPerChunk][static_cast<std::size_t>(row % RowsPerChunk) * colCount_ + col];
}

const CellStore::Cell& CellStore::At(int col, int row) const
{
    return chunks_[row / RowsPerChunk][static_cast<std::size_t>(row % RowsPerChunk) * colCount_ + col];
}

std::string_view CellStore::LongText(const Cell& cell, const std::vector<char>& arena)
{
    std::uint64_t offset = 0;
    // StoreLong writes byte i as offset >> 8i, so bytes 0 to 6 hold a 56-bit offset, low byte
    // first.
    for (int i = 6; i >= 0; --i)
        offset = offset << 8 | cell.bytes[i];
    std::uint64_t length = 0;
    std::memcpy(&length, arena.data() + offset, sizeof length);
    return {arena.data() + offset + sizeof length, static_cast<std::size_t>(length)};
}

void CellStore::StoreLong(Cell& cell, std::string_view text, std::vector<char>& arena)
{
    const std::uint64_t offset = arena.size();
    const auto length = static_cast<std::uint64_t>(text.size());
    arena.resize(arena.size() + sizeof length + text.size());
    std::memcpy(arena.data() + offset, &length, sizeof length);
    std::memcpy(arena.data() + offset + sizeof length, text.data(), text.size());
    for (int i = 0; i < 7; ++i)
        cell.bytes[i] = static_cast<unsigned char>(offset >> (8 * i));
    cell.bytes[7] = LongTag;
}

void CellStore::Forget(const Cell* cells, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (cells[i].bytes[7] == LongTag)
            unusedBytes_ += sizeof(std::uint64_t) + LongText(cells[i], arena_).size();
}

std::string_view CellStore::Get(int col, int row) const
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return {};
    const Cell& cell = At(col, row);
    // A length byte other than LongTag is the inline length.
    if (cell.bytes[7] != LongTag)
        return {reinterpret_cast<const char*>(cell.bytes), cell.bytes[7]};
    return LongText(cell, arena_);
}

void CellStore::Set(int col, int row, std::string_view text)
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return;
    Cell& cell = At(col, row);
    // The dead size is measured before the cell changes, because StoreLong overwrites the offset
    // that locates the old text.
    const std::size_t replaced = cell.bytes[7] == LongTag ? sizeof(std::uint64_t) + LongText(cell, arena_).size() : 0;
    if (text.size() <= 7) {
        Cell fresh{};
        // An empty view may carry a null pointer, which memcpy must never see.
        if (!text.empty())
            std::memcpy(fresh.bytes, text.data(), text.size());
        fresh.bytes[7] = static_cast<unsigned char>(text.size());
        cell = fresh;
    } else {
        StoreLong(cell, text, arena_);
    }
    // The old long text stays in the arena. Only SetRowCount, SetColCount and TakeRows compact it.
    unusedBytes_ += replaced;
}

void CellStore::CompactArena()
{
    // Compacts only with at least CompactFrom dead bytes making up at least half the arena. With
    // an arena of 200000 bytes, 120000 dead compacts, while 80000 dead gives 160000 < 200000 and
    // does not.
    if (unusedBytes_ < CompactFrom || unusedBytes_ * 2 < arena_.size())
        return;
    // Rows past the count are empty, so the cells of the rows in use are all there is to move.
    // The one allocation comes first: a failure leaves the arena as it was.
    std::size_t used = 0;
    for (int row = 0; row < rowCount_; ++row)
        for (int col = 0; col < colCount_; ++col)
            if (const Cell& cell = At(col, row); cell.bytes[7] == LongTag)
                used += sizeof(std::uint64_t) + LongText(cell, arena_).size();
    std::vector<char> compact;
    try {
        compact.reserve(used);
    } catch (const std::bad_alloc&) {
        return;
    }
    for (int row = 0; row < rowCount_; ++row)
        for (int col = 0; col < colCount_; ++col) {
            Cell& cell = At(col, row);
            if (cell.bytes[7] == LongTag)
                StoreLong(cell, LongText(cell, arena_), compact);
        }
    arena_ = std::move(compact);
    unusedBytes_ = 0;
}

CellStore::Rows CellStore::TakeRows(int first)
{
    Rows rows;
    first = std::clamp(first, 0, rowCount_);
    rows.first_ = first;
    rows.colCount_ = colCount_;
    // Nothing to take: count_ stays 0, and PutRows returns at once for such rows.
    if (first == rowCount_)
        return rows;
    rows.count_ = rowCount_ - first;
    const int end = rowCount_;
    const std::size_t firstChunk = static_cast<std::size_t>(first) / RowsPerChunk;
    const int offset = first % RowsPerChunk;
    // A chunk that also holds rows that stay remains in the store. Its taken rows are copied into
    // a fresh chunk at the same positions, and the leading positions are left empty.
    const std::size_t keptChunks = firstChunk + (offset != 0 ? 1 : 0);
    const std::size_t perChunk = static_cast<std::size_t>(RowsPerChunk) * colCount_;

    // Everything that may fail is allocated before the store changes.
    std::size_t longBytes = 0;
    for (int row = first; row < end; ++row)
        for (int col = 0; col < colCount_; ++col)
            if (const Cell& cell = At(col, row); cell.bytes[7] == LongTag)
                longBytes += sizeof(std::uint64_t) + LongText(cell, arena_).size();
    rows.arena_.reserve(longBytes);
    rows.chunks_.reserve(chunks_.size() - firstChunk);
    if (offset != 0) {
        // The chunk shared with rows that stay is copied, without them.
        auto shared = std::make_unique<Cell[]>(perChunk);
        const std::size_t from = static_cast<std::size_t>(offset) * colCount_;
        std::copy(&chunks_[firstChunk][from], &chunks_[firstChunk][perChunk], &shared[from]);
        // Cleared in the store so rows past the new count stay empty.
        std::fill(&chunks_[firstChunk][from], &chunks_[firstChunk][perChunk], Cell{});
        rows.chunks_.push_back(std::move(shared));
    }
    for (std::size_t chunk = keptChunks; chunk < chunks_.size(); ++chunk)
        rows.chunks_.push_back(std::move(chunks_[chunk]));
    chunks_.resize(keptChunks);

    // The long texts go with their rows.
    for (int row = first; row < end; ++row)
        for (int col = 0; col < colCount_; ++col) {
            // Chunk indexes are relative to firstChunk, so index 0 is either the copied shared
            // chunk or the first chunk moved whole.
            Cell& cell = rows.chunks_[static_cast<std::size_t>(row) / RowsPerChunk - firstChunk]
                                     [static_cast<std::size_t>(row % RowsPerChunk) * colCount_ + col];
            if (cell.bytes[7] != LongTag)
                continue;
            const std::string_view text = LongText(cell, arena_);
            // The text moves to the rows' own arena. In the store it becomes dead.
            unusedBytes_ += sizeof(std::uint64_t) + text.size();
            StoreLong(cell, text, rows.arena_);
        }
    rowCount_ = first;
    CompactArena();
    return rows;
}

void CellStore::PutRows(Rows&& rows)
{
    if (rows.count_ == 0)
        return;
    // The rows fit only at their first row. SetRowCount cuts the store back or extends it with
    // empty rows to get there.
    if (rowCount_ != rows.first_)
        SetRowCount(rows.first_);
    const std::size_t firstChunk = static_cast<std::size_t>(rows.first_) / RowsPerChunk;
    const int offset = rows.first_ % RowsPerChunk;
    const int end = rows.first_ + rows.count_;

    // Everything that may fail is allocated before the store changes.
    if (rows.colCount_ != colCount_) {
        for (std::unique_ptr<Cell[]>& chunk : rows.chunks_)
            chunk = Reshaped(chunk.get(), rows.colCount_, colCount_);
        rows.colCount_ = colCount_;
    }
    const auto rowCell = [&rows, firstChunk, this](int col, int row) -> Cell& {
        return rows.chunks_[static_cast<std::size_t>(row) / RowsPerChunk - firstChunk]
                           [static_cast<std::size_t>(row % RowsPerChunk) * colCount_ + col];
    };
    std::size_t longBytes = 0;
    for (int row = rows.first_; row < end; ++row)
        for (int col = 0; col < colCount_; ++col)
            if (const Cell& cell = rowCell(col, row); cell.bytes[7] == LongTag)
                longBytes += sizeof(std::uint64_t) + LongText(cell, rows.arena_).size();
    // After these reserves, StoreLong and push_back below do not allocate.
    arena_.reserve(arena_.size() + longBytes);
    chunks_.reserve(firstChunk + rows.chunks_.size());

    // Offsets are rewritten in the taken cells to point into the store's arena, before the chunks
    // are moved in.
    for (int row = rows.first_; row < end; ++row)
        for (int col = 0; col < colCount_; ++col)
            if (Cell& cell = rowCell(col, row); cell.bytes[7] == LongTag)
                StoreLong(cell, LongText(cell, rows.arena_), arena_);
    std::size_t chunk = 0;
    // SetRowCount up to first_ keeps the chunk holding first_ when offset is nonzero. The taken
    // tail of that chunk is copied into the store's chunk, whose leading rows stay.
    if (offset != 0) {
        const std::size_t from = static_cast<std::size_t>(offset) * colCount_;
        const std::size_t perChunk = static_cast<std::size_t>(RowsPerChunk) * colCount_;
        std::copy(&rows.chunks_[0][from], &rows.chunks_[0][perChunk], &chunks_[firstChunk][from]);
        chunk = 1;
    }
    for (; chunk < rows.chunks_.size(); ++chunk)
        chunks_.push_back(std::move(rows.chunks_[chunk]));
    rowCount_ = end;
    // Leaves the rows empty, with count_ 0, so putting them again does nothing.
    rows = Rows();
}

std::size_t CellStore::Rows::Bytes() const
{
    // Whole chunks are counted, including rows not in use, plus the arena's capacity.
    return chunks_.size() * RowsPerChunk * static_cast<std::size_t>(colCount_) * sizeof(Cell) + arena_.capacity();
}

std::size_t CellStore::Bytes() const
{
    return chunks_.size() * RowsPerChunk * static_cast<std::size_t>(colCount_) * sizeof(Cell) + arena_.capacity();
}
