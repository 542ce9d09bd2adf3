// Pagination of chapters written with the report library: "$1", "$0", "$R", table blocks
// over page breaks, figures, forms longer than a page, templates, generic and missing forms.
#include <gtest/gtest.h>

#include "krq/viewzov/figure_draw.hpp"
#include "support.hpp"

namespace krq::viewzov::test {
namespace {

// Where each generated form line landed: "page:line".
std::string where(const Document& doc, const std::string& text) {
  for (std::size_t p = 0; p < doc.pages.size(); ++p) {
    for (const auto& t : doc.pages[p].texts) {
      if (platform::to_utf8(t.cp932) == text) {
        return std::to_string(p) + ":" + std::to_string(t.line);
      }
    }
  }
  return "nowhere";
}

TEST(Pagination, NewPageFitAndReserveRules) {
  Folder f("rules");
  for (auto [name, n] : {std::pair{"G5.PFM", 5}, {"G60.PFM", 60}, {"G7.PFM", 7},
                         {"G10.PFM", 10}, {"G50.PFM", 50}}) {
    f.generated(name, n);
  }
  auto c = f.chapter("A.PDT");
  c.new_page("G5.PFM");    // on the empty first page: no blank page before it
  c.next_form("G5.PFM");   // follows without space
  c.new_page("G5.PFM");    // page 1
  c.next_form("G60.PFM");  // 5 + 60 = 65: fits
  c.next_form("G7.PFM");   // 2 lines left: page 2
  c.next_form("G50.PFM");  // 7 + 50 = 57: 10 lines left
  c.next_form("G10.PFM");  // exactly fills page 2
  c.next_form("G50.PFM");  // page 3, 17 left
  c.row_count(17);         // 17 left: stays
  c.next_form("G7.PFM");   // 10 left
  c.row_count(11);         // 10 left: page 4
  c.next_form("G5.PFM");
  c.close();
  const Document doc = lay_out_folder(f.sources());
  ASSERT_EQ(doc.pages.size(), 5u);
  const auto p0 = page_lines(doc.pages[0]);
  EXPECT_EQ(p0[0], "G5.PFM 0");
  EXPECT_EQ(p0[5], "G5.PFM 0");
  EXPECT_EQ(p0[9], "G5.PFM 4");
  EXPECT_EQ(p0[10], "");
  const auto p1 = page_lines(doc.pages[1]);
  EXPECT_EQ(p1[0], "G5.PFM 0");
  EXPECT_EQ(p1[5], "G60.PFM 0");
  EXPECT_EQ(p1[64], "G60.PFM 59");
  EXPECT_EQ(p1[65], "");
  const auto p2 = page_lines(doc.pages[2]);
  EXPECT_EQ(p2[0], "G7.PFM 0");
  EXPECT_EQ(p2[7], "G50.PFM 0");
  EXPECT_EQ(p2[57], "G10.PFM 0");
  EXPECT_EQ(p2[66], "G10.PFM 9");
  const auto p3 = page_lines(doc.pages[3]);
  EXPECT_EQ(p3[0], "G50.PFM 0");
  EXPECT_EQ(p3[50], "G7.PFM 0");
  EXPECT_EQ(page_lines(doc.pages[4])[0], "G5.PFM 0");
  EXPECT_TRUE(doc.notices.empty());
}

TEST(Pagination, AFormLongerThanAPageRunsOnFromWhereItStands) {
  Folder f("long");
  f.generated("G40.PFM", 40);
  f.generated("G100.PFM", 100);
  f.generated("G1.PFM", 1);
  auto c = f.chapter("A.PDT");
  c.next_form("G40.PFM");
  c.next_form("G100.PFM");
  c.next_form("G1.PFM");
  c.close();
  const Document doc = lay_out_folder(f.sources());
  ASSERT_EQ(doc.pages.size(), 3u);
  EXPECT_EQ(where(doc, "G100.PFM 0"), "0:40");
  EXPECT_EQ(where(doc, "G100.PFM 26"), "0:66");
  EXPECT_EQ(where(doc, "G100.PFM 27"), "1:0");
  EXPECT_EQ(where(doc, "G100.PFM 94"), "2:0");
  EXPECT_EQ(where(doc, "G100.PFM 99"), "2:5");
  EXPECT_EQ(where(doc, "G1.PFM 0"), "2:6");
}

TEST(Pagination, ATableRepeatsItsHeaderAndEndsEachPageItRunsOffWithItsFooter) {
  Folder f("table");
  auto c = f.chapter("A.PDT");
  constexpr int rows = 80;
  c.row_count(rows + 8);
  c.table_begin();
  c.next_form("HEAD.PFM");
  c.field_text(99, "表の見出し");
  c.header_form("HDR.PFM");
  c.field_text(99, "続きの見出し");
  c.footer_form("FTR.PFM");
  c.field_text(99, "次ページへ続く");
  for (int r = 0; r < rows; ++r) {
    c.next_form("ROW.PFM");
    c.field_text(0, "r" + std::to_string(r));
    c.field_text(1, "12.500");
  }
  c.next_form("END.PFM");
  c.field_text(0, "合計");
  c.clear_header_footer();
  c.table_end();
  c.next_form("NOTE.PFM");
  c.close();
  const Document doc = lay_out_folder(f.sources());
  ASSERT_EQ(doc.pages.size(), 2u);
  const auto p0 = page_lines(doc.pages[0]);
  // The head form in the generic layout: its name, then "NN  text".
  EXPECT_EQ(p0[0], "HEAD.PFM");
  EXPECT_EQ(p0[1], "99  表の見出し");
  // Rows one line each, fields side by side; the last row leaves room for the footer.
  EXPECT_EQ(p0[2], "r0  12.500");
  EXPECT_EQ(p0[64], "r62  12.500");
  EXPECT_EQ(p0[65], "FTR.PFM");
  EXPECT_EQ(p0[66], "99  次ページへ続く");
  const auto p1 = page_lines(doc.pages[1]);
  EXPECT_EQ(p1[0], "HDR.PFM");
  EXPECT_EQ(p1[1], "99  続きの見出し");
  EXPECT_EQ(p1[2], "r63  12.500");
  EXPECT_EQ(p1[18], "r79  12.500");
  // The closing form is no row: its name and fields; no footer after the table's end.
  EXPECT_EQ(p1[19], "END.PFM");
  EXPECT_EQ(p1[20], "00  合計");
  EXPECT_EQ(p1[21], "NOTE.PFM");
  EXPECT_EQ(p1[22], "");
  // The form names stand in small grey type; the rows do not.
  for (const auto& t : doc.pages[1].texts) {
    const bool name = platform::to_utf8(t.cp932).find(".PFM") != std::string::npos;
    EXPECT_EQ(t.style == TextStyle::form_name, name) << platform::to_utf8(t.cp932);
  }
}

TEST(Pagination, FiguresTakeTheirBoxAFullPageOneAFixedOneFollowsItsForm) {
  Folder f("figures");
  f.raw(f.work() / "FULL.PZK", {"FULL.PZK  全頁図", "46 67", "Q    0    0 4600 6700 0 3"});
  f.raw(f.forms() / "FIX.PZK", {"FIX.PZK  定型図", "46  12", "L    0    0  100  100 0 2"});
  f.generated("G3.PFM", 3);
  auto c = f.chapter("A.PDT");
  c.new_page("G3.PFM");
  c.figure_next("FULL.PZK");       // 64 lines left: a new page
  c.next_form("G3.PFM", "FIX.PZK");  // a new page again, the figure after the form
  c.next_form("G3.PFM", "GONE.PZK");
  c.end_mark();
  c.close();
  const Document doc = lay_out_folder(f.sources());
  ASSERT_EQ(doc.pages.size(), 3u);
  ASSERT_EQ(doc.pages[1].figures.size(), 1u);
  EXPECT_EQ(doc.pages[1].figures[0].line, 0);
  EXPECT_EQ(doc.pages[1].figures[0].lines, 67);
  EXPECT_TRUE(doc.pages[1].texts.empty());
  const auto& p2 = doc.pages[2];
  ASSERT_EQ(p2.figures.size(), 2u);
  EXPECT_EQ(p2.figures[0].line, 3);
  EXPECT_EQ(p2.figures[0].lines, 12);
  ASSERT_TRUE(p2.figures[0].figure);
  EXPECT_EQ(page_lines(p2)[15], "G3.PFM 0");  // after the form and its 12-line figure
  // A fixed figure not shipped: a framed five-line placeholder, listed but not serious.
  EXPECT_EQ(p2.figures[1].line, 18);
  EXPECT_EQ(p2.figures[1].lines, placeholder_lines);
  EXPECT_FALSE(p2.figures[1].figure);
  EXPECT_EQ(p2.figures[1].missing_name, "GONE.PZK");
  ASSERT_EQ(doc.notices.size(), 1u);
  EXPECT_EQ(doc.notices[0].kind, Notice::Kind::missing_fixed_figure);
  EXPECT_FALSE(doc.has_serious());
}

TEST(Pagination, ATemplatePutsEachFieldWhereItsMarkStands) {
  Folder f("template");
  Folder::write_form(f.forms(), "TPL.PFM",
                     {"  土圧 {00} kN/m$U2$Z  {01}", "─────────", "{02}"});
  auto c = f.chapter("A.PDT");
  c.next_form("TPL.PFM");
  c.field_text(0, " 12.5");
  c.field_text(1, "OK ");
  c.field_text(2, "注記");
  c.field_text(3, "no mark: not shown");
  c.close();
  const Document doc = lay_out_folder(f.sources());
  ASSERT_EQ(doc.pages.size(), 1u);
  const auto lines = page_lines(doc.pages[0]);
  // "  土圧 " takes 7 columns; the marks are blanked; the markup takes no column, so the
  // second mark stands in column 7 + 4 + 5 + 1 + 2 = 19.
  EXPECT_EQ(lines[0], "  土圧      kN/m$U2$Z      | 12.5|OK ");
  EXPECT_EQ(lines[1], "─────────");
  EXPECT_EQ(lines[2], "    |注記");
  EXPECT_EQ(lines[3], "");
  std::vector<int> columns;
  for (const auto& t : doc.pages[0].texts) columns.push_back(t.column);
  EXPECT_EQ(columns, (std::vector<int>{0, 7, 19, 0, 0, 0}));
  EXPECT_TRUE(doc.notices.empty());
}

// A slot runs from its mark over the blanks up to the next fixed text or mark of its line,
// or to the right edge when nothing follows; a field wider than that prints over the
// template's text (or is cut by the page edge) and is noted once a form field a chapter.
TEST(Pagination, AFieldWiderThanItsSlotOrPastTheEdgeIsNoted) {
  Folder f("overflow");
  Folder::write_form(f.forms(), "TPL.PFM",
                     {"  T {00}  (kN)  {01}{02}  σ{03}", std::string(80, ' ') + "{04}"});
  auto c = f.chapter("A.PDT");
  for (int row = 0; row < 2; ++row) {  // the second time adds no notice of its own
    c.next_form("TPL.PFM");
    c.field_text(0, "123456");     // slot 0: 4 + 2 blanks = 6 columns: fits exactly
    c.field_text(1, "12345");      // slot 1 ends where mark 2 begins: 4 columns
    c.field_text(2, "1.50");       // slot 2 ends at "σ" two columns on: 6 columns
    c.field_text(3, "全角八文字です");  // slot 3 runs to the edge: 92 - 28 = 64 columns
    c.field_text(4, "1234567890123");  // column 80 + 13 = 93: past the edge
  }
  c.close();
  const Document doc = lay_out_folder(f.sources());
  std::vector<std::string> got;
  for (const auto& n : doc.notices) {
    EXPECT_EQ(n.kind, Notice::Kind::field_overflow);
    EXPECT_EQ(n.page, 0);
    EXPECT_FALSE(n.serious());
    got.push_back(n.text);
  }
  EXPECT_EQ(got, (std::vector<std::string>{
                     "form TPL.PFM field 01: \"12345\" takes 5 columns, its slot 4",
                     "form TPL.PFM field 04: \"1234567890123\" takes 13 columns, its slot 12"}));
}

TEST(Pagination, MissingFormsAndUnsafeNamesAreListedAndNeverOpened) {
  Folder f("missing");
  // A form outside the folder that a malicious chapter reaches for.
  Folder::write_form(f.root(), "OUT.PFM", {"secret 1", "secret 2"});
  f.raw(f.work() / "A.PDT",
        {"章", "  26  12  17   7   5   9        岸壁", "$0  NOSUCH.PFM", "00  値",
         "$0  CHKLST7.PFM", "$0  ../OUT.PFM", "$1                  ../OUT.PZK",
         "$1                  LOST.PZK"});
  const Document doc = lay_out_folder(f.sources());
  const auto lines = page_lines(doc.pages[0]);
  EXPECT_EQ(lines[0], "NOSUCH.PFM");
  EXPECT_EQ(lines[1], "00  値");
  EXPECT_EQ(lines[2], "CHKLST7.PFM");
  EXPECT_EQ(lines[3], "../OUT.PFM");
  for (const auto& p : doc.pages) {
    for (const auto& t : p.texts) EXPECT_EQ(t.cp932.find("secret"), std::string::npos);
  }
  std::vector<std::pair<Notice::Kind, std::string>> got;
  for (const auto& n : doc.notices) got.emplace_back(n.kind, n.name);
  const std::vector<std::pair<Notice::Kind, std::string>> want = {
      {Notice::Kind::no_template, "NOSUCH.PFM"},
      {Notice::Kind::missing_generated_form, "CHKLST7.PFM"},
      {Notice::Kind::unsafe_name, "../OUT.PFM"},
      {Notice::Kind::unsafe_name, "../OUT.PZK"},
      {Notice::Kind::missing_figure, "LOST.PZK"},
  };
  EXPECT_EQ(got, want);
  EXPECT_TRUE(doc.has_serious());
  EXPECT_FALSE(doc.notices[0].serious());
}

TEST(Pagination, MalformedFilesAreBoundedNeverRunAway) {
  Folder f("malformed");
  Folder::write_form(f.work(), "SHORT.PFM", {"a", "b"}, 100000);
  f.raw(f.work() / "BIG.PZK", {"BIG.PZK  大", "46 5000", "L -99999999 0 99999999 99999999 0 999"});
  f.raw(f.work() / "ZERO.PZK", {"ZERO.PZK  零", "46 0"});
  f.raw(f.work() / "A.PDT", {"章", "  26  12  17   7   5   9", "$R  999999999", "$0  SHORT.PFM",
                             "$0                  BIG.PZK", "$0                  ZERO.PZK",
                             "$7  X.PFM", "$T", "$0  ROW.PFM"});
  const Document doc = lay_out_folder(f.sources());
  // The form's count is bounded by its lines, the figures' heights by 1 and 67 lines; an
  // unknown directive places nothing; a table without its parts lays out its forms.
  ASSERT_EQ(doc.pages.size(), 3u);
  EXPECT_EQ(page_lines(doc.pages[0])[1], "b");
  EXPECT_EQ(page_lines(doc.pages[0])[2], "");
  ASSERT_EQ(doc.pages[1].figures.size(), 1u);
  EXPECT_EQ(doc.pages[1].figures[0].lines, 67);
  ASSERT_EQ(doc.pages[2].figures.size(), 1u);
  EXPECT_EQ(doc.pages[2].figures[0].lines, 1);
  EXPECT_EQ(page_lines(doc.pages[2])[1], "ROW.PFM");
  int bounded = 0;
  for (const auto& n : doc.notices) bounded += n.kind == Notice::Kind::bounded;
  EXPECT_EQ(bounded, 3);
}

TEST(Chapters, ReportOrderIsTheByteOrderOfTheUpperCaseNamesAndEachStartsAPage) {
  Folder f("order");
  for (const char* name : {"GOGN1101.PDT", "dqbl1001.pdt", "GOGN10101.PDT", "CHECKLST.PDT"}) {
    auto c = f.chapter(name, name);
    c.close();
  }
  f.raw(f.work() / "NOTES.TXT", {"not a chapter"});
  std::vector<std::string> names;
  for (const auto& p : chapter_files(f.work())) names.push_back(p.filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"CHECKLST.PDT", "dqbl1001.pdt", "GOGN10101.PDT",
                                             "GOGN1101.PDT"}));
  const Document doc = lay_out_folder(f.sources());
  ASSERT_EQ(doc.chapters.size(), 4u);
  ASSERT_EQ(doc.pages.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(doc.chapters[k].first_page, k);
    EXPECT_EQ(doc.chapters[k].page_count, 1);
    EXPECT_EQ(doc.pages[k].chapter, k);
  }
  EXPECT_EQ(doc.chapters[0].title, "CHECKLST.PDT");
  EXPECT_EQ(doc.chapters[0].date.title, "岸壁テスト");
  EXPECT_EQ(doc.chapters[0].date_numbers, "  26  12  17   7   5   9");
}

}  // namespace
}  // namespace krq::viewzov::test

namespace krq::viewzov::test {
namespace {

// Every cut of a chapter and of a figure lays out and draws without running away.
TEST(Pagination, ChaptersAndFiguresCutAtEveryByteLayOutWithoutFault) {
  Folder f("cuts");
  f.generated("G3.PFM", 3);
  auto c = f.chapter("A.PDT", "切断の章");
  c.new_page("G3.PFM");
  c.row_count(12);
  c.table_begin();
  c.next_form("HEAD.PFM");
  c.header_form("HDR.PFM");
  c.field_text(99, "見出し");
  c.footer_form("FTR.PFM");
  for (int r = 0; r < 3; ++r) {
    c.next_form("ROW.PFM");
    c.field(0, "%8.3f", 1.5 * r);
    c.field_text(1, "kN/m$U2$Z");
  }
  c.next_form("END.PFM");
  c.clear_header_footer();
  c.table_end();
  c.next_form("G3.PFM", "FIG.PZK");
  c.figure_next("FIG.PZK");
  c.close();
  f.raw(f.work() / "FIG.PZK", {"FIG.PZK  図", "46 20", "Q    0    0 4600 2000 0 3",
                               "K  100  100  150  150   90 3", "表\\U2ソ\\D", "Y 0 0 100 100 30 20 2",
                               "P 0 0 10 0 0 10 1"});
  const std::string chapter = *platform::read_bytes(f.work() / "A.PDT");
  const std::string figure = *platform::read_bytes(f.work() / "FIG.PZK");
  for (std::size_t n = 0; n <= chapter.size(); ++n) {
    const Document doc = lay_out_chapters({report::read_chapter(chapter.substr(0, n), "A.PDT")},
                                          f.sources());
    ASSERT_EQ(doc.chapters.size(), 1u);
    ASSERT_GE(doc.pages.size(), 1u);
    for (const auto& p : doc.pages) {
      for (const auto& t : p.texts) ASSERT_TRUE(t.line >= 0 && t.line < grid_lines) << n;
    }
  }
  for (std::size_t n = 0; n <= figure.size(); ++n) {
    const auto rec = report::read_figure(figure.substr(0, n), "FIG.PZK");
    const FigureDrawing d = draw_figure(rec, 13.0, 17.0, 20);
    EXPECT_LE(d.glyphs.size(), 8u);
  }
}

}  // namespace
}  // namespace krq::viewzov::test
