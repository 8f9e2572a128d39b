/*
 * Keeps the rows as bits, 64 to a word, and Recount builds a running member count at the start of
 * each block of eight words. At and Before start from those block counts and then walk at most a
 * block's words. Set changes bits only, so Count, At and Before stay out of date until Recount is
 * called again.
 */
#include "ui/plot/RowSet.h"

#include <algorithm>
#include <bit>

void RowSet::Reset(int rowCount)
{
    // Rounds up to whole words: rowCount 65 gives 2 words; a negative count gives none.
    words_.assign(static_cast<std::size_t>(std::max(rowCount, 0) + 63) / 64, 0);
    blockStart_.clear();
    count_ = 0;
}

void RowSet::Set(int row, bool member)
{
    const auto word = static_cast<std::size_t>(row) / 64;
    // A row past the last word grows the words only when it is added; removing it changes nothing,
    // as it is already absent.
    if (word >= words_.size()) {
        if (!member)
            return;
        words_.resize(word + 1, 0);
    }
    const uint64_t bit = uint64_t{1} << (row % 64);
    words_[word] = member ? words_[word] | bit : words_[word] & ~bit;
}

bool RowSet::Contains(int row) const
{
    const auto word = static_cast<std::size_t>(row) / 64;
    return row >= 0 && word < words_.size() && (words_[word] >> (row % 64) & 1) != 0;
}

void RowSet::Recount()
{
    blockStart_.clear();
    int count = 0;
    for (std::size_t word = 0; word < words_.size(); ++word) {
        if (word % WordsPerBlock == 0)
            blockStart_.push_back(count);
        count += std::popcount(words_[word]);
    }
    count_ = count;
}

int RowSet::At(int index) const
{
    if (index < 0 || index >= count_)
        return -1;
    // The last block that starts at or before the index, then word by word, then bit by bit.
    const auto block = std::upper_bound(blockStart_.begin(), blockStart_.end(), index) - blockStart_.begin() - 1;
    int remaining = index - blockStart_[static_cast<std::size_t>(block)];
    std::size_t word = static_cast<std::size_t>(block) * WordsPerBlock;
    for (;; ++word) {
        const int inWord = std::popcount(words_[word]);
        if (remaining < inWord)
            break;
        remaining -= inWord;
    }
    uint64_t bits = words_[word];
    for (int i = 0; i < remaining; ++i)
        bits &= bits - 1;  // drops the lowest member
    return static_cast<int>(word * 64) + std::countr_zero(bits);
}

int RowSet::Before(int row) const
{
    if (row <= 0)
        return 0;
    // Rows past the last word have every member before them; below that, blockStart_ must be
    // filled, so Recount has to follow any Reset.
    const auto word = std::min(static_cast<std::size_t>(row) / 64, words_.size());
    if (word >= words_.size())
        return count_;
    int count = blockStart_[word / WordsPerBlock];
    for (std::size_t w = word / WordsPerBlock * WordsPerBlock; w < word; ++w)
        count += std::popcount(words_[w]);
    // Row 70 gives word 1 and mask (1 << 6) - 1, counting members among rows 64 to 69.
    return count + std::popcount(words_[word] & ((uint64_t{1} << (row % 64)) - 1));
}
