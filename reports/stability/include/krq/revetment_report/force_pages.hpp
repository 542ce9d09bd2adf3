// The revetment report's force pages: the earth-pressure resultants with their horizontal and
// vertical parts (102/202), the residual water (103/203), the dynamic water (204), the weight
// of the deck (104/205), the buoyancy (105/206), the other external forces (106/207), the sum
// of the acting forces (107/208), the sliding and overturning check (108/209 of a check
// level), the loads handed to the piles (108/209 of the whole deck) and the virtual-seabed
// page that closes the whole deck's 101 and 201 files.
//
// Every section opens with its heading form and "99  (n)" with the section counter, which
// it then advances; the lists of external forces under their head print no number.
#pragma once

#include "krq/revetment_report/pages.hpp"

namespace krq::revetment_report {

void write_pressure_resultant_section(Chapter& out, ReportState& s, const sik::Resultants& r);
void write_pressure_horizontal_section(Chapter& out, ReportState& s, const sik::Resultants& r);
void write_pressure_vertical_section(Chapter& out, ReportState& s, const sik::Resultants& r);
void write_residual_water_section(Chapter& out, ReportState& s, const sik::ResidualWater& w);
// level: the check level (the whole deck's own level on the whole deck).
void write_dynamic_water_section(Chapter& out, ReportState& s, const sik::DynamicWater& d,
                                 double level);
void write_weight_vertical_section(Chapter& out, ReportState& s, const sik::Weights& w);
void write_weight_horizontal_section(Chapter& out, ReportState& s, const sik::Weights& w);
void write_buoyancy_section(Chapter& out, ReportState& s, const sik::Weights& w);

// Whether a force of a list is listed at level index k: on the whole deck (k = n) every force;
// on a check level a force whose written point of action lies above the level (Y − y(k) ≥
// 0.00001), the test by which the stability engine sums it.
bool lists_force(const ReportState& s, const sik::Force& f, int k);
// The head of the external forces of list 0 (常時) or 1 (地震時); 1 when the list is empty
// (the "none" form is written and nothing more). h_count and v_count: the forces of the list
// with a horizontal and with a vertical part, listed or not.
int write_external_force_head(Chapter& out, ReportState& s, const sik::Forces& f, int list, int k,
                              int& h_count, int& v_count);
// kind 0 the horizontal forces, kind 1 the vertical ones; nothing when count is 0.
void write_external_force_list(Chapter& out, const ReportState& s, const sik::Forces& f, int kind,
                               int list, int count, int k);
// Head and both lists of one file.
void write_external_forces(Chapter& out, ReportState& s, const sik::Forces& f, int list, int k);

// k < 0 on the whole deck.
void write_force_sum_section(Chapter& out, ReportState& s, const sik::Sums& t, int k);
void write_stability_section(Chapter& out, ReportState& s, const sik::Stability& t);
void write_virtual_seabed_section(Chapter& out, ReportState& s, const sik::VirtualSeabed& v);
void write_pile_load_section(Chapter& out, ReportState& s, const sik::PileLoads& p);

}  // namespace krq::revetment_report
