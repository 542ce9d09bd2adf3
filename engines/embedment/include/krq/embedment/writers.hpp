// Writers of the embedment engine's block files NEIRE.SIK (report data for the embedment
// report) and NEIRE.DAT (the sheet-pile reactions for the tie-member engine). Both are
// sequences of blocks, each headed by one "$" caption line that the readers skip; the
// readers rely on the order of blocks and values alone, so the order here is the format.
// Depths of the records are printed as levels (reference level minus depth).
//
// A file is assembled in memory and written whole; every real is checked on its way out,
// and a block that holds more rows than its reader keeps stops the engine with an error
// box instead of being written.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "krq/embedment/deflection.hpp"
#include "krq/embedment/records.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::embedment {

// Room that the readers of the block files have.
inline constexpr int reader_load_rows = 50;       // rows of a load-table block, extra included
inline constexpr int reader_diagram_rows = 150;   // value lines of a moment diagram
inline constexpr int reader_deflection_rows = 50; // point lines of a deflection record
inline constexpr int reader_shear_zero_rows = 30;
inline constexpr int reader_other_forces = 5;

// One output text file: lines in UTF-8, written as CP932 with CR LF.
class output_file {
 public:
  // name: the file name in texts; create_error: the error text when it cannot be written.
  output_file(std::string name, std::string create_error);
  const std::string& name() const { return name_; }
  // A caption line ("$ ..."); later errors name the block by it.
  void caption(std::string_view text);
  void line(std::string_view text);
  // "%f" (six decimals) of a value; a value that is not a number stops the engine.
  std::string real(double value) const;
  // A level from a depth of the records, "%f".
  std::string level(double depth) const;
  // Stops the engine when count exceeds the room of the block's reader.
  void check_room(int count, int room) const;
  const std::string& bytes() const { return text_.bytes(); }
  // Writes the file whole.
  void write(const std::filesystem::path& path) const;

 private:
  std::string name_;
  std::string create_error_;
  std::string block_;
  platform::TextWriter text_;
};

// The case name of the block captions: "常  時" for case 0, "地震時" for case 1.
const char* case_name(int c);
// "<base>[<case name>]".
std::string case_caption(std::string_view base, int c);

// The five header lines of NEIRE.SIK (factors as given in NEIRE.CAL).
void write_sik_header(output_file& out, const neire_settings& s);
void write_other_forces(output_file& out, const other_force_table& table,
                        std::string_view caption);
void write_load_table(output_file& out, const load_table& table, int extra_rows,
                      std::string_view caption);
void write_moment_diagram(output_file& out, const moment_diagram& diagram,
                          std::string_view caption);
void write_fes_embedment(output_file& out, const fes_embedment_record& record,
                         std::string_view caption);
void write_deflection_record(output_file& out, const deflection_record& record,
                             std::string_view caption);
void write_virtual_seabed(output_file& out, const virtual_seabed_record& record,
                          std::string_view caption);
void write_shear_zero(output_file& out, const shear_zero_record& record,
                      std::string_view caption);
void write_rowe_record(output_file& out, const rowe_record& record, std::string_view caption);
void write_section_decision(output_file& out, const section_decision& decision,
                            std::string_view caption);

}  // namespace krq::embedment
