// The page writers of the earth-pressure chapters DQBL1001 (normal case, "JO_" forms) and
// DQBL2001 (seismic case, "JS_" forms), and of the load chapters DQBL1002 and DQBL2002.
// Each takes the open chapter and the case (0 normal, 1 seismic) and writes its directive
// and field lines; the chapter writers call them in a fixed order.
#pragma once

#include <optional>

#include "krq/earth_pressure/records.hpp"
#include "krq/pressure_report/records.hpp"
#include "krq/report/chapter.hpp"

namespace krq::pressure_report {

// Rows printed by the tables: c3 to c1 − 1 (an index outside the record prints none).
int first_printed_row(const pressure_side_record& r);
// A row that prints no coefficients: t2 = 3 and c5 ≤ row < c4.
bool excluded_row(const pressure_report_header& h, const pressure_side_record& r, int row);
// A row in the band: B.bottom < r6 and B.top > r7.
bool in_band(const pressure_report_header& h, const pressure_side_row& row);
// The rows the seismic band table lists: in the band, soil kind other than 1, not excluded.
int marked_rows(const pressure_report_header& h, const pressure_side_record& r);

void write_conditions_page(report::Chapter& out, int case_index, const pressure_report_header& h);
void write_failure_angle_page(report::Chapter& out, int case_index,
                              const pressure_report_header& h, const pressure_side_record& active);
void write_coefficient_page(report::Chapter& out, int case_index, const pressure_report_header& h,
                            const pressure_side_record& active);
void write_band_pressure_table(report::Chapter& out, const pressure_report_header& h,
                               const pressure_side_record& active, bool top_values,
                               bool bottom_values);
void write_residual_water_page(report::Chapter& out, int case_index,
                               const pressure_report_header& h, int heading_number);
void write_diagram_page(report::Chapter& out, int case_index);
void write_pressure_intensity_page(report::Chapter& out, int case_index,
                                   const pressure_side_record& passive);
void write_passive_coefficient_page(report::Chapter& out, const pressure_side_record& passive);

// The load chapters.
void write_load_summary_page(report::Chapter& out, int case_index, bool dynamic_water,
                             int heading_number, const load_summary_record& active,
                             const load_summary_record& passive);
// Returns 1 when the record holds no force (nothing is written), else 0.
int write_other_forces_page(report::Chapter& out, int heading_number,
                            const other_forces_record& record);
void write_dynamic_water_page(report::Chapter& out, const pressure_report_header& h,
                              int heading_number, const dynamic_water_record& record);
void write_seismic_coefficient_page(report::Chapter& out, const pressure_report_header& h);

// The apparent seismic coefficient pages of the seismic chapter. level: the top level of the
// seismic active record's row c4; none when c4 names no row.
bool top_in_band(int row, const earth_pressure::apparent_seismic_data& record);
bool bottom_in_band(int row, const earth_pressure::apparent_seismic_data& record);
void write_apparent_seismic_active(report::Chapter& out, const pressure_report_header& h,
                                   const earth_pressure::apparent_seismic_data& record,
                                   std::optional<double> level);
void write_apparent_seismic_passive(report::Chapter& out,
                                    const earth_pressure::apparent_seismic_data& record);
void write_interpolation_tables(report::Chapter& out, int count,
                                const earth_pressure::apparent_seismic_data& record);

}  // namespace krq::pressure_report
