#include "Platform/Dialogs.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <string>

#include "Platform/detail/DialogsSdl.h"

namespace platform::dialogs {
namespace {

struct Layer {
  Provider provider;
  ActionSink sink;
  SDL_Renderer* renderer = nullptr;  // the one ImGui was set up on
};

Layer& layer() {
  static Layer l;
  return l;
}

void shutdown_imgui() {
  Layer& l = layer();
  if (!l.renderer) return;
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  l.renderer = nullptr;
}

bool ensure_imgui(SDL_Window* window, SDL_Renderer* renderer) {
  Layer& l = layer();
  if (l.renderer == renderer) return true;
  shutdown_imgui();
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the program
  if (!ImGui_ImplSDL2_InitForSDLRenderer(window) || !ImGui_ImplSDLRenderer_Init(renderer)) {
    ImGui::DestroyContext();
    return false;
  }
  l.renderer = renderer;
  return true;
}

void draw_control(const DialogView& d, const ControlView& c) {
  ImGui::PushID(c.id);
  Action a;
  a.handle = d.handle;
  a.control = c.id;
  switch (c.kind) {
    case ControlKind::text: ImGui::TextUnformatted(c.text.c_str()); break;
    case ControlKind::button:
      if (ImGui::Button(c.text.c_str())) report(a);
      break;
    case ControlKind::check: {
      bool on = c.check != 0;
      if (ImGui::Checkbox(c.text.c_str(), &on)) {
        a.kind = ActionKind::check;
        a.value = on ? 1 : 0;
        report(a);
      }
      break;
    }
    case ControlKind::radio:
      if (ImGui::RadioButton(c.text.c_str(), c.check != 0)) {
        a.kind = ActionKind::check;
        a.value = 1;
        report(a);
      }
      break;
    case ControlKind::list:
    case ControlKind::combo: {
      const bool open = c.kind == ControlKind::list
                            ? ImGui::BeginListBox("##lista")
                            : ImGui::BeginCombo("##combo", c.selected >= 0 && c.selected < int32_t(c.items.size())
                                                               ? c.items[size_t(c.selected)].c_str()
                                                               : "");
      if (!open) break;
      for (size_t i = 0; i < c.items.size(); ++i) {
        ImGui::PushID(int(i));
        if (ImGui::Selectable(c.items[i].c_str(), int32_t(i) == c.selected)) {
          a.kind = ActionKind::select;
          a.value = int32_t(i);
          report(a);
        }
        ImGui::PopID();
      }
      c.kind == ControlKind::list ? ImGui::EndListBox() : ImGui::EndCombo();
      break;
    }
  }
  ImGui::PopID();
}

void draw_dialog(const DialogView& d) {
  ImGui::SetNextWindowPos(ImVec2(float(d.x), float(d.y)), ImGuiCond_Appearing);
  if (d.width > 0 && d.height > 0) ImGui::SetNextWindowSize(ImVec2(float(d.width), float(d.height)), ImGuiCond_Appearing);
  const std::string id = d.title + "##" + std::to_string(d.handle);
  if (ImGui::Begin(id.c_str())) {
    for (const ControlView& c : d.controls) draw_control(d, c);
  }
  if (ImGui::IsWindowFocused()) {
    Action a;
    a.handle = d.handle;
    a.kind = ActionKind::focus;
    report(a);
  }
  ImGui::End();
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
  if (layer().sink) layer().sink(action);
}

}  // namespace platform::dialogs

namespace platform::detail {

void dialogs_event(const SDL_Event& event) {
  if (dialogs::layer().renderer) ImGui_ImplSDL2_ProcessEvent(&event);
}

void dialogs_render(SDL_Window* window, SDL_Renderer* renderer) {
  const std::vector<dialogs::DialogView> views = dialogs::collect();
  if (views.empty() || !window || !renderer) return;
  if (!dialogs::ensure_imgui(window, renderer)) return;
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  for (const dialogs::DialogView& d : views) dialogs::draw_dialog(d);
  ImGui::Render();
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace platform::detail
