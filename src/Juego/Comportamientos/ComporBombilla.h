#pragma once
// A lamp that lights a fixed point through a logical light of the world named after its unit,
// optionally sweeping around that point and flickering. Switched off and on by messages; a
// breakable lamp is put out for good by a shot or a stone. Its unit is a shooting target. And the
// light handling it shares with the searchlight.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/Unidades/Comportamiento.h"

class CBicho;
class FocoLogico;

namespace luces {

// The unit's light, made in the world under the unit's token at its position aiming at the
// point, and switched on; the unit becomes a shooting target. Null when the world cannot make it.
FocoLogico* CreaLuz(CBicho* pBicho, bool bConGrafico, const TVector3& vTarget, float fRadio);
// The world releases it.
void SueltaLuz(FocoLogico*& pFoco);
// Breaking (a breakable light, once), switching off and on (not while broken). True when the
// message is one of these.
bool Conmuta(int32_t iMensaje, FocoLogico* pFoco, uint8_t& bEncendida, uint8_t& bRota, uint8_t bRompible);
// The light's own debug text under the title.
void DebugInfo(DebugTraceList* pTraza, const char* szTitulo, const FocoLogico* pFoco);

}  // namespace luces

class ComporBombilla : public CComportamiento {
 public:
  ~ComporBombilla() override;
  // POS_TARGET_LUZ (required), RADIO_LUZ (64 by default), VEL_GIRO, PARPADEANTE, CON_FOCOGRAFICO
  // (1 by default), ROMPIBLE.
  int32_t Init(const CMsb* pMsb) override;
  // Makes and places the light (whatever the base part answers, which it returns).
  int32_t Liga(CBicho* pBicho) override;
  // Releases the light.
  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // 44 bytes, then the light by name. A flicker step outside 0..7 is refused.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  static constexpr int32_t PASOS_PARPADEO = 8;
  static constexpr int32_t kTicksParpadeo[PASOS_PARPADEO] = {20, 2, 30, 3, 3, 20, 30, 1};

  uint8_t m_bGirando = 0;
  uint8_t m_bParpadeante = 0;
  uint8_t m_bConFocoGrafico = 1;
  uint8_t m_bEncendida = 1;
  uint8_t m_bRota = 0;
  uint8_t m_bRompible = 0;
  int32_t m_iVelGiro = 0;        // degrees per tick
  int32_t m_iPasoParpadeo = 0;   // next entry of the flicker table
  int32_t m_iValorParpadeo = 0;  // ticks until the next toggle
  float m_fRadioLuz = 64.0f;
  float m_fRadioGiro = 0.0f;     // from the unit to the aim point, taken at Liga
  uint32_t m_aAnguloGiro = 0;
  TVector3 m_vPosTarget = {0, 0, 0};
  FocoLogico* m_pFoco = nullptr;

 private:
  void Resetea();
  void RecargaParpadeo();
};
