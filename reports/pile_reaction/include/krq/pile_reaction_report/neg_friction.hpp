// The negative skin friction chapter ZEPH5000.PDT: for every pile row checked for negative
// skin friction, the friction of each layer, the capacity terms and the two closing checks.
// The driver's entry is write_neg_friction_chapter (chapters.hpp): without a checked pile
// row no file is written and no chapter number used.
#pragma once

#include <filesystem>

#include "krq/pile_reaction_report/records.hpp"
#include "krq/report/chapter.hpp"

namespace krq::pile_reaction_report {

// The families of pages by installation method: driven (1, 5), inner excavation and
// embedded (2, 3, 6, 7), and every other method.
enum class neg_friction_family { driven, inner, other };
neg_friction_family neg_friction_family_of(int installation);

// The pages from the record; n is the chapter number printed. Writes nothing when no pile
// row carries the negative-friction flag.
void write_neg_friction_pages(report::Chapter& ch, const gaibu& g, const neg_f& d, int n);
bool any_neg_friction_checked(const neg_f& d);

}  // namespace krq::pile_reaction_report
