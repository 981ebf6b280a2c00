#pragma once
// The dialogs' drawing: each frame the window-system manager describes its open dialogs (a
// retained model of controls by id) and the platform draws them with Dear ImGui over the game
// view, just before the frame is shown, reporting back what the user did. Without a display
// (headless) nothing is drawn and no action ever comes. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::dialogs {

enum class ControlKind { text, button, check, radio, list, combo };

struct ControlView {
  int32_t id = 0;
  ControlKind kind = ControlKind::text;
  std::string text;
  int32_t check = 0;
  std::vector<std::string> items;
  int32_t selected = -1;
};

struct DialogView {
  uintptr_t handle = 0;
  std::string title;
  int32_t x = 0, y = 0, width = 0, height = 0;
  std::vector<ControlView> controls;
};

enum class ActionKind { command, check, select, focus };

struct Action {
  uintptr_t handle = 0;
  int32_t control = 0;
  ActionKind kind = ActionKind::command;
  int32_t value = 0;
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

}  // namespace platform::dialogs
