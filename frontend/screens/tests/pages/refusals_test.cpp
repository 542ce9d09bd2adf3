// What the engineer types is taken as typed or refused where it is typed, naming the
// field: never read as 0, never shown as something else, never dropped on the way to the
// project file. Driven through the real window over the reference project.
#include <QMessageBox>
#include <QPainter>

#include "krq/core/checks.hpp"
#include "krq/piles/pile_conditions_page.hpp"
#include "krq/screens/basic_conditions_page.hpp"
#include "krq/screens/front_sheet_pile_page.hpp"
#include "krq/screens/soil_conditions_page.hpp"
#include "page_test_support.hpp"

namespace screens_test {
namespace {

using krq::win::InputGrid;
using krq::win::NumberBox;

const char* const kFormScreens[] = {"基本条件", "前面矢板", "タイ材", "杭条件", "土質条件"};

class Refusals : public PageTest {
 protected:
  // The reference project opened from a copy, and its bytes as the window saves it.
  std::string open_reference() {
    shown_window();
    reference_ = work() / "reference.kq2";
    fs::copy_file(fs::path(KRQ_SOURCE_DIR) / "data" / "sample.kq2", reference_,
                  fs::copy_options::overwrite_existing);
    open_project(reference_);
    window_->cmd_save();
    return read(reference_);
  }
  std::string save_and_read() {
    window_->cmd_save();
    return read(reference_);
  }
  // Types over the box's text ("" empties it) and leaves the box.
  void type_and_leave(krq::win::ScreenPage& page, int tab, QLineEdit* box, const QString& text) {
    type_into(page, tab, box, QString());
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    type_text(box, text);
    box->clearFocus();
    QApplication::processEvents();
  }
  // Types into a grid cell through its editor, as the engineer does.
  static void type_cell(InputGrid& grid, int row, int column, const QString& text) {
    auto* editor = qobject_cast<QLineEdit*>(grid.open_editor(row, column));
    ASSERT_NE(editor, nullptr) << row << " " << column;
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    grid.end_edit();
  }
  std::string last_box() const { return ui_.boxes.empty() ? std::string() : ui_.boxes.back().text; }
  // The window with the refusal's box painted over it, as the engineer sees it.
  void shot_with_box(const std::string& name) {
    ASSERT_FALSE(ui_.boxes.empty());
    QImage picture = window_->grab().toImage();
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(ui_.boxes.back().caption),
                    QString::fromStdString(ui_.boxes.back().text), QMessageBox::Ok);
    box.show();
    QApplication::processEvents();
    const QImage overlay = box.grab().toImage();
    box.hide();
    QPainter painter(&picture);
    painter.drawImage((picture.width() - overlay.width()) / 2, (picture.height() - overlay.height()) / 2,
                      overlay);
    painter.end();
    const fs::path dir = fs::path(KRQ_BUILD_DIR) / "screenshots";
    fs::create_directories(dir);
    ASSERT_TRUE(picture.save(QString::fromStdString((dir / name).string()), "PNG"));
  }
  fs::path reference_;
};

std::vector<std::pair<int, NumberBox*>> typed_boxes(krq::win::ScreenPage& page) {
  std::vector<std::pair<int, NumberBox*>> out;
  auto* tabs = page.inner_tabs();
  for (int t = 0; t < tabs->count(); ++t) {
    if (!tabs->isTabEnabled(t) || !tabs->isTabVisible(t)) continue;
    tabs->setCurrentIndex(t);
    QApplication::processEvents();
    for (NumberBox* box : tabs->frame(t)->findChildren<NumberBox*>()) {
      if (box->isEnabled() && box->isVisible() && !box->isReadOnly()) out.emplace_back(t, box);
    }
  }
  return out;
}

// Letters, an empty text and a value beyond what the box shows, typed into every number
// box of every form screen: each is refused naming its field, the box shows its value
// again, and the project saved afterwards is byte for byte the one opened.
TEST_F(Refusals, EveryNumberBoxRefusesLettersEmptyTextAndHugeValuesNamingItsField) {
  const std::string opened = open_reference();
  int boxes_typed = 0;
  for (const char* key : kFormScreens) {
    window_->switch_screen(QString::fromUtf8(key));
    krq::win::ScreenPage& page = *window_->page(window_->current_screen());
    for (auto [tab, box] : typed_boxes(page)) {
      page.inner_tabs()->setCurrentIndex(tab);
      const QString before = box->text();
      const QString field = box->field_name();
      struct Typing {
        const char* text;
        const char* says;
      } typings[] = {{"abc", "数値"}, {"", "数値"}, {"3abc", "数値"}, {"1e12", "範囲"}};
      for (const Typing& typing : typings) {
        ui_.boxes.clear();
        type_and_leave(page, tab, box, QString::fromUtf8(typing.text));
        ASSERT_FALSE(ui_.boxes.empty()) << key << " " << box->objectName().toStdString() << " " << typing.text;
        const std::string said = ui_.boxes.front().text;
        EXPECT_EQ(ui_.boxes.front().caption, "エラー");
        // An Integer box says its range as the whole numbers it takes.
        const bool says = said.find(typing.says) != std::string::npos ||
                          (std::string(typing.says) == "範囲" && said.find("整数") != std::string::npos);
        EXPECT_TRUE(says) << said;
        EXPECT_NE(said.find(field.toStdString()), std::string::npos) << said;
        EXPECT_EQ(box->text(), before) << said;
        EXPECT_FALSE(box->edited());
      }
      if (std::string(key) == "基本条件" && box->objectName() == QStringLiteral("txt_gm1_11")) {
        // 上載荷重 常時 with a surcharge that the box could only show cut.
        ui_.boxes.clear();
        type_and_leave(page, tab, box, QStringLiteral("1000000000"));
        ASSERT_FALSE(ui_.boxes.empty());
        EXPECT_NE(last_box().find("「上載荷重 常 時」は -9999999.99 ～ 9999999.99 の範囲"), std::string::npos)
            << last_box();
        shot_with_box("krq_win_refused_number_box.png");
      }
      ++boxes_typed;
    }
  }
  EXPECT_GT(boxes_typed, 60);
  ui_.boxes.clear();
  EXPECT_EQ(save_and_read(), opened);
  EXPECT_TRUE(ui_.boxes.empty()) << last_box();
}

// Letters and a value beyond its column typed into every shown number cell of every
// grid of the reference project: refused naming the grid, the row and the column; the
// saved project is unchanged.
TEST_F(Refusals, EveryGridCellRefusesLettersAndHugeValuesNamingGridRowAndColumn) {
  const std::string opened = open_reference();
  struct GridOf {
    const char* screen;
    int tab;
    std::function<InputGrid*(krq::win::ScreenPage&)> grid;
  };
  const GridOf grids[] = {
      {"基本条件", 4, [](auto& p) { return static_cast<krq::win::BasicConditionsPage&>(p).ext_force_grid(0); }},
      {"基本条件", 4, [](auto& p) { return static_cast<krq::win::BasicConditionsPage&>(p).ext_force_grid(1); }},
      {"前面矢板", 3, [](auto& p) { return static_cast<krq::win::FrontSheetPilePage&>(p).zovflg_kokan_yaita(); }},
      {"土質条件", 0, [](auto& p) { return static_cast<krq::win::SoilConditionsPage&>(p).zovflg_dosou(0); }},
      {"土質条件", 1, [](auto& p) { return static_cast<krq::win::SoilConditionsPage&>(p).zovflg_dosou(1); }},
      {"杭条件", 2, [](auto& p) { return static_cast<krq::win::PileConditionsPage&>(p).zovflg_tana_kui_kokan(0); }},
  };
  int cells = 0;
  for (const GridOf& g : grids) {
    window_->switch_screen(QString::fromUtf8(g.screen));
    krq::win::ScreenPage& page = *window_->page(window_->current_screen());
    page.inner_tabs()->setTabEnabled(g.tab, true);
    page.inner_tabs()->setCurrentIndex(g.tab);
    QApplication::processEvents();
    InputGrid& grid = *g.grid(page);
    auto* model = grid.grid_model();
    for (int c = 1; c < grid.columns(); ++c) {
      if (grid.isColumnHidden(c) || model->column(c).format.isEmpty() || model->column(c).dropdown) continue;
      if (grid.cell_locked(1, c)) continue;
      const QString before = grid.cell_text(1, c);
      for (const char* typed : {"abc", "12x", "1e12"}) {
        ui_.boxes.clear();
        type_cell(grid, 1, c, QString::fromUtf8(typed));
        ASSERT_EQ(ui_.boxes.size(), 1u) << g.screen << " column " << c << " " << typed;
        const std::string said = last_box();
        EXPECT_NE(said.find(grid.grid_name().toStdString() + " 1行目"), std::string::npos) << said;
        EXPECT_NE(said.find(model->column(c).header.simplified().toStdString()), std::string::npos) << said;
        EXPECT_NE(said.find(typed[0] == '1' && typed[1] == 'e' ? "範囲" : "数値"), std::string::npos) << said;
        EXPECT_EQ(grid.cell_text(1, c), before) << said;
      }
      ++cells;
    }
    if (std::string(g.screen) == "土質条件" && g.tab == 1) shot_with_box("krq_win_refused_grid_cell.png");
  }
  EXPECT_GT(cells, 20);
  ui_.boxes.clear();
  EXPECT_EQ(save_and_read(), opened);
}

// The faults found by trying the window as a new user: a pile with a negative thickness
// and a soil layer without its saturated unit weight stay where they were typed through
// a screen switch, a save and an open, and the check before a run names each of them.
// Only a row emptied wholly is dropped.
TEST_F(Refusals, RowsThatCannotBeCalculatedStayAndAreNamedOnlyAnEmptiedRowIsDropped) {
  open_reference();
  const int piles = window_->project().piles.pipeCount;
  const int land_layers = window_->project().soil.soil1.layerCount;
  const int sea_layers = window_->project().soil.soil2.layerCount;
  ASSERT_GE(piles, 2);
  ASSERT_GE(land_layers, 2);
  ASSERT_GE(sea_layers, 1);

  window_->switch_screen(QStringLiteral("杭条件"));
  auto& pile_page = static_cast<krq::win::PileConditionsPage&>(*window_->page(4));
  pile_page.inner_tabs()->setCurrentIndex(2);
  QApplication::processEvents();
  InputGrid& pile_grid = *pile_page.zovflg_tana_kui_kokan(0);
  type_cell(pile_grid, 1, 4, QStringLiteral("-14"));  // P1 厚さ
  window_->switch_screen(QStringLiteral("土質条件"));
  auto& soil_page = static_cast<krq::win::SoilConditionsPage&>(*window_->page(6));
  InputGrid& land = *soil_page.zovflg_dosou(0);
  type_cell(land, 2, 4, QString());  // γsat of layer 2 emptied
  soil_page.inner_tabs()->setCurrentIndex(1);
  QApplication::processEvents();
  InputGrid& sea = *soil_page.zovflg_dosou(1);
  // The sea-side table's first layer emptied cell by cell: the engineer's deletion.
  for (int c = 1; c < sea.columns(); ++c) {
    if (sea.isColumnHidden(c) || sea.cell_locked(1, c)) continue;
    if (sea.grid_model()->column(c).dropdown) {
      sea.grid_model()->setData(sea.grid_model()->index(0, c), QString(), Qt::EditRole);
    } else {
      type_cell(sea, 1, c, QString());
    }
  }
  EXPECT_TRUE(land.row_marked(2));
  EXPECT_FALSE(land.row_marked(1));
  window_->switch_screen(QStringLiteral("杭条件"));
  pile_page.inner_tabs()->setCurrentIndex(2);
  QApplication::processEvents();
  EXPECT_TRUE(pile_grid.row_marked(1));
  EXPECT_FALSE(pile_grid.row_marked(2));
  save_shot(*window_, "krq_win_refused_pile_row_kept.png");
  window_->switch_screen(QStringLiteral("基本条件"));

  const auto& p = window_->project();
  EXPECT_EQ(p.piles.pipeCount, piles);
  EXPECT_EQ(p.piles.pileThickness1[0], -14);
  EXPECT_EQ(p.soil.soil1.layerCount, land_layers);
  EXPECT_EQ(p.soil.soil1.gammaSat[1], 0);
  EXPECT_EQ(p.soil.soil2.layerCount, sea_layers - 1);

  ui_.boxes.clear();
  window_->cmd_save();
  window_->cmd_new();
  open_project(reference_);
  const auto& q = window_->project();
  EXPECT_EQ(q.piles.pipeCount, piles);
  EXPECT_EQ(q.piles.pileThickness1[0], -14);
  EXPECT_EQ(q.soil.soil1.layerCount, land_layers);
  EXPECT_EQ(q.soil.soil2.layerCount, sea_layers - 1);
  window_->switch_screen(QStringLiteral("杭条件"));
  EXPECT_EQ(pile_grid.cell_text(1, 0), QStringLiteral("P1"));
  EXPECT_EQ(pile_grid.cell_text(1, 4), QStringLiteral("-14.0"));

  const auto found = krq::core::run_refusals(q, "reference");
  auto names = [&found](const std::string& words) {
    for (const auto& f : found) {
      if (f.find(words) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(names("杭条件 鋼管杭 P1: 厚さ")) << (found.empty() ? "" : found.front());
  EXPECT_TRUE(names("土質条件 主働側 2行目: 単位体積重量[飽和] γsat が 0 です"));
}

// A visit of every screen and inner tab, then save, gives the bytes opened: of the
// reference project and of a new project.
TEST_F(Refusals, AVisitOfTheReferenceAndOfANewProjectSavesTheSameBytes) {
  for (bool fresh : {false, true}) {
    std::string opened;
    if (fresh) {
      window_->cmd_new();
      ui_.file_answers.push_back(QString::fromStdString((work() / "new.kq2").string()));
      window_->cmd_save();
      reference_ = work() / "new.kq2";
      opened = read(reference_);
    } else {
      opened = open_reference();
    }
    for (const char* key : {"基本条件", "上部工", "前面矢板", "タイ材", "杭条件", "土質条件", "模式図"}) {
      window_->switch_screen(QString::fromUtf8(key));
      krq::win::ScreenPage* page = window_->page(window_->current_screen());
      if (!page->inner_tabs()) continue;
      for (int t = 0; t < page->inner_tabs()->count(); ++t) {
        if (!page->inner_tabs()->isTabEnabled(t) || !page->inner_tabs()->isTabVisible(t)) continue;
        page->inner_tabs()->setCurrentIndex(t);
        QApplication::processEvents();
        for (QLineEdit* box : page->inner_tabs()->frame(t)->findChildren<QLineEdit*>()) {
          if (!box->isEnabled() || box->isReadOnly() || !box->isVisible()) continue;
          box->setFocus(Qt::TabFocusReason);
          QApplication::processEvents();
        }
      }
    }
    window_->switch_screen(QStringLiteral("基本条件"));
    ui_.boxes.clear();
    EXPECT_EQ(save_and_read(), opened) << (fresh ? "new project" : "reference project");
    EXPECT_TRUE(ui_.boxes.empty()) << last_box();
  }
}

}  // namespace
}  // namespace screens_test
