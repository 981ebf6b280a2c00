/*
 * Runs the shark as a small state machine over a path tool. Each tick Run steps the state, then
 * picks the victim that the next tick's step will react to, then moves the fin, and updates the
 * path tool last so it sees any move just ordered. Route, circling and charge all order their
 * moves through VeAPunto and wait on MovimientoTerminado. Contact and impact arrive by
 * RecibeMensaje between those steps and leave their mark in m_bVictimaMordida or the state. Init
 * must get a path tool before Liga can give it the unit, and a load rebuilds both helpers from the
 * stream.
 */
#include "Juego/Comportamientos/ComporTiburon.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Base/ArrayDin.h"
#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Comportamientos/EscalaRuta.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Aproximacion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Impacto.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "Juego/UtilesCompor/UsoPuntoManejo.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Bits of the first visibility word. ClaseDe reads the first four from a unit, Liga puts the first
// three in what the shark's Vista may see, and the last marks the shark itself.
constexpr uint32_t kTibVisSoldado = 1u << 0;
constexpr uint32_t kTibVisAliado = 1u << 1;
constexpr uint32_t kTibVisHabAliado = 1u << 11;
constexpr uint32_t kTibVisCadaverReciente = 1u << 20;
constexpr uint32_t kTibVisTiburon = 1u << 26;
constexpr int32_t kMovilidadTiburon = 11;
constexpr int32_t kOpcionesMueve = 256;
constexpr uint32_t kSubtipoCircular = 2;

// Squared distance, enough for comparing and without a root. Limits compared with it must be
// squared too: the 1e8 in EligeVictima means a distance of 10000.
float DistanciaAl2(const TVector3& a, const TVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

}  // namespace

ComporTiburon::ComporTiburon() = default;

ComporTiburon::~ComporTiburon() { Libera(); }

// The path tool goes back through the service that hands them out, so it is a raw pointer and not
// deleted here. Both pointers end null, so a repeated call finds nothing left to release.
void ComporTiburon::Libera() {
  if (m_pPathTool && g_ServiciosMovimiento.fnDestruyePathTool) g_ServiciosMovimiento.fnDestruyePathTool(m_pPathTool);
  m_pPathTool = nullptr;
  m_pUsoPuntoManejo.reset();
}

// Libera runs while m_bActivo still tells whether this behaviour was in use, before the base call.
void ComporTiburon::Desactiva() {
  if (m_bActivo) Libera();
  CComportamiento::Desactiva();
}

// Puts the state back to its defaults but leaves both helpers alone; those belong to Libera. It
// also wipes the route name, so Init must read RUTA after it.
void ComporTiburon::Limpia() {
  m_uEstado = m_uEstadoAnterior = ST_NULO;
  m_iClaseVictima = 0;
  m_uTiempoRestanteDeAcoso = 0;
  m_uTiempoMasticando = 0;
  m_vDireccion = {0.0f, 0.0f, 0.0f};
  m_uSegmentosRestantesDeDerrape = 0;
  m_aAnguloAcoso = 0;
  m_bCambioDeEstado = m_bDummyActivo = m_bMasticando = m_bVictimaMordida = 0;
  std::memset(m_aszNombreRuta, 0, sizeof m_aszNombreRuta);
  m_Aleatorio.Reset();
  m_pRuta = nullptr;
  m_iEscalaActual = 0;
  m_iDireccion = 1;
  m_pVictima = nullptr;
}

// ---- Set-up ----

int32_t ComporTiburon::Init(const CMsb* pMsb) {
  Desactiva();
  // Desactiva releases the helpers only when active, so this call covers an inactive object that
  // still holds them.
  Libera();
  const int32_t r = CComportamiento::Init(pMsb);
  Limpia();
  if (r != 0) return r;
  if (pMsb) pMsb->GetStringDef("RUTA", m_aszNombreRuta, sizeof m_aszNombreRuta, "");
  m_pUsoPuntoManejo = std::make_unique<CUsoPuntoManejo>();
  m_pPathTool = g_ServiciosMovimiento.fnCreaPathTool ? g_ServiciosMovimiento.fnCreaPathTool() : nullptr;
  // A shark cannot move without its tool, so a failure here undoes the set-up: helpers released,
  // marked inactive, 1 returned.
  if (!m_pPathTool || m_pPathTool->Init() != 0) {
    GLOG("ERR: CTiburon: no queda PathTool para el tiburon\n");
    Libera();
    m_bActivo = 0;
    return 1;
  }
  return 0;
}

int32_t ComporTiburon::Liga(CBicho* pBicho) {
  int32_t r = CComportamiento::Liga(pBicho);
  // The tool needs the unit before the first Mueve. Its result becomes the return value, but the
  // sight and flags below are set up even if it fails.
  if (r == 0 && m_pPathTool) r = m_pPathTool->SetBicho(m_pBicho);
  if (!pBicho) return 1;
  if (Vista* v = pBicho->m_pVista) {
    v->m_auPuedeVer[0] |= kTibVisSoldado | kTibVisAliado | kTibVisHabAliado;
    v->SetSubtipo(kSubtipoCircular);
    v->SetRangoMaximo(RADIO_VISTA);
    v->SetRangoFijo(true);
  }
  // Seeding from the unit's token makes the small changes in circling radius repeat from one run
  // to the next for the same shark.
  m_Aleatorio.SeedFromString(pBicho->m_szToken);
  pBicho->m_uFlagsVisibilidad[0] |= kTibVisTiburon;
  pBicho->m_uFlagsCursor |= FL_CUR_DISPARABLE;
  // The fin on the surface: its own part of the shark's figure, swimming.
  if (CDummy* d = pBicho->m_pDummy) {
    d->Anim_SetParametroVisual(PARAMETRO_ALETA);
    d->Anim_PonSecuencia(SEC_BUCEAR, -1.0f);
  }
  return r;
}

void ComporTiburon::Desliga() {
  // SacaAleta reaches the dummy through m_pBicho, so it comes before the base unlinks the unit.
  SacaAleta();
  if (m_pPathTool) m_pPathTool->QuitaBicho();
  CComportamiento::Desliga();
}

// ---- Messages ----

void ComporTiburon::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_pBicho) return;
  if (iMensaje == MSG_COLISION_DINAMICA) {
    // Only contact with the current victim counts. The flag waits for ST_ATAQUE to read it, and
    // entering that state clears it, so a touch while circling does not count as a bite.
    if (iParam && reinterpret_cast<CBicho*>(iParam) == m_pVictima) m_bVictimaMordida = 1;
    return;
  }
  if (iMensaje != MSG_ERES_IMPACTADO) return;
  // Any impact kills, whatever its strength: iParam is not read. The steps stop the path, blind
  // the shark, and take away its visibility and target flags.
  m_uEstadoAnterior = m_uEstado;
  m_uEstado = ST_MUERTO;
  m_bCambioDeEstado = 1;
  if (m_pPathTool) m_pPathTool->Para();
  if (Vista* v = m_pBicho->m_pVista) {
    v->Activa(false);
    v->VaciaVistos();
  }
  m_pBicho->m_uFlagsVisibilidad[0] = m_pBicho->m_uFlagsVisibilidad[1] = 0;
  m_pBicho->m_iVida = 0;
  m_pBicho->m_uFlagsCursor &= ~FL_CUR_DISPARABLE;
  m_pBicho->m_uFlagsBicho |= FL_BICHO_MUERTO;
  // Needed here because PasoAleta returns early for a dead unit and would leave the fin showing.
  SacaAleta();
}

// ---- Attraction ----

int32_t ComporTiburon::ClaseDe(const CBicho* p) {
  if (!p) return 0;
  const uint32_t v = p->m_uFlagsVisibilidad[0];
  // The order of the tests decides for units with several bits: a fresh corpse that still has the
  // soldier bit gives 1, not 5. An idle ally gives 3 and is circled, while one carrying out an
  // order gives 3 + 10 = 13, past the 5 at which PasoEstado charges.
  const int32_t c = (v & kTibVisCadaverReciente) ? 1 : (v & kTibVisHabAliado) ? 2 : (v & kTibVisSoldado) ? 5 : (v & kTibVisAliado) ? 3 : 0;
  // A squad member carrying out an order draws it more.
  return c + (p->m_pComportamiento && p->m_pComportamiento->EstaActuando() ? CLASE_ACTUANDO : 0);
}

uint32_t ComporTiburon::TiempoAcosoDe(const CBicho* p) {
  if (!p) return TIEMPO_SIN_LIMITE;
  // Tested before the side, so a dead German gives 100 rather than 0. A 0 sends the shark back to
  // its route on the next step unless the victim's class is 5 or more.
  if (p->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO)) return 100;
  if (p->m_eBando == ALIADO) return 750;
  if (p->m_eBando == ALEMAN) return 0;
  return TIEMPO_SIN_LIMITE;
}

// ---- One tick ----

void ComporTiburon::Run() {
  if (!m_bActivo || !m_pBicho) return;
  PasoEstado();
  EligeVictima();
  PasoAleta();
  // A bite sets the count to 10 in PasoEstado, and this same tick takes it to 9 with the flag on.
  // The flag stays on for ten ticks and goes off on the eleventh.
  if (m_uTiempoMasticando > 0) {
    --m_uTiempoMasticando;
    m_bMasticando = 1;
  } else {
    m_bMasticando = 0;
  }
  if (m_pPathTool) m_pPathTool->Actualiza();
}

void ComporTiburon::CambiaEstado(int32_t e) {
  m_uEstadoAnterior = m_uEstado;
  m_uEstado = e;
  m_bCambioDeEstado = 1;
}

// A failed move counts as finished, so the callers order another one instead of waiting for ever.
// Without a tool the answer is also true.
bool ComporTiburon::MovimientoTerminado() {
  const int32_t s = m_pPathTool ? m_pPathTool->GetEstado() : PathTool::PARADO;
  if (s == PathTool::EJECUTANDO) return false;
  if (s == PathTool::FALLADO) GLOG("ERR: CTiburon: Falla un Mueve() en el tiburon\n");
  if (s > PathTool::FALLADO) GLOG("ERR: CTiburon: Esto no deberia suceder?\n");
  return true;
}

// Restarts the route from its first index and forgets the victim. EligeVictima runs later in the
// same tick and may choose one again, which PasoRuta then takes up on the next tick.
void ComporTiburon::BuscaRuta() {
  m_pVictima = nullptr;
  IIntendencia* pInt = g_pMundo ? g_pMundo->m_pIntendencia : nullptr;
  m_pRuta = pInt ? pInt->BuscaRuta(m_aszNombreRuta) : nullptr;
  if (!m_pRuta) GLOG("ERR: No se ha asignado un recorrido al tiburon %s.\n", m_pBicho->m_szToken);
  m_iEscalaActual = 0;
  m_iDireccion = 1;
  CambiaEstado(ST_ENRUTA);
}

// The one place that loads the harass time in play. A victim swapped in while circling therefore
// inherits what is left of the previous one's time.
void ComporTiburon::EntraAcoso() {
  m_uTiempoRestanteDeAcoso = TiempoAcosoDe(m_pVictima);
  // Start angle opposite to the heading: with heading 0 the first point lies about 120 from the
  // victim on its -x side, which a shark swimming towards +x reaches before the victim.
  m_aAnguloAcoso = m_pBicho->m_aAngulo + det::angle_from_degrees(180.0);
  CambiaEstado(ST_ACOSO);
}

void ComporTiburon::VeAPunto(CSector* pSector, const TVector3& vDestino, float fVel) {
  TVector3 v = vDestino;
  // An unusable target is replaced by the shark's own position, which gives length 0. The test
  // below then leaves a zero direction instead of dividing by it.
  if (!SectorValidoParaBicho(pSector, m_pBicho)) {
    GLOG("ERR: Tiburon: Intenta ir a una posicion invalida, paso del tema\n");
    pSector = m_pBicho->m_Pos.pSector;
    v = m_pBicho->m_Pos.vPos;
  }
  const TVector3& p = m_pBicho->m_Pos.vPos;
  const TVector3 d{v.x - p.x, v.y - p.y, v.z - p.z};
  const float l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  m_vDireccion = l > 0.0f ? TVector3{d.x / l, d.y / l, d.z / l} : TVector3{0.0f, 0.0f, 0.0f};
  if (m_pPathTool) m_pPathTool->Mueve(pSector, v, fVel, kMovilidadTiburon, 1, kOpcionesMueve, 0.0f, 1);
}

void ComporTiburon::PasoRuta() {
  if (m_pVictima) return EntraAcoso();
  if (!m_pRuta || !MovimientoTerminado()) return;
  // Fetched before AvanzaEscala receives the index and direction, so pEscala is the stop at the
  // present index.
  CEscalaRuta* pEscala = m_pRuta->GetEscala(m_iEscalaActual, m_iDireccion);
  const int32_t iAvance = m_pRuta->AvanzaEscala(m_iEscalaActual, m_iDireccion);
  const char* szToken = m_pBicho->m_szToken;
  if (iAvance == 0 && pEscala && pEscala->Verbo() == VE_IR_A_PUNTO) {
    const auto* a = static_cast<const CAccionEscalaIrAPunto*>(pEscala->m_pAccion.get());
    return VeAPunto(a->m_pSector, a->m_vPos, VEL_RUTA);
  }
  if (iAvance == 0)
    GLOG("ERR: Tiburon: %s tiene una trayectoria con escalas raras\n", szToken);
  else if (iAvance == 2 || iAvance == 3)
    GLOG("ERR: Trayectoria con eventos exit o stop (no molan) en tiburon %s.\n", szToken);
  else
    GLOG("ERR: Trayectoria con eventos raros en el tiburon (saltando?!?) %s.\n", szToken);
  // Dropping the route makes the early return above take over, so the error is logged once. The
  // shark then orders no route moves until a victim appears and BuscaRuta looks the route up again
  // afterwards.
  m_pRuta = nullptr;
}

// Needs a victim; PasoEstado checks that before calling. Each call orders one point of the circle,
// with a radius between 120 and 120.1, and turns the angle 10 degrees, so 36 points make a lap.
void ComporTiburon::SiguientePuntoAcoso() {
  const TDescriptorPos& vp = m_pVictima->m_Pos;
  TVector3 centro = vp.vPos;
  CSector* pSector = vp.pSector;
  if (g_pMundo) {
    auto* pEsc = dynamic_cast<CEscenario*>(g_pMundo->GetEscenario(m_pVictima->m_iEscenario));
    if (pEsc) centro.z = pEsc->GetZSuperficie(pSector ? pSector->GetAltura(centro.x, centro.y) : 0.0f, pSector != nullptr);
  }
  const float r = RADIO_ACOSO + float(m_Aleatorio.NextRandom()) / float(CAleatorio::GetMaxRandom()) * 0.1f;
  float c, s;
  det::cos_sin_float(m_aAnguloAcoso, c, s);
  TVector3 punto{vp.vPos.x + c * r, vp.vPos.y + s * r, vp.vPos.z};
  m_aAnguloAcoso += det::angle_from_degrees(10.0);
  CSector* pDestino = nullptr;
  TVector3 choque = punto;
  // Where the line from the centre meets the ground, the point is cut back to the hit; otherwise
  // the sector is looked up under the point. If neither gives a valid sector, the shark heads for
  // the centre itself.
  if (pSector && ChocaLineaConSuelo(centro, punto, pSector, &pDestino, &choque, nullptr))
    punto = choque;
  else if (pSector && pSector->m_pMapa)
    pDestino = pSector->m_pMapa->GetSector2D(punto.x, punto.y);
  if (!pDestino || !SectorValidoParaBicho(pDestino, m_pBicho)) {
    GLOG("ERR: CTiburon: Posicion incorrecta para el tiburon, dejo la posicion original\n");
    punto = centro;
    pDestino = pSector;
  }
  VeAPunto(pDestino, punto, VEL_ACOSO);
}

void ComporTiburon::PasoEstado() {
  switch (m_uEstado) {
    case ST_ENRUTA:
      PasoRuta();
      break;
    case ST_ACOSO:
      if (m_pVictima && m_iClaseVictima >= 5) {
        --m_uTiempoRestanteDeAcoso;
        m_bVictimaMordida = 0;
        CambiaEstado(ST_ATAQUE);
      } else if (m_pVictima && m_uTiempoRestanteDeAcoso != 0) {
        if (MovimientoTerminado()) SiguientePuntoAcoso();
      } else {
        BuscaRuta();
      }
      --m_uTiempoRestanteDeAcoso;
      break;
    case ST_ATAQUE:
      // Class 0 or 1 means no interest or a fresh corpse, so the charge is broken off. A charge
      // begins at 5 but goes on at 2 to 4, for example when an ally at 13 finishes its order and
      // falls to 3.
      if (m_iClaseVictima == 0 || m_iClaseVictima == 1) {
        EntraAcoso();
      } else if (m_bVictimaMordida) {
        if (m_pVictima) {
          TImpacto impacto;
          impacto.InitDeTabla(IMPACTO_MORDISCO);
          const TVector3& v = m_pBicho->m_Pos.vPos;
          // The message and the impact live on this stack frame, so they are valid only during the
          // call.
          TMensajeImpacto m{m_pBicho, nullptr, &impacto, v.x, v.y, v.z, m_pBicho->m_Pos.pSector, 0};
          m_pVictima->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
        }
        m_uTiempoMasticando = TICKS_MASTICANDO;
        m_bMasticando = 0;
        m_uSegmentosRestantesDeDerrape = SEGMENTOS_DERRAPE;
        CambiaEstado(ST_ATAQUEINERCIA);
      } else if (m_pVictima && MovimientoTerminado()) {
        VeAPunto(m_pVictima->m_Pos.pSector, m_pVictima->m_Pos.vPos, VEL_ATAQUE);
      }
      break;
    case ST_ATAQUEINERCIA:
      // The last charge move is left to finish, carrying the shark past the bite before it circles
      // with a newly loaded time.
      if (MovimientoTerminado()) EntraAcoso();
      break;
    case ST_MUERTO:
      break;
    default:
      BuscaRuta();
      break;
  }
  // Clears changes made within this step. One set by RecibeMensaje between ticks lasts until the
  // next step ends.
  m_bCambioDeEstado = 0;
}

void ComporTiburon::EligeVictima() {
  if (m_uEstado == ST_MUERTO) return;
  const CArrayDin<TBichoVisto>* pVistos = m_pBicho->m_pVista ? m_pBicho->m_pVista->GetVistos() : nullptr;
  CBicho* pCandidato = nullptr;
  int32_t iMejorClase = 0;
  float fMejorDist = 1e8f;
  for (int32_t i = 0, n = pVistos ? pVistos->Num() : 0; i < n; ++i) {
    CBicho* p = (*pVistos)[i].ref.Get();
    if (!p) continue;
    const int32_t c = ClaseDe(p);
    const float d = DistanciaAl2(p->m_Pos.vPos, m_pBicho->m_Pos.vPos);
    if (c > iMejorClase && d < fMejorDist) {
      pCandidato = p;
      iMejorClase = c;
      fMejorDist = d;
    }
  }
  // Strictly less, so an equal class does not displace the current victim. A victim out of sight
  // is kept too, and its class is worked out again each tick because its flags and orders change.
  if (ClaseDe(m_pVictima) < iMejorClase) m_pVictima = pCandidato;
  m_iClaseVictima = ClaseDe(m_pVictima);
}

// ---- The fin ----

void ComporTiburon::SacaAleta() {
  // m_bDummyActivo pairs MeteDummy with SacaDummy, so repeated calls take the dummy out of the
  // world once.
  CDummy* d = m_pBicho ? m_pBicho->m_pDummy : nullptr;
  if (!d) return;
  if (m_bDummyActivo && g_pMundo) g_pMundo->SacaDummy(d);
  d->Oculta();
  m_bDummyActivo = 0;
}

void ComporTiburon::PasoAleta() {
  CDummy* d = m_pBicho->m_pDummy;
  if (!d || !g_pMundo || (m_pBicho->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO))) return;
  // A negative result means no scenario above. Otherwise the fin copies the shark's x, y and
  // heading at the surface's height: a shark at (500, 300, -40) under water level 0 shows it at
  // (500, 300, 0).
  const int32_t iSuperficie = g_pMundo->GetEscenarioSalidaBuceo(m_pBicho->m_iEscenario);
  CMapaSectores* pMapa = iSuperficie >= 0 ? g_pMundo->GetMapaSectores(iSuperficie) : nullptr;
  const TVector3& p = m_pBicho->m_Pos.vPos;
  CSector* s = pMapa ? pMapa->GetSector2D(p.x, p.y) : nullptr;
  if (!s || !s->EsAgua()) return SacaAleta();
  if (!m_bDummyActivo) {
    g_pMundo->MeteDummy(d);
    m_bDummyActivo = 1;
  }
  d->Coloca({{p.x, p.y, s->GetAltura(p.x, p.y)}, s}, m_pBicho->m_aAngulo);
  d->Muestra();
}

// ---- Panel ----

const char* ComporTiburon::NombreEstado(int32_t e) {
  static const char* const kNombres[ST_MUERTO] = {"ST_NULO", "ST_ENRUTA", "ST_ACOSO", "ST_ATAQUE", "ST_ATAQUEINERCIA"};
  // ST_MUERTO has no name in the table and gives null, and DebugInfo then leaves that line out.
  return e >= 0 && e < ST_MUERTO ? kNombres[e] : nullptr;
}

void ComporTiburon::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  char sz[768];
  int n = 0;
  auto Anade = [&](const char* szFormato, auto... args) {
    // snprintf returns the length it wanted, so n can pass the buffer size. The test then drops
    // later pieces, and the text stays cut but terminated.
    if (n >= 0 && size_t(n) < sizeof sz) n += std::snprintf(sz + n, sizeof sz - size_t(n), szFormato, args...);
  };
  auto SiNo = [](uint8_t b) { return b ? "true" : "false"; };
  Anade("\nm_aszNombreRuta = %s", m_aszNombreRuta[0] ? m_aszNombreRuta : "null");
  if (const char* s = NombreEstado(m_uEstado)) Anade("\nm_uEstado = %s", s);
  if (const char* s = NombreEstado(m_uEstadoAnterior)) Anade("\nm_uEstadoAnterior = %s", s);
  Anade("\nm_bCambioDeEstado = %s\nm_bDummyActivo = %s", SiNo(m_bCambioDeEstado), SiNo(m_bDummyActivo));
  Anade("\npszRuta = %s", m_pRuta ? m_pRuta->szNombre : "null");
  Anade("\nm_EstadoRuta.iDireccion = %d\nm_EstadoRuta.iEscalaActual = %d", m_iDireccion, m_iEscalaActual);
  Anade("\nm_uTiempoRestanteDeAcoso = %u\nm_bVictimaMordida = %s", m_uTiempoRestanteDeAcoso, SiNo(m_bVictimaMordida));
  Anade("\nm_uTiempoMasticando = %d\nm_bMasticando = %s", m_uTiempoMasticando, SiNo(m_bMasticando));
  Anade("\nm_uSegmentosRestantesDeDerrape = %d", m_uSegmentosRestantesDeDerrape);
  pTraza->AddEntry("ComporTiburon: ", "GENERAL", sz);
  if (m_pPathTool) m_pPathTool->DebugInfo(pTraza);
}

// ---- Saved form ----

bool ComporTiburon::GrabaCargaFijos(bool bGraba, CStreamGrabacarga* p) {
  uint8_t img[TAM_BLOQUE] = {};
  const int32_t r = ::GrabaCargaBloque(bGraba, img, p, [&](CBloqueCrudo& b) {
    // One list of offsets serves both saving and loading. The name's 32 bytes at 44 end exactly at
    // TAM_BLOQUE, 76, so a new field means changing the size and the saved format.
    b.I32(0, m_uEstado), b.I32(4, m_uEstadoAnterior), b.I32(8, m_iClaseVictima), b.U32(12, m_uTiempoRestanteDeAcoso);
    b.I32(16, m_uTiempoMasticando), b.F32(20, m_vDireccion.x), b.F32(24, m_vDireccion.y), b.F32(28, m_vDireccion.z);
    b.I32(32, m_uSegmentosRestantesDeDerrape), b.U32(36, m_aAnguloAcoso);
    b.Byte(40, m_bCambioDeEstado), b.Byte(41, m_bDummyActivo), b.Byte(42, m_bMasticando), b.Byte(43, m_bVictimaMordida);
    b.Bytes(44, m_aszNombreRuta, sizeof m_aszNombreRuta);
  });
  // A loaded name may lack its terminator. The states are range-checked next, since PasoEstado and
  // the panel depend on them.
  m_aszNombreRuta[sizeof m_aszNombreRuta - 1] = '\0';
  return r == 0 && m_uEstado >= 0 && m_uEstado < NUM_ESTADOS && m_uEstadoAnterior >= 0 &&
         m_uEstadoAnterior < NUM_ESTADOS;
}

bool ComporTiburon::GrabaCargaPropios(bool bGraba, CStreamGrabacarga* p) {
  // The order of these calls is the stream's format.
  if (m_Aleatorio.grabacarga(bGraba, p) != 0 || GrabaCargaRutaRef(bGraba, &m_pRuta, p) != 0 ||
      GrabaCargaCampo(p, bGraba, &m_iEscalaActual, 4) != 0 || GrabaCargaCampo(p, bGraba, &m_iDireccion, 4) != 0 ||
      GrabaCargaBicho(bGraba, &m_pVictima, p) != 0)
    return false;
  if (m_iDireccion != 1 && m_iDireccion != -1) return false;
  // A presence word goes before each helper, so a load knows whether to create it and read its
  // body. The path tool comes first because the second helper's body is given it.
  uint32_t uHay = m_pPathTool ? 1 : 0;
  if (GrabaCargaCampo(p, bGraba, &uHay, 4) != 0) return false;
  if (!bGraba && uHay) {
    m_pPathTool = g_ServiciosMovimiento.fnCreaPathTool ? g_ServiciosMovimiento.fnCreaPathTool() : nullptr;
    if (!m_pPathTool) return false;
    m_pPathTool->Limpia();
  }
  if (uHay && m_pPathTool->grabacarga(bGraba, p) != 0) return false;
  uHay = m_pUsoPuntoManejo ? 1 : 0;
  if (GrabaCargaCampo(p, bGraba, &uHay, 4) != 0) return false;
  if (!bGraba && uHay) m_pUsoPuntoManejo = std::make_unique<CUsoPuntoManejo>();
  return !uHay || m_pUsoPuntoManejo->grabacarga(bGraba, p, m_pPathTool) == 0;
}

int32_t ComporTiburon::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) {
    Libera();
    Limpia();
  }
  if (CComportamiento::grabacarga(bGraba, p) != 0) return 1;
  // An inactive or unlinked shark has no body in the stream, in either direction.
  if (!m_bActivo || !m_pBicho) return 0;
  if (!GrabaCargaFijos(bGraba, p) || !GrabaCargaPropios(bGraba, p)) {
    GLOG("ERR: ComporTiburon: cuerpo guardado no valido (%s)\n", m_pBicho->m_szToken);
    Libera();
    CComportamiento::Desactiva();
    return 1;
  }
  // The restored tool is given its unit here, as Liga does for a new one.
  if (!bGraba && m_pPathTool) m_pPathTool->SetBicho(m_pBicho);
  return 0;
}
