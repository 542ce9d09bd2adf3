// The viewer window's notice list: the "注意 n 件" button opens a list naming the chapter, the
// page and the form of every notice, and a click on a row turns to that page.
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "../../tests/layout/support.hpp"
#include "qt_app.hpp"
#include "viewer_window.hpp"

namespace krq::viewzov::test {
namespace {

TEST(NoticeList, NamesChapterPageAndFormAndAClickTurnsToThePage) {
  app();
  Folder f("notice_list");
  // A form with a template whose slot is narrower than its value, on the third page, and a
  // form without a template on the first page of a second chapter.
  Folder::write_form(f.forms(), "NARROW.PFM", {"  値 {00}     kN"});
  {
    auto c = f.chapter("DQBL1001.PDT", "[常  時]土圧及び残留水圧");
    c.new_page("NARROW.PFM");
    c.field(0, "%8.3lf", 1.0);
    c.new_page("NARROW.PFM");
    c.field(0, "%4.1lf", 1.0);
    c.new_page("NARROW.PFM");
    c.field(0, "%10.3lf", 12345.678);
    c.close();
  }
  {
    auto c = f.chapter("DQBL1002.PDT", "[常  時]荷重のまとめ");
    c.new_page("NOFORM.PFM");
    c.field(0, "%d", 1);
    c.close();
  }
  ViewerWindow w(lay_out_folder(f.sources()), {});
  w.resize(1060, 900);
  w.show();
  ASSERT_NE(w.notice_button(), nullptr);
  ASSERT_EQ(w.document().notices.size(), 2u);
  EXPECT_EQ(w.notice_button()->text(), QStringLiteral("注意 2 件"));
  EXPECT_EQ(w.notice_list(), nullptr) << "the list opens when asked for";

  QTest::mouseClick(w.notice_button(), Qt::LeftButton);
  ASSERT_NE(w.notice_list(), nullptr);
  EXPECT_TRUE(w.notice_list()->isVisible());
  auto* table = w.notice_list()->findChild<QTableWidget*>();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), 2);
  std::map<std::string, int> row_of_form;
  for (int r = 0; r < table->rowCount(); ++r) {
    row_of_form[table->item(r, 2)->text().toStdString()] = r;
  }
  ASSERT_EQ(row_of_form.count("NARROW.PFM"), 1u);
  ASSERT_EQ(row_of_form.count("NOFORM.PFM"), 1u);
  const int narrow = row_of_form["NARROW.PFM"], noform = row_of_form["NOFORM.PFM"];
  EXPECT_EQ(table->item(narrow, 0)->text(), QStringLiteral("[常  時]土圧及び残留水圧"));
  EXPECT_EQ(table->item(narrow, 1)->text(), QStringLiteral("3"));
  EXPECT_TRUE(table->item(narrow, 3)->text().contains(QStringLiteral("12345.678")));
  EXPECT_EQ(table->item(noform, 0)->text(), QStringLiteral("[常  時]荷重のまとめ"));
  EXPECT_EQ(table->item(noform, 1)->text(), QStringLiteral("4"));

  QApplication::processEvents();
  const fs::path shots = fs::path(KRQ_BUILD_DIR) / "screenshots";
  fs::create_directories(shots);
  w.notice_list()->grab().save(
      QString::fromStdString((shots / "viewzov_notice_list.png").string()));

  EXPECT_EQ(w.page(), 0);
  const QRect cell = table->visualItemRect(table->item(narrow, 0));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(w.page(), 2);
  const QRect other = table->visualItemRect(table->item(noform, 2));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, other.center());
  EXPECT_EQ(w.page(), 3);
  EXPECT_EQ(w.chapter_list()->currentRow(), 1);
  w.close();
}

TEST(NoticeList, AReportWithoutNoticesHasNoButton) {
  app();
  Folder f("notice_none");
  Folder::write_form(f.forms(), "WIDE.PFM", {"  値 {00}      kN"});
  auto c = f.chapter("DQBL1001.PDT");
  c.new_page("WIDE.PFM");
  c.field(0, "%8.3lf", 1.0);
  c.close();
  ViewerWindow w(lay_out_folder(f.sources()), {});
  EXPECT_TRUE(w.document().notices.empty());
  EXPECT_EQ(w.notice_button(), nullptr);
}

}  // namespace
}  // namespace krq::viewzov::test
