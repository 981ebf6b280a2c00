#pragma once
// The editor tests' harness: dialogs driven by id through the drawing layer's actions
// (platform::dialogs::report), their state read back as the drawing layer sees it
// (platform::dialogs::collect) as golden text, message boxes and questions answered by a script,
// and crops of presented RGB565 frames as golden grids. The game view's own input goes through
// platform::inject on the program's window (see ClickGameView).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Cp1252.h"
#include "Platform/Dialogs.h"
#include "Platform/Events.h"
#include "Platform/System.h"

namespace test_support {

// While it lives every message box and question goes to it: a question takes the next queued
// answer (No when none is left, as with nobody at the screen); each is recorded as "title|text".
class ScriptedBoxes {
 public:
  ScriptedBoxes() {
    platform::set_box_hooks([this](std::string_view t, std::string_view m) { messages.push_back(Line(t, m)); },
                            [this](std::string_view t, std::string_view m) {
                              questions.push_back(Line(t, m));
                              if (answers.empty()) return false;
                              const bool a = answers.front();
                              answers.pop_front();
                              return a;
                            });
  }
  ~ScriptedBoxes() { platform::set_box_hooks({}, {}); }
  ScriptedBoxes(const ScriptedBoxes&) = delete;
  ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

  void Answer(bool yes) { answers.push_back(yes); }
  bool Shown(std::string_view text) const {
    for (const std::string& s : messages)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }
  bool Asked(std::string_view text) const {
    for (const std::string& s : questions)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> messages, questions;
  std::deque<bool> answers;

 private:
  static std::string Line(std::string_view t, std::string_view m) { return std::string(t) + "|" + std::string(m); }
};

// The dialogs as the drawing layer sees them, and the user's actions on their controls.
namespace dialogs {

using platform::dialogs::Action;
using platform::dialogs::ActionKind;
using platform::dialogs::DialogView;

// The first visible dialog whose title begins with the text.
inline std::optional<DialogView> Find(std::string_view title) {
  for (DialogView& d : platform::dialogs::collect())
    if (d.title.compare(0, title.size(), title) == 0) return d;
  return std::nullopt;
}

inline uintptr_t Handle(std::string_view title) {
  const auto d = Find(title);
  return d ? d->handle : 0;
}

inline const platform::dialogs::ControlView* Control(const DialogView& d, int32_t id) {
  for (const auto& c : d.controls)
    if (c.id == id) return &c;
  return nullptr;
}

inline void Do(uintptr_t h, int32_t id, ActionKind kind, int32_t value = 0, int32_t modifiers = 0,
               std::string text = {}) {
  Action a;
  a.handle = h;
  a.control = id;
  a.kind = kind;
  a.value = value;
  a.modifiers = modifiers;
  a.text = std::move(text);
  platform::dialogs::report(a);
}
inline void Press(uintptr_t h, int32_t id) { Do(h, id, ActionKind::command); }
inline void Check(uintptr_t h, int32_t id, int32_t state) { Do(h, id, ActionKind::check, state); }
inline void Select(uintptr_t h, int32_t id, int32_t i, int32_t modifiers = 0) { Do(h, id, ActionKind::select, i, modifiers); }
inline void DoubleClick(uintptr_t h, int32_t id, int32_t i) { Do(h, id, ActionKind::double_click, i); }
inline void Type(uintptr_t h, int32_t id, std::string text) { Do(h, id, ActionKind::text, 0, 0, std::move(text)); }
inline void Scroll(uintptr_t h, int32_t id, int32_t pos, bool end = false) {
  Do(h, id, ActionKind::scroll, pos, end ? 1 : 0);
}
inline void Tab(uintptr_t h, int32_t id, int32_t i) { Do(h, id, ActionKind::tab, i); }
inline void Close(uintptr_t h) { Do(h, 0, ActionKind::close); }

inline const char* KindName(platform::dialogs::ControlKind k) {
  static constexpr const char* kNames[] = {"text", "button", "check", "radio", "list", "combo",
                                           "edit", "trackbar", "tab", "group", "swatch"};
  return kNames[static_cast<size_t>(k)];
}

// Every visible dialog and its visible controls, one line each, texts in UTF-8: the golden text of
// the dialogs' state.
inline std::string Describe() {
  std::string s;
  for (const DialogView& d : platform::dialogs::collect()) {
    char sz[160];
    std::snprintf(sz, sizeof sz, "dialog \"%s\" at %d,%d size %dx%d\n", platform::cp1252_to_utf8(d.title).c_str(), d.x,
                  d.y, d.width, d.height);
    s += sz;
    for (const auto& c : d.controls) {
      if (!c.visible) continue;
      std::snprintf(sz, sizeof sz, "  %d %s \"", c.id, KindName(c.kind));
      s += sz;
      s += platform::cp1252_to_utf8(c.text) + "\"";
      if (c.width > 0) s += " @" + std::to_string(c.x) + "," + std::to_string(c.y);
      if (c.check) s += " checked";
      if (!c.enabled) s += " disabled";
      if (c.selected >= 0 && !c.items.empty()) s += " sel=" + std::to_string(c.selected);
      if (!c.items.empty()) {
        s += " [";
        for (size_t i = 0; i < c.items.size(); ++i) s += (i ? "|" : "") + platform::cp1252_to_utf8(c.items[i]);
        s += "]";
      }
      s += "\n";
    }
  }
  return s;
}

}  // namespace dialogs

// A move and a left click at a point of the window's client area, as the mouse gives them.
inline void ClickGameView(platform::Window& w, int x, int y) {
  platform::inject::motion(w, x, y);
  platform::inject::button(w, 0, true, x, y);
  platform::inject::button(w, 0, false, x, y);
}

// A crop of an RGB565 frame (w pixels a row) as rows of 4-digit hex pixels; outside the frame 0.
inline std::string FrameGrid(const std::vector<uint16_t>& px, int w, int h, int x0, int y0, int cw, int ch) {
  std::string s;
  for (int y = y0; y < y0 + ch; ++y) {
    for (int x = x0; x < x0 + cw; ++x) {
      const uint16_t c = x >= 0 && x < w && y >= 0 && y < h ? px[static_cast<size_t>(y) * static_cast<size_t>(w) + x] : 0;
      char sz[6];
      std::snprintf(sz, sizeof sz, "%s%04x", x == x0 ? "" : " ", c);
      s += sz;
    }
    s += "\n";
  }
  return s;
}

inline std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text against a golden file; with VELTA_ACTUALIZA_GOLDEN set the golden is written instead.
inline void ExpectGolden(const std::string& actual, const std::filesystem::path& golden) {
  if (std::getenv("VELTA_ACTUALIZA_GOLDEN")) std::ofstream(golden, std::ios::binary) << actual;
  EXPECT_EQ(actual, ReadText(golden)) << golden;
}

}  // namespace test_support
