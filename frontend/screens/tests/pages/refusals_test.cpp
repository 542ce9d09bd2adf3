// What the engineer types is taken as typed or refused where it is typed, naming the
// field: never read as 0, never shown as something else, never dropped on the way to the
// project file. Driven through the real window over the reference project.
#include <QComboBox>
#include <QAbstractItemView>
#include <QMessageBox>
#include <map>
#include <QPainter>

#include "krq/core/calc_input.hpp"
#include "krq/earth_pressure/input.hpp"
#include "krq/embedment/readers.hpp"
#include "krq/pile_reaction/input.hpp"
#include "krq/stability/input.hpp"
#include "krq/tie_member/inputs.hpp"
#include "krq/core/checks.hpp"
#include "krq/core/number_text.hpp"
#include "krq/core/project_file.hpp"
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
  // Shows the grid on its screen and tab (a tab that another choice disables enabled for
  // the test) and returns it.
  InputGrid& show_grid(const char* screen, int tab,
                       const std::function<InputGrid*(krq::win::ScreenPage&)>& grid) {
    window_->switch_screen(QString::fromUtf8(screen));
    krq::win::ScreenPage& page = *window_->page(window_->current_screen());
    page.inner_tabs()->setTabEnabled(tab, true);
    page.inner_tabs()->setCurrentIndex(tab);
    QApplication::processEvents();
    return *grid(page);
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
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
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
  EXPECT_GE(boxes_typed, 40);  // the loop reached the boxes of every screen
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
    InputGrid& grid = show_grid(g.screen, g.tab, g.grid);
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

// Every grid of the form screens, each on its inner tab.
struct GridOf {
  const char* screen;
  int tab;
  std::function<InputGrid*(krq::win::ScreenPage&)> grid;
};
const std::vector<GridOf>& every_grid() {
  static const std::vector<GridOf> grids = {
      {"基本条件", 4, [](auto& p) { return static_cast<krq::win::BasicConditionsPage&>(p).ext_force_grid(0); }},
      {"基本条件", 4, [](auto& p) { return static_cast<krq::win::BasicConditionsPage&>(p).ext_force_grid(1); }},
      {"前面矢板", 3, [](auto& p) { return static_cast<krq::win::FrontSheetPilePage&>(p).zovflg_kokan_yaita(); }},
      {"土質条件", 0, [](auto& p) { return static_cast<krq::win::SoilConditionsPage&>(p).zovflg_dosou(0); }},
      {"土質条件", 1, [](auto& p) { return static_cast<krq::win::SoilConditionsPage&>(p).zovflg_dosou(1); }},
      {"杭条件", 2, [](auto& p) { return static_cast<krq::win::PileConditionsPage&>(p).zovflg_tana_kui_kokan(0); }},
  };
  return grids;
}

// A double click as the platform delivers it: press, release, double click, release.
void double_click(QWidget* viewport, QPoint at) {
  const QPointF p(at), global(viewport->mapToGlobal(at));
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                            QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, p, global, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &e);
  }
}

// The texts of every cell, row by row.
std::vector<QStringList> all_cells(const InputGrid& grid) {
  std::vector<QStringList> rows;
  for (int r = 1; r < grid.rows(); ++r) {
    QStringList row;
    for (int c = 0; c < grid.columns(); ++c) row << grid.cell_text(r, c);
    rows.push_back(row);
  }
  return rows;
}

// Digits typed into a cell that cannot be edited: the current cell stays where it is and
// no row changes. The view's type-ahead search once moved the typing to the next row whose
// cell began with the first digit, and the second digit overwrote that row (φ 35.0 became
// 2.0 after "32" was typed into the grey φ of a clay layer).
TEST_F(Refusals, ALockedCellOfEveryGridTakesNoKeystroke) {
  open_reference();
  int locked_cells = 0;
  bool clay_phi = false;
  for (const GridOf& g : every_grid()) {
    InputGrid& grid = show_grid(g.screen, g.tab, g.grid);
    if (std::string(g.screen) == "土質条件" && g.tab == 0) {
      // Layer 1 made clay: its φ is locked, and layer 3 below holds φ 35.0, which begins
      // with the first digit typed.
      ASSERT_TRUE(grid.grid_model()->setData(grid.grid_model()->index(0, 2), QStringLiteral("粘性土"), Qt::EditRole));
      ASSERT_EQ(grid.cell_text(3, 5), QStringLiteral("35.0"));
    }
    // Every locked cell of a row that holds values, the "No" cells included.
    for (int r = 1; r < grid.rows(); ++r) {
      if (grid.row_empty(r)) continue;
      for (int c = 0; c < grid.columns(); ++c) {
        if (grid.isColumnHidden(c) || !grid.cell_locked(r, c)) continue;
        if (std::string(g.screen) == "土質条件" && c == 5) clay_phi = true;  // φ of a clay layer
        const auto before = all_cells(grid);
        const QModelIndex at = grid.grid_model()->index(r - 1, c);
        grid.setFocus();
        grid.setCurrentIndex(at);
        window_->set_hint(QString());
        QTest::keyClicks(&grid, QStringLiteral("32"));
        QApplication::processEvents();
        EXPECT_EQ(grid.currentIndex(), at) << g.screen << " row " << r << " column " << c;
        EXPECT_EQ(grid.open_editor_widget(), nullptr) << g.screen << " row " << r << " column " << c;
        EXPECT_TRUE(all_cells(grid) == before) << g.screen << " row " << r << " column " << c;
        EXPECT_EQ(window_->hint(), InputGrid::locked_cell_text());
        ++locked_cells;
      }
    }
  }
  EXPECT_TRUE(clay_phi);  // the reference project has a clay layer with its φ locked

  EXPECT_GT(locked_cells, 20);
}

// A double click opens a cell's editor; one click on a drop-down cell opens its list, and
// the entry picked is the cell's text at once.
TEST_F(Refusals, EveryGridOpensItsEditorOnADoubleClickAndADropDownOnOneClick) {
  open_reference();
  int dropdowns = 0;
  for (const GridOf& g : every_grid()) {
    InputGrid& grid = show_grid(g.screen, g.tab, g.grid);
    auto* model = grid.grid_model();
    for (int c = 1; c < grid.columns(); ++c) {
      if (grid.isColumnHidden(c) || grid.cell_locked(1, c)) continue;
      const QModelIndex at = model->index(0, c);
      grid.scrollTo(at);
      const QPoint centre = grid.visualRect(at).center();
      if (model->column(c).dropdown) {
        grid.setCurrentIndex(model->index(0, 0));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        auto* combo = qobject_cast<QComboBox*>(grid.open_editor_widget());
        ASSERT_NE(combo, nullptr) << g.screen << " column " << c;
        EXPECT_TRUE(combo->view()->isVisible()) << g.screen << " column " << c;
        // The other entry of the list, picked: the cell shows it without another key.
        const int other = combo->currentIndex() == 0 ? 1 : 0;
        const QString picked = combo->itemText(other);
        combo->setCurrentIndex(other);
        emit combo->activated(other);
        QApplication::processEvents();
        EXPECT_EQ(grid.open_editor_widget(), nullptr);
        EXPECT_EQ(grid.cell_text(1, c), picked);
        ++dropdowns;
        continue;
      }
      grid.setCurrentIndex(model->index(0, 0));
      double_click(grid.viewport(), centre);
      QTest::qWait(QApplication::doubleClickInterval() + 50);  // the window's timers run meanwhile
      EXPECT_NE(qobject_cast<QLineEdit*>(grid.open_editor_widget()), nullptr) << g.screen << " column " << c;
      grid.end_edit();
    }
  }
  EXPECT_GE(dropdowns, 3);  // the joints of the steel-pipe sheet piles, soil kinds, materials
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
      visit_every_box(*window_->page(window_->current_screen()));
    }
    window_->switch_screen(QStringLiteral("基本条件"));
    ui_.boxes.clear();
    EXPECT_EQ(save_and_read(), opened) << (fresh ? "new project" : "reference project");
    EXPECT_TRUE(ui_.boxes.empty()) << last_box();
  }
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

using krq::core::ProjectData;

// Every number box of every form screen: the caption beside it, the project field it
// means and the engine input that carries that field. A value typed into the box must
// arrive in that field and nowhere else in the project, and in that engine input at its
// own item, as the engine's own reader reads it (two values swapped inside one input
// file fail here).
struct Mapping {
  const char* screen;
  const char* box;
  const char* caption;  // stands in the box's name
  std::function<double&(ProjectData&)> real;
  std::function<int&(ProjectData&)> whole;
  std::string (*engine)(const ProjectData&);
  bool derived = false;  // the screen computes another value from it (R.W.L., the seismic coefficient)
  // The reference project with the choices that enable the box: 0 as shipped; 1 the
  // deflection-curve method, limit-state joint design with every check, an entered
  // R.W.L. and seismic coefficients, a given embedment depth, the displacement method of
  // the piles with the joint reduction; 2 Rowe's method; 3 a given virtual seabed under
  // the free earth support method; 4 sheet piles chosen freely from the library.
  int variant = 0;
  // Fields the screen sets together with the box's own (a single load factor stands for
  // both of its columns), put back before the rest of the project is compared.
  std::function<void(ProjectData& after, const ProjectData& before)> coupled = {};
};

// The reference project with the choices of a variant, saved where the window opens it.
fs::path variant_file(const fs::path& folder, int variant) {
  auto read = krq::core::OpenFile(fs::path(KRQ_SOURCE_DIR) / "data" / "sample.kq2", ProjectData{});
  EXPECT_TRUE(read.ok) << read.message;
  ProjectData p = read.data;
  if (variant == 1) {
    p.basic.jointDesignMethod = 2;
    p.basic.rwlMethod = 0;
    p.basic.seismicCoefMode = 0;
    p.basic.apparentCoefMethod = 0;
    p.sheetPile.method = 2;
    p.sheetPile.virtualSeabedMode = 1;
    p.sheetPile.embedDepthGiven = 1;
    p.sheetPile.embedDepth = -20;
    p.piles.limitChecks = {1, 1, 1, 1, 0};
    p.piles.method = 2;
    p.piles.jointReduction = 1;
  } else if (variant == 2) {
    p.sheetPile.method = 3;
  } else if (variant == 3) {
    p.sheetPile.virtualSeabedMode = 1;
  } else if (variant == 4) {
    p.sheetPile.kind = 3;
  }
  const fs::path file = folder / ("variant" + std::to_string(variant) + ".kq2");
  EXPECT_TRUE(krq::core::SaveFile(p, file).ok);
  return file;
}

// The five calculation inputs of a project as the engines themselves read them.
struct EngineInputs {
  krq::earth_pressure::doatsu_input doatsu;
  krq::embedment::neire_settings neire;
  krq::tie_member::hikae_input hikae;
  krq::stability::GoganInput gogan;
  krq::pile_reaction::pile_input zephal;
};

// The input of one engine (the one its writer `format` writes), read by that engine.
EngineInputs read_by_the_engine(const ProjectData& p, std::string (*format)(const ProjectData&),
                                const fs::path& folder) {
  using namespace krq::core;
  fs::remove_all(folder);
  fs::create_directories(folder);
  EngineInputs e;
  EXPECT_TRUE(write_calc_inputs(p, folder));
  if (format == format_doatsu_cal) e.doatsu = krq::earth_pressure::read_doatsu_cal(folder);
  if (format == format_neire_cal) krq::embedment::read_neire_cal(folder / "NEIRE.CAL", e.neire);
  if (format == format_hikae_cal) e.hikae = krq::tie_member::read_hikae_cal(folder / "HIKAE.CAL");
  if (format == format_gogan_cal) e.gogan = krq::stability::read_gogan_cal_file(folder / "GOGAN.CAL");
  if (format == format_zephal_cal) krq::pile_reaction::read_pile_input(folder / "ZEPHAL.CAL", e.zephal);
  return e;
}

// Where each box's value stands in what an engine read: its own item of its own line.
// Levels an engine turns into depths below its datum are read back with their sign
// turned, so that a change of the value shows as the same change here.
using EngineItem = std::function<double(const EngineInputs&)>;
const std::map<std::string, EngineItem>& engine_items() {
  using E = EngineInputs;
  static const std::map<std::string, EngineItem> items = {
      {"txt_gm1_13", [](const E& e) { return e.doatsu.ground_top; }},
      {"txt_gm1_1", [](const E& e) { return e.neire.sheet_pile_top_level; }},
      {"txt_gm1_14", [](const E& e) { return e.doatsu.deck_top; }},
      {"txt_gm1_15", [](const E& e) { return e.doatsu.deck_bottom; }},
      {"txt_gm1_16", [](const E& e) { return e.doatsu.deck_slab_width; }},
      {"txt_gm1_2", [](const E& e) { return e.doatsu.design_seabed; }},
      {"txt_gm1_3", [](const E& e) { return e.doatsu.seabed_inclination_deg; }},
      {"txt_gm1_17", [](const E& e) { return e.doatsu.lowest_level; }},
      {"txt_gm1_19", [](const E& e) { return e.zephal.g.sigma_ck; }},
      {"txt_gm1_11", [](const E& e) { return e.doatsu.surcharge_normal; }},
      {"txt_gm1_12", [](const E& e) { return e.doatsu.surcharge_seismic; }},
      {"txt_gm1_18", [](const E& e) { return e.doatsu.surcharge_start_x; }},
      {"txt_gm1_4", [](const E& e) { return e.doatsu.water_unit_weight; }},
      {"txt_gm1_5", [](const E& e) { return -e.gogan.s.hwl_depth; }},
      {"txt_gm1_6", [](const E& e) { return e.doatsu.lwl; }},
      {"txt_gm1_21", [](const E& e) { return e.doatsu.natural_angle_normal; }},
      {"txt_gm1_20", [](const E& e) { return e.doatsu.natural_angle_seismic; }},
      {"txt_gm1_9", [](const E& e) { return e.doatsu.default_failure_angle_normal; }},
      {"txt_gm1_10", [](const E& e) { return e.doatsu.default_failure_angle_seismic; }},
      {"txt_gm1_8", [](const E& e) { return e.doatsu.cohesion_reference_level; }},
      {"txt_gm2_1", [](const E& e) { return e.gogan.s.seismic_factors[0]; }},
      {"txt_gm2_2", [](const E& e) { return e.gogan.s.seismic_factors[1]; }},
      {"txt_gm2_3", [](const E& e) { return e.gogan.s.seismic_factors[2]; }},
      {"txt_gm1_7", [](const E& e) { return e.doatsu.rwl; }},
      {"txt_gm2_0", [](const E& e) { return e.doatsu.design_k; }},
      {"txt_gm2_4", [](const E& e) { return e.doatsu.apparent_k_given; }},
      {"txt_gm4_6", [](const E& e) { return e.neire.fes_safety[0]; }},
      {"txt_gm4_7", [](const E& e) { return e.neire.fes_safety[1]; }},
      {"txt_gm4_8", [](const E& e) { return e.neire.deflection_safety[0]; }},
      {"txt_gm4_9", [](const E& e) { return e.neire.deflection_safety[1]; }},
      {"txt_gm4_0", [](const E& e) { return e.doatsu.sheet_pile_position; }},
      {"txt_gm4_1", [](const E& e) { return e.neire.embedment_step; }},
      {"txt_gm4_2", [](const E& e) { return e.neire.rowe_subgrade; }},
      {"txt_gm4_3", [](const E& e) { return e.neire.tip_level; }},
      {"txt_gm4_4", [](const E& e) { return e.doatsu.virtual_seabed_normal; }},
      {"txt_gm4_5", [](const E& e) { return e.doatsu.virtual_seabed_seismic; }},
      {"txt_gm5_0", [](const E& e) { return e.neire.allowable_stress[0]; }},
      {"txt_gm5_1", [](const E& e) { return e.neire.allowable_stress[1]; }},
      {"txt_gm5_2", [](const E& e) { return e.neire.young_mantissa; }},
      {"txt_gm5_4", [](const E& e) { return e.neire.corrosion_rate[0]; }},
      {"txt_gm5_5", [](const E& e) { return e.neire.corrosion_rate[1]; }},
      {"txt_gm5_6", [](const E& e) { return e.neire.service_life; }},
      {"txt_gm5_7", [](const E& e) { return e.neire.added_reduction; }},
      {"txt_gm5_8", [](const E& e) { return e.neire.significant_digits; }},
      {"txt_gm6_0", [](const E& e) { return e.hikae.load_width; }},
      {"txt_gm6_1", [](const E& e) { return e.hikae.tie_rate; }},
      {"txt_gm6_2", [](const E& e) { return e.hikae.tie_years; }},
      {"txt_gm6_3", [](const E& e) { return e.hikae.wale_rate; }},
      {"txt_gm6_4", [](const E& e) { return e.hikae.wale_years; }},
      {"txt_gm7_2", [](const E& e) { return e.zephal.g.young_mantissa; }},
      {"txt_gm7_4", [](const E& e) { return e.gogan.s.pile_spacing; }},
      {"txt_gm7_6", [](const E& e) { return e.zephal.g.corrosion_rate; }},
      {"txt_gm7_5", [](const E& e) { return e.zephal.g.service_life; }},
      {"txt_gm7_0", [](const E& e) { return e.zephal.g.qu_divisor; }},
      {"txt_gm7_1", [](const E& e) { return e.zephal.g.tau; }},
      {"txt_gm7_8", [](const E& e) { return e.zephal.g.joint_reduction_rate; }},
      {"txt_gm12_0", [](const E& e) { return e.zephal.g.alpha[0]; }},
      {"txt_gm12_1", [](const E& e) { return e.zephal.g.alpha[1]; }},
      {"txt_gm13_6", [](const E& e) { return e.neire.subgrade_kh; }},
      {"txt_gm16_0", [](const E& e) { return e.zephal.limit.gamma_b[0]; }},
      {"txt_gm16_1", [](const E& e) { return e.zephal.limit.gamma_b[1]; }},
      {"txt_gm16_2", [](const E& e) { return e.zephal.limit.gamma_b[2]; }},
      {"txt_gm16_3", [](const E& e) { return e.zephal.limit.gamma_b[3]; }},
      {"txt_gm16_31", [](const E& e) { return e.zephal.limit.gamma_m; }},
      {"txt_gm16_29", [](const E& e) { return e.zephal.limit.gamma_i[0]; }},
      {"txt_gm16_30", [](const E& e) { return e.zephal.limit.gamma_i[1]; }},
      {"txt_gm16_4", [](const E& e) { return e.zephal.limit.gamma_f[0][0]; }},
      {"txt_gm16_5", [](const E& e) { return e.zephal.limit.gamma_f[0][1]; }},
      {"txt_gm16_6", [](const E& e) { return e.zephal.limit.gamma_f[1][0]; }},
      {"txt_gm16_7", [](const E& e) { return e.zephal.limit.gamma_f[1][1]; }},
      {"txt_gm16_8", [](const E& e) { return e.zephal.limit.gamma_f[2][0]; }},
      {"txt_gm16_9", [](const E& e) { return e.zephal.limit.gamma_f[2][1]; }},
      {"txt_gm16_10", [](const E& e) { return e.zephal.limit.gamma_f[3][0]; }},
      {"txt_gm16_32", [](const E& e) { return e.zephal.limit.gamma_f[4][0]; }},
      {"txt_gm16_33", [](const E& e) { return e.zephal.limit.gamma_f[5][0]; }},
      {"txt_gm16_34", [](const E& e) { return e.zephal.limit.gamma_f[5][1]; }},
      {"txt_gm16_35", [](const E& e) { return e.zephal.limit.gamma_f[6][0]; }},
      {"txt_gm16_36", [](const E& e) { return e.zephal.limit.gamma_f[6][1]; }},
  };
  return items;
}

// One load factor of a row whose single box stands for both cases.
std::function<void(ProjectData&, const ProjectData&)> both_columns(std::size_t row) {
  return [row](ProjectData& after, const ProjectData& before) {
    after.piles.gammaF[row][1] = before.piles.gammaF[row][1];
  };
}

std::function<double&(ProjectData&)> R(std::function<double&(ProjectData&)> f) { return f; }
std::function<int&(ProjectData&)> I(std::function<int&(ProjectData&)> f) { return f; }

// How often a value stands as one item of an engine input (items separated by commas or
// blanks, one or more to a line).
int items_of(const std::string& text, const std::string& value) {
  int n = 0;
  std::string item;
  for (char ch : text + "\n") {
    if (ch == ',' || ch == ' ' || ch == '\r' || ch == '\n') {
      if (item == value) ++n;
      item.clear();
    } else {
      item += ch;
    }
  }
  return n;
}

TEST_F(Refusals, AValueTypedUnderACaptionArrivesInItsFieldAndItsEngineInputOnly) {
  using namespace krq::core;
  const Mapping table[] = {
      {"基本条件", "txt_gm1_13", "地表面天端高", R([](ProjectData& p) -> double& { return p.basic.groundTopLevel; }), {}, format_doatsu_cal},
      {"基本条件", "txt_gm1_1", "矢板の天端高", R([](ProjectData& p) -> double& { return p.basic.sheetPileTopLevel; }), {}, format_neire_cal},
      {"基本条件", "txt_gm1_14", "棚天端高", R([](ProjectData& p) -> double& { return p.basic.deckTopLevel; }), {}, format_doatsu_cal},
      {"基本条件", "txt_gm1_15", "棚底面高", R([](ProjectData& p) -> double& { return p.basic.deckBottomLevel; }), {}, format_doatsu_cal},
      {"基本条件", "txt_gm1_16", "棚底版幅", R([](ProjectData& p) -> double& { return p.basic.deckSlabWidth; }), {}, format_doatsu_cal},
      {"基本条件", "txt_gm1_2", "設計海底面高", R([](ProjectData& p) -> double& { return p.basic.designSeabedLevel; }), {}, format_doatsu_cal},
      {"基本条件", "txt_gm1_3", "海底面の傾斜角", R([](ProjectData& p) -> double& { return p.basic.seabedSlopeAngle; }), {}, format_doatsu_cal},
      {"基本条件", "txt_gm1_17", "土圧計算範囲下限高", R([](ProjectData& p) -> double& { return p.basic.pressureLowerLimitLevel; }), {}, format_doatsu_cal},
      {"基本条件", "txt_gm1_19", "コンクリート基準強度", R([](ProjectData& p) -> double& { return p.basic.concreteStrength; }), {}, format_zephal_cal},
      {"基本条件", "txt_gm1_11", "上載荷重 常 時", R([](ProjectData& p) -> double& { return p.basic.surcharge[0][0]; }), {}, format_doatsu_cal},
      {"基本条件", "txt_gm1_12", "上載荷重 地震時", R([](ProjectData& p) -> double& { return p.basic.surcharge[1][0]; }), {}, format_doatsu_cal},
      {"基本条件", "txt_gm1_18", "上載荷重開始位置Ｘ座標", R([](ProjectData& p) -> double& { return p.basic.surchargeStartX[0]; }), {}, format_doatsu_cal},
      {"基本条件", "txt_gm1_4", "水の単位体積重量", R([](ProjectData& p) -> double& { return p.basic.waterUnitWeight; }), {}, format_doatsu_cal},
      {"基本条件", "txt_gm1_5", "Ｈ．Ｗ．Ｌ．", R([](ProjectData& p) -> double& { return p.basic.hwl; }), {}, format_gogan_cal, true},
      {"基本条件", "txt_gm1_6", "Ｌ．Ｗ．Ｌ．", R([](ProjectData& p) -> double& { return p.basic.lwl; }), {}, format_doatsu_cal, true},
      {"基本条件", "txt_gm1_21", "主働側自然崩壊角既定値 常 時", R([](ProjectData& p) -> double& { return p.basic.naturalFailureAngle[0]; }), {}, format_doatsu_cal},
      {"基本条件", "txt_gm1_20", "主働側自然崩壊角既定値 地震時", R([](ProjectData& p) -> double& { return p.basic.naturalFailureAngle[1]; }), {}, format_doatsu_cal},
      {"基本条件", "txt_gm1_9", "主働側崩壊角既定値 常 時", R([](ProjectData& p) -> double& { return p.basic.activeFailureAngle[0]; }), {}, format_doatsu_cal},
      {"基本条件", "txt_gm1_10", "主働側崩壊角既定値 地震時", R([](ProjectData& p) -> double& { return p.basic.activeFailureAngle[1]; }), {}, format_doatsu_cal},
      {"基本条件", "txt_gm1_8", "粘着基準高", R([](ProjectData& p) -> double& { return p.basic.cohesionDatumLevel; }), {}, format_doatsu_cal},
      {"基本条件", "txt_gm2_1", "地域別震度", R([](ProjectData& p) -> double& { return p.basic.seismicFactors[0]; }), {}, format_gogan_cal, true},
      {"基本条件", "txt_gm2_2", "地盤種別係数", R([](ProjectData& p) -> double& { return p.basic.seismicFactors[1]; }), {}, format_gogan_cal, true},
      {"基本条件", "txt_gm2_3", "重要度係数", R([](ProjectData& p) -> double& { return p.basic.seismicFactors[2]; }), {}, format_gogan_cal, true},
      {"前面矢板", "txt_gm4_6", "フリーアースサポート法) 常時", R([](ProjectData& p) -> double& { return p.sheetPile.fesSafety[0]; }), {}, format_neire_cal},
      {"前面矢板", "txt_gm4_7", "フリーアースサポート法) 地震時", R([](ProjectData& p) -> double& { return p.sheetPile.fesSafety[1]; }), {}, format_neire_cal},
      {"前面矢板", "txt_gm4_0", "棚前面からの距離", R([](ProjectData& p) -> double& { return p.sheetPile.position; }), {}, format_doatsu_cal},
      {"前面矢板", "txt_gm4_1", "根入れ長丸め単位", R([](ProjectData& p) -> double& { return p.sheetPile.embedRoundUnit; }), {}, format_neire_cal},
      {"前面矢板", "txt_gm5_0", "許容応力度・ヤング係数・腐食 常時", R([](ProjectData& p) -> double& { return p.sheetPile.allowableStress[0]; }), {}, format_neire_cal},
      {"前面矢板", "txt_gm5_1", "許容応力度・ヤング係数・腐食 地震時", R([](ProjectData& p) -> double& { return p.sheetPile.allowableStress[1]; }), {}, format_neire_cal},
      {"前面矢板", "txt_gm5_2", "ヤング係数(kN/mm2)", R([](ProjectData& p) -> double& { return p.sheetPile.youngModulus; }), {}, format_neire_cal},
      {"前面矢板", "txt_gm5_4", "海側", R([](ProjectData& p) -> double& { return p.sheetPile.corrosionRate[0]; }), {}, format_neire_cal},
      {"前面矢板", "txt_gm5_5", "陸側", R([](ProjectData& p) -> double& { return p.sheetPile.corrosionRate[1]; }), {}, format_neire_cal},
      {"前面矢板", "txt_gm5_6", "耐用年数", {}, I([](ProjectData& p) -> int& { return p.sheetPile.serviceYears; }), format_neire_cal},
      {"タイ材", "txt_gm6_0", "タイ材の負担幅", R([](ProjectData& p) -> double& { return p.tie.loadWidth; }), {}, format_hikae_cal},
      {"タイ材", "txt_gm6_1", "タイロッドの腐食 腐食速度", R([](ProjectData& p) -> double& { return p.tie.tieCorrosionRate; }), {}, format_hikae_cal},
      {"タイ材", "txt_gm6_2", "耐用年数", {}, I([](ProjectData& p) -> int& { return p.tie.tieServiceYears; }), format_hikae_cal},
      {"タイ材", "txt_gm6_3", "腹おこしの腐食 腐食速度", R([](ProjectData& p) -> double& { return p.tie.waleCorrosionRate; }), {}, format_hikae_cal},
      {"タイ材", "txt_gm6_4", "耐用年数", {}, I([](ProjectData& p) -> int& { return p.tie.waleServiceYears; }), format_hikae_cal},
      {"杭条件", "txt_gm7_2", "ヤング係数(kN/mm2)", R([](ProjectData& p) -> double& { return p.piles.youngModulus; }), {}, format_zephal_cal},
      {"杭条件", "txt_gm7_4", "杭の縦方向の間隔", R([](ProjectData& p) -> double& { return p.piles.rowSpacing; }), {}, format_gogan_cal},
      {"杭条件", "txt_gm7_6", "腐食速度", R([](ProjectData& p) -> double& { return p.piles.corrosionRate[2]; }), {}, format_zephal_cal},
      {"杭条件", "txt_gm7_5", "耐用年数", {}, I([](ProjectData& p) -> int& { return p.piles.serviceYears; }), format_zephal_cal},
      {"杭条件", "txt_gm7_0", "分母の値(X)", R([](ProjectData& p) -> double& { return p.piles.quDivisor; }), {}, format_zephal_cal},
      {"土質条件", "txt_gm12_0", "係数α 常時", R([](ProjectData& p) -> double& { return p.soil.alpha[0]; }), {}, format_zephal_cal},
      {"土質条件", "txt_gm12_1", "係数α 地震時", R([](ProjectData& p) -> double& { return p.soil.alpha[1]; }), {}, format_zephal_cal},
      {"土質条件", "txt_gm13_6", "地盤反力係数", R([](ProjectData& p) -> double& { return p.soil.subgradeKh; }), {}, format_neire_cal},
      {"前面矢板", "txt_gm5_7", "追加鋼矢板の低減率", R([](ProjectData& p) -> double& { return p.sheetPile.addedReduction; }), {}, format_neire_cal, false, 4},
      {"前面矢板", "txt_gm5_8", "有効桁数", {}, I([](ProjectData& p) -> int& { return p.sheetPile.sectionDigits; }), format_neire_cal, false, 4},
      {"杭条件", "txt_gm7_1", "負の周面摩擦力τ", R([](ProjectData& p) -> double& { return p.piles.negFrictionTau; }), {}, format_zephal_cal},
      // Boxes enabled only by another choice.
      {"基本条件", "txt_gm1_7", "Ｒ．Ｗ．Ｌ．", R([](ProjectData& p) -> double& { return p.basic.rwl; }), {}, format_doatsu_cal, true, 1},
      {"基本条件", "txt_gm2_0", "設計震度", R([](ProjectData& p) -> double& { return p.basic.designSeismicCoef; }), {}, format_doatsu_cal, true, 1},
      {"基本条件", "txt_gm2_4", "みかけの震度", R([](ProjectData& p) -> double& { return p.basic.apparentSeismicCoef; }), {}, format_doatsu_cal, true, 1},
      {"前面矢板", "txt_gm4_8", "たわみ曲線法) 常時", R([](ProjectData& p) -> double& { return p.sheetPile.deflectionSafety[0]; }), {}, format_neire_cal, false, 1},
      {"前面矢板", "txt_gm4_9", "たわみ曲線法) 地震時", R([](ProjectData& p) -> double& { return p.sheetPile.deflectionSafety[1]; }), {}, format_neire_cal, false, 1},
      {"前面矢板", "txt_gm4_4", "仮想海底面位置(m) 常時", R([](ProjectData& p) -> double& { return p.sheetPile.virtualSeabed[0]; }), {}, format_doatsu_cal, false, 3},
      {"前面矢板", "txt_gm4_5", "仮想海底面位置(m) 地震時", R([](ProjectData& p) -> double& { return p.sheetPile.virtualSeabed[1]; }), {}, format_doatsu_cal, false, 3},
      {"前面矢板", "txt_gm4_3", "根入れ長", R([](ProjectData& p) -> double& { return p.sheetPile.embedDepth; }), {}, format_neire_cal, false, 1},
      {"前面矢板", "txt_gm4_2", "地盤反力係数(MN/m3)", R([](ProjectData& p) -> double& { return p.sheetPile.roweSubgradeCoef; }), {}, format_neire_cal, false, 2},
      {"杭条件", "txt_gm16_0", "部材係数(γb)", R([](ProjectData& p) -> double& { return p.piles.gammaB[0]; }), {}, format_zephal_cal, false, 1},
      {"杭条件", "txt_gm16_1", "部材係数(γb)", R([](ProjectData& p) -> double& { return p.piles.gammaB[1]; }), {}, format_zephal_cal, false, 1},
      {"杭条件", "txt_gm16_2", "部材係数(γb)", R([](ProjectData& p) -> double& { return p.piles.gammaB[2]; }), {}, format_zephal_cal, false, 1},
      {"杭条件", "txt_gm16_3", "部材係数(γb)", R([](ProjectData& p) -> double& { return p.piles.gammaB[3]; }), {}, format_zephal_cal, false, 1},
      {"杭条件", "txt_gm16_31", "材料係数(γm)", R([](ProjectData& p) -> double& { return p.piles.gammaM; }), {}, format_zephal_cal, false, 1},
      {"杭条件", "txt_gm16_29", "構造物係数(γi) 常", R([](ProjectData& p) -> double& { return p.piles.gammaI[0]; }), {}, format_zephal_cal, false, 1},
      {"杭条件", "txt_gm16_30", "構造物係数(γi) 地震時", R([](ProjectData& p) -> double& { return p.piles.gammaI[1]; }), {}, format_zephal_cal, false, 1},
      {"杭条件", "txt_gm16_4", "土圧(水平力)", R([](ProjectData& p) -> double& { return p.piles.gammaF[0][0]; }), {}, format_zephal_cal, false, 1},
      {"杭条件", "txt_gm16_5", "土圧(水平力)", R([](ProjectData& p) -> double& { return p.piles.gammaF[0][1]; }), {}, format_zephal_cal, false, 1},
      {"杭条件", "txt_gm16_6", "土圧(鉛直力)", R([](ProjectData& p) -> double& { return p.piles.gammaF[1][0]; }), {}, format_zephal_cal, false, 1},
      {"杭条件", "txt_gm16_7", "土圧(鉛直力)", R([](ProjectData& p) -> double& { return p.piles.gammaF[1][1]; }), {}, format_zephal_cal, false, 1},
      {"杭条件", "txt_gm16_8", "上載荷重", R([](ProjectData& p) -> double& { return p.piles.gammaF[2][0]; }), {}, format_zephal_cal, false, 1},
      {"杭条件", "txt_gm16_9", "上載荷重", R([](ProjectData& p) -> double& { return p.piles.gammaF[2][1]; }), {}, format_zephal_cal, false, 1},
      {"杭条件", "txt_gm16_10", "地震時慣性力", R([](ProjectData& p) -> double& { return p.piles.gammaF[3][0]; }), {}, format_zephal_cal, false, 1, both_columns(3)},
      {"杭条件", "txt_gm16_32", "偶発荷重", R([](ProjectData& p) -> double& { return p.piles.gammaF[4][0]; }), {}, format_zephal_cal, false, 1, both_columns(4)},
      {"杭条件", "txt_gm16_33", "変動荷重", R([](ProjectData& p) -> double& { return p.piles.gammaF[5][0]; }), {}, format_zephal_cal, false, 1},
      {"杭条件", "txt_gm16_34", "変動荷重", R([](ProjectData& p) -> double& { return p.piles.gammaF[5][1]; }), {}, format_zephal_cal, false, 1},
      {"杭条件", "txt_gm16_35", "永久荷重", R([](ProjectData& p) -> double& { return p.piles.gammaF[6][0]; }), {}, format_zephal_cal, false, 1},
      {"杭条件", "txt_gm16_36", "永久荷重", R([](ProjectData& p) -> double& { return p.piles.gammaF[6][1]; }), {}, format_zephal_cal, false, 1},
      {"杭条件", "txt_gm7_8", "低減率(%)", R([](ProjectData& p) -> double& { return p.piles.jointReductionRate; }), {}, format_zephal_cal, false, 1},
  };
  // Boxes whose value reaches no engine input as typed, and why.
  const std::pair<const char*, const char*> not_carried[] = {
      // The power of ten beside the sheet pile's modulus is folded into the modulus.
      {"前面矢板", "txt_gm5_3"},
      // The pile's power of ten is never shown.
      {"杭条件", "txt_gm7_3"},
      // The reduction of arbitrary piles, a pile kind that is not calculated.
      {"杭条件", "txt_gm7_7"},
  };
  open_reference();
  // Every number box of every form screen stands in the table, or below with the reason
  // its value reaches no engine input as typed.
  {
    std::vector<std::string> missing;
    for (const char* key : kFormScreens) {
      window_->switch_screen(QString::fromUtf8(key));
      krq::win::ScreenPage& page = *window_->page(window_->current_screen());
      for (NumberBox* box : page.findChildren<NumberBox*>()) {
        const std::string name = box->objectName().toStdString();
        bool listed = false;
        for (const Mapping& m : table) listed = listed || (name == m.box && std::string(key) == m.screen);
        for (const auto& [screen, box_name] : not_carried) {
          listed = listed || (name == box_name && std::string(key) == screen);
        }
        if (!listed) missing.push_back(std::string(key) + " " + name + " " + box->field_name().toStdString());
      }
    }
    std::string all;
    for (const auto& m : missing) all += m + "\n";
    EXPECT_TRUE(missing.empty()) << all;
  }
  int k = 0;
  int variant = 0;
  // The project as opened: the engines read each typed value in it alone, the typed
  // values of the boxes before left out (a deck bottom typed away from the superstructure
  // is not what this table is about).
  ProjectData opened = window_->project();
  for (const Mapping& m : table) {
    ++k;
    if (m.variant != variant) {
      variant = m.variant;
      open_project(variant_file(work(), variant));
      opened = window_->project();
    }
    // The project as the screen stores it when nothing is typed.
    window_->switch_screen(QString::fromUtf8(m.screen));
    window_->switch_screen(QStringLiteral("模式図"));
    const ProjectData before = window_->project();
    window_->switch_screen(QString::fromUtf8(m.screen));
    krq::win::ScreenPage& page = *window_->page(window_->current_screen());
    NumberBox* box = page.findChild<NumberBox*>(QString::fromUtf8(m.box));
    ASSERT_NE(box, nullptr) << m.box;
    EXPECT_NE(box->field_name().indexOf(QString::fromUtf8(m.caption)), -1)
        << m.box << " " << box->field_name().toStdString();
    int tab = -1;
    for (int t = 0; t < page.inner_tabs()->count() && tab < 0; ++t) {
      if (page.inner_tabs()->frame(t)->isAncestorOf(box)) tab = t;
    }
    ASSERT_GE(tab, 0) << m.box;
    // A value of its own for every box, near the one held so that no rule between the
    // fields objects.
    const double typed = m.whole ? m.whole(const_cast<ProjectData&>(before)) + k
                                 : m.real(const_cast<ProjectData&>(before)) + 0.25 + 0.01 * k;
    const std::string text = FormatGeneral(typed);
    ui_.boxes.clear();
    type_and_leave(page, tab, box, QString::fromStdString(text));
    EXPECT_TRUE(ui_.boxes.empty()) << m.box << " " << last_box();
    window_->switch_screen(QStringLiteral("模式図"));  // stores the screen
    ProjectData after = window_->project();
    if (m.whole) {
      EXPECT_EQ(m.whole(after), static_cast<int>(typed)) << m.box;
      m.whole(after) = m.whole(const_cast<ProjectData&>(before));
    } else {
      EXPECT_DOUBLE_EQ(m.real(after), typed) << m.box;
      m.real(after) = m.real(const_cast<ProjectData&>(before));
    }
    if (m.coupled) m.coupled(after, before);
    if (m.derived) {
      after.basic.rwl = before.basic.rwl;
      after.basic.designSeismicCoef = before.basic.designSeismicCoef;
      after.basic.apparentSeismicCoef = before.basic.apparentSeismicCoef;
    }
    EXPECT_TRUE(after == before) << m.box << ": another field changed too";
    EXPECT_GT(items_of(m.engine(window_->project()), text), items_of(m.engine(before), text))
        << m.box << " " << text;
    // Read back by the engine's own reader, the value stands at the box's own item and
    // has moved by exactly what was typed over the value held.
    const auto item = engine_items().find(m.box);
    ASSERT_NE(item, engine_items().end()) << m.box << ": no engine item";
    const fs::path engines = work() / "engines";
    ProjectData alone = opened;
    if (m.whole) {
      m.whole(alone) = m.whole(window_->project());
    } else {
      m.real(alone) = m.real(window_->project());
    }
    const EngineInputs read_before = read_by_the_engine(opened, m.engine, engines);
    const EngineInputs read_after = read_by_the_engine(alone, m.engine, engines);
    const double held = m.whole ? m.whole(opened) : m.real(opened);
    const double now = m.whole ? m.whole(alone) : m.real(alone);
    EXPECT_NEAR(item->second(read_after) - item->second(read_before), now - held, 1e-9)
        << m.box << " " << text;
    EXPECT_NE(now, held) << m.box;
  }
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

// Every number column of every grid of the form screens, typed into its first row: the
// value reaches its engine at its own item, as the engine's reader reads it.
TEST_F(Refusals, AValueTypedIntoAGridCellArrivesAtItsOwnItemOfItsEngineInput) {
  using namespace krq::core;
  using E = EngineInputs;
  struct Column {
    const char* screen;
    int tab;
    std::function<InputGrid*(krq::win::ScreenPage&)> grid;
    int column;
    std::string (*engine)(const ProjectData&);
    EngineItem item;
  };
  auto forces = [](auto& p) { return static_cast<krq::win::BasicConditionsPage&>(p).ext_force_grid(0); };
  auto pipes = [](auto& p) { return static_cast<krq::win::FrontSheetPilePage&>(p).zovflg_kokan_yaita(); };
  auto land = [](auto& p) { return static_cast<krq::win::SoilConditionsPage&>(p).zovflg_dosou(0); };
  auto sea = [](auto& p) { return static_cast<krq::win::SoilConditionsPage&>(p).zovflg_dosou(1); };
  auto piles = [](auto& p) { return static_cast<krq::win::PileConditionsPage&>(p).zovflg_tana_kui_kokan(0); };
  auto joints = [](auto& p) { return static_cast<krq::win::PileConditionsPage&>(p).zovflg_tana_kui_kokan(1); };
  const Column columns[] = {
      {"基本条件", 4, forces, 2, format_gogan_cal, [](const E& e) { return e.gogan.forces[0][0].v; }},
      {"基本条件", 4, forces, 3, format_gogan_cal, [](const E& e) { return e.gogan.forces[0][0].x; }},
      {"基本条件", 4, forces, 4, format_gogan_cal, [](const E& e) { return e.gogan.forces[0][0].h; }},
      {"基本条件", 4, forces, 5, format_gogan_cal, [](const E& e) { return e.gogan.forces[0][0].y; }},
      {"前面矢板", 3, pipes, 1, format_neire_cal, [](const E& e) { return e.neire.pipes[0].diameter; }},
      {"前面矢板", 3, pipes, 2, format_neire_cal, [](const E& e) { return e.neire.pipes[0].thickness; }},
      {"前面矢板", 3, pipes, 5, format_neire_cal, [](const E& e) { return e.neire.pipes[0].i; }},
      {"前面矢板", 3, pipes, 6, format_neire_cal, [](const E& e) { return e.neire.pipes[0].z; }},
      {"前面矢板", 3, pipes, 7, format_neire_cal, [](const E& e) { return e.neire.pipes[0].area; }},
      {"土質条件", 0, land, 1, format_doatsu_cal, [](const E& e) { return e.doatsu.land_layers[0].top_level; }},
      {"土質条件", 0, land, 3, format_doatsu_cal, [](const E& e) { return e.doatsu.land_layers[0].gamma_t; }},
      {"土質条件", 0, land, 4, format_doatsu_cal, [](const E& e) { return e.doatsu.land_layers[0].gamma_sat; }},
      {"土質条件", 0, land, 5, format_doatsu_cal, [](const E& e) { return e.doatsu.land_layers[0].phi_deg; }},
      {"土質条件", 0, land, 10, format_doatsu_cal, [](const E& e) { return e.doatsu.land_layers[0].n_value; }},
      {"土質条件", 1, sea, 3, format_doatsu_cal, [](const E& e) { return e.doatsu.sea_layers[0].gamma_t; }},
      {"土質条件", 1, sea, 4, format_doatsu_cal, [](const E& e) { return e.doatsu.sea_layers[0].gamma_sat; }},
      {"土質条件", 1, sea, 5, format_doatsu_cal, [](const E& e) { return e.doatsu.sea_layers[0].phi_deg; }},
      {"杭条件", 2, piles, 2, format_zephal_cal, [](const E& e) { return e.zephal.nominal.rows[0].L; }},
      {"杭条件", 2, piles, 3, format_zephal_cal, [](const E& e) { return e.zephal.nominal.rows[0].D * 1000; }},
      {"杭条件", 2, piles, 4, format_zephal_cal, [](const E& e) { return e.zephal.nominal.rows[0].t1 * 1000; }},
      // The pile heads of the allowable-stress joint design.
      {"杭条件", 5, joints, 11, format_zephal_cal, [](const E& e) { return e.zephal.nominal.rows[0].embed_l; }},
      {"杭条件", 5, joints, 12, format_zephal_cal, [](const E& e) { return e.zephal.nominal.rows[0].push_h; }},
      {"杭条件", 5, joints, 14, format_zephal_cal, [](const E& e) { return e.zephal.nominal.rows[0].pull_h; }},
  };
  open_reference();
  int k = 0;
  for (const Column& col : columns) {
    ++k;
    // Each cell typed over the reference project alone.
    open_project(reference_);
    window_->switch_screen(QString::fromUtf8(col.screen));
    krq::win::ScreenPage& page = *window_->page(window_->current_screen());
    page.inner_tabs()->setCurrentIndex(col.tab);
    QApplication::processEvents();
    InputGrid& grid = *col.grid(page);
    const std::string where = std::string(col.screen) + " column " + std::to_string(col.column);
    ASSERT_TRUE(page.inner_tabs()->isTabEnabled(col.tab)) << where;
    ASSERT_FALSE(grid.cell_locked(1, col.column)) << where;
    ASSERT_FALSE(grid.isColumnHidden(col.column)) << where;
    window_->switch_screen(QStringLiteral("模式図"));
    const ProjectData before = window_->project();
    window_->switch_screen(QString::fromUtf8(col.screen));
    page.inner_tabs()->setCurrentIndex(col.tab);
    QApplication::processEvents();
    // A value just beside the one held, in the decimals the column shows.
    const QString format = grid.grid_model()->column(col.column).format;
    const bool decimals = format.contains(QLatin1Char('.'));
    const double held = grid.cell_number(1, col.column);
    const double typed = held + (decimals ? 0.5 : 1.0);
    ui_.boxes.clear();
    type_cell(grid, 1, col.column, QString::fromStdString(FormatGeneral(typed)));
    EXPECT_TRUE(ui_.boxes.empty()) << where << " " << last_box();
    window_->switch_screen(QStringLiteral("模式図"));  // stores the screen
    const fs::path engines = work() / "engines";
    const EngineInputs read_before = read_by_the_engine(before, col.engine, engines);
    const EngineInputs read_after = read_by_the_engine(window_->project(), col.engine, engines);
    // A level may reach an engine as a depth: the item moves by what was typed, either way.
    EXPECT_NEAR(std::fabs(col.item(read_after) - col.item(read_before)), std::fabs(typed - held), 1e-6)
        << where << " typed " << typed << " over " << held;
  }
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

// Every screen fits a 1366 x 768 screen with room for a task bar: nothing of the window
// demands more than that.
TEST_F(Refusals, EveryScreenFitsA1366By768Screen) {
  open_reference();
  for (const char* key : {"基本条件", "上部工", "前面矢板", "タイ材", "杭条件", "土質条件", "模式図"}) {
    window_->switch_screen(QString::fromUtf8(key));
    krq::win::ScreenPage* page = window_->page(window_->current_screen());
    const int tabs = page->inner_tabs() ? page->inner_tabs()->count() : 1;
    for (int t = 0; t < tabs; ++t) {
      if (page->inner_tabs()) page->inner_tabs()->setCurrentIndex(t);
      QApplication::processEvents();
      const QSize need = window_->minimumSizeHint().expandedTo(window_->minimumSize());
      EXPECT_LE(need.width(), 1366) << key << " " << t;
      EXPECT_LE(need.height(), 768 - 48) << key << " " << t;
    }
  }
}

}  // namespace
}  // namespace screens_test
