// The figures' canvas on the screen: a widget that shows an image kept between paints.
// The figures draw into the image through the Canvas interface; a paint only shows it.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "krq/figures/canvas.hpp"

namespace krq::figures {

// A Canvas painting into a QImage (black background, one-pixel lines, no antialiasing;
// texts in IPAGothic at CharHeight pixels, placed by their top-left corner).
class ImageCanvas : public Canvas {
 public:
  ImageCanvas(int width, int height);
  double width() const override { return image_.width(); }
  double height() const override { return image_.height(); }
  const QImage& image() const { return image_; }

 protected:
  void do_clear() override;
  void do_line(double x1, double y1, double x2, double y2) override;
  void do_circle(double x, double y, double radius) override;
  void do_text(double x, double y, std::string_view text) override;

 private:
  QImage image_;
};

// A picture box of fixed inner size: shows its canvas's image and reports the mouse in
// canvas pixels (button 1 left, 2 right, 4 middle, as a set for moves).
class CanvasWidget : public QWidget {
  Q_OBJECT
 public:
  CanvasWidget(int width, int height, QWidget* parent = nullptr);
  ImageCanvas& canvas() { return canvas_; }
  const QImage& image() const { return canvas_.image(); }
  // Shows what was drawn since (an expose shows the kept image as it is).
  void show_drawing() { update(); }

  std::function<void(int button, double x, double y)> on_press;
  std::function<void(int buttons, double x, double y)> on_move;
  std::function<void(int button, double x, double y)> on_release;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  ImageCanvas canvas_;
};

// The character height of the figure texts for this screen: 180 twips, that is the
// logical dots per inch / 8, rounded (12 at 96 dpi).
int ScreenCharHeight();

}  // namespace krq::figures
