// The reader and check(): what the writers produce reads back unchanged and passes; a table
// of broken files, one fault each, is flagged at the right line; files cut anywhere never
// crash the reader.
#include <gtest/gtest.h>

#include <algorithm>

#include "../support.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/report/chapter.hpp"
#include "krq/report/figure.hpp"
#include "krq/report/reader.hpp"

namespace fs = std::filesystem;
using namespace krq::report;
using krq::report::test::run;
using krq::report::test::sj;

namespace {

// Builds a sample chapter and a sample figure, reads their bytes back and compares the records
// with the calls that built them. The same samples are then closed into a folder, where
// check_folder() must find nothing until a file they name is removed or spoiled. Broken files go
// through check() one by one and must give a single finding, matched by file, line and part of its
// message. Last, the sample bytes are cut at each length and given to the readers. findings_text
// puts one finding on a line, as the message of a failed expectation.
std::string findings_text(const std::vector<Finding>& fs) {
  std::string s;
  for (const auto& f : fs) s += to_string(f) + "\n";
  return s;
}

// A chapter with every kind of line, two table blocks (one without rows) and markup.
Chapter sample_chapter(const fs::path& folder = ".") {
  // The tests refer to these calls by position: the new_page below reads back as entry 0, the
  // heading number as entry 1 and the row count as entry 4, so a call added near the top shifts
  // the expected indices.
  Chapter c("DQBL1001.PDT", "[常  時]土圧及び残留水圧", run(26, 5, 14, 10, 30, 12, "岸壁PROJ"),
            folder);
  c.new_page("DAT_A.PFM", "JO_DTS1.PZK");
  c.heading_number(1);
  c.field(98, "%s", "土圧係数");
  c.field_text(0, "");
  c.row_count(6);
  c.table_begin();
  c.next_form("DAT_HD.PFM");
  c.field_text(97, "kN/m$U2$Z");
  c.header_form("JS_SDTTHD.PFM");  // nine characters before the dot, as shipped
  // The order inside a block is fixed: head form, header, footer, and only then rows. The checker
  // flags a header that does not directly follow the head form and a row that comes before the
  // footer.
  c.footer_form("DAT_FT.PFM");
  c.field_text(99, "α,ζ$Sa$Z");
  for (int r = 0; r < 2; ++r) {
    c.next_form("DAT_RW.PFM");
    // The first row's value is negative zero, since -1.25 * 0 keeps the sign; the second is -1.25.
    c.field(0, "%8.3lf", -1.25 * r);
    c.field(1, "%-20s", "牽引力");
  }
  c.next_form("DAT_CL.PFM");
  // The clears belong between the closing form and the end of the block; a $L that comes before
  // them is a finding.
  c.clear_header_footer();
  c.table_end();
  c.row_count(0);
  c.table_begin();
  // The block without rows goes from its footer straight to the closing form, and its head form
  // opens a new page where the first block's did not.
  c.new_page("DAT_HD.PFM");
  c.header_form("DAT_HH.PFM");
  c.footer_form("DAT_FT.PFM");
  c.next_form("DAT_CL.PFM");
  // The two clears of one block must share a style, but two blocks of a chapter may differ, so the
  // sample uses one style in each.
  c.clear_header_footer(ClearStyle::two_blanks);
  c.table_end();
  c.next_form("JS_DLMSG.PFM");
  c.field_text(2, "──────────────$S$Z");
  c.figure_new_page("DOATU_Z0.PZK");
  // The page before this names a figure and no form. A field line there would be flagged as
  // following no form, so a form must come before the next field.
  c.form_with_code(0, "QV_KT.PFM");
  c.field(40, "≦%5.0f", 12.0);
  c.end_mark();
  return c;
}

Figure sample_figure(const fs::path& folder = ".") {
  Figure f("DOATU_Z0.PZK", "土圧・残留水圧図[常  時]", 67, Figure::SizeGap::one_blank, folder);
  // The layout is set before anything is drawn because the drawing calls take their numbers from
  // it: 3900 and 5900 return in the frame's Q line, and 60, 60 and 90 in the value label's K line.
  f.layout().frame_right_x = 3900;
  f.layout().frame_first_y = 5900;
  f.layout().caption_strip_x = 300;
  f.layout().set_turn(90.0, 0.0, 5900.0);
  f.layout().cw = f.layout().ch = 60;
  f.layout().text_angle = 90.0;
  f.draw_figure_frame("（土圧・残留水圧図）［常　時］", true);
  f.draw_world_line({0, 600}, {0, 3500});
  f.draw_value_label(" pa=  12.500kN/m\\U2 ", " pa=  13.000kN/m\\U2 ", 1000, 2000, 1000, 2000, 18, 0);
  f.arrow(1, 2, 3, 4, 30, 20, 1);
  f.triangle(-1, -2, 3, 4, 5, 6, 2);
  f.curve_name("変 位 δ");
  f.text(200, 460, 120, 120, 0, 2, "");
  return f;
}

const std::string head = sj("題") + "\r\n  26   5  14  10  30  12        P\r\n";

}  // namespace

TEST(Reader, AChapterReadsBackAsWritten) {
  const Chapter c = sample_chapter();
  const ChapterRecord r = read_chapter(c.bytes(), "DQBL1001.PDT");
  EXPECT_TRUE(r.findings.empty()) << findings_text(r.findings);
  EXPECT_EQ(r.title, "[常  時]土圧及び残留水圧");
  EXPECT_EQ(r.date.year, 26);
  EXPECT_EQ(r.date.second, 12);
  EXPECT_EQ(r.date.title, "岸壁PROJ");
  // Stops the test here if the chapter came back too short, since the lines below index into the
  // entries.
  ASSERT_GE(r.entries.size(), 10u);
  const ChapterEntry& first = r.entries[0];
  EXPECT_EQ(first.code, '1');
  EXPECT_EQ(first.form, "DAT_A.PFM");
  EXPECT_EQ(first.figure, "JO_DTS1.PZK");
  // heading_number(1) is written as an ordinary field, number 99 with the text "(1)".
  EXPECT_EQ(r.entries[1].number, 99);
  EXPECT_EQ(r.entries[1].text, "(1)");
  EXPECT_EQ(r.entries[3].kind, ChapterEntry::Kind::field);
  // Entry 3 is the field written with an empty text: it must stay an entry of its own and not be
  // dropped.
  EXPECT_EQ(r.entries[3].number, 0);
  EXPECT_EQ(r.entries[3].text, "");
  EXPECT_EQ(r.entries[4].code, 'R');
  EXPECT_EQ(r.entries[4].count, 6);
  // The rows' cells, the clears of both styles, the zero count.
  std::vector<std::string> cells;
  int zero_count = 0, bare = 0, blanks = 0;
  for (const auto& e : r.entries) {
    // Number 1 is used by the table rows alone, so this collects one cell per row. The CP932 bytes
    // are kept because the padding is counted in bytes.
    if (e.kind == ChapterEntry::Kind::field && e.number == 1) cells.push_back(e.text_cp932);
    if (e.code == 'R' && e.count == 0) ++zero_count;
    // A $H with a form sets a header and one without a form clears it, so the sample gives one
    // clear per block: the first without blanks, the second with them.
    if (e.code == 'H' && e.form.empty()) (e.trailing_blanks ? blanks : bare) += 1;
  }
  // 牽引力 is six bytes in CP932, so %-20s adds 14 blanks. Padding the nine UTF-8 bytes before the
  // conversion would add only 11.
  EXPECT_EQ(cells, std::vector<std::string>(2, sj("牽引力") + std::string(14, ' ')));
  EXPECT_EQ(zero_count, 1);
  EXPECT_EQ(bare, 1);
  EXPECT_EQ(blanks, 1);
  // Figures are listed in the order the chapter names them, whether beside a form (JO_DTS1.PZK) or
  // alone (DOATU_Z0.PZK).
  EXPECT_EQ(r.figures(), (std::vector<std::string>{"JO_DTS1.PZK", "DOATU_Z0.PZK"}));
  EXPECT_EQ(r.entries.back().code, 'E');
  // The last field stands just before the end mark; %5.0f turns 12.0 into three blanks and "12"
  // after the sign.
  EXPECT_EQ(r.entries[r.entries.size() - 2].text, "≦   12");
}

TEST(Reader, AFigureReadsBackAsWritten) {
  const Figure f = sample_figure();
  const FigureRecord r = read_figure(f.bytes(), "DOATU_Z0.PZK");
  EXPECT_TRUE(r.findings.empty()) << findings_text(r.findings);
  EXPECT_EQ(r.head_name, "DOATU_Z0.PZK");
  EXPECT_EQ(r.caption, "土圧・残留水圧図[常  時]");
  EXPECT_EQ(r.size_first, 46);
  EXPECT_EQ(r.size_second, 67);
  // This counts commands, not lines: a K and the text line below it make one command, so the
  // indices below step over the text lines.
  ASSERT_EQ(r.commands.size(), 13u);
  EXPECT_EQ(r.commands[0].letter, 'Q');
  EXPECT_EQ(r.commands[0].fields, (std::vector<long long>{0, 5900, 3900, 0, 0, 3}));
  EXPECT_EQ(r.commands[2].letter, 'K');
  EXPECT_EQ(r.commands[2].text, "（土圧・残留水圧図）［常　時］");
  EXPECT_EQ(r.commands[4].fields, (std::vector<long long>{1985, 4810, 60, 60, 90, 2}));
  EXPECT_EQ(r.commands[4].text, " pa=  12.500kN/m\\U2 ");
  EXPECT_EQ(r.commands[8].text, " pa=  13.000kN/m\\U2 ");
  EXPECT_EQ(r.commands[9].fields, (std::vector<long long>{1, 2, 3, 4, 30, 20, 1}));
  EXPECT_EQ(r.commands[10].fields, (std::vector<long long>{-1, -2, 3, 4, 5, 6, 2}));
  EXPECT_EQ(r.commands[11].letter, '#');
  EXPECT_EQ(r.commands[11].text, "変 位 δ");
  EXPECT_EQ(r.commands[12].text, "") << "an empty text line is still the K's text";
}

TEST(Reader, GeneratedFormsWithAndWithoutLines) {
  const auto none = read_generated_form("CHKLST0.PFM\r\n0\r\n", "CHKLST0.PFM");
  EXPECT_TRUE(none.findings.empty()) << findings_text(none.findings);
  EXPECT_EQ(none.count, 0);
  EXPECT_TRUE(none.lines.empty());
  // The count covers the lines after the first two. Their text comes back as UTF-8, with leading
  // blanks and the $U2$Z markup left as written.
  const auto two = read_generated_form(
      "SEKLST3.PFM\r\n2\r\n" + sj("　基本条件") + "\r\n  kN/m$U2$Z\r\n", "SEKLST3.PFM");
  EXPECT_TRUE(two.findings.empty()) << findings_text(two.findings);
  EXPECT_EQ(two.lines, (std::vector<std::string>{"　基本条件", "  kN/m$U2$Z"}));
}

TEST(Check, WrittenFilesPassInTheirFolder) {
  const fs::path d = krq::report::test::fresh_dir("check_ok");
  Chapter c = sample_chapter(d);
  // check_folder() reads from disk, so the chapter and the figure must be closed before it runs.
  c.close();
  Figure f = sample_figure(d);
  f.close();
  ASSERT_TRUE(krq::platform::write_bytes(d / "CHKLST0.PFM", "CHKLST0.PFM\r\n1\r\n@x\r\n"));
  // The year 2026 fills its four columns completely, where the other sample's 26 leaves two
  // blanks.
  Chapter list("CHECKLST.PDT", "入力データチェックリスト", run(2026, 1, 2, 3, 4, 5, "無題"), d);
  list.next_form("CHKLST0.PFM");
  list.close();
  // JO_DTS1.PZK and the DAT_ and JS_ forms are not in this folder either, and their absence gives
  // no finding.
  EXPECT_TRUE(check_folder(d).empty()) << findings_text(check_folder(d));
  // The figure named alone and the generated form are required; a fixed figure is not.
  fs::remove(d / "DOATU_Z0.PZK");
  fs::remove(d / "CHKLST0.PFM");
  const auto found = check_folder(d);
  ASSERT_EQ(found.size(), 2u) << findings_text(found);
  EXPECT_EQ(found[0].file, "CHECKLST.PDT");
  EXPECT_EQ(found[0].line, 3);
  EXPECT_NE(found[0].message.find("CHKLST0.PFM"), std::string::npos);
  EXPECT_EQ(found[1].file, "DQBL1001.PDT");
  EXPECT_NE(found[1].message.find("DOATU_Z0.PZK"), std::string::npos);
  // What a named file holds is checked under its own name.
  ASSERT_TRUE(krq::platform::write_bytes(d / "CHKLST0.PFM", "CHKLST0.PFM\r\n2\r\n@x\r\n"));
  const auto inner = check(d / "CHECKLST.PDT");
  ASSERT_EQ(inner.size(), 1u) << findings_text(inner);
  EXPECT_EQ(inner[0].file, "CHKLST0.PFM");
  EXPECT_EQ(inner[0].line, 2);
  fs::remove_all(d);
}

// Found by fuzzing: a figure named alone whose name is NUL bytes led check() to read the
// chapter's folder as a figure, which ended the program.
TEST(Check, AFigureNameOfNulBytesIsAFindingNotAnEnd) {
  const fs::path d = krq::report::test::fresh_dir("check_nul");
  // The 18 blanks after $1 put the name in column 21, where a figure named alone belongs, so the
  // test gets as far as looking for the file. The NUL bytes need the constructor with a count, as
  // a plain literal would end at the first of them.
  const std::string chapter = sj("題") + "\r\n  26   5  14  10  30  12        P\r\n" + "$1" +
                              std::string(18, ' ') + std::string(8, '\0') + ".PZK\r\n";
  ASSERT_TRUE(krq::platform::write_bytes(d / "A.PDT", chapter));
  const auto found = check(d / "A.PDT");
  EXPECT_FALSE(found.empty());
  EXPECT_NE(findings_text(found).find("not in the folder"), std::string::npos) << findings_text(found);
  fs::remove_all(d);
}

TEST(Check, EachBrokenFileIsFlaggedAtItsLine) {
  struct Case {
    const char* what;
    const char* file;
    std::string bytes;
    // Counted from 1 in the file named by the finding. A fault of order is expected at the line
    // that breaks it, but a block that is never ended at the $T that opened it.
    int line;
    const char* message;  // part of the finding's text
  };
  // The title line alone, for the cases that bring their own date line.
  const std::string t = sj("題") + "\r\n";
  const std::vector<Case> cases = {
      {"date line too short", "A.PDT", t + "  26   5\r\n", 2, "shorter"},
      {"date number not right-aligned", "A.PDT", t + "26     5  14  10  30  12        P\r\n", 2,
       "columns 1-4"},
      {"title shifted into the blanks", "A.PDT", t + "  26   5  14  10  30  12       P\r\n", 2,
       "columns 25-32"},
      {"title over 32 bytes", "A.PDT", t + "  26   5  14  10  30  12        " + std::string(33, 'x') + "\r\n", 2,
       "longer than 32"},
      {"form in column 4", "A.PDT", head + "$1 DAT.PFM\r\n", 3, "column 5"},
      {"figure not in column 21", "A.PDT", head + "$1  JO_DTS1.PFM    JO_DTS1.PZK\r\n", 3,
       "column 21"},
      {"figure alone in column 20", "A.PDT", head + "$1                 DOATU_Z0.PZK\r\n", 3,
       "column 21"},
      {"lower-case form", "A.PDT", head + "$0  dat.pfm\r\n", 3, "upper-case"},
      {"field line after no form", "A.PDT", head + "$1                  X.PZK\r\n00  a\r\n", 4,
       "follows no form"},
      {"field line without its blanks", "A.PDT", head + "$0  A.PFM\r\n00 a\r\n", 4, "two blanks"},
      {"header before the head form", "A.PDT",
       head + "$T\r\n$H  H.PFM\r\n$F  F.PFM\r\n$0  C.PFM\r\n$H\r\n$F\r\n$L\r\n", 4,
       "$H form not directly after the head"},
      {"row before the footer", "A.PDT",
       head + "$T\r\n$0  A.PFM\r\n$H  H.PFM\r\n$0  R.PFM\r\n$F  F.PFM\r\n$0  C.PFM\r\n$H\r\n$F\r\n$L\r\n",
       6, "before the table block's footer"},
      {"$L before the clears", "A.PDT",
       head + "$T\r\n$0  A.PFM\r\n$H  H.PFM\r\n$F  F.PFM\r\n$0  C.PFM\r\n$L\r\n", 8, "before the clears"},
      {"clears in two styles", "A.PDT",
       head + "$T\r\n$0  A.PFM\r\n$H  H.PFM\r\n$F  F.PFM\r\n$0  C.PFM\r\n$H  \r\n$F\r\n$L\r\n", 9,
       "two styles"},
      {"a clear with one blank", "A.PDT",
       head + "$T\r\n$0  A.PFM\r\n$H  H.PFM\r\n$F  F.PFM\r\n$0  C.PFM\r\n$H \r\n$F\r\n$L\r\n", 8,
       "trailing blanks"},
      {"block never ended", "A.PDT", head + "$T\r\n$0  A.PFM\r\n", 3, "not ended by $L"},
      {"$L without a block", "A.PDT", head + "$L\r\n", 3, "without a table block"},
      {"count with a leading zero", "A.PDT", head + "$R  06\r\n", 3, "plain decimal"},
      {"count with one blank", "A.PDT", head + "$R 6\r\n", 3, "plain decimal"},
      {"unclosed raised span", "A.PDT", head + "$0  A.PFM\r\n00  kN/m$U2\r\n", 4, "not closed"},
      {"nested spans", "A.PDT", head + "$0  A.PFM\r\n00  $Ua$Sb$Z\r\n", 4, "nested"},
      {"unknown code", "A.PDT", head + "$X\r\n", 3, "unknown directive"},
      {"neither directive nor field", "A.PDT", head + "hello\r\n", 3, "neither"},
      {"not CP932", "A.PDT", head + "$0  A.PFM\r\n00  \x82\r\n", 4, "code page 932"},
      {"LF alone", "A.PDT", head + "$0  A.PFM\n", 3, "CR LF"},
      {"no line end at the end", "A.PDT", head + "$0  A.PFM", 3, "no line end"},
      {"a line after $E", "A.PDT", head + "$E\r\n$0  A.PFM\r\n", 4, "after $E"},
      {"figure head names another file", "B.PZK", "C.PZK  cap\r\n46 67\r\n", 1, "not the file"},
      {"figure head without two blanks", "B.PZK", "B.PZK cap\r\n46 67\r\n", 1, "two blanks"},
      {"size line not 46", "B.PZK", "B.PZK  cap\r\n47 67\r\n", 2, "46"},
      {"size line of one number", "B.PZK", "B.PZK  cap\r\n46\r\n", 2, "two integers"},
      {"line of five fields", "B.PZK", "B.PZK  cap\r\n46 67\r\nL 1 2 3 4 0\r\n", 3, "not 6"},
      {"arrow of six fields", "B.PZK", "B.PZK  cap\r\n46 67\r\nY 1 2 3 4 5 6\r\n", 3, "not 7"},
      {"field not an integer", "B.PZK", "B.PZK  cap\r\n46 67\r\nQ 1 2 x 4 0 3\r\n", 3, "integer"},
      {"K without its text line", "B.PZK", "B.PZK  cap\r\n46 67\r\nK 1 2 3 4 0 2\r\n", 3,
       "without its text"},
      {"unknown command", "B.PZK", "B.PZK  cap\r\n46 67\r\nZ 1 2\r\n", 3, "unknown drawing"},
      {"curve name with two blanks", "B.PZK", "B.PZK  cap\r\n46 67\r\n#  M\r\n", 3, "three blanks"},
      {"form count too high", "CHKLST1.PFM", "CHKLST1.PFM\r\n3\r\na\r\nb\r\n", 2, "disagrees"},
      {"form count too low", "CHKLST1.PFM", "CHKLST1.PFM\r\n1\r\na\r\nb\r\n", 2, "disagrees"},
      {"form names another file", "CHKLST1.PFM", "CHKLST2.PFM\r\n0\r\n", 1, "not the file"},
      {"form count not a number", "SEKLST0.PFM", "SEKLST0.PFM\r\nx\r\n", 2, "plain decimal"},
  };
  const fs::path d = krq::report::test::fresh_dir("check_broken");
  // The figures that the chapters name alone are there and sound.
  for (const char* fig : {"DOATU_Z0.PZK", "X.PZK"}) {
    // Without these files, a case that names one of them alone could gain a second finding for the
    // missing figure and fail the count of one.
    ASSERT_TRUE(krq::platform::write_bytes(d / fig, std::string(fig) + "  cap\r\n46 67\r\n"));
  }
  for (const Case& c : cases) {
    const fs::path p = d / c.file;
    ASSERT_TRUE(krq::platform::write_bytes(p, c.bytes));
    const auto found = check(p);
    // Exactly one finding: a fault must not set off further findings on the lines after it. The
    // assertion also guards the found[0] below.
    ASSERT_EQ(found.size(), 1u) << c.what << "\n" << findings_text(found);
    EXPECT_EQ(found[0].file, c.file) << c.what;
    EXPECT_EQ(found[0].line, c.line) << c.what << ": " << found[0].message;
    EXPECT_NE(found[0].message.find(c.message), std::string::npos)
        << c.what << ": " << found[0].message;
    fs::remove(p);
  }
  fs::remove_all(d);
}

TEST(Reader, FilesCutAnywhereGiveACleanResultOrCleanFindings) {
  const std::string chapter = sample_chapter().bytes();
  const std::string figure = sample_figure().bytes();
  const std::string form = "CHKLST0.PFM\r\n2\r\n" + sj("あい") + "\r\nkN/m$U2$Z\r\n";
  // Runs from the empty file to the whole one, both included.
  for (std::size_t n = 0; n <= chapter.size(); ++n) {
    const auto r = read_chapter(std::string_view(chapter).substr(0, n), "DQBL1001.PDT");
    // A cut just after CR LF can leave a shorter but sound file, so nothing is demanded there.
    // Elsewhere the last line has lost its end, or the file is empty, and there must be a finding.
    // The n >= 2 test comes first because n - 2 is unsigned and would wrap round.
    const bool at_line_end = n >= 2 && chapter.compare(n - 2, 2, "\r\n") == 0;
    if (!at_line_end) {
      EXPECT_FALSE(r.findings.empty()) << "cut at " << n;
    }
    for (const auto& f : r.findings) EXPECT_EQ(f.file, "DQBL1001.PDT");
  }
  for (std::size_t n = 0; n <= figure.size(); ++n) {
    const auto r = read_figure(std::string_view(figure).substr(0, n), "DOATU_Z0.PZK");
    const bool at_line_end = n >= 2 && figure.compare(n - 2, 2, "\r\n") == 0;
    if (!at_line_end) {
      EXPECT_FALSE(r.findings.empty()) << "cut at " << n;
    }
  }
  // Stops short of the full length, since the whole form is sound. A cut after the first text
  // line, for example, still says 2 but holds one.
  for (std::size_t n = 0; n < form.size(); ++n) {
    const auto r = read_generated_form(std::string_view(form).substr(0, n), "CHKLST0.PFM");
    EXPECT_FALSE(r.findings.empty()) << "cut at " << n;  // the count is never met
  }
  // A figure cut just after a K loses its text line; a chapter cut inside a block is open.
  const std::size_t k = figure.find("K 1985");
  // The + 2 keeps the K line's own CR LF, so the missing text is the one fault left.
  const std::size_t after_k = figure.find("\r\n", k) + 2;
  const auto cut_k = read_figure(std::string_view(figure).substr(0, after_k), "DOATU_Z0.PZK");
  ASSERT_EQ(cut_k.findings.size(), 1u);
  EXPECT_NE(cut_k.findings[0].message.find("without its text"), std::string::npos);
  // Cuts right before the first row: the lines kept are whole and in order, and the block still
  // open is the one finding.
  const std::size_t rows = chapter.find("$0  DAT_RW.PFM");
  const auto cut_block = read_chapter(std::string_view(chapter).substr(0, rows), "DQBL1001.PDT");
  ASSERT_EQ(cut_block.findings.size(), 1u);
  EXPECT_NE(cut_block.findings[0].message.find("not ended by $L"), std::string::npos);
}
