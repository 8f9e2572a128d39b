// The extended type against the x87 unit, bit for bit: every operation, the comparison and
// the conversions, with the three fault classes, over random operand pairs that lean towards
// the hard cases (cancellation, underflow, subnormals, overflow, ties, NaNs and infinities).
// x86-64 only: there long double is the x87 extended format, and the hardware is the reference.
//
//     extended_vs_x87 [--pairs N] [--seed S] [--threads T]
//
// Exit status 0 when every result and every fault agrees, 1 on the first differences (the
// first few are printed), 2 for a bad command line.

#include "core/Extended.h"
#include "core/WideArithmetic.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#if !(defined(__x86_64__) && defined(__GNUC__))
#error "the reference is the x87 unit of an x86-64 processor"
#endif
static_assert(sizeof(long double) == 16 && __LDBL_MANT_DIG__ == 64, "long double must be the x87 format");

namespace {

// The x87 status word's fault bits: invalid operation, division by zero, overflow.
constexpr unsigned X87Invalid = 0x01, X87ZeroDivide = 0x04, X87Overflow = 0x08;

long double ToLongDouble(Extended x)
{
    long double value = 0;
    std::memset(&value, 0, sizeof value);
    const uint64_t significand = x.Significand();
    const uint16_t signAndExponent = x.SignAndExponent();
    std::memcpy(&value, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &signAndExponent, 2);
    return value;
}

Extended FromLongDouble(long double value)
{
    uint64_t significand = 0;
    uint16_t signAndExponent = 0;
    std::memcpy(&significand, &value, 8);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return Extended::FromBits(signAndExponent, significand);
}

unsigned FaultsOf(const FloatStatus& status)
{
    return (status.Raised(FloatStatus::Invalid) ? X87Invalid : 0) |
           (status.Raised(FloatStatus::DivideByZero) ? X87ZeroDivide : 0) |
           (status.Raised(FloatStatus::Overflow) ? X87Overflow : 0);
}

void ClearX87Flags()
{
    asm volatile("fnclex" ::: "memory");
}

unsigned X87Faults()
{
    unsigned short word = 0;
    asm volatile("fnstsw %0" : "=m"(word) : : "memory");
    return word & (X87Invalid | X87ZeroDivide | X87Overflow);
}

unsigned short X87ControlWord()
{
    unsigned short word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

// One outcome: the result's bits (an extended value, a double's bits or an ordering) and faults.
struct Outcome {
    uint16_t high = 0;
    uint64_t low = 0;
    unsigned faults = 0;

    bool operator==(const Outcome&) const = default;
};

Outcome Of(Extended x, const FloatStatus& status)
{
    return {x.SignAndExponent(), x.Significand(), FaultsOf(status)};
}

Outcome Of(long double x, unsigned faults)
{
    const Extended bits = FromLongDouble(x);
    return {bits.SignAndExponent(), bits.Significand(), faults};
}

enum Operation { Add_, Subtract_, Multiply_, Divide_, Compare_, ToDouble_, FromDouble_, FromInt32_, OperationCount };
const char* const OperationNames[OperationCount] = {"add",     "subtract",  "multiply",   "divide",
                                                    "compare", "to double", "from double", "from int32"};

// The hardware's answer. Operands are loaded from volatile memory after the flags are
// cleared and the result is stored to volatile memory before they are read, which keeps the
// operation between the two.
Outcome X87(Operation operation, Extended a, Extended b)
{
    volatile long double x = ToLongDouble(a);
    volatile long double y = ToLongDouble(b);
    ClearX87Flags();
    switch (operation) {
    case Add_: {
        volatile long double r = x + y;
        return Of(r, X87Faults());
    }
    case Subtract_: {
        volatile long double r = x - y;
        return Of(r, X87Faults());
    }
    case Multiply_: {
        volatile long double r = x * y;
        return Of(r, X87Faults());
    }
    case Divide_: {
        volatile long double r = x / y;
        return Of(r, X87Faults());
    }
    case Compare_: {
        const long double p = x, q = y;
        const int order = __builtin_isunordered(p, q) ? 2 : __builtin_isless(p, q) ? -1 : __builtin_isgreater(p, q) ? 1 : 0;
        return {0, static_cast<uint64_t>(order), X87Faults()};
    }
    case ToDouble_: {
        volatile double r = x;
        return {0, std::bit_cast<uint64_t>(static_cast<double>(r)), X87Faults()};
    }
    default:
        return {};
    }
}

Outcome Soft(Operation operation, Extended a, Extended b)
{
    FloatStatus status;
    switch (operation) {
    case Add_:
        return Of(Add(a, b, status), status);
    case Subtract_:
        return Of(Subtract(a, b, status), status);
    case Multiply_:
        return Of(Multiply(a, b, status), status);
    case Divide_:
        return Of(Divide(a, b, status), status);
    case Compare_: {
        const std::partial_ordering order = Compare(a, b, status);
        const int value = order == std::partial_ordering::unordered ? 2
                          : order == std::partial_ordering::less    ? -1
                          : order == std::partial_ordering::greater ? 1
                                                                    : 0;
        return {0, static_cast<uint64_t>(value), FaultsOf(status)};
    }
    case ToDouble_: {
        const double r = a.ToDouble(status);
        return {0, std::bit_cast<uint64_t>(r), FaultsOf(status)};
    }
    default:
        return {};
    }
}

Outcome X87FromDouble(double value)
{
    volatile double x = value;
    ClearX87Flags();
    volatile long double r = x;
    return Of(r, X87Faults());
}

Outcome SoftFromDouble(double value)
{
    FloatStatus status;
    return Of(Extended::FromDouble(value, status), status);
}

Outcome X87FromInt32(int32_t value)
{
    volatile int32_t x = value;
    ClearX87Flags();
    volatile long double r = x;
    return Of(r, X87Faults());
}

Outcome SoftFromInt32(int32_t value)
{
    return Of(Extended::FromInt32(value), FloatStatus());
}

// Operands that lean towards the cases where rounding and faults are decided.
class Operands {
public:
    explicit Operands(uint64_t seed) : random_(seed) {}

    uint64_t Bits() { return random_(); }
    unsigned Below(unsigned n) { return static_cast<unsigned>(random_() % n); }

    uint64_t Significand()
    {
        const uint64_t r = Bits();
        switch (Below(11)) {
        case 8:  // a power of two, where a difference loses its leading bit
            return Extended::IntegerBit;
        case 10:  // products and quotients with a few low bits: ties below a sticky bit
            return Extended::IntegerBit | Below(16);
        case 9:
            return Extended::IntegerBit | (Bits() >> (50 + Below(14)));
        case 0:  // few significant bits: exact results and ties
            return Extended::IntegerBit | ((r >> Below(64)) << Below(64));
        case 1:  // a run of ones, next to a carry
            return ~uint64_t{0} << Below(64);
        case 2:
            return Extended::IntegerBit | (r & 0xFF);
        case 3:
            return Extended::IntegerBit | (uint64_t{1} << Below(63));
        default:
            return Extended::IntegerBit | r;
        }
    }

    Extended Special()
    {
        const bool negative = Bits() & 1;
        switch (Below(7)) {
        case 0:
            return Extended::FromParts(negative, 0, 0);
        case 1:
            return Extended::Infinity(negative);
        case 2:
            return Extended::DefaultNaN();
        case 3:  // quiet NaN with a payload
            return Extended::FromParts(negative, Extended::MaxBiasedExponent,
                                       Extended::IntegerBit | Extended::QuietBit | (Bits() >> Below(64)));
        case 4: {  // signalling NaN
            const uint64_t payload = (Bits() >> (2 + Below(62))) | 1;
            return Extended::FromParts(negative, Extended::MaxBiasedExponent, Extended::IntegerBit | payload);
        }
        case 5:
            return Extended::FromParts(negative, 0, 1);  // the smallest subnormal
        default:
            return negative ? -Extended::Largest() : Extended::Largest();
        }
    }

    Extended Subnormal()
    {
        const uint64_t significand = (Significand() & ~Extended::IntegerBit) >> Below(64);
        return Extended::FromParts(Bits() & 1, 0, significand == 0 ? 1 : significand);
    }

    int ClampExponent(int exponent) { return std::clamp(exponent, 1, Extended::MaxBiasedExponent - 1); }

    Extended Normal(int exponent) { return Extended::FromParts(Bits() & 1, ClampExponent(exponent), Significand()); }

    Extended Any()
    {
        switch (Below(16)) {
        case 0:
            return Special();
        case 1:
        case 2:
            return Subnormal();
        case 3:
            return Normal(1 + static_cast<int>(Below(140)));
        case 4:
            return Normal(Extended::MaxBiasedExponent - 1 - static_cast<int>(Below(140)));
        case 5:
        case 6:
            return Normal(1 + static_cast<int>(Below(Extended::MaxBiasedExponent - 1)));
        default:  // the range the row computation lives in
            return Normal(Extended::Bias - 1100 + static_cast<int>(Below(2200)));
        }
    }

    // A second operand chosen for the first.
    Extended Partner(Extended a)
    {
        const int e = a.BiasedExponent();
        const bool negative = Bits() & 1;
        const int near = static_cast<int>(Below(7)) - 3;
        switch (Below(12)) {
        case 0: {  // cancellation: the same magnitude up to its last bits
            const uint64_t delta = Bits() >> (40 + Below(24));
            const uint64_t significand = (Bits() & 1) ? a.Significand() + delta : a.Significand() - delta;
            // Canonical: the integer bit set exactly when the exponent is not 0.
            return Extended::FromParts(negative, e, e == 0 ? significand & ~Extended::IntegerBit
                                                           : significand | Extended::IntegerBit);
        }
        case 1:  // an exponent or two away: cancellation of the leading bits
            return Extended::FromParts(negative, ClampExponent(e + near / 2), Significand());
        case 2: {  // half a unit of a's last place, or just around it: ties of the sum
            const uint64_t significand = (Bits() & 1) ? Extended::IntegerBit : Significand();
            return Extended::FromParts(negative, ClampExponent(e - 63 - static_cast<int>(Below(4))), significand);
        }
        case 3:  // the product near the subnormal range
            return Normal(2 * Extended::Bias - e - (Extended::Bias - 70) + near * 20 - static_cast<int>(Below(70)));
        case 4:  // the product near overflow
            return Normal(Extended::MaxBiasedExponent + Extended::Bias - e + near);
        case 5:  // the quotient near the subnormal range
            return Normal(e + Extended::Bias - near * 20 + static_cast<int>(Below(70)));
        case 6:  // the quotient near overflow
            return Normal(e + Extended::Bias - Extended::MaxBiasedExponent - near);
        case 7:
            return Any();
        case 8:
            return a;
        default:
            return Normal(e + near * 10);
        }
    }

    double Double()
    {
        uint64_t bits = Bits();
        switch (Below(6)) {
        case 0:  // subnormal
            bits &= (uint64_t{1} << 63) | ((uint64_t{1} << 52) - 1);
            break;
        case 1:  // infinity or NaN
            bits |= uint64_t{0x7FF} << 52;
            if ((bits & ((uint64_t{1} << 52) - 1)) == 0)
                bits |= Below(2);
            if (Below(3) == 0)
                bits &= ~((uint64_t{1} << 52) - 1) | (Bits() >> 40);
            break;
        case 2:
            bits &= uint64_t{1} << 63;  // a zero
            break;
        default:
            break;
        }
        return std::bit_cast<double>(bits);
    }

    int32_t Int32()
    {
        switch (Below(4)) {
        case 0:
            return static_cast<int32_t>(static_cast<int64_t>(Below(5)) - 2 + (Below(2) ? INT32_MIN + 2 : INT32_MAX - 2));
        case 1:
            return static_cast<int32_t>(Below(2000)) - 1000;
        default:
            return static_cast<int32_t>(static_cast<uint32_t>(Bits()));
        }
    }

private:
    std::mt19937_64 random_;
};

struct Tally {
    std::atomic<uint64_t> compared[OperationCount] = {};
    std::atomic<uint64_t> faults[OperationCount] = {};
    std::atomic<uint64_t> differences{0};
    std::mutex printing;
};

void Report(Tally& tally, Operation operation, Extended a, Extended b, const Outcome& soft, const Outcome& x87)
{
    if (tally.differences.fetch_add(1) >= 10)
        return;
    const std::lock_guard<std::mutex> lock(tally.printing);
    std::printf("DIFFERENCE %s: a %04x:%016llx b %04x:%016llx\n  type %04x:%016llx faults %x\n  x87  %04x:%016llx faults %x\n",
                OperationNames[operation], a.SignAndExponent(), static_cast<unsigned long long>(a.Significand()),
                b.SignAndExponent(), static_cast<unsigned long long>(b.Significand()), soft.high,
                static_cast<unsigned long long>(soft.low), soft.faults, x87.high,
                static_cast<unsigned long long>(x87.low), x87.faults);
}

void Check(Tally& tally, Operation operation, Extended a, Extended b, const Outcome& soft, const Outcome& x87,
           uint64_t counts[], uint64_t faultCounts[])
{
    ++counts[operation];
    faultCounts[operation] += x87.faults != 0;
    if (!(soft == x87)) [[unlikely]]
        Report(tally, operation, a, b, soft, x87);
}

void Run(uint64_t pairs, uint64_t seed, Tally& tally)
{
    Operands operands(seed);
    uint64_t counts[OperationCount] = {};
    uint64_t faultCounts[OperationCount] = {};
    for (uint64_t i = 0; i < pairs && tally.differences.load(std::memory_order_relaxed) == 0; ++i) {
        const Extended a = operands.Any();
        const Extended b = operands.Below(3) == 0 ? operands.Any() : operands.Partner(a);
        for (int op = Add_; op <= Compare_; ++op) {
            const auto operation = static_cast<Operation>(op);
            const Outcome soft = Soft(operation, a, b);
            Check(tally, operation, a, b, soft, X87(operation, a, b), counts, faultCounts);
            // Every result also rounded to double, the step the row computation ends with.
            if (operation != Compare_) {
                const Extended result = Extended::FromBits(static_cast<uint16_t>(soft.high), soft.low);
                Check(tally, ToDouble_, result, result, Soft(ToDouble_, result, result),
                      X87(ToDouble_, result, result), counts, faultCounts);
            }
        }
        const double d = operands.Double();
        Check(tally, FromDouble_, a, b, SoftFromDouble(d), X87FromDouble(d), counts, faultCounts);
        const int32_t n = operands.Int32();
        Check(tally, FromInt32_, a, b, SoftFromInt32(n), X87FromInt32(n), counts, faultCounts);
    }
    for (int op = 0; op < OperationCount; ++op) {
        tally.compared[op] += counts[op];
        tally.faults[op] += faultCounts[op];
    }
}

uint64_t Number(const char* text)
{
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(value >= 0))
        return 0;
    return static_cast<uint64_t>(value);
}

}  // namespace

int main(int argc, char** argv)
{
    uint64_t pairs = 1000000;
    uint64_t seed = 20261215;
    uint64_t threads = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "usage: %s [--pairs N] [--seed S] [--threads T]\n", argv[0]);
            return 2;
        }
        const uint64_t value = Number(argv[++i]);
        if (option == "--pairs" && value > 0)
            pairs = value;
        else if (option == "--seed")
            seed = value;
        else if (option == "--threads" && value > 0)
            threads = value;
        else {
            std::fprintf(stderr, "usage: %s [--pairs N] [--seed S] [--threads T]\n", argv[0]);
            return 2;
        }
    }
    // Precision control must be the 64-bit significand for the hardware to be the reference.
    if ((X87ControlWord() & 0x0300) != 0x0300 || (X87ControlWord() & 0x0C00) != 0) {
        std::fprintf(stderr, "the x87 unit is not set to 64-bit precision and rounding to nearest\n");
        return 2;
    }

    Tally tally;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (uint64_t t = 0; t < threads; ++t) {
        const uint64_t share = pairs / threads + (t < pairs % threads);
        workers.emplace_back([&tally, share, seed, t] { Run(share, seed * 1000003 + t, tally); });
    }
    for (std::thread& worker : workers)
        worker.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    uint64_t total = 0;
    std::printf("%-12s %15s %13s\n", "operation", "compared", "with a fault");
    for (int op = 0; op < OperationCount; ++op) {
        std::printf("%-12s %15llu %13llu\n", OperationNames[op], static_cast<unsigned long long>(tally.compared[op].load()),
                    static_cast<unsigned long long>(tally.faults[op].load()));
        total += tally.compared[op];
    }
    std::printf("%llu pairs, %llu results compared bit for bit with their faults, %s arithmetic, %llu threads, "
                "%.1f s; %llu differences\n",
                static_cast<unsigned long long>(pairs), static_cast<unsigned long long>(total),
                wide::Native ? "128-bit" : "portable", static_cast<unsigned long long>(threads), seconds,
                static_cast<unsigned long long>(tally.differences.load()));
    return tally.differences.load() == 0 ? 0 : 1;
}
