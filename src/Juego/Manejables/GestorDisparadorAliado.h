#pragma once
// The squad member's weapon handler as its behaviour sees it: drawing, holstering and firing the
// hand weapons, run once per tick, publishing what the interface shows and saved with the
// behaviour. The weapons subsystem implements it; the behaviour makes one through the slot of
// ServiciosManejables.h.
#include <cstdint>

#include "Base/Vectores.h"

class CBicho;
class CComporUsuario;
class CDummy;
class CMsb;
class CSector;
class CStreamGrabacarga;
class DebugTraceList;
struct TInfoAliado;

class IGestorDisparadorAliado {
 public:
  virtual ~IGestorDisparadorAliado() = default;
  // Reads the behaviour's node. 0 on success.
  virtual int32_t Init(const CMsb* pNodo) = 0;
  // Binds the unit and its behaviour: 1 when either is null.
  virtual int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) = 0;
  virtual void QuitaBicho() = 0;
  virtual void Run() = 0;
  virtual bool EstaDesenfundada() const = 0;
  virtual void RellenaInfo(TInfoAliado* pInfo) const = 0;
  virtual void DebugInfo(DebugTraceList* pTraza) const = 0;
  // The fields after the behaviour's presence word: 36 bytes from the state to the current
  // sequence, the unit, target unit and target dummy references, 28 bytes of reload ticks and
  // countdown, 36 bytes of burst. 0 on success.
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) = 0;

  // ---- The hand-weapon orders ----
  // Order states GetEstado answers.
  enum TEstadoOrden : int32_t { ORDEN_INACTIVA = 0, ORDEN_EJECUTANDO = 1, ORDEN_FALLADA = 2, ORDEN_CUMPLIDA = 3 };
  // Weapon kinds SeleccionaArma takes.
  enum TTipoArma : int32_t {
    ARMA_NINGUNA = 0, ARMA_PISTOLA = 1, ARMA_RIFLE_CORTO = 3, ARMA_METRALLETA = 4, ARMA_ARPON = 5,
    ARMA_BAZOOKA = 7, ARMA_TIRACHINAS = 8
  };
  // 0 when the unit holds that kind's weapon and it becomes the selected one; 1 otherwise, the
  // selection unchanged.
  virtual int32_t SeleccionaArma(int32_t iTipoArma) = 0;
  // 0 when a loaded pistol becomes the selected weapon; else 1.
  virtual int32_t SeleccionaPistola() = 0;
  // 0 when the weapon the interface shows (the last one selected) is held and selected again.
  virtual int32_t RecuperaArmaMostrada() = 0;
  // Whether the selected weapon is still held (with its ammunition or magazine).
  virtual bool ArmaDisponible() const = 0;
  // The weapon the interface shows: the last kind selected, kept after holstering.
  virtual int32_t GetArmaMostrada() const = 0;
  // 0 when it starts drawing the selected weapon or a draw is under way; 1 while it carries out
  // another order or with the weapon drawn.
  virtual int32_t Desenfunda() = 0;
  // 1 while it carries out an order or with the weapon holstered; else 0, and its next run starts
  // holstering (ending with no weapon selected).
  virtual int32_t EnfundaCuandoPueda() = 0;
  // 1 without a selected weapon; else the order is dropped, the weapon holstered and unselected.
  virtual int32_t Cancela() = 0;
  virtual int32_t GetEstado() const = 0;
  // 0 when the shot starts; 1 while it carries out an order, with the weapon holstered or when the
  // shot is not possible.
  virtual int32_t DisparaABicho(CBicho* pBlanco) = 0;
  virtual int32_t DisparaADummy(CDummy* pBlanco) = 0;
  virtual int32_t DisparaAPosicion(const TVector3& vPunto, CSector* pSector) = 0;
};
