#pragma once
// Platform-internal: where the SDL display and event pump meet the dialog layer.
#include <SDL.h>

#include <cstdint>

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

}  // namespace platform::detail
