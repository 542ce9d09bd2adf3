#include "krq/figures/image_canvas.hpp"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "krq/figures/view.hpp"

namespace krq::figures {

namespace {

QColor qcolour(Rgb c) { return QColor(c.r, c.g, c.b); }

Qt::PenStyle qstyle(LineStyle s) {
  switch (s) {
    case LineStyle::dotted: return Qt::DotLine;
    case LineStyle::dash_dot: return Qt::DashDotLine;
    default: return Qt::SolidLine;
  }
}

int mouse_button(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

int mouse_buttons(Qt::MouseButtons b) {
  int set = 0;
  if (b & Qt::LeftButton) set |= 1;
  if (b & Qt::RightButton) set |= 2;
  if (b & Qt::MiddleButton) set |= 4;
  return set;
}

}  // namespace

int ScreenCharHeight() {
  double dpi = 96;
  if (const QScreen* s = QGuiApplication::primaryScreen()) dpi = s->logicalDotsPerInchX();
  return static_cast<int>(std::nearbyint(180 * dpi / 1440));
}

ImageCanvas::ImageCanvas(int width, int height)
    : image_(std::max(1, width), std::max(1, height), QImage::Format_RGB32) {
  image_.fill(Qt::black);
}

void ImageCanvas::do_clear() { image_.fill(Qt::black); }

void ImageCanvas::do_line(double x1, double y1, double x2, double y2) {
  QPainter p(&image_);
  if (pen_mode() == PenMode::exclusive_or)
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  QPen pen(qcolour(colour()));
  pen.setWidth(1);
  pen.setStyle(qstyle(line_style()));
  pen.setCapStyle(Qt::SquareCap);
  p.setPen(pen);
  p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void ImageCanvas::do_circle(double x, double y, double radius) {
  QPainter p(&image_);
  if (pen_mode() == PenMode::exclusive_or)
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.setPen(QPen(qcolour(colour()), 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(x, y), radius, radius);
}

void ImageCanvas::do_text(double x, double y, std::string_view text) {
  QPainter p(&image_);
  QFont font(QStringLiteral("IPAGothic"));
  font.setPixelSize(CharHeight());
  font.setStyleStrategy(QFont::NoAntialias);
  p.setFont(font);
  p.setPen(qcolour(colour()));
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  p.drawText(QRectF(x, y, 4000, CharHeight()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
             s);
}

CanvasWidget::CanvasWidget(int width, int height, QWidget* parent)
    : QWidget(parent), canvas_(width, height) {
  setFixedSize(width, height);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

void CanvasWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, canvas_.image());
}

void CanvasWidget::mousePressEvent(QMouseEvent* e) {
  if (on_press) on_press(mouse_button(e->button()), e->position().x(), e->position().y());
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* e) {
  if (on_move) on_move(mouse_buttons(e->buttons()), e->position().x(), e->position().y());
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (on_release) on_release(mouse_button(e->button()), e->position().x(), e->position().y());
}

}  // namespace krq::figures
