/*
 * Paints the explanatory pictures for the input pages, each on a white pixmap of the requested
 * size. One shows a cross-section with its named heights, the other a seismic case chosen by
 * index. Positions are fractions of the size, while arrowheads, level marks and fonts keep a fixed
 * size, so a very small picture gets crowded. Fills are painted before lines and labels, which
 * would otherwise be covered.
 */
#include "krq/screens/pictures.hpp"

#include <QPainter>
#include <cmath>
#include <QPainterPath>

namespace krq::win {

namespace {

// The head is built from the unit vector u along the line and its normal n: 7 pixels long and 7
// wide, with its tip at the end point.
void arrow(QPainter& p, QPointF from, QPointF to) {
  p.drawLine(from, to);
  const QPointF d = to - from;
  const double len = std::hypot(d.x(), d.y());
  // Start and end coincide: there is no direction, and the division below would be by zero.
  if (len <= 0) return;
  const QPointF u = d / len, n(-u.y(), u.x());
  QPolygonF head;
  head << to << to - u * 7 + n * 3.5 << to - u * 7 - n * 3.5;
  p.setBrush(p.pen().color());
  p.drawPolygon(head);
  // The brush is left empty, not restored, so a caller that fills shapes afterwards must set its
  // own again.
  p.setBrush(Qt::NoBrush);
}

// A dimension between two levels at x, labelled at its middle.
void level_mark(QPainter& p, double x, double y, const QString& text) {
  // A tick 12 pixels wide lies on the level, and a triangle stands on it with its tip at y; y
  // grows downward, so its base is 8 pixels higher. The triangle takes the painter's current
  // brush.
  p.drawLine(QPointF(x - 6, y), QPointF(x + 6, y));
  QPolygonF tri;
  tri << QPointF(x, y) << QPointF(x - 5, y - 8) << QPointF(x + 5, y - 8);
  p.drawPolygon(tri);
  p.drawText(QPointF(x + 8, y - 2), text);
}

// A new pixmap has undefined content until it is filled.
QPixmap blank(QSize size) {
  QPixmap pm(size);
  pm.fill(Qt::white);
  return pm;
}

}  // namespace

QPixmap section_heights_picture(QSize size) {
  QPixmap pm = blank(size);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f = p.font();
  f.setPointSizeF(8);
  p.setFont(f);
  const double w = size.width(), h = size.height();
  const double sx = w / 100.0, sy = h / 100.0;
  // Drawing is laid out on a 100 by 100 field. At 400 by 300 pixels P(30, 72) is (120, 216). The
  // level_mark helper takes pixels, so its calls scale by sx and sy themselves.
  auto P = [&](double x, double y) { return QPointF(x * sx, y * sy); };

  // Sea water, the front sheet pile, the deck on its piles and the backfill.
  const double sea_level = 30, seabed = 72, ground = 22, deck_top = 22, deck_bottom = 40;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(205, 228, 250));
  p.drawRect(QRectF(P(2, sea_level), P(30, seabed)));
  p.setBrush(QColor(232, 220, 190));
  QPolygonF soil;
  // The seabed falls from 72 at the wall to 76 at the left edge; the slope line drawn further down
  // uses the same two points.
  soil << P(30, ground) << P(98, ground) << P(98, 96) << P(2, 96) << P(2, seabed + 4) << P(30, seabed);
  p.drawPolygon(soil);
  p.setBrush(QColor(200, 200, 200));
  p.drawRect(QRectF(P(30, deck_top), P(62, deck_bottom)));  // the deck
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::black, 1.2));
  // The deck is outlined separately because its fill was painted without a pen.
  p.drawRect(QRectF(P(30, deck_top), P(62, deck_bottom)));
  p.setPen(QPen(Qt::black, 2.5));
  // Drawn after the deck so that the thick wall covers the deck's front edge. Its top at 16 is
  // repeated in the mark for ｂ, and both must change together.
  p.drawLine(P(30, 16), P(30, 90));  // front sheet pile, top above the deck bottom
  p.setPen(QPen(Qt::darkGray, 1.5));
  // Three piles run from the underside of the deck to 94, a little deeper than the wall's end at
  // 90.
  for (double x : {38.0, 48.0, 58.0}) p.drawLine(P(x, deck_bottom), P(x, 94));  // deck piles
  p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
  p.drawLine(P(2, sea_level), P(30, sea_level));

  p.setPen(QPen(Qt::black, 1));
  // With no brush the triangles of the level marks stay outlines.
  p.setBrush(Qt::NoBrush);
  level_mark(p, 70 * sx, ground * sy, QStringLiteral("ａ．地表面天端高"));
  level_mark(p, 22 * sx, 16 * sy, QStringLiteral("ｂ．矢板の天端高"));
  p.drawText(P(31, deck_top - 1), QStringLiteral("ｃ．棚天端高"));
  level_mark(p, 66 * sx, deck_bottom * sy, QStringLiteral("ｄ．棚底面高"));
  level_mark(p, 10 * sx, seabed * sy, QStringLiteral("ｆ．設計海底面高"));
  // e: the slab width between the front face and the back of the deck.
  p.drawLine(P(30, 46), P(62, 46));
  // Two arrows start at 46, halfway between 30 and 62, and so form one dimension line with a head
  // at each end.
  arrow(p, P(46, 46), P(30, 46));
  arrow(p, P(46, 46), P(62, 46));
  p.drawText(P(40, 51), QStringLiteral("ｅ．棚底版幅"));
  // g: the seabed slope, positive downward from the wall.
  p.drawLine(P(2, seabed + 4), P(30, seabed));
  p.drawText(P(4, seabed + 11), QStringLiteral("ｇ．海底面の傾斜角"));
  level_mark(p, 66 * sx, 88 * sy, QStringLiteral("土圧計算範囲下限高"));
  return pm;
}

// Index 0 and 1 share one drawing and differ only in the water level's name; index 2 shows the two
// pressure distributions. Other values return the plain white pixmap.
QPixmap seismic_handling_picture(int index, QSize size) {
  QPixmap pm = blank(size);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f = p.font();
  f.setPointSizeF(9);
  p.setFont(f);
  const double w = size.width(), h = size.height();
  if (index == 0 || index == 1) {
    // The wall, the water level named by the picture and the seismic coefficient above
    // and below it.
    const QString level = index == 0 ? QStringLiteral("Ｒ．Ｗ．Ｌ．") : QStringLiteral("Ｌ．Ｗ．Ｌ．");
    // The level at 42 % of the height separates the two zones: texts and arrows for the upper one
    // lie above it, those for the lower one below.
    const double wall = w * 0.35, y = h * 0.42;
    p.setBrush(QColor(232, 220, 190));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(wall, h * 0.12, w * 0.6, h * 0.8));
    p.setPen(QPen(Qt::black, 2.5));
    p.drawLine(QPointF(wall, h * 0.08), QPointF(wall, h * 0.95));
    p.setPen(QPen(Qt::blue, 1.5));
    p.drawLine(QPointF(wall, y), QPointF(w * 0.95, y));
    p.setPen(Qt::black);
    p.drawText(QPointF(w * 0.72, y - 5), level);
    p.drawText(QPointF(wall + 12, h * 0.27), QStringLiteral("上側：設計震度 k"));
    p.drawText(QPointF(wall + 12, h * 0.62),
               QStringLiteral("下側：みかけの震度 k' (方法1)"));
    p.drawText(QPointF(wall + 12, h * 0.72), QStringLiteral("　　　設計震度 k (方法2)"));
    // Each arrow runs 40 pixels to the left, from 10 behind the wall to 30 in front of it.
    for (double yy : {h * 0.22, h * 0.58}) arrow(p, QPointF(wall + 10, yy), QPointF(wall - 30, yy));
    return pm;
  }
  if (index == 2) {
    // Two intensity distributions on the back of the wall; the one more dangerous to the
    // structure is taken at each depth (the shaded envelope).
    const double x0 = w * 0.12, top = h * 0.1, bottom = h * 0.85;
    // Here t runs from 0 at the top to 1 at the bottom, and a and b are the distances from the
    // wall at both ends, as parts of the width.
    auto at = [&](double t, double a, double b) { return QPointF(x0 + (a + (b - a) * t) * w, top + t * (bottom - top)); };
    QPolygonF one, two, env;
    for (int i = 0; i <= 20; ++i) {
      const double t = i / 20.0;
      one << at(t, 0.0, 0.50);
      // The second curve starts further out but grows with the root of the depth. Halfway down it
      // is at about 0.32 against 0.25, at the bottom at 0.40 against 0.50, so the curves cross at
      // roughly 0.71 of the depth.
      two << QPointF(x0 + (0.12 + 0.28 * std::sqrt(t)) * w, top + t * (bottom - top));
    }
    env << QPointF(x0, top);
    // Points with the same i lie at the same depth, so comparing x is enough to find the outer
    // one. This holds only while both curves use the same 21 steps.
    for (int i = 0; i <= 20; ++i) env << (one[i].x() > two[i].x() ? one[i] : two[i]);
    env << QPointF(x0, bottom);
    p.setPen(Qt::NoPen);
    // The envelope is filled first so that both curves and the wall stay visible on top of it.
    p.setBrush(QColor(250, 225, 200));
    p.drawPolygon(env);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::darkGreen, 1.5, Qt::DashLine));
    p.drawPolyline(one);
    p.setPen(QPen(Qt::darkRed, 1.5, Qt::DotLine));
    p.drawPolyline(two);
    p.setPen(QPen(Qt::black, 2.5));
    p.drawLine(QPointF(x0, top - 6), QPointF(x0, bottom + 6));
    p.setPen(Qt::black);
    p.drawText(QPointF(x0 + w * 0.52, bottom), QStringLiteral("(式－１)"));
    p.drawText(QPointF(x0 + w * 0.42, h * 0.3), QStringLiteral("(式－２)"));
    p.drawText(QPointF(w * 0.05, h * 0.97), QStringLiteral("構造物に危険となる方の土圧分布をとる"));
    return pm;
  }
  return pm;
}

}  // namespace krq::win
