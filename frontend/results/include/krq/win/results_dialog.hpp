// The results dialog "計算結果" (frmKekka): after a run, the adopted front sheet pile, tie
// member and wale, and pile row by pile row the pile stresses, bearing capacity and the
// joint checks, each with its mark. It reads the result files of the program folder and
// writes nothing; a file it cannot read gets one error box and "─" in its tabs.
#pragma once

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "krq/results/result_tabs.hpp"

namespace krq::win {

class UiServices;

class ResultsDialog : public QDialog {
  Q_OBJECT
 public:
  ResultsDialog(const std::filesystem::path& program_dir, UiServices& ui, QWidget* owner);

  // Form_Load: centres the dialog, reads the files (one error box per unreadable file,
  // under the dialog's owner), fills every tab, shows row 1 of the pile tabs, counts the ×
  // and opens on the first tab that holds one.
  void Form_Load();
  // ≫NEXT of button k (0 棚杭, 1 支持力, 2 and 3 結合計算).
  void cmdnext_Click(int k);

  QLabel* label(const std::string& name) const;  // nullptr for an unknown name
  QTabWidget* tabKekka() const { return tabs_; }
  // The tab control's index of tab k of the results layout (0 前面矢板 … 5 結合計算); the
  // stability tab stands after ﾀｲ･腹起し材.
  int tab_index(int k) const { return tabs_->indexOf(pages_[static_cast<std::size_t>(k)]); }
  int stability_tab_index() const { return tabs_->indexOf(stability_); }
  QPushButton* cmdOK() const { return ok_; }
  // The count of × above the tabs ("×が14箇所あります：前面矢板 2, …").
  QLabel* lblVerdict() const { return verdict_; }
  QPushButton* cmdnext(int k) const { return next_[k]; }
  const results::ResultFiles& files() const { return files_; }

 private:
  void put(const results::Labels& texts);
  QWidget* build_tab(const results::TabLayout& tab, int index);
  QWidget* build_stability_tab();
  void fill_stability_tab();
  void show_verdict();
  void fit_size();

  std::filesystem::path program_dir_;
  UiServices& ui_;
  QTabWidget* tabs_ = nullptr;
  QLabel* verdict_ = nullptr;
  bool filled_ = false;
  QPushButton* ok_ = nullptr;
  std::array<QPushButton*, 4> next_{};
  std::array<QWidget*, 6> pages_{};
  QWidget* stability_ = nullptr;
  QGridLayout* stability_grid_ = nullptr;
  QWidget* joint_body_ = nullptr;   // the grid of the limit-state joint tab
  QLabel* joint_note_ = nullptr;    // shown instead when no joint check was asked for
  std::array<int, 4> rows_{};
  std::map<std::string, QLabel*> labels_;
  results::ResultFiles files_;
};

// Opens the dialog modally over its owner on the files of the program folder.
void show_results_dialog(QWidget* owner, const std::filesystem::path& program_dir,
                         UiServices& ui);

}  // namespace krq::win
