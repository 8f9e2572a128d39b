#pragma once

#include <bit>
#include <cstdint>
#include <vector>

// A set of table rows kept as one bit per row, with a count per block of bits: a million rows
// take about 130 KB, so finding them again costs no fresh memory to speak of, and the n-th row
// of the set is found in a few steps.
class RowSet {
public:
    // Empties the set and makes room for rows 0 to rowCount - 1.
    void Reset(int rowCount);
    // Adds or removes one row; call Recount before asking by position again.
    void Set(int row, bool member);
    bool Contains(int row) const;
    void Recount();

    int Count() const { return count_; }
    // The row at position index, counted from 0 in row order.
    int At(int index) const;
    // The rows of the set before row.
    int Before(int row) const;

    template <class Visit>
    void ForEach(Visit visit) const
    {
        for (std::size_t word = 0; word < words_.size(); ++word)
            for (uint64_t bits = words_[word]; bits != 0; bits &= bits - 1)
                visit(static_cast<int>(word * 64) + std::countr_zero(bits));
    }

private:
    static constexpr int WordsPerBlock = 8;

    std::vector<uint64_t> words_;
    std::vector<int32_t> blockStart_;  // members before each block
    int count_ = 0;
};
