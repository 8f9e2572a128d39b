#include "ui/plot/RowSet.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace {

// Against a plain ordered set: membership, the n-th member and the count before a row, over
// blocks of bits that are empty, full and mixed.
TEST(RowSet, FindsTheNthRowAndCountsThoseBefore)
{
    constexpr int Rows = 5000;
    RowSet set;
    set.Reset(Rows);
    std::set<int> reference;
    std::mt19937 random(11);
    for (int row = 0; row < Rows; ++row) {
        const bool member = row < 700 ? false : row < 1500 ? true : random() % 3 == 0;
        set.Set(row, member);
        if (member)
            reference.insert(row);
    }
    // Changes after the first count, as edits of single rows make them.
    for (const int row : {0, 699, 1500, 4999}) {
        set.Set(row, true);
        reference.insert(row);
    }
    set.Set(1000, false);
    reference.erase(1000);
    set.Recount();

    ASSERT_EQ(set.Count(), static_cast<int>(reference.size()));
    const std::vector<int> members(reference.begin(), reference.end());
    for (int index = 0; index < set.Count(); ++index)
        ASSERT_EQ(set.At(index), members[static_cast<std::size_t>(index)]) << "index " << index;
    for (int row = 0; row <= Rows; ++row) {
        ASSERT_EQ(set.Contains(row), reference.count(row) == 1) << "row " << row;
        ASSERT_EQ(set.Before(row), static_cast<int>(std::distance(reference.begin(), reference.lower_bound(row))))
            << "row " << row;
    }
    EXPECT_EQ(set.At(set.Count()), -1);
    std::vector<int> visited;
    set.ForEach([&](int row) { visited.push_back(row); });
    EXPECT_EQ(visited, members);
}

}
