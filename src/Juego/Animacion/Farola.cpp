/*
 * Sets up a street lamp from its data and breaks it on the first explosion or vehicle hit. Init
 * places the whole model and works out the arc of allowed fall angles. Impacto then swaps the
 * model for the foot, picks the fall with AnguloCaida and has CreaPieza put the post and the head
 * into the world as units. m_bInicializada and m_bRota guard that path, so a broken lamp ignores
 * further hits until Init runs again.
 */
#include "Juego/Animacion/Farola.h"

#include <cstdlib>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Animacion/ServiciosAnimacionUnidades.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"

namespace {

// |d| as a wrapped signed difference; the most negative value counts as the largest.
uint64_t Distancia(uint32_t d) {
  // Read as signed, a difference just below zero becomes small: 4294967286 is -10 and gives a
  // distance of 10.
  const int32_t s = static_cast<int32_t>(d);
  return s == INT32_MIN ? uint64_t{1} << 31 : static_cast<uint64_t>(std::llabs(int64_t{s}));
}

}  // namespace

// Keeps a direction inside the arc that runs upwards from aInicial to aFinal, and otherwise
// returns the nearer end, with aFinal winning a tie. Unsigned differences let the arc cross zero:
// from 350 to 10 degrees, direction 0 is 10 into an arc of 20 and is kept, while 90 is 100 from
// the start and 80 from the end, so it gives 10.
uint32_t Farola::AnguloCaida(uint32_t aDireccion, uint32_t aInicial, uint32_t aFinal) {
  const uint32_t d = aDireccion - aInicial;
  if (d != 0 && d < aFinal - aInicial) return aDireccion;
  return Distancia(aDireccion - aInicial) < Distancia(aDireccion - aFinal) ? aInicial : aFinal;
}

int32_t Farola::Init(const CMsb* pDatos) {
  // Any earlier set-up is released and the state reset before the first test that can fail. After
  // a failure (result 1) m_bInicializada stays 0, so Impacto does nothing.
  Libera();
  m_bRota = 0;
  m_iEscenario = -1;
  m_aInicial = m_aFinal = 0;
  m_pSector = nullptr;
  const CMsb* pPos = pDatos ? pDatos->GetTagged("POSMUNDO") : nullptr;
  if (!pPos) {
    GLOG("ERR: Farola sin POSMUNDO\n");
    return 1;
  }
  pPos->GetVector3Def("XYZ", m_vPos, 0, 0, 0);
  char szEsc[64] = {};
  pPos->GetStringDef("ESC", szEsc, sizeof szEsc, "");
  m_iEscenario = g_pMundo ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
  // A missing world ends here too, as it gives index -1, so the map lookup below can use g_pMundo
  // without a test.
  if (m_iEscenario < 0) {
    GLOG("ERR: Farola en un escenario desconocido: %s\n", szEsc);
    return 1;
  }
  const float fAltura = pDatos->GetFloatDef("ALTURA", 0), fRadio = pDatos->GetFloatDef("RADIO", 0);
  m_Cilindro.Init(fAltura, fRadio);
  char szAbi[64] = {};
  pDatos->GetStringDef("ABI", szAbi, sizeof szAbi, "");
  m_Modelo.Init(m_iEscenario, szAbi, nullptr, 0, false);
  m_Modelo.SetCilindro(fRadio, fAltura);
  m_Modelo.SetPosicion(m_vPos.x, m_vPos.y, m_vPos.z);
  m_Modelo.SetEstatico(true);
  // Degrees to binary angles through the wrapped 64-bit product, so any value is defined.
  const double fInicial = pDatos->GetFloatDef("INIT_ANG", 0), fAncho = pDatos->GetFloatDef("OFFSET_ANG", 0);
  m_aInicial = det::angle_from_degrees(fInicial);
  // The sum may wrap past a full turn: 350 plus 20 degrees is stored as 10. AnguloCaida subtracts
  // with the same wrap, so a final angle below the initial one is valid.
  m_aFinal = m_aInicial + det::angle_from_degrees(fAncho);
  constexpr double kGrados = 360.0 / 4294967296.0;  // a turn in [0, 360)
  GLOG("Angulo inicial: %f Angulo final: %f\n", m_aInicial * kGrados, m_aFinal * kGrados);
  const CMapaSectores* pMapa = g_pMundo->GetMapaSectores(m_iEscenario);
  // The sector may be null; CreaPieza then uses m_iEscenario for the pieces.
  m_pSector = pMapa ? pMapa->GetSector(m_vPos.x, m_vPos.y, m_vPos.z) : nullptr;
  m_bInicializada = 1;
  return 0;
}

// The model is released only after a completed Init, so repeated calls do nothing more.
void Farola::Libera() {
  if (m_bInicializada) m_Modelo.Libera();
  m_bInicializada = 0;
}

void Farola::Impacto(int32_t iTipo, uint32_t aDireccion, float fFuerza) {
  if (!m_bInicializada || m_bRota || (iTipo != IMPACTO_EXPLOSION && iTipo != IMPACTO_VEHICULO)) return;
  // An explosion throws with half its force: 8 becomes a speed of 4, while a vehicle's 8 stays 8.
  if (iTipo == IMPACTO_EXPLOSION) fFuerza *= 0.5f;
  m_Modelo.Init(m_iEscenario, FICHERO_PIE, nullptr, 0, false);
  m_Modelo.SetCilindro(RADIO_PIE, ALTURA_PIE);
  m_Modelo.SetPosicion(m_vPos.x, m_vPos.y, m_vPos.z);
  m_Modelo.SetEstatico(true);
  const uint32_t aCaida = AnguloCaida(aDireccion, m_aInicial, m_aFinal);
  m_Modelo.SetAngulo(aCaida);
  m_Modelo.SetEstatico(false);
  m_bRota = 1;
  const double a = det::radians_from_angle(aCaida);
  // The post gets no velocity; only the head is thrown, horizontally along the fall. A fall at 90
  // degrees with a force of 10 gives about (0,10,0).
  CreaPieza(BASE_POSTE, ANI_POSTE, ALTURA_POSTE, aCaida, nullptr);
  const TVector3 vVelocidad{float(det::cos(a) * fFuerza), float(det::sin(a) * fFuerza), 0.0f};
  CreaPieza(BASE_FAROL, ANI_FAROL, ALTURA_FAROL, aCaida, &vVelocidad);
}

// A piece of the broken lamp: a neutral unit at the lamp, raised by its height and turned to the
// fall, animated by its definition, bouncing (with a throw when a velocity is given) and run
// every tick. A piece whose base set-up fails is deleted.
CBicho* Farola::CreaPieza(const char* szBase, const char* szAni, float fAltura, uint32_t aCaida,
                          const TVector3* pVelocidad) {
  if (!g_pMundo) return nullptr;
  char szToken[32] = {};
  // Every broken lamp starts from the same two base names, so each piece needs a token of its own.
  GeneraTokenUnico(g_pMundo->m_pGeneradorTokens, szToken, szBase);
  auto* p = new CBicho();
  if (p->InitConToken(szToken, "NEUTRAL", nullptr, nullptr) != 0) {
    delete p;
    return nullptr;
  }
  p->m_iEscenario = m_pSector ? m_pSector->GetIndiceEscenario() : m_iEscenario;
  p->m_Pos = {{m_vPos.x, m_vPos.y, m_vPos.z + fAltura}, m_pSector};
  p->m_aAngulo = aCaida;
  p->m_uFlagsBicho |= FL_BICHO_MOVIDO;
  Animador* pAnimador = g_RegistroAnimadores.CreaPorNombre("AnimadorSimple");
  // A piece whose animator cannot be made or set up still enters the world, just without one.
  if (pAnimador && pAnimador->InitAni(p->m_iEscenario, szAni, RADIO_PIEZA, RADIO_PIEZA, true) == 0) {
    pAnimador->SetSecLibre(0, 0.0f, FRAMES_POR_TICK_PIEZA);
    // The link is set both ways: the animator knows its unit and the unit its animator.
    pAnimador->SetPropietario(p);
    p->m_pAnimador = pAnimador;
  } else {
    delete pAnimador;
  }
  const TServiciosAnimacionUnidades& s = g_ServiciosAnimacionUnidades;
  // The bounce services may be unset, so each is tested before its call.
  if (s.fnPonComporRebote) s.fnPonComporRebote(p, RADIO_REBOTE);
  if (pVelocidad && s.fnLanzaRebote) s.fnLanzaRebote(p, *pVelocidad);
  // The piece belongs to this method until the world takes it, so a refusal deletes it. It joins
  // the run list only after being accepted.
  if (g_pMundo->MeteBicho(p) != 0) {
    delete p;
    return nullptr;
  }
  g_pMundo->MeteBichoEnListas(p, FL_LISTA_EJEC);
  return p;
}
