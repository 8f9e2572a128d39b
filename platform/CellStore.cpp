#include "platform/CellStore.h"

#include <algorithm>
#include <cstring>

CellStore::CellStore(int colCount) : colCount_(colCount) {}

void CellStore::SetRowCount(int rowCount)
{
    if (rowCount < 0)
        rowCount = 0;
    const std::size_t chunksNeeded = (static_cast<std::size_t>(rowCount) + RowsPerChunk - 1) / RowsPerChunk;
    while (chunks_.size() < chunksNeeded) {
        // value-initialised: every cell empty (length 0)
        chunks_.push_back(std::make_unique<Cell[]>(static_cast<std::size_t>(RowsPerChunk) * colCount_));
    }
    if (rowCount < rowCount_) {
        chunks_.resize(chunksNeeded);
        // Rows that come back later must come back empty; only the last kept chunk holds any.
        const int keptRows = static_cast<int>(std::min<std::size_t>(rowCount_, chunksNeeded * RowsPerChunk));
        for (int row = rowCount; row < keptRows; ++row)
            for (int col = 0; col < colCount_; ++col)
                At(col, row) = Cell{};
    }
    rowCount_ = rowCount;
}

void CellStore::SetColCount(int colCount)
{
    if (colCount < 1 || colCount == colCount_)
        return;
    const int kept = std::min(colCount, colCount_);
    for (std::unique_ptr<Cell[]>& chunk : chunks_) {
        auto reshaped = std::make_unique<Cell[]>(static_cast<std::size_t>(RowsPerChunk) * colCount);
        for (std::size_t row = 0; row < RowsPerChunk; ++row)
            std::copy_n(&chunk[row * colCount_], kept, &reshaped[row * colCount]);
        chunk = std::move(reshaped);
    }
    colCount_ = colCount;
}

CellStore::Cell& CellStore::At(int col, int row)
{
    return chunks_[row / RowsPerChunk][static_cast<std::size_t>(row % RowsPerChunk) * colCount_ + col];
}

const CellStore::Cell& CellStore::At(int col, int row) const
{
    return chunks_[row / RowsPerChunk][static_cast<std::size_t>(row % RowsPerChunk) * colCount_ + col];
}

std::string_view CellStore::Get(int col, int row) const
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return {};
    const Cell& cell = At(col, row);
    if (cell.bytes[7] != LongTag)
        return {reinterpret_cast<const char*>(cell.bytes), cell.bytes[7]};
    std::uint64_t offset = 0;
    for (int i = 6; i >= 0; --i)
        offset = offset << 8 | cell.bytes[i];
    std::uint64_t length = 0;
    std::memcpy(&length, arena_.data() + offset, sizeof length);
    return {arena_.data() + offset + sizeof length, static_cast<std::size_t>(length)};
}

void CellStore::Set(int col, int row, std::string_view text)
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return;
    Cell& cell = At(col, row);
    if (text.size() <= 7) {
        Cell fresh{};
        // An empty view may carry a null pointer, which memcpy must never see.
        if (!text.empty())
            std::memcpy(fresh.bytes, text.data(), text.size());
        fresh.bytes[7] = static_cast<unsigned char>(text.size());
        cell = fresh;
        return;
    }
    const std::uint64_t offset = arena_.size();
    const auto length = static_cast<std::uint64_t>(text.size());
    arena_.resize(arena_.size() + sizeof length + text.size());
    std::memcpy(arena_.data() + offset, &length, sizeof length);
    std::memcpy(arena_.data() + offset + sizeof length, text.data(), text.size());
    for (int i = 0; i < 7; ++i)
        cell.bytes[i] = static_cast<unsigned char>(offset >> (8 * i));
    cell.bytes[7] = LongTag;
}
