// A small engine on the frame for testing exit codes and box answers on a real process.
// KRQ_PROBE chooses what it does after reading and stamping CAL_DATA.INF:
//   (unset) or "ok"  write CAL_DATA.INF back and end normally
//   "warn"           ask a warning first; a stop answer ends it with exit code 1
//   "ask"            ask a Yes/No question; No ends it with exit code 1
//   "fail"           show an error box and stop
//   "silent"         return a failure from the job without a box
#include <cstdlib>
#include <string>

#include "krq/frame/engine.hpp"
#include "krq/frame/run_info.hpp"

namespace {

int probe_job() {
  using namespace krq::frame;
  read_cal_data(run_info());
  stamp_run_time();
  const char* mode_env = std::getenv("KRQ_PROBE");
  const std::string mode = mode_env ? mode_env : "ok";
  if (mode == "warn") {
    if (warning_box("(注意!!)-試験用の警告です.") == -1) stop_engine();
  } else if (mode == "ask") {
    if (!ask_yes_no("waring", "試験用の質問です. 続けますか？")) stop_engine();
  } else if (mode == "fail") {
    fail("(ERROR)-試験用のエラーです.");
  } else if (mode == "silent") {
    return 1;
  }
  if (write_cal_data(run_info()) != 0) {
    fail("(ERROR)-計算処理情報ファイル(CAL_DATA.INF)が書き込めません.");
  }
  return 0;
}

}  // namespace

int main() {
  return krq::frame::engine_main({"KRQPROBE", "試験エンジン"}, probe_job);
}
