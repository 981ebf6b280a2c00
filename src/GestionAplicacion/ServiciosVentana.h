#pragma once
// What the application manager and the input devices ask of the main window and the program.
// src/Main fills the slots at start-up; a null slot does nothing (answers as noted).
#include <cstdint>

class GEDisplay;

struct TServiciosVentana {
  bool (*fnEsPantallaCompleta)() = nullptr;
  void (*fnSetPantallaCompleta)(bool bCompleta) = nullptr;
  // Current display size; false without a video mode.
  bool (*fnGetModo)(int32_t& iAncho, int32_t& iAlto) = nullptr;
  // 0 on success.
  int32_t (*fnSetModo)(int32_t iAncho, int32_t iAlto) = nullptr;
  void (*fnSetPermiteCerrar)(bool bPermite) = nullptr;
  void (*fnActualizaCursorRaton)() = nullptr;
  // A yes/no question box (text, title); true for yes. Without it the answer is yes.
  bool (*fnPreguntaSiNo)(const char* szTexto, const char* szTitulo) = nullptr;
  // The display the cursor sprite draws on (null: no sprite).
  GEDisplay* (*fnGetDisplay)() = nullptr;
  // The player closed the main window: the program's quit request.
  void (*fnPideFinPrograma)() = nullptr;
  // The sound device's master volume (0..1), set by the sound options.
  void (*fnSetVolumenGeneral)(float fVolumen) = nullptr;
  // The developer dialog of that token opened, or focused when it is open; nothing over a full
  // screen. False when nothing was opened.
  bool (*fnAbreDialogoDesarrollo)(const char* szToken) = nullptr;

  bool Completo() const {
    return fnEsPantallaCompleta && fnSetPantallaCompleta && fnGetModo && fnSetModo && fnSetPermiteCerrar &&
           fnActualizaCursorRaton && fnPreguntaSiNo && fnGetDisplay && fnPideFinPrograma && fnSetVolumenGeneral &&
           fnAbreDialogoDesarrollo;
  }
};
extern TServiciosVentana g_ServiciosVentana;
