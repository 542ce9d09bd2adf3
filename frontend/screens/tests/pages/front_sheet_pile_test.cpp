// Screen 2, 前面矢板, driven through the real window.
#include <QTableWidget>

#include "krq/core/sheet_piles.hpp"
#include "krq/screens/front_sheet_pile_page.hpp"
#include "krq/win/sheet_pile_dialog.hpp"
#include "page_test_support.hpp"

namespace screens_test {
namespace {

using krq::win::FrontSheetPilePage;

QString u(const char* s) { return QString::fromUtf8(s); }

// The control's own enabled flag (the frames of the inner tabs not shown are disabled).
bool enabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

// Drives the front sheet pile page, page 2 of the window, and the dialog for added sections. A
// test calls shown_window() first, since every helper here works through window_. Data is either
// written into the project before show_screen() or entered by clicks and typing, and
// store_current_screen() brings the latter back into the project for checking.
class SheetPileScreen : public PageTest {
 protected:
  FrontSheetPilePage& page() { return *static_cast<FrontSheetPilePage*>(window_->page(2)); }
  void show_screen() { window_->switch_screen(QStringLiteral("前面矢板")); }
  // The caller names the inner tab, which has to be the one holding the button: the frames of the
  // other tabs are disabled and would not take the click.
  void click(QRadioButton* b, int tab) {
    page().inner_tabs()->setCurrentIndex(tab);
    QApplication::processEvents();
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  }
  // The rows of the section list selected, by the text they show.
  std::vector<int> selected_rows() {
    std::vector<int> out;
    for (int r = 0; r < page().lst_yit()->count(); ++r) {
      if (page().lst_yit()->row_selected(r)) out.push_back(r);
    }
    return out;
  }
  // The added sections typed into the dialog, OK pressed.
  void added_sections(const std::vector<std::pair<const char*, const char*>>& rows) {
    // The answer is installed before the menu action is triggered, because the dialog is answered
    // while the action runs. The rows are captured by copy, since the handler stays in ui_ after
    // this call has returned and its argument is gone.
    ui_.on_dialog = [rows](QDialog& d) {
      auto* dlg = qobject_cast<krq::win::SheetPileDialog*>(&d);
      EXPECT_NE(dlg, nullptr);
      // Another kind of dialog fails the test and is answered with 0, the rejected result.
      if (!dlg) return 0;
      QTableWidget* g = dlg->grid();
      for (int r = 0; r < g->rowCount(); ++r) {
        // Columns 1 to 5 of every row get fresh empty cells, so a section from an earlier call
        // that is not in the new list disappears. That is how the tests remove one.
        for (int c = 1; c < 6; ++c) g->setItem(r, c, new QTableWidgetItem());
      }
      for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r);
        g->item(row, 1)->setText(u(rows[r].first));
        g->item(row, 2)->setText(u(rows[r].second));
        g->item(row, 3)->setText(QStringLiteral("1000"));
        g->item(row, 4)->setText(QStringLiteral("400"));
        g->item(row, 5)->setText(QStringLiteral("150"));
      }
      dlg->accept_rows();
      return d.result();
    };
    window_->action("mnuNiniyaita")->trigger();
  }
};

TEST_F(SheetPileScreen, WithTheNormalCaseOnlyTheSeismicBoxesStayDisabled) {
  auto& w = shown_window();
  w.project().basic.caseSelection = 1;
  // The basic conditions screen is refilled so that it shows the new case selection; leaving it
  // stores what it shows, and a stale choice would overwrite the value set above.
  w.Disp_Tab(QStringLiteral("基本条件"));
  show_screen();
  auto& p = page();
  // Pairs of option and inner tab. The methods are chosen in changing order, with options 12 and
  // 13 in between, because each click reapplies the enabling rules and any of them could wrongly
  // switch a seismic box on.
  const std::pair<int, int> clicks[] = {{0, 0}, {4, 0}, {13, 0}, {1, 0}, {0, 0}, {12, 0}, {13, 0}, {6, 0}, {0, 0}};
  for (auto [option, tab] : clicks) {
    click(p.opt_gm4(option), tab);
    // Boxes 5 and 9 are the seismic virtual seabed level and the seismic safety factor of the
    // deflection-curve method; box 1 of the other group is the seismic allowable stress.
    EXPECT_FALSE(enabled(p.txt_gm4(5))) << option;
    EXPECT_FALSE(enabled(p.txt_gm4(9))) << option;
    EXPECT_FALSE(enabled(p.txt_gm5(1))) << option;
  }
  EXPECT_TRUE(enabled(p.txt_gm4(4)));  // the normal-case level under 任意指定
  // With both cases the same clicks enable them.
  w.project().basic.caseSelection = 2;
  w.switch_screen(QStringLiteral("基本条件"));
  // Set again after the switch and shown by the refill, so that the value stored on leaving this
  // screen is 2.
  w.project().basic.caseSelection = 2;
  w.Disp_Tab(QStringLiteral("基本条件"));
  show_screen();
  click(p.opt_gm4(0), 0);
  click(p.opt_gm4(4), 0);
  click(p.opt_gm4(13), 0);
  EXPECT_TRUE(enabled(p.txt_gm4(5)));
  EXPECT_TRUE(enabled(p.txt_gm5(1)));
  click(p.opt_gm4(1), 0);
  EXPECT_TRUE(enabled(p.txt_gm4(9)));
  // Option 1 changes to the deflection-curve method, which has its own safety factor and takes no
  // virtual seabed level, so box 9 comes on and box 5 goes off.
  EXPECT_FALSE(enabled(p.txt_gm4(5)));
}

TEST_F(SheetPileScreen, MethodsTwoAndThreeStoreMomentRangeTwo) {
  auto& w = shown_window();
  show_screen();
  auto& p = page();
  // Options 1, 6 and 0 are stored as methods 2, 3 and 1. Method 1 comes last, so the range 2 of
  // the other methods has to give way again.
  for (int option : {1, 6, 0}) {
    click(p.opt_gm4(option), 0);
    // Under method 1 the range comes from an option of its own, and option 4 stands for range 1.
    // The other two methods get range 2 without any such click.
    if (option == 0) click(p.opt_gm4(4), 0);
    w.store_current_screen();
    EXPECT_EQ(w.project().sheetPile.momentRange, option == 0 ? 1 : 2) << option;
    EXPECT_EQ(w.project().sheetPile.method, option == 0 ? 1 : option == 1 ? 2 : 3);
    EXPECT_EQ(w.project().sheetPile.fixedFlag, 1);
  }
}

TEST_F(SheetPileScreen, EachTypeKeepsItsOwnMaterial) {
  auto& w = shown_window();
  w.project().sheetPile.kind = 1;
  // Slot 0 is the material of kind 1 and slot 1 that of kind 4. A stored 2 checks option 7 and a
  // stored 1 checks option 6.
  w.project().sheetPile.material[0] = 2;
  w.project().sheetPile.material[1] = 1;
  show_screen();
  auto& p = page();
  EXPECT_TRUE(p.opt_gm5(7)->isChecked());
  click(p.opt_gm5(3), 1);  // 鋼管矢板指定 shows its own material
  EXPECT_TRUE(p.opt_gm5(6)->isChecked());
  // Steel pipes are entered in the grid on tab 3, so the section list on tab 2 is closed for them.
  EXPECT_TRUE(p.inner_tabs()->isTabEnabled(3));
  EXPECT_FALSE(p.inner_tabs()->isTabEnabled(2));
  click(p.opt_gm5(0), 1);
  EXPECT_TRUE(p.opt_gm5(7)->isChecked());
  w.store_current_screen();
  // Going to the other type and back only changes which slot is shown; neither slot may take over
  // the other's value.
  EXPECT_EQ(w.project().sheetPile.material[0], 2);
  EXPECT_EQ(w.project().sheetPile.material[1], 1);
  // The material chosen under steel pipes is that type's own.
  click(p.opt_gm5(3), 1);
  click(p.opt_gm5(7), 1);
  w.store_current_screen();
  EXPECT_EQ(w.project().sheetPile.kind, 4);
  EXPECT_EQ(w.project().sheetPile.material[0], 2);
  EXPECT_EQ(w.project().sheetPile.material[1], 2);
}

TEST_F(SheetPileScreen, YoungsModulusWithAPowerOfTenIsStoredAsTheModulus) {
  auto& w = shown_window();
  show_screen();
  auto& p = page();
  type_into(p, 1, p.txt_gm5(2), u("2.05"));
  // The hint is read while the box still has the focus; it has to be gone once the boxes are left.
  EXPECT_EQ(w.hint(), u("0.0を指定すれば､指定した矢板のヤング係数を使用します｡ （E=200.0 kN/mm2）"));
  type_into(p, 1, p.txt_gm5(3), u("2"));
  leave_to(p.txt_gm5(4));
  EXPECT_TRUE(w.hint().isEmpty());
  w.store_current_screen();
  // 2.05 x 10^2 = 205: the power is multiplied into the modulus and the stored exponent goes back
  // to 0, so the factor cannot be applied twice.
  EXPECT_EQ(w.project().sheetPile.youngModulus, 205);
  EXPECT_EQ(w.project().sheetPile.youngExponent, 0);
}

TEST_F(SheetPileScreen, AnAddedSectionAfterANegativeNumberIsStoredByItsOwnNumber) {
  auto& w = shown_window();
  added_sections({{"追加A", "10000"}, {"追加B", "12000"}});
  auto& table = w.project().sheetPiles;
  // Added sections stand at the end of the table, so 追加A is two places before its end.
  const int first_added = table.count() - 2;
  table.sections[static_cast<std::size_t>(first_added)].number = -1;  // a deleted entry
  show_screen();
  auto& p = page();
  const int rows = p.lst_yit()->count();
  // From here on the list row and the table slot differ by one: 追加B is in slot first_added + 1 but
  // in row first_added. Taking the row for the slot would hit the deleted entry.
  ASSERT_EQ(rows, first_added + 1);  // the deleted entry is not listed
  p.inner_tabs()->setCurrentIndex(2);
  p.lst_yit()->set_row_selected(rows - 1, true);  // 追加B, in the slot after the deleted one
  w.store_current_screen();
  EXPECT_EQ(w.project().sheetPile.addedCount, 1);
  // What is stored is the number the section carries, 2, and not its row or slot.
  EXPECT_EQ(w.project().sheetPile.addedNumbers[0], 2);
  EXPECT_TRUE(p.lst_yit()->item(rows - 1)->text().startsWith(u("追加B")));
}

TEST_F(SheetPileScreen, AddingSectionsKeepsTypedValuesAndForgetsRemovedOnes) {
  auto& w = shown_window();
  added_sections({{"追加A", "10000"}, {"追加B", "12000"}});
  show_screen();
  auto& p = page();
  const int rows = p.lst_yit()->count();
  p.lst_yit()->set_row_selected(rows - 1, true);  // 追加B, number 2
  p.lst_yit()->set_row_selected(rows - 2, true);  // 追加A, number 1
  // The box is typed into but not left, so the dialog opens over a value that is still being
  // edited; it must be neither lost nor missing from the project.
  type_into(p, 0, p.txt_gm4(0), u("1.75"));
  // 追加B removed in the dialog: its number is gone from the project.
  added_sections({{"追加A", "10000"}});
  EXPECT_EQ(p.txt_gm4(0)->value(), 1.75);
  EXPECT_EQ(p.txt_gm4(0)->text(), u("1.75"));
  EXPECT_EQ(w.project().sheetPile.position, 1.75);
  EXPECT_EQ(w.project().sheetPile.addedCount, 1);
  EXPECT_EQ(w.project().sheetPile.addedNumbers[0], 1);
  EXPECT_EQ(p.lst_yit()->count(), rows - 1);
  // The list is one row shorter, so rows - 2 is now its last row, 追加A, which was selected before.
  EXPECT_EQ(selected_rows(), std::vector<int>{rows - 2});
  // A new section that takes number 2 is not selected by itself.
  added_sections({{"追加A", "10000"}, {"追加C", "13000"}});
  // 追加C gets the number 2 that 追加B had. Had that number stayed in the stored selection, the new
  // row would come up selected.
  EXPECT_EQ(selected_rows(), std::vector<int>{rows - 2});
  EXPECT_EQ(w.project().sheetPile.addedCount, 1);
}

TEST_F(SheetPileScreen, Screenshots) {
  auto& w = shown_window();
  w.project().sheetPile.kind = 4;
  w.project().sheetPile.pipeCount = 2;
  w.project().sheetPile.pipeDiameter[0] = 1000;
  w.project().sheetPile.pipeThickness[0] = 12;
  w.project().sheetPile.pipeJoint[0] = 2;
  w.project().sheetPile.pipeI[0] = 456789;
  w.project().sheetPile.pipeZ[0] = 8765;
  w.project().sheetPile.pipeA[0] = 345.6;
  w.project().sheetPile.pipeDiameter[1] = 1200;
  w.project().sheetPile.pipeThickness[1] = 14;
  w.project().sheetPile.pipeJoint[1] = 0;
  w.project().sheetPile.pipeJointSpacing[1] = 150;
  w.project().sheetPile.standardCount = 1;
  // The section's number is taken from the table, since the selection is kept by number and not by
  // position.
  w.project().sheetPile.standardNumbers[0] = w.project().sheetPiles.sections[2].number;
  show_screen();
  auto& p = page();
  const char* const names[] = {"krq_win_screen2_tab0.png", "krq_win_screen2_tab1.png",
                               "krq_win_screen2_tab2.png", "krq_win_screen2_tab3.png"};
  for (int t = 0; t < 4; ++t) {
    p.inner_tabs()->setTabEnabled(t, true);  // every tab shown for the picture
    p.inner_tabs()->setCurrentIndex(t);
    save_shot(w, names[t]);
  }
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

TEST_F(SheetPileScreen, HintsTheGrayedDepthBoxAndTheListLeftStoresTheSelection) {
  auto& w = shown_window();
  w.project().sheetPile.embedDepthGiven = 2;  // grayed
  show_screen();
  auto& p = page();
  EXPECT_FALSE(enabled(p.txt_gm4(3)));
  click(p.opt_gm4(0), 0);
  // Options 2 and 3 decide which default safety factor the hint for box 6 names, 1.5 or 1.2. The
  // box is entered again after each click because the hint is written on entering.
  click(p.opt_gm4(2), 0);
  type_into(p, 0, p.txt_gm4(6), QString());
  EXPECT_EQ(w.hint(), u("0.0ならF=1.5を設定します."));
  click(p.opt_gm4(3), 0);
  type_into(p, 0, p.txt_gm4(6), QString());
  EXPECT_EQ(w.hint(), u("0.0ならF=1.2を設定します."));
  leave_to(p.txt_gm4(7));
  EXPECT_EQ(w.hint(), u("0.0ならF=1.2を設定します."));  // these boxes leave the panel as it is
  // The section list stores its selection when it is left.
  p.inner_tabs()->setTabEnabled(2, true);
  p.inner_tabs()->setCurrentIndex(2);
  QApplication::processEvents();
  p.lst_yit()->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  QListWidgetItem* it = p.lst_yit()->item(1);
  QTest::mouseClick(p.lst_yit()->viewport(), Qt::LeftButton, {}, p.lst_yit()->visualItemRect(it).center());
  // Clears what the project holds, so the count of 1 expected below can only come from the store
  // made when the list is left.
  w.project().sheetPile.standardCount = 0;
  p.inner_tabs()->setCurrentIndex(3);  // the list loses the focus
  QApplication::processEvents();
  // Changing the tab normally takes the focus from the list. If it is still there, it is moved to
  // the pipe grid so that the list is left in either case.
  if (p.lst_yit()->hasFocus()) leave_to(p.zovflg_kokan_yaita());
  EXPECT_EQ(w.project().sheetPile.standardCount, 1);
  // No entry is deleted here, so row 1 of the list is also slot 1 of the table.
  EXPECT_EQ(w.project().sheetPile.standardNumbers[0], w.project().sheetPiles.sections[1].number);
}

}  // namespace
}  // namespace screens_test
