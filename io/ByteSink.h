#pragma once

#include <functional>
#include <string_view>

// Takes the bytes of a file as a writer makes them, a large piece at a time: a file on the
// disk, a file being made for later, or memory.
using ByteSink = std::function<void(std::string_view bytes)>;
