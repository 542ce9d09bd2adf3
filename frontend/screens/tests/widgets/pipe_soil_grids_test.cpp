// The steel-pipe sheet-pile grid and the soil grids as tables of cases.
#include <gtest/gtest.h>

#include "krq/core/value_checks.hpp"
#include "krq/screens/grids.hpp"
#include "widget_test_support.hpp"

namespace {

using krq::core::FrontSheetPile;
using krq::core::SoilLayerTable;
using krq::win::InputGrid;

QString u(const char* s) { return QString::fromUtf8(s); }

// Sets a cell as the engineer would: through the model, as an editor commits it.
void edit(InputGrid& g, int row, int column, const QString& text) {
  g.grid_model()->setData(g.grid_model()->index(row - 1, column), text, Qt::EditRole);
}

TEST(PipeSheetPileGrid, JointTextsAndCodesBothWays) {
  screens_test::app();
  struct Case {
    int code;
    const char* text;
    int stored;
  };
  const Case cases[] = {
      {1, "二港湾型(L-T型) [L-65×65×8]", 1},   {4, "二港湾型(L-T型) [L-75×75×9]", 4},
      {5, "二港湾型(L-T型) [L-100×75×10]", 5}, {2, "パイプ型(P-T型) [φ165.2×t9.0]", 2},
      {3, "パイプ型(P-P型) [φ165.2×t11.0]", 3}, {0, "継手有効間隔入力", 0},
      {9, "二港湾型(L-T型) [L-65×65×8]", 1},  // no text of its own: shown and stored as 1
  };
  for (const Case& c : cases) {
    FrontSheetPile p;
    p.pipeCount = 1;
    p.pipeJoint[0] = c.code;
    p.pipeDiameter[0] = 1000.25;
    p.pipeThickness[0] = 12.05;
    p.pipeJointSpacing[0] = 123.45;
    p.pipeI[0] = 123456.7;
    InputGrid g;
    krq::win::FillPipeSheetPileGrid(g, p);
    EXPECT_EQ(g.cell_text(1, 3), u(c.text)) << c.code;
    EXPECT_EQ(g.cell_locked(1, 4), c.code != 0) << c.code;  // spacing typed only for 0
    FrontSheetPile back = p;
    krq::win::ReadPipeSheetPileGrid(g, back);
    EXPECT_EQ(back.pipeJoint[0], c.stored) << c.code;
    EXPECT_EQ(back.pipeDiameter[0], 1000.25);
    EXPECT_EQ(back.pipeJointSpacing[0], 123.45);  // kept also where it is locked
    EXPECT_EQ(back.pipeI[0], 123456.7);
  }
  FrontSheetPile p;
  InputGrid g;
  krq::win::FillPipeSheetPileGrid(g, p);
  EXPECT_EQ(g.rows(), 11);
  EXPECT_EQ(g.columns(), 8);
  const QStringList list = g.grid_model()->column(3).list;
  ASSERT_EQ(list.size(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(list[i], u(krq::win::kJointTexts[i]));
}

TEST(PipeSheetPileGrid, RowsTakenPackedAndDropped) {
  screens_test::app();
  FrontSheetPile p;
  InputGrid g;
  krq::win::FillPipeSheetPileGrid(g, p);
  edit(g, 1, 1, u("800"));           // diameter without thickness: kept, marked
  edit(g, 2, 1, u("900"));
  edit(g, 2, 2, u("11.5"));          // an empty joint cell: stored as 1
  edit(g, 4, 1, u("1000"));          // row 3 left empty: dropped, row 4 packed
  edit(g, 4, 2, u("14"));
  edit(g, 4, 3, u("継手有効間隔入力"));
  edit(g, 4, 4, u("150"));
  EXPECT_TRUE(g.row_marked(1));
  EXPECT_FALSE(g.row_marked(2));
  EXPECT_FALSE(g.row_marked(3));
  krq::win::ReadPipeSheetPileGrid(g, p);
  ASSERT_EQ(p.pipeCount, 3);
  EXPECT_EQ(p.pipeDiameter[0], 800);
  EXPECT_EQ(p.pipeThickness[0], 0);
  EXPECT_EQ(p.pipeDiameter[1], 900);
  EXPECT_EQ(p.pipeJoint[1], 1);
  EXPECT_EQ(p.pipeJoint[2], 0);
  EXPECT_EQ(p.pipeJointSpacing[2], 150);
  EXPECT_EQ(p.pipeDiameter[3], 0);
  EXPECT_EQ(p.pipeJoint[3], 1);
  // An older table of seventeen rows gets seventeen grid rows and keeps them all.
  FrontSheetPile old;
  old.pipeCount = 17;
  for (int i = 0; i < 17; ++i) {
    old.pipeDiameter[static_cast<std::size_t>(i)] = 500 + i;
    old.pipeThickness[static_cast<std::size_t>(i)] = 9;
  }
  krq::win::FillPipeSheetPileGrid(g, old);
  EXPECT_EQ(g.rows(), 18);
  FrontSheetPile back;
  krq::win::ReadPipeSheetPileGrid(g, back);
  EXPECT_EQ(back, old);
}

SoilLayerTable one_layer(int kind, int method, int friction) {
  SoilLayerTable t;
  t.layerCount = 1;
  t.topLevel[0] = -1.234;
  t.soilKind[0] = kind;
  t.gammaT[0] = 18.0;
  t.gammaSat[0] = 19.5;
  t.phi[0] = 30.5;
  t.c0[0] = 12.5;
  t.cohesionGradient[0] = 1.5;
  t.negativeFriction[0] = friction;
  t.kMethod[0] = method;
  t.nValue[0] = 7.5;
  t.kh[0] = 3000.25;
  t.e0[0] = 2800.75;
  return t;
}

TEST(SoilGrid, TheReadBackBySoilKindAndKMethod) {
  screens_test::app();
  struct Case {
    const char* what;
    int kind, method, friction;
    double phi, c0, k, kh, e0;
    int stored_method, stored_friction;
  };
  const Case cases[] = {
      {"clay stores no friction angle", 1, 1, 1, 0, 12.5, 1.5, 3000.25, 0, 1, 1},
      {"sand stores no cohesion", 0, 1, 2, 30.5, 0, 0, 3000.25, 0, 1, 2},
      {"直接入力 keeps kh", 0, 1, 3, 30.5, 0, 0, 3000.25, 0, 1, 3},
      {"道示 E0→k keeps E0", 0, 5, 1, 30.5, 0, 0, 0, 2800.75, 5, 1},
      {"k=1500N keeps neither", 0, 2, 1, 30.5, 0, 0, 0, 0, 2, 1},
      {"粘土 qu→k keeps neither", 1, 6, 1, 0, 12.5, 1.5, 0, 0, 6, 1},
      {"friction code 0 shown 作用しない", 0, 1, 0, 30.5, 0, 0, 3000.25, 0, 1, 1},
      {"method 9 shown 直接入力", 0, 9, 1, 30.5, 0, 0, 3000.25, 0, 1, 1},
  };
  for (const Case& c : cases) {
    for (int grid_index : {0, 1, 2}) {
      InputGrid g;
      krq::win::FillSoilGrid(g, one_layer(c.kind, c.method, c.friction), grid_index);
      SoilLayerTable t;
      krq::win::ReadSoilGrid(g, t);
      ASSERT_EQ(t.layerCount, 1) << c.what;
      EXPECT_EQ(t.phi[0], c.phi) << c.what;
      EXPECT_EQ(t.c0[0], c.c0) << c.what;
      EXPECT_EQ(t.cohesionGradient[0], c.k) << c.what;
      EXPECT_EQ(t.kh[0], c.kh) << c.what;
      EXPECT_EQ(t.e0[0], c.e0) << c.what;
      EXPECT_EQ(t.kMethod[0], c.stored_method) << c.what;
      EXPECT_EQ(t.negativeFriction[0], c.stored_friction) << c.what;
      EXPECT_EQ(t.nValue[0], 7.5) << c.what;
      EXPECT_EQ(t.topLevel[0], -1.234) << c.what;
      // The passive grid hides columns 8 to 12 and still reads them.
      for (int col = 8; col <= 12; ++col) EXPECT_EQ(g.isColumnHidden(col), grid_index == 1);
    }
  }
}

TEST(SoilGrid, LockRulesDropDownsAndNewRows) {
  screens_test::app();
  InputGrid g;
  krq::win::FillSoilGrid(g, one_layer(0, 1, 1), 1);
  EXPECT_EQ(g.rows(), 16);
  EXPECT_EQ(g.columns(), 13);
  EXPECT_EQ(g.cell_text(1, 2), u("砂質土"));
  EXPECT_FALSE(g.cell_locked(1, 5));
  EXPECT_TRUE(g.cell_locked(1, 6));
  EXPECT_TRUE(g.cell_locked(1, 7));
  EXPECT_FALSE(g.cell_locked(1, 11));
  EXPECT_TRUE(g.cell_locked(1, 12));
  edit(g, 1, 2, u("粘性土"));
  edit(g, 1, 9, u("道示 E0→k"));
  EXPECT_TRUE(g.cell_locked(1, 5));
  EXPECT_FALSE(g.cell_locked(1, 6));
  EXPECT_TRUE(g.cell_locked(1, 11));
  EXPECT_FALSE(g.cell_locked(1, 12));
  EXPECT_EQ(g.grid_model()->column(8).list, QStringList({u("作用しない"), u("作用する"), u("支持層")}));
  EXPECT_EQ(g.grid_model()->column(9).list.size(), 6);
  // A row typed in new on the passive grid, and one without γsat: kept and marked, for
  // the check before a run to name. The empty row between is dropped.
  edit(g, 2, 1, u("-3"));
  edit(g, 2, 3, u("17"));
  edit(g, 2, 4, u("18"));
  edit(g, 2, 5, u("30"));
  edit(g, 4, 3, u("17"));
  EXPECT_FALSE(g.row_marked(2));
  EXPECT_TRUE(g.row_marked(4));
  SoilLayerTable t;
  krq::win::ReadSoilGrid(g, t);
  ASSERT_EQ(t.layerCount, 3);
  EXPECT_EQ(t.gammaT[2], 17);
  EXPECT_EQ(t.gammaSat[2], 0);
  EXPECT_EQ(t.topLevel[1], -3);
  EXPECT_EQ(t.negativeFriction[1], 1);
  EXPECT_EQ(t.kMethod[1], 1);
  EXPECT_EQ(t.nValue[1], 0);
  EXPECT_EQ(t.kh[1], 0);
  EXPECT_EQ(t.e0[1], 0);
  // An older table of 21 layers keeps them all.
  SoilLayerTable old;
  old.layerCount = 21;
  for (std::size_t i = 0; i < 21; ++i) {
    old.gammaT[i] = 18;
    old.gammaSat[i] = 19;
    old.topLevel[i] = -double(i);
  }
  krq::win::FillSoilGrid(g, old, 0);
  EXPECT_EQ(g.rows(), 22);
  SoilLayerTable back;
  krq::win::ReadSoilGrid(g, back);
  EXPECT_EQ(back, old);
}

// A soil row is marked on its grid exactly when the check before a run refuses it: each
// value at its limit and a step beyond, on both sides. The mark is compared with what
// the check before a run says of the row read back from the grid.
TEST(SoilGrid, ARowIsMarkedExactlyWhenTheCheckBeforeARunRefusesIt) {
  screens_test::app();
  struct Case {
    const char* kind;    // the soil kind typed
    const char* method;  // the K method typed
    int column;
    const char* typed;
    bool refused;
  };
  const Case cases[] = {
      // γt: a weight greater than 0.
      {"砂質土", "直接入力", 3, "0", true},
      {"砂質土", "直接入力", 3, "0.001", false},
      {"砂質土", "直接入力", 3, "-1", true},
      // γsat: heavier than water, 10 kN/m3 refused.
      {"砂質土", "直接入力", 4, "10", true},
      {"砂質土", "直接入力", 4, "10.001", false},
      {"砂質土", "直接入力", 4, "9.999", true},
      {"粘性土", "直接入力", 4, "10", true},
      {"粘性土", "直接入力", 4, "10.001", false},
      {"砂質土", "直接入力", 4, "0", true},
      // φ of a sand: above 0 and below 90; a clay has none to check.
      {"砂質土", "直接入力", 5, "0", true},
      {"砂質土", "直接入力", 5, "0.1", false},
      {"砂質土", "直接入力", 5, "89.9", false},
      {"砂質土", "直接入力", 5, "90", true},
      {"粘性土", "直接入力", 5, "", false},
      // C0 of a clay: 0 or more.
      {"粘性土", "直接入力", 6, "0", false},
      {"粘性土", "直接入力", 6, "-0.001", true},
      // N, kh under 直接入力 and E0 under 道示 E0→k: 0 or more.
      {"砂質土", "直接入力", 10, "0", false},
      {"砂質土", "直接入力", 10, "-0.1", true},
      {"砂質土", "直接入力", 11, "0", false},
      {"砂質土", "直接入力", 11, "-0.1", true},
      {"砂質土", "道示 E0→k", 12, "0", false},
      {"砂質土", "道示 E0→k", 12, "-0.1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.method + " column " + std::to_string(c.column) +
                 " = \"" + c.typed + "\"");
    InputGrid g;
    krq::win::FillSoilGrid(g, SoilLayerTable{}, 0);
    // A sound row: every cell its kind and method use, then the one value of the case.
    edit(g, 1, 1, u("-2"));
    edit(g, 1, 2, u(c.kind));
    edit(g, 1, 9, u(c.method));
    edit(g, 1, 3, u("18"));
    edit(g, 1, 4, u("20"));
    if (std::string(c.kind) == "砂質土") edit(g, 1, 5, u("30"));
    if (std::string(c.kind) == "粘性土") edit(g, 1, 6, u("40"));
    edit(g, 1, 10, u("8"));
    if (std::string(c.method) == "直接入力") edit(g, 1, 11, u("3000"));
    if (std::string(c.method) == "道示 E0→k") edit(g, 1, 12, u("2800"));
    edit(g, 1, c.column, u(c.typed));
    EXPECT_EQ(g.row_marked(1), c.refused);
    SoilLayerTable t;
    krq::win::ReadSoilGrid(g, t);
    ASSERT_EQ(t.layerCount, 1);
    krq::core::ProjectData p;
    p.soil.soil1 = t;
    bool named = false;
    for (const auto& r : krq::core::value_refusals(p)) {
      if (r.rfind("土質条件 主働側 1行目", 0) == 0) named = true;
    }
    EXPECT_EQ(named, c.refused);
  }
}

}  // namespace
