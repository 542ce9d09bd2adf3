/*
 * Builds the five inner tabs of the basic conditions screen, keeps their controls in step with the
 * chosen options, and moves the values between the controls and the project. The builders register
 * most controls under a number, and everything after them finds a control by that number, so the
 * tabs must be built before a value is filled or stored. A click on an option goes to a rule
 * function whose result says what to enable, lock or recompute. Data_To_Tab1 fills the screen and
 * Tab1_To_Data stores it, computing the residual water level and the design seismic coefficient
 * again when their method asks for it. The live recomputation takes the rounding option shown,
 * while the store first makes that option the rule of the core library.
 */
#include "krq/screens/basic_conditions_page.hpp"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "krq/core/text_helpers.hpp"
#include "krq/screens/grids.hpp"
#include "krq/screens/pictures.hpp"
#include "krq/screens/rules_basic.hpp"

namespace krq::win {

namespace rules = krq::screens;

namespace {

// The literals are taken as UTF-8, so a caption in another encoding would come out garbled.
QString u(const char* s) { return QString::fromUtf8(s); }

// N is deduced from the table, so a table can grow without a change to the calls.
template <std::size_t N>
void select_code(OptionGroup* group, const rules::OptionCode (&table)[N], int code) {
  // A code outside the list (a file may hold any) selects nothing, so that the store
  // keeps it as it is and the check before a run names it.
  if (auto option = rules::option_for_code(table, code)) {
    group->select(*option);
  } else {
    group->clear();
  }
}

// Counterpart of select_code. The field is written only when the table has a code for the selected
// option, so an unknown code that left the group cleared survives a fill followed by a store.
template <std::size_t N>
void store_code(const OptionGroup* group, const rules::OptionCode (&table)[N], int& field) {
  if (auto code = rules::code_for_option(table, group->selected())) field = *code;
}

// The parent may be null when the box goes into a layout: Qt gives the box its parent once that
// layout belongs to a widget.
QGroupBox* group_box(const char* title, QWidget* parent) {
  auto* g = new QGroupBox(u(title), parent);
  return g;
}

// A row of a form: caption, box, unit.
void form_row(QGridLayout* grid, int row, const QString& caption, QWidget* box, const QString& unit,
              QLabel** label = nullptr) {
  // The captions need no parent here, because the grid hands its widgets to the widget it is
  // installed on, even when the grid itself is nested into another layout later.
  auto* l = new QLabel(caption);
  grid->addWidget(l, row, 0);
  grid->addWidget(box, row, 1);
  if (!unit.isEmpty()) grid->addWidget(new QLabel(unit), row, 2);
  // Hands the caption back to callers that must grey it together with its box. Callers that pass
  // nothing have no later access to it.
  if (label) *label = l;
}

}  // namespace

// The tabs are created first, since each builder fills the frame of its own tab, and the
// connection to the tab rule is made once all five are filled.
BasicConditionsPage::BasicConditionsPage(const PageContext& context, QWidget* parent)
    : ScreenPage(parent), context_(context) {
  setObjectName(QStringLiteral("SSTab1_0"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  tabs_ = new InnerTabs(this);
  tabs_->setObjectName(QStringLiteral("SSTab1_0_tabs"));
  layout->addWidget(tabs_);
  set_inner_tabs(tabs_);

  const char* const captions[] = {"条件その１", "条件その２", "地震時条件１", "地震時条件２", "その他外力"};
  std::array<QFrame*, 5> frames{};
  for (int i = 0; i < 5; ++i) {
    // The position in captions is also the tab number used elsewhere: opt_gm1_Click switches tab
    // 2, 地震時条件１, so a new order of the captions needs a change there too.
    frames[static_cast<std::size_t>(i)] = tabs_->add_inner_tab(u(captions[i]), QStringLiteral("fra_tab1_area_%1").arg(i));
  }
  build_tab0(frames[0]);
  build_tab1(frames[1]);
  build_tab2(frames[2]);
  build_tab3(frames[3]);
  build_tab4(frames[4]);
  connect(tabs_, &InnerTabs::inner_tab_changed, this,
          [this](int /*current*/, int previous) { inner_tab_rule(previous); });
  // Only the first frame starts enabled. Qt disables the children of a disabled frame with it, so
  // a box inside tabs 1 to 4 stays unusable until its frame is enabled, whatever its own setting.
  for (int i = 1; i < 5; ++i) frames[static_cast<std::size_t>(i)]->setEnabled(false);
}

// An index that no builder has made throws std::out_of_range instead of giving a null pointer.
QRadioButton* BasicConditionsPage::opt_gm1(int index) const { return opt_gm1_.at(index); }
QRadioButton* BasicConditionsPage::opt_gm2(int index) const { return opt_gm2_.at(index); }

// Takes two number formats: fill for a value set by the program and leave for the moment the box
// loses the focus. An empty format means the general one. The index becomes both the object name
// and the key by which txt_gm1 finds the box, so it must be unique among these boxes.
NumberBox* BasicConditionsPage::make_gm1(int index, const char* fill, const char* leave) {
  auto* box = new NumberBox(u(fill), u(leave));
  box->setObjectName(QStringLiteral("txt_gm1_%1").arg(index));
  box->set_clears_hint(&context_);
  box->set_refusal_context(&context_);
  box->setFixedWidth(84);
  txt_gm1_[index] = box;
  return box;
}

// Works like make_gm1 with two decimals in both formats, but leaves out the set_clears_hint call.
NumberBox* BasicConditionsPage::make_gm2(int index) {
  auto* box = new NumberBox(QStringLiteral("0.00"), QStringLiteral("0.00"));
  box->setObjectName(QStringLiteral("txt_gm2_%1").arg(index));
  box->setFixedWidth(84);
  box->set_refusal_context(&context_);
  txt_gm2_[index] = box;
  return box;
}

// The index is at once the object name, the number the group reports when the option is chosen,
// and the key in the map of its array. It must therefore be unique across all groups of the same
// array: the cohesive group takes 9, 10 and 13 because 11 and 12 belong to the rounding rule.
QRadioButton* BasicConditionsPage::make_option(OptionGroup* group, const char* array, int index,
                                               const char* text) {
  auto* b = new QRadioButton(u(text));
  b->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(array)).arg(index));
  group->add(index, b);
  (QLatin1String(array) == QLatin1String("opt_gm1") ? opt_gm1_ : opt_gm2_)[index] = b;
  return b;
}

// ---------------------------------------------------------------------------------------
// Building the inner tabs

void BasicConditionsPage::build_tab0(QFrame* frame) {
  auto* outer = new QGridLayout(frame);
  auto* name_row = new QHBoxLayout;
  name_row->addWidget(new QLabel(u("業務名称")));
  job_name_ = new TextBox(64);
  job_name_->setObjectName(QStringLiteral("txt_gm1_0"));
  // The filter lets eventFilter clear the hint when the job name loses the focus.
  job_name_->installEventFilter(this);
  name_row->addWidget(job_name_, 1);
  outer->addLayout(name_row, 0, 0, 1, 3);

  // The group is passed as a reference to the member pointer, so the member is set before the
  // options are added to it. The four groups share opt_gm1_Click, which tells them apart by the
  // option number alone.
  auto option_box = [this](const char* title, OptionGroup*& group, std::initializer_list<std::pair<int, const char*>> options) {
    group = new OptionGroup(this);
    connect(group, &OptionGroup::chosen, this, [this](int i) { opt_gm1_Click(i); });
    auto* g = group_box(title, nullptr);
    auto* l = new QVBoxLayout(g);
    for (auto [index, text] : options) l->addWidget(make_option(group, "opt_gm1", index, text));
    return g;
  };
  auto* left = new QVBoxLayout;
  left->addWidget(option_box("設計基準", standard_, {{0, "港湾基準"}, {1, "漁港基準"}}));
  left->addWidget(option_box("検討ケース", cases_, {{2, "常時のみ検討"}, {3, "常時・地震時共に検討"}}));
  left->addWidget(option_box("結合計算設計方法", joint_, {{7, "許容応力度法"}, {8, "限界状態設計法"}}));
  left->addWidget(option_box("丸め方法", rounding_,
                             {{11, "五捨五入(JIS Z8401 規則A)"}, {12, "四捨五入(JIS Z8401 規則B)"}}));
  left->addStretch(1);
  outer->addLayout(left, 1, 0);

  auto* heights = group_box("形状・高さ", frame);
  auto* hg = new QGridLayout(heights);
  struct Row {
    int index;
    const char* caption;
    const char* fill;
    const char* leave;
    const char* unit;
  };
  // ｅ．棚底版幅 shows two decimals after a fill and the general format once left.
  const Row rows[] = {
      {13, "ａ．地表面天端高", "0.00", "0.00", "(m)"},   {1, "ｂ．矢板の天端高", "0.00", "0.00", "(m)"},
      {14, "ｃ．棚天端高", "0.00", "0.00", "(m)"},       {15, "ｄ．棚底面高", "0.00", "0.00", "(m)"},
      {16, "ｅ．棚底版幅", "0.00", "", "(m)"},           {2, "ｆ．設計海底面高", "0.00", "0.00", "(m)"},
      {3, "ｇ．海底面の傾斜角", "0.0", "0.0", "(度)"},   {17, "土圧計算範囲下限高", "0.00", "0.00", "(m)"},
  };
  int r = 0;
  for (const Row& row : rows) {
    QLabel* label = nullptr;
    form_row(hg, r++, u(row.caption), make_gm1(row.index, row.fill, row.leave), u(row.unit), &label);
    lbl_gm1_[row.index] = label;
  }
  // After the loop r is 8, the first free row. Giving it the stretch keeps the eight rows together
  // at the top.
  hg->setRowStretch(r, 1);
  outer->addWidget(heights, 1, 1, Qt::AlignTop);
  auto* image5 = new QLabel(frame);
  image5->setObjectName(QStringLiteral("Image5"));
  image5->setPixmap(section_heights_picture(QSize(380, 300)));
  outer->addWidget(image5, 1, 2, Qt::AlignTop);
  outer->setColumnStretch(2, 1);

  // The hints can be set only after the loop above, as txt_gm1 finds only boxes that exist.
  txt_gm1(3)->set_hint(u("海底面に傾斜がある場合、下向きの角度を＋として入力します."), &context_);
  txt_gm1(17)->set_hint(u("土圧を計算する範囲の最も下側の位置を入力します."), &context_);
}

void BasicConditionsPage::build_tab1(QFrame* frame) {
  auto* outer = new QGridLayout(frame);

  auto* strength = new QGridLayout;
  // コンクリート基準強度 shows the general format after a fill and two decimals once left.
  form_row(strength, 0, u("コンクリート基準強度"), make_gm1(19, "", "0.00"), u("(N/mm2)"), &lbl_gm1_[19]);
  outer->addLayout(strength, 0, 0);

  auto* surcharge = group_box("上載荷重", frame);
  auto* sg = new QGridLayout(surcharge);
  form_row(sg, 0, u("常   時"), make_gm1(11, "0.00", "0.00"), u("(kN/m2)"), &lbl_gm1_[11]);
  form_row(sg, 1, u("地震時"), make_gm1(12, "0.00", "0.00"), u("(kN/m2)"), &lbl_gm1_[12]);
  form_row(sg, 2, u("上載荷重開始位置Ｘ座標"), make_gm1(18, "0.00", "0.00"), u("(m)"), &lbl_gm1_[18]);
  outer->addWidget(surcharge, 1, 0);

  auto* unit = group_box("単位体積重量", frame);
  auto* ug = new QGridLayout(unit);
  form_row(ug, 0, u("水の単位体積重量"), make_gm1(4, "0.00", "0.00"), u("(kN/m3)"), &lbl_gm1_[4]);
  outer->addWidget(unit, 2, 0);

  auto* tide = group_box("設計潮位", frame);
  auto* tg = new QGridLayout(tide);
  form_row(tg, 0, u("Ｈ．Ｗ．Ｌ．"), make_gm1(5, "0.00", "0.00"), u("(m)"), &lbl_gm1_[5]);
  form_row(tg, 1, u("Ｌ．Ｗ．Ｌ．"), make_gm1(6, "0.00", "0.00"), u("(m)"), &lbl_gm1_[6]);
  outer->addWidget(tide, 3, 0);

  auto* residual = group_box("残留水位", frame);
  auto* rg = new QGridLayout(residual);
  // The option numbers do not follow the order on the screen: 6 takes the typed level, 4 the 2/3
  // formula and 5 the full difference. recompute_rwl depends on 4 and 5.
  rwl_ = new OptionGroup(this);
  connect(rwl_, &OptionGroup::chosen, this, [this](int i) { opt_gm1_Click(i); });
  rg->addWidget(make_option(rwl_, "opt_gm1", 6, "入力値を使用"), 0, 0, 1, 3);
  rg->addWidget(make_option(rwl_, "opt_gm1", 4, "2/3･(H.W.L.-L.W.L.)+L.W.L. により計算"), 1, 0, 1, 3);
  rg->addWidget(make_option(rwl_, "opt_gm1", 5, "1･(H.W.L.-L.W.L.)+L.W.L. により計算"), 2, 0, 1, 3);
  form_row(rg, 3, u("Ｒ．Ｗ．Ｌ．"), make_gm1(7, "0.00", "0.00"), u("(m)"), &lbl_gm1_[7]);
  outer->addWidget(residual, 4, 0);

  auto* clay = group_box("粘性土", frame);
  auto* cg = new QGridLayout(clay);
  auto* natural = group_box("主働側自然崩壊角既定値", clay);
  auto* ng = new QGridLayout(natural);
  // The numbers run backwards here: box 21 is the ordinary case and box 20 the seismic one,
  // whereas 9 and 10 below go in ascending order. The movers follow the same pairs.
  form_row(ng, 0, u("常   時"), make_gm1(21, "0.0", "0.0"), u("(度)"), &lbl_gm1_[21]);
  form_row(ng, 1, u("地震時"), make_gm1(20, "0.0", "0.0"), u("(度)"), &lbl_gm1_[20]);
  cg->addWidget(natural, 0, 0);
  auto* method = group_box("土圧の計算方法(常時)", clay);
  auto* mg = new QVBoxLayout(method);
  cohesive_ = new OptionGroup(this);
  connect(cohesive_, &OptionGroup::chosen, this, [this](int i) { opt_gm1_Click(i); });
  mg->addWidget(make_option(cohesive_, "opt_gm1", 9,
                            "Pa=Σγh+w-2c , Pa=Kc(Σγh+w)を比較し、構造物に危険となる方を採用する"));
  mg->addWidget(make_option(cohesive_, "opt_gm1", 10, "Pa=Σγh+w-2cのみで計算"));
  mg->addWidget(make_option(cohesive_, "opt_gm1", 13, "Pa=Kc(Σγh+w)のみで計算"));
  cg->addWidget(method, 1, 0);
  auto* defaults = group_box("主働側崩壊角既定値", clay);
  auto* dg = new QGridLayout(defaults);
  form_row(dg, 0, u("常   時"), make_gm1(9, "0.0", "0.0"), u("(度)"), &lbl_gm1_[9]);
  form_row(dg, 1, u("地震時"), make_gm1(10, "0.0", "0.0"), u("(度)"), &lbl_gm1_[10]);
  cg->addWidget(defaults, 2, 0);
  auto* datum = new QGridLayout;
  form_row(datum, 0, u("粘着基準高"), make_gm1(8, "0.00", "0.00"), u("(m)"), &lbl_gm1_[8]);
  cg->addLayout(datum, 3, 0);
  outer->addWidget(clay, 0, 1, 5, 1);
  outer->setColumnStretch(1, 1);
  outer->setRowStretch(5, 1);

  for (int i : {5, 6}) {
    // The method is tested when the box is left, not when the connection is made, because the
    // engineer may change it in between. With option 6 a typed residual water level is left alone.
    connect(txt_gm1(i), &NumberBox::leaving, this, [this] {
      if (rwl_->is_selected(4) || rwl_->is_selected(5)) recompute_rwl();
    });
  }

  txt_gm1(9)->set_hint(u("常時の場合に使用する粘性土崩壊角を入力します."), &context_);
  txt_gm1(10)->set_hint(u("地震時の崩壊角算定式のルートの中身が０以下になった場合に使用する角度を入力します."),
                        &context_);
}

// Holds the two seismic coefficients. The numbers of boxes and captions are shifted against each
// other: box 0 is the result and boxes 1 to 3 are its factors, while captions 0 to 2 belong to
// those factors, caption 3 to the apparent rounding and caption 4 to the design rounding.
void BasicConditionsPage::build_tab2(QFrame* frame) {
  auto* outer = new QHBoxLayout(frame);
  auto* design = group_box("設計震度", frame);
  fra_gm2_[0] = design;
  auto* dg = new QGridLayout(design);
  seismic_mode_ = new OptionGroup(this);
  connect(seismic_mode_, &OptionGroup::chosen, this, [this](int i) { opt_gm2_Click(i); });
  dg->addWidget(make_option(seismic_mode_, "opt_gm2", 0, "直接入力"), 0, 0, 1, 2);
  dg->addWidget(make_option(seismic_mode_, "opt_gm2", 1, "係数により計算"), 1, 0, 1, 2);
  form_row(dg, 2, u("設計震度"), make_gm2(0), QString());
  const char* const factors[] = {"地域別震度", "地盤種別係数", "重要度係数"};
  for (int i = 0; i < 3; ++i) form_row(dg, 3 + i, u(factors[i]), make_gm2(1 + i), QString(), &lbl_gm2_[i]);
  lbl_gm2_[4] = new QLabel(u("設計震度丸め方法"));
  dg->addWidget(lbl_gm2_[4], 6, 0);
  // The position of an entry is the code stored in the project, so the entries must not be
  // reordered: 四捨五入 is 0 and 二捨三入・七捨八入 is 1. The same holds for the other two lists of this array.
  cbo_gm2_[0] = new DropDown({u("四捨五入"), u("二捨三入・七捨八入")});
  cbo_gm2_[0]->setObjectName(QStringLiteral("cbo_gm2_0"));
  dg->addWidget(cbo_gm2_[0], 6, 1);
  dg->setRowStretch(7, 1);
  outer->addWidget(design);

  auto* apparent = group_box("みかけの震度", frame);
  fra_gm2_[1] = apparent;
  auto* ag = new QGridLayout(apparent);
  apparent_ = new OptionGroup(this);
  connect(apparent_, &OptionGroup::chosen, this, [this](int i) { opt_gm2_Click(i); });
  ag->addWidget(make_option(apparent_, "opt_gm2", 2, "直接入力"), 0, 0, 1, 2);
  ag->addWidget(make_option(apparent_, "opt_gm2", 3, "γ/(γ-10)･kにより計算"), 1, 0, 1, 2);
  ag->addWidget(make_option(apparent_, "opt_gm2", 4, "二建の提案式により計算"), 2, 0, 1, 2);
  ag->addWidget(make_option(apparent_, "opt_gm2", 5, "荒井・横井の提案式"), 3, 0, 1, 2);
  form_row(ag, 4, u("みかけの震度"), make_gm2(4), QString());
  lbl_gm2_[3] = new QLabel(u("見かけの震度丸め方法"));
  ag->addWidget(lbl_gm2_[3], 5, 0);
  cbo_gm2_[1] = new DropDown({u("四捨五入"), u("二捨三入・七捨八入")});
  cbo_gm2_[1]->setObjectName(QStringLiteral("cbo_gm2_1"));
  ag->addWidget(cbo_gm2_[1], 5, 1);
  auto* hydro = group_box("動水圧作用SW", apparent);
  fra_gm2_[2] = hydro;
  auto* hl = new QHBoxLayout(hydro);
  hydro_ = new OptionGroup(this);
  connect(hydro_, &OptionGroup::chosen, this, [this](int i) { opt_gm2_Click(i); });
  hl->addWidget(make_option(hydro_, "opt_gm2", 6, "する"));
  hl->addWidget(make_option(hydro_, "opt_gm2", 15, "しない"));
  ag->addWidget(hydro, 6, 0, 1, 2);
  ag->setRowStretch(7, 1);
  outer->addWidget(apparent);
  outer->addStretch(1);

  for (int i = 0; i < 5; ++i) {
    // StrongFocus lets a box take the focus by the Tab key as well as by a click.
    txt_gm2(i)->setFocusPolicy(Qt::StrongFocus);
  }
  // Boxes 1 to 3 are the factors. Box 0 shows the result and box 4 belongs to the apparent
  // coefficient, so neither starts this computation.
  for (int i = 1; i <= 3; ++i) {
    connect(txt_gm2(i), &NumberBox::leaving, this, [this] {
      if (seismic_mode_->is_selected(1)) recompute_design_coef();
    });
  }
  // Qt emits activated for a choice made by the user and not for an index set by the program, so
  // filling the screen does not start a computation from half-filled boxes.
  connect(cbo_gm2_[0], &QComboBox::activated, this, [this](int) {
    if (seismic_mode_->is_selected(1)) recompute_design_coef();
  });
}

void BasicConditionsPage::build_tab3(QFrame* frame) {
  auto* outer = new QGridLayout(frame);
  const QString upper = u("上側は設計震度、下側はみかけの震度を用いる");
  const QString both = u("上・下共に設計震度を用いる");

  auto* handling = group_box("震度の取り扱い", frame);
  fra_gm2_[3] = handling;
  auto* hl = new QVBoxLayout(handling);
  auto* rwl = group_box("Ｒ．Ｗ．Ｌ．位置", handling);
  fra_gm2_[4] = rwl;
  auto* rl = new QVBoxLayout(rwl);
  rwl_handling_ = new OptionGroup(this);
  // The bytes from toUtf8 live until the end of the whole statement, which is long enough because
  // make_option turns them into a QString before it returns. A pointer kept for a later statement
  // would dangle.
  rl->addWidget(make_option(rwl_handling_, "opt_gm2", 7, upper.toUtf8().constData()));
  rl->addWidget(make_option(rwl_handling_, "opt_gm2", 8, both.toUtf8().constData()));
  hl->addWidget(rwl);
  auto* lwl = group_box("Ｌ．Ｗ．Ｌ．位置", handling);
  fra_gm2_[5] = lwl;
  auto* ll = new QVBoxLayout(lwl);
  // The four groups of this tab are connected together at the end of the builder, not one by one
  // as in the other tabs.
  lwl_handling_ = new OptionGroup(this);
  ll->addWidget(make_option(lwl_handling_, "opt_gm2", 9, upper.toUtf8().constData()));
  ll->addWidget(make_option(lwl_handling_, "opt_gm2", 10, both.toUtf8().constData()));
  hl->addWidget(lwl);
  outer->addWidget(handling, 0, 0);

  auto* clay = group_box("粘性土の取り扱い", frame);
  fra_gm2_[6] = clay;
  auto* cl = new QVBoxLayout(clay);
  auto* adopted = group_box("海底面以下にある粘土層の土圧採用値", clay);
  auto* al = new QVBoxLayout(adopted);
  chk_gm2_[0] = new CheckBox(u("(海底面～海底面-10ｍ間)土層上限や海底面での土圧強度と比較"));
  chk_gm2_[0]->setObjectName(QStringLiteral("chk_gm2_0"));
  chk_gm2_[1] = new CheckBox(u("(海底面-10m以深)土層上限の土圧強度と比較"));
  chk_gm2_[1]->setObjectName(QStringLiteral("chk_gm2_1"));
  al->addWidget(chk_gm2_[0]);
  al->addWidget(chk_gm2_[1]);
  cl->addWidget(adopted);
  auto* formula = group_box("土圧強度式", clay);
  fra_gm2_[7] = formula;
  auto* fl = new QVBoxLayout(formula);
  formula_ = new OptionGroup(this);
  fl->addWidget(make_option(formula_, "opt_gm2", 11, "(式－１)と(式－２)を比較し、構造物に危険となる土圧分布をとる"));
  fl->addWidget(make_option(formula_, "opt_gm2", 12, "(式－１)のみで土圧を計算する"));
  fl->addWidget(make_option(formula_, "opt_gm2", 18, "(式－２)のみで土圧を計算する"));
  auto* neg = new QHBoxLayout;
  neg->addWidget(new QLabel(u("上記式で√内が負の場合")));
  // The position of the entry is stored as negativeRootChoice, so a new entry belongs at the end.
  cbo_gm2_[2] = new DropDown({u("崩壊角既定値で計算"), u("岡部式で計算"), u("常時土圧式で計算"), u("Σγｈ＋ｗで計算")});
  cbo_gm2_[2]->setObjectName(QStringLiteral("cbo_gm2_2"));
  neg->addWidget(cbo_gm2_[2], 1);
  fl->addLayout(neg);
  cl->addWidget(formula);
  auto* band = group_box("海底面～海底面-10ｍにある粘土層の土圧計算方法", clay);
  fra_gm2_[8] = band;
  auto* bl = new QVBoxLayout(band);
  clay_band_ = new OptionGroup(this);
  bl->addWidget(make_option(clay_band_, "opt_gm2", 13, "海底面～海底面-10m間の土圧強度を直線補完　(土層下限値のみ補完で算出)"));
  bl->addWidget(make_option(clay_band_, "opt_gm2", 14, "上・下共にみかけの震度を用いて計算する"));
  bl->addWidget(make_option(clay_band_, "opt_gm2", 16, "海底面～海底面-10m間の見かけの震度を直線補完"));
  bl->addWidget(make_option(clay_band_, "opt_gm2", 17, "海底面～海底面-10m間の土圧強度を直線補完　(土層上・下限値共に補完で算出)"));
  cl->addWidget(band);
  outer->addWidget(clay, 1, 0, 1, 2);

  // The four pictures share one place; pictures 0 to 2 overlap, 3 stays hidden.
  auto* place = new QWidget(frame);
  // The labels are placed by hand at the same spot, since a layout would put them side by side.
  place->setFixedSize(390, 190);
  for (int i = 0; i < 4; ++i) {
    auto* img = new QLabel(place);
    img->setObjectName(QStringLiteral("Image1_%1").arg(i));
    img->setGeometry(0, 0, 390, 190);
    img->setPixmap(seismic_handling_picture(i, QSize(390, 190)));
    // Of the three visible pictures, number 2 is created last and so covers 0 and 1 until
    // mouse_over_frame leaves just one of them visible.
    img->setVisible(i != 3);
    image1_[static_cast<std::size_t>(i)] = img;
  }
  outer->addWidget(place, 0, 1, Qt::AlignTop);
  outer->setColumnStretch(1, 1);

  for (int f : {4, 5, 7}) {
    // Without mouse tracking Qt reports moves only while a button is held, and passing over the
    // frame would not change the picture.
    fra_gm2_[f]->setMouseTracking(true);
    fra_gm2_[f]->installEventFilter(this);
  }
  for (int o : {7, 8, 9, 10, 11, 12, 13, 14}) {
    // A button receives the moves above itself, so the filter on its frame does not see them. Each
    // button listed here gets its own tracking and filter, which also brings its focus events to
    // eventFilter.
    opt_gm2_[o]->setMouseTracking(true);
    opt_gm2_[o]->installEventFilter(this);
  }
  for (OptionGroup* g : {rwl_handling_, lwl_handling_, formula_, clay_band_}) {
    connect(g, &OptionGroup::chosen, this, [this](int i) { opt_gm2_Click(i); });
  }
}

void BasicConditionsPage::build_tab4(QFrame* frame) {
  auto* outer = new QVBoxLayout(frame);
  const char* const titles[] = {"常   時", "地震時"};
  // k is the load case, 0 ordinary and 1 seismic. The same number selects the grid in grids_ and
  // the forces it shows in both movers.
  for (int k = 0; k < 2; ++k) {
    auto* g = group_box(titles[k], frame);
    auto* gl = new QHBoxLayout(g);
    gl->addSpacing(60);
    auto* grid = new InputGrid(g);
    grid->setObjectName(QStringLiteral("zovflg_sonota_gairyoku_%1").arg(k));
    grid->setMinimumSize(480, 130);
    grid->set_refusal_context(&context_, k == 0 ? u("その他外力(常時)") : u("その他外力(地震時)"));
    gl->addWidget(grid, 1);
    grids_[static_cast<std::size_t>(k)] = grid;
    outer->addWidget(g);
  }
  outer->addStretch(1);
}

// ---------------------------------------------------------------------------------------
// Rules

int BasicConditionsPage::shown_rule() const {
  // The live values follow the rounding option shown, so that they agree with the store.
  if (rounding_->is_selected(12)) return 1;
  // Option 11 is rule 0 and option 12, tested just above, is rule 1.
  if (rounding_->is_selected(11)) return 0;
  // With neither option selected, as after a file with an unknown rounding code, the rule now set
  // in the core library applies.
  return core::MarumeRule();
}

// Everything but option 4 counts as method 2, so callers must first make sure that a computing
// method is chosen. By the formulas in the captions, H.W.L. 2.00 and L.W.L. 0.50 give 1.50 under
// option 4 and 2.00 under option 5.
void BasicConditionsPage::recompute_rwl() {
  const int method = rwl_->is_selected(4) ? 1 : 2;
  txt_gm1(7)->set_value(core::CalRwl(txt_gm1(5)->value(), txt_gm1(6)->value(), method, shown_rule()),
                        QStringLiteral("0.00"));
}

void BasicConditionsPage::recompute_design_coef() {
  // The order is that of the form: regional coefficient, ground type, importance. Tab1_To_Data
  // passes the stored factors in the same order.
  const double f[] = {txt_gm2(1)->value(), txt_gm2(2)->value(), txt_gm2(3)->value()};
  txt_gm2(0)->set_value(core::CalSnd(f, cbo_gm2(0)->currentIndex(), shown_rule()), QStringLiteral("0.00"));
}

// Applies what the rule says about one option. Each optional part that is empty means "leave as it
// is", which differs from false: choosing a design standard, for instance, must not switch the
// seismic boxes on or off unless the rule says so.
void BasicConditionsPage::opt_gm1_Click(int index) {
  const rules::Gm1Effect e = rules::opt_gm1_effect(index);
  if (e.seismic_enabled) {
    const bool on = *e.seismic_enabled;
    // 10 and 12 are the seismic failure angle and the seismic surcharge, the two boxes of this
    // group that are switched along with tab 2.
    for (int i : {10, 12}) {
      lbl_gm1(i)->setEnabled(on);
      txt_gm1(i)->setEnabled(on);
    }
    tabs_->setTabEnabled(2, on);
  }
  if (e.recompute_rwl) recompute_rwl();
  if (e.rwl_locked) txt_gm1(7)->set_locked(*e.rwl_locked);
  if (index == 11 || index == 12) {
    // The other rounding rule: what is shown computed follows it at once.
    if (rwl_->is_selected(4) || rwl_->is_selected(5)) recompute_rwl();
    // A coefficient typed directly is not touched by a change of the rounding rule.
    if (seismic_mode_->is_selected(1)) recompute_design_coef();
  }
}

// Works like opt_gm1_Click for the options of the seismic tabs: an empty optional changes nothing.
void BasicConditionsPage::opt_gm2_Click(int index) {
  const rules::Gm2Effect e = rules::opt_gm2_effect(index);
  if (e.factors_enabled) {
    const bool on = *e.factors_enabled;
    // The two lists differ because caption i stands beside box i + 1. Caption 4 is the one beside
    // the rounding list.
    for (int i : {0, 1, 2, 4}) lbl_gm2(i)->setEnabled(on);
    for (int i : {1, 2, 3}) txt_gm2(i)->setEnabled(on);
    cbo_gm2(0)->setEnabled(on);
  }
  if (e.design_locked) txt_gm2(0)->set_locked(*e.design_locked);
  if (e.recompute_design) recompute_design_coef();
  if (e.apparent_box_enabled) txt_gm2(4)->setEnabled(*e.apparent_box_enabled);
  if (e.apparent_rounding_enabled) {
    lbl_gm2(3)->setEnabled(*e.apparent_rounding_enabled);
    cbo_gm2(1)->setEnabled(*e.apparent_rounding_enabled);
  }
  if (e.handling_enabled) {
    const bool on = *e.handling_enabled;
    // Frames 4 and 5 lie inside frame 3, but a child that was disabled by itself stays so when its
    // parent is enabled again. Frames and options are therefore all switched explicitly, in both
    // directions.
    for (int f : {3, 4, 5}) fra_gm2(f)->setEnabled(on);
    for (int o : {7, 8, 9, 10}) opt_gm2(o)->setEnabled(on);
  }
}

// The rule compares the frame last handled with the one now under the mouse. A negative answer
// means there is nothing to change, which spares the redraw on each small move inside one frame.
void BasicConditionsPage::mouse_over_frame(int frame) {
  const int picture = rules::picture_to_show(shown_picture_, frame);
  if (picture < 0) return;
  for (int i = 0; i < 3; ++i) image1_[static_cast<std::size_t>(i)]->setVisible(i == picture);
  // Holds the number of the frame, not of the picture, because that is what picture_to_show
  // compares on the next call.
  shown_picture_ = frame;
}

// Only watches: no event is swallowed here, and each one goes on to the base class, so buttons and
// boxes behave as usual.
bool BasicConditionsPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    for (int f : {4, 5, 7}) {
      if (watched == fra_gm2_[f]) mouse_over_frame(f);
    }
    for (auto [o, b] : opt_gm2_) {
      if (watched == b) mouse_over_frame(rules::frame_of_option(o));
    }
  } else if (event->type() == QEvent::FocusIn) {
    // Reaching an option with the keyboard shows the same picture as the mouse does. Options that
    // belong to frame 8 are left out, so moving the focus among them keeps the current picture.
    for (auto [o, b] : opt_gm2_) {
      const int frame = rules::frame_of_option(o);
      if (watched == b && frame != 8) mouse_over_frame(frame);
    }
  } else if (event->type() == QEvent::FocusOut && watched == job_name_) {
    const auto* fe = static_cast<QFocusEvent*>(event);
    // When another window becomes active or a popup opens, the focus normally returns to this box,
    // so its hint stays. Any other reason means that the engineer has left the box.
    if (fe->reason() != Qt::ActiveWindowFocusReason && fe->reason() != Qt::PopupFocusReason) {
      context_.show_hint(QString());
    }
  }
  return ScreenPage::eventFilter(watched, event);
}

// -1 is the number of no frame, so the next move is judged without regard to the frame visited
// before.
void BasicConditionsPage::reset_transient_state() { shown_picture_ = -1; }

// ---------------------------------------------------------------------------------------
// Movers

void BasicConditionsPage::Data_To_Tab1(const core::ProjectData& project) {
  // Fills the controls from the project without changing it. Codes go through their tables, plain
  // numbers straight into the boxes.
  const core::BasicConditions& b = project.basic;
  job_name_->set_stored(QString::fromStdString(b.jobName));
  select_code(standard_, rules::kDesignStandard, b.designStandard);
  select_code(cases_, rules::kCaseSelection, b.caseSelection);
  select_code(joint_, rules::kJointMethod, b.jointDesignMethod);
  select_code(rounding_, rules::kRoundingRule, b.roundingRule);
  txt_gm1(13)->set_value(b.groundTopLevel);
  txt_gm1(1)->set_value(b.sheetPileTopLevel);
  txt_gm1(14)->set_value(b.deckTopLevel);
  txt_gm1(15)->set_value(b.deckBottomLevel);
  txt_gm1(16)->set_value(b.deckSlabWidth);
  txt_gm1(2)->set_value(b.designSeabedLevel);
  txt_gm1(3)->set_value(b.seabedSlopeAngle);
  txt_gm1(17)->set_value(b.pressureLowerLimitLevel);
  txt_gm1(5)->set_value(b.hwl);
  txt_gm1(6)->set_value(b.lwl);
  txt_gm1(7)->set_value(b.rwl);
  select_code(rwl_, rules::kRwlMethod, b.rwlMethod);
  txt_gm1(4)->set_value(b.waterUnitWeight);
  txt_gm1(19)->set_value(b.concreteStrength);
  txt_gm1(8)->set_value(b.cohesionDatumLevel);
  // In the paired fields index 0 is the ordinary case and index 1 the seismic one.
  txt_gm1(21)->set_value(b.naturalFailureAngle[0]);
  txt_gm1(20)->set_value(b.naturalFailureAngle[1]);
  txt_gm1(9)->set_value(b.activeFailureAngle[0]);
  txt_gm1(10)->set_value(b.activeFailureAngle[1]);
  // This option comes from a mapping function of its own instead of select_code, so the clearing
  // for a code outside the table does not apply. The hydrodynamic switch and the pressure formula
  // below are handled likewise.
  cohesive_->select(rules::cohesive_method_option(b.cohesiveActiveMethod));
  txt_gm1(18)->set_value(b.surchargeStartX[0]);
  // The first index is the load case. Only element 0 of the second index passes through this
  // screen, in both directions.
  txt_gm1(11)->set_value(b.surcharge[0][0]);
  txt_gm1(12)->set_value(b.surcharge[1][0]);
  select_code(seismic_mode_, rules::kSeismicMode, b.seismicCoefMode);
  txt_gm2(0)->set_value(b.designSeismicCoef);
  // The boxes are shifted by one because box 0 holds the result: seismicFactors[0] goes to box 1
  // and seismicFactors[2] to box 3.
  for (int i = 0; i < 3; ++i) txt_gm2(1 + i)->set_value(b.seismicFactors[static_cast<std::size_t>(i)]);
  cbo_gm2(0)->set_index(b.seismicCoefRounding);
  txt_gm2(4)->set_value(b.apparentSeismicCoef);
  select_code(apparent_, rules::kApparentMethod, b.apparentCoefMethod);
  cbo_gm2(1)->set_index(b.apparentCoefRounding);
  hydro_->select(rules::hydrodynamic_option(b.hydrodynamicSwitch));
  select_code(rwl_handling_, rules::kRwlHandling, b.rwlSeismicHandling);
  select_code(lwl_handling_, rules::kLwlHandling, b.lwlSeismicHandling);
  formula_->select(rules::pressure_formula_option(b.pressureFormula));
  cbo_gm2(2)->set_index(b.negativeRootChoice);
  select_code(clay_band_, rules::kClayBand, b.clayBandMethod);
  chk_gm2(0)->set_value(b.clayCompareUpper);
  chk_gm2(1)->set_value(b.clayCompareDeep);
  FillExtForceGrid(*grids_[0], 0, project.forces);
  FillExtForceGrid(*grids_[1], 1, project.forces);
}

void BasicConditionsPage::Tab1_To_Data(core::ProjectData& project) {
  // A reference into the project: each assignment below takes effect at once, and later steps read
  // what earlier ones have stored.
  core::BasicConditions& b = project.basic;
  // 1. The job name, cut to its 65 characters; an unedited name stays as stored.
  if (job_name_->edited()) {
    // The cut comes before the trimming, so that blanks which the cut leaves at the end are
    // removed as well.
    QString t = job_name_->text().left(65);
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    b.jobName = core::TrimBlanks(t.toStdString());
  }
  // 2. The codes, then the rounding rule for every rounding from here on.
  store_code(standard_, rules::kDesignStandard, b.designStandard);
  store_code(cases_, rules::kCaseSelection, b.caseSelection);
  store_code(joint_, rules::kJointMethod, b.jointDesignMethod);
  store_code(rounding_, rules::kRoundingRule, b.roundingRule);
  // This sets the rule in the core library itself. It must come before the calls of CalRwl and
  // CalSnd below, which are given no rule, unlike the live ones that pass shown_rule().
  core::SetMarumeRule(b.roundingRule);
  // 3. The heights and the tide levels.
  b.groundTopLevel = txt_gm1(13)->value();
  b.sheetPileTopLevel = txt_gm1(1)->value();
  b.deckTopLevel = txt_gm1(14)->value();
  b.deckBottomLevel = txt_gm1(15)->value();
  b.deckSlabWidth = txt_gm1(16)->value();
  b.designSeabedLevel = txt_gm1(2)->value();
  b.seabedSlopeAngle = txt_gm1(3)->value();
  b.pressureLowerLimitLevel = txt_gm1(17)->value();
  b.hwl = txt_gm1(5)->value();
  b.lwl = txt_gm1(6)->value();
  // 4. The residual water level, computed whatever the box shows under a computing method.
  store_code(rwl_, rules::kRwlMethod, b.rwlMethod);
  b.rwl = txt_gm1(7)->value();
  // Uses the two tide levels stored in step 3, so that step must stay ahead of this one. Under any
  // other method the level from the box is kept.
  if (b.rwlMethod == 1 || b.rwlMethod == 2) b.rwl = core::CalRwl(b.hwl, b.lwl, b.rwlMethod);
  // 5.
  b.waterUnitWeight = txt_gm1(4)->value();
  b.concreteStrength = txt_gm1(19)->value();
  b.cohesionDatumLevel = txt_gm1(8)->value();
  b.naturalFailureAngle[0] = txt_gm1(21)->value();
  b.naturalFailureAngle[1] = txt_gm1(20)->value();
  b.activeFailureAngle[0] = txt_gm1(9)->value();
  b.activeFailureAngle[1] = txt_gm1(10)->value();
  store_code(cohesive_, rules::kCohesiveMethod, b.cohesiveActiveMethod);
  b.surchargeStartX[0] = txt_gm1(18)->value();
  b.surcharge[0][0] = txt_gm1(11)->value();
  b.surcharge[1][0] = txt_gm1(12)->value();
  // 6. The design seismic coefficient, computed under the factor method.
  store_code(seismic_mode_, rules::kSeismicMode, b.seismicCoefMode);
  b.designSeismicCoef = txt_gm2(0)->value();
  // The factors must be stored before the computation below, which reads them from the project and
  // not from the boxes.
  for (int i = 0; i < 3; ++i) b.seismicFactors[static_cast<std::size_t>(i)] = txt_gm2(1 + i)->value();
  // A combo showing no entry keeps the stored choice (a code outside the list).
  if (cbo_gm2(0)->currentIndex() >= 0) b.seismicCoefRounding = cbo_gm2(0)->currentIndex();
  if (b.seismicCoefMode == 1) {
    // The rounding choice follows the list if it shows an entry and otherwise the stored code:
    // entry 1 passes 1, while an empty list (-1) passes the code from the file and never -1.
    b.designSeismicCoef = core::CalSnd(b.seismicFactors.data(), cbo_gm2(0)->currentIndex() >= 0
                                                                    ? cbo_gm2(0)->currentIndex()
                                                                    : b.seismicCoefRounding);
  }
  // 7.
  b.apparentSeismicCoef = txt_gm2(4)->value();
  store_code(apparent_, rules::kApparentMethod, b.apparentCoefMethod);
  if (cbo_gm2(1)->currentIndex() >= 0) b.apparentCoefRounding = cbo_gm2(1)->currentIndex();
  // Although the fill uses a function of its own for this switch, the store goes through the table
  // like the other codes.
  store_code(hydro_, rules::kHydrodynamic, b.hydrodynamicSwitch);
  store_code(rwl_handling_, rules::kRwlHandling, b.rwlSeismicHandling);
  store_code(lwl_handling_, rules::kLwlHandling, b.lwlSeismicHandling);
  store_code(formula_, rules::kPressureFormula, b.pressureFormula);
  if (cbo_gm2(2)->currentIndex() >= 0) b.negativeRootChoice = cbo_gm2(2)->currentIndex();
  store_code(clay_band_, rules::kClayBand, b.clayBandMethod);
  b.clayCompareUpper = chk_gm2(0)->value();
  b.clayCompareDeep = chk_gm2(1)->value();
  // 8.
  ReadExtForceGrid(*grids_[0], 0, project.forces);
  // The number given here must match the one used in the fill, or the ordinary and seismic forces
  // would change places.
  ReadExtForceGrid(*grids_[1], 1, project.forces);
}

}  // namespace krq::win
