// The window reads the shipped files of its folder at start-up as every program reads a
// file: one that is a FIFO, a link to an endless device, a folder or larger than any file of
// its kind is refused in a box that names it, and the window starts all the same, without
// waiting on it. An alarm ends the test program should the window wait after all, so that a
// hang fails here rather than holding the suite.
#include <unistd.h>

#include <sys/stat.h>

#include "krq/platform/limited_read.hpp"
#include "krq/platform/textfile.hpp"
#include "shell_fixture.hpp"

namespace shell_test {
namespace {

class ShippedFiles : public ShellTest {};

TEST_F(ShippedFiles, AFileThatIsNoRegularFileOrTooLargeIsRefusedByNameAtStartUp) {
  const char* const files[] = {"SYSVER.DAT", "TIRDD.DAT", "TIBL.DAT",  "TIKBL.DAT", "TIROP.DAT",
                               "HROKS.DAT",  "YAITA.D01", "YAITA.D02", "YAITA.D03", "YAITA.D04"};
  enum class Plant { fifo, endless_device, folder, too_large };
  const Plant plants[] = {Plant::fifo, Plant::endless_device, Plant::folder, Plant::too_large};
  for (const char* name : files) {
    const fs::path file = prog() / name;
    const std::string shipped = krq::platform::read_bytes(file).value_or("");
    ASSERT_FALSE(shipped.empty()) << name;
    for (Plant plant : plants) {
      SCOPED_TRACE(std::string(name) + " as plant " + std::to_string(static_cast<int>(plant)));
      fs::remove_all(file);
      switch (plant) {
        case Plant::fifo: ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); break;
        case Plant::endless_device: fs::create_symlink("/dev/zero", file); break;
        case Plant::folder: fs::create_directory(file); break;
        case Plant::too_large:
          ASSERT_TRUE(krq::platform::write_bytes(file, shipped));
          fs::resize_file(file, krq::platform::size_limit_for(file) + 1);
          break;
      }
      ui_.boxes.clear();
      ::alarm(20);
      start_window();
      ::alarm(0);
      bool named = false;
      for (const auto& text : ui_.box_texts()) {
        if (text.find(std::string("(") + name + ")") != std::string::npos ||
            text.find(std::string(name) + "ファイル") != std::string::npos) {
          named = true;
        }
      }
      EXPECT_TRUE(named) << ::testing::PrintToString(ui_.box_texts());
      close_window();
      window_.reset();
      fs::remove_all(file);
      ASSERT_TRUE(krq::platform::write_bytes(file, shipped));
    }
  }
}

}  // namespace
}  // namespace shell_test
