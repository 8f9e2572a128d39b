/*
 * Checks the chi-square, F and two-sided normal tail probabilities against reference values and at
 * the edges of their domains: one test runs a table of named cases, each computed once when the
 * array is built, and the other pins exact ones, zeros and NaNs.
 */
#include "core/TestProbabilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// The reference values are R 4.2's: pchisq(x, df, lower = FALSE), pf(f, df1, df2, lower =
// FALSE) and 2 * pnorm(-|z|), to 17 significant digits.
struct TailCase {
    const char* name;
    double computed;
    double expected;
};

TEST(TestProbabilities, AgreeWithRToTwelveDigits)
{
    const TailCase cases[] = {
        {"chi2(2) = 7.41", ChiSquareUpperP(7.41, 2), 2.4600217367638302e-02},
        {"chi2(1) = 3.84", ChiSquareUpperP(3.84, 1), 5.0043521248705224e-02},
        {"chi2(10) = 250, far tail", ChiSquareUpperP(250, 10), 5.4278339609692809e-48},
        {"chi2(30) = 15, near 1", ChiSquareUpperP(15, 30), 0.98973957208765739},
        {"F(2, 56) = 1.203", FUpperP(1.203, 2, 56), 3.0793266521673124e-01},
        {"F(2, 45.3) = 3.4, decimal df", FUpperP(3.4, 2, 45.3), 4.2096873549943743e-02},
        {"F(3, 400) = 60, far tail", FUpperP(60, 3, 400), 4.7696446321070664e-32},
        {"z = 2.31", NormalTwoSidedP(2.31), 2.0888154123902176e-02},
        {"z = -9, far tail", NormalTwoSidedP(-9), 2.2571768119076816e-19},
        {"z = 0.01", NormalTwoSidedP(0.01), 9.9202128737073680e-01},
    };
    // Comparing the ratio to 1 bounds the relative error, so 1e-12 is as strict for 5.4e-48 as for
    // 0.99; a plain difference within 1e-12 would pass any far-tail value.
    for (const TailCase& c : cases)
        EXPECT_NEAR(c.computed / c.expected, 1, 1e-12) << c.name;
}

TEST(TestProbabilities, EdgesGiveOneZeroOrNaN)
{
    EXPECT_EQ(ChiSquareUpperP(0, 3), 1);
    EXPECT_EQ(ChiSquareUpperP(Infinity, 3), 0);
    EXPECT_EQ(FUpperP(0, 2, 10), 1);
    EXPECT_EQ(FUpperP(Infinity, 2, 10), 0);
    EXPECT_EQ(NormalTwoSidedP(Infinity), 0);
    EXPECT_EQ(NormalTwoSidedP(0), 1);
    // NaN equals nothing, not even itself, so these use isnan rather than EXPECT_EQ.
    EXPECT_TRUE(std::isnan(ChiSquareUpperP(3, 0)));
    EXPECT_TRUE(std::isnan(FUpperP(3, 2, -1)));
    EXPECT_TRUE(std::isnan(NormalTwoSidedP(std::nan(""))));
}

}  // namespace
