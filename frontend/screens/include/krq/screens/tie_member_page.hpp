// Screen 3, タイ材: the kind of tie member and the rod steel, the width one tie carries,
// the corrosion of the tie rod and of the wale, and which catalogue rows the tie-member
// calculation may try.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <array>
#include <map>

#include "krq/core/project_data.hpp"
#include "krq/screens/controls.hpp"
#include "krq/screens/screen_page.hpp"

namespace krq::win {

class TieMemberPage : public ScreenPage {
  Q_OBJECT
 public:
  TieMemberPage(const PageContext& context, QWidget* parent = nullptr);

  void fill_from_data(const core::ProjectData& project) override { Data_To_Tab3(project); }
  void store_to_data(core::ProjectData& project) override { Tab3_To_Data(project); }

  void Data_To_Tab3(const core::ProjectData& project);
  void Tab3_To_Data(core::ProjectData& project);

  QRadioButton* opt_gm6(int index) const { return options_.at(index); }
  NumberBox* txt_gm6(int index) const { return boxes_.at(static_cast<std::size_t>(index)); }
  SelectList* lst_gm6(int index) const { return lists_.at(static_cast<std::size_t>(index)); }
  QGroupBox* fra_gm6(int index) const { return frames_.at(index); }
  QLabel* lbl_gm6(int index) const { return labels_.at(index); }

 private:
  void opt_gm6_Click(int index);
  void lay_out_kind(int kind);
  void fill_lists();

  PageContext context_;
  InnerTabs* tabs_ = nullptr;
  OptionGroup* kind_ = nullptr;
  OptionGroup* steel_ = nullptr;
  std::map<int, QRadioButton*> options_;
  std::array<NumberBox*, 5> boxes_{};
  std::array<SelectList*, 5> lists_{};
  std::map<int, QGroupBox*> frames_;
  std::map<int, QLabel*> labels_;
};

}  // namespace krq::win
