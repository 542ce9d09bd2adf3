/*
 * Widgets are built once, empty, and texts arrive later by name. The constructor lays out the tabs
 * from tables in the results library and registers the labels it may have to refill in labels_,
 * keyed by name. Form_Load then reads the files into files_ and passes name-to-text maps to put,
 * which looks up each label. files_ is the shared source for every later step, so nothing useful
 * can be shown before Form_Load, and cmdnext_Click refills one pile tab from it without reading
 * again. The stability tab is the exception: its rows are torn down and rebuilt at each load.
 */
#include "krq/win/results_dialog.hpp"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

#include "krq/screens/ui_services.hpp"

namespace krq::win {

namespace {

// Converts twips, 1440 to the inch, to pixels rounded to the nearest: 7965 twips at 96 dpi give
// 531 pixels.
int twips(double t, double dpi) { return static_cast<int>(std::lround(t * dpi / 1440.0)); }

// Falls back to 96 dpi when there is no primary screen or it reports no positive value, so no size
// collapses to zero.
double screen_dpi() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s && s->logicalDotsPerInchX() > 0 ? s->logicalDotsPerInchX() : 96.0;
}

QString q(const std::string& s) { return QString::fromStdString(s); }

// Text of a caption that does not depend on the results; a name missing from the table gives an
// empty string, so the label is still created but blank.
std::string fixed_text(const std::string& name) {
  const auto& f = results::FixedCaptions();
  auto it = f.find(name);
  return it == f.end() ? std::string() : it->second;
}

}  // namespace

// Builds the widgets only; no file is read here. The layout must be installed before fit_size,
// which works through layout().
ResultsDialog::ResultsDialog(const std::filesystem::path& program_dir, UiServices& ui,
                             QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      program_dir_(program_dir),
      ui_(ui) {
  setObjectName(QStringLiteral("frmKekka"));
  setWindowTitle(QStringLiteral("計算結果"));
  setModal(true);
  const double dpi = screen_dpi();

  // The verdict above the tabs, so that a failing design never looks like a passing one
  // behind a tab that is all ○.
  verdict_ = new QLabel(this);
  verdict_->setObjectName(QStringLiteral("lblVerdict"));
  verdict_->setWordWrap(true);
  QFont bold = verdict_->font();
  bold.setBold(true);
  verdict_->setFont(bold);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("tabKekka"));
  const auto& layouts = results::ResultTabs();
  for (int k = 0; k < 6; ++k) {
    pages_[static_cast<std::size_t>(k)] = build_tab(layouts[k], k);
    tabs_->addTab(pages_[static_cast<std::size_t>(k)], q(layouts[k].caption));
    // The extra tab goes in after layout tab 1, so layout tabs 2 to 5 sit one place further on in
    // the tab control (tab 2 has index 3). Use tab_index rather than the layout number when
    // addressing tabs_.
    if (k == 1) tabs_->addTab(build_stability_tab(), q(results::kStabilityTab));
  }
  tabs_->setMinimumSize(twips(7965, dpi), twips(4455, dpi));

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("cmdOK"));
  ok_->setDefault(true);
  ok_->setAutoDefault(true);
  ok_->setFixedSize(twips(1995, dpi), twips(495, dpi));
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(twips(90, dpi), twips(60, dpi), twips(90, dpi), twips(90, dpi));
  layout->addWidget(verdict_);
  layout->addWidget(tabs_);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);
  fit_size();
}

// At least the form's size, and as large as the texts shown need: a long value such as
// "979.529 ≦ Ra = 6353.3" is shown whole.
// Once filled, the dialog only grows, so that stepping through the pile rows never
// makes it jump back.
void ResultsDialog::fit_size() {
  const double dpi = screen_dpi();
  // Makes the layout take in texts and visibility changed just before, so that sizeHint answers
  // for the present content.
  layout()->activate();
  const int w = std::max(twips(8160, dpi), sizeHint().width());
  const int h = std::max(twips(5325, dpi), sizeHint().height());
  if (filled_) setFixedSize(std::max(w, width()), std::max(h, height()));
  else setFixedSize(w, h);
}

// Builds one page from its layout table: an optional row label with its ≫NEXT button on top, then
// the grids, each optionally inside a titled frame and under a boxed member label. Values start as
// kNone and keep it until put supplies a text. The page has no parent yet; addTab in the
// constructor takes it over.
QWidget* ResultsDialog::build_tab(const results::TabLayout& tab, int index) {
  const double dpi = screen_dpi();
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);

  // Registers the label under its name, which is what put and label() search. Names must be unique
  // over all tabs, because a second label of the same name would replace the first in the map and
  // leave it without updates.
  auto make_label = [&](const std::string& name, const std::string& text) {
    auto* l = new QLabel(q(text), page);
    l->setObjectName(q(name));
    labels_[name] = l;
    return l;
  };
  auto make_value = [&](const results::LabelRef& ref) {
    QLabel* l = make_label(ref.name, results::kNone);
    l->setAutoFillBackground(true);
    l->setBackgroundRole(QPalette::ToolTipBase);
    l->setForegroundRole(QPalette::ToolTipText);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (ref.kind == results::LabelKind::mark) {
      l->setAlignment(Qt::AlignCenter);
      // The width follows the font when ○ plus 6 pixels is wider than 255 twips (17 pixels at 96
      // dpi), so the mark is not cut off with a large font.
      l->setFixedWidth(std::max(twips(255, dpi), l->fontMetrics().horizontalAdvance(QStringLiteral("○")) + 6));
    } else {
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      l->setMinimumWidth(twips(1000, dpi));
      l->setMargin(twips(45, dpi));  // a value never touches its box
    }
    return l;
  };

  if (!tab.row_label.empty()) {
    auto* top = new QHBoxLayout;
    QLabel* row = make_label(tab.row_label, fixed_text(tab.row_label));
    row->setFrameStyle(QFrame::Box | QFrame::Plain);
    row->setAlignment(Qt::AlignCenter);
    row->setMinimumSize(twips(705, dpi), twips(195, dpi));
    // Pile tabs 2 to 5 map to buttons 0 to 3. A row label is therefore allowed only on those tabs,
    // and all four need one, since Form_Load uses every entry of next_.
    const int k = index - 2;
    next_[k] = new QPushButton(QStringLiteral("≫NEXT"), page);
    next_[k]->setObjectName(q("cmdnext(" + std::to_string(k) + ")"));
    // Keeps OK as the dialog's default button even while ≫NEXT has the focus.
    next_[k]->setAutoDefault(false);
    next_[k]->setFixedSize(twips(915, dpi), twips(375, dpi));
    connect(next_[k], &QPushButton::clicked, this, [this, k] { cmdnext_Click(k); });
    top->addWidget(row);
    top->addStretch(1);
    top->addWidget(next_[k]);
    v->addLayout(top);
  }

  // The limit-state joint tab says so when none of its checks was asked for.
  QVBoxLayout* body_layout = v;
  QWidget* body_page = page;
  if (index == 5) {
    joint_note_ = make_label("lblKetsuNote", results::kNoJointChecks);
    joint_note_->setAlignment(Qt::AlignCenter);
    joint_note_->setVisible(false);
    v->addWidget(joint_note_);
    // The grids of this tab go into a widget of their own so that Form_Load can hide them all at
    // once and show the note in their place. The row label and ≫NEXT stay outside it and remain
    // visible.
    joint_body_ = new QWidget(page);
    body_layout = new QVBoxLayout(joint_body_);
    body_layout->setContentsMargins(0, 0, 0, 0);
    body_page = joint_body_;
    v->addWidget(joint_body_);
  }
  for (const auto& g : tab.grids) {
    QWidget* holder = body_page;
    QVBoxLayout* into = body_layout;
    if (!g.frame.empty()) {
      auto* box = new QGroupBox(q(g.frame), body_page);
      box->setObjectName(q(g.frame));
      into = new QVBoxLayout(box);
      holder = box;
      body_layout->addWidget(box);
    }
    if (!g.box.empty()) {
      QLabel* member = make_label(g.box, results::kNone);
      member->setParent(holder);
      member->setFrameStyle(QFrame::Box | QFrame::Plain);
      member->setMargin(twips(60, dpi));
      into->addWidget(member);
    }
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(twips(45, dpi));
    // Each case column is as wide as its widest cell in labels.
    std::size_t width = 1;
    // The widest cell over all rows sets how many grid columns each case takes, so the cases line
    // up from row to row. With a value and its mark the width is 2: column 0 holds the caption,
    // case 0 takes columns 1 and 2, case 1 takes 3 and 4.
    for (const auto& row : g.rows)
      for (const auto& col : row.columns) width = std::max(width, col.size());
    int r = 0;
    if (!g.heads.empty()) {
      for (std::size_t c = 0; c < g.heads.size(); ++c) {
        QLabel* head = make_label(g.heads[c], fixed_text(g.heads[c]));
        head->setParent(holder);
        head->setAlignment(Qt::AlignCenter);
        grid->addWidget(head, 0, 1 + static_cast<int>(c * width), 1, static_cast<int>(width));
      }
      r = 1;
    }
    for (const auto& row : g.rows) {
      QLabel* caption = make_label(row.caption, fixed_text(row.caption));
      caption->setParent(holder);
      grid->addWidget(caption, r, 0);
      for (std::size_t c = 0; c < row.columns.size(); ++c) {
        const auto& col = row.columns[c];
        // A lone value fills its case column; a value beside its mark leaves the mark
        // its own narrow cell.
        for (std::size_t i = 0; i < col.size(); ++i) {
          QLabel* l = make_value(col[i]);
          l->setParent(holder);
          const int at = 1 + static_cast<int>(c * width + i);
          // Only a value that ends a cell shorter than the case width is stretched. With width 2,
          // a lone value (i = 0, size 1) spans 2 columns; a value followed by its mark spans 1,
          // and so does a mark.
          const bool last_value = col[i].kind == results::LabelKind::value &&
                                  (i + 1 == col.size()) && col.size() < width;
          grid->addWidget(l, r, at, 1, last_value ? static_cast<int>(width - i) : 1);
        }
      }
      ++r;
    }
    // Spare width goes to the caption column, which keeps the value cells together at the right.
    grid->setColumnStretch(0, 1);
    into->addLayout(grid);
  }
  v->addStretch(1);
  return page;
}

QWidget* ResultsDialog::build_stability_tab() {
  stability_ = new QWidget;
  stability_->setObjectName(QStringLiteral("tabAnzen"));
  auto* v = new QVBoxLayout(stability_);
  stability_grid_ = new QGridLayout;
  stability_grid_->setHorizontalSpacing(twips(90, screen_dpi()));
  v->addLayout(stability_grid_);
  v->addStretch(1);
  return stability_;
}

// One row a check level and case: the safety factors beside their required values with
// their marks; the rows depend on the project, so they are laid out at each load.
void ResultsDialog::fill_stability_tab() {
  // Empties the grid left by an earlier load. takeAt hands over only the layout item, so the
  // widget has to be deleted separately.
  while (QLayoutItem* item = stability_grid_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // Drops the label's entry before the widget is deleted, otherwise label() and put would
      // reach a dangling pointer. The search goes by pointer because the head labels have no entry
      // in the map.
      for (auto it = labels_.begin(); it != labels_.end();) {
        it = it->second == w ? labels_.erase(it) : std::next(it);
      }
      delete w;
    }
    delete item;
  }
  const double dpi = screen_dpi();
  const auto& heads = results::StabilityHeads();
  for (int c = 0; c < 6; ++c) {
    auto* h = new QLabel(q(heads[static_cast<std::size_t>(c)]), stability_);
    h->setAlignment(Qt::AlignCenter);
    stability_grid_->addWidget(h, 0, c);
  }
  int n = 0;
  int r = 1;
  for (const auto& row : results::StabilityRows(files_)) {
    // The order has to match StabilityHeads and the column tests below: 0 and 1 are plain text, 2
    // and 4 values, 3 and 5 marks.
    const std::array<const std::string*, 6> cells = {&row.level, &row.case_word, &row.slide,
                                                     &row.slide_mark, &row.over, &row.over_mark};
    for (int c = 0; c < 6; ++c) {
      // The number runs on across rows, six to a row: the last mark of the second row is
      // lblAnzen(11).
      const std::string name = "lblAnzen(" + std::to_string(n++) + ")";
      auto* l = new QLabel(q(*cells[static_cast<std::size_t>(c)]), stability_);
      l->setObjectName(q(name));
      labels_[name] = l;
      if (c >= 2) {
        l->setAutoFillBackground(true);
        l->setBackgroundRole(QPalette::ToolTipBase);
        l->setForegroundRole(QPalette::ToolTipText);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      }
      if (c == 3 || c == 5) {
        l->setAlignment(Qt::AlignCenter);
        l->setFixedWidth(std::max(twips(255, dpi),
                                  l->fontMetrics().horizontalAdvance(QStringLiteral("○")) + 6));
      } else if (c >= 2) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(twips(1600, dpi));
        l->setMargin(twips(45, dpi));
      }
      stability_grid_->addWidget(l, r, c);
    }
    ++r;
  }
  stability_grid_->setColumnStretch(0, 1);
}

QLabel* ResultsDialog::label(const std::string& name) const {
  auto it = labels_.find(name);
  return it == labels_.end() ? nullptr : it->second;
}

// Names without a label are skipped, and labels not named in texts keep what they showed before.
void ResultsDialog::put(const results::Labels& texts) {
  for (const auto& [name, text] : texts) {
    if (QLabel* l = label(name)) l->setText(q(text));
  }
}

// Reading comes first because everything after it works from files_. The error boxes do not stop
// the load; the tabs are still filled from whatever files_ holds.
void ResultsDialog::Form_Load() {
  files_ = results::read_result_files(program_dir_);
  for (const auto& e : files_.errors) {
    BoxRequest box;
    box.caption = results::kError;
    box.text = e;
    box.icon = BoxIcon::error;
    box.buttons = BoxButtons::ok;
    box.default_answer = BoxAnswer::ok;
    ui_.message_box(parentWidget(), box);
  }
  put(results::Disp_Zen(files_));
  put(results::Disp_Tai(files_));
  put(results::Disp_KuiDeck(files_));
  rows_ = {0, 0, 0, 0};
  put(results::Disp_Kui(files_, 0));
  put(results::Disp_Siji(files_, 0));
  fill_stability_tab();
  const bool allowable = files_.allowable_joint();
  // Just one of the two joint tabs is visible, depending on the project's method. Hiding a tab
  // keeps its index, so tab_index stays valid for both.
  tabs_->setTabVisible(tab_index(4), allowable);
  tabs_->setTabVisible(tab_index(5), !allowable);
  const bool asked = files_.joint_checks_asked();
  joint_note_->setVisible(!asked);
  joint_body_->setVisible(asked);
  // Only the visible joint tab is filled; the labels of the other keep their earlier text.
  put(allowable ? results::Disp_KetsuK(files_, 0) : results::Disp_KetsuG(files_, 0));
  // Without pile rows there is no next row to step to.
  for (QPushButton* b : next_) b->setEnabled(files_.pile_row_count() > 0);
  // Has to come after the loop above, which would enable this button again whenever there are pile
  // rows.
  if (!asked) next_[3]->setEnabled(false);  // no joint check to step through
  show_verdict();
  fit_size();
  // Set after the first fit_size, so the first load may still shrink the dialog to its content;
  // from then on it can only grow.
  filled_ = true;
  // Runs after fit_size because it needs the final size: 544 pixels wide on a 1920 pixel screen
  // gives an offset of 688. An explicit move also keeps Qt from placing the dialog over its owner
  // when it is shown.
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect g = s->geometry();
    move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
  }
}

// The count of × of every check, the count on each tab's caption, and the first tab that
// holds one in view.
void ResultsDialog::show_verdict() {
  const auto tabs = results::CrossesByTab(files_);
  int first = -1;
  int total = 0;
  for (const auto& t : tabs) {
    // A negative tab number stands for the stability tab, which has no place in the results
    // layout.
    const int at = t.tab < 0 ? stability_tab_index() : tab_index(t.tab);
    // The caption is written even at zero crosses, so a reload removes a count left by the
    // previous one.
    tabs_->setTabText(at, t.crosses > 0 ? q(t.caption) + QStringLiteral(" ×%1").arg(t.crosses)
                                        : q(t.caption));
    // First in the order of CrossesByTab, which decides the tab that is opened.
    if (t.crosses > 0 && first < 0) first = at;
    total += t.crosses;
  }
  QString text = q(results::VerdictText(files_));
  const std::string where = results::CrossesText(files_);
  if (!where.empty()) text += QStringLiteral("：") + q(where);
  verdict_->setText(text);
  QPalette pal = verdict_->palette();
  // An unreadable file turns the text red even with no × counted, since checks may be missing
  // then. Otherwise the dialog's own colour is set again, which undoes the red of an earlier load.
  pal.setColor(QPalette::WindowText, total > 0 || !files_.errors.empty() ? QColor(192, 0, 0)
                                                                         : palette().color(QPalette::WindowText));
  verdict_->setPalette(pal);
  tabs_->setCurrentIndex(first >= 0 ? first : 0);
}

// Button k serves layout tab k + 2 and has its own entry in rows_, so the tabs step independently
// of each other. The dialog is fitted again because the new row may have longer texts.
void ResultsDialog::cmdnext_Click(int k) {
  if (k < 0 || k > 3) return;
  rows_[k] = results::NextRow(rows_[k], files_.pile_row_count());
  put(results::DispPileTab(files_, k + 2, rows_[k]));
  fit_size();
}

// Loading before exec means the error boxes are answered before the dialog appears. The call
// returns once the dialog is closed, and its result is not used.
void show_results_dialog(QWidget* owner, const std::filesystem::path& program_dir,
                         UiServices& ui) {
  ResultsDialog dialog(program_dir, ui, owner);
  dialog.Form_Load();
  dialog.exec();
}

}  // namespace krq::win
