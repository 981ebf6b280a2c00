#pragma once
// Climbing a building's facade with crampons or a ladder: walking to the base, the top or a fence
// beside it, sticking to it, moving about it with the facade path tool or by pad, peeking through
// a window of it or squeezing through one into the building, and leaving it at a point or by a
// fall. With a ladder only, the unit is climbed on to the facade's other end. The unit stays on
// the facade when the action ends; a later facade order starts it again.
#include "Juego/Unidades/AcUsuario.h"

class Fachada;
class FachadaPathTool;
struct TInfoVentana;

class AUTreparPared final : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 55;
  enum TEstado : int32_t {
    INACTIVA = 0, YENDO = 1, YENDO_A_VALLA = 2, LEVANTANDO = 3, PEGANDOSE = 4, PEGANDOSE_DESDE_VALLA = 5,
    TREPANDO = 6, FRENANDO = 7, CAYENDO = 8, QUIETO_EN_FACHADA = 9, YENDO_A_COLARSE = 10, COLANDOSE = 11,
    YENDO_A_ASOMARSE = 12, ASOMANDOSE = 13, ASOMADO = 14, SALIENDO = 15, SUBIENDO = 16, BAJANDO = 17,
    TREPANDO_SEGUN_PAD = 18, YENDO_ARRIBA = 19, PEGANDOSE_POR_ARRIBA = 20
  };
  static constexpr int32_t NUM_ESTADOS = 21;

  AUTreparPared() = default;
  ~AUTreparPared() override;
  void Limpia() override;
  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  bool RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void ComienzaPorMensaje(int32_t iMensaje, intptr_t iParam) override { RecibeMensaje(iMensaje, iParam); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  bool EsInterrumpible() const override;
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVA;
  Fachada* m_pFachada = nullptr;
  FachadaPathTool* m_pPathToolFachada = nullptr;  // the action's, from the mission's pool
  CBicho* m_pVentana = nullptr;
  int32_t m_iEscenario = -1;
  CBicho* m_pValla = nullptr;
  uint8_t m_bCramponea = 0;
  uint8_t m_bEscala = 0;
  uint8_t m_bAsomado = 0;  // looking through m_pVentana: the window blocked, the view open
  uint8_t m_bPadPendiente = 0;

 private:
  void LimpiaCampos();
  void SueltaPathTool();
  bool AceptaAcceso(const TOrdenUsuario& orden);
  bool AceptaAccesoDesdeValla(const TOrdenUsuario& orden);
  void TrepaSegunPad(uint32_t aAngulo);
  void VeAVentana(CBicho* pVentana, bool bColarse);
  void ColateAsomado(CBicho* pVentana);
  void DejaDeAsomarte();
  void DejaDeTrepar();
  void SalDeFachada(const TOrdenUsuario& orden);
  // Lets go of the facade once the effort is spent: the look closed first; false when the motor
  // refuses (logged, the action ended).
  void CaePorEsfuerzo();
  void CierraMirada();
  void LlegaAVentanaParaMirar();
  void RunPorEstado();
  int32_t EstadoMotor() const;
  int32_t EstadoPathTool() const;
  void ParaPathTool();
  bool Escenario2D() const;
  TInfoVentana* InfoVentana() const;
};
