#pragma once
// The recorder of rolling demos: writes, frame by frame, the held keys and buttons, the input
// events dispatched, the relative mouse motion and the window notices into a .ROL text file, and
// keeps a recording going across the game's quick save and quick load. Main thread only.
#include <cstdint>
#include <cstdio>
#include <string>

#include "GestionAplicacion/AplicacionInput.h"
#include "GestionAplicacion/CabeceraRolling.h"

class GrabadorRolling : public RollingRecorder {
 public:
  GrabadorRolling() = default;
  ~GrabadorRolling() override { Para(); }
  GrabadorRolling(const GrabadorRolling&) = delete;
  GrabadorRolling& operator=(const GrabadorRolling&) = delete;

  // 0 when the .ROL was created and recording runs; 1 when it could not be (logged).
  int32_t Inicia(const char* szCarpeta, const char* szNombre, const char* szFichero, uint8_t uDificultad,
                 uint8_t uControlInterfaz, bool bTraza);

  // RollingRecorder.
  void Frame(const EstadoTeclas& teclas, const TEstadoBotones& botones) override;
  void Movimiento(int32_t dx, int32_t dy, int32_t dz) override;
  void Evento(const TEventoInput& evento) override;
  void CaptureChanged() override;
  void MouseOut() override;
  void Para() override;
  void Traza(const char* szTexto) override;

  // Quick save: the pending frames written, the .ROL copied over OUTPUT\szRolling and kept open
  // for appending, the state file OUTPUT\szEstado written. 0, or 1 when nothing is recorded.
  int32_t GuardaEstado(const char* szRolling, const char* szEstado, uint8_t uControlInterfaz, uint8_t uDificultad);
  // Quick load: the state file read, OUTPUT\szRolling copied back over the recorded .ROL and that
  // reopened for appending. 0; 1 when the state file is missing or refused (nothing recording).
  int32_t Reanuda(const char* szRolling, const char* szEstado);

  void PideMarca() { m_bPeticionMarca = true; }
  bool Grabando() const { return m_pFichero != nullptr; }
  bool GetTraza() const { return m_bTraza; }
  int32_t GetFrames() const { return m_iFrames; }
  const TCabeceraRolling& GetCabecera() const { return m_Cabecera; }

 private:
  // Pending frames before a frame's first line: WAIT with more than one, else STKB (with the
  // trailing blank of the frame-start form when `bInicioFrame`).
  void EscribePendientes(bool bInicioFrame);
  void AntesDeLinea();
  void Escribe(const char* szFormato, ...) __attribute__((format(printf, 2, 3)));
  void Cierra();

  std::FILE* m_pFichero = nullptr;
  std::FILE* m_pTraza = nullptr;
  std::string m_szFichero;
  TCabeceraRolling m_Cabecera;
  bool m_bTraza = false;
  bool m_bPeticionMarca = false;
  bool m_bPrimerEvento = false;
  int32_t m_iFrames = 0;
  int32_t m_iPendientes = 0;
  uint32_t m_uTeclas = 0;
  uint32_t m_uBotones = 0;
};

extern GrabadorRolling* g_pGrabadorRolling;
