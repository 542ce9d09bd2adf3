// Screen 1, 基本条件: the basic conditions of the project in five inner tabs, with the
// residual water level and the design seismic coefficient computed while the engineer
// types, and the two grids of other external forces.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <map>

#include "krq/core/project_data.hpp"
#include "krq/screens/controls.hpp"
#include "krq/screens/input_grid.hpp"
#include "krq/screens/screen_page.hpp"

namespace krq::win {

// Moves the basic conditions between a project and the controls of one screen: fill_from_data and
// store_to_data, called through the ScreenPage interface, hand straight over to Data_To_Tab1 and
// Tab1_To_Data. In between, the values live in the controls, which the members reach by plain
// pointers. Boxes and labels are looked up by their control-array index, while option buttons also
// belong to groups in which selecting one clears the others.
class BasicConditionsPage : public ScreenPage {
  Q_OBJECT
 public:
  BasicConditionsPage(const PageContext& context, QWidget* parent = nullptr);

  void fill_from_data(const core::ProjectData& project) override { Data_To_Tab1(project); }
  void store_to_data(core::ProjectData& project) override { Tab1_To_Data(project); }
  void reset_transient_state() override;
  void inner_tab_rule(int previous) override { frame_rule(previous); }

  void Data_To_Tab1(const core::ProjectData& project);
  void Tab1_To_Data(core::ProjectData& project);

  // The controls, by the index of their control array.
  NumberBox* txt_gm1(int index) const { return txt_gm1_.at(index); }
  // The map's at() throws std::out_of_range for an index that was never registered, so a wrong
  // index stops here instead of yielding a null pointer.
  NumberBox* txt_gm2(int index) const { return txt_gm2_.at(index); }
  TextBox* job_name() const { return job_name_; }
  QRadioButton* opt_gm1(int index) const;
  QRadioButton* opt_gm2(int index) const;
  QLabel* lbl_gm1(int index) const { return lbl_gm1_.at(index); }
  QLabel* lbl_gm2(int index) const { return lbl_gm2_.at(index); }
  // The cast turns a negative index into a huge one, which at() rejects: -1 throws just as 3 does,
  // and 0 to 2 are accepted.
  DropDown* cbo_gm2(int index) const { return cbo_gm2_.at(static_cast<std::size_t>(index)); }
  CheckBox* chk_gm2(int index) const { return chk_gm2_.at(static_cast<std::size_t>(index)); }
  QGroupBox* fra_gm2(int index) const { return fra_gm2_.at(index); }
  QLabel* picture(int index) const { return image1_.at(static_cast<std::size_t>(index)); }
  InputGrid* ext_force_grid(int case_index) const { return grids_.at(static_cast<std::size_t>(case_index)); }
  int shown_picture() const { return shown_picture_; }

  // The mouse over a frame of inner tab 3 (fra_gm2 index), as its MouseMove handler.
  void mouse_over_frame(int frame);

 protected:
  // Qt calls this only for objects on which the page was installed as event filter; returning true
  // keeps the event from the watched object.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_tab0(QFrame* frame);
  void build_tab1(QFrame* frame);
  void build_tab2(QFrame* frame);
  void build_tab3(QFrame* frame);
  void build_tab4(QFrame* frame);
  NumberBox* make_gm1(int index, const char* fill, const char* leave);
  NumberBox* make_gm2(int index);
  QRadioButton* make_option(OptionGroup* group, const char* array, int index, const char* text);
  void opt_gm1_Click(int index);
  void opt_gm2_Click(int index);
  int shown_rule() const;
  void recompute_rwl();
  void recompute_design_coef();

  // Held by value, so the reference given to the constructor need not outlive it.
  PageContext context_;
  InnerTabs* tabs_ = nullptr;
  TextBox* job_name_ = nullptr;
  // A map allows gaps in the control-array numbering.
  std::map<int, NumberBox*> txt_gm1_;
  std::map<int, NumberBox*> txt_gm2_;
  std::map<int, QLabel*> lbl_gm1_;
  std::map<int, QLabel*> lbl_gm2_;
  std::map<int, QGroupBox*> fra_gm2_;
  // The braces set each slot to null, so an unfilled slot within range comes back from its
  // accessor as a null pointer, whereas a missing map entry throws.
  std::array<DropDown*, 3> cbo_gm2_{};
  std::array<CheckBox*, 2> chk_gm2_{};
  std::array<QLabel*, 4> image1_{};
  std::array<InputGrid*, 2> grids_{};
  // opt_gm1 groups
  OptionGroup* standard_ = nullptr;
  // Each group excludes only among its own buttons, so one button can be selected in every group
  // at once.
  OptionGroup* cases_ = nullptr;
  OptionGroup* joint_ = nullptr;
  OptionGroup* rounding_ = nullptr;
  OptionGroup* cohesive_ = nullptr;
  OptionGroup* rwl_ = nullptr;
  // opt_gm2 groups
  OptionGroup* seismic_mode_ = nullptr;
  OptionGroup* apparent_ = nullptr;
  OptionGroup* hydro_ = nullptr;
  OptionGroup* rwl_handling_ = nullptr;
  OptionGroup* lwl_handling_ = nullptr;
  OptionGroup* formula_ = nullptr;
  OptionGroup* clay_band_ = nullptr;
  // Keyed by array index across all the groups, so an index must not repeat between two groups of
  // the same array.
  std::map<int, QRadioButton*> opt_gm1_;
  std::map<int, QRadioButton*> opt_gm2_;
  // -1 stands until a picture index is stored.
  int shown_picture_ = -1;
};

}  // namespace krq::win
