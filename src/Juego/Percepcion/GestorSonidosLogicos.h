#pragma once
// The world's logical-sound manager: events are made pending, become audible (active) at the
// next world step, and after they expire or are removed wait in the dying list until their ring
// has played its 19 frames. It owns every event. Main thread only.
#include <cstdint>

#include "Base/Lista.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Percepcion/EventoSonido.h"

class GestorSonidosLogicos final : public ISonidosLogicos {
 public:
  GestorSonidosLogicos() = default;
  ~GestorSonidosLogicos() override { Fin(); }
  GestorSonidosLogicos(const GestorSonidosLogicos&) = delete;
  GestorSonidosLogicos& operator=(const GestorSonidosLogicos&) = delete;

  int32_t Init() override;
  // Frees every event; not initialised.
  void Fin();
  void Run() override;
  int32_t SetRadio(uint32_t uCodigo, float fRadio) override { return FijaRadioSonidoLogico(uCodigo, fRadio); }
  float GetRadio(uint32_t uFli) const override { return GetRadioSonidoLogicoTabla(uFli); }

  // A one-shot event of the code's row (its life is the row's); false for a code without a row.
  bool Emite(uint32_t uFli, const TVector3& pos, CSector* pSector, IBicho* pEmisor) override;
  // A persistent event for a code whose row lives until removed; null for other codes.
  EventoSonido* CreaContinuo(uint32_t uFli, const TVector3& pos, CSector* pSector, IBicho* pEmisor) override;
  // Marks an active or pending event killed; false when it is in neither list.
  bool Borra(EventoSonido* pEvento) override;
  void Mueve(EventoSonido* pEvento, const TVector3& pos, CSector* pSector) override;

  const CLista<EventoSonido*>* GetActivos() const override { return &m_lActivos; }
  // Indices run over the active list, then the pending one.
  int32_t IndiceDe(const EventoSonido* pEvento) const override;
  EventoSonido* GetEvento(int32_t iIndice) const override;

  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) override;

  const CLista<EventoSonido*>& Pendientes() const { return m_lPendientes; }
  const CLista<EventoSonido*>& Muriendo() const { return m_lMuriendo; }
  int32_t GetSiguienteId() const { return m_iSiguienteId; }
  bool EstaInicializado() const { return m_bInicializado != 0; }

 private:
  EventoSonido* CreaEvento(const TSonidoLogico& fila, const TVector3& pos, CSector* pSector, int32_t iVida);
  EventoSonido* CopiaEvento(const EventoSonido& origen);
  void EmiteResonancia(const EventoSonido& ev);
  static void AvisaIntendencia(EventoSonido* pEvento);
  void RunMuriendo();
  void RunPendientes();
  void RunActivos();
  static void VaciaLista(CLista<EventoSonido*>& lista);
  static bool GrabaCargaLista(bool bGraba, CLista<EventoSonido*>& lista, CStreamGrabacarga* pStream);

  uint8_t m_bInicializado = 0;
  CLista<EventoSonido*> m_lActivos{EOrigenNodos::Heap};
  CLista<EventoSonido*> m_lPendientes{EOrigenNodos::Heap};
  CLista<EventoSonido*> m_lMuriendo{EOrigenNodos::Heap};
  int32_t m_iSiguienteId = 0;
};
