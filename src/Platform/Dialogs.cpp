#include "Platform/Dialogs.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Cp1252.h"
#include "Platform/detail/DialogsSdl.h"

namespace platform::dialogs {
namespace {

// Where the model last put a dialog: the drawing moves or sizes it again only when the model does,
// so that a dialog the user dragged stays where he left it.
struct Placement {
  int32_t x = 0, y = 0, w = 0, h = 0;
  uint32_t raise = 0;
  bool seen = false;
  float drawn_w = 0, drawn_h = 0;  // the size it was last given (clipped to the window when it scrolls)
};

struct Layer {
  Provider provider;
  ActionSink sink;
  SDL_Renderer* renderer = nullptr;  // the one ImGui was set up on
  std::vector<DialogView> views;     // this frame's, collected before the frame is drawn
  std::map<uintptr_t, Placement> placed;
  std::map<std::pair<uintptr_t, int32_t>, int32_t> tab_shown;  // the tab last put up by the model
  uintptr_t focused = 0;
  uintptr_t focused_before = 0;  // the focused dialog as this frame began (0: the game)
  bool release_focus = false;    // focus_game asked for the keyboard to go back to the game
  int32_t frame_w = 0, frame_h = 0;  // the game's frame in the window's top-left corner
  int32_t client_h = 0;              // the window's client height the dialogs are drawn in
  bool widened = false;
  bool drawn = false;  // the last frame drew dialogs (ImGui's capture state is theirs)
  bool modal = false;  // a box of the program's own is up: the dialogs are shown, not used
  // While ImGui draws a frame the user's actions wait: a receiver may ask a question, whose box
  // draws frames of its own.
  bool rendering = false;
  std::vector<Action> deferred;
  // The pointer as the window's events last gave it. ImGui's SDL backend polls SDL's global mouse
  // state instead, which under X11 goes stale while the pointer only moves (it is refreshed by
  // button presses): clicks took but drags did not.
  float mouse_x = -FLT_MAX, mouse_y = -FLT_MAX;
  bool held[3] = {false, false, false};     // ImGui's order: left, right, middle
  bool pressed[3] = {false, false, false};  // went down since the last frame
};

Layer& layer() {
  static Layer l;
  return l;
}

// The display's window and renderer, and how it shows its last frame again.
struct FrameSource {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::function<void()> show_last_frame;
  std::function<void()> box_hook;  // test machinery
};
FrameSource& frame_source() {
  static FrameSource f;
  return f;
}

// ImGui's default font (ProggyClean) is 13 pixels high.
constexpr float kFontSizeDefault = 13.0f;

// What ImGui draws round a dialog's client area: the title bar above it, the strip below it that
// the window's clipping keeps (half its padding, at least its border), and the scroll bar beside it
// when it scrolls. From the style in use, or the default one before ImGui starts.
struct WindowFrame {
  float title = 0, bottom = 0, scrollbar = 0, padding = 0;
};
WindowFrame window_frame() {
  const bool live = ImGui::GetCurrentContext() != nullptr;
  const ImGuiStyle style = live ? ImGui::GetStyle() : ImGuiStyle();
  float font = kFontSizeDefault;
  if (live && !ImGui::GetIO().Fonts->Fonts.empty() && ImGui::GetIO().Fonts->Fonts[0]->FontSize > 0)
    font = ImGui::GetIO().Fonts->Fonts[0]->FontSize;
  WindowFrame f;
  f.title = std::ceil(font + 2 * style.FramePadding.y);
  f.bottom = std::ceil(std::max(std::floor(style.WindowPadding.y * 0.5f), style.WindowBorderSize));
  f.scrollbar = std::ceil(style.ScrollbarSize);
  f.padding = style.WindowPadding.y;
  return f;
}

// The height a sized dialog takes drawn whole, its title and bottom strip included.
int32_t drawn_height(const DialogView& d, const WindowFrame& f) {
  return d.height + static_cast<int32_t>(f.title + f.bottom);
}

// A sized dialog whose whole height does not fit between its top and the window's bottom: it is
// given what fits and scrolls.
bool scrolls(const DialogView& d, const WindowFrame& f, int32_t client_h) {
  return d.width > 0 && d.height > 0 && d.y + drawn_height(d, f) > client_h;
}

void shutdown_imgui() {
  Layer& l = layer();
  if (!l.renderer) return;
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  l.renderer = nullptr;
  l.placed.clear();
  l.tab_shown.clear();
}

bool ensure_imgui(SDL_Window* window, SDL_Renderer* renderer) {
  Layer& l = layer();
  if (l.renderer == renderer) return true;
  shutdown_imgui();
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the program
  // The game hides the system pointer and draws its own; over the dialogs ImGui draws one.
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  if (!ImGui_ImplSDL2_InitForSDLRenderer(window) || !ImGui_ImplSDLRenderer_Init(renderer)) {
    ImGui::DestroyContext();
    return false;
  }
  l.renderer = renderer;
  return true;
}

std::string utf8(const std::string& s) { return cp1252_to_utf8(s); }

std::string from_utf8(const char* s) {
  std::string out(std::strlen(s), '\0');
  const int n = utf8_to_cp1252(s, reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(out.size()));
  out.resize(static_cast<size_t>(std::max(n, 0)));
  return out;
}

ImU32 colour_of(uint16_t rgb565) {
  const int r = (rgb565 >> 11) & 31, g = (rgb565 >> 5) & 63, b = rgb565 & 31;
  return IM_COL32(r * 255 / 31, g * 255 / 63, b * 255 / 31, 255);
}

// The picture of an icon button, drawn over the button's rectangle.
void draw_icon(Icon icon, ImVec2 a, ImVec2 b) {
  ImDrawList* d = ImGui::GetWindowDrawList();
  const ImU32 c = ImGui::GetColorU32(ImGuiCol_Text);
  const float cx = (a.x + b.x) * 0.5f, cy = (a.y + b.y) * 0.5f;
  const float s = std::max(3.0f, std::min(b.x - a.x, b.y - a.y) * 0.3f);
  switch (icon) {
    case Icon::plus:
      d->AddLine({cx - s, cy}, {cx + s, cy}, c, 2.0f);
      d->AddLine({cx, cy - s}, {cx, cy + s}, c, 2.0f);
      break;
    case Icon::minus: d->AddLine({cx - s, cy}, {cx + s, cy}, c, 2.0f); break;
    case Icon::question: {
      const ImVec2 t = ImGui::CalcTextSize("?");
      d->AddText({cx - t.x * 0.5f, cy - t.y * 0.5f}, c, "?");
      break;
    }
    case Icon::ok:
    case Icon::ok_mirrored: {
      const float m = icon == Icon::ok ? 1.0f : -1.0f;
      const ImU32 green = IM_COL32(60, 200, 60, 255);
      d->AddLine({cx - m * s, cy}, {cx - m * s * 0.3f, cy + s * 0.7f}, green, 2.5f);
      d->AddLine({cx - m * s * 0.3f, cy + s * 0.7f}, {cx + m * s, cy - s * 0.8f}, green, 2.5f);
      break;
    }
    case Icon::cancel: {
      const ImU32 red = IM_COL32(220, 60, 60, 255);
      d->AddLine({cx - s, cy - s}, {cx + s, cy + s}, red, 2.5f);
      d->AddLine({cx - s, cy + s}, {cx + s, cy - s}, red, 2.5f);
      break;
    }
    case Icon::up: d->AddTriangleFilled({cx, cy - s}, {cx - s, cy + s * 0.7f}, {cx + s, cy + s * 0.7f}, c); break;
    case Icon::down: d->AddTriangleFilled({cx, cy + s}, {cx - s, cy - s * 0.7f}, {cx + s, cy - s * 0.7f}, c); break;
    case Icon::none: break;
  }
}

// Digits only, as an edit with the number style takes.
int digits_only(ImGuiInputTextCallbackData* data) { return data->EventChar < '0' || data->EventChar > '9'; }

Action action_for(const DialogView& d, const ControlView& c, ActionKind kind, int32_t value = 0) {
  Action a;
  a.handle = d.handle;
  a.control = c.id;
  a.kind = kind;
  a.value = value;
  return a;
}

int32_t modifiers_held() {
  const ImGuiIO& io = ImGui::GetIO();
  return (io.KeyShift ? 1 : 0) | (io.KeyCtrl ? 2 : 0);
}

void draw_list(const DialogView& d, const ControlView& c, const ImVec2& size) {
  if (!ImGui::BeginListBox("##lista", size)) return;
  for (size_t i = 0; i < c.items.size(); ++i) {
    ImGui::PushID(static_cast<int>(i));
    const bool on = c.multi ? (i < c.marked.size() && c.marked[i]) : static_cast<int32_t>(i) == c.selected;
    if (ImGui::Selectable(utf8(c.items[i]).c_str(), on, ImGuiSelectableFlags_AllowDoubleClick)) {
      if (ImGui::IsMouseDoubleClicked(0)) {
        report(action_for(d, c, ActionKind::double_click, static_cast<int32_t>(i)));
      } else {
        Action a = action_for(d, c, ActionKind::select, static_cast<int32_t>(i));
        a.modifiers = modifiers_held();
        report(a);
      }
    }
    ImGui::PopID();
  }
  ImGui::EndListBox();
}

void draw_combo(const DialogView& d, const ControlView& c) {
  const bool has = c.selected >= 0 && c.selected < static_cast<int32_t>(c.items.size());
  if (!ImGui::BeginCombo("##combo", has ? utf8(c.items[static_cast<size_t>(c.selected)]).c_str() : "")) return;
  for (size_t i = 0; i < c.items.size(); ++i) {
    ImGui::PushID(static_cast<int>(i));
    if (ImGui::Selectable(utf8(c.items[i]).c_str(), static_cast<int32_t>(i) == c.selected))
      report(action_for(d, c, ActionKind::select, static_cast<int32_t>(i)));
    ImGui::PopID();
  }
  ImGui::EndCombo();
}

void draw_edit(const DialogView& d, const ControlView& c) {
  if (c.multi_line && c.read_only) {
    // Long read-outs (a debug panel's body): every line, scrolled inside the control.
    std::string shown = utf8(c.text);
    const ImVec2 size(c.width > 0 ? float(c.width) : 0.0f, c.height > 0 ? float(c.height) : 0.0f);
    ImGui::InputTextMultiline("##edit", shown.data(), shown.size() + 1, size, ImGuiInputTextFlags_ReadOnly);
    return;
  }
  char buffer[1024];
  const std::string shown = utf8(c.text);
  const size_t n = std::min(shown.size(), sizeof(buffer) - 1);
  std::memcpy(buffer, shown.data(), n);
  buffer[n] = '\0';
  ImGuiInputTextFlags flags = 0;
  if (c.read_only) flags |= ImGuiInputTextFlags_ReadOnly;
  if (c.upper_case) flags |= ImGuiInputTextFlags_CharsUppercase;
  if (c.number) flags |= ImGuiInputTextFlags_CallbackCharFilter;
  if (ImGui::InputText("##edit", buffer, sizeof(buffer), flags, c.number ? digits_only : nullptr)) {
    Action a = action_for(d, c, ActionKind::text);
    a.text = from_utf8(buffer);
    report(a);
  }
}

void draw_tabs(const DialogView& d, const ControlView& c) {
  if (!ImGui::BeginTabBar("##pestanas")) return;
  int32_t& put = layer().tab_shown.try_emplace({d.handle, c.id}, -1).first->second;
  const bool force = put != c.selected;  // the model changed the page (or it is the first frame)
  int32_t shown = -1;
  for (size_t i = 0; i < c.items.size(); ++i) {
    const bool want = force && static_cast<int32_t>(i) == c.selected;
    const std::string label = utf8(c.items[i]) + "##" + std::to_string(i);
    if (ImGui::BeginTabItem(label.c_str(), nullptr, want ? ImGuiTabItemFlags_SetSelected : 0)) {
      shown = static_cast<int32_t>(i);
      ImGui::EndTabItem();
    }
  }
  ImGui::EndTabBar();
  put = c.selected;
  if (!force && shown >= 0 && shown != c.selected) report(action_for(d, c, ActionKind::tab, shown));
}

void draw_group(const ControlView& c, const ImVec2& at, const ImVec2& size) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 w = ImGui::GetWindowPos();
  const ImVec2 a{w.x + at.x - ImGui::GetScrollX(), w.y + at.y - ImGui::GetScrollY()}, b{a.x + size.x, a.y + size.y};
  const float half = ImGui::GetFontSize() * 0.5f;
  dl->AddRect({a.x, a.y + half}, b, ImGui::GetColorU32(ImGuiCol_Border));
  const std::string label = utf8(c.text);
  if (label.empty()) return;
  const ImVec2 t = ImGui::CalcTextSize(label.c_str());
  dl->AddRectFilled({a.x + 6, a.y}, {a.x + 10 + t.x, a.y + t.y}, ImGui::GetColorU32(ImGuiCol_WindowBg));
  dl->AddText({a.x + 8, a.y}, ImGui::GetColorU32(ImGuiCol_Text), label.c_str());
}

void draw_button(const DialogView& d, const ControlView& c, const ImVec2& size) {
  const bool pressed_look = c.kind == ControlKind::check && c.check != 0;
  if (pressed_look) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetColorU32(ImGuiCol_ButtonActive));
  if (c.default_button) ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.0f);
  const std::string label = (c.icon == Icon::none ? utf8(c.text) : std::string()) + "##b";
  const bool clicked = ImGui::Button(label.c_str(), size);
  if (c.icon != Icon::none) {
    draw_icon(c.icon, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    if (ImGui::IsItemHovered() && !c.text.empty()) ImGui::SetTooltip("%s", utf8(c.text).c_str());
  }
  if (c.default_button) ImGui::PopStyleVar();
  if (pressed_look) ImGui::PopStyleColor();
  if (!clicked) return;
  if (c.kind == ControlKind::check) report(action_for(d, c, ActionKind::check, c.check ? 0 : 1));
  else report(action_for(d, c, ActionKind::command));
}

// An upright bar has its minimum on top, as a Windows one: ImGui's has it at the bottom, so the
// value shown is mirrored.
void draw_trackbar(const DialogView& d, const ControlView& c, const ImVec2& size) {
  const int flip = c.vertical ? c.range_min + c.range_max : 0;
  int value = c.vertical ? flip - c.position : c.position;
  const bool moved = c.vertical ? ImGui::VSliderInt("##barra", ImVec2(std::max(size.x, 16.0f), std::max(size.y, 60.0f)), &value,
                                                    c.range_min, c.range_max, "")
                                : ImGui::SliderInt("##barra", &value, c.range_min, c.range_max);
  const int position = c.vertical ? flip - value : value;
  if (moved) report(action_for(d, c, ActionKind::scroll, position));
  if (ImGui::IsItemDeactivatedAfterEdit()) {
    Action a = action_for(d, c, ActionKind::scroll, position);
    a.modifiers = 1;
    report(a);
  }
}

void draw_control(const DialogView& d, const ControlView& c, float title) {
  if (!c.visible) return;
  const bool placed = c.width > 0;
  const ImVec2 at{static_cast<float>(c.x), title + static_cast<float>(c.y)};
  const ImVec2 size{placed ? static_cast<float>(c.width) : 0.0f, placed ? static_cast<float>(c.height) : 0.0f};
  if (c.kind == ControlKind::group) {
    if (placed) draw_group(c, at, size);
    else ImGui::Separator();
    return;
  }
  if (placed) {
    ImGui::SetCursorPos(at);
    ImGui::SetNextItemWidth(size.x);
  }
  ImGui::PushID(c.id);
  ImGui::BeginDisabled(!c.enabled);
  switch (c.kind) {
    case ControlKind::text:
      if (c.line) {
        ImGui::Separator();
      } else {
        if (placed) ImGui::PushTextWrapPos(at.x + size.x);
        // A one-line label beside a button stands at the button's text height.
        if (placed && size.y >= ImGui::GetFrameHeight() && size.y < 2 * ImGui::GetFrameHeight())
          ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(utf8(c.text).c_str());
        if (placed) ImGui::PopTextWrapPos();
      }
      break;
    case ControlKind::button: draw_button(d, c, size); break;
    case ControlKind::check:
      if (c.push_like || c.icon != Icon::none) {
        draw_button(d, c, size);
      } else {
        bool on = c.check != 0;
        if (ImGui::Checkbox(utf8(c.text).c_str(), &on)) report(action_for(d, c, ActionKind::check, on ? 1 : 0));
      }
      break;
    case ControlKind::radio:
      if (ImGui::RadioButton(utf8(c.text).c_str(), c.check != 0)) report(action_for(d, c, ActionKind::check, 1));
      break;
    case ControlKind::list: draw_list(d, c, size); break;
    case ControlKind::combo: draw_combo(d, c); break;
    case ControlKind::edit: draw_edit(d, c); break;
    case ControlKind::trackbar: draw_trackbar(d, c, size); break;
    case ControlKind::tab: draw_tabs(d, c); break;
    case ControlKind::swatch: {
      const ImVec4 col = ImGui::ColorConvertU32ToFloat4(colour_of(c.colour));
      if (ImGui::ColorButton("##color", col, ImGuiColorEditFlags_NoTooltip, placed ? size : ImVec2(0, 0)))
        report(action_for(d, c, ActionKind::command));
      break;
    }
    case ControlKind::group: break;
  }
  ImGui::EndDisabled();
  ImGui::PopID();
}

// The user dragged a resizable dialog's edge: the model hears of its new client size, once per
// frame while the size differs from the one it gave.
void report_size(const DialogView& d, ImVec2 window_size, const WindowFrame& f) {
  const int32_t w = static_cast<int32_t>(std::lround(window_size.x));
  const int32_t h = static_cast<int32_t>(std::lround(window_size.y - f.title - f.bottom));
  if (w == d.width && h == d.height) return;
  Action a;
  a.handle = d.handle;
  a.kind = ActionKind::size;
  a.width = w, a.height = h;
  report(a);
}

void draw_dialog(const DialogView& d) {
  Layer& l = layer();
  Placement& p = l.placed[d.handle];
  const WindowFrame f = window_frame();
  const float title = f.title;
  // A dialog of the model's size lays its controls out by their rectangles: it scrolls only when
  // the window cannot hold it whole (a desktop shorter than the dialog), so that no control is cut.
  const bool sized = d.width > 0 && d.height > 0;
  const bool scrolling = scrolls(d, f, l.client_h);
  const float drawn_w = static_cast<float>(d.width) + (scrolling ? f.scrollbar : 0.0f);
  const float drawn_h = scrolling ? std::max(static_cast<float>(l.client_h - d.y), title + f.bottom)
                                  : static_cast<float>(drawn_height(d, f));
  if (!p.seen || p.x != d.x || p.y != d.y)
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(d.x), static_cast<float>(d.y)), ImGuiCond_Always);
  if (sized && (!p.seen || p.w != d.width || p.h != d.height || p.drawn_w != drawn_w || p.drawn_h != drawn_h))
    ImGui::SetNextWindowSize(ImVec2(drawn_w, drawn_h), ImGuiCond_Always);
  // A dialog raised while the keyboard is with the game (the pointer worked over the game view) comes
  // to the front and leaves the keys to the game; raised otherwise, it takes the focus too.
  const bool raised = p.seen && p.raise != d.raise;
  const bool front_only = raised && l.focused_before == 0;
  if (raised && !front_only) ImGui::SetNextWindowFocus();
  p = Placement{d.x, d.y, d.width, d.height, d.raise, true, drawn_w, drawn_h};
  // The window's identity is its handle alone: a new title keeps its place and size.
  const std::string id = utf8(d.title) + "###" + std::to_string(d.handle);
  bool open = true;
  const bool resizable = sized && d.resizable;
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
  if (d.width > 0 && !scrolling) flags |= ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;
  if (d.width > 0 && !resizable) flags |= ImGuiWindowFlags_NoResize;
  if (resizable)
    ImGui::SetNextWindowSizeConstraints(
        ImVec2(static_cast<float>(std::max(d.min_width, 1)), static_cast<float>(std::max(d.min_height, 1)) + f.title + f.bottom),
        ImVec2(FLT_MAX, FLT_MAX));
  // Scrolled to its end, the client area's last row shows whole above the bottom strip.
  if (scrolling) ImGui::SetNextWindowContentSize(ImVec2(0.0f, static_cast<float>(d.height) + f.bottom - 2 * f.padding));
  if (ImGui::Begin(id.c_str(), &open, flags)) {
    for (const ControlView& c : d.controls) draw_control(d, c, title);
  }
  if (resizable && !scrolling) report_size(d, ImGui::GetWindowSize(), f);
  if (d.topmost || front_only) ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  if (ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows)) l.focused = d.handle;
  ImGui::End();
  if (!open) {
    Action a;
    a.handle = d.handle;
    a.kind = ActionKind::close;
    report(a);
  }
}

int imgui_button(Uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

void track_pointer(const SDL_Event& event) {
  Layer& l = layer();
  switch (event.type) {
    case SDL_MOUSEMOTION:
      l.mouse_x = static_cast<float>(event.motion.x), l.mouse_y = static_cast<float>(event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      l.mouse_x = static_cast<float>(event.button.x), l.mouse_y = static_cast<float>(event.button.y);
      const int b = imgui_button(event.button.button);
      if (b < 0) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      l.held[b] = down;
      if (down) l.pressed[b] = true;
      break;
    }
    case SDL_WINDOWEVENT:
      // While a button is held the window keeps the pointer and its motion still comes.
      if (event.window.event == SDL_WINDOWEVENT_LEAVE && !l.held[0] && !l.held[1] && !l.held[2])
        l.mouse_x = l.mouse_y = -FLT_MAX;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) l.held[0] = l.held[1] = l.held[2] = false;
      break;
    default: break;
  }
}

void feed_pointer(ImGuiIO& io) {
  Layer& l = layer();
  io.MousePos = ImVec2(l.mouse_x, l.mouse_y);
  // A press and release within one frame still shows as held for that frame, or the click is lost.
  for (int b = 0; b < 3; ++b) {
    io.MouseDown[b] = l.held[b] || l.pressed[b];
    l.pressed[b] = false;
  }
}

}  // namespace

void set_provider(Provider provider, ActionSink sink) {
  layer().provider = std::move(provider);
  layer().sink = std::move(sink);
  if (!layer().provider) shutdown_imgui();
}

std::vector<DialogView> collect() {
  std::vector<DialogView> views;
  if (layer().provider) layer().provider(views);
  return views;
}

void report(const Action& action) {
  Layer& l = layer();
  // While the program's own box waits for its answer the dialogs below it take no action.
  if (l.modal) return;
  if (l.rendering) return l.deferred.push_back(action);
  if (l.sink) l.sink(action);
}

void focus_game() { layer().release_focus = true; }

void needed_size(const std::vector<DialogView>& views, int32_t w, int32_t h, int32_t& need_w, int32_t& need_h) {
  const WindowFrame f = window_frame();
  need_w = w, need_h = h;
  for (const DialogView& d : views) {
    if (d.width <= 0 || d.height <= 0) continue;
    if (d.x + d.width > w) need_w = std::max(need_w, d.x + d.width);
    // As ImGui draws it: with its title bar and its bottom strip.
    if (d.x >= w || d.y + drawn_height(d, f) > h) need_h = std::max(need_h, d.y + drawn_height(d, f));
  }
}

}  // namespace platform::dialogs

namespace platform::detail {

bool dialogs_event(const SDL_Event& event) {
  dialogs::Layer& l = dialogs::layer();
  if (!l.renderer) return false;
  ImGui_ImplSDL2_ProcessEvent(&event);
  dialogs::track_pointer(event);
  int x = -1, y = -1;
  switch (event.type) {
    case SDL_MOUSEMOTION: x = event.motion.x, y = event.motion.y; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: x = event.button.x, y = event.button.y; break;
    case SDL_MOUSEWHEEL: break;
    default: return false;
  }
  // With no dialog shown nothing is theirs (ImGui's capture is that of the last frame it drew).
  if (!l.drawn || l.views.empty()) return false;
  if (ImGui::GetIO().WantCaptureMouse) return true;
  // Right of or below the frame there is only the dialogs' strip.
  return l.widened && (x >= l.frame_w || y >= l.frame_h);
}

bool dialogs_prepare(SDL_Window* window, int32_t frame_w, int32_t frame_h) {
  dialogs::Layer& l = dialogs::layer();
  l.views = dialogs::collect();
  l.frame_w = frame_w, l.frame_h = frame_h;
  int32_t need_w = frame_w, need_h = frame_h;
  dialogs::needed_size(l.views, frame_w, frame_h, need_w, need_h);
  const bool fullscreen = window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (fullscreen) need_w = frame_w, need_h = frame_h;
  // No taller than the desktop leaves room for (its usable height less the window's borders): a
  // dialog that does not fit then scrolls.
  const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
  SDL_Rect usable{};
  int top = 0, left = 0, bottom = 0, right = 0;
  if (window && !fullscreen && display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0) {
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = bottom = 0;
    need_h = std::max(frame_h, std::min(need_h, usable.h - top - bottom));
  }
  l.client_h = need_h;
  // A dialog beside the frame that scrolls takes its scroll bar's width too.
  const dialogs::WindowFrame f = dialogs::window_frame();
  for (const dialogs::DialogView& d : l.views)
    if (dialogs::scrolls(d, f, need_h) && d.x + d.width > frame_w)
      need_w = std::max(need_w, d.x + d.width + static_cast<int32_t>(f.scrollbar));
  if (fullscreen) need_w = frame_w;
  const bool was_widened = l.widened;
  l.widened = need_w > frame_w || need_h > frame_h;
  // The window is sized here only while dialogs widen it, and once more to give it back its frame.
  if (window && !fullscreen && (l.widened || was_widened)) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    if (ww != need_w || wh != need_h) SDL_SetWindowSize(window, need_w, need_h);
  }
  return l.widened;
}

namespace {

// One frame of ImGui with nothing in it: what the dialogs held (the pointer's capture, a pressed
// control) is let go once the last of them has gone.
void release_capture() {
  dialogs::Layer& l = dialogs::layer();
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  dialogs::feed_pointer(ImGui::GetIO());
  ImGui::NewFrame();
  ImGui::EndFrame();
  l.drawn = false;
}

}  // namespace

void dialogs_render(SDL_Window* window, SDL_Renderer* renderer) {
  dialogs::Layer& l = dialogs::layer();
  if (l.views.empty() || !window || !renderer) {
    if (l.drawn && l.renderer) release_capture();
    l.drawn = false;
    l.focused = 0;
    return;
  }
  if (!dialogs::ensure_imgui(window, renderer)) return;
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  dialogs::feed_pointer(io);
  const bool outside = l.widened && (io.MousePos.x >= static_cast<float>(l.frame_w) ||
                                     io.MousePos.y >= static_cast<float>(l.frame_h));
  io.MouseDrawCursor = io.WantCaptureMouse || outside;
  ImGui::NewFrame();
  if (l.release_focus) ImGui::SetWindowFocus(nullptr);
  l.release_focus = false;
  const uintptr_t before = l.focused;
  l.focused_before = before;
  l.focused = 0;
  l.rendering = true;
  for (const dialogs::DialogView& d : l.views) dialogs::draw_dialog(d);
  ImGui::Render();
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
  l.rendering = false;
  l.drawn = true;
  for (const dialogs::Action& a : std::exchange(l.deferred, {})) dialogs::report(a);
  if (l.focused != before) {
    dialogs::Action a;
    a.handle = l.focused;  // 0: the focus went back to the game
    a.kind = dialogs::ActionKind::focus;
    dialogs::report(a);
  }
}

void dialogs_set_frame_source(SDL_Window* window, SDL_Renderer* renderer, std::function<void()> show_last_frame) {
  dialogs::FrameSource& f = dialogs::frame_source();
  if (!window) {
    if (f.renderer == renderer) f.window = nullptr, f.renderer = nullptr, f.show_last_frame = {};
    return;
  }
  f.window = window, f.renderer = renderer, f.show_last_frame = std::move(show_last_frame);
}

void dialogs_set_box_hook(std::function<void()> hook) { dialogs::frame_source().box_hook = std::move(hook); }

namespace {

// The box's look: opaque, its buttons of one size and one colour of their own.
constexpr float kAnchoCaja = 360.0f, kAnchoBoton = 90.0f, kAltoBoton = 24.0f;

// Draws the box centred on the frame; the index of the button pressed this frame, or -1.
int draw_box(const std::string& title, const std::string& text, const std::vector<std::string>& buttons) {
  const dialogs::Layer& l = dialogs::layer();
  ImGui::SetNextWindowPos(ImVec2(static_cast<float>(l.frame_w) * 0.5f, static_cast<float>(l.frame_h) * 0.5f),
                          ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(ImVec2(kAnchoCaja, 0.0f), ImGuiCond_Always);
  ImGui::SetNextWindowFocus();
  ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(22, 30, 48, 255));
  ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(70, 96, 160, 255));
  int chosen = -1;
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_AlwaysAutoResize;
  if (ImGui::Begin((title + "###velta-caja").c_str(), nullptr, flags)) {
    ImGui::PushTextWrapPos(kAnchoCaja - ImGui::GetStyle().WindowPadding.x);
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopTextWrapPos();
    ImGui::Spacing();
    const float fila = static_cast<float>(buttons.size()) * kAnchoBoton +
                       static_cast<float>(buttons.size() - 1) * ImGui::GetStyle().ItemSpacing.x;
    ImGui::SetCursorPosX(std::max(ImGui::GetStyle().WindowPadding.x, (kAnchoCaja - fila) * 0.5f));
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (i > 0) ImGui::SameLine();
      if (ImGui::Button(buttons[i].c_str(), ImVec2(kAnchoBoton, kAltoBoton))) chosen = static_cast<int>(i);
    }
  }
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  ImGui::End();
  ImGui::PopStyleColor(2);
  return chosen;
}

}  // namespace

int dialogs_box(const std::string& title, const std::string& text, const std::vector<std::string>& buttons) {
  dialogs::FrameSource& src = dialogs::frame_source();
  dialogs::Layer& l = dialogs::layer();
  if (buttons.empty() || l.modal || !src.window || !src.renderer || !dialogs::ensure_imgui(src.window, src.renderer))
    return -1;
  const int last = static_cast<int>(buttons.size()) - 1;
  // The releases of what was held when the box came up are kept for the game, which saw the presses.
  int nkeys = 0;
  const Uint8* keys = SDL_GetKeyboardState(&nkeys);
  std::vector<Uint8> held(keys, keys + nkeys);
  Uint32 mouse_held = SDL_GetMouseState(nullptr, nullptr);
  std::vector<SDL_Event> for_game;
  l.modal = true;
  int chosen = -1;
  while (chosen < 0) {
    SDL_Event e;
    while (chosen < 0 && SDL_PollEvent(&e)) {
      ImGui_ImplSDL2_ProcessEvent(&e);
      dialogs::track_pointer(e);
      if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) chosen = 0;
        if (e.key.keysym.sym == SDLK_ESCAPE) chosen = last;
      } else if (e.type == SDL_KEYUP && e.key.keysym.scancode < nkeys && held[e.key.keysym.scancode]) {
        held[e.key.keysym.scancode] = 0;
        for_game.push_back(e);
      } else if (e.type == SDL_MOUSEBUTTONUP && (mouse_held & SDL_BUTTON(e.button.button))) {
        mouse_held &= ~SDL_BUTTON(e.button.button);
        for_game.push_back(e);
      } else if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
        for_game.push_back(e);
        chosen = last;
      }
    }
    if (chosen >= 0) break;
    if (src.show_last_frame) src.show_last_frame();
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    dialogs::feed_pointer(io);
    io.MouseDrawCursor = true;
    ImGui::NewFrame();
    for (const dialogs::DialogView& d : l.views) dialogs::draw_dialog(d);
    chosen = draw_box(title, text, buttons);
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    SDL_RenderPresent(src.renderer);
    if (src.box_hook) src.box_hook();
    if (chosen < 0) SDL_Delay(10);
  }
  l.modal = false;
  for (SDL_Event& e : for_game) SDL_PushEvent(&e);
  return chosen;
}

}  // namespace platform::detail
