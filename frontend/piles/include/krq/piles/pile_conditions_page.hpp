// Screen 4, 杭条件: the deck-pile group of the project. Eight inner tabs: the calculation
// conditions, the bearing conditions, the steel-pipe piles, two hidden pile lists, and
// the joint check by the allowable-stress method (結合条件) or by the limit-state method
// (結合条件1, 結合条件2). The rules between the controls are in rules_piles.hpp.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "krq/core/project_data.hpp"
#include "krq/screens/controls.hpp"
#include "krq/screens/input_grid.hpp"
#include "krq/screens/screen_page.hpp"
#include "krq/piles/rules_piles.hpp"

namespace krq::win {

class PileConditionsPage : public ScreenPage {
  Q_OBJECT
 public:
  PileConditionsPage(const PageContext& context, QWidget* parent = nullptr);

  // The screen switch: inner tabs 3 and 4 hidden, 5 or 6 and 7 shown by the joint design
  // method, then the fill. The window runs the inner-tab change with inner tab 0 after it.
  void fill_from_data(const core::ProjectData& project) override;
  void store_to_data(core::ProjectData& project) override { Tab4_To_Data(project); }
  void reset_transient_state() override;
  void reset_edit_controls() override;
  void inner_tab_rule(int previous) override { SSTab1_Click(previous); }
  // The grids hold nothing of the project until the inner-tab change after the fill.
  void show_first_inner_tab() override;

  void Data_To_Tab4(const core::ProjectData& project);
  void Tab4_To_Data(core::ProjectData& project);

  QRadioButton* opt_gm7(int index) const { return opt_gm7_.at(index); }
  QRadioButton* opt_gm8(int index) const { return opt_gm8_.at(index); }
  QRadioButton* opt_gm15(int index) const { return opt_gm15_.at(index); }
  NumberBox* txt_gm7(int index) const { return txt_gm7_.at(index); }
  NumberBox* txt_gm16(int index) const { return txt_gm16_.at(index); }
  QLineEdit* name_box(int index) const { return names_.at(static_cast<std::size_t>(index - 11)); }
  CheckBox* chk_gm16(int index) const { return chk_gm16_.at(static_cast<std::size_t>(index)); }
  DropDown* cbo_gm16(int index) const { return cbo_gm16_.at(static_cast<std::size_t>(index)); }
  QGroupBox* fra_gm7(int index) const { return fra_gm7_.at(index); }
  QGroupBox* fra_gm8(int index) const { return fra_gm8_.at(index); }
  QGroupBox* fra_gm16(int index) const { return fra_gm16_.at(index); }
  QLabel* lbl_gm7(int index) const { return lbl_gm7_.at(index); }
  QLabel* lbl_gm16(int index) const { return lbl_gm16_.at(index); }
  InputGrid* zovflg_tana_kui_kokan(int index) const { return grids_.at(static_cast<std::size_t>(index)); }
  QGroupBox* fra_gm9() const { return fra_gm9_; }
  QGroupBox* fra_gm15() const { return fra_gm15_; }
  QGroupBox* fra_gm17() const { return fra_gm17_; }
  // The hidden H-section (0) and arbitrary (1) pile lists with their boxes and buttons.
  QListWidget* pile_list(int which) const { return lists_.at(static_cast<std::size_t>(which)).list; }
  QLineEdit* pile_list_box(int which, int k) const {
    return lists_.at(static_cast<std::size_t>(which)).boxes.at(static_cast<std::size_t>(k));
  }
  QPushButton* pile_list_button(int which, int k) const {
    return lists_.at(static_cast<std::size_t>(which)).buttons.at(static_cast<std::size_t>(k));
  }
  QGroupBox* pile_list_frame(int which) const { return lists_.at(static_cast<std::size_t>(which)).frame; }
  // The buttons of the arbitrary-pile list (追加, 挿入, 削除) and the leaving of a button.
  void cmd_gm11_Click(int index);
  void pile_list_button_left(int which, int index);
  // The values of the list rows as they would be stored.
  std::vector<std::vector<double>> pile_list_rows(int which) const;
  int current_pile_grid() const { return current_pile_grid_; }
  bool loading_row() const { return loading_row_; }
  bool formatting_text() const { return formatting_text_; }

 private:
  void build_calc_tab(QFrame* frame);
  void build_bearing_tab(QFrame* frame);
  void build_joint_tab(QFrame* frame);
  void build_limit_tab(QFrame* frame);

  void opt_gm7_Click(int index);
  void opt_gm8_Click(int index);
  void chk_gm16_Click(int index);
  void SSTab1_Click(int previous);
  void apply_calc_enable();
  void fill_limit_state(const core::ProjectData& project);
  void store_limit_state(core::PileConditions& p);
  void case_rule(int case_selection);
  struct PileList {
    int which = 0;  // 0 H-section, 1 arbitrary
    QGroupBox* frame = nullptr;
    QListWidget* list = nullptr;
    std::vector<QLineEdit*> boxes;
    std::vector<std::optional<double>> box_exact;  // the value behind a box until edited
    std::array<QPushButton*, 3> buttons{};
  };
  void build_list_tab(QFrame* frame, int which);
  std::string list_row(const PileList& l, int number, const std::vector<double>& values) const;
  std::string box_text(const PileList& l, int k, double value) const;
  void set_list_row(PileList& l, int row, const std::vector<double>& values);
  std::vector<double> box_values(const PileList& l) const;
  void fill_list(PileList& l, const std::vector<std::vector<double>>& rows);
  void empty_boxes(PileList& l, bool enabled_state);
  void list_row_selected(PileList& l);
  void list_box_changed(PileList& l, int k);
  void list_box_left(PileList& l, int k);
  void renumber(PileList& l);
  // Reads the grid back into the project when it holds the project's rows.
  void read_back(int grid_index);
  static void fill_group(OptionGroup* group, const piles::OptionCodes& codes, int code);

  PageContext context_;
  InnerTabs* tabs_ = nullptr;
  // Option groups of opt_gm7, opt_gm8 and opt_gm15.
  OptionGroup* calc_ = nullptr;
  OptionGroup* tip_ = nullptr;
  OptionGroup* kind_ = nullptr;
  OptionGroup* material_ = nullptr;
  OptionGroup* collapse_ = nullptr;
  OptionGroup* buckling_ = nullptr;
  OptionGroup* moment_ = nullptr;
  OptionGroup* joint_ = nullptr;
  OptionGroup* axial_ = nullptr;
  OptionGroup* installation_ = nullptr;
  OptionGroup* bored_tip_ = nullptr;
  OptionGroup* skin_ = nullptr;
  OptionGroup* push_ = nullptr;
  OptionGroup* pull_ = nullptr;
  OptionGroup* punching_ = nullptr;

  std::map<int, QRadioButton*> opt_gm7_;
  std::map<int, QRadioButton*> opt_gm8_;
  std::map<int, QRadioButton*> opt_gm15_;
  std::map<int, NumberBox*> txt_gm7_;
  std::map<int, NumberBox*> txt_gm16_;
  std::array<QLineEdit*, 6> names_{};
  std::array<CheckBox*, 4> chk_gm16_{};
  std::array<bool, 4> check_clicked_{};
  std::array<int, 4> check_filled_{};
  std::array<DropDown*, 6> cbo_gm16_{};
  std::array<int, 6> load_kind_filled_{};
  std::map<int, QGroupBox*> fra_gm7_;
  std::map<int, QGroupBox*> fra_gm8_;
  std::map<int, QGroupBox*> fra_gm16_;
  std::map<int, QLabel*> lbl_gm7_;
  std::map<int, QLabel*> lbl_gm16_;
  QGroupBox* fra_gm9_ = nullptr;
  QGroupBox* fra_gm15_ = nullptr;
  QGroupBox* fra_gm17_ = nullptr;

  std::array<PileList, 2> lists_{};
  std::array<InputGrid*, 3> grids_{};
  std::array<std::vector<int>, 3> row_slot_;
  std::array<bool, 3> loaded_{};

  piles::CalcEnable calc_enable_;
  int current_pile_grid_ = 0;
  // Re-entry guards of the pile lists and their boxes.
  bool loading_row_ = false;
  bool formatting_text_ = false;
};

}  // namespace krq::win
