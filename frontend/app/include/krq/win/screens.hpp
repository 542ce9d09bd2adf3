// The seven input screens of the main window behind one small interface: the window
// switches between them and asks the shown one to fill itself from the project data or
// to store its controls back. The screens themselves implement these movers.
#pragma once

#include <QString>
#include <QWidget>
#include <array>

namespace krq::core {
struct ProjectData;
}

namespace krq::win {

// Screen numbers: 1 basic conditions, 2 front sheet pile, 3 tie member, 4 pile
// conditions, 5 superstructure editor, 6 soil conditions, 7 schematic figure. The keys
// are the buttons of the screen-selector toolbar and the argument of Disp_Tab.
inline constexpr int kScreenCount = 7;
QString screen_key(int screen);         // "" outside 1..7
int screen_number(const QString& key);  // 0 when the key is none of the seven

// The toolbar's order of the screen buttons (the menu items follow it too).
inline constexpr std::array<int, kScreenCount> kToolbarScreenOrder = {1, 5, 2, 3, 4, 6, 7};

enum class ViewCommand { zoom_in, zoom_out, whole, redraw };

class ScreenPage : public QWidget {
  Q_OBJECT
 public:
  explicit ScreenPage(QWidget* parent = nullptr) : QWidget(parent) {}
  // Fills the controls from the project data; changes no field.
  virtual void fill_from_data(const core::ProjectData& /*data*/) {}
  // Stores the controls into the project data (the screens with no controls of their
  // own, the superstructure editor and the schematic figure, store nothing).
  virtual void store_to_data(core::ProjectData& /*data*/) {}
  // Forgets hints shown, edit steps and re-entry guards: a project has been replaced.
  virtual void reset_transient_state() {}
  // Enables the controls that a freshly opened project may use.
  virtual void reset_edit_controls() {}
  // Zoom and redraw of the figures; the form screens ignore them.
  virtual void view_command(ViewCommand /*command*/) {}
  // Refills the sheet-pile section list after the added sections changed.
  virtual void refill_sheet_pile_list(const core::ProjectData& /*data*/) {}
};

// A screen that is not built yet: a named, empty page.
class PlaceholderPage : public ScreenPage {
  Q_OBJECT
 public:
  PlaceholderPage(int screen, QWidget* parent = nullptr);
};

}  // namespace krq::win
