#pragma once
// Platform-internal: where the SDL display and event pump meet the dialog layer.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::detail {

// Every SDL event of the pump (the dialogs' own input). True when the event is the dialogs' alone
// and must not reach the game: a mouse event over a dialog, or right of or below the frame.
bool dialogs_event(const SDL_Event& event);
// Before a frame of frame_w × frame_h is shown: collects the dialogs and sizes the window to hold
// the frame and the dialogs placed beside it (not in full screen). True when the window is then
// larger than the frame (the frame goes to its top-left corner, the rest is the dialogs' strip).
bool dialogs_prepare(SDL_Window* window, int32_t frame_w, int32_t frame_h);
// Draws the dialogs collected by dialogs_prepare into the renderer, after the frame's copy and
// before it is presented.
void dialogs_render(SDL_Window* window, SDL_Renderer* renderer);

// The display that shows the frames: its window, renderer and a function that draws the last frame
// again (without the dialogs). A null window withdraws `renderer`'s.
void dialogs_set_frame_source(SDL_Window* window, SDL_Renderer* renderer, std::function<void()> show_last_frame);
// A box of the program's own: `title`, `text` and a row of buttons (UTF-8), drawn over the last
// frame and its dialogs until one is chosen by the mouse, Enter (the first) or Esc (the last), or
// the window is closed (the last; the close is kept for the game). Meanwhile the dialogs take no
// action. Returns the button's index, or -1 when no window can show the box.
int dialogs_box(const std::string& title, const std::string& text, const std::vector<std::string>& buttons);
// Test machinery: called after each frame of a box has been presented.
void dialogs_set_box_hook(std::function<void()> hook);

}  // namespace platform::detail
