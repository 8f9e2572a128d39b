// Read before every C++ file of the project (the compiler's forced include, set in
// CMakeLists.txt), so that every file sees Boost.Math configured alike.
#pragma once

// A file built without Boost's headers cannot use Boost.Math either.
#if __has_include(<boost/math/tools/config.hpp>)
#include <boost/math/tools/config.hpp>

// Boost.Math's tables as static arrays rather than constexpr ones, the form it takes for compilers
// without constexpr tables: GCC copies a constexpr table onto the stack at each lookup, 2.7 kB
// for one factorial, and the incomplete beta behind every p looks one up at each term of its
// series. The values are the same, and no table is read in a constant expression here.
#undef BOOST_MATH_HAVE_CONSTEXPR_TABLES
#undef BOOST_MATH_CONSTEXPR_TABLE_FUNCTION
#define BOOST_MATH_CONSTEXPR_TABLE_FUNCTION
#endif
