// The bearing-capacity chapter ZEPH4000.PDT: per case and pile row how the axial capacity
// was found and whether the axial force stays within it. The driver's entry is
// write_bearing_chapter (chapters.hpp): an installation method without pages writes no
// file and uses no chapter number.
#pragma once

#include <filesystem>
#include <vector>

#include "krq/pile_reaction_report/records.hpp"
#include "krq/report/chapter.hpp"

namespace krq::pile_reaction_report {

// The families of pages by installation method: driven (1, 5), inner excavation with a tip
// treatment (2, 6), embedded with the factor ψ and the pile weight (3, 7); any other method
// has no pages.
enum class bearing_family { none, driven, tip, psi };
bearing_family bearing_family_of(int installation);

// The pages of the chapter from the records of every case (cases.size() of them); n is the
// chapter number printed.
void write_bearing_pages(report::Chapter& ch, const gaibu& g,
                         const std::vector<bearing_data>& cases, int n);

}  // namespace krq::pile_reaction_report
