// The safety factors of the embedment when NEIRE.CAL leaves them out: the embedment engine
// computes with them and the embedment report prints them, so both take them from here.
#pragma once

namespace krq::embedment {

// Free earth support, case c (0 normal, 1 seismic): the given factor from 0.001 up, else
// 1.5 / 1.2 for sandy soil (soil class 1) and 1.2 for both cases in clay.
double fes_factor(double given, int soil_class, int c);

// Deflection curve: the given factor from 0.001 up, else 1.2 whatever the soil.
double deflection_factor(double given);

}  // namespace krq::embedment
