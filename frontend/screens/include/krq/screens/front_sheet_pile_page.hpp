// Screen 2, 前面矢板: the calculation method of the front sheet pile and its options, the
// sheet-pile type, material, allowable stresses, Young's modulus and corrosion, the
// sections the embedment calculation may try, and the steel-pipe sheet piles.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <array>
#include <map>

#include "krq/core/project_data.hpp"
#include "krq/screens/controls.hpp"
#include "krq/screens/input_grid.hpp"
#include "krq/screens/screen_page.hpp"

namespace krq::win {

// Moves the front sheet-pile settings between the project data and the controls of one screen. A
// fill reads the project through a const reference and a store writes the controls back, both
// through the ScreenPage overrides that the window calls. Between the two, the click handlers work
// on the widgets and on a few members kept beside them, such as the material chosen for each kind
// of pile.
class FrontSheetPilePage : public ScreenPage {
  Q_OBJECT
 public:
  FrontSheetPilePage(const PageContext& context, QWidget* parent = nullptr);

  void fill_from_data(const core::ProjectData& project) override { Data_To_Tab2(project); }
  void store_to_data(core::ProjectData& project) override { Tab2_To_Data(project); }
  // With previous 0 and inner tab 0 current, the frame is disabled first and enabled last, so it
  // ends up usable; the reverse order would leave it dead.
  void inner_tab_rule(int previous) override { frame_rule(previous); }
  void refill_sheet_pile_list(const core::ProjectData& project) override;

  void Data_To_Tab2(const core::ProjectData& project);
  void Tab2_To_Data(core::ProjectData& project);

  // at() throws std::out_of_range for an index that has no control, where operator[] would need a
  // non-const map and would insert a null pointer.
  QRadioButton* opt_gm4(int index) const { return opt_gm4_.at(index); }
  QRadioButton* opt_gm5(int index) const { return opt_gm5_.at(index); }
  NumberBox* txt_gm4(int index) const { return txt_gm4_.at(index); }
  NumberBox* txt_gm5(int index) const { return txt_gm5_.at(index); }
  QLabel* lbl_gm4(int index) const { return lbl_gm4_.at(index); }
  QLabel* lbl_gm5(int index) const { return lbl_gm5_.at(index); }
  QGroupBox* fra_gm4(int index) const { return fra_gm4_.at(index); }
  QGroupBox* fra_gm5(int index) const { return fra_gm5_.at(index); }
  CheckBox* chk_gm4() const { return depth_given_; }
  SelectList* lst_yit() const { return sections_; }
  InputGrid* zovflg_kokan_yaita() const { return pipe_grid_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_tab0(QFrame* frame);
  void build_tab1(QFrame* frame);
  void opt_gm4_Click(int index);
  void opt_gm5_Click(int index);
  void chk_gm4_Click();
  void store_sections(core::ProjectData& project);
  QRadioButton* option(OptionGroup* group, std::map<int, QRadioButton*>& array, const char* name, int index,
                       const char* text);
  NumberBox* box(std::map<int, NumberBox*>& array, const char* name, int index, const char* fill,
                 const char* leave);
  QLabel* label(std::map<int, QLabel*>& array, int index, const char* text);

  // The page's own copy, so the callbacks and the folder live as long as the page; the objects
  // behind ui, owner and catalogue are only pointed to and must outlive their use here.
  PageContext context_;
  InnerTabs* tabs_ = nullptr;
  // Keyed by control index rather than packed, so the numbering may have gaps.
  std::map<int, QRadioButton*> opt_gm4_, opt_gm5_;
  std::map<int, NumberBox*> txt_gm4_, txt_gm5_;
  std::map<int, QLabel*> lbl_gm4_, lbl_gm5_;
  std::map<int, QGroupBox*> fra_gm4_, fra_gm5_;
  OptionGroup* method_ = nullptr;
  OptionGroup* f_choice_ = nullptr;
  OptionGroup* range_ = nullptr;
  OptionGroup* seabed_ = nullptr;
  OptionGroup* active_ = nullptr;
  OptionGroup* rowe_section_ = nullptr;
  OptionGroup* type_ = nullptr;
  OptionGroup* u_type_ = nullptr;
  OptionGroup* material_ = nullptr;
  OptionGroup* corroded_ = nullptr;
  CheckBox* depth_given_ = nullptr;
  SelectList* sections_ = nullptr;
  InputGrid* pipe_grid_ = nullptr;
  // Not owned and null at first: it needs a table before any use, and that table must stay alive
  // while the list rows are matched to its entries.
  const core::SheetPileTable* table_ = nullptr;  // the library the list shows
  core::SheetPileTable shown_table_;
  bool two_cases_ = true;
  // The material of types 1 to 3 ([0]) and of steel-pipe sheet piles ([1]); the option
  // shows the one of the type selected.
  std::array<int, 2> materials_{1, 1};
  // Index into materials_, so it must stay 0 or 1.
  int material_slot_ = 0;
};

}  // namespace krq::win
