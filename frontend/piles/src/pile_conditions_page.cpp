/*
 * Builds the controls of the pile-conditions page once, then moves values between them and the
 * pile part of core::ProjectData. Data_To_Tab4 fills the options, boxes and the two row lists, and
 * Tab4_To_Data stores them again; clicks in between pass through the rules in krq::piles, which
 * decide what is enabled. The three steel-pipe grids take another path: SSTab1_Click fills the
 * grid in use at each tab change, and it is read back when the focus leaves it, before the next
 * tab change and on storing. loaded_ marks the grids that hold project rows, so that an unfilled
 * grid is not read. Controls are found by the number they were registered with, so the numbers in
 * the builders, rules and movers must agree.
 */
#include "krq/piles/pile_conditions_page.hpp"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QEvent>
#include <QValidator>
#include <functional>
#include <QVBoxLayout>

#include "krq/core/number_text.hpp"
#include "krq/piles/pile_grids.hpp"
#include "krq/piles/pile_lists.hpp"
#include "krq/screens/text_boxes.hpp"

namespace krq::win {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The γ boxes take at most 10 typed characters. A value filled from the project is shown
// whole, however long its text: typing may only not make a longer text longer.
class TypedLimit : public QValidator {
 public:
  // The box is the parent, so the validator is deleted with it. textChanged also fires when the
  // program sets a text, which is how a long filled value raises the length that validate()
  // tolerates.
  TypedLimit(int max_chars, QLineEdit* box) : QValidator(box), max_(max_chars) {
    // The length before each change: the validator sees the changed text only.
    connect(box, &QLineEdit::textChanged, this, [this](const QString& t) { accepted_ = t.length(); });
  }
  // With a limit of 10 and a filled text of 14 characters, deleting one gives 13, which is not
  // above 14 and passes; typing a 15th is Invalid and the line edit drops it. After the deletion
  // the tolerated length is 13, so the text can shrink step by step but not grow back.
  State validate(QString& input, int& /*pos*/) const override {
    if (input.length() <= max_) return Acceptable;
    return input.length() <= accepted_ ? Acceptable : Invalid;
  }

 private:
  qsizetype max_;
  // Length of the text the box held after its last change; 0 until the first one.
  qsizetype accepted_ = 0;
};

// The box has no parent yet. It gets one, and with it an owner, when the caller adds it to a
// layout that sits on a widget.
QGroupBox* group(const char* title) { return new QGroupBox(u(title)); }

// Runs a handler when a widget loses the focus.
class OnFocusOut : public QObject {
 public:
  // The filter is a child of the widget it watches, so callers can create it with new and drop the
  // pointer: it lives exactly as long as the widget.
  OnFocusOut(QWidget* w, std::function<void()> handler) : QObject(w), handler_(std::move(handler)) {
    w->installEventFilter(this);
  }
  // Returning false passes the event on, so the widget still does its own focus handling, after
  // the handler has run.
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) handler_();
    return false;
  }

 private:
  std::function<void()> handler_;
};

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The order matters: the builders create the frames fra_gm9_, fra_gm15_ and fra_gm17_, the grids
// are then placed in them, and the signals that use the grids are connected last.
PileConditionsPage::PileConditionsPage(const PageContext& context, QWidget* parent)
    : ScreenPage(parent), context_(context) {
  setObjectName(QStringLiteral("SSTab1_3"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  tabs_ = new InnerTabs(this);
  layout->addWidget(tabs_);
  set_inner_tabs(tabs_);
  // The position in this table is the inner-tab index used everywhere else, for example by
  // setTabVisible and pile_kind_rule, so a caption cannot be moved or removed alone.
  const char* const captions[] = {"計算条件", "支持力条件", "鋼管杭指定", "(予備)",
                                  "(予備)", "結合条件", "結合条件1", "結合条件2"};
  std::array<QFrame*, 8> frames{};
  for (int t = 0; t < 8; ++t) {
    frames[static_cast<std::size_t>(t)] =
        tabs_->add_inner_tab(u(captions[t]), QStringLiteral("fra_tab4_area_%1").arg(t));
  }
  build_calc_tab(frames[0]);
  build_bearing_tab(frames[1]);

  // The steel-pipe pile grid and the two pile lists have their own frames.
  auto* pipe_layout = new QVBoxLayout(frames[2]);
  fra_gm9_ = new QGroupBox(u("鋼管杭"));
  fra_gm9_->setObjectName(QStringLiteral("fra_gm9"));
  pipe_layout->addWidget(fra_gm9_, 1);
  build_list_tab(frames[3], 0);
  build_list_tab(frames[4], 1);

  // This also creates fra_gm15_, which the holder table below needs.
  build_joint_tab(frames[5]);
  build_limit_tab(frames[6]);
  auto* dims_layout = new QVBoxLayout(frames[7]);
  fra_gm17_ = group("寸法");
  fra_gm17_->setObjectName(QStringLiteral("fra_gm17"));
  dims_layout->addWidget(fra_gm17_, 1);

  // Grid 0 sits on inner tab 2, grid 1 on tab 5 and grid 2 on tab 7. The index g is also the
  // grid_index that selects the shown columns.
  QGroupBox* holders[] = {fra_gm9_, fra_gm15_, fra_gm17_};
  for (int g = 0; g < 3; ++g) {
    auto* grid = new InputGrid(holders[g]);
    grid->setObjectName(QStringLiteral("zovflg_tana_kui_kokan_%1").arg(g));
    grid->set_refusal_context(&context_, u("杭条件 鋼管杭"));
    auto* l = new QVBoxLayout(holders[g]);
    l->addWidget(grid);
    grids_[static_cast<std::size_t>(g)] = grid;
  }
  // The two list tabs are hidden, not removed, so the tabs behind them keep the indices 5, 6 and
  // 7.
  tabs_->setTabVisible(3, false);
  tabs_->setTabVisible(4, false);
  // Only the previous tab is passed on; SSTab1_Click asks tabs_ for the new one. The handler works
  // on grids_, hence the connection after the grids exist.
  connect(tabs_, &InnerTabs::inner_tab_changed, this, [this](int, int previous) { SSTab1_Click(previous); });
  // A grid is read back when the focus leaves it (its cell editors belong to it).
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    // The list of a drop-down cell is a popup of the cell's editor: the grid is not left.
    if (now && now->window()->windowType() == Qt::Popup) return;
    // Moving between two cells of one grid has both widgets inside and reads nothing. When the
    // application loses the focus, now is null, which counts as outside, so the grid is read back
    // then too.
    for (int g = 0; g < 3; ++g) {
      InputGrid* grid = grids_[static_cast<std::size_t>(g)];
      auto inside = [grid](QWidget* w) { return w && (w == grid || grid->isAncestorOf(w)); };
      if (inside(old) && !inside(now)) read_back(g);
    }
  });
}

// Each control is registered under its number as it is created: options 0 to 19, boxes 0 to 8. The
// rules and both movers look it up by that number; its place in the layout has no meaning to them.
void PileConditionsPage::build_calc_tab(QFrame* frame) {
  auto* outer = new QHBoxLayout(frame);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  outer->addLayout(left, 1);
  outer->addLayout(right, 1);

  // The index is both the button's number in its group and its key in opt_gm7_. A null layout
  // leaves the placing to the caller, as the two joint options do to share a grid with the rate
  // box.
  auto option = [this](OptionGroup* g, int index, const char* text, QLayout* into) {
    auto* b = new QRadioButton(u(text));
    b->setObjectName(QStringLiteral("opt_gm7_%1").arg(index));
    g->add(index, b);
    opt_gm7_[index] = b;
    if (into) into->addWidget(b);
    return b;
  };
  auto frame_of = [this](int index, const char* title) {
    QGroupBox* g = group(title);
    g->setObjectName(QStringLiteral("fra_gm7_%1").arg(index));
    fra_gm7_[index] = g;
    return g;
  };
  auto box = [this](int index, const char* fill, const char* leave) {
    auto* b = new NumberBox(u(fill), u(leave));
    b->setObjectName(QStringLiteral("txt_gm7_%1").arg(index));
    b->setFixedWidth(90);
    b->set_clears_hint(&context_);
    b->set_refusal_context(&context_);
    txt_gm7_[index] = b;
    return b;
  };
  // Every group of this tab reports to the same handler. That works because an option number
  // occurs once across all the groups, so the number alone tells which choice was made.
  auto new_group = [this] {
    auto* g = new OptionGroup(this);
    connect(g, &OptionGroup::chosen, this, [this](int i) { opt_gm7_Click(i); });
    return g;
  };
  // The groups must exist before the options below are added to them.
  calc_ = new_group();
  tip_ = new_group();
  kind_ = new_group();
  material_ = new_group();
  collapse_ = new_group();
  buckling_ = new_group();
  moment_ = new_group();
  joint_ = new_group();
  axial_ = new_group();

  // Left column.
  {
    QGroupBox* g = frame_of(0, "計算方法");
    auto* l = new QVBoxLayout(g);
    option(calc_, 0, "設計基準の方法(仮想固定点法)", l);
    option(calc_, 1, "変位法(無限長杭)", l);
    option(calc_, 2, "変位法(有限長杭)", l);
    left->addWidget(g);
  }
  {
    QGroupBox* g = frame_of(1, "杭先端の支持条件");
    auto* l = new QHBoxLayout(g);
    option(tip_, 3, "ヒンジ", l);
    option(tip_, 4, "自由", l);
    l->addStretch(1);
    left->addWidget(g);
  }
  {
    QGroupBox* g = frame_of(10, "断面計算で使用する曲げモーメント");
    auto* l = new QVBoxLayout(g);
    option(moment_, 14, "杭頭固定の曲げモーメントを使用", l);
    option(moment_, 15, "杭頭固定と杭頭ピンの曲げモーメントを比較し、大きい方を使用", l);
    left->addWidget(g);
  }
  {
    QGroupBox* g = frame_of(2, "杭形式");
    auto* l = new QHBoxLayout(g);
    option(kind_, 5, "鋼管杭", l);
    // Ｈ形鋼杭 and 任意杭 reach the screen only from a stored project: they are never
    // offered, but a stored kind is kept through them.
    option(kind_, 6, "Ｈ形鋼杭", l)->setVisible(false);
    option(kind_, 7, "任意杭", l)->setVisible(false);
    l->addStretch(1);
    left->addWidget(g);
  }
  {
    // The material options exist only to carry the material of the shown kind.
    QGroupBox* g = frame_of(3, "杭の材質");
    auto* l = new QHBoxLayout(g);
    option(material_, 8, "SKK400 ", l);
    option(material_, 9, "SKK490 ", l);
    g->setVisible(false);
    left->addWidget(g);
  }
  {
    QGroupBox* g = frame_of(5, "");
    auto* l = new QHBoxLayout(g);
    l->addWidget(new QLabel(u("ヤング係数(kN/mm2)")));
    l->addStretch(1);
    l->addWidget(box(2, "0.0", "0.0"));
    const QString modulus_hint = u("0.0を指定すれば､指定した杭のヤング係数を使用します｡ （E=200.0 kN/mm2）");
    txt_gm7(2)->set_hint(modulus_hint, &context_);
    // The power of ten beside the modulus is never shown; its value is carried.
    auto* power = new QLabel(u("x 10^"));
    power->setVisible(false);
    l->addWidget(power);
    NumberBox* p = box(3, "", "");
    p->set_leave_keeps_text(true);
    p->set_hint(modulus_hint, &context_);
    p->setVisible(false);
    l->addWidget(p);
    left->addWidget(g);
  }
  {
    QGroupBox* g = frame_of(6, "");
    auto* l = new QHBoxLayout(g);
    l->addWidget(new QLabel(u("杭の縦方向の間隔(m)")));
    l->addStretch(1);
    l->addWidget(box(4, "0.00", "0.00"));
    left->addWidget(g);
  }
  left->addStretch(1);

  // Right column.
  {
    QGroupBox* g = frame_of(8, "腐食");
    auto* l = new QGridLayout(g);
    l->addWidget(new QLabel(u("腐食速度(mm/年)")), 0, 0);
    l->addWidget(box(6, "0.000", "0.000"), 0, 1);
    l->addWidget(new QLabel(u("耐用年数(年)")), 1, 0);
    NumberBox* years = box(5, "", "");
    years->set_integer(u("耐用年数"), &context_);
    years->set_leave_keeps_text(true);
    l->addWidget(years, 1, 1);
    // The reduction of arbitrary piles is never shown; its value is carried.
    auto* reduction = new QLabel(u("任意杭の低減率(%)"));
    // Kept under its number because opt_gm7_Click switches this label together with box 7 when the
    // pile kind changes.
    lbl_gm7_[7] = reduction;
    reduction->setVisible(false);
    l->addWidget(reduction, 2, 0);
    NumberBox* r = box(7, "", "");
    r->set_leave_keeps_text(true);
    r->set_hint(u("任意杭の腐食を考慮する場合に使用する低減率を入力してください."), &context_);
    r->setVisible(false);
    l->addWidget(r, 2, 1);
    right->addWidget(g);
  }
  {
    QGroupBox* g = frame_of(7, "突出長計算用主働崩壊角立ち上げ位置");
    auto* l = new QHBoxLayout(g);
    option(collapse_, 10, "設計海底面", l);
    // This caption is only a start value: Data_To_Tab4 replaces it at each fill with the one that
    // suits the front sheet pile's method.
    option(collapse_, 11, "仮想海底面", l);
    l->addStretch(1);
    right->addWidget(g);
  }
  {
    QGroupBox* g = frame_of(4, "");
    auto* l = new QVBoxLayout(g);
    auto* label = new QLabel(u("粘性土 C->N値計算時に使用する式 [ qu(N/mm2)=N/X ] の分母の値(X)"));
    label->setWordWrap(true);
    l->addWidget(label);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(box(0, "0.0", "0.0"));
    txt_gm7(0)->set_hint(u("通常 40.0 ～ 80.0 の値を入力します."), &context_);
    txt_gm7(0)->setAccessibleName(u("qu=N/X の分母の値(X)"));
    l->addLayout(row);
    right->addWidget(g);
  }
  {
    QGroupBox* g = frame_of(9, "座屈長計算方法");
    auto* l = new QVBoxLayout(g);
    option(buckling_, 12, "突出長＋１／β", l);
    option(buckling_, 13, "突出長のみ", l);
    right->addWidget(g);
  }
  {
    QGroupBox* g = frame_of(12, "連結位置の杭の低減率");
    auto* l = new QGridLayout(g);
    l->addWidget(option(joint_, 16, "考慮しない", nullptr), 0, 0);
    l->addWidget(option(joint_, 17, "考慮する", nullptr), 1, 0);
    auto* label = new QLabel(u("低減率(%)"));
    // Label 10 belongs to box 8; the two numbers differ, but apply_calc_enable switches both by
    // the same flag.
    lbl_gm7_[10] = label;
    l->addWidget(label, 1, 1);
    NumberBox* rate = box(8, "0", "");
    rate->set_leave_keeps_text(true);
    l->addWidget(rate, 1, 2);
    right->addWidget(g);
  }
  {
    QGroupBox* g = frame_of(13, "杭の軸方向バネ定数の設定");
    auto* l = new QHBoxLayout(g);
    option(axial_, 18, "平成8年道路橋示方書", l);
    option(axial_, 19, "平成14年道路橋示方書", l);
    l->addStretch(1);
    right->addWidget(g);
  }
  {
    // The negative skin friction is never shown; its value is carried.
    QGroupBox* g = frame_of(11, "");
    auto* l = new QHBoxLayout(g);
    l->addWidget(new QLabel(u("負の周面摩擦力τ(kN/m2)")));
    l->addWidget(box(1, "0.00", "0.00"));
    g->setVisible(false);
    right->addWidget(g);
  }
  right->addStretch(1);
}

// Same scheme as the calculation tab, with handler opt_gm8_Click. The option numbers run from 0 to
// 17 without 9 and 10.
void PileConditionsPage::build_bearing_tab(QFrame* frame) {
  auto* outer = new QHBoxLayout(frame);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  outer->addLayout(left, 3);
  outer->addLayout(right, 2);
  auto new_group = [this] {
    auto* g = new OptionGroup(this);
    connect(g, &OptionGroup::chosen, this, [this](int i) { opt_gm8_Click(i); });
    return g;
  };
  installation_ = new_group();
  bored_tip_ = new_group();
  skin_ = new_group();
  push_ = new_group();
  pull_ = new_group();
  auto option = [this](OptionGroup* g, int index, const char* text, QLayout* into) {
    auto* b = new QRadioButton(u(text));
    b->setObjectName(QStringLiteral("opt_gm8_%1").arg(index));
    g->add(index, b);
    opt_gm8_[index] = b;
    into->addWidget(b);
    return b;
  };
  auto frame_of = [this](int index, const char* title) {
    QGroupBox* g = group(title);
    g->setObjectName(QStringLiteral("fra_gm8_%1").arg(index));
    fra_gm8_[index] = g;
    return g;
  };
  {
    QGroupBox* g = frame_of(0, "打設工法");
    auto* l = new QVBoxLayout(g);
    option(installation_, 0, "打ち込み杭", l);
    option(installation_, 1, "中掘り杭(道路橋)", l);
    option(installation_, 2, "埋込み杭", l);
    l->addWidget(new QLabel(u("（漁港構造物設計ガイド平成6年度版）")));
    // 場所打ち杭 is never offered; a stored code is kept through it.
    option(installation_, 3, "場所打ち杭", l)->setVisible(false);
    left->addWidget(g);
  }
  {
    QGroupBox* g = frame_of(3, "中掘り杭：道路橋示方書");
    auto* l = new QVBoxLayout(g);
    option(bored_tip_, 4, "最終打撃方式                                  [qd=300/5･N･a]", l);
    option(bored_tip_, 5, "ｾﾒﾝﾄﾐﾙｸ噴出攪拌方式(先端砂層)         [qd=150･N]", l);
    option(bored_tip_, 6, "ｾﾒﾝﾄﾐﾙｸ噴出攪拌方式(先端砂礫砂層)   [qd=200･N]", l);
    option(bored_tip_, 7, "ｺﾝｸﾘｰﾄ打設方式(砂礫層及び砂層)        [qd=3000]", l);
    // Number 15 stands between 7 and 8 on the screen. Stored codes are tied to the option number,
    // not to this order.
    option(bored_tip_, 15, "ｺﾝｸﾘｰﾄ打設方式（良質な砂礫層）　        [qd=5000]", l);
    option(bored_tip_, 8, "ｺﾝｸﾘｰﾄ打設方式(硬質粘土層)              [qd=3･qu]", l);
    // The skin-friction frame is nested in frame 3, so Qt greys it whenever frame 3 is disabled,
    // whatever its own state is.
    QGroupBox* s = frame_of(10, "杭周面に働く最大周面摩擦力度の推定");
    auto* sl = new QVBoxLayout(s);
    option(skin_, 16, "(H8)  砂質土　N≦50，粘性土　0.5c（≦100）", sl);
    option(skin_, 17, "(H14) 砂質土　2N（≦100），粘性土　0.8c（≦100）", sl);
    l->addWidget(s);
    left->addWidget(g);
  }
  left->addStretch(1);
  {
    QGroupBox* g = frame_of(7, "支持力で使用する杭重量");
    auto* l = new QVBoxLayout(g);
    // Push and pull piles have separate option groups, so one weight choice can be made for each.
    QGroupBox* p = frame_of(8, "押込み杭");
    auto* pl = new QVBoxLayout(p);
    option(push_, 11, "腐食前を使用", pl);
    option(push_, 12, "腐食後を使用", pl);
    l->addWidget(p);
    // Inside this block the local q hides the string helper q() from the top of the file.
    QGroupBox* q = frame_of(9, "引抜き杭");
    auto* ql = new QVBoxLayout(q);
    option(pull_, 13, "腐食前を使用", ql);
    option(pull_, 14, "腐食後を使用", ql);
    l->addWidget(q);
    right->addWidget(g);
  }
  right->addStretch(1);
  // Monospaced, so that the formulas of the tip options line up as their blanks intend.
  for (int i : {4, 5, 6, 7, 8, 15}) opt_gm8(i)->setFont(list_font());
}

// The frame 寸法 stays empty here; the constructor puts pile grid 1 into it.
void PileConditionsPage::build_joint_tab(QFrame* frame) {
  auto* l = new QVBoxLayout(frame);
  fra_gm15_ = group("寸法");
  fra_gm15_->setObjectName(QStringLiteral("fra_gm15"));
  l->addWidget(fra_gm15_, 1);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(u("水平方向押抜きせん断応力計算")));
  // No click handler is connected: no other control depends on this choice, it is only filled and
  // stored.
  punching_ = new OptionGroup(this);
  for (int i = 0; i < 2; ++i) {
    auto* b = new QRadioButton(u(i == 0 ? "する" : "しない"));
    b->setObjectName(QStringLiteral("opt_gm15_%1").arg(i));
    punching_->add(i, b);
    opt_gm15_[i] = b;
    row->addWidget(b);
  }
  row->addStretch(1);
  l->addLayout(row);
}

// The boxes are numbered 0 to 3 for γb, 4 to 10 and 32 to 36 for γf, 29 and 30 for γi and 31 for
// γm. Numbers 11 to 16 are the load names, which are plain line edits kept in names_ and not in
// txt_gm16_.
void PileConditionsPage::build_limit_tab(QFrame* frame) {
  auto* outer = new QHBoxLayout(frame);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  outer->addLayout(left, 1);
  outer->addLayout(right, 1);
  auto frame_of = [this](int index, const char* title) {
    QGroupBox* g = group(title);
    g->setObjectName(QStringLiteral("fra_gm16_%1").arg(index));
    fra_gm16_[index] = g;
    return g;
  };
  auto box = [this](int index) {
    auto* b = new NumberBox(QStringLiteral("0.00"), QStringLiteral("0.00"));
    b->setObjectName(QStringLiteral("txt_gm16_%1").arg(index));
    b->setFixedWidth(70);
    b->setValidator(new TypedLimit(10, b));
    b->set_refusal_context(&context_);
    txt_gm16_[index] = b;
    return b;
  };
  {
    QGroupBox* g = frame_of(0, "検討SW及び、部材係数(γb)");
    auto* l = new QGridLayout(g);
    l->addWidget(new QLabel(u("γb")), 0, 1, Qt::AlignCenter);
    const char* const checks[] = {"押し抜き/引き抜きせん断の検討を行う", "押し込み力/引き抜き力の検討を行う",
                                  "曲げモーメントの検討を行う", "水平方向押し抜きせん断の検討を行う"};
    for (int i = 0; i < 4; ++i) {
      auto* c = new CheckBox(u(checks[i]));
      c->setObjectName(QStringLiteral("chk_gm16_%1").arg(i));
      chk_gm16_[static_cast<std::size_t>(i)] = c;
      // clicked comes only from the engineer, while stateChanged also comes when a fill changes
      // the tick. So check_clicked_ records real clicks only, and the γb box beside it follows the
      // tick in both cases.
      connect(c, &QCheckBox::clicked, this, [this, i] {
        check_clicked_[static_cast<std::size_t>(i)] = true;
      });
      connect(c, &QCheckBox::stateChanged, this, [this, i] { chk_gm16_Click(i); });
      l->addWidget(c, i + 1, 0);
      l->addWidget(box(i), i + 1, 1);
    }
    left->addWidget(g);
  }
  {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u("材料係数(γm)")));
    row->addStretch(1);
    row->addWidget(box(31));
    left->addLayout(row);
  }
  {
    QGroupBox* g = frame_of(4, "構造物係数(γi)");
    auto* l = new QGridLayout(g);
    l->addWidget(new QLabel(u("γi")), 0, 1, Qt::AlignCenter);
    l->addWidget(new QLabel(u("常  時")), 1, 0);
    l->addWidget(box(29), 1, 1);
    auto* seismic = new QLabel(u("地震時"));
    // case_rule greys this label together with box 30 when only the normal case is checked.
    lbl_gm16_[10] = seismic;
    l->addWidget(seismic, 2, 0);
    l->addWidget(box(30), 2, 1);
    left->addWidget(g);
  }
  left->addStretch(1);
  {
    QGroupBox* g = frame_of(1, "荷重係数(γf)");
    auto* l = new QGridLayout(g);
    l->addWidget(new QLabel(u("γf")), 0, 1, Qt::AlignCenter);
    l->addWidget(new QLabel(u("(γf)")), 0, 2, Qt::AlignCenter);
    struct Row {
      const char* label;
      int first;
      int second;  // -1: the first box carries both values
    };
    // Row i of this table is row i of gammaF. The box numbers are repeated in fill_limit_state and
    // store_limit_state, so a change here must be made in both as well.
    const Row rows[] = {{"土圧(水平力)・水圧、矢板反力", 4, 5}, {"土圧(鉛直力)、棚重量", 6, 7},
                        {"上載荷重", 8, 9},
                        {"地震時慣性力、動水圧", 10, -1},
                        {"その他の外力(偶発荷重)", 32, -1},
                        {"その他の外力(変動荷重)", 33, 34},
                        {"その他の外力(永久荷重)", 35, 36}};
    int r = 1;
    for (const Row& row : rows) {
      l->addWidget(new QLabel(u(row.label)), r, 0);
      l->addWidget(box(row.first), r, 1);
      if (row.second >= 0) l->addWidget(box(row.second), r, 2);
      ++r;
    }
    right->addWidget(g);
  }
  // c is 0 for the normal case and 1 for the seismic one. Names are numbered 11 + 3c + r and lists
  // 3c + r: the last seismic row (c = 1, r = 2) has name 16 and list 5.
  for (int c = 0; c < 2; ++c) {
    QGroupBox* g = frame_of(2 + c, c == 0 ? "その他の荷重の荷重種別[常  時]" : "その他の荷重の荷重種別[地震時]");
    auto* l = new QGridLayout(g);
    for (int r = 0; r < 3; ++r) {
      // The names come from the basic-conditions screen and are never stored: shown
      // whole and read-only.
      auto* name = new QLineEdit;
      name->setObjectName(QStringLiteral("txt_gm16_%1").arg(11 + 3 * c + r));
      name->setReadOnly(true);
      name->setFocusPolicy(Qt::NoFocus);
      names_[static_cast<std::size_t>(3 * c + r)] = name;
      // load_kind_position and load_kind_stored translate between stored codes and positions in
      // this list, so its order is tied to them.
      auto* kind = new DropDown({u("偶発荷重"), u("変動荷重"), u("永久荷重")});
      kind->setObjectName(QStringLiteral("cbo_gm16_%1").arg(3 * c + r));
      cbo_gm16_[static_cast<std::size_t>(3 * c + r)] = kind;
      l->addWidget(name, r, 0);
      l->addWidget(kind, r, 1);
    }
    l->setColumnStretch(0, 1);
    right->addWidget(g);
  }
  right->addStretch(1);
}

// ---------------------------------------------------------------------------------------
// The H-section and arbitrary pile lists. Their inner tabs are never shown: the lists carry
// the stored rows through the screen. Every row keeps its exact values beside its text, so
// a visit rounds nothing.

void PileConditionsPage::build_list_tab(QFrame* frame, int which) {
  // Both lists share this builder and most handlers; which selects the formats, labels and object
  // names. The handlers below capture which and look the list up again when they run.
  PileList& l = lists_[static_cast<std::size_t>(which)];
  l.which = which;
  auto* outer = new QVBoxLayout(frame);
  l.frame = group(which == 0 ? "Ｈ形鋼杭" : "任意杭");
  l.frame->setObjectName(which == 0 ? QStringLiteral("fra_gm10") : QStringLiteral("fra_gm11"));
  outer->addWidget(l.frame, 1);
  auto* layout = new QGridLayout(l.frame);
  // The first label heads the row number, so there is one label more than there are values: 8 for
  // 7 values here, 5 for 4 below.
  static const char* const kHLabels[] = {"Ｎｏ", "距離（m）", "杭長（m）", " 高さ  Ｈ(mm)", " 　幅　Ｂ(mm)",
                                         "ウエブの長さ    ｔ１ (mm)", "フランジの長さ      ｔ２(mm)", "傾斜角    (度)"};
  static const char* const kAnyLabels[] = {"Ｎｏ", "距離（m）", "杭長（m）", "断面二次モーメント         Ｉ(cm4)",
                                           "傾斜角    (度)"};
  const int n = which == 0 ? piles::kHValues : piles::kAnyValues;
  for (int c = 0; c <= n; ++c) {
    auto* label = new QLabel(u(which == 0 ? kHLabels[c] : kAnyLabels[c]));
    label->setWordWrap(true);
    layout->addWidget(label, 0, c);
  }
  l.list = new QListWidget;
  l.list->setObjectName(which == 0 ? QStringLiteral("lst_gm10") : QStringLiteral("lst_gm11"));
  l.list->setSelectionMode(QAbstractItemView::SingleSelection);
  l.list->setFont(list_font());
  layout->addWidget(l.list, 1, 0, 1, n + 1);
  l.boxes.resize(static_cast<std::size_t>(n));
  // One optional per box. When set, it is the exact value behind the shown text; when empty, the
  // text was typed and is itself the value.
  l.box_exact.resize(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    auto* box = new QLineEdit;
    box->setObjectName(QStringLiteral("%1_%2").arg(which == 0 ? "txt_gm10" : "txt_gm11").arg(k));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    select_all_on_focus(*box);
    l.boxes[static_cast<std::size_t>(k)] = box;
    // Box k stands under its own header, in column k + 1, because column 0 belongs to the row
    // number.
    layout->addWidget(box, 2, k + 1);
    // textEdited comes only from typing and is sent before textChanged. The exact value is
    // therefore already dropped when list_box_changed below collects the values, and the typed
    // text counts. A setText by the program leaves the exact value alone.
    connect(box, &QLineEdit::textEdited, this, [this, which, k] {
      lists_[static_cast<std::size_t>(which)].box_exact[static_cast<std::size_t>(k)].reset();
    });
    connect(box, &QLineEdit::textChanged, this,
            [this, which, k] { list_box_changed(lists_[static_cast<std::size_t>(which)], k); });
    new OnFocusOut(box, [this, which, k] { list_box_left(lists_[static_cast<std::size_t>(which)], k); });
  }
  const char* const captions[] = {"追加", "挿入", "削除"};
  auto* buttons = new QHBoxLayout;
  for (int b = 0; b < 3; ++b) {
    auto* button = new QPushButton(u(captions[b]));
    button->setObjectName(QStringLiteral("%1_%2").arg(which == 0 ? "cmd_gm10" : "cmd_gm11").arg(b));
    l.buttons[static_cast<std::size_t>(b)] = button;
    buttons->addWidget(button);
    // Only the arbitrary-pile buttons edit; the H-section ones have no click.
    if (which == 1) connect(button, &QPushButton::clicked, this, [this, b] { cmd_gm11_Click(b); });
    // Connected for both lists, so the row limit is applied again whenever the focus leaves one of
    // the buttons.
    new OnFocusOut(button, [this, which, b] { pile_list_button_left(which, b); });
  }
  buttons->addStretch(1);
  layout->addLayout(buttons, 3, 0, 1, n + 1);
  connect(l.list, &QListWidget::itemSelectionChanged, this,
          [this, which] { list_row_selected(lists_[static_cast<std::size_t>(which)]); });
}

// The column formats differ between the lists, so the value index k only has a meaning together
// with l.which.
std::string PileConditionsPage::box_text(const PileList& l, int k, double value) const {
  return l.which == 0 ? piles::h_value_text(k, value) : piles::any_value_text(k, value);
}

// v must hold at least 7 values for the H-section list and 4 for the other: the copy takes that
// many without checking the size. number is the n of the label Pn and counts from 1.
std::string PileConditionsPage::list_row(const PileList& l, int number, const std::vector<double>& v) const {
  if (l.which == 0) {
    std::array<double, piles::kHValues> a{};
    std::copy(v.begin(), v.begin() + piles::kHValues, a.begin());
    return piles::Make_TanaKui_H_List(number, a);
  }
  std::array<double, piles::kAnyValues> a{};
  std::copy(v.begin(), v.begin() + piles::kAnyValues, a.begin());
  return piles::Make_TanaKui_Nini_List(number, a);
}

// Writes the shown text and the exact values together, so the two cannot drift apart. The row must
// already exist, because the item is used without a null check.
void PileConditionsPage::set_list_row(PileList& l, int row, const std::vector<double>& values) {
  QVariantList exact;
  for (double v : values) exact << v;
  QListWidgetItem* item = l.list->item(row);
  // Only the list widget's own signals are blocked. Its model still reports the change, so the row
  // is repainted.
  const QSignalBlocker block(l.list);
  item->setText(q(list_row(l, row + 1, values)));
  item->setData(Qt::UserRole, exact);
}

// Takes the exact value where there is one and otherwise reads the text. If a box shows 12.35 for
// a held 12.3456, the result has 12.3456; once the engineer types 12.4 over it, the result has
// 12.4.
std::vector<double> PileConditionsPage::box_values(const PileList& l) const {
  std::vector<double> out;
  for (std::size_t k = 0; k < l.boxes.size(); ++k) {
    out.push_back(l.box_exact[k] ? *l.box_exact[k] : core::ReadNumber(l.boxes[k]->text().toStdString()));
  }
  return out;
}

// Shows zeros in the boxes and switches them, together with 挿入 and 削除, by enabled. 追加 is left
// alone, since it is the way to a first row. Callers use this when no row is selected, so
// list_box_changed ignores the text changes made here.
void PileConditionsPage::empty_boxes(PileList& l, bool enabled) {
  for (std::size_t k = 0; k < l.boxes.size(); ++k) {
    const bool last = k + 1 == l.boxes.size();
    // The third value of the arbitrary list is shown without decimals, the last value of either
    // list with one and the others with two.
    const char* text = l.which == 1 && k == 2 ? "0" : last ? "0.0" : "0.00";
    l.box_exact[k] = 0.0;
    l.boxes[k]->setText(u(text));
    l.boxes[k]->setEnabled(enabled);
  }
  l.buttons[1]->setEnabled(enabled);
  l.buttons[2]->setEnabled(enabled);
}

// Each row must hold one value per box. The rows are added with the list's signals blocked;
// afterwards the first row is selected, which loads it into the boxes.
void PileConditionsPage::fill_list(PileList& l, const std::vector<std::vector<double>>& rows) {
  {
    const QSignalBlocker block(l.list);
    l.list->clear();
  }
  // Without rows there is nothing to select, so the boxes show zeros and cannot be typed into
  // until 追加 enables them.
  if (rows.empty()) {
    empty_boxes(l, false);
    return;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    {
      const QSignalBlocker block(l.list);
      l.list->addItem(QString());
    }
    set_list_row(l, static_cast<int>(i), rows[i]);
  }
  // No row is selected yet: the Change guard keeps the rows as they are.
  for (std::size_t k = 0; k < l.boxes.size(); ++k) {
    l.boxes[k]->setText(q(box_text(l, static_cast<int>(k), rows[0][k])));
    l.box_exact[k] = rows[0][k];
  }
  l.list->setCurrentRow(0);
  // The handlers test isSelected() as well as the current row, so the row must be both current and
  // selected for its boxes to edit it.
  l.list->item(0)->setSelected(true);
}

// Loads the selected row into the boxes: the exact values from the item's data and the texts from
// the columns of the row text. loading_row_ stays set meanwhile, so that the text changes do not
// write half-loaded boxes back into the row.
void PileConditionsPage::list_row_selected(PileList& l) {
  const int row = l.list->currentRow();
  QListWidgetItem* item = l.list->item(row);
  // A row can be current without being selected, and item() gives null for row -1; in both cases
  // the boxes stay as they are.
  if (!item || !item->isSelected()) return;
  loading_row_ = true;
  const QVariantList exact = item->data(Qt::UserRole).toList();
  for (std::size_t k = 0; k < l.boxes.size(); ++k) {
    // If the item holds fewer values than there are boxes, the rest become empty and box_values
    // reads those boxes' texts.
    l.box_exact[k] = k < static_cast<std::size_t>(exact.size()) ? std::optional<double>(exact[static_cast<int>(k)].toDouble())
                                                                : std::nullopt;
  }
  const std::string text = item->text().toStdString();
  if (l.which == 0) {
    const auto fields = piles::Make_TanaKui_H_Text(text);
    for (std::size_t k = 0; k < l.boxes.size(); ++k) l.boxes[k]->setText(q(fields[k]));
  } else {
    const auto fields = piles::Make_TanaKui_Nini_Text(text);
    for (std::size_t k = 0; k < l.boxes.size(); ++k) l.boxes[k]->setText(q(fields[k]));
  }
  loading_row_ = false;
}

// Rebuilds the whole selected row while a box is being typed into. The columns not touched come
// from their exact values, so editing one does not round the others.
void PileConditionsPage::list_box_changed(PileList& l, int /*k*/) {
  const int row = l.list->currentRow();
  // Text changes made while a row loads or a box is being formatted are not edits and must not
  // reach the row.
  if (row < 0 || !l.list->item(row)->isSelected() || loading_row_ || formatting_text_) return;
  set_list_row(l, row, box_values(l));
}

// Puts the text into the column's format once typing is over. The row needs no update here,
// because list_box_changed stored the value at the last keystroke; formatting_text_ keeps the
// formatted text from being taken for another edit.
void PileConditionsPage::list_box_left(PileList& l, int k) {
  const int row = l.list->currentRow();
  if (row < 0 || !l.list->item(row)->isSelected()) return;
  formatting_text_ = true;
  const auto s = static_cast<std::size_t>(k);
  // Read before the text is replaced, since the formatted text may hold fewer digits. If 12.3456
  // was typed, the box may then show a rounded text while 12.3456 stays in box_exact.
  const double v = l.box_exact[s] ? *l.box_exact[s] : core::ReadNumber(l.boxes[s]->text().toStdString());
  l.boxes[s]->setText(q(box_text(l, k, v)));
  // The value is taken as typed; the text only shows it in the column's format.
  l.box_exact[s] = v;
  formatting_text_ = false;
}

// Rewrites each row from its own stored values with the number of its present position. Needed
// after an insertion or removal, as the number is part of the row text.
void PileConditionsPage::renumber(PileList& l) {
  for (int r = 0; r < l.list->count(); ++r) {
    std::vector<double> values;
    for (const QVariant& v : l.list->item(r)->data(Qt::UserRole).toList()) values.push_back(v.toDouble());
    set_list_row(l, r, values);
  }
}

// Buttons 0, 1 and 2 are 追加, 挿入 and 削除. Each one changes the list with signals blocked, then
// selects a row and loads it into the boxes. The list is held to 7 rows by disabling the first two
// buttons.
void PileConditionsPage::cmd_gm11_Click(int index) {
  PileList& l = lists_[1];
  constexpr int kMaxRows = 7;
  const int selected = l.list->currentRow() >= 0 && l.list->currentItem()->isSelected() ? l.list->currentRow() : -1;
  if (index == 0) {
    // With no row selected the boxes may have been disabled by empty_boxes; the new row makes them
    // usable again, together with 挿入 and 削除.
    if (selected < 0) {
      for (QLineEdit* b : l.boxes) b->setEnabled(true);
      l.buttons[1]->setEnabled(true);
      l.buttons[2]->setEnabled(true);
    }
    // Collected before the selection moves, because selecting the new row overwrites the boxes.
    // With a row selected, 追加 thus appends a copy of it.
    const std::vector<double> values = box_values(l);
    {
      const QSignalBlocker block(l.list);
      l.list->addItem(QString());
    }
    set_list_row(l, l.list->count() - 1, values);
    l.list->setCurrentRow(l.list->count() - 1);
    l.list->currentItem()->setSelected(true);
    list_row_selected(l);
  } else if (index == 1) {
    if (selected < 0) return;
    // The inserted row is a copy of the selected one. With P1, P2, P3 and P2 selected, the copy
    // becomes P2, the old P2 becomes P3 and the old P3 becomes P4.
    const QVariant exact = l.list->item(selected)->data(Qt::UserRole);
    {
      const QSignalBlocker block(l.list);
      l.list->insertItem(selected, QString());
      l.list->item(selected)->setData(Qt::UserRole, exact);
    }
    // Also writes the text of the new row, which so far has only its values.
    renumber(l);
    l.list->setCurrentRow(selected);
    l.list->currentItem()->setSelected(true);
    list_row_selected(l);
  } else if (index == 2) {
    if (selected < 0) return;
    // Tested before the removal: a full list of 7 has 追加 and 挿入 disabled, and after the removal
    // there is room for one more.
    if (l.list->count() == kMaxRows) {
      l.buttons[0]->setEnabled(true);
      l.buttons[1]->setEnabled(true);
    }
    {
      const QSignalBlocker block(l.list);
      // takeItem removes the row from the list and hands its ownership over, so it has to be
      // deleted here.
      delete l.list->takeItem(selected);
    }
    renumber(l);
    if (l.list->count() == 0) {
      empty_boxes(l, false);
      return;
    }
    // The selection stays at the same position, or moves to the new last row. Deleting the third
    // of 3 rows (index 2) leaves 2 rows and selects index 1; deleting the first selects index 0
    // again.
    l.list->setCurrentRow(std::min(selected, l.list->count() - 1));
    l.list->currentItem()->setSelected(true);
    // The list may already have moved to this row while its signals were blocked, and then sends
    // no signal now, so the boxes are loaded explicitly.
    list_row_selected(l);
  }
  if (l.list->count() >= kMaxRows) {
    l.buttons[0]->setEnabled(false);
    l.buttons[1]->setEnabled(false);
  }
}

// Applies the limits of cmd_gm11_Click again when a button loses the focus: 7 rows close 追加 and
// 挿入, and 6 rows after 削除 open them. If 削除 is left with no row selected, the boxes are emptied and
// disabled.
void PileConditionsPage::pile_list_button_left(int which, int index) {
  PileList& l = lists_[static_cast<std::size_t>(which)];
  const int rows = l.list->count();
  if ((index == 0 || index == 1) && rows == 7) {
    l.buttons[0]->setEnabled(false);
    l.buttons[1]->setEnabled(false);
  }
  if (index == 2 && rows == 6) {
    l.buttons[0]->setEnabled(true);
    l.buttons[1]->setEnabled(true);
  }
  const bool none = l.list->currentRow() < 0 || !l.list->currentItem()->isSelected();
  if (index == 2 && none) empty_boxes(l, false);
}

// Returns the exact values held in the items. The row text is not parsed, so storing an untouched
// list gives back the numbers it was filled with.
std::vector<std::vector<double>> PileConditionsPage::pile_list_rows(int which) const {
  const PileList& l = lists_[static_cast<std::size_t>(which)];
  std::vector<std::vector<double>> out;
  for (int r = 0; r < l.list->count(); ++r) {
    std::vector<double> values;
    for (const QVariant& v : l.list->item(r)->data(Qt::UserRole).toList()) values.push_back(v.toDouble());
    out.push_back(values);
  }
  return out;
}

// ---------------------------------------------------------------------------------------
// Rules

void PileConditionsPage::apply_calc_enable() {
  // The options are switched along with their frames, so their own state matches calc_enable_ too.
  const piles::CalcEnable& e = calc_enable_;
  fra_gm7(1)->setEnabled(e.tip);
  opt_gm7(3)->setEnabled(e.tip);
  opt_gm7(4)->setEnabled(e.tip);
  fra_gm7(10)->setEnabled(e.moment);
  opt_gm7(14)->setEnabled(e.moment);
  opt_gm7(15)->setEnabled(e.moment);
  fra_gm7(12)->setEnabled(e.joint);
  opt_gm7(16)->setEnabled(e.joint);
  opt_gm7(17)->setEnabled(e.joint);
  // Box 8 lies inside frame 12. Qt keeps a child unusable while its parent is disabled, so the
  // rate can be typed only when both joint and rate are set, which is the condition of
  // rate_usable.
  lbl_gm7(10)->setEnabled(e.rate);
  txt_gm7(8)->setEnabled(e.rate);
}

// Handles every option of the calculation tab. calc_enable_ carries the state from one click to
// the next, because a single option may decide only part of it or nothing at all.
void PileConditionsPage::opt_gm7_Click(int index) {
  calc_enable_ = piles::calc_rule(calc_enable_, index, opt_gm7(17)->isChecked());
  apply_calc_enable();
  // Has a value only for the pile kinds, options 5 to 7. Entry t of the result belongs to inner
  // tab 2 + t; the tabs are only enabled or disabled here, not shown.
  if (auto tabs = piles::pile_kind_rule(index)) {
    for (int t = 0; t < 3; ++t) tabs_->setTabEnabled(2 + t, tabs->tab[static_cast<std::size_t>(t)]);
    lbl_gm7(7)->setEnabled(tabs->arbitraryReduction);
    txt_gm7(7)->setEnabled(tabs->arbitraryReduction);
  }
}

// Options without a rule leave early and keep the present state. Otherwise the tip options, the
// skin-friction options and both frames are switched together.
void PileConditionsPage::opt_gm8_Click(int index) {
  const std::optional<bool> usable = piles::inner_dig_usable(index);
  if (!usable) return;
  fra_gm8(3)->setEnabled(*usable);
  for (int i : {4, 5, 6, 7, 8, 15, 16, 17}) opt_gm8(i)->setEnabled(*usable);
  fra_gm8(10)->setEnabled(*usable);
}

// Check box i governs γb box i, for i from 0 to 3. A disabled box keeps its value, and
// store_limit_state still stores it.
void PileConditionsPage::chk_gm16_Click(int index) {
  txt_gm16(index)->setEnabled(chk_gm16(index)->checkState() != Qt::Unchecked);
}

// Switches the seismic γi row and the whole [地震時] frame: names 14 to 16 and lists 3 to 5. Values
// are not changed, so they return with the project's case selection.
void PileConditionsPage::case_rule(int case_selection) {
  const bool seismic = piles::seismic_usable(case_selection);
  lbl_gm16(10)->setEnabled(seismic);
  txt_gm16(30)->setEnabled(seismic);
  fra_gm16(3)->setEnabled(seismic);
  for (int r = 0; r < 3; ++r) {
    name_box(14 + r)->setEnabled(seismic);
    cbo_gm16(3 + r)->setEnabled(seismic);
  }
}

// Does nothing for a grid that was not filled since the page was last opened on its first tab.
// Reading such a grid would replace the project's piles with rows that do not come from it.
void PileConditionsPage::read_back(int grid_index) {
  const auto g = static_cast<std::size_t>(grid_index);
  core::ProjectData* project = context_.project_data ? context_.project_data() : nullptr;
  if (!loaded_[g] || !project) return;
  ReadPileGrid(*grids_[g], row_slot_[g], project->piles);
}

void PileConditionsPage::show_first_inner_tab() {
  // Reset before the base class runs, so that a tab change it causes finds no grid to read back
  // into the project.
  loaded_ = {};
  ScreenPage::show_first_inner_tab();
}

void PileConditionsPage::SSTab1_Click(int previous) {
  // A click on a tab leaves the focus in the grid: the grid in use is read back before a
  // grid is filled again, or what was typed would be lost.
  read_back(current_pile_grid_);
  frame_rule(previous);
  // Only now may the current grid change: the read-back above needs the index of the grid that was
  // in use.
  current_pile_grid_ = piles::pile_grid_of_tab(tabs_->currentIndex(), current_pile_grid_);
  core::ProjectData* project = context_.project_data ? context_.project_data() : nullptr;
  if (!project) return;
  // The layout follows the options on the screen, stored or not.
  const int calc = piles::stored_code(piles::kCalcMethod, calc_->selected(), 0);
  // With no option selected the code is 0, the value the grid layout expects for "none". This
  // differs from Tab4_To_Data, which uses other fallbacks.
  const int installation = piles::stored_code(piles::kInstallation, installation_->selected(), 0);
  const int tip = piles::stored_code(piles::kBoredTip, bored_tip_->selected(), 0);
  const auto g = static_cast<std::size_t>(current_pile_grid_);
  // The grid is filled again at each tab change, so a method just clicked on another tab already
  // decides which columns appear. row_slot_ notes which pile each row came from, for the next
  // read-back.
  FillPileGrid(*grids_[g], current_pile_grid_, calc, installation, tip, project->piles, row_slot_[g]);
  loaded_[g] = true;
}

// A flag left set would make list_box_changed ignore every later edit, so both are cleared here.
void PileConditionsPage::reset_transient_state() {
  loading_row_ = false;
  formatting_text_ = false;
}

// Takes back the disabling done by empty_boxes and by the row limit. The states that follow from
// options, such as calc_enable_, are not touched.
void PileConditionsPage::reset_edit_controls() {
  fra_gm9_->setEnabled(true);
  fra_gm15_->setEnabled(true);
  fra_gm17_->setEnabled(true);
  for (PileList& l : lists_) {
    l.frame->setEnabled(true);
    l.list->setEnabled(true);
    for (QLineEdit* b : l.boxes) b->setEnabled(true);
    for (QPushButton* b : l.buttons) b->setEnabled(true);
  }
}

// ---------------------------------------------------------------------------------------
// Movers

void PileConditionsPage::fill_group(OptionGroup* group, const piles::OptionCodes& codes, int code) {
  const int option = piles::fill_option(codes, code);
  // A code the group cannot show selects nothing, and nothing of the project shown
  // before stays selected.
  if (option < 0) {
    group->clear();
  } else {
    group->select(option);
  }
}

// Sets the tab visibility before the values. If the joint design method has no rule, tabs 5 to 7
// stay as they were.
void PileConditionsPage::fill_from_data(const core::ProjectData& project) {
  tabs_->setTabVisible(3, false);
  tabs_->setTabVisible(4, false);
  if (auto shown = piles::joint_tabs(project.basic.jointDesignMethod)) {
    tabs_->setTabVisible(5, shown->tab5);
    tabs_->setTabVisible(6, shown->tab6);
    tabs_->setTabVisible(7, shown->tab7);
  }
  Data_To_Tab4(project);
}

// Fills everything except the pile grids, which SSTab1_Click fills because their columns depend on
// the options selected here.
void PileConditionsPage::Data_To_Tab4(const core::ProjectData& project) {
  const core::PileConditions& p = project.piles;
  // Every group starts with no option: the rules below are rebuilt from this project
  // alone.
  for (OptionGroup* g : {calc_, tip_, moment_, kind_, material_, collapse_, buckling_, joint_, axial_,
                         installation_, bored_tip_, skin_, push_, pull_, punching_}) {
    g->clear();
  }
  // calc_rule only alters the state it is given, so without this reset a state from the project
  // shown before could remain.
  calc_enable_ = {};
  apply_calc_enable();

  fill_group(calc_, piles::kCalcMethod, p.method);
  fill_group(tip_, piles::kTipSupport, p.tipCondition);
  fill_group(moment_, piles::kDesignMoment, p.sectionMoment);
  fill_group(kind_, piles::kPileKind, p.kind);
  const int slot = piles::material_slot(p.kind);
  // Option 8 is the fallback: only a stored 2 selects option 9, any other code shows as option 8.
  // Kind 4 takes its material from slot 1, the other kinds from slot 2.
  material_->select(8);
  if (p.material[static_cast<std::size_t>(slot)] == 2) material_->select(9);
  txt_gm7(2)->set_value(p.youngModulus);
  txt_gm7(3)->set_value(p.youngExponent);
  txt_gm7(6)->set_value(p.corrosionRate[2]);
  txt_gm7(5)->set_value(p.serviceYears);
  txt_gm7(7)->set_value(p.arbitraryReduction);
  txt_gm7(4)->set_value(p.rowSpacing);
  fill_group(collapse_, piles::kCollapseOrigin, p.collapseStart);
  opt_gm7(11)->setText(u(piles::collapse_caption(project.sheetPile.method)));
  txt_gm7(0)->set_value(p.quDivisor);
  fill_group(buckling_, piles::kBucklingLength, p.bucklingLength);
  txt_gm7(1)->set_value(p.negFrictionTau);
  fill_group(joint_, piles::kJointReduction, p.jointReduction);
  txt_gm7(8)->set_value(p.jointReductionRate);
  fill_group(axial_, piles::kAxialSpring, p.axialSpringCode);
  fill_group(installation_, piles::kInstallation, p.installation);
  fill_group(bored_tip_, piles::kBoredTip, p.boredTipMethod);
  fill_group(skin_, piles::kSkinFriction, p.skinFrictionCode);
  fill_group(push_, piles::kPushWeight, p.pushWeight);
  fill_group(pull_, piles::kPullWeight, p.pullWeight);

  // Only the part that belongs to the joint design method is filled. Tab4_To_Data branches on the
  // same condition, so the controls of the other part are not stored.
  if (project.basic.jointDesignMethod == 1) {
    fill_group(punching_, piles::kPunchingShear, p.punchingShearCheck);
  } else {
    fill_limit_state(project);
  }
  std::vector<std::vector<double>> h_rows, any_rows;
  // The project keeps the piles by column, hPile[value][pile], while the list needs one vector per
  // pile. The clamp keeps a negative or too large stored count from indexing outside the arrays.
  for (int i = 0; i < std::clamp(p.hPileCount, 0, core::kPileRows); ++i) {
    std::vector<double> v;
    for (int k = 0; k < piles::kHValues; ++k) v.push_back(p.hPile[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)]);
    h_rows.push_back(v);
  }
  for (int i = 0; i < std::clamp(p.anyPileCount, 0, core::kPileRows); ++i) {
    std::vector<double> v;
    for (int k = 0; k < piles::kAnyValues; ++k) v.push_back(p.anyPile[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)]);
    any_rows.push_back(v);
  }
  fill_list(lists_[0], h_rows);
  fill_list(lists_[1], any_rows);
}

void PileConditionsPage::fill_limit_state(const core::ProjectData& project) {
  const core::PileConditions& p = project.piles;
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // The stored number is kept because the box can show only ticked or not. A stored 5 shows as
    // ticked and is stored as 5 again unless the box was clicked.
    check_filled_[k] = p.limitChecks[k];
    chk_gm16(i)->set_value(piles::check_shown(p.limitChecks[k]));
    check_clicked_[k] = false;
    txt_gm16(i)->set_value(p.gammaB[k]);
    // Called directly because stateChanged is not sent when the tick stays the same, and the γb
    // box would then keep its old state.
    chk_gm16_Click(i);
  }
  txt_gm16(31)->set_value(p.gammaM);
  txt_gm16(29)->set_value(p.gammaI[0]);
  txt_gm16(30)->set_value(p.gammaI[1]);
  case_rule(project.basic.caseSelection);
  // Box numbers for rows 0 to 6 of gammaF; -1 marks a row with a single box. The same two tables
  // stand in store_limit_state.
  const int first_boxes[] = {4, 6, 8, 10, 32, 33, 35};
  const int second_boxes[] = {5, 7, 9, -1, -1, 34, 36};
  for (int r = 0; r < 7; ++r) {
    const auto& f = p.gammaF[static_cast<std::size_t>(r)];
    txt_gm16(first_boxes[r])->set_value(f[0]);
    if (second_boxes[r] >= 0) txt_gm16(second_boxes[r])->set_value(f[1]);
  }
  for (int c = 0; c < 2; ++c) {
    const auto cs = static_cast<std::size_t>(c);
    for (int r = 0; r < 3; ++r) {
      const auto rs = static_cast<std::size_t>(r);
      const int code = p.otherLoadKind[cs][rs];
      // Kept for storing: if no list position is picked, load_kind_stored returns this code.
      load_kind_filled_[static_cast<std::size_t>(3 * c + r)] = code;
      cbo_gm16(3 * c + r)->set_index(piles::load_kind_position(code));
      // Names at or beyond the case's force count are not shown, even if the project still holds a
      // text there.
      const bool named = r < project.forces.forceCount[cs];
      QLineEdit* name = name_box(11 + 3 * c + r);
      name->setText(named ? QString::fromStdString(project.forces.forceName[cs][rs]) : QString());
      // Shows the start of a name that is longer than the box, not its end.
      name->setCursorPosition(0);
    }
  }
  case_rule(project.basic.caseSelection);
}

// The reverse of Data_To_Tab4. The last argument of stored_code is what is stored when the group
// has no selection; for most groups that is the code already in the project, so a code the screen
// cannot show survives a visit.
void PileConditionsPage::Tab4_To_Data(core::ProjectData& project) {
  core::PileConditions& p = project.piles;
  // With no option selected this stores 3 and does not keep the former code.
  p.method = piles::stored_code(piles::kCalcMethod, calc_->selected(), 3);
  p.tipCondition = piles::stored_code(piles::kTipSupport, tip_->selected(), p.tipCondition);
  p.sectionMoment = piles::stored_code(piles::kDesignMoment, moment_->selected(), p.sectionMoment);
  p.kind = piles::stored_code(piles::kPileKind, kind_->selected(), p.kind);
  // Must follow the storing of p.kind, which picks the slot. Only that slot is written; the
  // materials of the other slots stay.
  p.material[static_cast<std::size_t>(piles::material_slot(p.kind))] = material_->is_selected(9) ? 2 : 1;
  // No control of the page carries these two values; each store sets them to 0.
  p.allowableStress[0] = 0;
  p.allowableStress[1] = 0;
  p.youngModulus = txt_gm7(2)->value();
  p.youngExponent = txt_gm7(3)->value();
  p.corrosionRate[2] = txt_gm7(6)->value();
  // A number that does not fit the field is refused by the box, which keeps the value
  // it had.
  p.serviceYears = txt_gm7(5)->int_value();
  p.arbitraryReduction = txt_gm7(7)->value();
  p.rowSpacing = txt_gm7(4)->value();
  // The group's options are numbered 10 and 11, while collapse_stored expects 0 and 1: option 11
  // becomes 1, and an empty group stays -1 so that the former code can be kept.
  p.collapseStart = piles::collapse_stored(project.sheetPile.method,
                                           collapse_->selected() < 0 ? -1 : collapse_->selected() - 10,
                                           p.collapseStart);
  p.quDivisor = txt_gm7(0)->value();
  p.bucklingLength = piles::stored_code(piles::kBucklingLength, buckling_->selected(), p.bucklingLength);
  p.negFrictionTau = txt_gm7(1)->value();
  p.jointReduction = piles::stored_code(piles::kJointReduction, joint_->selected(), p.jointReduction);
  p.jointReductionRate = txt_gm7(8)->value();
  p.axialSpringCode = piles::stored_code(piles::kAxialSpring, axial_->selected(), p.axialSpringCode);
  // With no option selected this stores 4 and does not keep the former code.
  p.installation = piles::stored_code(piles::kInstallation, installation_->selected(), 4);
  p.boredTipMethod = piles::stored_code(piles::kBoredTip, bored_tip_->selected(), p.boredTipMethod);
  p.skinFrictionCode = piles::stored_code(piles::kSkinFriction, skin_->selected(), p.skinFrictionCode);
  p.pushWeight = piles::stored_code(piles::kPushWeight, push_->selected(), p.pushWeight);
  p.pullWeight = piles::stored_code(piles::kPullWeight, pull_->selected(), p.pullWeight);
  // Only the grid in use can hold unread edits, because SSTab1_Click reads the former one back
  // before it switches. If it was not filled, the project's pile rows stay as they are.
  const auto g = static_cast<std::size_t>(current_pile_grid_);
  if (loaded_[g]) ReadPileGrid(*grids_[g], row_slot_[g], p);

  if (project.basic.jointDesignMethod == 1) {
    p.punchingShearCheck = piles::stored_code(piles::kPunchingShear, punching_->selected(), 2);
  } else {
    store_limit_state(p);
  }
  const auto h_rows = pile_list_rows(0);
  // The arrays have room for kPileRows piles, so rows beyond that are not stored. Entries behind
  // the new count keep their old numbers and are left out by the count.
  p.hPileCount = static_cast<int>(std::min<std::size_t>(h_rows.size(), core::kPileRows));
  for (int i = 0; i < p.hPileCount; ++i) {
    for (int k = 0; k < piles::kHValues; ++k) {
      p.hPile[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] = h_rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
    }
  }
  const auto any_rows = pile_list_rows(1);
  p.anyPileCount = static_cast<int>(std::min<std::size_t>(any_rows.size(), core::kPileRows));
  for (int i = 0; i < p.anyPileCount; ++i) {
    for (int k = 0; k < piles::kAnyValues; ++k) {
      p.anyPile[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] = any_rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
    }
  }
}

void PileConditionsPage::store_limit_state(core::PileConditions& p) {
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Combines the number from the last fill, the tick shown now and whether the box was clicked,
    // so an untouched box returns what the project held.
    p.limitChecks[k] = piles::check_stored(check_filled_[k], chk_gm16(i)->value(), check_clicked_[k]);
    p.gammaB[k] = txt_gm16(i)->value();
  }
  p.gammaM = txt_gm16(31)->value();
  p.gammaI[0] = txt_gm16(29)->value();
  p.gammaI[1] = txt_gm16(30)->value();
  const int first_boxes[] = {4, 6, 8, 10, 32, 33, 35};
  const int second_boxes[] = {5, 7, 9, -1, -1, 34, 36};
  for (int r = 0; r < 7; ++r) {
    auto& f = p.gammaF[static_cast<std::size_t>(r)];
    f[0] = txt_gm16(first_boxes[r])->value();
    // Rows 3 and 4 have one box for both factors: 1.2 typed there is stored as f[0] = 1.2 and f[1]
    // = 1.2.
    f[1] = second_boxes[r] >= 0 ? txt_gm16(second_boxes[r])->value() : f[0];
  }
  for (int c = 0; c < 2; ++c) {
    for (int r = 0; r < 3; ++r) {
      int& code = p.otherLoadKind[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
      // A list with nothing picked has index -1, and the code noted by fill_limit_state is then
      // stored again.
      code = piles::load_kind_stored(load_kind_filled_[static_cast<std::size_t>(3 * c + r)],
                                     cbo_gm16(3 * c + r)->currentIndex());
    }
  }
}

}  // namespace krq::win
