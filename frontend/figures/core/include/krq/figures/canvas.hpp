// The small drawing surface every figure draws on: a black picture in pixel units with a
// current colour, a copy or exclusive-or pen, three line styles, one-pixel lines,
// circles, and texts placed by their top-left corner. Positions are doubles; lines are
// clipped to the picture and texts wholly outside it are skipped, so a strongly zoomed
// view never draws (or loops over) what cannot be seen. The Qt canvas paints into an
// image; the recording canvas keeps the list of what was drawn for the tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace krq::figures {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kCyan{0, 255, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kMagenta{255, 0, 255};
inline constexpr Rgb kGrey{128, 128, 128};

enum class PenMode { copy, exclusive_or };
enum class LineStyle { solid, dotted, dash_dot };

class Canvas {
 public:
  virtual ~Canvas() = default;
  // Inner size in pixels.
  virtual double width() const = 0;
  virtual double height() const = 0;

  // Fills the picture with black; colour white, copy pen and solid lines again.
  void clear();
  void set_colour(Rgb colour) { colour_ = colour; }
  void set_pen_mode(PenMode mode) { pen_ = mode; }
  void set_line_style(LineStyle style) { style_ = style; }
  Rgb colour() const { return colour_; }
  PenMode pen_mode() const { return pen_; }
  LineStyle line_style() const { return style_; }

  void line(double x1, double y1, double x2, double y2);
  void circle(double x, double y, double radius);
  // A text (UTF-8) with its top-left corner at (x, y), in the current colour on a
  // transparent background. Its box is CharHeight high and CWidth wide.
  void text(double x, double y, std::string_view text);

 protected:
  virtual void do_clear() = 0;
  virtual void do_line(double x1, double y1, double x2, double y2) = 0;
  virtual void do_circle(double x, double y, double radius) = 0;
  virtual void do_text(double x, double y, std::string_view text) = 0;

 private:
  Rgb colour_ = kWhite;
  PenMode pen_ = PenMode::copy;
  LineStyle style_ = LineStyle::solid;
};

// What a recording canvas keeps of one drawing call.
struct DrawnItem {
  enum class Kind { clear, line, circle, text };
  Kind kind = Kind::line;
  Rgb colour;
  PenMode pen = PenMode::copy;
  LineStyle style = LineStyle::solid;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // circle: centre (x1, y1), radius x2
  std::string text;
};

class RecordingCanvas : public Canvas {
 public:
  RecordingCanvas(double width, double height) : width_(width), height_(height) {}
  double width() const override { return width_; }
  double height() const override { return height_; }
  std::vector<DrawnItem> items;

  // Items of one kind, in drawing order.
  std::vector<DrawnItem> of_kind(DrawnItem::Kind kind) const;
  // The texts in drawing order.
  std::vector<std::string> texts() const;

 protected:
  void do_clear() override;
  void do_line(double x1, double y1, double x2, double y2) override;
  void do_circle(double x, double y, double radius) override;
  void do_text(double x, double y, std::string_view text) override;

 private:
  DrawnItem item(DrawnItem::Kind kind) const;
  double width_;
  double height_;
};

}  // namespace krq::figures
