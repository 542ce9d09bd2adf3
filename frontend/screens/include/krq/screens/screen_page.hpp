// The seven input screens of the main window behind one small interface: the window
// switches between them and asks the shown one to fill itself from the project data or
// to store its controls back. A page knows nothing of the main window: what it needs of
// it (the hint panel, the dialogs, the catalogues, the program folder) comes in a small
// context.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>

namespace krq::core {
struct ProjectData;
struct MemberCatalogue;
}  // namespace krq::core

namespace krq::win {

class UiServices;
class InnerTabs;

// Screen numbers: 1 basic conditions, 2 front sheet pile, 3 tie member, 4 pile
// conditions, 5 superstructure editor, 6 soil conditions, 7 schematic figure. The keys
// are the buttons of the screen-selector toolbar and the argument of Disp_Tab.
inline constexpr int kScreenCount = 7;
QString screen_key(int screen);         // "" outside 1..7
int screen_number(const QString& key);  // 0 when the key is none of the seven

// The toolbar's order of the screen buttons (the menu items follow it too).
inline constexpr std::array<int, kScreenCount> kToolbarScreenOrder = {1, 5, 2, 3, 4, 6, 7};

enum class ViewCommand { zoom_in, zoom_out, whole, redraw };

// What a page may use of the window that holds it. Every member may be left empty in a
// test; the pages then do without.
struct PageContext {
  UiServices* ui = nullptr;                       // boxes and modal dialogs
  QWidget* owner = nullptr;                       // owner of the boxes
  std::function<void(const QString&)> set_hint;   // status-bar panel 1
  std::function<QString()> hint;                  // its text
  const core::MemberCatalogue* catalogue = nullptr;  // tie-member and wale catalogues
  std::filesystem::path program_dir;              // the program folder
  // The window's 任意矢板の追加 command (the front sheet-pile screen offers it too).
  std::function<void()> added_sheet_piles;

  void show_hint(const QString& text) const {
    if (set_hint) set_hint(text);
  }
  QString current_hint() const { return hint ? hint() : QString(); }
  // An error box titled "エラー" with OK, when the context has dialogs.
  void error_box(const QString& text) const;
};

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

  // The screen switch leaves this page (before its store): the editor ends its mode,
  // the figures forget the active canvas.
  virtual void leave_screen() {}
  // Makes inner tab 0 current; the switch calls it before the fill. A page with inner
  // tabs runs its inner-tab rule on the change as an engineer's click would.
  virtual void show_first_inner_tab();
  // The inner-tab rule with the inner tab that was current before; the switch calls it
  // after the fill with 0. The form screens 1, 2 and 6 enable only the frame of the
  // current inner tab; the pile screen also lays out its pile grid.
  virtual void inner_tab_rule(int /*previous*/) {}

  // The inner tabs of the page, or none.
  InnerTabs* inner_tabs() const { return inner_tabs_; }

 protected:
  void set_inner_tabs(InnerTabs* tabs) { inner_tabs_ = tabs; }
  // The frame rule of screens 1, 2 and 6: the frame of the previous inner tab disabled,
  // then the frame of the current one enabled.
  void frame_rule(int previous);

 private:
  InnerTabs* inner_tabs_ = nullptr;
};

// A screen that is not built yet: a named, empty page.
class PlaceholderPage : public ScreenPage {
  Q_OBJECT
 public:
  PlaceholderPage(int screen, QWidget* parent = nullptr);
};

}  // namespace krq::win
