// Shared by the stability engine's tests: box recording, the engine stop, temporary
// folders, and the shoelace area and centroid that the hand calculations use.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "krq/frame/box_recorder.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/stability/records.hpp"

namespace krq::stability::test {

inline constexpr double pi = 3.141592653589793;
inline double rad(double d) { return d * pi / 180.0; }
inline double deg(double r) { return r * 180.0 / pi; }

// Records every box; GOGAN's texts; rule B and the reference level 0 unless a test sets
// others.
struct Boxes : frame::BoxRecorder {
  Boxes() {
    frame::set_engine({"GOGAN", "護岸の計算", frame::TextVariant::pile_and_stability});
    frame::set_rounding_mode(1);
    frame::set_reference_level(0.0);
    frame::set_reference_depth(0.0);
  }
};

// The exit code the engine ends with, or -1 when it went on; text receives the last box.
inline int stop_code(const std::function<void()>& f) {
  try {
    f();
  } catch (const frame::EngineStop& s) {
    return s.exit_code;
  }
  return -1;
}

class TempDir {
 public:
  TempDir() {
    static std::atomic<int> serial{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() /
            ("krq_stability_" + std::to_string(stamp) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  // UTF-8 lines written as CP932 with CR LF.
  std::filesystem::path write(const std::string& name, const std::vector<std::string>& lines) const {
    std::string bytes;
    for (const auto& l : lines) bytes += platform::to_cp932(l) + "\r\n";
    platform::write_bytes(path_ / name, bytes);
    return path_ / name;
  }

 private:
  std::filesystem::path path_;
};

// A polygon of the test's own, with its area and centroid by the shoelace formula.
struct Shoelace {
  double area = 0.0, cx = 0.0, cy = 0.0;
};
inline Shoelace shoelace(const std::vector<std::pair<double, double>>& p) {
  double a = 0.0, sx = 0.0, sy = 0.0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const auto [x1, y1] = p[i];
    const auto [x2, y2] = p[(i + 1) % p.size()];
    const double c = x1 * y2 - x2 * y1;
    a += c;
    sx += (x1 + x2) * c;
    sy += (y1 + y2) * c;
  }
  a /= 2.0;
  return {std::fabs(a), sx / (6.0 * a), sy / (6.0 * a)};
}

// A point table and a ring from coordinates.
inline VertexRing make_ring(PointTable& pts, const std::vector<std::pair<double, double>>& p) {
  VertexRing r;
  for (const auto& [x, y] : p) {
    pts.x.push_back(x);
    pts.y.push_back(y);
    r.push_back(pts.count() - 1);
  }
  return r;
}

}  // namespace krq::stability::test
