// A project with something in every table, in the form the reader produces (tables sized
// to their live count plus the spare slots, no deleted entries), and small file helpers.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "krq/core/project_data.hpp"

namespace krq::core::test {

// Catalogue entry counts as the loaded catalogues give them.
inline void set_catalogue_counts(ProjectData& d) {
  d.catalogue.tieCount = {5, 3, 4, 2};
  d.catalogue.waleCount = 6;
}

ProjectData rich_project();

// The folder of the project fixtures.
std::filesystem::path fixture_dir();

// UTF-8 text with LF line ends as the CP932 bytes with CR LF of a real file.
std::string as_file_bytes(std::string_view utf8_lf);

// The lines of CP932 CR LF bytes, in UTF-8.
std::string file_text(std::string_view cp932_bytes);

// A fresh temporary folder for one test.
std::filesystem::path temp_dir(const std::string& name);

}  // namespace krq::core::test
