// QUORAB on variants of the sample project that choose the forms: the seismic coefficient's
// method, the cohesive methods of both cases, the seismic form switches and the dynamic water.
#include "../common/variants.hpp"

namespace krq::revetment_report::test {
namespace {

class QuorabCodes : public ::testing::TestWithParam<Variant> {};

TEST_P(QuorabCodes, WritesItsChaptersWithValuesThatAgree) { check_variant(GetParam()); }

const Variant variants[] = {
    {"sample", nullptr},
    {"entered_coefficient", [](core::ProjectData& p) { p.basic.apparentCoefMethod = 0; }},
    {"gamma_ratio", [](core::ProjectData& p) { p.basic.apparentCoefMethod = 1; }},
    {"niken", [](core::ProjectData& p) { p.basic.apparentCoefMethod = 2; }},
    {"arai_yokoi_without_dynamic_water",
     [](core::ProjectData& p) {
       p.basic.apparentCoefMethod = 3;
       p.basic.hydrodynamicSwitch = 2;
     }},
    {"dynamic_water",
     [](core::ProjectData& p) {
       p.basic.apparentCoefMethod = 3;
       p.basic.hydrodynamicSwitch = 1;
     },
     1, 2, true},
    {"normal_cohesive_1", [](core::ProjectData& p) { p.basic.cohesiveActiveMethod = 1; }},
    {"normal_cohesive_2", [](core::ProjectData& p) { p.basic.cohesiveActiveMethod = 2; }},
    {"seismic_formula_2", [](core::ProjectData& p) { p.basic.pressureFormula = 2; }},
    {"seismic_formula_3", [](core::ProjectData& p) { p.basic.pressureFormula = 3; }},
    {"switches_off",
     [](core::ProjectData& p) {
       p.basic.clayCompareUpper = 0;
       p.basic.clayCompareDeep = 0;
     }},
};

INSTANTIATE_TEST_SUITE_P(Sample, QuorabCodes, ::testing::ValuesIn(variants),
                         [](const auto& p) { return std::string(p.param.what); });

}  // namespace
}  // namespace krq::revetment_report::test
