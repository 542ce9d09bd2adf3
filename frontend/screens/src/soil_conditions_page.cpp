/*
 * Builds the soil page with three inner tabs and moves soil data between the project and its
 * controls. The third tab shows one pile column at a time out of columns_, a working copy held by
 * the page. The grid holds the latest edits of the shown column, so it has to be read back into
 * columns_ before another column is shown or the project is written. Data_To_Tab6 must run before
 * the other transfers, as it loads columns_, the shown column and the pile count.
 */
#include "krq/screens/soil_conditions_page.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "krq/screens/grids.hpp"
#include "krq/screens/rules_lists.hpp"

namespace krq::win {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

SoilConditionsPage::SoilConditionsPage(const PageContext& context, QWidget* parent)
    : ScreenPage(parent), context_(context) {
  setObjectName(QStringLiteral("SSTab1_5"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  tabs_ = new InnerTabs(this);
  layout->addWidget(tabs_);
  // Gives the base class these tabs, which its show_first_inner_tab and frame_rule work on.
  set_inner_tabs(tabs_);
  const char* const captions[] = {"主働側", "受働側", "棚杭計算用"};
  std::array<QFrame*, 3> frames{};
  for (int i = 0; i < 3; ++i) {
    frames[static_cast<std::size_t>(i)] = tabs_->add_inner_tab(u(captions[i]), QStringLiteral("fra_tab6_area_%1").arg(i));
  }
  for (int i = 0; i < 3; ++i) {
    // Made without a parent; the frame layouts below adopt each grid when it is added.
    auto* g = new InputGrid;
    g->setObjectName(QStringLiteral("zovflg_dosou_%1").arg(i));
    g->setMinimumHeight(260);
    g->set_refusal_context(&context_, u("土質条件 ") + u(captions[i]));
    grids_[static_cast<std::size_t>(i)] = g;
  }

  // 主働側: the per-pile switch, α and soil table 1.
  auto* l0 = new QVBoxLayout(frames[0]);
  auto* top = new QHBoxLayout;
  per_pile_ = new CheckBox(u("杭毎に土質定数を設定する"));
  per_pile_->setObjectName(QStringLiteral("chk_gm12_0"));
  top->addWidget(per_pile_);
  top->addSpacing(30);
  top->addWidget(new QLabel(u("地盤反力係数の推定に用いる係数α")));
  const char* const cases[] = {"常時", "地震時"};
  for (int i = 0; i < 2; ++i) {
    top->addWidget(new QLabel(u(cases[i])));
    // α is shown as stored: a whole-number format would show 1.4 as 1.
    auto* box = new NumberBox(QString(), QString());
    box->setObjectName(QStringLiteral("txt_gm12_%1").arg(i));
    box->setFixedWidth(70);
    box->set_clears_hint(&context_);
    box->set_refusal_context(&context_);
    box->setAccessibleName(u("係数α ") + u(cases[i]));
    alpha_[static_cast<std::size_t>(i)] = box;
    top->addWidget(box);
  }
  top->addStretch(1);
  alpha_[0]->set_leave_keeps_text(true);
  alpha_[0]->set_hint(u("0を指定した場合、次のように設定します. α=1(道示 N→k)  α=4(道示 E0→k)"), &context_);
  alpha_[1]->set_hint(u("0を指定した場合、次のように設定します. α=2(道示 N→k)  α=8(道示 E0→k)"), &context_);
  l0->addLayout(top);
  l0->addWidget(grids_[0], 1);

  // 受働側: soil table 2 and kh.
  auto* l1 = new QVBoxLayout(frames[1]);
  l1->addWidget(grids_[1], 1);
  auto* khl = new QHBoxLayout;
  khl->addWidget(new QLabel(u("kh：地盤反力係数")));
  kh_ = new NumberBox(QStringLiteral("###0.0"), QStringLiteral("###0.0"));
  kh_->setObjectName(QStringLiteral("txt_gm13_6"));
  kh_->setFixedWidth(90);
  kh_->set_clears_hint(&context_);
  kh_->set_refusal_context(&context_);
  kh_->set_hint(u("円弧データを作成する場合に入力します."), &context_);
  khl->addWidget(kh_);
  khl->addWidget(new QLabel(u("(kN/m3)")));
  khl->addStretch(1);
  l1->addLayout(khl);

  // 棚杭計算用: one pile's column at a time.
  auto* l2 = new QVBoxLayout(frames[2]);
  auto* head = new QHBoxLayout;
  column_label_ = new QLabel;
  column_label_->setObjectName(QStringLiteral("lbl_gm14_0"));
  head->addWidget(column_label_);
  next_ = new QPushButton(u("≫NEXT"));
  next_->setObjectName(QStringLiteral("cmd_gm14_0"));
  head->addWidget(next_);
  head->addStretch(1);
  l2->addLayout(head);
  l2->addWidget(grids_[2], 1);

  connect(per_pile_, &QCheckBox::stateChanged, this, [this](int) { chk_gm12_Click(); });
  connect(next_, &QPushButton::clicked, this, [this] { cmd_gm14_Click(); });
  connect(tabs_, &InnerTabs::inner_tab_changed, this, [this](int, int previous) { inner_tab_rule(previous); });
  // Tab 0 is shown first, so the frames of the other tabs start disabled.
  for (int i = 1; i < 3; ++i) frames[static_cast<std::size_t>(i)]->setEnabled(false);
}

void SoilConditionsPage::chk_gm12_Click() {
  // Checked or grayed: the per-pile columns are used.
  tabs_->setTabEnabled(2, per_pile_->value() != 0);
}

// The stored column may be fractional or out of range, so the label uses the same clamped index as
// the grid.
void SoilConditionsPage::show_column_label() {
  column_label_->setText(QString::fromStdString(screens::pile_column_label(screens::shown_pile_column(shown_column_))));
}

void SoilConditionsPage::Data_To_Tab6(const core::ProjectData& project) {
  const core::SoilConditions& s = project.soil;
  columns_ = s.perPileSoil;
  shown_column_ = s.shownPileColumn;
  // NEXT wraps at the pile count of this fill; a later change of the count takes effect at the
  // next fill.
  pile_rows_ = project.piles.pipeCount;
  per_pile_->set_value(s.perPileSoilUsed);
  // Called directly because stateChanged stays silent when the new value equals the old one, and
  // the tab must match the switch in either case.
  chk_gm12_Click();
  FillSoilGrid(*grids_[0], s.soil1, 0);
  txt_gm12(0)->set_value(s.alpha[0]);
  txt_gm12(1)->set_value(s.alpha[1]);
  FillSoilGrid(*grids_[1], s.soil2, 1);
  kh_->set_value(s.subgradeKh);
  show_column_label();
  // Uses shown_column_ and columns_, so both have to be set by now.
  FillSoilGrid(*grids_[2], columns_[static_cast<std::size_t>(screens::shown_pile_column(shown_column_))], 2);
}

// The inverse of Data_To_Tab6. It also refreshes columns_, so page and project agree afterwards.
void SoilConditionsPage::Tab6_To_Data(core::ProjectData& project) {
  core::SoilConditions& s = project.soil;
  s.perPileSoilUsed = per_pile_->value();
  ReadSoilGrid(*grids_[0], s.soil1);
  s.alpha[0] = txt_gm12(0)->value();
  s.alpha[1] = txt_gm12(1)->value();
  ReadSoilGrid(*grids_[1], s.soil2);
  s.subgradeKh = kh_->value();
  // Must come before the copy into perPileSoil, or the edits in the visible column would be lost.
  ReadSoilGrid(*grids_[2], columns_[static_cast<std::size_t>(screens::shown_pile_column(shown_column_))]);
  s.perPileSoil = columns_;
  // Stored as held, not as the clamped index, so the column number is not altered by merely
  // showing the page.
  s.shownPileColumn = shown_column_;
}

// Saves the column on view, then shows the next one, wrapping to the first after the last.
void SoilConditionsPage::cmd_gm14_Click() {
  // Taken before shown_column_ moves on, because the grid still holds this column. With 3 piles
  // and column 2 on view, the grid is read into columns_[2] and then filled from columns_[0].
  const int shown = screens::shown_pile_column(shown_column_);
  shown_column_ = screens::next_pile_column(shown_column_, pile_rows_);
  show_column_label();
  ReadSoilGrid(*grids_[2], columns_[static_cast<std::size_t>(shown)]);
  FillSoilGrid(*grids_[2], columns_[static_cast<std::size_t>(screens::shown_pile_column(shown_column_))], 2);
}

}  // namespace krq::win
