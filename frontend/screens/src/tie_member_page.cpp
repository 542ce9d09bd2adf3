/*
 * Builds the tie member page and moves its values, kind, steel and catalogue selections between
 * controls and project. Controls are stored by index in boxes_, options_, labels_, frames_ and
 * lists_, and the rules reach them through those indexes. The kind decides which of four stacked
 * tie lists is visible and whether the rod-only fields are enabled, yet the values of all kinds
 * are loaded and saved. Rows must be filled before their selection flags are applied, and a row's
 * position is what links it to its flag.
 */
#include "krq/screens/tie_member_page.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "krq/core/catalogues.hpp"
#include "krq/screens/rules_lists.hpp"

namespace krq::win {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

QStringList to_list(const std::vector<std::string>& rows) {
  QStringList out;
  for (const auto& r : rows) out << QString::fromStdString(r);
  return out;
}

}  // namespace

TieMemberPage::TieMemberPage(const PageContext& context, QWidget* parent)
    : ScreenPage(parent), context_(context) {
  setObjectName(QStringLiteral("SSTab1_2"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  tabs_ = new InnerTabs(this);
  layout->addWidget(tabs_);
  set_inner_tabs(tabs_);
  QFrame* frame = tabs_->add_inner_tab(u("条件"), QStringLiteral("fra_tab3_area_0"));
  auto* outer = new QGridLayout(frame);

  // The index names the box and picks its slot in boxes_, so it must be unique and within that
  // array.
  auto make_box = [this](int index, const char* fill) {
    auto* box = new NumberBox(u(fill), u(fill));
    box->setObjectName(QStringLiteral("txt_gm6_%1").arg(index));
    box->setFixedWidth(84);
    box->set_refusal_context(&context_);
    boxes_[static_cast<std::size_t>(index)] = box;
    return box;
  };
  // The index serves as the id in the group, the object name and the key in options_; the kind and
  // steel groups therefore use separate number ranges.
  auto make_option = [this](OptionGroup* g, int index, const char* text) {
    auto* b = new QRadioButton(u(text));
    b->setObjectName(QStringLiteral("opt_gm6_%1").arg(index));
    g->add(index, b);
    options_[index] = b;
    return b;
  };
  auto make_label = [this](int index, const char* text) {
    auto* l = new QLabel(u(text));
    labels_[index] = l;
    return l;
  };

  // Left: the kind, the rod steel, the width and the corrosion.
  auto* left = new QVBoxLayout;
  auto* kind = new QGroupBox(u("タイ材の種類"));
  frames_[0] = kind;
  auto* kl = new QVBoxLayout(kind);
  kind_ = new OptionGroup(this);
  const char* const kinds[] = {"タイロッド", "タイブル", "タイケーブル", "タイロープ"};
  for (int i = 0; i < 4; ++i) kl->addWidget(make_option(kind_, i, kinds[i]));
  connect(kind_, &OptionGroup::chosen, this, [this](int i) { opt_gm6_Click(i); });
  left->addWidget(kind);

  auto* steel = new QGroupBox(u("タイロッドの種別"));
  frames_[1] = steel;
  auto* sl = new QGridLayout(steel);
  steel_ = new OptionGroup(this);
  const char* const steels[] = {"ＳＳ４００", "ＳＳ４９０", "高張力鋼４９０", "高張力鋼５９０", "高張力鋼６９０", "高張力鋼７４０"};
  // Steels take options 4 to 9, two to a row: i = 3 becomes option 7 at row 1, column 1.
  for (int i = 0; i < 6; ++i) sl->addWidget(make_option(steel_, 4 + i, steels[i]), i / 2, i % 2);
  left->addWidget(steel);

  auto* width = new QHBoxLayout;
  width->addWidget(make_label(0, "タイ材の負担幅"));
  width->addWidget(make_box(0, "0.00"));
  width->addWidget(new QLabel(u("(m)")));
  width->addStretch(1);
  left->addLayout(width);

  auto corrosion = [&](int frame_index, const char* title, int rate_box, int years_box, int rate_label,
                       int years_label) {
    auto* g = new QGroupBox(u(title));
    frames_[frame_index] = g;
    auto* gl = new QGridLayout(g);
    gl->addWidget(make_label(rate_label, "腐食速度"), 0, 0);
    gl->addWidget(make_box(rate_box, "0.000"), 0, 1);
    gl->addWidget(new QLabel(u("(mm/年)")), 0, 2);
    gl->addWidget(make_label(years_label, "耐用年数"), 1, 0);
    gl->addWidget(make_box(years_box, ""), 1, 1);
    gl->addWidget(new QLabel(u("(年)")), 1, 2);
    // Needs the box that make_box has just stored under years_box.
    txt_gm6(years_box)->set_integer(u("耐用年数"), &context_);
    return g;
  };
  // The arguments are frame, title, rate box, years box, rate label and years label. opt_gm6_Click
  // disables boxes and labels 1 and 2 for other kinds, so these numbers must stay in step with it.
  left->addWidget(corrosion(3, "タイロッドの腐食", 1, 2, 1, 2));
  left->addWidget(corrosion(4, "腹おこしの腐食", 3, 4, 3, 4));
  left->addStretch(1);
  outer->addLayout(left, 0, 0);

  // Right: the tie lists on top of each other, and the wale list.
  auto* ties = new QGroupBox(u("タイロッド"));
  frames_[5] = ties;
  auto* tl = new QVBoxLayout(ties);
  labels_[6] = new QLabel(u(" 径 "));
  labels_[6]->setFont(list_font());
  tl->addWidget(labels_[6]);
  // All four lists sit in one layout; lay_out_kind leaves one of them visible.
  for (int i = 0; i < 4; ++i) {
    auto* list = new SelectList(true, ties);
    list->setObjectName(QStringLiteral("lst_gm6_%1").arg(i));
    lists_[static_cast<std::size_t>(i)] = list;
    tl->addWidget(list);
  }
  outer->addWidget(ties, 0, 1);
  auto* wale = new QGroupBox(u("腹おこし材"));
  frames_[6] = wale;
  auto* wl = new QVBoxLayout(wale);
  auto* columns = new QLabel(u("         H         B        t1        t2"));
  columns->setFont(list_font());
  wl->addWidget(columns);
  lists_[4] = new SelectList(true, wale);
  lists_[4]->setObjectName(QStringLiteral("lst_gm6_4"));
  wl->addWidget(lists_[4]);
  outer->addWidget(wale, 0, 2);
  outer->setColumnStretch(1, 1);
  outer->setColumnStretch(2, 1);
}

// Takes the stored kind, counted from 1, while the lists count from 0: kind 3 shows list 2.
void TieMemberPage::lay_out_kind(int kind) {
  const screens::TieLayout layout = screens::tie_layout(kind);
  fra_gm6(5)->setTitle(u(layout.caption));
  lbl_gm6(6)->setText(u(layout.column));
  for (int i = 0; i < 4; ++i) {
    lst_gm6(i)->setVisible(i == layout.list);
    lst_gm6(i)->setEnabled(i == layout.list);
  }
}

void TieMemberPage::opt_gm6_Click(int index) {
  // Options above 3 are steels and change nothing else on the page.
  if (index > 3) return;
  // The rod steel and the tie-rod corrosion belong to tie rods; the other kinds keep
  // their values untouched.
  const bool rod = index == 0;
  fra_gm6(1)->setEnabled(rod);
  for (int o = 4; o <= 9; ++o) opt_gm6(o)->setEnabled(rod);
  fra_gm6(3)->setEnabled(rod);
  for (int i : {1, 2}) {
    lbl_gm6(i)->setEnabled(rod);
    txt_gm6(i)->setEnabled(rod);
  }
  // Option indexes start at 0 and kinds at 1.
  lay_out_kind(index + 1);
}

void TieMemberPage::fill_lists() {
  // Without a catalogue the lists keep whatever rows they have.
  if (!context_.catalogue) return;
  for (int k = 0; k < core::kTieKinds; ++k) lst_gm6(k)->set_rows(to_list(core::TieListRows(*context_.catalogue, k)));
  lst_gm6(4)->set_rows(to_list(core::WaleListRows(*context_.catalogue)));
}

void TieMemberPage::Data_To_Tab3(const core::ProjectData& project) {
  const core::TieMember& t = project.tie;
  kind_->select(t.kind == 2 ? 1 : t.kind == 3 ? 2 : t.kind == 4 ? 3 : 0);
  // Steels 1 to 6 map to options 4 to 9, so 5 selects option 8; a value outside that range falls
  // back to option 4.
  steel_->select(t.rodSteel >= 2 && t.rodSteel <= 6 ? 3 + t.rodSteel : 4);
  txt_gm6(0)->set_value(t.loadWidth);
  txt_gm6(1)->set_value(t.tieCorrosionRate);
  txt_gm6(2)->set_value(t.tieServiceYears);
  txt_gm6(3)->set_value(t.waleCorrosionRate);
  txt_gm6(4)->set_value(t.waleServiceYears);
  lay_out_kind(t.kind);
  // Every row shows its own flag, selected or not: nothing of the project shown before
  // stays selected.
  fill_lists();
  const core::MemberCatalogueSelection& c = project.catalogue;
  for (int k = 0; k < core::kTieKinds; ++k) {
    SelectList* list = lst_gm6(k);
    // Bounded by the list and by the flag array, since the catalogue may offer fewer or more rows
    // than there are slots.
    for (int r = 0; r < list->count() && r < core::kCatalogueSlots; ++r) {
      // Only a flag of exactly 1 counts as selected.
      list->set_row_selected(r, c.tieSelected[static_cast<std::size_t>(k)][static_cast<std::size_t>(r)] == 1);
    }
  }
  for (int r = 0; r < lst_gm6(4)->count() && r < core::kCatalogueSlots; ++r) {
    lst_gm6(4)->set_row_selected(r, c.waleSelected[static_cast<std::size_t>(r)] == 1);
  }
}

// The inverse of Data_To_Tab3, covering disabled and hidden controls too, so changing the kind
// discards nothing entered for another.
void TieMemberPage::Tab3_To_Data(core::ProjectData& project) {
  core::TieMember& t = project.tie;
  const int k = kind_->selected();
  // Options 0 to 2 give kinds 1 to 3; anything else, no choice included, is stored as 4.
  t.kind = k == 0 ? 1 : k == 1 ? 2 : k == 2 ? 3 : 4;
  const int s = steel_->selected();
  // Options 4 to 8 give steels 1 to 5, so 8 is stored as 5; option 9, or no choice, gives 6.
  t.rodSteel = s >= 4 && s <= 8 ? s - 3 : 6;
  t.loadWidth = txt_gm6(0)->value();
  t.tieCorrosionRate = txt_gm6(1)->value();
  t.tieServiceYears = txt_gm6(2)->int_value();
  t.waleCorrosionRate = txt_gm6(3)->value();
  t.waleServiceYears = txt_gm6(4)->int_value();
  core::MemberCatalogueSelection& c = project.catalogue;
  for (int kind = 0; kind < core::kTieKinds; ++kind) {
    SelectList* list = lst_gm6(kind);
    // Flags past the last listed row are not written, so an empty list leaves the project's
    // selection as it was.
    for (int r = 0; r < list->count() && r < core::kCatalogueSlots; ++r) {
      c.tieSelected[static_cast<std::size_t>(kind)][static_cast<std::size_t>(r)] = list->row_selected(r) ? 1 : 0;
    }
  }
  for (int r = 0; r < lst_gm6(4)->count() && r < core::kCatalogueSlots; ++r) {
    c.waleSelected[static_cast<std::size_t>(r)] = lst_gm6(4)->row_selected(r) ? 1 : 0;
  }
}

}  // namespace krq::win
