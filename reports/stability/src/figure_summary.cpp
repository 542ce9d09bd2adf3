#include "krq/revetment_report/figures.hpp"

namespace krq::revetment_report {

void write_force_summary_figures(const stability::sik::File&, const std::filesystem::path&) {}

}  // namespace krq::revetment_report
