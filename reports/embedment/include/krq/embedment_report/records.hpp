// NEIRE.SIK as the embedment report reads it. The blocks are the embedment engine's own
// records, filled by the report's readers with the levels as the file holds them (the
// report prints levels; the engine's records otherwise keep depths below the deck bottom).
// Every block is read whole and checked against the room of its writer: a file that ends
// early, a line with fewer values than its layout, a count out of bounds or data after the
// last block stop the program with an error box naming NEIRE.SIK.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "krq/embedment/deflection.hpp"
#include "krq/embedment/records.hpp"
#include "krq/embedment/writers.hpp"
#include "krq/pressure_report/records.hpp"

namespace krq::embedment_report {

inline constexpr const char* neire_sik_file = "NEIRE.SIK";

// The names the chapters give the blocks.
using load_table = embedment::load_table;
using load_row = embedment::load_row;
using embedment_length_record = embedment::fes_embedment_record;   // E
using virtual_seabed_data = embedment::virtual_seabed_record;      // V
using shear_zero_data = embedment::shear_zero_record;              // S
using moment_table = embedment::moment_diagram;                     // M
using deflection_embedment_data = embedment::deflection_record;    // D2
using section_data = embedment::section_decision;                  // P
using rowe_data = embedment::rowe_record;                           // R
using other_forces_record = pressure_report::other_forces_record;  // O, Q

// The header (H): five lines without a caption.
struct embedment_report_header {
  int rounding_rule = 0;        // H1.1
  int structure_type = 0;       // H1.2
  int case_count = 0;           // H1.3
  int method = 0;               // H1.4: 1 free earth support (Rowe's method too), 2 deflection curve
  int soil_class = 0;           // H1.5
  double fes_given[2] = {0, 0};         // H1.6, H1.7
  double deflection_given[2] = {0, 0};  // H1.8, H1.9
  int moment_range = 0;         // H1.10: 1 to the virtual seabed, 2 to the seabed
  int corroded_method = 0;      // H1.11
  int virtual_seabed_given = 0; // H1.12
  double design_seabed_level = 0;  // H2.1
  double ground_level = 0;         // H2.2
  double comparison_level = 0;     // H2.3
  double lwl = 0;                  // H2.4
  int h3_1 = 0;
  double h3_2 = 0;
  int h3_3 = 0;
  double deck_bottom_level = 0;    // H4.1
  int rowe = 0;                    // H5.1
  int tip_given = 0;               // H5.2
  bool free_earth_support() const { return method == 1; }
};

// The blocks of one case, in reading order; those of the other method stay empty.
struct embedment_case {
  load_table active;              // A
  load_table passive;             // B
  embedment_length_record length; // E
  other_forces_record forces;     // O
  // Free earth support.
  virtual_seabed_data seabed;     // V
  load_table reaction;            // C
  load_table shear_loads;         // D
  shear_zero_data shear_zero;     // S
  load_table mmax;                // F
  other_forces_record forces_above;  // Q
  // Both methods.
  moment_table moments;           // M
  // Deflection curve.
  deflection_embedment_data deflection;  // D2
  load_table diagram_loads;       // G
};

struct embedment_report_data {
  embedment_report_header header;
  std::vector<embedment_case> cases;
  section_data section;  // P
  rowe_data rowe;        // R
};

// How the other forces of a case enter the free-earth-support chapters.
enum class other_forces_mode : int {
  away = 1,      // a force lies away from the comparison level: its moments enter the tables
  none = 2,      // no other force
  at_level = 3,  // every force lies at the comparison level
};

}  // namespace krq::embedment_report
