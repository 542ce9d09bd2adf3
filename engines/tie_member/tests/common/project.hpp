// A project whose HIKAE.CAL the desktop program's writer produces for the tests: a deck
// bottom at -1.0 m, design seabed at -10.0 m, a tie rod of SS400 over 2.0 m with 50
// years at 0.02 mm/year, the wale at 0.03 mm/year, two soil layers.
#pragma once

#include <string>

#include "krq/core/calc_input.hpp"
#include "krq/core/project_data.hpp"

namespace krq::tie_member::test {

inline core::ProjectData tie_project() {
  core::ProjectData p;
  core::BasicConditions& b = p.basic;
  b.roundingRule = 1;
  b.designStandard = 1;
  b.caseSelection = 2;
  b.rwlSeismicHandling = 1;
  b.cohesionDatumLevel = -10.0;
  b.surcharge[0][0] = 20.0;
  b.surcharge[1][0] = 10.0;
  b.rwl = 1.33;
  b.designSeabedLevel = -10.0;
  b.waterUnitWeight = 10.1;
  b.designSeismicCoef = 0.15;
  b.apparentCoefMethod = 1;
  b.apparentSeismicCoef = 0.25;
  b.activeFailureAngle[0] = 45.0;
  b.activeFailureAngle[1] = 40.0;
  b.spareAngle[0] = 1.5;
  b.spareAngle[1] = 2.5;
  b.spareLevel = 3.25;
  b.deckBottomLevel = -1.0;
  b.pressureLowerLimitLevel = -35.0;
  b.spareValue = -20.0;
  p.sheetPile.method = 1;
  p.sheetPile.corrodedSectionMethod = 1;
  p.tie.kind = 1;
  p.tie.rodSteel = 1;
  p.tie.loadWidth = 2.0;
  p.tie.inclination = 0.0;
  p.tie.tieServiceYears = 50;
  p.tie.tieCorrosionRate = 0.02;
  p.tie.waleServiceYears = 50;
  p.tie.waleCorrosionRate = 0.03;
  p.catalogue.tieCount = {20, 13, 18, 14};
  p.catalogue.waleCount = 13;
  p.piles.collapseStart = 1;
  core::SoilLayerTable& s = p.soil.soil1;
  s.layerCount = 2;
  s.topLevel[0] = 3.0;
  s.gammaT[0] = 18.0;
  s.gammaSat[0] = 20.0;
  s.soilKind[0] = 0;
  s.phi[0] = 30.0;
  s.topLevel[1] = -10.0;
  s.gammaT[1] = 16.0;
  s.gammaSat[1] = 16.5;
  s.soilKind[1] = 1;
  s.c0[1] = 30.0;
  s.cohesionGradient[1] = 1.8;
  return p;
}

// Selects the given 1-based catalogue positions only (slot 0 is the select-all row).
template <class Slots>
void select_only(Slots& flags, std::initializer_list<int> positions) {
  flags.fill(0);
  for (int p : positions) flags[p] = 1;
}

}  // namespace krq::tie_member::test
