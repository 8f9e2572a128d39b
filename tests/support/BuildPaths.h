#pragma once

// Paths that the build knows and a test or bench needs. Each program gets the ones it uses from a
// small file that the build writes for it (morvik_build_paths in tests/CMakeLists.txt), so that no
// other file's compile depends on where the tree lies and a clone elsewhere hits the compiler cache.
namespace buildpaths {
extern const char* const ciReference;       // tests/core/data/ci-exact.tsv
extern const char* const measuresReference; // tests/core/data/measures-exact.tsv
extern const char* const checkReference;    // tests/check/data/check-cases.tsv
extern const char* const debrisCases;       // tests/check/data/debris-scope-cases.tsv
extern const char* const formerSettings;    // settings as the program wrote them before stable keys
extern const char* const program;           // the built program
extern const char* const fullDiskShim;      // the preloaded shim that fills the disk
}
