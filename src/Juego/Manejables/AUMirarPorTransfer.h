#pragma once
// Looking through a window, a door, from a ladder or from a ladder access into what lies beyond,
// and passing on from there. The look outlives the action: once the unit stands in place and the
// view is open the action ends, and the unit keeps looking (its own transfer link) until it is
// told to stop looking or to pass, which start the action again. A 3D scenario beyond is shown
// in a picture-in-picture viewer; a 2D one by the unit's dummy and a turn of the camera.
#include "Juego/Unidades/AcUsuario.h"

struct TOrdenUsuario;

class AUMirarPorTransfer final : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 28;
  enum TEstado : int32_t {
    INACTIVA = 0, YENDO_A_TRANSFER = 1, GIRANDO_HACIA_TRANSFER = 2, CAMBIANDO_DE_POSTURA = 3,
    ESPERANDO_ANIMACION = 4, ASOMADO_A_TRANSFER = 5, FRENANDO = 6, COLANDOSE_POR_VENTANA = 7,
    PASANDO_PUERTA = 8, PASANDO_ESCALA = 9, SUBIENDO_DESDE_ACCESO = 10, PAUSADO_EN_ESCALA = 11,
    SIGUIENDO_DESDE_ACCESO = 12
  };

  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  bool EsInterrumpible() const override { return m_uEstado != COLANDOSE_POR_VENTANA; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  // The held transfer, whose own link on the unit also says the unit looks through it.
  CBicho* GetTransfer() const;

  int32_t m_uEstado = INACTIVA;
  // At most one is held.
  CBicho* m_pVentana = nullptr;
  CBicho* m_pPuerta = nullptr;
  CBicho* m_pEscala = nullptr;
  CBicho* m_pAccesoEscala = nullptr;
  int32_t m_iEscenario = -1;  // the scenario last seen while passing
  uint8_t m_bVentanaBloqueada = 0;
  uint8_t m_bPuertaBloqueada = 0;
  uint8_t m_bPosturaCambiada = 0;
  uint8_t m_bVistaCambiada = 0;  // a picture-in-picture viewer was opened

 private:
  void LimpiaCampos();
  void Olvida();
  bool AceptaEnMarcha(const TOrdenUsuario& orden);
  void Asomate(const TOrdenUsuario& orden);
  void Llega();
  void GiraHaciaTransfer();
  void Enlaza();
  void AbreMirada();
  void TerminaMirada();
  void CierraYSuelta(CBicho* CBicho::*pLink);
  void Pasa(CBicho* pTransfer);
  void PasaVentana(CBicho* pVentana);
  void PasaPuerta(CBicho* pPuerta);
  void PasaEscala(CBicho* pEscala);
  void PasaAccesoEscala(CBicho* pAcceso);
  void SigueEscenario(CBicho* pTransfer);
  bool MotorTermino() const;
};
