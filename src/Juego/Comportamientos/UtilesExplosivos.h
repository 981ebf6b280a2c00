#pragma once
// What the explosives share: the explosion parameters of their mission data and the way a unit
// blows up (the world's explosion, the debris, the scorch mark, out of the world's lists, the
// heard and the logical sound, hidden), and the debug panel lines they print.
#include <cstddef>
#include <cstdint>

#include "Base/Vectores.h"

class CBicho;
class CMsb;
class DebugTraceList;

namespace explosivos {

// The world's explosion kinds by class.
constexpr int32_t EXPLOSION_MINA = 0;
constexpr int32_t EXPLOSION_MINA_CONTRA_CARRO = 1;
constexpr int32_t EXPLOSION_MINA_SUBMARINA = 2;
constexpr int32_t EXPLOSION_BOMBA = 3;
constexpr int32_t EXPLOSION_GRANADA = 4;

// The debris effect of a blow-up.
enum TEscombros : uint32_t { SIN_ESCOMBROS = 0, ESCOMBROS_NORMALES = 1, ESCOMBROS_TOCHOS = 2 };
// Arms handed to a debris effect at most: each arm costs the effect a trail of its own.
constexpr uint32_t MAX_BRAZOS = 64;
constexpr float VOLUMEN = 0.75f;

// RADIOINI .. TROZOS of the bomb and the land mines (TROZOS holds 70 bytes; 64 in the naval mine).
struct TParametros {
  float fRadioIni = 0.0f;
  float fRadioFin = 0.0f;
  float fAltura = 0.0f;
  float fVelExpansion = 0.0f;
  uint32_t uDuracion = 0;
  uint32_t uNumBrazos = 0;
  uint32_t uNumTrozos = 0;
  char szTrozos[70] = {};
};

// The seven required keys RADIOINI, RADIOFIN, ALTURA, VELEXPANSION, DURACION, NUM_BRAZOS and
// NUM_TROZOS in that order; the first missing one is logged (WAR then ERR), stays 0, and no later
// key is read: false.
bool LeeObligatorios(const CMsb* pMsb, TParametros& p);
// TROZOS, optional, cut to the buffer.
void LeeTrozos(const CMsb* pMsb, char* szTrozos, size_t uTam);

// One blow-up: the world's explosion of the kind (the unit its cause when `bConCausa`), the debris
// and its scorch mark (none for SIN_ESCOMBROS), out of every world list it is in, the sound (FLI
// code) at volume 0.75 and the logical sound "EXPL", then hidden.
struct TVoladura {
  int32_t iExplosion = EXPLOSION_BOMBA;
  TEscombros eEscombros = ESCOMBROS_NORMALES;
  uint32_t uBrazos = 0;
  const char* szTrozos = "";
  uint32_t uTrozos = 0;
  uint32_t uFli = 0;  // 0: "EXB1"
};
void Vuela(CBicho* pBicho, const TVoladura& v);
// The debris effect in the scene of the scenario at the point, appended to the world's particles
// (destroyed when it cannot be set up or appended), and the scorch mark "GrndDark72" with the key.
void Escombros(int32_t iEscenario, const TVector3& vPos, const TVoladura& v, int32_t iClave);

// The shared panel lines: "m_fRadioIni = %f" .. "m_uNumTrozos = %d", after the record's radius
// unless it is negative; `szTrasTrozos` goes between "m_szTrozos" and "m_uDuracion".
void PanelParametros(char* szTexto, size_t uTam, const TParametros& p, float fRadio, const char* szTrasTrozos = "");
void Entrada(DebugTraceList* pTraza, const char* szTitulo, const char* szTexto);
const char* SiNo(bool b);

}  // namespace explosivos
