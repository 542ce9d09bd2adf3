// The editor's three modal dialogs: 座標入力 (frm_xy) on a working copy of the
// superstructure tables, 単位体積重量入力 (frm_gnm) and 静止摩擦係数入力 (frm_mu). Each
// keeps the stored value behind every box the engineer did not edit. Their number boxes
// are those of the screens: a text that is not a number is refused where it is typed,
// naming the box, and the box keeps its value.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <functional>
#include <string>

#include "krq/core/project_data.hpp"
#include "krq/screens/controls.hpp"
#include "krq/screens/screen_page.hpp"
#include "krq/screens/ui_services.hpp"

namespace krq::figures {

class PointsDialog : public QDialog {
  Q_OBJECT
 public:
  // redraw(tables, fit) shows the tables on the editor's canvas, fitted first when asked.
  PointsDialog(win::UiServices& ui, const core::SuperstructureGeometry& project,
               std::function<void(const core::SuperstructureGeometry&, bool)> redraw,
               QWidget* parent = nullptr);
  const core::SuperstructureGeometry& working() const { return work_; }
  QListWidget* list() const { return lst_; }
  win::NumberBox* box(int i) const { return txt_.at(static_cast<std::size_t>(i)); }
  QPushButton* add_button() const { return add_; }
  QPushButton* delete_button() const { return del_; }
  int current_point() const { return current_; }

  // Handlers, public so that the tests can run the steps as the engineer's actions do.
  void Fill_Xy_List();
  void lst_xy_Click();
  void txt_xy_Change(int index);
  void txt_xy_LostFocus(int index);
  void Add_Xy_Point();
  void Del_Xy_Point();
  void cmd_xy_LostFocus();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The box's value: the stored one unless edited, then the number typed as the box shows
  // it; a text that is not a number is refused and the stored value stays.
  double box_value(int index);
  // Both boxes show the current point.
  void show_point();
  win::PageContext context_;
  std::function<void(const core::SuperstructureGeometry&, bool)> redraw_;
  core::SuperstructureGeometry work_;
  QListWidget* lst_ = nullptr;
  std::array<win::NumberBox*, 2> txt_{};
  std::array<QString, 2> last_text_{};
  QPushButton* add_ = nullptr;
  QPushButton* del_ = nullptr;
  int current_ = -1;
  bool filling_ = false, showing_ = false, formatting_ = false;
};

class BlockDialog : public QDialog {
  Q_OBJECT
 public:
  // name and weights are shown and, on OK, written back; selected_block is skipped in
  // the duplicate-name check (-1 for a new block).
  BlockDialog(win::UiServices& ui, const core::SuperstructureGeometry& g, int selected_block,
              std::string& name, std::array<double, 3>& weights, QWidget* parent = nullptr);
  QLineEdit* box(int i) const { return i == 0 ? name_box_ : weight_box(i - 1); }
  win::NumberBox* weight_box(int i) const { return txt_.at(static_cast<std::size_t>(i)); }
  void cmdOK_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  win::UiServices& ui_;
  win::PageContext context_;
  const core::SuperstructureGeometry& g_;
  int selected_;
  std::string& name_;
  std::array<double, 3>& weights_;
  QLineEdit* name_box_ = nullptr;
  std::array<win::NumberBox*, 3> txt_{};
};

class FrictionDialog : public QDialog {
  Q_OBJECT
 public:
  // whole_deck: the coefficient of the last check level, the whole deck, which is not
  // checked for sliding and may be 0; every other level's must be greater than 0.
  FrictionDialog(win::UiServices& ui, double& value, QWidget* parent = nullptr,
                 bool whole_deck = false);
  // The combo's edit field and its list, always shown.
  QLineEdit* edit() const { return edit_; }
  QListWidget* list() const { return list_; }
  void cmdOK_Click();

 private:
  win::UiServices& ui_;
  double& value_;
  bool whole_deck_ = false;
  QLineEdit* edit_ = nullptr;
  QListWidget* list_ = nullptr;
  QString shown_;
};

}  // namespace krq::figures
