#include "app/FloatingPointSettings.h"

#include <cfenv>

void EstablishFloatingPointSettings()
{
#if defined(__x86_64__) || defined(__i386__)
    // x87 control word: precision control 11 (64-bit significand), rounding 00 (to nearest),
    // all six exceptions masked.
    unsigned short controlWord = 0;
    asm volatile("fnstcw %0" : "=m"(controlWord));
    controlWord = static_cast<unsigned short>((controlWord & ~0x0F00u) | 0x0300u | 0x003Fu);
    asm volatile("fldcw %0" : : "m"(controlWord));
#endif
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
}
