#pragma once
// Platform-internal: where the SDL display and event pump meet the dialog layer.
#include <SDL.h>

namespace platform::detail {

// Every SDL event of the pump (the dialogs' own input).
void dialogs_event(const SDL_Event& event);
// Draws the dialogs into the renderer, after the frame's copy and before it is presented.
void dialogs_render(SDL_Window* window, SDL_Renderer* renderer);

}  // namespace platform::detail
