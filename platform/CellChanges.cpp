/*
 * Records, for a CellStore, what one change did so that Apply can take it back and make it again.
 * Writing saves a cell's old text, Shrinking moves original rows out of the store, and Close notes
 * the rows added. Each must be called before the store changes, with Close called once at the end.
 * Apply then toggles between the two states: it swaps each saved text with its cell and moves the
 * shrinks' rows and the added rows in or out. Touch widens one bounding block over all of it.
 */
#include "platform/CellChanges.h"

#include <algorithm>
#include <cstring>
#include <string>

CellChanges::CellChanges(const CellStore& store, int recordedCols)
    : recordedCols_(recordedCols), floor_(store.RowCount())
{
}

CellChanges::Entry CellChanges::MakeEntry(int col, int row, std::string_view text, std::vector<char>& texts)
{
    Entry entry{};
    entry.row = row;
    entry.col = static_cast<uint16_t>(col);
    // Up to nine bytes are kept in the entry. A longer text goes to texts as an 8-byte length
    // followed by the bytes, and its offset fills entry.text. Example: a 20-byte text at offset
    // 100 grows texts by 28 bytes.
    if (text.size() <= InlineLength) {
        entry.length = static_cast<uint8_t>(text.size());
        if (!text.empty())
            std::memcpy(entry.text, text.data(), text.size());
        return entry;
    }
    const uint64_t offset = texts.size();
    const uint64_t length = text.size();
    texts.resize(texts.size() + sizeof length + text.size());
    std::memcpy(texts.data() + offset, &length, sizeof length);
    std::memcpy(texts.data() + offset + sizeof length, text.data(), text.size());
    entry.length = LongLength;
    std::memcpy(entry.text, &offset, sizeof offset);
    return entry;
}

std::string_view CellChanges::TextOf(const Entry& entry, const std::vector<char>& texts)
{
    if (entry.length != LongLength)
        return {entry.text, entry.length};
    uint64_t offset = 0;
    uint64_t length = 0;
    std::memcpy(&offset, entry.text, sizeof offset);
    std::memcpy(&length, texts.data() + offset, sizeof length);
    return {texts.data() + offset + sizeof length, static_cast<std::size_t>(length)};
}

void CellChanges::Touch(int firstRow, int lastRow, int firstCol, int lastCol)
{
    // No block yet is marked by lastRow_ < firstRow_, as the initial values 1 and 0 are.
    const bool none = lastRow_ < firstRow_;
    firstRow_ = none ? firstRow : std::min(firstRow_, firstRow);
    lastRow_ = none ? lastRow : std::max(lastRow_, lastRow);
    firstCol_ = none ? firstCol : std::min(firstCol_, firstCol);
    lastCol_ = none ? lastCol : std::max(lastCol_, lastCol);
}

void CellChanges::Writing(const CellStore& store, int col, int row, std::string_view text)
{
    // Rows added since the recording began go whole when the change is taken back.
    if (row < 1 || row >= floor_ || col < 0 || col >= recordedCols_)
        return;
    // A write that leaves the text unchanged records nothing.
    const std::string_view before = store.Get(col, row);
    if (before == text)
        return;
    entries_.push_back(MakeEntry(col, row, before, texts_));
    Touch(row, row, col, col);
}

void CellChanges::Shrinking(CellStore& store, int rowCount)
{
    // Row 0, the header, is never cut.
    rowCount = std::max(rowCount, 1);
    if (rowCount >= floor_ || rowCount >= store.RowCount())
        return;
    // Rows added during the recording are dropped first, so TakeRows below moves only original
    // rows, those from rowCount to floor_ - 1.
    if (store.RowCount() > floor_)
        store.SetRowCount(floor_);
    Touch(rowCount, floor_ - 1, 0, recordedCols_ - 1);
    // at records how many entries came before this cut, so Apply can interleave the swaps with
    // putting the rows back.
    shrinks_.push_back({entries_.size(), rowCount, store.TakeRows(rowCount)});
    // Rows from the new floor on are new if they come back, so later writes to them are not
    // recorded.
    floor_ = rowCount;
}

void CellChanges::Close(const CellStore& store)
{
    if (store.RowCount() > floor_) {
        growFrom_ = floor_;
        growTo_ = store.RowCount();
        Touch(growFrom_, growTo_ - 1, 0, recordedCols_ - 1);
    }
}

bool CellChanges::Empty() const
{
    return entries_.empty() && shrinks_.empty() && growTo_ <= growFrom_;
}

void CellChanges::Swap(CellStore& store, std::size_t index, std::vector<char>& texts)
{
    Entry& entry = entries_[index];
    // The cell's text is copied before the cell changes: setting it may move the store's texts.
    const Entry now = MakeEntry(entry.col, entry.row, store.Get(entry.col, entry.row), texts);
    // The entry now holds the cell's previous text, so the next Apply restores it.
    store.Set(entry.col, entry.row, TextOf(entry, texts_));
    entry = now;
}

void CellChanges::Apply(CellStore& store)
{
    // Each entry is swapped with its cell; the texts that entries hold afterwards are written
    // afresh, so that taking back and making again any number of times keeps one copy of each.
    std::vector<char> texts;
    texts.reserve(texts_.size());
    // Taking back runs in reverse. Rows added are moved out first. Entries are swapped from last
    // to first, and each shrink's rows are put back once the entries written after it are undone.
    if (inForce_) {
        if (growTo_ > growFrom_)
            grown_ = store.TakeRows(growFrom_);
        std::size_t next = entries_.size();
        for (auto shrink = shrinks_.rbegin(); shrink != shrinks_.rend(); ++shrink) {
            while (next > shrink->at)
                Swap(store, --next, texts);
            store.PutRows(std::move(shrink->rows));
        }
        while (next > 0)
            Swap(store, --next, texts);
    } else {
        // Making again replays forward: each cut happens after the entries that preceded it, and
        // the added rows return last.
        std::size_t next = 0;
        for (Shrink& shrink : shrinks_) {
            while (next < shrink.at)
                Swap(store, next++, texts);
            shrink.rows = store.TakeRows(shrink.first);
        }
        while (next < entries_.size())
            Swap(store, next++, texts);
        if (growTo_ > growFrom_)
            store.PutRows(std::move(grown_));
    }
    // Texts from the previous round are freed; only the ones just written are kept.
    texts_ = std::move(texts);
    inForce_ = !inForce_;
}

std::size_t CellChanges::Bytes() const
{
    // Capacities are counted, since that is what is held.
    std::size_t bytes = entries_.size() * sizeof(Entry) + texts_.capacity() + grown_.Bytes();
    for (const Shrink& shrink : shrinks_)
        bytes += sizeof(Shrink) + shrink.rows.Bytes();
    return bytes;
}
