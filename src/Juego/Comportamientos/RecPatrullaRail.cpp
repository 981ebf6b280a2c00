// Reading the rail routes of a vehicle from its driver's node.
#include <cstdio>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/Comportamientos/PatrullajeRail.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Percepcion/Sentidos.h"

namespace {

// Names made for unnamed routes count per world, so that two runs of a mission give the same.
uint32_t SiguienteRutaSinNombre() { return g_pMundo ? ++g_pMundo->m_uRutasRailSinNombre : 0; }

// A null node, or a word that is none of the three names, gives eDefecto, so a misspelt speed
// passes without a log line.
int32_t TipoVelocidadRail(const CMsb* pNodo, const char* szClave, int32_t eDefecto) {
  char sz[16] = {};
  if (pNodo) pNodo->GetStringDef(szClave, sz, sizeof sz, "");
  if (IgualesSinCaso(sz, "VEL_NORMAL")) return CEscalaRail::VEL_NORMAL;
  if (IgualesSinCaso(sz, "VEL_RAPIDA")) return CEscalaRail::VEL_RAPIDA;
  if (IgualesSinCaso(sz, "VEL_TURBO")) return CEscalaRail::VEL_TURBO;
  return eDefecto;
}

// On false v is left untouched, so a caller's vector keeps the value it had. A list of two numbers
// is refused; of a longer one only the length is checked here.
bool LeeVectorRail(const CMsb* pNodo, const char* szClave, TVector3& v) {
  const CMsb* p = pNodo ? pNodo->GetTagged(szClave) : nullptr;
  if (!p || p->GetNumIndexed() < 3) return false;
  p->ToVector3(v);
  return true;
}

CGrafoRuta* GrafoDeRailes(int32_t iEscenario) {
  return g_pMundo && g_pMundo->m_pGrafosRutas ? g_pMundo->m_pGrafosRutas->BuscaGrafo(iEscenario) : nullptr;
}

}  // namespace

// ---- Waypoints ----

void CEscalaRail::Anula() {
  // Only the type and the edge are cleared. m_bInicializado stays 1 and a turret facing already
  // read remains, so a null waypoint must be recognised by m_eTipo.
  m_eTipo = NULA;
  m_pArista = nullptr;
  GLOG("ERR: Se ha inicializado una escala de railes nula.\n");
}

// The keys are tried in a fixed order and the first one present wins: with both ANG_LOCAL and
// ANG_MUNDO given, the local angle is used. Angles come in degrees and are stored in binary units.
void CEscalaRail::LeeEncarado(const CMsb* pParam) {
  const CMsb* pLocal = pParam ? pParam->GetTagged("ANG_LOCAL") : nullptr;
  const CMsb* pMundo = pParam ? pParam->GetTagged("ANG_MUNDO") : nullptr;
  if (pLocal) {
    m_eEncarado = ENC_LOCAL;
    m_aAngulo = GradosABinario(pLocal->GetFloat());
  } else if (pMundo) {
    m_eEncarado = ENC_MUNDO;
    m_aAngulo = GradosABinario(pMundo->GetFloat());
  } else if (LeeVectorRail(pParam, "POS_MUNDO", m_vPunto)) {
    m_eEncarado = ENC_PUNTO;
  } else {
    GLOG("ERR: Hay una orden de ENCARA_TORRETA en una escala de ruta rail sin par\xe1" "metros validos.\n");
    // The fallback is a valid facing, local angle 0, so bad parameters do not turn the waypoint
    // into a null one.
    m_eEncarado = ENC_LOCAL;
    m_aAngulo = 0;
  }
}

// An element is a pair: the type word at index 0 and its parameters at index 1. The route passes
// in its scenario, which picks the graph to search, and the speed to use where the waypoint names
// none.
void CEscalaRail::Init(const CMsb* pElemento, int32_t iEscenario, int32_t eVelDefecto) {
  *this = CEscalaRail();
  m_bInicializado = 1;
  const CMsb* pTipo = pElemento ? pElemento->GetIndexed(0) : nullptr;
  const CMsb* pParam = pElemento ? pElemento->GetIndexed(1) : nullptr;
  char szTipo[32] = {};
  if (pTipo) pTipo->GetString(szTipo, sizeof szTipo);
  // This also catches a null element, and it voids a waypoint of whatever type when the parameters
  // are absent.
  if (!pParam) return Anula();
  if (IgualesSinCaso(szTipo, "SIGUE_ARISTA")) {
    const CMsb* pEncara = pParam->GetTagged("ENCARA_TORRETA");
    m_bEncaraTorreta = pEncara ? 1 : 0;
    if (pEncara) LeeEncarado(pEncara);
    CGrafoRuta* pGrafo = GrafoDeRailes(iEscenario);
    // The edge is resolved once, here, and kept as a pointer, so the graphs must be loaded before
    // the routes are read and the edge must outlive the waypoint.
    m_pArista = pGrafo ? pGrafo->BuscaArista(pParam->GetIntDef("ID_ARISTA", -1)) : nullptr;
    if (!m_pArista) return Anula();
    m_fLambda = pParam->GetFloatDef("LAMBDA", 1.0f);
    m_eVel = TipoVelocidadRail(pParam, "VEL", eVelDefecto);
    m_iEscenario = iEscenario;
    m_eTipo = SIGUE_ARISTA;
  } else if (IgualesSinCaso(szTipo, "ESPERA")) {
    m_eTipo = ESPERA;
    m_iTiempo = pParam->GetIntDef("TIEMPO", 0);
  } else if (IgualesSinCaso(szTipo, "ENCARA_TORRETA")) {
    m_eTipo = ENCARA_TORRETA;
    LeeEncarado(pParam);
  } else if (IgualesSinCaso(szTipo, "DISPARA")) {
    // The target is read before the type is set, because a shot without a position becomes a null
    // waypoint that SiguienteEscala steps over.
    if (!LeeVectorRail(pParam, "POS_MUNDO", m_vPunto)) {
      GLOG("ERR: Hay una escala de Dispara de una ruta rail que no tiene donde disparar o no es correcto.\n");
      return Anula();
    }
    m_eTipo = DISPARA;
  } else {
    Anula();
  }
}

// ---- Routes ----

float CRutaRail::Velocidad(int32_t eVel) const {
  // The index relies on the speed constants running from 1: speed 2 reads slot 1. A value outside
  // the range falls back to the normal speed in slot 0.
  return eVel >= CEscalaRail::VEL_NORMAL && eVel <= CEscalaRail::VEL_TURBO ? m_afVel[eVel - 1] : m_afVel[0];
}

// The order matters: the name comes first because the later messages print it, and the scenario
// and default speed must be known before the waypoints, which receive both.
void CRutaRail::Init(const CMsb* pNodo) {
  *this = CRutaRail();
  if (pNodo) pNodo->GetStringDef("NOMBRE", m_szNombre, TAM_NOMBRE, "");
  if (!m_szNombre[0]) {
    // The number is written in hexadecimal, so a count of 26 gives RUTA_1A. Without a world the
    // count is 0 and each unnamed route gets the same name, RUTA_0.
    std::snprintf(m_szNombre, TAM_NOMBRE, "RUTA_%X", SiguienteRutaSinNombre());
    GLOG("ERR: Ruta de railes sin nombre. Me invento uno: %s.\n", m_szNombre);
  }
  char szEsc[32] = {};
  if (pNodo) pNodo->GetStringDef("ESCENARIO", szEsc, sizeof szEsc, "");
  if (!szEsc[0]) {
    GLOG("ERR: La ruta %s no tiene escenario. Es usar\xe1 el 0, y que pase lo que Dios quiera.\n", m_szNombre);
    m_iEscenario = 0;
  } else {
    // A named scenario without a world gives -1, while a missing name gives 0 above.
    m_iEscenario = g_pMundo ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
  }
  // Each missing speed is one more than the speed before it. With only VEL_NORMAL 4 the three are
  // 4, 5 and 6; with only VEL_RAPIDA 8 they are 1, 8 and 9.
  m_afVel[0] = pNodo ? pNodo->GetFloatDef("VEL_NORMAL", 1.0f) : 1.0f;
  m_afVel[1] = pNodo ? pNodo->GetFloatDef("VEL_RAPIDA", m_afVel[0] + 1.0f) : m_afVel[0] + 1.0f;
  m_afVel[2] = pNodo ? pNodo->GetFloatDef("VEL_TURBO", m_afVel[1] + 1.0f) : m_afVel[1] + 1.0f;
  m_eVelDefecto = TipoVelocidadRail(pNodo, "TIPO_VEL_DEFECTO", CEscalaRail::VEL_NORMAL);
  const CMsb* pEscalas = pNodo ? pNodo->GetTagged("ESCALAS") : nullptr;
  // A route without waypoints is still marked initialised; the first SiguienteEscala moves its
  // index from -1 to 0, which already counts as finished.
  if (!pEscalas || pEscalas->GetNumIndexed() == 0) {
    GLOG("ERR: La ruta %s no tiene escalas.\n", m_szNombre);
  } else {
    m_Escalas.resize(size_t(pEscalas->GetNumIndexed()));
    for (size_t i = 0; i < m_Escalas.size(); ++i) {
      // A null waypoint keeps its slot, so the indices go on matching the positions in the list.
      m_Escalas[i].Init(pEscalas->GetIndexed(int32_t(i)), m_iEscenario, m_eVelDefecto);
      if (m_Escalas[i].m_eTipo == CEscalaRail::NULA)
        GLOG("ERR: En la ruta de railes %s, las escala %d es nula.\n", m_szNombre, int32_t(i));
    }
  }
  m_bInicializado = 1;
}

// ---- Route sets ----

CRutaRail* RecPatrullaRail::BuscaRuta(const char* szNombre) {
  // With duplicate names the first route wins. The result points into m_Rutas and holds only while
  // that vector is not resized.
  for (CRutaRail& r : m_Rutas)
    if (IgualesSinCaso(r.m_szNombre, szNombre)) return &r;
  return nullptr;
}

int32_t RecPatrullaRail::Init(const CMsb* pNodo) {
  *this = RecPatrullaRail();
  if (!pNodo) {
    GLOG("ERR: Hay un RecPatrulla vacio.\n");
    return 1;
  }
  const CMsb* pRutas = pNodo->GetTagged("RUTAS");
  if (!pRutas || pRutas->GetNumIndexed() == 0) {
    GLOG("ERR: Hay un RecPatrulla sin rutas.\n");
    return 1;
  }
  // The vector gets its full size before the addresses of its routes are taken below; growing it
  // later would leave m_pRutaDefecto and m_pRutaActual dangling.
  m_Rutas.resize(size_t(pRutas->GetNumIndexed()));
  for (size_t i = 0; i < m_Rutas.size(); ++i) m_Rutas[i].Init(pRutas->GetIndexed(int32_t(i)));
  m_pRutaDefecto = &m_Rutas[0];
  // The key is looked up first so that a set without a default quietly uses its first route, while
  // a name that matches no route is logged.
  if (pNodo->GetTagged("RUTA_DEFECTO")) {
    char sz[CRutaRail::TAM_NOMBRE] = {};
    pNodo->GetStringDef("RUTA_DEFECTO", sz, sizeof sz, "");
    if (CRutaRail* p = BuscaRuta(sz)) {
      m_pRutaDefecto = p;
    } else {
      GLOG("ERR: En un RecPatrulla Railes se ha puesto una ruta por defecto que no la encuentro: %s.\n", sz);
    }
  }
  m_pRutaActual = m_pRutaDefecto;
  // The index starts one before the first waypoint, so SiguienteEscala must run once before
  // GetEscalaActual returns anything but null.
  m_iEscala = -1;
  m_bInicializado = 1;
  return 0;
}

CEscalaRail* RecPatrullaRail::GetEscalaActual() {
  if (!m_pRutaActual || m_iEscala < 0 || m_iEscala >= m_pRutaActual->GetNumEscalas()) return nullptr;
  return &m_pRutaActual->m_Escalas[size_t(m_iEscala)];
}

// Index -1, not yet started, does not count as finished unless there is no current route.
bool RecPatrullaRail::RutaTerminada() const {
  return !m_pRutaActual || m_iEscala >= m_pRutaActual->GetNumEscalas();
}

// Advances to the next waypoint that is not null. If waypoint 1 of three is null, the index goes
// from 0 to 2 and then to 3, the end.
void RecPatrullaRail::SiguienteEscala() {
  if (!m_pRutaActual) return;
  const int32_t n = m_pRutaActual->GetNumEscalas();
  // The test holds the index at n, so further calls after the end change nothing.
  if (m_iEscala < n) ++m_iEscala;
  while (m_iEscala < n && m_pRutaActual->m_Escalas[size_t(m_iEscala)].m_eTipo == CEscalaRail::NULA) ++m_iEscala;
}
