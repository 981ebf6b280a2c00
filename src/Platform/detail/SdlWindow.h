#pragma once
// Inside src/Platform only: the SDL objects behind platform::Window.
#include <SDL.h>

#include "Platform/Window.h"

namespace platform {

struct Window::Impl {
  SDL_Window* window = nullptr;
  bool headless = false;
};

// Keeps SDL's subsystems initialised while any platform object needs them.
bool sdl_acquire(Uint32 subsystem_flags);
void sdl_release(Uint32 subsystem_flags);

}  // namespace platform
