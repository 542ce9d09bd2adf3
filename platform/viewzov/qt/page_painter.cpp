/*
 * Draws laid-out pages with QPainter, the same way for a raster image and for a PDF. render_page
 * and write_pdf each set up a painter and call paint_page, which draws the headings, then figures,
 * then grid text, then the page number. Positions stay in page millimetres and become device
 * pixels through Mm at the drawing calls, so the two outputs differ only in the scale passed in.
 * Line breaks and page breaks are already settled in the Document, which is only read here.
 */
#include "page_painter.hpp"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>

#include <cmath>

#include "krq/platform/cp932.hpp"
#include "krq/viewzov/figure_draw.hpp"
#include "krq/viewzov/text.hpp"

namespace krq::viewzov {

namespace {

// The type size of the grid's text: a little under the 4 mm cell, so that lines stay apart,
// while a character's advance stays close enough to its columns for text extraction to see
// one word.
constexpr double text_em_mm = 3.8;
constexpr double form_name_em_mm = 2.6;
constexpr double script_scale = 0.6;  // raised and lowered characters
// Leaves 0.8 mm of the 4 mm cell below the baseline for descenders.
constexpr double baseline_from_cell_top_mm = 3.2;

QFont font_mm(double em_mm, double px_per_mm) {
  QFont f(QString::fromLatin1(page_font_family));
  f.setStyleHint(QFont::Monospace);
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(em_mm * px_per_mm))));
  f.setKerning(false);
  return f;
}

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Millimetres to device pixels; k is pixels per millimetre.
struct Mm {
  double k;
  double operator()(double mm) const { return mm * k; }
  QPointF operator()(MmPoint p) const { return {p.x * k, p.y * k}; }
};

// The grid's type in its two sizes, with its metrics, made once a page.
struct GridFont {
  // The fonts must stay declared before the metrics: members are initialised in this order, and
  // the metrics are built from the fonts.
  QFont full, script;
  QFontMetricsF full_metrics, script_metrics;
  double em_mm;
  GridFont(double em, double px_per_mm)
      : full(font_mm(em, px_per_mm)),
        script(font_mm(em * script_scale, px_per_mm)),
        full_metrics(full),
        script_metrics(script),
        em_mm(em) {}
};

void paint_grid_text(QPainter& p, const PlacedText& t, const GridFont& font, const Mm& mm) {
  p.setPen(t.style == TextStyle::form_name ? QColor(128, 128, 128) : QColor(Qt::black));
  const double baseline = grid_top_mm + t.line * cell_height_mm + baseline_from_cell_top_mm;
  // The font is set only when the size changes between full and script; the pointer refers to
  // members of font, which outlive the loop.
  const QFont* current = nullptr;
  for (const Glyph& g : lay_out_print_text(t.cp932, t.column, grid_columns)) {
    const bool small = g.shift != Shift::none;
    const QFont& f = small ? font.script : font.full;
    if (current != &f) {
      p.setFont(f);
      current = &f;
    }
    const QString text = qs(g.utf8);
    // A full-size character narrower than its cell is centred too; for a wider one the half
    // difference is negative, and the maximum holds it at the left edge so that it spills only to
    // the right.
    const double advance = (small ? font.script_metrics : font.full_metrics).horizontalAdvance(text);
    const double cell = mm(g.width * cell_width_mm);
    const double left = mm(grid_left_mm + g.column * cell_width_mm);
    // Full-size characters start at their cell's left edge; small ones are centred in it.
    const double x = small ? left + (cell - advance) / 2 : left + std::max(0.0, (cell - advance) / 2);
    double base = baseline;
    // y grows downward, so raising subtracts: 0.38 of a 3.8 mm em is about 1.4 mm up.
    if (g.shift == Shift::raised) base -= font.em_mm * 0.38;
    if (g.shift == Shift::lowered) base += font.em_mm * 0.12;
    p.drawText(QPointF(x, mm(base)), text);
  }
}

Qt::PenStyle pen_style(LineStyle s) {
  switch (s) {
    case LineStyle::dashed: return Qt::DashLine;
    case LineStyle::dotted: return Qt::DotLine;
    case LineStyle::dash_dot: return Qt::DashDotLine;
    default: return Qt::SolidLine;
  }
}

// The outer save and restore keep the clip, pen and brush from reaching the text painted
// afterwards; both ways out must restore.
void paint_figure(QPainter& p, const PlacedFigure& f, const Mm& mm) {
  const double top = grid_top_mm + f.line * cell_height_mm;
  const QRectF box(mm(grid_left_mm), mm(top), mm(figure_box_columns * cell_width_mm),
                   mm(f.lines * cell_height_mm));
  p.save();
  if (!f.figure) {
    p.setPen(QPen(Qt::black, mm(0.3)));
    p.setBrush(Qt::NoBrush);
    // Drawn 0.5 mm inside the box, so the whole 0.3 mm stroke stays within it.
    p.drawRect(box.adjusted(mm(0.5), mm(0.5), -mm(0.5), -mm(0.5)));
    p.setFont(font_mm(text_em_mm, mm.k));
    p.drawText(box, Qt::AlignCenter,
               QStringLiteral("図 ") + qs(krq::platform::to_utf8(f.missing_name)) +
                   QStringLiteral(" がありません"));
    p.restore();
    return;
  }
  p.setClipRect(box);
  const FigureDrawing d = draw_figure(*f.figure, grid_left_mm, top, f.lines);
  for (const FigureLine& l : d.lines) {
    // At least half a pixel wide, so thin lines stay visible at low resolution: 0.1 mm at 4 px/mm
    // would be 0.4. Flat caps keep line ends and dashes from growing by the pen width.
    QPen pen(Qt::black, std::max(0.5, mm(l.width_mm)), pen_style(l.style), Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(mm(l.from), mm(l.to));
  }
  // Without a pen the triangles keep their exact outline; text is drawn with the pen, so it is set
  // again before the glyphs.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  for (const FigureTriangle& t : d.triangles) {
    const QPointF pts[3] = {mm(t.a), mm(t.b), mm(t.c)};
    p.drawPolygon(pts, 3);
  }
  p.setPen(Qt::black);
  for (const FigureGlyph& g : d.glyphs) {
    double em = g.height_mm;
    double raise = 0.0;
    if (g.shift == Shift::raised) {
      em *= script_scale;
      raise = g.height_mm * 0.4;
    } else if (g.shift == Shift::lowered) {
      em *= script_scale;
      raise = -g.height_mm * 0.15;
    }
    const QFont font = font_mm(em, mm.k);
    const QString text = qs(g.utf8);
    const double natural = QFontMetricsF(font).horizontalAdvance(text);
    // Each glyph has its own transform, which would otherwise add up from one to the next.
    p.save();
    p.translate(mm(g.baseline));
    // QPainter turns clockwise for positive angles, hence the minus. Translating first makes the
    // baseline start the pivot, and the raise below then runs across the turned text.
    p.rotate(-g.angle);
    // The character fills the width the figure gives it.
    const double want = mm(g.width_mm) * (g.shift == Shift::none ? 1.0 : script_scale);
    // Only the width is stretched: 20 px wanted over 16 natural gives 1.25. A character without
    // advance is left unscaled to avoid dividing by zero.
    if (natural > 0.0) p.scale(want / natural, 1.0);
    p.setFont(font);
    p.drawText(QPointF(0.0, -mm(raise)), text);
    p.restore();
  }
  p.restore();
}

}  // namespace

// An index out of range paints nothing. The page's chapter index is used unchecked and must be
// valid.
void paint_page(QPainter& p, const Document& doc, int index, double px_per_mm) {
  if (index < 0 || index >= static_cast<int>(doc.pages.size())) return;
  const Mm mm{px_per_mm};
  const Page& page = doc.pages[static_cast<std::size_t>(index)];
  const ChapterInfo& chapter = doc.chapters[static_cast<std::size_t>(page.chapter)];
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setPen(Qt::black);

  // Above the grid: the chapter title, then the project title and the date line's numbers.
  // A damaged chapter's overlong title is cut short rather than run off the paper.
  const double grid_width = mm(grid_columns * cell_width_mm);
  p.setFont(font_mm(4.2, px_per_mm));
  p.drawText(QPointF(mm(grid_left_mm), mm(8.5)),
             QFontMetricsF(p.font()).elidedText(qs(chapter.title), Qt::ElideRight, grid_width));
  p.setFont(font_mm(3.0, px_per_mm));
  const QString numbers = qs(chapter.date_numbers);
  const double numbers_width = QFontMetricsF(p.font()).horizontalAdvance(numbers);
  // The project title gets the width the numbers leave, less a 4 mm gap; the numbers end at the
  // grid's right edge, 197 mm.
  p.drawText(QPointF(mm(grid_left_mm), mm(14.0)),
             QFontMetricsF(p.font()).elidedText(qs(chapter.date.title), Qt::ElideRight,
                                                grid_width - numbers_width - mm(4.0)));
  p.drawText(QPointF(mm(grid_left_mm + grid_columns * cell_width_mm) - numbers_width, mm(14.0)),
             numbers);

  // Figures go first so that grid text lies on top of them.
  for (const PlacedFigure& f : page.figures) paint_figure(p, f, mm);
  const GridFont text_font(text_em_mm, px_per_mm);
  const GridFont name_font(form_name_em_mm, px_per_mm);
  for (const PlacedText& t : page.texts) {
    paint_grid_text(p, t, t.style == TextStyle::form_name ? name_font : text_font, mm);
  }

  // Below the grid: the page number in the report.
  p.setPen(Qt::black);
  p.setFont(font_mm(3.0, px_per_mm));
  // Counted through the whole document, not per chapter; the baseline is at 17 + 268 + 6 = 291 mm.
  const QString number = QStringLiteral("- %1 -").arg(index + 1);
  const double w = QFontMetricsF(p.font()).horizontalAdvance(number);
  p.drawText(QPointF(mm(page_width_mm / 2) - w / 2,
                     mm(grid_top_mm + grid_lines * cell_height_mm + 6.0)),
             number);
  p.restore();
}

QImage render_page(const Document& doc, int index, double px_per_mm) {
  QImage img(static_cast<int>(std::lround(page_width_mm * px_per_mm)),
             static_cast<int>(std::lround(page_height_mm * px_per_mm)), QImage::Format_RGB32);
  // A new QImage holds undefined pixels until filled.
  img.fill(Qt::white);
  QPainter p(&img);
  paint_page(p, doc, index, px_per_mm);
  p.end();
  return img;
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failure leaves
// an earlier report as it was.
bool write_pdf(const Document& doc, const QString& path) {
  // The saved file would replace the file a symbolic link points at, wherever that is: a
  // report is never written through a link.
  if (QFileInfo(path).isSymLink()) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  {
    // This block ends the painter and the PDF writer before the commit.
    constexpr int dpi = 600;
    QPdfWriter pdf(&file);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // With no margins the origin is the paper's corner, as the page geometry expects.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(dpi);
    pdf.setCreator(QStringLiteral("VIEWZOV"));
    if (!doc.chapters.empty()) pdf.setTitle(qs(doc.chapters.front().date.title));
    QPainter p;
    if (!p.begin(&pdf)) {
      file.cancelWriting();
      return false;
    }
    for (int i = 0; i < static_cast<int>(doc.pages.size()); ++i) {
      // The writer starts with its first page open, so only later ones need newPage.
      if (i > 0 && !pdf.newPage()) {
        p.end();
        file.cancelWriting();
        return false;
      }
      paint_page(p, doc, i, dpi / 25.4);
    }
    if (!p.end()) {
      file.cancelWriting();
      return false;
    }
  }
  return file.commit();
}

}  // namespace krq::viewzov
