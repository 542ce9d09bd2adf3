// ZEPHAL.KEK as the results dialog reads it: the engine's own judgement of each check, which
// the report's verdicts must repeat.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "pile_chain.hpp"

namespace krq::pile_reaction_report::test {

struct KekBearing {
  std::array<int, 2> pull{};           // per case: nonzero checked for pull-out
  std::array<double, 4> push{};        // N + W, Ra (normal), N + W, Ra (seismic)
  std::array<double, 4> pulled{};      // |N|, Ra, |N|, Ra
  bool ok(int c) const {
    const auto& v = pull[static_cast<std::size_t>(c)] != 0 ? pulled : push;
    return v[static_cast<std::size_t>(2 * c)] <= v[static_cast<std::size_t>(2 * c + 1)];
  }
};

struct Kek {
  int piles = 0;
  int joint_method = 0;
  std::vector<KekBearing> bearing;
  std::vector<std::array<double, 4>> negative;  // Ra, R_nf, Ra, P_steel
  std::array<int, 4> limit_checks{};
  // Per pile the five joint lines (kinds, then four value lines of four values each).
  std::vector<std::array<std::array<double, 4>, 5>> joint;
};

inline Kek read_kek(const PileChain& chain) {
  const auto lines = chain.data_lines("ZEPHAL.KEK");
  Kek k;
  if (lines.size() < 2 || lines[0].size() < 5) {
    ADD_FAILURE() << "ZEPHAL.KEK is not there";
    return k;
  }
  std::size_t at = 0;
  auto next = [&]() -> const std::vector<std::string>& {
    static const std::vector<std::string> none;
    return at < lines.size() ? lines[at++] : none;
  };
  auto real = [](const std::vector<std::string>& l, std::size_t i) {
    return i < l.size() ? num(l[i]) : 0.0;
  };
  const auto& head = next();
  k.piles = std::stoi(head[2]);
  k.joint_method = std::stoi(head[3]);
  next();  // the pile kind's name
  for (int p = 0; p < k.piles * 4 + 1; ++p) next();  // stresses and the head displacement
  for (int p = 0; p < k.piles; ++p) {
    KekBearing b;
    const auto& a = next();
    b.pull = {static_cast<int>(real(a, 0)), static_cast<int>(real(a, 1))};
    const auto& push = next();
    const auto& pull = next();
    for (std::size_t i = 0; i < 4; ++i) {
      b.push[i] = real(push, i);
      b.pulled[i] = real(pull, i);
    }
    k.bearing.push_back(b);
  }
  for (int p = 0; p < k.piles; ++p) {
    const auto& a = next();
    const auto& b = next();
    k.negative.push_back({real(a, 0), real(a, 1), real(b, 0), real(b, 1)});
  }
  if (k.joint_method != 1) {
    const auto& sw = next();
    for (std::size_t i = 0; i < 4; ++i) k.limit_checks[i] = static_cast<int>(real(sw, i));
  }
  for (int p = 0; p < k.piles; ++p) {
    std::array<std::array<double, 4>, 5> j{};
    for (auto& line : j) {
      const auto& l = next();
      for (std::size_t i = 0; i < 4; ++i) line[i] = real(l, i);
    }
    k.joint.push_back(j);
  }
  return k;
}

}  // namespace krq::pile_reaction_report::test
