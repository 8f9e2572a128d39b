#include "app/FloatingPointSettings.h"
#include "core/EffectSizes.h"
#include "core/Format.h"
#include "core/Numbers.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <string>
#include <utility>

namespace {

#if defined(__x86_64__) || defined(__i386__)
unsigned short X87ControlWord()
{
    unsigned short controlWord = 0;
    asm volatile("fnstcw %0" : "=m"(controlWord));
    return controlWord;
}

void SetX87ControlWord(unsigned short controlWord)
{
    asm volatile("fldcw %0" : : "m"(controlWord));
}

// n1 = n2 = 1 and t 0.001: the odd result that needs the 64-bit significand and rounding to
// nearest.
std::pair<std::string, std::string> UnitSamplesThousandth()
{
    const double eta = ComputeEffectSizes::EtaSquaredStep(1, 1, ReadDecimal("0.001", '.'));
    return {FormatResult(eta), FormatResult(ComputeEffectSizes::FSquaredStep(eta))};
}

void UnsettleTheProcessor()
{
    SetX87ControlWord(static_cast<unsigned short>((X87ControlWord() & ~0x0300u) | 0x0200u));  // 53 bits
    std::fesetround(FE_UPWARD);
    std::feraiseexcept(FE_OVERFLOW | FE_DIVBYZERO);
}

// After another library has changed precision, rounding and flags, the settings bring them back.
TEST(FloatingPointSettings, RestorePrecisionRoundingAndFlags)
{
    UnsettleTheProcessor();

    EstablishFloatingPointSettings();

    EXPECT_EQ(X87ControlWord() & 0x0F00u, 0x0300u);
    EXPECT_EQ(X87ControlWord() & 0x003Fu, 0x003Fu);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    const auto [eta, f] = UnitSamplesThousandth();
    EXPECT_EQ(eta, " 1.000");
    EXPECT_EQ(f, "7537405234091.880");
}

// The effect sizes are computed in integers: the processor's settings do not reach them.
TEST(FloatingPointSettings, DoNotReachTheEffectSizes)
{
    UnsettleTheProcessor();
    const auto [eta, f] = UnitSamplesThousandth();
    const int flags = std::fetestexcept(FE_ALL_EXCEPT);
    EstablishFloatingPointSettings();
    EXPECT_EQ(eta, " 1.000");
    EXPECT_EQ(f, "7537405234091.880");
    EXPECT_EQ(flags, FE_OVERFLOW | FE_DIVBYZERO) << "the computation raised no flag of its own";
}
#endif

}
