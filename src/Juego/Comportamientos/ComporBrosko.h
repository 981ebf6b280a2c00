#pragma once
// The squad's dog ("ComporBrosko"): it keeps near its owner (key DUENO) — follows him, runs when
// he is far, stands beside him, turns to face him, sits after a while and barks now and then —
// and roams when no path leads to him. The whistle (MSG_TE_SILBO) sends it to the whistler; the
// special left click sits it down for good until clicked again. It moves only through its own
// path tool. Main thread only.
#include <cstdint>

#include "Juego/Unidades/Comportamiento.h"
#include "Utils/Aleatorio.h"
#include "Utils/ServiciosGrabacarga.h"

class CSector;
class PathTool;

class ComporBrosko final : public CComportamiento {
 public:
  enum TEstado : int32_t {
    SIGUIENDO_DUENO = 0, QUIETO_CON_DUENO_DEPIE, QUIETO_CON_DUENO_SENTANDOSE, QUIETO_CON_DUENO_SENTADO,
    QUIETO_CON_DUENO_LEVANTANDOSE, NO_PUEDO_LLEGAR, ENCARANDOSE, QUIETO_CON_DUENO_YENDO_A_PUNTO, MUERTO,
    SENTANDOSE_PARA_SIEMPRE, SENTADO_PARA_SIEMPRE, YENDO_A_BICHO_QUE_ME_SILBO, ESPERANDO_JUNTO_A_BICHO_QUE_ME_SILBO,
    LEVANTANDOSE_PARA_IR_A_BICHO_QUE_ME_SILBO, NUM_ESTADOS
  };
  // The owner check's answers.
  enum TAlcance : int32_t { CERCA = 0, LEJOS, INALCANZABLE };
  static constexpr float VEL_ANDAR_DEFECTO = 2.0f, VEL_CORRER_DEFECTO = 5.5f;
  static constexpr int32_t TICKS_JUNTO_A_SILBADOR = 250;
  static constexpr uint32_t FL_MOTOR_EXAMINABLE = 0x4;

  ~ComporBrosko() override;
  void Desactiva() override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  static const char* NombreEstado(int32_t eEstado);

  int32_t GetEstado() const { return m_eEstado; }
  CBicho* GetDueno() const { return m_pDueno; }
  CBicho* GetSilbador() const { return m_pSilbador; }
  uint8_t GetCorrer() const { return m_bCorrer; }
  float GetVelAndar() const { return m_fVelAndar; }
  float GetVelCorrer() const { return m_fVelCorrer; }
  int32_t GetTiempoLadrido() const { return m_iTiempoLadrido; }
  int32_t GetTiempoSentado() const { return m_iTiempoSentado; }
  int32_t GetTiempoJuntoSilbador() const { return m_iTiempoJuntoSilbador; }
  PathTool* GetPathTool() const { return m_pPathTool; }
  const CAleatorio& Aleatorio() const { return m_Aleatorio; }

 private:
  struct TMovimiento;
  void Libera();
  void Limpia();
  int32_t Azar(int32_t a, int32_t b);
  float Fraccion();
  CBicho* Referencia(CBicho* pBicho) const;
  bool ColocaObjetivo(CBicho* pReferencia, const TMovimiento& m, bool bNuevoAngulo, TDescriptorPos* pObjetivo);
  void DecideCorrer(const TDescriptorPos& objetivo);
  int32_t Mueve(const TDescriptorPos& objetivo, float fFlotante);
  int32_t CompruebaDueno();
  bool DuenoMovido() const;
  void DecideEncaramiento();
  void Ladra();
  void PasoLadrido();
  void PasoEstado(int32_t iPath);
  void PasoSiguiendo();
  void FallaSiguiendo();
  void TrasMoverseDueno(int32_t eCerca);
  void Entra(int32_t eEstado);
  bool EntraConMovimiento(int32_t eEstado, CBicho* pReferencia, const TMovimiento& m, bool bDecideCorrer);
  void EntraEncarandose();
  void IniciaSecuencia(int32_t iSecuencia);
  void Para();

  int32_t m_eEstado = QUIETO_CON_DUENO_DEPIE;
  char m_szDueno[32] = {};
  CBicho* m_pDueno = nullptr;
  CBicho* m_pSilbador = nullptr;
  uint8_t m_bCorrer = 0;
  PathTool* m_pPathTool = nullptr;  // from the tools' pool
  CSector* m_pSectorSeguido = nullptr;
  TVector3 m_vPosDueno{0.0f, 0.0f, 0.0f};
  float m_fVelAndar = VEL_ANDAR_DEFECTO;
  float m_fVelCorrer = VEL_CORRER_DEFECTO;
  int32_t m_iTiempoDePie = 0;
  int32_t m_iTiempoJuntoSilbador = 0;
  int32_t m_iTiempoSentado = 0;
  int32_t m_iTicksAnimacion = 0;
  int32_t m_iTiempoLadrido = 0;
  uint8_t m_bLadradoSentado = 0;
  CAleatorio m_Aleatorio;
  uint32_t m_aAnguloObjetivo = 0;
  float m_fRadioObjetivo = 0.0f;
  float m_fAlturaObjetivo = 0.0f;
};
