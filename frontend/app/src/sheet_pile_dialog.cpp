/*
 * Lets the user edit the added sheet pile sections in a fixed grid of text cells. The constructor
 * fills the grid from the caller's table, and an import changes that table and fills the grid
 * again. Typed text stays in the cells until OK gathers the rows and hands them to the core
 * library, which accepts or refuses them. Cancelling puts the table back to its state at opening,
 * so an import is undone there too.
 */
#include "krq/win/sheet_pile_dialog.hpp"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

#include "krq/core/sheet_piles.hpp"

namespace krq::win {

namespace {

// Sizes are given in twips, 1440 to the inch, and follow the screen's resolution: the button width
// of 1395 is 93 pixels at 96 dpi.
int twips(double t, double dpi) { return static_cast<int>(std::lround(t * dpi / 1440.0)); }

// The "No" cells take no typing: a key typed there goes nowhere, where the view's
// type-ahead search would move to another row and the next key would edit that row.
class SectionGrid : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;

 protected:
  void keyboardSearch(const QString& /*search*/) override {}
};

}  // namespace

SheetPileDialog::SheetPileDialog(core::SheetPileTable& table,
                                 const std::filesystem::path& program_dir, UiServices& ui,
                                 QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      table_(table),
      on_open_(table),
      program_dir_(program_dir),
      ui_(ui) {
  setObjectName(QStringLiteral("frmAPDKouYaita"));
  setWindowTitle(QStringLiteral("鋼矢板データの追加"));
  setModal(true);
  QScreen* s = QGuiApplication::primaryScreen();
  // Without a screen, or with one that reports no resolution, 96 dpi keeps every size above zero.
  const double dpi = s && s->logicalDotsPerInchX() > 0 ? s->logicalDotsPerInchX() : 96.0;

  grid_ = new SectionGrid(core::kAddedGridRows, 6, this);
  grid_->setObjectName(QStringLiteral("zovflg"));
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                         QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
  grid_->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("矢板名称"),
                                    QStringLiteral("断面二次ﾓｰﾒﾝﾄ\n(cm4/m)"),
                                    QStringLiteral("断面係数\n(cm3/m)"),
                                    QStringLiteral("矢板の幅\n(mm)"),
                                    QStringLiteral("断面積\n(cm2/m)")});
  grid_->verticalHeader()->setVisible(false);
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
  const int widths[] = {500, 2000, 1400, 1400, 1400, 1400};
  for (int c = 0; c < 6; ++c) grid_->setColumnWidth(c, twips(widths[c], dpi));
  grid_->horizontalHeader()->setFixedHeight(twips(800, dpi));
  grid_->setMinimumSize(twips(7035, dpi), twips(3135, dpi));

  auto* import = new QPushButton(QStringLiteral("ﾃﾞｰﾀのｲﾝﾎﾟｰﾄ"), this);
  import->setObjectName(QStringLiteral("cmdImport"));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("cmdOk"));
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter would press one of
  // them. With both flags off, Enter pressed while working in the grid does not close the dialog
  // or start an import.
  for (QPushButton* b : {import, ok, cancel}) {
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setFixedSize(twips(1395, dpi), twips(435, dpi));
  }
  connect(import, &QPushButton::clicked, this, &SheetPileDialog::import_file);
  connect(ok, &QPushButton::clicked, this, &SheetPileDialog::accept_rows);
  connect(cancel, &QPushButton::clicked, this, &SheetPileDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(import);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  layout->addLayout(buttons);
  // The design size is the least size; a larger font makes the layout's hint win, so nothing is
  // cut off in a window that cannot be resized.
  setFixedSize(std::max(twips(7830, dpi), sizeHint().width()),
               std::max(twips(4350, dpi), sizeHint().height()));
  if (s) move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  FillKouYaitaGrid();
}

// Rebuilds the grid from the table alone. Text typed but not yet accepted is replaced, and
// clearing removes the "No" cells too, so they are made anew each time.
void SheetPileDialog::FillKouYaitaGrid() {
  grid_->setUpdatesEnabled(false);
  grid_->clearContents();
  for (int r = 0; r < core::kAddedGridRows; ++r) {
    auto* no = new QTableWidgetItem(QString::number(r + 1));
    // Enabled only: the number can be neither edited nor selected.
    no->setFlags(Qt::ItemIsEnabled);
    no->setBackground(palette().button());
    grid_->setItem(r, 0, no);
  }
  const std::vector<core::SheetPileSection> rows = core::AddedSections(table_);
  // Sections beyond the rows of the grid are not shown.
  for (std::size_t k = 0; k < rows.size() && k < static_cast<std::size_t>(core::kAddedGridRows); ++k) {
    const auto cells = core::AddedGridCells(static_cast<int>(k) + 1, rows[k]);
    // Cell 0 is the number already set above, so copying starts at the name; the figures from
    // column 2 on are aligned right.
    for (int c = 1; c < 6; ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(cells[static_cast<std::size_t>(c)]));
      if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grid_->setItem(static_cast<int>(k), c, item);
    }
  }
  grid_->setUpdatesEnabled(true);
}

void SheetPileDialog::import_file() {
  FileDialogRequest req;
  req.mode = FileDialogRequest::Mode::open;
  req.caption = QStringLiteral("ﾃﾞｰﾀのｲﾝﾎﾟｰﾄ");
  req.folder = QString::fromStdString(program_dir_.string());
  req.filter = QStringLiteral(
      "追加鋼矢板ﾃﾞｰﾀﾌｧｲﾙ (*.kyt *.KYT);;旧追加鋼矢板ﾃﾞｰﾀﾌｧｲﾙ (kouyaita.apd KOUYAITA.APD)");
  req.default_suffix = QStringLiteral("KYT");
  const QString path = ui_.file_dialog(this, req).trimmed();
  // An empty path means that no file was chosen, and the table and grid stay as they are.
  if (path.isEmpty()) return;
  core::LibraryResult r =
      core::ImportAddedSheetPiles(std::filesystem::path(path.toStdString()), program_dir_, table_);
  // On failure the grid is not filled again, so what the user has typed stays on view behind the
  // message.
  if (!r.ok) {
    ui_.message_box(this, make_box(QStringLiteral("エラー"), QString::fromStdString(r.message),
                                   BoxIcon::error));
    return;
  }
  FillKouYaitaGrid();
}

void SheetPileDialog::accept_rows() {
  // The rows in use run from the first data row through the last row holding any text.
  int last = -1;
  // Keeps the last row with text, not the first gap: with text in rows 0 and 4 only, last is 4 and
  // five rows are passed on, the three blank ones between them included. Column 0 is left out,
  // since its number would make every row count as used. With no text at all last stays -1 and the
  // list is empty.
  for (int r = 0; r < grid_->rowCount(); ++r) {
    for (int c = 1; c < 6; ++c) {
      QTableWidgetItem* item = grid_->item(r, c);
      if (item && !item->text().trimmed().isEmpty()) last = r;
    }
  }
  // A cell never filled has no item, and reads as empty text.
  auto cell = [this](int r, int c) {
    QTableWidgetItem* item = grid_->item(r, c);
    return item ? item->text().toStdString() : std::string();
  };
  std::vector<core::AddedGridRow> rows;
  for (int r = 0; r <= last; ++r) {
    rows.push_back({cell(r, 1), cell(r, 2), cell(r, 3), cell(r, 4), cell(r, 5)});
  }
  core::LibraryResult result = core::AcceptAddedSheetPiles(rows, program_dir_, table_);
  // A refusal leaves the dialog open with the rows as typed, so they can be corrected and accepted
  // again.
  if (!result.ok) {
    ui_.message_box(this, make_box(QString::fromUtf8(core::kDuplicateNameTitle.data(),
                                                     static_cast<int>(core::kDuplicateNameTitle.size())),
                                   QString::fromStdString(result.message), BoxIcon::error));
    return;
  }
  QDialog::accept();
}

// Esc and the window's close button come here as well as the cancel button, since QDialog routes
// both to reject. The table must be put back before the dialog ends, because the caller goes on
// with it.
void SheetPileDialog::reject() {
  table_ = on_open_;
  QDialog::reject();
}

}  // namespace krq::win
