// The added-sheet-pile dialog "鋼矢板データの追加": a grid of the sections the engineer
// adds for the project, their import from an added-sheet-pile file, and OK, which
// numbers them and rebuilds the library. Cancel leaves the library as it was when the
// dialog opened, an import included.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>

#include "krq/core/project_data.hpp"
#include "krq/screens/ui_services.hpp"

namespace krq::win {

class SheetPileDialog : public QDialog {
  Q_OBJECT
 public:
  SheetPileDialog(core::SheetPileTable& table, const std::filesystem::path& program_dir,
                  UiServices& ui, QWidget* owner);

  QTableWidget* grid() const { return grid_; }
  // The buttons' actions.
  void import_file();
  void accept_rows();
  void reject() override;

 private:
  void FillKouYaitaGrid();

  core::SheetPileTable& table_;
  core::SheetPileTable on_open_;  // restored by Cancel
  std::filesystem::path program_dir_;
  UiServices& ui_;
  QTableWidget* grid_ = nullptr;
};

}  // namespace krq::win
