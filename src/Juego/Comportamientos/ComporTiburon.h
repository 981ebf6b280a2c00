#pragma once
// The shark ("ComporTiburon"): it swims its route from the mission's route bank; a unit of
// interest in its round sight is circled at about 120, and the most attractive ones are charged
// and bitten on contact (75 life), after which it overshoots and circles again until the victim's
// harass time runs out. Under a scenario with a surface above, its fin (the unit's dummy) shows
// there. The first hit kills it. Moves go through its own path tool. Main thread only.
#include <cstdint>
#include <memory>

#include "Juego/Unidades/Comportamiento.h"
#include "Utils/Aleatorio.h"
#include "Utils/ServiciosGrabacarga.h"

class CRuta;
class CSector;
class CUsoPuntoManejo;
class PathTool;

class ComporTiburon final : public CComportamiento {
 public:
  enum TEstado : int32_t { ST_NULO = 0, ST_ENRUTA, ST_ACOSO, ST_ATAQUE, ST_ATAQUEINERCIA, ST_MUERTO, NUM_ESTADOS };
  static constexpr int32_t TAM_BLOQUE = 76;
  static constexpr float VEL_RUTA = 2.5f, VEL_ACOSO = 7.0f, VEL_ATAQUE = 9.0f;
  static constexpr float RADIO_ACOSO = 120.0f, RADIO_VISTA = 200.0f;
  static constexpr int32_t IMPACTO_MORDISCO = 14;  // takes 75 life
  static constexpr int32_t TICKS_MASTICANDO = 10;
  static constexpr int32_t SEGMENTOS_DERRAPE = 14;
  static constexpr uint32_t TIEMPO_SIN_LIMITE = 0xFFFFFFFFu;
  // Added to the attraction class of a unit whose acting byte is set.
  static constexpr int32_t CLASE_ACTUANDO = 10;
  // The fin dummy's visual parameter: the part of the figure it shows.
  static constexpr float PARAMETRO_ALETA = 2.0f;

  ComporTiburon();
  ~ComporTiburon() override;
  void Desactiva() override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // A unit's attraction: a fresh corpse 1, an allied vehicle 2, an ally 3, a soldier 5, else 0;
  // 10 more while it carries out an order.
  static int32_t ClaseDe(const CBicho* pBicho);
  // How long a victim is circled: 100 dead or dying, 750 an ally, 0 a German, else no limit.
  static uint32_t TiempoAcosoDe(const CBicho* pBicho);
  static const char* NombreEstado(int32_t eEstado);

  int32_t GetEstado() const { return m_uEstado; }
  CBicho* GetVictima() const { return m_pVictima; }
  uint32_t GetTiempoAcoso() const { return m_uTiempoRestanteDeAcoso; }
  int32_t GetEscala() const { return m_iEscalaActual; }
  const CRuta* GetRuta() const { return m_pRuta; }
  PathTool* GetPathTool() const { return m_pPathTool; }
  bool DummyActivo() const { return m_bDummyActivo != 0; }
  const CAleatorio& Aleatorio() const { return m_Aleatorio; }

 private:
  void Libera();
  void Limpia();
  void CambiaEstado(int32_t e);
  bool MovimientoTerminado();
  void BuscaRuta();
  void EntraAcoso();
  void VeAPunto(CSector* pSector, const TVector3& v, float fVel);
  void PasoEstado();
  void PasoRuta();
  void SiguientePuntoAcoso();
  void EligeVictima();
  void PasoAleta();
  void SacaAleta();
  bool GrabaCargaFijos(bool bGraba, CStreamGrabacarga* pStream);
  bool GrabaCargaPropios(bool bGraba, CStreamGrabacarga* pStream);

  int32_t m_uEstado = ST_NULO;
  int32_t m_uEstadoAnterior = ST_NULO;
  int32_t m_iClaseVictima = 0;
  uint32_t m_uTiempoRestanteDeAcoso = 0;
  int32_t m_uTiempoMasticando = 0;
  TVector3 m_vDireccion{0.0f, 0.0f, 0.0f};
  int32_t m_uSegmentosRestantesDeDerrape = 0;
  uint32_t m_aAnguloAcoso = 0;
  uint8_t m_bCambioDeEstado = 0;
  uint8_t m_bDummyActivo = 0;
  uint8_t m_bMasticando = 0;
  uint8_t m_bVictimaMordida = 0;
  char m_aszNombreRuta[32] = {};
  PathTool* m_pPathTool = nullptr;  // from the tools' pool
  CAleatorio m_Aleatorio;
  CRuta* m_pRuta = nullptr;
  int32_t m_iEscalaActual = 0;
  int32_t m_iDireccion = 1;
  CBicho* m_pVictima = nullptr;
  std::unique_ptr<CUsoPuntoManejo> m_pUsoPuntoManejo;
};
