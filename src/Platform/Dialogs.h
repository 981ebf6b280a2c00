#pragma once
// The dialogs' drawing: each frame the window-system manager describes its open dialogs (a
// retained model of controls by id) and the platform draws them with Dear ImGui over the game
// view, just before the frame is shown, reporting back what the user did. Without a display
// (headless) nothing is drawn and no action ever comes. Main thread only.
//
// Positions are pixels of the window's client area. A dialog placed right of the game's frame
// (the editors stand beside the game view) widens the window to hold it: the frame keeps its
// size at the top left and the dialogs take the strip beside it. Mouse events that a dialog takes
// (the pointer over it, or right of the frame) do not reach the game.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform::dialogs {

enum class ControlKind {
  text,      // a static text (an etched line with `line`)
  button,
  check,     // with `push_like` drawn as a button that stays pressed
  radio,
  list,      // `multi`: several items marked at once (`marked`)
  combo,
  edit,      // `read_only`, `upper_case`, `number` filter what is typed
  trackbar,  // a bar from `range_min` to `range_max` at `position`; `vertical`: upright, the minimum on top
  tab,       // a row of tabs, one per item; `selected` is the page shown
  group,     // a frame round other controls, its text as the label
  swatch,    // a square of the RGB565 `colour`
};

// Pictures of buttons (the Windows icon resources of the editors).
enum class Icon { none, plus, minus, question, ok, cancel, up, down, ok_mirrored };

struct ControlView {
  ControlView() = default;
  ControlView(int32_t i, ControlKind k, std::string t, int32_t c = 0, std::vector<std::string> it = {}, int32_t sel = -1)
      : id(i), kind(k), text(std::move(t)), check(c), items(std::move(it)), selected(sel) {}

  int32_t id = 0;
  ControlKind kind = ControlKind::text;
  std::string text;  // Windows-1252
  int32_t check = 0;
  std::vector<std::string> items;
  int32_t selected = -1;
  // Its rectangle in the dialog's client area; a width of 0 lays the control out below the
  // previous one instead.
  int32_t x = 0, y = 0, width = 0, height = 0;
  bool visible = true;
  bool enabled = true;
  bool read_only = false, upper_case = false, number = false;  // edits
  bool multi_line = false;                                      // edits: every line, in the whole rectangle
  bool multi = false;                                           // lists
  std::vector<uint8_t> marked;                                  // multi lists: per item
  bool push_like = false;                                       // checks
  bool default_button = false;
  bool line = false;  // texts: an etched line
  Icon icon = Icon::none;
  int32_t range_min = 0, range_max = 100, position = 0;  // track bars
  bool vertical = false;                                 // track bars
  uint16_t colour = 0;                                   // swatches
};

struct DialogView {
  uintptr_t handle = 0;
  std::string title;  // Windows-1252
  int32_t x = 0, y = 0, width = 0, height = 0;
  // Grows each time the dialog is shown again: it is then raised over the others.
  uint32_t raise = 0;
  // Kept over every other dialog (a picker floating beside its owner).
  bool topmost = false;
  // The user may drag its edges; never below the minimum client size (0: none).
  bool resizable = false;
  int32_t min_width = 0, min_height = 0;
  std::vector<ControlView> controls;
};

enum class ActionKind {
  command,       // a button pressed
  check,         // a check or radio clicked: `value` is the new state
  select,        // a list or combo item chosen: `value`; `modifiers` 1 Shift, 2 Ctrl
  focus,         // the dialog took the keyboard focus
  text,          // an edit's text changed: `text` (Windows-1252)
  scroll,        // a track bar moved to `value`; `modifiers` 1 at the end of a drag
  tab,           // a tab chosen: `value`
  double_click,  // a list item double-clicked: `value`
  close,         // the window's close box
  size,          // a resizable dialog dragged to a client size of `width` × `height`
};

struct Action {
  uintptr_t handle = 0;
  int32_t control = 0;
  ActionKind kind = ActionKind::command;
  int32_t value = 0;
  int32_t modifiers = 0;
  std::string text;
  int32_t width = 0, height = 0;
};

using Provider = std::function<void(std::vector<DialogView>&)>;
using ActionSink = std::function<void(const Action&)>;

// Installs (or, with empty functions, removes) the source of the dialogs and the receiver of the
// user's actions.
void set_provider(Provider provider, ActionSink sink);

// What one frame of dialogs asks the platform to draw (for tests and the null backend).
std::vector<DialogView> collect();
// Hands an action to the receiver as the drawing layer would.
void report(const Action& action);
// From the next frame on no dialog holds the keyboard focus: keys go to the game again.
void focus_game();

// The client size the window needs for a frame of w × h and the dialogs of `views`: the frame's
// size, grown to hold every dialog that lies right of or below it.
void needed_size(const std::vector<DialogView>& views, int32_t w, int32_t h, int32_t& need_w, int32_t& need_h);

}  // namespace platform::dialogs
