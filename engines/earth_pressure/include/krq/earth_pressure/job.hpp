// The job routine of the earth-pressure program: reads CAL_DATA.INF and DOATSU.CAL from the
// current folder, runs the normal and (when asked for) the seismic case, writes GAIRYOK.DAT,
// TNZITA.DAT and DOATSU.SIK and stamps CAL_DATA.INF with its own start time. Any failure
// ends the program with an error box and exit code 1.
#pragma once

#include "krq/earth_pressure/outputs.hpp"
#include "krq/earth_pressure/virtual_seabed.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::earth_pressure {

int run_earth_pressure_calc();

// One case from the prepared input: layer tables, seismic records, failure angles (whose
// TNZITA.DAT block goes to tnzita before the intensities overwrite them), intensities,
// water pressures, load tables, virtual seabed and the net load with its triangles.
case_result run_case(int case_index, const doatsu_input& in, platform::TextWriter& tnzita,
                     const seabed_chooser& chooser);

// The checks of the prepared input that this program adds to the reader's: the case flag,
// the sheet-pile calculation kind (6 or 7) and a design seabed below the deck bottom.
case_plan check_job_input(const doatsu_input& in);

}  // namespace krq::earth_pressure
