#include "krq/figures/figure_dialogs.hpp"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <cmath>

#include "krq/core/number_text.hpp"
#include "krq/core/text_helpers.hpp"
#include "krq/core/value_checks.hpp"
#include "krq/figures/geometry_model.hpp"
#include "krq/figures/point_list.hpp"

namespace krq::figures {

namespace {

int px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& t) { return t.toStdString(); }

QFont list_font() {
  QFont f(QStringLiteral("IPAGothic"));
  f.setPixelSize(12);
  f.setStyleHint(QFont::Monospace);
  return f;
}

void fixed_dialog(QDialog& d, const char* title, int width_twips, int height_twips) {
  d.setWindowTitle(QString::fromUtf8(title));
  d.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  d.setFixedSize(px(width_twips), px(height_twips));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// 座標入力

PointsDialog::PointsDialog(win::UiServices& ui, const core::SuperstructureGeometry& project,
                           std::function<void(const core::SuperstructureGeometry&, bool)> redraw,
                           QWidget* parent)
    : QDialog(parent), redraw_(std::move(redraw)), work_(project) {
  context_.ui = &ui;
  context_.owner = this;
  setObjectName(QStringLiteral("frm_xy"));
  fixed_dialog(*this, "座標入力", 4500, 5700);
  if (parent) move(parent->mapToGlobal(QPoint(px(7215), px(2580))));
  auto* frame = new QGroupBox(QStringLiteral("構成点座標"), this);
  frame->setObjectName(QStringLiteral("fra_xy"));
  frame->setGeometry(8, 6, width() - 16, 300);
  auto* lx = new QLabel(QStringLiteral("X (m)"), frame);
  lx->setGeometry(70, 18, 60, 16);
  auto* ly = new QLabel(QStringLiteral("Y (m)"), frame);
  ly->setGeometry(160, 18, 60, 16);
  lst_ = new QListWidget(frame);
  lst_->setObjectName(QStringLiteral("lst_xy"));
  lst_->setFont(list_font());
  lst_->setSelectionMode(QAbstractItemView::SingleSelection);
  lst_->setGeometry(10, 36, width() - 36, 180);
  for (int i = 0; i < 2; ++i) {
    auto* t = new win::NumberBox(QStringLiteral("0.00"), QStringLiteral("0.00"), frame);
    t->setObjectName(QStringLiteral("txt_xy_%1").arg(i));
    t->setAccessibleName(i == 0 ? QStringLiteral("X (m)") : QStringLiteral("Y (m)"));
    t->set_refusal_context(&context_);
    t->setGeometry(50 + 96 * i, 226, 88, 24);
    t->installEventFilter(this);
    txt_[static_cast<std::size_t>(i)] = t;
    connect(t, &QLineEdit::textEdited, this, [this, i, t](const QString& text) {
      // Eight characters at most may be typed; a value shown is never cut.
      if (text.size() > 8) t->setText(last_text_[static_cast<std::size_t>(i)]);
    });
    connect(t, &QLineEdit::textChanged, this, [this, i](const QString& text) {
      last_text_[static_cast<std::size_t>(i)] = text;
      txt_xy_Change(i);
    });
  }
  add_ = new QPushButton(QStringLiteral("追加"), frame);
  add_->setObjectName(QStringLiteral("cmd_xy_0"));
  add_->setGeometry(50, 260, 88, 28);
  del_ = new QPushButton(QStringLiteral("削除"), frame);
  del_->setObjectName(QStringLiteral("cmd_xy_1"));
  del_->setGeometry(146, 260, 88, 28);
  del_->installEventFilter(this);
  connect(add_, &QPushButton::clicked, this, [this] { Add_Xy_Point(); });
  connect(del_, &QPushButton::clicked, this, [this] { Del_Xy_Point(); });
  connect(lst_, &QListWidget::currentRowChanged, this, [this] { lst_xy_Click(); });
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("cmdOk"));
  ok->setDefault(true);
  ok->setGeometry(width() / 2 - 96, height() - 44, 88, 30);
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  cancel->setGeometry(width() / 2 + 8, height() - 44, 88, 30);
  connect(ok, &QPushButton::clicked, this, [this] {
    // Leaving an edited box stores it, as its focus loss would; a refused text keeps the
    // dialog open on the value the box had.
    for (int i = 0; i < 2; ++i) {
      if (!txt_[static_cast<std::size_t>(i)]->edited()) continue;
      txt_xy_LostFocus(i);
      if (txt_[static_cast<std::size_t>(i)]->edited()) return;
    }
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  Fill_Xy_List();
}

double PointsDialog::box_value(int index) {
  // An untouched box stands for the stored value, not for its two shown decimals; a
  // typed one for the number it shows once it is left.
  win::NumberBox* t = txt_[static_cast<std::size_t>(index)];
  const bool typed = t->edited();
  const double v = t->value();  // a text that is no number is refused here
  if (typed && t->edited()) return core::ReadNumber(core::FormatPattern(v, "0.00"));
  return v;
}

void PointsDialog::show_point() {
  double x = 0, y = 0;
  if (current_ >= 0) {
    x = work_.points[current_].pointX;
    y = work_.points[current_].pointY;
  }
  txt_[0]->set_value(x);
  txt_[1]->set_value(y);
}

void PointsDialog::Fill_Xy_List() {
  filling_ = true;
  current_ = -1;
  lst_->clear();
  int rows = 0;
  for (int i = 0; i < work_.pointCount && i < static_cast<int>(work_.points.size()); ++i) {
    const auto& p = work_.points[i];
    if (p.pointId < 1) continue;
    ++rows;
    lst_->addItem(q(Make_Xy_List(rows, p.pointX, p.pointY)));
    if (current_ < 0) current_ = i;
  }
  if (rows > 0) {
    lst_->setCurrentRow(0);
    show_point();
    for (auto* t : txt_) t->setEnabled(true);
    del_->setEnabled(true);
  } else {
    for (auto* t : txt_) {
      t->setEnabled(false);
      t->set_value(0);
    }
    del_->setEnabled(false);
  }
  add_->setEnabled(rows < 100);
  filling_ = false;
}

void PointsDialog::lst_xy_Click() {
  if (filling_) return;
  const int row = lst_->currentRow();
  if (row < 0) return;
  showing_ = true;
  current_ = LivePointSlot(work_, row + 1);
  show_point();  // the row's texts, with the stored values behind them
  showing_ = false;
}

void PointsDialog::txt_xy_Change(int) {
  const int row = lst_->currentRow();
  if (row < 0 || filling_ || showing_ || formatting_) return;
  // The row follows the typing while the boxes hold numbers; a text that is none is
  // refused when the box is left, and the row keeps the point's coordinates meanwhile.
  double x = 0, y = 0;
  if (!core::WholeNumber(s(txt_[0]->text()), x) || !core::WholeNumber(s(txt_[1]->text()), y)) return;
  lst_->item(row)->setText(q(Make_Xy_List(row + 1, x, y)));
}

void PointsDialog::txt_xy_LostFocus(int index) {
  if (lst_->currentRow() < 0 || current_ < 0) return;
  (void)index;
  formatting_ = true;
  const double x = box_value(0), y = box_value(1);
  Set_Xy_Point(work_, current_, x, y);
  show_point();
  const int row = lst_->currentRow();
  lst_->item(row)->setText(q(Make_Xy_List(row + 1, x, y)));
  if (redraw_) redraw_(work_, true);
  formatting_ = false;
}

void PointsDialog::Add_Xy_Point() {
  int number;
  if (lst_->currentRow() < 0) {
    for (auto* t : txt_) t->setEnabled(true);
    del_->setEnabled(true);
    number = 1;
  } else {
    number = lst_->count() + 1;
  }
  const double x = box_value(0), y = box_value(1);
  current_ = Set_Xy_Point(work_, -1, x, y);
  if (redraw_) redraw_(work_, true);
  lst_->addItem(q(Make_Xy_List(number, x, y)));
  lst_->setCurrentRow(lst_->count() - 1);
  if (lst_->count() >= 100) add_->setEnabled(false);
}

void PointsDialog::Del_Xy_Point() {
  const int row = lst_->currentRow();
  if (row < 0 || current_ < 0) return;
  if (lst_->count() == 100) add_->setEnabled(true);
  int next = row;
  if (row == lst_->count() - 1) next = row - 1;
  Del_Xy_Cascade(work_, current_);
  filling_ = true;  // the removal moves the selection: no row is shown on the way
  delete lst_->takeItem(row);
  filling_ = false;
  if (next >= 0) {
    lst_->setCurrentRow(next);
    lst_xy_Click();
  } else {
    lst_->setCurrentRow(-1);
    current_ = -1;
  }
  showing_ = true;
  for (int i = 0; i < lst_->count(); ++i) {
    std::string x, y;
    Split_Xy_List(s(lst_->item(i)->text()), x, y);
    lst_->item(i)->setText(
        q(core::AddSpace(std::to_string(i + 1), 3, 2) + core::AddSpace(x, 12, 2) + core::AddSpace(y, 12, 2)));
  }
  showing_ = false;
  if (redraw_) redraw_(work_, false);
  if (lst_->count() == 0) {
    for (auto* t : txt_) t->setEnabled(false);
    del_->setEnabled(false);
  }
}

void PointsDialog::cmd_xy_LostFocus() {
  if (lst_->currentRow() >= 0) return;
  del_->setEnabled(false);
  for (auto* t : txt_) {
    t->setEnabled(false);
    t->set_value(0);
  }
}

bool PointsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    for (auto* t : txt_)
      if (watched == t) t->selectAll();
  } else if (event->type() == QEvent::FocusOut) {
    for (int i = 0; i < 2; ++i)
      if (watched == txt_[static_cast<std::size_t>(i)]) txt_xy_LostFocus(i);
    if (watched == del_) cmd_xy_LostFocus();
  }
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// 単位体積重量入力

BlockDialog::BlockDialog(win::UiServices& ui, const core::SuperstructureGeometry& g, int selected_block,
                         std::string& name, std::array<double, 3>& weights, QWidget* parent)
    : QDialog(parent), ui_(ui), g_(g), selected_(selected_block), name_(name), weights_(weights) {
  context_.ui = &ui;
  context_.owner = this;
  setObjectName(QStringLiteral("frm_gnm"));
  fixed_dialog(*this, "単位体積重量入力", 4500, 2550);
  if (parent) move(parent->mapToGlobal(QPoint(px(7215), px(2300))));
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("fra_gnm"));
  frame->setGeometry(8, 4, width() - 16, 126);
  const char* labels[] = {"ﾌﾞﾛｯｸ名称", "空中重量(kN/m3)", "水中重量(kN/m3)", "飽和重量(kN/m3)"};
  for (int i = 0; i < 4; ++i) {
    auto* l = new QLabel(QString::fromUtf8(labels[i]), frame);
    l->setObjectName(QStringLiteral("lbl_gnm_%1").arg(i));
    l->setGeometry(10, 10 + 28 * i, 120, 24);
    QLineEdit* t = nullptr;
    if (i == 0) {
      t = name_box_ = new QLineEdit(frame);
    } else {
      auto* box = new win::NumberBox(QStringLiteral("0.000"), QStringLiteral("0.000"), frame);
      box->setAccessibleName(QString::fromUtf8(labels[i]));
      box->set_refusal_context(&context_);
      box->set_value(weights_[static_cast<std::size_t>(i - 1)]);
      txt_[static_cast<std::size_t>(i - 1)] = box;
      t = box;
    }
    t->setObjectName(QStringLiteral("txt_gnm_%1").arg(i));
    t->setGeometry(136, 10 + 28 * i, 140, 24);
    t->installEventFilter(this);
  }
  name_box_->setMaxLength(16);
  name_box_->setText(q(core::TrimBlanks(name_)));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("cmdOk"));
  ok->setDefault(true);
  ok->setGeometry(width() / 2 - 96, height() - 40, 88, 30);
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  cancel->setGeometry(width() / 2 + 8, height() - 40, 88, 30);
  connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void BlockDialog::cmdOK_Click() {
  // Compared and stored without blanks at both ends: " abc" would become a second "abc"
  // once saved.
  // A weight that is not a number is refused naming its box, which shows the weight it
  // had; the dialog stays open.
  std::array<double, 3> typed = weights_;
  for (std::size_t i = 0; i < 3; ++i) {
    const bool edited = txt_[i]->edited();
    typed[i] = txt_[i]->value();
    if (edited && !txt_[i]->edited()) {
      txt_[i]->setFocus();
      return;
    }
  }
  const std::string name = BlockNameOf(s(name_box_->text()));
  if (DuplicateBlockName(g_, name, selected_) >= 0) {
    ui_.message_box(this, win::make_box(QStringLiteral("警告"),
                                   QStringLiteral("指定したブロック名称は既に他ブロックで設定されています."),
                                   win::BoxIcon::error));
    name_box_->setFocus();
    return;
  }
  name_ = name;
  weights_ = typed;
  accept();
}

bool BlockDialog::eventFilter(QObject* watched, QEvent* event) {
  // The weight boxes select their text and are rewritten in their pattern by themselves.
  if (watched == name_box_ && event->type() == QEvent::FocusIn) name_box_->selectAll();
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// 静止摩擦係数入力

FrictionDialog::FrictionDialog(win::UiServices& ui, double& value, QWidget* parent, bool whole_deck)
    : QDialog(parent), ui_(ui), value_(value), whole_deck_(whole_deck) {
  setObjectName(QStringLiteral("frm_mu"));
  fixed_dialog(*this, "静止摩擦係数入力", 4500, 2550);
  if (parent) move(parent->mapToGlobal(QPoint(px(7215), px(2300))));
  auto* frame = new QGroupBox(QStringLiteral("静止摩擦係数"), this);
  frame->setObjectName(QStringLiteral("fra_mu"));
  frame->setGeometry(8, 4, width() - 16, 126);
  // A combo whose edit field and list are both always shown.
  edit_ = new QLineEdit(frame);
  edit_->setObjectName(QStringLiteral("cmd_mu"));
  edit_->setGeometry(60, 22, 160, 24);
  list_ = new QListWidget(frame);
  list_->setObjectName(QStringLiteral("cmd_mu_list"));
  list_->addItems({QStringLiteral("0.5"), QStringLiteral("0.6"), QStringLiteral("0.7"),
                   QStringLiteral("0.8")});
  list_->setGeometry(60, 46, 160, 72);
  connect(list_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { edit_->setText(item->text()); });
  shown_ = q(core::FormatPattern(value_, "0.0"));
  edit_->setText(shown_);
  edit_->selectAll();
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("cmdOk"));
  ok->setDefault(true);
  ok->setGeometry(width() / 2 - 96, height() - 40, 88, 30);
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  cancel->setGeometry(width() / 2 + 8, height() - 40, 88, 30);
  connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void FrictionDialog::cmdOK_Click() {
  const QString text = edit_->text();
  auto refuse = [this](const QString& why) {
    ui_.message_box(this, win::make_box(QStringLiteral("警告"), why, win::BoxIcon::warning));
    edit_->setFocus();
    edit_->selectAll();
  };
  // The value shown with one decimal stands for the stored one until it is changed.
  double v = value_;
  // The whole text is the number: "0.5x" is refused as letters are, not read as 0.5.
  if (text != shown_ && !core::WholeNumber(s(text), v)) {
    refuse(QStringLiteral("静止摩擦係数に数値を入力してください."));
    return;
  }
  // The limits of the check before a run, refused here where the value is typed.
  const std::string refusal = core::friction_refusal(v, whole_deck_);
  if (!refusal.empty()) {
    refuse(q(refusal));
    return;
  }
  value_ = v;
  accept();
}

}  // namespace krq::figures
