#pragma once
// The handling-point user: brings its owner to the place from which it handles another unit (in
// front of it, beside its solid outline, onto its own position, to a free seat's boarding point, a
// lift's stop, a door's or window's point), follows the target while it moves, optionally turns the owner to the point's angle on arrival, and reports 0 EJECUTANDO,
// 1 FALLADO or 2 CUMPLIDO. Every movement manager embeds one and shares its path tool with it.
#include <cstdint>

#include "Base/Vectores.h"

class CBicho;
class CPuntoManejo;
class CSector;
class CStreamGrabacarga;
class DebugTraceList;
class PathTool;
struct TEntradaManejo;
struct TPlazaHabitaculo;

class CUsoPuntoManejo {
 public:
  enum TEstado : int32_t { EJECUTANDO = 0, FALLADO = 1, CUMPLIDO = 2 };
  // Usage kinds the callers pick (0..11).
  static constexpr int32_t NUM_USOS = 12;

  CUsoPuntoManejo() { Reset(); }
  virtual ~CUsoPuntoManejo() = default;
  virtual bool DebugInfo(DebugTraceList* pTraza);

  // Clears every field; with a unit binds it (0), without one answers 1.
  int32_t SetBicho(CBicho* pBicho);
  void SetPathTool(PathTool* p) { m_pPathTool = p; }
  void Termina() { m_bInicializado = 0; }
  void Reset();

  // Sends the owner toward the target's handling point for the usage kind; 0 when on its way (or
  // there), 1 when no point or no path was found.
  int32_t Ve(CBicho* pObjetivo, int32_t iUso, float fVel, int32_t iMovilidad, uint8_t bCorrer, float fSeparacion,
             uint8_t bLlegada, int32_t iFlagsCamino, uint8_t bGirarAlLlegar);
  void Run();
  void Para();
  void Frena();
  int32_t GetEstado() const { return m_eEstado; }
  // The panel line's state name.
  const char* NombreEstado() const;

  // The point the usage kind gives (first computation, or recomputation); false when none.
  bool CalculaPunto(bool bRecalculo, TVector3* pv, CSector** ppSector);

  // The record written inside the manager's "GMOV"; 0 on success.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream, PathTool* pPathToolGestor);

  uint8_t m_bInicializado = 0;
  CBicho* m_pBicho = nullptr;
  CBicho* m_pObjetivo = nullptr;
  uint8_t m_bTieneDescriptor = 0;
  uint8_t m_bPuntoCalculado = 0;
  uint8_t m_bRecalculando = 0;
  TVector3 m_vObjetivo = {0, 0, 0};
  uint32_t m_aObjetivo = 0;
  int32_t m_iMovilidadCalculo = 0;
  int32_t m_iContadorAsientos = 0;
  uint32_t m_aPunto = 0;
  int32_t m_eEstado = FALLADO;
  PathTool* m_pPathTool = nullptr;
  int32_t m_iUso = 0;
  float m_fVelocidad = 0;
  int32_t m_iMovilidad = 0;
  uint8_t m_bCorrer = 0;
  uint8_t m_bFrenando = 0;
  int32_t m_iFlagsCamino = 0;
  float m_fSeparacion = 0;
  uint8_t m_bLlegada = 0;
  uint8_t m_bGirarAlLlegar = 0;
  uint32_t m_aLlegada = 0;
  uint8_t m_bGirando = 0;
  CSector* m_pSectorObjetivo = nullptr;
  TVector3 m_vPunto = {0, 0, 0};  // the point now walked to (not saved: recomputed)
  CSector* m_pSectorPunto = nullptr;

 private:
  bool HaLlegado() const;
  void Instantanea();
  bool ObjetivoMovido() const;
  void EmpiezaGiro();
  void Recalcula(bool bMovido, bool bReplanifica);
  bool Aproximacion(bool bConLinea, TVector3* pv, CSector** ppSector, uint32_t* pa) const;
  bool PuntoSolido(TVector3* pv, CSector** ppSector) const;
  bool Posicion(TVector3* pv, CSector** ppSector) const;
  // Points from the target's records (doors, windows, ladders, lifts, entries).
  bool PuntoPuerta(TVector3* pv, CSector** ppSector);
  bool PuntoVentana(int32_t iVariante, TVector3* pv, CSector** ppSector);
  bool PuntoVentanaRecalculo(TVector3* pv, CSector** ppSector);
  bool PuntoEscala(TVector3* pv, CSector** ppSector);
  bool PuntoAscensor(const CPuntoManejo& d, TVector3* pv, CSector** ppSector);
  bool EntradaCercana(const CPuntoManejo& d, TVector3* pv, CSector** ppSector);
  // The seat choice (UsoPuntoManejoAsientos.cpp).
  bool EligeAsiento(const CPuntoManejo& d, bool bMixta, bool bSentado, TVector3* pv, CSector** ppSector);
  bool EligeAsientoSencillo(const CPuntoManejo& d, bool bSentado, TVector3* pv, CSector** ppSector);
  bool EligeAsientoMixto(const CPuntoManejo& d, TVector3* pv, CSector** ppSector);
  bool EntradasMixtas(const CPuntoManejo& d) const;
  bool AceptaEntrada(const TEntradaManejo& e) const;
  bool EntradaAlcanzable(const TEntradaManejo& e) const;
  TVector3 EntradaMovida(const TEntradaManejo& e) const;
  bool PuntoEmbarque(const TEntradaManejo& e, const TVector3* pMovida, int32_t iAsiento, bool bSentado, TVector3* pv,
                     CSector** ppSector);
  const TPlazaHabitaculo* PlazaDe(const TEntradaManejo& e) const;
  // The target's frame.
  TVector3 AMundo(const TVector3& vLocal) const;
  TVector3 ALocal(const TVector3& vMundo) const;
  static float Distancia2(const TVector3& a, const TVector3& b);
};
