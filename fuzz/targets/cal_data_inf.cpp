// CAL_DATA.INF: the run's title, comment, date and time.
#include "fuzz_support.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/platform/cp932.hpp"

using namespace krq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  frame::RunInfo direct;
  const bool parsed = frame::parse_cal_data(std::string(fuzz::as_text(data, size)), direct);
  if (parsed) {
    // What was read is written back within the file's byte limits.
    if (platform::to_cp932(direct.title).size() > frame::run_title_bytes) std::abort();
    if (platform::to_cp932(direct.comment).size() > frame::run_comment_bytes) std::abort();
    frame::RunInfo again;
    if (!frame::parse_cal_data(frame::format_cal_data(direct), again)) std::abort();
  }
  fuzz::put(frame::cal_data_file, data, size);
  frame::RunInfo from_file;
  const bool read = fuzz::until_stop([&] { frame::read_cal_data(from_file, fuzz::folder()); });
  if (read != parsed) std::abort();
  return 0;
}
