// Screen 6, 土質条件: soil table 1 (主働側), soil table 2 (受働側) and one soil column per
// steel-pipe deck pile (棚杭計算用), with α, kh and the per-pile switch.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <array>

#include "krq/core/project_data.hpp"
#include "krq/screens/controls.hpp"
#include "krq/screens/input_grid.hpp"
#include "krq/screens/screen_page.hpp"

namespace krq::win {

class SoilConditionsPage : public ScreenPage {
  Q_OBJECT
 public:
  SoilConditionsPage(const PageContext& context, QWidget* parent = nullptr);

  void fill_from_data(const core::ProjectData& project) override { Data_To_Tab6(project); }
  void store_to_data(core::ProjectData& project) override { Tab6_To_Data(project); }
  void inner_tab_rule(int previous) override { frame_rule(previous); }

  void Data_To_Tab6(const core::ProjectData& project);
  void Tab6_To_Data(core::ProjectData& project);
  // ≫NEXT: the shown per-pile column stored, the next one shown.
  void cmd_gm14_Click();

  CheckBox* chk_gm12() const { return per_pile_; }
  NumberBox* txt_gm12(int index) const { return alpha_.at(static_cast<std::size_t>(index)); }
  NumberBox* txt_gm13() const { return kh_; }
  InputGrid* zovflg_dosou(int index) const { return grids_.at(static_cast<std::size_t>(index)); }
  QLabel* lbl_gm14() const { return column_label_; }
  QPushButton* cmd_gm14() const { return next_; }

 private:
  void chk_gm12_Click();
  void show_column_label();

  PageContext context_;
  InnerTabs* tabs_ = nullptr;
  CheckBox* per_pile_ = nullptr;
  std::array<NumberBox*, 2> alpha_{};
  NumberBox* kh_ = nullptr;
  std::array<InputGrid*, 3> grids_{};
  QLabel* column_label_ = nullptr;
  QPushButton* next_ = nullptr;
  // The per-pile columns being edited and the one shown, from the fill to the store.
  std::array<core::SoilLayerTable, core::kPerPileSoilTables> columns_{};
  double shown_column_ = 0;
  int pile_rows_ = 0;
};

}  // namespace krq::win
