/*
 * Builds the front sheet pile page with its four inner tabs, moves the project's values into the
 * widgets and back, and enables or disables widgets as options are chosen. The builders register
 * options, boxes and labels in maps under fixed numbers, and the click rules and both movers
 * address them by these numbers alone. Loading selects options through the groups, which runs the
 * same rules as a click, so the state those rules read has to be set first. Rows of the section
 * list have meaning only together with the table they were made from, which is kept beside them.
 */
#include "krq/screens/front_sheet_pile_page.hpp"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "krq/core/sheet_piles.hpp"
#include "krq/screens/grids.hpp"
#include "krq/screens/rules_sheet_pile.hpp"

namespace krq::win {

namespace rules = krq::screens;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// An empty optional means the rule has no say on this widget, which then keeps its state.
void set_on(QWidget* w, const std::optional<bool>& on) {
  if (on) w->setEnabled(*on);
}

}  // namespace

// One number serves as group id, map key and object name suffix: index 6 under opt_gm4 becomes
// opt_gm4_6. Several groups share one map, so a number may be used once per map, not once per
// group. The button has no parent until a layout takes it.
QRadioButton* FrontSheetPilePage::option(OptionGroup* group, std::map<int, QRadioButton*>& array,
                                         const char* name, int index, const char* text) {
  auto* b = new QRadioButton(u(text));
  b->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index));
  group->add(index, b);
  array[index] = b;
  return b;
}

// The box keeps the address of context_, so the context must outlive it. The refusal context is
// set here so that boxes without an integer rule can report a bad text as well.
NumberBox* FrontSheetPilePage::box(std::map<int, NumberBox*>& array, const char* name, int index,
                                   const char* fill, const char* leave) {
  auto* b = new NumberBox(u(fill), u(leave));
  b->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index));
  b->setFixedWidth(84);
  b->set_refusal_context(&context_);
  array[index] = b;
  return b;
}

QLabel* FrontSheetPilePage::label(std::map<int, QLabel*>& array, int index, const char* text) {
  auto* l = new QLabel(u(text));
  array[index] = l;
  return l;
}

FrontSheetPilePage::FrontSheetPilePage(const PageContext& context, QWidget* parent)
    : ScreenPage(parent), context_(context) {
  setObjectName(QStringLiteral("SSTab1_1"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  tabs_ = new InnerTabs(this);
  layout->addWidget(tabs_);
  set_inner_tabs(tabs_);
  const char* const captions[] = {"計算条件", "矢板条件", "矢板任意指定", "鋼管矢板指定"};
  std::array<QFrame*, 4> frames{};
  for (int i = 0; i < 4; ++i) {
    // Frames come back in tab order, so the index here is also the one used for setTabEnabled
    // later.
    frames[static_cast<std::size_t>(i)] = tabs_->add_inner_tab(u(captions[i]), QStringLiteral("fra_tab2_area_%1").arg(i));
  }
  build_tab0(frames[0]);
  build_tab1(frames[1]);

  auto* l2 = new QVBoxLayout(frames[2]);
  auto* head = new QLabel(u("矢板名称                  断面二次ﾓｰﾒﾝﾄ          断面係数"));
  // The heading needs the fixed-pitch font of the list, since its columns are lined up with
  // blanks.
  head->setFont(list_font());
  l2->addWidget(head);
  sections_ = new SelectList(false, frames[2]);
  sections_->setObjectName(QStringLiteral("lst_yit"));
  // The page watches the list for loss of focus, which is when the selection is written to the
  // project.
  sections_->installEventFilter(this);
  l2->addWidget(sections_, 1);

  auto* l3 = new QVBoxLayout(frames[3]);
  pipe_grid_ = new InputGrid(frames[3]);
  pipe_grid_->setObjectName(QStringLiteral("zovflg_kokan_yaita"));
  pipe_grid_->set_refusal_context(&context_, u("鋼管矢板"));
  l3->addWidget(pipe_grid_, 1);

  // Connected only after all tabs and widgets exist: adding the first tab already raises a change
  // signal, which must not reach the rule yet.
  connect(tabs_, &InnerTabs::inner_tab_changed, this, [this](int, int previous) { inner_tab_rule(previous); });
  // Only the first frame starts enabled. A disabled frame greys everything in it, and a widget
  // that a rule enables meanwhile stays grey until its frame is enabled.
  for (int i = 1; i < 4; ++i) frames[static_cast<std::size_t>(i)]->setEnabled(false);
}

void FrontSheetPilePage::build_tab0(QFrame* frame) {
  auto* outer = new QGridLayout(frame);
  // Group boxes with a negative index are not registered, because no rule has to reach them.
  auto group = [this](int index, const char* title) {
    auto* g = new QGroupBox(u(title));
    if (index >= 0) fra_gm4_[index] = g;
    return g;
  };
  method_ = new OptionGroup(this);
  f_choice_ = new OptionGroup(this);
  range_ = new OptionGroup(this);
  seabed_ = new OptionGroup(this);
  active_ = new OptionGroup(this);
  rowe_section_ = new OptionGroup(this);
  // All six groups share one handler. This works because option numbers are unique across them, so
  // the number alone tells which choice was made.
  for (OptionGroup* g : {method_, f_choice_, range_, seabed_, active_, rowe_section_}) {
    connect(g, &OptionGroup::chosen, this, [this](int i) { opt_gm4_Click(i); });
  }

  auto* m = group(0, "矢板の計算方法");
  auto* ml = new QVBoxLayout(m);
  ml->addWidget(option(method_, opt_gm4_, "opt_gm4", 0, "フリーアースサポート法"));
  ml->addWidget(option(method_, opt_gm4_, "opt_gm4", 1, "たわみ曲線法"));
  // Numbers do not follow the order on screen: options 0, 1 and 6 stand for the stored methods 1,
  // 2 and 3.
  ml->addWidget(option(method_, opt_gm4_, "opt_gm4", 6, "ロウの方法"));
  outer->addWidget(m, 0, 0);

  auto* fes = group(11, "根入れ安全率(フリーアースサポート法)");
  auto* fl = new QGridLayout(fes);
  fl->addWidget(option(f_choice_, opt_gm4_, "opt_gm4", 2, "砂質土 F=1.5"), 0, 0, 1, 2);
  fl->addWidget(option(f_choice_, opt_gm4_, "opt_gm4", 3, "粘性土 F=1.2"), 1, 0, 1, 2);
  fl->addWidget(label(lbl_gm4_, 5, "常時"), 2, 0);
  fl->addWidget(box(txt_gm4_, "txt_gm4", 6, "0.0", "0.0"), 2, 1);
  fl->addWidget(label(lbl_gm4_, 6, "地震時"), 3, 0);
  fl->addWidget(box(txt_gm4_, "txt_gm4", 7, "0.0", "0.0"), 3, 1);
  outer->addWidget(fes, 1, 0);

  auto* defl = group(12, "根入れ安全率(たわみ曲線法)");
  auto* dl = new QGridLayout(defl);
  dl->addWidget(label(lbl_gm4_, 7, "常時"), 0, 0);
  dl->addWidget(box(txt_gm4_, "txt_gm4", 8, "0.0", "0.0"), 0, 1);
  dl->addWidget(label(lbl_gm4_, 8, "地震時"), 1, 0);
  dl->addWidget(box(txt_gm4_, "txt_gm4", 9, "0.0", "0.0"), 1, 1);
  outer->addWidget(defl, 2, 0);

  auto* range = group(2, "モーメントの計算範囲");
  auto* rl = new QVBoxLayout(range);
  rl->addWidget(option(range_, opt_gm4_, "opt_gm4", 4, "棚版底面～仮想海底面の範囲"));
  rl->addWidget(option(range_, opt_gm4_, "opt_gm4", 5, "棚版底面～海底面までの範囲"));
  outer->addWidget(range, 0, 1);

  auto* seabed = group(9, "仮想海底面");
  auto* sl = new QVBoxLayout(seabed);
  sl->addWidget(option(seabed_, opt_gm4_, "opt_gm4", 12, "主働側･受働側強度のつりあい位置"));
  sl->addWidget(option(seabed_, opt_gm4_, "opt_gm4", 13, "任意指定"));
  outer->addWidget(seabed, 1, 1);

  auto* level = group(10, "仮想海底面位置(m)");
  auto* ll = new QGridLayout(level);
  ll->addWidget(label(lbl_gm4_, 3, "常時"), 0, 0);
  ll->addWidget(box(txt_gm4_, "txt_gm4", 4, "0.000", "0.000"), 0, 1);
  ll->addWidget(label(lbl_gm4_, 4, "地震時"), 1, 0);
  ll->addWidget(box(txt_gm4_, "txt_gm4", 5, "0.000", "0.000"), 1, 1);
  outer->addWidget(level, 2, 1);

  auto* active = group(-1, "主働土圧の計算方法");
  auto* al = new QVBoxLayout(active);
  al->addWidget(option(active_, opt_gm4_, "opt_gm4", 8, "背面土と上載荷重を考慮せずに土圧を計算"));
  al->addWidget(option(active_, opt_gm4_, "opt_gm4", 9,
                       "崩壊面が棚と交わる位置以降の土層について、背面土と上載荷重を考慮して土圧を計算"));
  al->addWidget(option(active_, opt_gm4_, "opt_gm4", 11, "自然崩壊面を用いて土圧を計算"));
  outer->addWidget(active, 3, 0, 1, 3);

  auto* position = group(-1, "矢板位置");
  auto* pl = new QHBoxLayout(position);
  pl->addWidget(label(lbl_gm4_, 0, "棚前面からの距離(m)"));
  pl->addWidget(box(txt_gm4_, "txt_gm4", 0, "0.00", "0.00"));
  outer->addWidget(position, 0, 2);

  auto* rowe = group(4, "ロウの方法");
  auto* wl = new QGridLayout(rowe);
  wl->addWidget(label(lbl_gm4_, 2, "地盤反力係数(MN/m3)"), 0, 0);
  wl->addWidget(box(txt_gm4_, "txt_gm4", 2, "0.0", "0.0"), 0, 1);
  auto* section = group(8, "Mmax,ﾀｲ材取付点反力修正用断面性能");
  auto* secl = new QHBoxLayout(section);
  secl->addWidget(option(rowe_section_, opt_gm4_, "opt_gm4", 7, "腐食前"));
  secl->addWidget(option(rowe_section_, opt_gm4_, "opt_gm4", 10, "腐食後"));
  wl->addWidget(section, 1, 0, 1, 2);
  outer->addWidget(rowe, 1, 2);

  auto* embed = group(-1, "根入れ長");
  auto* el = new QGridLayout(embed);
  el->addWidget(label(lbl_gm4_, 1, "根入れ長丸め単位(m)"), 0, 0);
  el->addWidget(box(txt_gm4_, "txt_gm4", 1, "0.00", "0.00"), 0, 1);
  depth_given_ = new CheckBox(u("根入れ深度(m)"));
  depth_given_->setObjectName(QStringLiteral("chk_gm4_0"));
  el->addWidget(depth_given_, 1, 0);
  el->addWidget(box(txt_gm4_, "txt_gm4", 3, "0.00", "0.00"), 1, 1);
  outer->addWidget(embed, 2, 2);
  outer->setRowStretch(4, 1);
  // This fires for changes by code too, but only when the state really changes.
  connect(depth_given_, &QCheckBox::stateChanged, this, [this](int) { chk_gm4_Click(); });

  // All boxes of this tab are watched, though eventFilter has hints only for numbers 6 to 9.
  for (auto& [i, b] : txt_gm4_) {
    (void)i;
    b->installEventFilter(this);
  }
}

void FrontSheetPilePage::build_tab1(QFrame* frame) {
  auto* outer = new QGridLayout(frame);
  type_ = new OptionGroup(this);
  u_type_ = new OptionGroup(this);
  material_ = new OptionGroup(this);
  corroded_ = new OptionGroup(this);
  // Only the type has a rule. Choices of U type, material and corroded section are just read when
  // the page is stored.
  connect(type_, &OptionGroup::chosen, this, [this](int i) { opt_gm5_Click(i); });

  auto* type = new QGroupBox(u("矢板形式"));
  fra_gm5_[0] = type;
  auto* tl = new QVBoxLayout(type);
  tl->addWidget(option(type_, opt_gm5_, "opt_gm5", 0, "Ｕ型矢板"));
  tl->addWidget(option(type_, opt_gm5_, "opt_gm5", 1, "Ｚ型矢板"));
  tl->addWidget(option(type_, opt_gm5_, "opt_gm5", 2, "矢板任意指定"));
  tl->addWidget(option(type_, opt_gm5_, "opt_gm5", 3, "鋼管矢板指定"));
  outer->addWidget(type, 0, 0);

  auto* ut = new QGroupBox(u("Ｕ型矢板形式"));
  fra_gm5_[1] = ut;
  auto* ul = new QVBoxLayout(ut);
  ul->addWidget(option(u_type_, opt_gm5_, "opt_gm5", 4, "改良型 [添え字A,Lがつく]"));
  ul->addWidget(option(u_type_, opt_gm5_, "opt_gm5", 5, "一般型"));
  ul->addWidget(option(u_type_, opt_gm5_, "opt_gm5", 10, "広幅型"));
  outer->addWidget(ut, 1, 0);

  auto* mat = new QGroupBox(u("矢板の材質"));
  fra_gm5_[2] = mat;
  auto* matl = new QVBoxLayout(mat);
  matl->addWidget(option(material_, opt_gm5_, "opt_gm5", 6, "SY295 , SKY400"));
  matl->addWidget(option(material_, opt_gm5_, "opt_gm5", 7, "SY390 , SKY490"));
  outer->addWidget(mat, 2, 0);

  auto* values = new QGroupBox(u("矢板の許容応力度・ヤング係数・腐食"));
  fra_gm5_[3] = values;
  auto* vl = new QGridLayout(values);
  // The row counter moves on with the last widget of each row, so the modulus box leaves it alone
  // and the exponent beside it, in column 2, advances it. After the last box it stands at 9, the
  // empty row that takes the stretch.
  int r = 0;
  vl->addWidget(new QLabel(u("許容応力度(N/mm2)")), r++, 0, 1, 3);
  vl->addWidget(label(lbl_gm5_, 0, "常時"), r, 0);
  vl->addWidget(box(txt_gm5_, "txt_gm5", 0, "0.0", "0.0"), r++, 1);
  vl->addWidget(label(lbl_gm5_, 1, "地震時"), r, 0);
  vl->addWidget(box(txt_gm5_, "txt_gm5", 1, "0.0", "0.0"), r++, 1);
  vl->addWidget(label(lbl_gm5_, 2, "ヤング係数(kN/mm2)"), r, 0);
  vl->addWidget(box(txt_gm5_, "txt_gm5", 2, "0.0", "0.0"), r, 1);
  auto* power = new QHBoxLayout;
  power->addWidget(new QLabel(u("x 10^")));
  power->addWidget(box(txt_gm5_, "txt_gm5", 3, "", ""));
  vl->addLayout(power, r++, 2);
  vl->addWidget(new QLabel(u("腐食速度(mm/年)")), r++, 0, 1, 3);
  vl->addWidget(label(lbl_gm5_, 3, "海側"), r, 0);
  vl->addWidget(box(txt_gm5_, "txt_gm5", 4, "0.000", "0.000"), r++, 1);
  vl->addWidget(label(lbl_gm5_, 4, "陸側"), r, 0);
  vl->addWidget(box(txt_gm5_, "txt_gm5", 5, "0.000", "0.000"), r++, 1);
  vl->addWidget(label(lbl_gm5_, 5, "耐用年数(年)"), r, 0);
  vl->addWidget(box(txt_gm5_, "txt_gm5", 6, "", ""), r++, 1);
  vl->addWidget(label(lbl_gm5_, 6, "追加鋼矢板の低減率(%)"), r, 0);
  vl->addWidget(box(txt_gm5_, "txt_gm5", 7, "", ""), r++, 1);
  vl->setRowStretch(r, 1);
  outer->addWidget(values, 0, 1, 3, 1);

  auto* corroded = new QGroupBox(u("鋼矢板の腐食後の断面性能算出方法"));
  fra_gm5_[7] = corroded;
  auto* cl = new QVBoxLayout(corroded);
  cl->addWidget(option(corroded_, opt_gm5_, "opt_gm5", 8, "腐食後の断面係数から断面二次モーメントを算出"));
  cl->addWidget(option(corroded_, opt_gm5_, "opt_gm5", 9, "残存断面性能から断面係数・断面二次モーメントを算出"));
  auto* digits = new QHBoxLayout;
  digits->addWidget(label(lbl_gm5_, 7, "鋼矢板の腐食後の断面性能有効桁数(桁)"));
  digits->addWidget(box(txt_gm5_, "txt_gm5", 8, "", ""));
  cl->addLayout(digits);
  outer->addWidget(corroded, 3, 0, 1, 2);
  outer->setRowStretch(4, 1);
  outer->setColumnStretch(2, 1);

  // These two are read with int_value(), so fractions and numbers beyond 16 bits are refused while
  // typing instead of being lost on storing.
  txt_gm5(6)->set_integer(u("耐用年数"), &context_);
  txt_gm5(8)->set_integer(u("鋼矢板の腐食後の断面性能有効桁数"), &context_);
  const QString stress = u("0.0を入力すれば、指定した材質の許容応力度を使用します.");
  const QString young = u("0.0を指定すれば､指定した矢板のヤング係数を使用します｡ （E=200.0 kN/mm2）");
  txt_gm5(0)->set_hint(stress, &context_);
  txt_gm5(1)->set_hint(stress, &context_);
  txt_gm5(2)->set_hint(young, &context_);
  txt_gm5(3)->set_hint(young, &context_);
  txt_gm5(7)->set_hint(u("追加矢板の腐食を考慮する場合に使用する低減率を入力してください."), &context_);
  txt_gm5(8)->set_hint(u("鋼矢板のＩ，Ｚを指定した有効桁数で切り捨てます. ０なら小数点以下１桁目を四捨五入します.  ３なら12345→12300"),
                       &context_);
  // Boxes without a hint of their own are included, so leaving any box of this tab empties the
  // hint line.
  for (auto& [i, b] : txt_gm5_) {
    (void)i;
    b->set_clears_hint(&context_);
  }
}

// Watches without consuming: the event goes on to the base class, and the widget still handles its
// own focus change.
bool FrontSheetPilePage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    const auto* fe = static_cast<QFocusEvent*>(event);
    // Coming back from another window or a popup is no new entry, the same distinction the number
    // boxes make, so the hint is not shown again.
    if (fe->reason() != Qt::ActiveWindowFocusReason && fe->reason() != Qt::PopupFocusReason) {
      // The safety-factor boxes say what 0.0 stands for; the F choice decides box 6.
      if (watched == txt_gm4_[6]) {
        // With neither F option chosen the hint names 1.2, as only option 2 leads to 1.5.
        context_.show_hint(f_choice_->is_selected(2) ? u("0.0ならF=1.5を設定します.") : u("0.0ならF=1.2を設定します."));
      } else if (watched == txt_gm4_[7] || watched == txt_gm4_[8] || watched == txt_gm4_[9]) {
        context_.show_hint(u("0.0ならF=1.2を設定します."));
      }
    }
  } else if (event->type() == QEvent::FocusOut && watched == sections_) {
    const auto* fe = static_cast<QFocusEvent*>(event);
    if (fe->reason() != Qt::ActiveWindowFocusReason && fe->reason() != Qt::PopupFocusReason &&
        context_.project_data) {
      // Both the callback and the project it returns may be absent; the selection then stays in
      // the list until the page is stored.
      if (core::ProjectData* p = context_.project_data()) store_sections(*p);
    }
  }
  return ScreenPage::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// Rules

void FrontSheetPilePage::opt_gm4_Click(int index) {
  // Takes the present choices as one snapshot for the rule. Qt has already unchecked the former
  // option when the signal arrives, so the groups show the new state. The values are positional
  // and must keep the order of the struct's fields.
  const rules::Gm4State state{range_->is_selected(4), seabed_->is_selected(13), method_->is_selected(0),
                              method_->is_selected(6), two_cases_};
  const rules::Gm4Effect e = rules::opt_gm4_effect(index, state);
  set_on(fra_gm4(2), e.r);
  for (int o : {4, 5}) set_on(opt_gm4(o), e.r);
  set_on(fra_gm4(9), e.v);
  for (int o : {12, 13}) set_on(opt_gm4(o), e.v);
  set_on(fra_gm4(10), e.l);
  set_on(lbl_gm4(3), e.l);
  set_on(txt_gm4(4), e.l);
  // The earthquake row has a flag of its own, so it can be switched apart from the row above it.
  set_on(lbl_gm4(4), e.ls);
  set_on(txt_gm4(5), e.ls);
  set_on(fra_gm4(4), e.w);
  set_on(fra_gm4(8), e.w);
  set_on(lbl_gm4(2), e.w);
  set_on(txt_gm4(2), e.w);
  for (int o : {7, 10}) set_on(opt_gm4(o), e.w);
  set_on(fra_gm4(12), e.d);
  set_on(lbl_gm4(7), e.d);
  set_on(txt_gm4(8), e.d);
  set_on(lbl_gm4(8), e.ds);
  set_on(txt_gm4(9), e.ds);
}

void FrontSheetPilePage::opt_gm5_Click(int index) {
  const auto e = rules::opt_gm5_effect(index);
  // An index without an effect changes nothing, not even the material slot.
  if (!e) return;
  fra_gm5(1)->setEnabled(e->u_type);
  for (int o : {4, 5, 10}) opt_gm5(o)->setEnabled(e->u_type);
  lbl_gm5(6)->setEnabled(e->added_reduction);
  txt_gm5(7)->setEnabled(e->added_reduction);
  // The tab for freely chosen sections follows the same flag as the reduction box.
  tabs_->setTabEnabled(2, e->added_reduction);
  lbl_gm5(7)->setEnabled(e->corroded_section);
  txt_gm5(8)->setEnabled(e->corroded_section);
  fra_gm5(7)->setEnabled(e->corroded_section);
  for (int o : {8, 9}) opt_gm5(o)->setEnabled(e->corroded_section);
  tabs_->setTabEnabled(3, e->pipe_tab);
  // Each type keeps its own material: the option shows the field of the type chosen.
  const int slot = index == 3 ? 1 : 0;
  // The material shown is saved under the old slot before the new one is displayed. Going from
  // type 0 with option 7 shown to type 3 stores 2 in slot 0 and shows slot 1; going back to type 0
  // brings option 7 up again. Types 0, 1 and 2 share slot 0, so moving among them keeps the
  // material on screen.
  if (slot != material_slot_) {
    materials_[static_cast<std::size_t>(material_slot_)] = material_->is_selected(7) ? 2 : 1;
    material_slot_ = slot;
    material_->select(materials_[static_cast<std::size_t>(slot)] == 2 ? 7 : 6);
  }
}

// A partly checked box has the value 2 and leaves the depth disabled, just like an unchecked one.
void FrontSheetPilePage::chk_gm4_Click() { txt_gm4(3)->setEnabled(depth_given_->value() == 1); }

// ---------------------------------------------------------------------------------------
// Movers

void FrontSheetPilePage::refill_sheet_pile_list(const core::ProjectData& project) {
  // Kept with the rows because store_sections() resolves row numbers against this table. Rows and
  // table must be replaced together.
  shown_table_ = project.sheetPiles;
  QStringList rows;
  for (const std::string& r : core::ListYaita(shown_table_)) rows << QString::fromStdString(r);
  sections_->set_rows(rows);
}

// Fills the page from the project. Where a stored code has no matching option, some groups fall
// back on a default and others keep the option they had.
void FrontSheetPilePage::Data_To_Tab2(const core::ProjectData& project) {
  const core::FrontSheetPile& f = project.sheetPile;
  // Must come before the first select(), since that runs opt_gm4_Click, which passes this flag to
  // the rule.
  two_cases_ = project.basic.caseSelection != 1;
  // 1-2: the method and the F choice.
  method_->select(f.method == 1 ? 0 : f.method == 2 ? 1 : 6);
  if (f.fesSoilChoice == 1) {
    f_choice_->select(2);
  } else if (f.fesSoilChoice == 2) {
    f_choice_->select(3);
  } else {
    // A stored choice other than 1 and 2 shows no option at all. Storing the page in that state
    // writes 1.
    f_choice_->clear();
  }
  // 3-6.
  txt_gm4(6)->set_value(f.fesSafety[0]);
  txt_gm4(7)->set_value(f.fesSafety[1]);
  txt_gm4(8)->set_value(f.deflectionSafety[0]);
  txt_gm4(9)->set_value(f.deflectionSafety[1]);
  // A value outside 1 and 2 leaves the range option as it was before loading.
  if (f.momentRange == 1) range_->select(4);
  if (f.momentRange == 2) range_->select(5);
  if (f.virtualSeabedMode == 0) seabed_->select(12);
  if (f.virtualSeabedMode == 1) seabed_->select(13);
  txt_gm4(4)->set_value(f.virtualSeabed[0]);
  txt_gm4(5)->set_value(f.virtualSeabed[1]);
  // 7-8.
  active_->select(f.activeMethod == 1 ? 8 : f.activeMethod == 2 ? 9 : 11);
  txt_gm4(0)->set_value(f.position);
  txt_gm4(2)->set_value(f.roweSubgradeCoef);
  if (f.roweSection == 0) rowe_section_->select(7);
  if (f.roweSection == 1) rowe_section_->select(10);
  txt_gm4(1)->set_value(f.embedRoundUnit);
  depth_given_->set_value(f.embedDepthGiven);
  // Called directly because the check box sends no signal when the loaded state equals the one it
  // already had.
  chk_gm4_Click();
  txt_gm4(3)->set_value(f.embedDepth);
  // 9-10: the type, the U type and the material of the type.
  materials_ = {f.material[0], f.material[1]};
  // Set together with materials_ before the type is selected. For kind 4 the slot is 1 and the
  // type rule also arrives at 1, so it does not swap. With a stale slot the rule would save the
  // material still on screen over the one just loaded.
  material_slot_ = f.kind == 4 ? 1 : 0;
  type_->select(f.kind == 2 ? 1 : f.kind == 3 ? 2 : f.kind == 4 ? 3 : 0);
  u_type_->select(f.uType == 1 ? 4 : f.uType == 2 ? 5 : 10);
  material_->select(6);
  // Option 6 is the default, so a stored material other than 2 shows as option 6.
  if (materials_[static_cast<std::size_t>(material_slot_)] == 2) material_->select(7);
  // 11-12.
  txt_gm5(0)->set_value(f.allowableStress[0]);
  txt_gm5(1)->set_value(f.allowableStress[1]);
  // The earthquake stress is open only when two cases are calculated. Its value is loaded and
  // stored even while it is disabled.
  lbl_gm5(1)->setEnabled(two_cases_);
  txt_gm5(1)->setEnabled(two_cases_);
  txt_gm5(2)->set_value(f.youngModulus);
  txt_gm5(3)->set_value(f.youngExponent);
  txt_gm5(4)->set_value(f.corrosionRate[0]);
  txt_gm5(5)->set_value(f.corrosionRate[1]);
  txt_gm5(6)->set_value(f.serviceYears);
  txt_gm5(7)->set_value(f.addedReduction);
  txt_gm5(8)->set_value(f.sectionDigits);
  if (f.corrodedSectionMethod == 0) corroded_->select(8);
  if (f.corrodedSectionMethod == 1) corroded_->select(9);
  // 13: the list is built anew and shows exactly the stored selection.
  refill_sheet_pile_list(project);
  // Matched against the table just listed, so each flag belongs to the row with the same number.
  // Selecting rows this way does not send selection_edited.
  const std::vector<bool> rows = rules::selected_section_rows(shown_table_, f);
  for (std::size_t r = 0; r < rows.size(); ++r) sections_->set_row_selected(static_cast<int>(r), rows[r]);
  // 14.
  FillPipeSheetPileGrid(*pipe_grid_, f);
}

// Runs on leaving the list and again when the whole page is stored. Both write the full selection,
// so repeating it does no harm.
void FrontSheetPilePage::store_sections(core::ProjectData& project) {
  rules::store_section_rows(shown_table_, sections_->selection(), project.sheetPile);
}

// Writes the page to the project. Each value() call also takes text still being typed and can
// raise a refusal, after which the former number is stored. Disabled boxes are read like the
// others, so their numbers are not lost.
void FrontSheetPilePage::Tab2_To_Data(core::ProjectData& project) {
  core::FrontSheetPile& f = project.sheetPile;
  f.method = method_->is_selected(0) ? 1 : method_->is_selected(1) ? 2 : method_->is_selected(6) ? 3 : 1;
  f.fesSoilChoice = f_choice_->is_selected(3) ? 2 : 1;
  f.fesSafety[0] = txt_gm4(6)->value();
  f.fesSafety[1] = txt_gm4(7)->value();
  f.deflectionSafety[0] = txt_gm4(8)->value();
  f.deflectionSafety[1] = txt_gm4(9)->value();
  // Needs f.method from above. The range choice counts only for method 1; with option 6 the method
  // is 3 and the range is stored as 2 even if option 4 is selected.
  f.momentRange = f.method == 1 ? (range_->is_selected(5) ? 2 : 1) : 2;
  f.fixedFlag = 1;
  f.virtualSeabedMode = seabed_->is_selected(13) ? 1 : 0;
  f.virtualSeabed[0] = txt_gm4(4)->value();
  f.virtualSeabed[1] = txt_gm4(5)->value();
  // The default for a group with no option selected; one of the tests below replaces it otherwise.
  f.activeMethod = 1;
  if (active_->is_selected(8)) f.activeMethod = 1;
  if (active_->is_selected(9)) f.activeMethod = 2;
  if (active_->is_selected(11)) f.activeMethod = 3;
  f.position = txt_gm4(0)->value();
  f.roweSubgradeCoef = txt_gm4(2)->value();
  // With neither option selected, the project keeps the value it had.
  if (rowe_section_->is_selected(7)) {
    f.roweSection = 0;
  } else if (rowe_section_->is_selected(10)) {
    f.roweSection = 1;
  }
  f.embedRoundUnit = txt_gm4(1)->value();
  f.embedDepthGiven = depth_given_->value();
  f.embedDepth = txt_gm4(3)->value();
  f.kind = type_->is_selected(1) ? 2 : type_->is_selected(2) ? 3 : type_->is_selected(3) ? 4 : 1;
  f.uType = u_type_->is_selected(5) ? 2 : u_type_->is_selected(10) ? 3 : 1;
  // The slot on display is brought up to date before both are copied, since the type rule saves a
  // material only when the slot changes.
  materials_[static_cast<std::size_t>(material_slot_)] = material_->is_selected(7) ? 2 : 1;
  f.material[0] = materials_[0];
  f.material[1] = materials_[1];
  f.allowableStress[0] = txt_gm5(0)->value();
  f.allowableStress[1] = txt_gm5(1)->value();
  // A power of ten typed beside the modulus is folded in: the project file and NEIRE.CAL
  // carry the modulus alone.
  f.youngModulus = rules::fold_power_of_ten(txt_gm5(2)->value(), txt_gm5(3)->value());
  // The exponent is now part of the modulus and would count twice if it were kept. The boxes are
  // not changed here, so storing again folds the same typed pair and gives the same modulus.
  f.youngExponent = 0;
  f.corrosionRate[0] = txt_gm5(4)->value();
  f.corrosionRate[1] = txt_gm5(5)->value();
  f.serviceYears = txt_gm5(6)->int_value();
  f.addedReduction = txt_gm5(7)->value();
  f.sectionDigits = txt_gm5(8)->int_value();
  f.corrodedSectionMethod = corroded_->is_selected(9) ? 1 : 0;
  // The list has no value in the maps above, so its selection is written separately, through the
  // table it was built from.
  store_sections(project);
  ReadPipeSheetPileGrid(*pipe_grid_, f);
}

}  // namespace krq::win
