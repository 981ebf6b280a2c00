#pragma once
// The street lamp of the world's FAROLAS list: a 3D model with a cylinder that breaks when a
// vehicle or an explosion hits it. It then shows only its base, turned towards where it fell; the
// fall keeps within the lamp's allowed arc.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Modelo3DMundo.h"

class CBicho;
class CSector;

class Farola : public IFarola {
 public:
  static constexpr const char* FICHERO_PIE = "FAROLA_PIE.ABI";
  static constexpr float RADIO_PIE = 30.0f, ALTURA_PIE = 70.0f;
  // The two pieces a broken lamp throws: the pole and the lantern (token bases, definitions and
  // heights above the lamp), their animators' cylinder and pace and their bounce radius.
  static constexpr const char *BASE_POSTE = "poste", *ANI_POSTE = "FAROLA_POSTE.ANI";
  static constexpr const char *BASE_FAROL = "farol", *ANI_FAROL = "FAROLA_FAROL.ANI";
  static constexpr float ALTURA_POSTE = 10.0f, ALTURA_FAROL = 80.0f;
  static constexpr float RADIO_PIEZA = 5.0f, FRAMES_POR_TICK_PIEZA = 0.5f, RADIO_REBOTE = 10.0f;
  // Impact kinds: an explosion (strength halved) and a vehicle.
  static constexpr int32_t IMPACTO_EXPLOSION = 8, IMPACTO_VEHICULO = 9;

  ~Farola() override { Farola::Libera(); }
  // POSMUNDO (XYZ, ESC), ALTURA, RADIO, ABI, INIT_ANG, OFFSET_ANG. 0; 1 without POSMUNDO or a
  // known scenario (the lamp is then not placed).
  int32_t Init(const CMsb* pDatos);
  // Breaks the lamp once (kinds 8 and 9 only).
  void Impacto(int32_t iTipo, uint32_t aDireccion, float fFuerza);

  int32_t Lee(const CMsb* pItem) override { return Init(pItem) == 0 ? 0 : 2; }
  void Libera() override;
  uint8_t EstaCaida() const override { return m_bRota; }
  int32_t GetEscenario() const override { return m_iEscenario; }
  TVector3 GetPosicion() const override { return m_vPos; }
  const Cilindro* GetCilindro() const override { return m_bInicializada ? &m_Cilindro : nullptr; }
  void Impacta(const TImpactoFarola& i) override { Impacto(i.iTipo, i.aAngulo, i.fVelocidad); }
  // The saved record (FarolaGraba.cpp). 0, or 1 with a log line for a refused field.
  int32_t grabacarga(int32_t bGraba, CStreamGrabacarga* pStream) override;

  // Where a lamp falls for a blow from aDireccion: the direction itself inside the arc that runs
  // forwards from aInicial to aFinal (ends excluded), else the nearer end (on a tie the final).
  static uint32_t AnguloCaida(uint32_t aDireccion, uint32_t aInicial, uint32_t aFinal);

  const CModelo3DMundo& GetModelo() const { return m_Modelo; }
  uint32_t GetAnguloInicial() const { return m_aInicial; }
  uint32_t GetAnguloFinal() const { return m_aFinal; }
  CSector* GetSector() const { return m_pSector; }

 private:
  // Null when no piece was made.
  CBicho* CreaPieza(const char* szBase, const char* szAni, float fAltura, uint32_t aCaida, const TVector3* pVelocidad);

  uint8_t m_bInicializada = 0;
  TVector3 m_vPos{0, 0, 0};
  int32_t m_iEscenario = -1;
  uint8_t m_bRota = 0;
  Cilindro m_Cilindro;
  CModelo3DMundo m_Modelo;
  CSector* m_pSector = nullptr;
  uint32_t m_aInicial = 0, m_aFinal = 0;
};
