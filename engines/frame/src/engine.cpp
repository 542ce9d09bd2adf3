#include "krq/frame/engine.hpp"

#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "krq/platform/box.hpp"
#include "krq/platform/limited_read.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::frame {

namespace {
EngineInfo g_engine{"ENGINE", "", TextVariant::standard};
}  // namespace

void set_engine(const EngineInfo& info) { g_engine = info; }
const EngineInfo& current_engine() { return g_engine; }

int error_box(std::string_view text) { return error_box_captioned("ERROR", text); }

int error_box_captioned(std::string_view caption, std::string_view text) {
  platform::BoxRequest box;
  box.caption = std::string(caption);
  box.text = std::string(text);
  box.icon = platform::BoxIcon::error;
  box.buttons = platform::BoxButtons::ok;
  box.default_answer = platform::BoxAnswer::ok;
  platform::show_box(box);
  return 0;
}

void fail(std::string_view text) {
  error_box(text);
  throw EngineStop{1};
}

void stop_engine() { throw EngineStop{1}; }

int warning_box(std::string_view text) {
  platform::BoxRequest ask;
  ask.caption = "WARNING";
  ask.text = std::string(text);
  ask.icon = platform::BoxIcon::warning;
  ask.buttons = platform::BoxButtons::yes_no;
  ask.default_answer = platform::BoxAnswer::yes;
  if (platform::show_box(ask) == platform::BoxAnswer::yes) return 0;

  platform::BoxRequest confirm;
  confirm.caption = "ﾒｯｾｰｼﾞ";
  confirm.text = "プログラムを終了します.";
  confirm.icon = platform::BoxIcon::warning;
  confirm.buttons = platform::BoxButtons::ok_cancel;
  confirm.default_answer = platform::BoxAnswer::cancel;
  // Closing the box without a button counts as Cancel: the engine goes on.
  return platform::show_box(confirm) == platform::BoxAnswer::ok ? -1 : 0;
}

bool ask_yes_no(std::string_view caption, std::string_view text) {
  platform::BoxRequest ask;
  ask.caption = std::string(caption);
  ask.text = std::string(text);
  ask.icon = platform::BoxIcon::warning;
  ask.buttons = platform::BoxButtons::yes_no;
  ask.default_answer = platform::BoxAnswer::yes;
  return platform::show_box(ask) == platform::BoxAnswer::yes;
}

void notice_box(std::string_view caption, std::string_view text, platform::BoxIcon icon) {
  platform::BoxRequest box;
  box.caption = std::string(caption);
  box.text = std::string(text);
  box.icon = icon;
  box.buttons = platform::BoxButtons::ok;
  box.default_answer = platform::BoxAnswer::ok;
  platform::show_box(box);
}

int engine_main(const EngineInfo& info, int (*job)()) {
  set_engine(info);
  // Nothing else writes into the program folder while an engine runs, so its list of
  // names is taken once for the fixed names looked up without regard to case.
  platform::keep_folder_listings();
  // A file that is no regular file, or larger than any file of its kind, stops the engine
  // at once, naming it, whichever reader met it: nothing waits on it or reads it on.
  platform::set_read_refusal_handler([](const std::string& text) { fail("(ERROR)-" + text); });
  int code = 0;
  try {
    if (job() != 0) {
      // A job that gave up without telling anyone must not look like a finished run.
      error_box(std::string("(ERROR)-") + info.title + "の処理が正常に終了しませんでした.");
      code = 1;
    }
  } catch (const EngineStop& stop) {
    code = stop.exit_code;
  } catch (const std::bad_alloc&) {
    error_box("(ERROR)-メモリが確保できませんでした.");
    code = 1;
  } catch (const std::exception& e) {
    error_box(std::string("(ERROR)-") + info.title + "で予期しないエラーが発生しました.\n" + e.what());
    code = 1;
  }
  std::fflush(stdout);
  std::fflush(stderr);
  return code;
}

void remove_earlier_outputs(const std::filesystem::path& folder,
                            std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    if (!platform::remove_file_nocase(folder, name)) {
      fail("(ERROR)-前回の出力ファイル(" + std::string(name) + ")が削除できません.");
    }
  }
}

}  // namespace krq::frame
