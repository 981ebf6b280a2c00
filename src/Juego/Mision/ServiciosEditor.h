#pragma once
// What the mission root asks of the mission editor, which lives above it: filled by src/Main
// (CableadoEditor.cpp). Every slot does nothing while no editor exists; callers test the slot.
#include <cstdint>

struct TEventoInput;

struct TServiciosEditor {
  // Once per mission frame, after the world viewers have run.
  void (*fnRun)() = nullptr;
  // Every keyboard event of the mission, before the game sees it (the event goes on to the game).
  void (*fnEventoTeclado)(const TEventoInput& e) = nullptr;
  // CTRL+E in developer mode: the editor's active dialog shown, or the editor created.
  void (*fnAbreOMuestra)() = nullptr;
  // The mission is about to free its world: what the editor built in its scenes goes first.
  void (*fnAntesDeLiberarMundo)() = nullptr;

  bool Completo() const { return fnRun && fnEventoTeclado && fnAbreOMuestra && fnAntesDeLiberarMundo; }
};

extern TServiciosEditor g_ServiciosEditor;
