#pragma once
// Aiming a rifle through the window the squad member looks through, or through a second, remote
// window seen in a picture-in-picture viewer: draw, fire at a place, a unit or a dummy on the far
// side, holster. A stop while the rifle is out holsters first; the action ends when the holster
// sequence has played.
#include "Juego/Unidades/AcUsuario.h"

struct TOrdenUsuario;

class AUApuntarPorTransfer final : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 29;
  enum TEstado : int32_t {
    INACTIVA = 0, APUNTANDO_POR_TRANSFER = 1, EN_ANIMACION_APUNTANDO_DENTRO = 2, EN_ANIMACION_APUNTANDO_FUERA = 3,
    APUNTANDO_POR_OTRA_VENTANA = 4, ENFUNDANDO_FUERA = 5, ENFUNDANDO_DENTRO = 6, DISPARANDO = 7
  };

  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  bool EsInterrumpible() const override { return m_uEstado != EN_ANIMACION_APUNTANDO_DENTRO && m_uEstado != EN_ANIMACION_APUNTANDO_FUERA; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVA;
  CBicho* m_pVentanaRemota = nullptr;
  // Kept and saved; no transition reads the first.
  int32_t m_uTicksAnimacion = 0;
  int32_t m_uTicksEnfundar = 0;
  int32_t m_uTicksDisparo = 0;
  uint8_t m_bRemota = 0;
  uint8_t m_bEnfundarPendiente = 0;

 private:
  void LimpiaCampos();
  void Secuencia(const char* szNombre);
  void SacaMira();
  void Dispara(const TOrdenUsuario& orden);
  bool DisparaA(const TOrdenUsuario& orden);
  void Enfunda();
};
