// The collapse lines jyo_toss.dat and jis_toss.dat, read and measured against three
// pile rows (upright, battered each way) as the pile-reaction engine does.
#include "fuzz_support.hpp"
#include "krq/pile_reaction/model.hpp"
#include "krq/pile_reaction/records.hpp"

using namespace krq;
using namespace krq::pile_reaction;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  kui_hai nominal;
  for (auto [x, batter] : {std::pair{2.0, 0.0}, {6.0, 15.0}, {11.0, -10.0}}) {
    pile_row row;
    row.x = x;
    row.batter = batter;
    row.L = 20;
    row.D = 0.6;
    nominal.rows.push_back(row);
  }
  nominal.centre = 6.0;
  gaibu g;
  g.x0 = 0.5;
  g.collapse_start = 1;
  fuzz::put(normal_collapse_file, data, size);
  fuzz::put(seismic_collapse_file, data, size);
  for (int kind : {0, 1}) {
    fuzz::until_stop([&] {
      std::vector<double> toss;
      hokai_prt prt;
      protrusion_lengths(fuzz::folder(), nominal, g, kind, toss, prt);
      fuzz::require_finite_all(toss, "protrusion length");
    });
  }
  return 0;
}
