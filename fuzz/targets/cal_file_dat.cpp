// CAL_FILE.DAT, the project data as the report programs read it.
#include "fuzz_support.hpp"
#include "krq/checklist/project_inputs.hpp"

using namespace krq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  fuzz::put(checklist::cal_file_name, data, size);
  fuzz::until_stop([&] {
    checklist::ProjectInputs in;
    checklist::read_project_inputs(in, fuzz::folder());
  });
  return 0;
}
