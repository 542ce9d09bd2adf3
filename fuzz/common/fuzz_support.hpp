// What every fuzz target shares: a folder of its own for the files a reader opens by
// name, message boxes answered silently with their default button, and the end of an
// engine (EngineStop) caught so that a clean error box counts as a clean end.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "krq/frame/engine.hpp"

namespace krq::fuzz {

// The process's own folder, made empty on first use.
const std::filesystem::path& folder();

// Writes the bytes to folder()/name and returns the path.
std::filesystem::path put(std::string_view name, const std::uint8_t* data, std::size_t size);
std::filesystem::path put(std::string_view name, std::string_view bytes);

// Removes folder()/name when it is there.
void drop(std::string_view name);

// Called first in every run: every box is answered with its default button and shown
// nowhere, and the frame's program-wide state (rounding rule, reference level and depth)
// starts from the same values, so that a run does not depend on the runs before it.
void begin();

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Runs the reader; an error box that ends the engine is a clean end. Any other exception
// leaves (the fuzzer reports it).
template <class F>
bool until_stop(F&& f) {
  try {
    f();
    return true;
  } catch (const frame::EngineStop&) {
    return false;
  }
}

// A number that left a reader must be finite: anything else is a finding.
inline void require_finite(double v, const char* what) {
  if (!std::isfinite(v)) {
    std::fprintf(stderr, "non-finite value left the reader: %s = %g\n", what, v);
    std::abort();
  }
}

template <class Range>
void require_finite_all(const Range& values, const char* what) {
  for (double v : values) require_finite(v, what);
}

}  // namespace krq::fuzz
