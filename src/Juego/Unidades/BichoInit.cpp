// A unit built from its BICHOS record: the keys are read in a fixed order, each component made
// through its class registry; the unit ends complete or released whole. Also the short set-up of
// units made by code and the two end passes the world runs over every unit.
#include <cstdio>
#include <cstring>
#include <new>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Accion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/ColoresLibreta.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/Unidades/ZonaSeleccion.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr float kRadioOlfato = 50.0f;
// Radius and height of the default cylinder that Init_ZonaSeleccion asks for when ZONASELECCION
// has no element 0.
constexpr float kRadioZonaDefecto = 10.0f;
constexpr float kAlturaZonaDefecto = 50.0f;

void NoEncontradoTag(const char* szTag) {
  GLOG("WAR: No Encontrado Tag: %s\n", szTag);
  GLOG("ERR: No Encontrado Tag: %s\n", szTag);
}
void NoEncontradoIndice(long iIndice) {
  GLOG("WAR: No Encontrado Index numero: %ld\n", iIndice);
  GLOG("WAR: No Encontrado Index numero: %ld\n", iIndice);
}

// The string of a node, cut to the buffer; empty for a missing node.
void Texto(const CMsb* p, char* sz, int32_t n) {
  // The terminator goes in first, so a null node leaves an empty string and callers can compare
  // the buffer without testing the node. n must be at least 1.
  sz[0] = '\0';
  if (p) p->GetString(sz, n);
}

struct TNombreValor {
  const char* szNombre;
  int32_t iValor;
};
// Matched with exact case. A name outside the table becomes COLISION_OTRA, while a unit with no
// TIPOCOLISION key keeps the COLISION_SIN_CLAVE that Reset gave it, so the two cases stay apart.
constexpr TNombreValor kTiposColision[] = {{"CONSTRUCCION", 0}, {"EXPLOSION", 1}, {"VEHICULO_PESADO", 2},
                                          {"VEHICULO", 3},     {"PEATON", 4},    {"ATRAVESABLE", 7}};
constexpr TNombreValor kBandosInit[] = {{"ALEMAN", ALEMAN}, {"ALIADO", ALIADO}, {"NEUTRAL", NEUTRAL}};
// Values are single bits because LeeBits combines them: a list with TIERRA and AGUA gives 0x1 |
// 0x2 = 0x3. A new row needs a free bit.
constexpr TNombreValor kVehiculos[] = {{"TIERRA", 0x1}, {"AGUA", 0x2}, {"ARMA_ESTATICA", 0x4}, {"MONTA", 0x8}};
// Rows are found by name, so their order need not follow the bits. WILLIS with TANQUE gives 0x3,
// and adding MONTA gives 0x43.
constexpr TNombreValor kConduccion[] = {{"WILLIS", 0x1}, {"CAMION", 0x8},    {"TANQUE", 0x2}, {"ZODIAK", 0x4},
                                       {"CANON", 0x10}, {"ASCENSOR", 0x20}, {"MONTA", 0x40}};
constexpr TNombreValor kTiposTraza[] = {{"NODEFINIDO", 0}, {"MUERTO", 1}, {"VEHICULO", 2},
                                       {"ALEMAN", 3},     {"ALIADO", 4}, {"ALIADOCHUSMA", 5}};

// The value of a name in a table: exact or without regard to case; the default when absent.
template <size_t N>
int32_t BuscaNombre(const TNombreValor (&tabla)[N], const char* sz, bool bSinCaso, int32_t iDef) {
  for (const TNombreValor& f : tabla)
    if (bSinCaso ? IgualesSinCaso(f.szNombre, sz) : std::strcmp(f.szNombre, sz) == 0) return f.iValor;
  return iDef;
}
template <size_t N>
bool BuscaBando(const TNombreValor (&tabla)[N], const char* sz, TBando& eBando) {
  // Exact case. When no row matches, eBando keeps what it held: Init counts on this to stay with
  // Reset's NEUTRAL, whereas InitConToken takes the false as a failure.
  for (const TNombreValor& f : tabla)
    if (std::strcmp(f.szNombre, sz) == 0) {
      eBando = static_cast<TBando>(f.iValor);
      return true;
    }
  return false;
}

// A list key's bits from its element names; false when the key holds a value, not a list.
template <size_t N>
bool LeeBits(const CMsb* pClave, const TNombreValor (&tabla)[N], uint32_t& uBits) {
  // An absent key is no error and leaves uBits as the caller passed it.
  if (!pClave) return true;
  if (pClave->GetStringPtr()) return false;
  for (int32_t i = 0, n = pClave->GetNumIndexed(); i < n; ++i) {
    char sz[64];
    Texto(pClave->GetIndexed(i), sz, sizeof sz);
    // A name not in the table adds 0 and is passed over in silence. Since the bits are ORed, a
    // repeated name changes nothing.
    uBits |= static_cast<uint32_t>(BuscaNombre(tabla, sz, true, 0));
  }
  return true;
}

// Four characters packed big-endian; 0 for an empty or null text.
uint32_t EmpaquetaId(const char* sz) {
  uint32_t u = 0;
  if (!sz || !sz[0]) return 0;
  // The first character lands in the top byte: "ABCD" gives 0x41424344 and "AB" gives 0x41420000.
  // Characters past the fourth are ignored. The cast to uint8_t comes before the widening so that
  // a character above 0x7F does not spread its sign over the other bytes.
  for (int i = 0; i < 4 && sz[i]; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(sz[i])) << (24 - 8 * i);
  return u;
}

// The name (element 0) of a component key, or false after the missing-index lines.
bool NombreClase(const CMsb* pClave, char* sz, int32_t n) {
  const CMsb* p0 = pClave ? pClave->GetIndexed(0) : nullptr;
  if (!p0) {
    // The buffer gets a readable text on failure too, so it is never left unset.
    CopiaCortada(sz, size_t(n), "Desconocido");
    NoEncontradoIndice(0);
    return false;
  }
  Texto(p0, sz, n);
  return true;
}

// The common pattern of the components made by class name: element 0 names the class (an unknown
// name makes nothing and succeeds), element 1 is its record for `inicia`. On success the object
// goes to `pDestino`.
template <class T, class F>
int32_t CreaComponente(const CMsb* pClave, TRegistroClases<T>& registro, T*& pDestino, F inicia,
                       const char* szErrInit, const char* szErrPaso, const char* szToken) {
  char szNombre[64];
  if (!NombreClase(pClave, szNombre, sizeof szNombre)) return 1;
  T* p = registro.CreaPorNombre(szNombre);
  // An unknown class counts as success and pDestino is not written, so the caller must accept a
  // unit without this component. Return 0 therefore does not prove that an object was made.
  if (!p) return 0;
  CMsb* pRegistro = pClave->GetIndexed(1);
  // The record is checked after the object exists, so this exit has to delete it. A missing record
  // fails the unit only when the class name is known.
  if (!pRegistro) {
    NoEncontradoIndice(1);
    delete p;
    return 1;
  }
  if (inicia(p, pRegistro) != 0) {
    // The two messages are used differently: szErrInit is printed as plain text, but szErrPaso is
    // itself the format and must hold exactly one %s, for the token.
    GLOG("%s", szErrInit);
    delete p;
    GLOG(szErrPaso, szToken);
    return 1;
  }
  // The pointer is handed over after `inicia` has returned 0, so the unit does not get to hold a
  // half-read component. While `inicia` runs, the unit's own member does not point to the object
  // yet.
  pDestino = p;
  return 0;
}

}  // namespace

// Puts the plain state back to its start values and deletes nothing. Owned parts such as the
// senses, sight, motor, animators, container and action list are not assigned here, so Init and
// InitConToken call Libera first on an initialised unit.
void CBicho::Reset() {
  m_bVisible = m_bVisibleAlemanes = m_bVisibleEfectivo = m_bEnLibreta = 1;
  m_uHTip = 0;
  m_bPosPendiente = 0;
  m_vPosPendiente = {0.0f, 0.0f, 0.0f};
  m_aAnguloPendiente = 0;
  m_pSectorPendiente = nullptr;
  m_uFlagsExtra2 = 0;
  m_uFlagsFlasheo = 0;
  m_eEstadoFisico = FST_ANDANDO;
  m_pHabitaculoDentro = nullptr;
  m_pBichoAux = nullptr;
  m_eTipoColision = COLISION_SIN_CLAVE;
  m_eBandoInicial = m_eBando = NEUTRAL;
  m_fRadioExtraManejo = 0.0f;
  m_eTipoInfoEspecial = 0;
  m_pInfoEspecial = nullptr;
  m_iEscenario = 0;
  m_Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_pAristaFachada = nullptr;
  m_fParamArista = 0.0f;
  m_pFachada = nullptr;
  m_bFachadaAux = 0;
  m_aAngulo = 0;
  // A far-off mark instead of a real place. PostCarga writes the same value, so a new unit and a
  // loaded one start alike.
  m_vPosRegistrada = {1e8f, 1e8f, 1e8f};
  m_aAnguloRegistrado = 0;
  m_iMarcaPasada = 0;
  m_pInfoAliado = nullptr;
  m_pContenidoEn = nullptr;
  m_pPortador = nullptr;
  m_iTipoTraza = m_iTipoTrazaAux = 0;
  m_iVidaInicial = m_iVida = 0;
  m_eColorLibreta = LIBRETA_INDEFINIDO;
  m_bIniciativaPropia = m_bDetenible = 0;
  m_eRango = 0;
  m_bIconoDeComportamiento = 0;
  m_PosMuerte = m_PosVentanaMuerte = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_iAuxMuerte = 0;
  m_pBichoAux2 = m_pAsesino = nullptr;
  m_pVentanaMirada = m_pPuertaMirada = m_pEscalaMirada = m_pAccesoEscalaMirado = nullptr;
  m_pDummy = nullptr;  // the world's dummy list owns it
  m_pPosPredef = nullptr;
  m_iNumAtacantes = 0;
  m_bCambioEstadoLogico = 0;
  m_pTransferAUsar = nullptr;
  m_iTransferAUsar = 0;
  m_pVehiculoPasajero = m_pBichoAux4 = m_pBichoAux5 = nullptr;
  m_bTransferibleAAleman = m_bTransferibleAChusma = m_bEnUso = 0;
  m_iPesoGramos = 0;
  m_pFoco = nullptr;
  m_pAux6 = nullptr;
  m_pBichoAux7 = nullptr;
  m_iTicksFlasheo = 0;
  m_pSeccionProfiler = nullptr;
  m_Flash = {};
}

// Builds the unit in stages and returns 0 when complete, or 1 after FallaInit. bFallo records the
// first failure, and the later stages that need a good definition test it. A null pDef fails at
// the token, which is why the code under !bFallo uses pDef without a check; the stages that run
// regardless test it themselves.
int32_t CBicho::Init(const CMsb* pDef, IBicho* pPadre) {
  if (m_bInicializado) Libera();
  Reset();
  bool bFallo = false;
  // Token.
  if (const CMsb* pToken = pDef ? pDef->GetTagged("TOKEN") : nullptr) {
    char szToken[256];
    Texto(pToken, szToken, sizeof szToken);
    if (SetToken(szToken)) GLOG("ERR: Token Excede del tama\xF1o %s \n", szToken);
  } else {
    SetToken("DESCONOCIDO");
    GLOG("WAR: No Encontrado Tag: %s\n", "TOKEN");
    GLOG("Token del bicho no encontrado\n");
    GLOG("ERR: No Encontrado Tag: %s\n", "TOKEN");
    bFallo = true;
  }
  const bool bSinMochila = pDef && pDef->GetBoolDef("SINMOCHILA", false);
  // Position: a carried unit takes its parent's place.
  if (!bFallo) {
    // The parent wins over any POS key of the carried unit. Scenario and coordinates are copied
    // but not the sector, which CorrigePosicionInicial looks up below.
    if (pPadre) {
      m_iEscenario = pPadre->m_iEscenario;
      m_Pos.vPos = pPadre->m_Pos.vPos;
      m_uFlagsBicho |= FL_BICHO_MOVIDO;
    } else if (const CMsb* pPos = pDef->GetTagged("POS")) {
      if (Init_Posicion(pPos) != 0) {
        GLOG("ERR: Init_Posicion devolvio un RET_FAIL\n");
        bFallo = true;
      }
    } else {
      NoEncontradoTag("POS");
      bFallo = true;
    }
  }
  if (!bFallo) {
    int32_t aAngulo = 0;
    if (const CMsb* pAngulo = pDef->GetTagged("ANGULO")) pAngulo->ToAngulo(aAngulo);
    m_aAngulo = static_cast<uint32_t>(aAngulo);
    m_fRadioExtraManejo = pDef->GetFloatDef("RADIOEXTRAMANEJO", 5.0f);
  }
  // Has to come after the coordinates and the scenario are known and before Init_Resto, which sets
  // the unit on the floor of the sector found here.
  CorrigePosicionInicial();
  if (!bFallo) bFallo = !Init_Cadena(pDef);
  // Runs after a failure as well, since it accepts a null definition.
  Init_Sentidos(pDef);
  char szBando[50] = "DESCONOCIDO";
  if (pDef) pDef->GetStringDef("BANDO", szBando, sizeof szBando, "DESCONOCIDO");
  // The faction is read after the component chain and the senses, so their Init calls run before
  // BANDO has been applied. An unknown name leaves Reset's NEUTRAL.
  BuscaBando(kBandosInit, szBando, m_eBando);
  // Must be set before Init_Resto and Init_Final, which read it to choose the squad grid and the
  // squad tooltip.
  m_eBandoInicial = m_eBando;
  m_pEncuesta = new CEncuesta();
  m_pEncuesta->Init();
  m_pEncuesta->SetBicho(this);
  if (!bFallo) {
    bool bSalidaInmediata = false;
    bFallo = !Init_Resto(pDef, bSinMochila, bSalidaInmediata);
    // An immediate exit skips the reading of VIDA; the other failures of Init_Resto fall through
    // to it. Both ways end in FallaInit and return 1.
    if (bSalidaInmediata) {
      FallaInit();
      return 1;
    }
  }
  // Life, unless the behaviour set it.
  if (m_iVida < 1) m_iVidaInicial = m_iVida = pDef ? pDef->GetIntDef("VIDA", 0) : 0;
  if (!bFallo) {
    Init_Final(pDef);
    return 0;
  }
  FallaInit();
  return 1;
}

void CBicho::FallaInit() {
  // Logged before Libera, while the unit still has its token.
  GLOG("ERR: Se Produjo un error al cargar el bicho: %s\n", m_szToken);
  Libera();
}

int32_t CBicho::Init_Posicion(const CMsb* pPos) {
  // Failures are gathered instead of returned at once, so a POS lacking both ESC and XYZ reports
  // the two of them in a single load.
  int32_t iResultado = 0;
  char szEscenario[64];
  if (const CMsb* pEsc = pPos->GetTagged("ESC")) {
    Texto(pEsc, szEscenario, sizeof szEscenario);
  } else {
    CopiaCortada(szEscenario, sizeof szEscenario, "Desconocido");
    GLOG("WAR: No Encontrado Tag: %s\n", "ESC");
    GLOG("No encuentro ESC (Escenario) dentro de un .POS\n");
    GLOG("ERR: No Encontrado Tag: %s\n", "ESC");
    iResultado = 1;
  }
  // Without a world the index is -1. With ESC missing, the search is made with the substitute name
  // and the result is still 1.
  m_iEscenario = g_pMundo ? g_pMundo->GetIndiceEscenario(szEscenario) : -1;
  if (const CMsb* pXyz = pPos->GetTagged("XYZ")) {
    pXyz->ToVector3(m_Pos.vPos);
  } else {
    m_Pos.vPos = {0.0f, 0.0f, 0.0f};
    GLOG("WAR: No Encontrado Tag: %s\n", "XYZ");
    GLOG("No encuentro XYZ dentro de un .POS\n");
    GLOG("ERR: No Encontrado Tag: %s\n", "XYZ");
    iResultado = 1;
  }
  return iResultado;
}

// Finds the sector under the starting point in three tries, each looser: the exact point, the same
// x and y at any height, and then the first sector of the map. With no map or no sectors the
// position and its sector stay as they were.
void CBicho::CorrigePosicionInicial() {
  CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(m_iEscenario) : nullptr;
  if (!pMapa) return;
  // A reference, so each write to v below moves the unit itself.
  TVector3& v = m_Pos.vPos;
  if (CSector* pSector = pMapa->GetSector(v.x, v.y, v.z)) {
    m_Pos.pSector = pSector;
    return;
  }
  // The x and y are good but the height is not. A unit at (10, 20, 500) over a sector whose floor
  // there is 30 ends at (10, 20, 30). The log line comes before the assignment so that it shows
  // the old height beside the new one.
  if (CSector* pSector = pMapa->GetSector2D(v.x, v.y)) {
    m_Pos.pSector = pSector;
    const float z = pSector->GetAltura(v.x, v.y);
    GLOG("ERR: El Bicho %s Esta inicializado en una posicion Erronea le modifique la Z (%f %f %f)   %f \n", m_szToken,
         double(v.x), double(v.y), double(v.z), double(z));
    v.z = z;
    return;
  }
  CSector* pPrimero = pMapa->GetNumSectores() > 0 ? pMapa->GetSectorPorIndice(0) : nullptr;
  if (!pPrimero) return;
  m_Pos.pSector = pPrimero;
  // The centre supplies x and y; its own z is then replaced by the floor height at that point.
  v = pPrimero->m_vCentro;
  v.z = pPrimero->GetAltura(v.x, v.y);
  m_uFlagsBicho |= FL_BICHO_MOVIDO;
  GLOG("ERR: El Bicho %s Esta inicializado en una posicion Erronea lo muevo a (%f %f %f) \n", m_szToken, double(v.x),
       double(v.y), double(v.z));
}

// The component chain: the first failing key ends it.
bool CBicho::Init_Cadena(const CMsb* pDef) {
  // Each row ties an optional key to the method that reads it, and the array order is the order of
  // execution. An absent key skips its row. Token and scenario must already be set, because
  // Init_Animador reads both.
  struct TPaso {
    const char* szClave;
    int32_t (CBicho::*fn)(const CMsb*);
    const char* szError;
  };
  static constexpr TPaso kPasos[] = {
      {"VOLCOLISION", &CBicho::Init_VolColision, "ERR: Init_VolColision devolvio un RET_FAIL aunque no era necesario\n"},
      {"TIPOCOLISION", &CBicho::Init_TipoColision, "ERR: Init_TipoColision devolvio un RET_FAIL aunque no era necesario\n"},
      {"VISTA", &CBicho::Init_Vista, "ERR: Init_Vista devolvio un RET_FAIL aunque no era necesario\n"},
      {"ANIMADOR", &CBicho::Init_Animador, "ERR: Init_Animador devolvio un RET_FAIL aunque no era necesario\n"},
      {"MOTOR", &CBicho::Init_Motor, "ERR: Init_Motor devolvio un RET_FAIL aunque no era necesario\n"},
  };
  for (const TPaso& p : kPasos) {
    const CMsb* pClave = pDef->GetTagged(p.szClave);
    if (pClave && (this->*p.fn)(pClave) != 0) {
      GLOG("%s", p.szError);
      return false;
    }
  }
  if (const CMsb* pClave = pDef->GetTagged("PUNTOMANEJO")) {
    m_pPuntoManejo = new CPuntoManejo();
    // The descriptor is already in its member when Lee runs, so a refused key leaves it there and
    // the false sends Init to FallaInit, which releases the unit.
    if (m_pPuntoManejo->Lee(pClave) != 0) {
      GLOG("ERR: Init_PuntoManejo devolvio un RET_FAIL aunque no era necesario\n");
      return false;
    }
  }
  if (CMsb* pClave = const_cast<CMsb*>(pDef->GetTagged("USAHAB"))) {
    m_pUsoHabitaculo = new CUsoHabitaculo();
    m_pUsoHabitaculo->Init(this, pClave);
  }
  if (const CMsb* pClave = pDef->GetTagged("ACCIONES"); pClave && Init_ListaAcciones(pClave) != 0) {
    GLOG("ERR: Init_Acciones devolvio un RET_FAIL aunque no era necesario\n");
    return false;
  }
  if (const CMsb* pClave = pDef->GetTagged("COLORPUNTOLIBRETA")) {
    char sz[64];
    Texto(pClave, sz, sizeof sz);
    m_eColorLibreta = LIBRETA_INDEFINIDO;
    // The table ends at a row with a null name, so that row must stay last. A colour not found
    // leaves LIBRETA_INDEFINIDO and does not fail the unit.
    for (const TFilaColorLibreta* c = ColoresLibreta; c->szNombre; ++c)
      if (IgualesSinCaso(c->szNombre, sz)) {
        m_eColorLibreta = c->iValor;
        break;
      }
  }
  if (const CMsb* pClave = pDef->GetTagged("ZONASELECCION"); pClave && Init_ZonaSeleccion(pClave) != 0) {
    GLOG("ERR: Init_ZonaSeleccion devolvio un RET_FAIL aunque no era necesario\n");
    return false;
  }
  return true;
}

int32_t CBicho::Init_VolColision(const CMsb* pClave) {
  return CreaComponente(
      pClave, g_RegistroVolumenes, m_pVolColision, [](CVolumenColision* p, CMsb* r) { return p->InitDeMsb(r); },
      "ERR: pVolColision->Init devolvio un RET_FAIL\n", "ERR: Init_VolColision devolvio RET_FAIL en bicho %s\n",
      m_szToken);
}

int32_t CBicho::Init_TipoColision(const CMsb* pClave) {
  char sz[64];
  Texto(pClave, sz, sizeof sz);
  // Returns 0 whatever the text, so a wrong collision name cannot stop the chain.
  m_eTipoColision = BuscaNombre(kTiposColision, sz, false, COLISION_OTRA);
  return 0;
}

int32_t CBicho::Init_Vista(const CMsb* pClave) {
  return CreaComponente(
      pClave, g_RegistroVistas, m_pVista, [this](Vista* p, CMsb* r) { return p->Init(r, this); },
      "ERR: pVista->Init devolvio un RET_FAIL\n", "ERR: Init_Vista devolvio RET_FAIL en bicho %s\n", m_szToken);
}

int32_t CBicho::Init_Motor(const CMsb* pClave) {
  return CreaComponente(
      pClave, g_RegistroMotores, m_pMotor, [this](Motor* p, CMsb* r) { return p->Init(r, this); },
      "ERR: pMotor->Init devolvio un RET_FAIL\n", "ERR: Init_Motor devolvio RET_FAIL en bicho %s\n", m_szToken);
}

int32_t CBicho::Init_Comportamiento(const CMsb* pClave) {
  // A local takes the object so that the result can be told apart: 0 with a null pCom means an
  // unknown class, which leaves the unit without a behaviour but valid.
  CComportamiento* pCom = nullptr;
  const int32_t r = CreaComponente(
      pClave, g_RegistroComportamientos, pCom, [](CComportamiento* p, CMsb* reg) { return p->Init(reg); },
      "ERR: pCom->Init devolvio un RET_FAIL\n", "ERR: Init_Comportamiento devolvio RET_FAIL en bicho %s\n",
      m_szToken);
  if (r != 0 || !pCom) return r;
  // Stored before Liga, so the unit already points to its behaviour while the two are bound. A
  // nonzero result from Liga fails the unit.
  m_pComportamiento = pCom;
  return pCom->Liga(this);
}

int32_t CBicho::Init_ZonaSeleccion(const CMsb* pClave) {
  // Unlike the other component keys, an empty one succeeds here and gives the default cylinder. If
  // no creation function is installed, the unit simply has no zone.
  if (!pClave->GetIndexed(0)) {
    NoEncontradoIndice(0);
    GLOG("WAR: El bicho %s no tiene definida zona de selecci\xF3n. Creando una cil\xEDndrica.\n", m_szToken);
    if (g_ServiciosUnidades.fnCreaZonaCilindro)
      m_pZonaSeleccion = g_ServiciosUnidades.fnCreaZonaCilindro(kRadioZonaDefecto, kAlturaZonaDefecto);
    return 0;
  }
  return CreaComponente(
      pClave, g_RegistroZonasSeleccion, m_pZonaSeleccion, [](ZonaSeleccion* p, CMsb* r) { return p->Init(r); },
      "ERR: pZonaSeleccion->Init devolvio un RET_FAIL\n", "ERR: Init_ZonaSeleccion devolvio RET_FAIL en bicho %s\n",
      m_szToken);
}

int32_t CBicho::Init_Animador(const CMsb* pClave) {
  char szNombre[50];
  Texto(pClave->GetIndexed(0), szNombre, sizeof szNombre);
  CMsb* pRegistro = pClave->GetIndexed(1);
  // The 2D animator is made directly and the name must match exactly; any other name goes to the
  // registry. The two kinds live in separate members, and one call makes at most one of them.
  if (std::strcmp(szNombre, "Animador2d") != 0) {
    Animador* p = g_RegistroAnimadores.CreaPorNombre(szNombre);
    // The animator joins the unit and learns its owner after a successful Init. A null p takes the
    // other branch, where deleting null does nothing.
    if (p && p->Init(m_szToken, pRegistro, m_iEscenario, true) == 0) {
      m_pAnimador = p;
      p->SetPropietario(this);
      if (IgualesSinCaso(m_szToken, "FRANCOTIRADOR") || IgualesSinCaso(m_szToken, "TAMSIRA")) p->OcultaNodo("fusil");
    } else {
      delete p;
    }
  } else {
    auto* p = new (std::nothrow) Animador2d();
    if (p && p->Init(m_iEscenario, pRegistro) == 0) m_pAnimador2d = p;
    else delete p;
  }
  // Here an unknown class does fail the unit, in contrast with CreaComponente. Reaching this with
  // both members null means that creation or Init failed above.
  if (!m_pAnimador && !m_pAnimador2d) {
    GLOG("ERR: BICHO: '%s' NO SE HA PODIDO CREAR EL ANIMADOR. POSIBLEMENTE ERA DE UN TIPO INCORRECTO O NO ESTABA EN "
         "EL .MIS\n",
         m_szToken);
    return 1;
  }
  return 0;
}

int32_t CBicho::Init_ListaAcciones(const CMsb* pClave) {
  // Each entry is a pair of class name and record. A failing entry ends the walk with the earlier
  // actions already in the list; the unit's failure then takes care of them.
  for (int32_t i = 0, n = pClave->GetNumIndexed(); i < n; ++i) {
    const CMsb* pEntrada = pClave->GetIndexed(i);
    const CMsb* p0 = pEntrada ? pEntrada->GetIndexed(0) : nullptr;
    if (!p0) {
      NoEncontradoIndice(0);
      return 1;
    }
    char szNombre[64];
    Texto(p0, szNombre, sizeof szNombre);
    Accion* pAccion = g_RegistroAcciones.CreaPorNombre(szNombre);
    // An unknown action class is skipped before its record is looked at, and the rest of the list
    // is still read.
    if (!pAccion) continue;
    if (!pEntrada->GetIndexed(1)) {
      NoEncontradoIndice(1);
      delete pAccion;
      GLOG("ERR: Init_ListaAcciones devolvio RET_FAIL en bicho %s\n", m_szToken);
      return 1;
    }
    if (pAccion->Init(pEntrada->GetIndexed(1)) != 0) {
      delete pAccion;
      GLOG("ERR: Init_ListaAcciones devolvio RET_FAIL en bicho %s\n", m_szToken);
      return 1;
    }
    // The owner is set after Init, so an action's Init cannot count on having one.
    pAccion->SetPropietario(this);
    // An action the list does not take has no other holder and is deleted here; the unit goes on
    // without it.
    if (!m_ListaAcciones.Anade(pAccion)) delete pAccion;
  }
  return 0;
}

// Hearing and smell: made from the first element of OIDO and OLFATO and switched on; a unit whose
// definition no longer names one keeps it switched off. A name no class has gives no sense.
void CBicho::Init_Sentidos(const CMsb* pDef) {
  char szNombre[64];
  if (const CMsb* pClave = pDef ? pDef->GetTagged("OIDO") : nullptr) {
    Texto(pClave->GetIndexed(0), szNombre, sizeof szNombre);
    // An existing sense is kept and set up again instead of being replaced, since Reset does not
    // touch these pointers. Making a new one over it would lose the old object.
    if (!m_pOido) m_pOido = g_RegistroOidos.CreaPorNombre(szNombre);
    if (m_pOido) {
      m_pOido->Init(this);
      m_pOido->Activa(true);
    } else {
      // A missing sense class is logged but does not fail the unit, as this method returns
      // nothing.
      GLOG("ERR: Bicho %s: no hay oido de clase '%s'\n", m_szToken, szNombre);
    }
  } else if (m_pOido) {
    m_pOido->Activa(false);
  }
  if (const CMsb* pClave = pDef ? pDef->GetTagged("OLFATO") : nullptr) {
    Texto(pClave->GetIndexed(0), szNombre, sizeof szNombre);
    if (!m_pOlfato) m_pOlfato = g_RegistroOlfatos.CreaPorNombre(szNombre);
    if (m_pOlfato) {
      m_pOlfato->Init(this, kRadioOlfato);
      m_pOlfato->Activa(true);
    } else {
      GLOG("ERR: Bicho %s: no hay olfato de clase '%s'\n", m_szToken, szNombre);
    }
  } else if (m_pOlfato) {
    m_pOlfato->Activa(false);
  }
}

// Step 12. False with the failure mark; bSalidaInmediata when the unit must end at once.
bool CBicho::Init_Resto(const CMsb* pDef, bool bSinMochila, bool& bSalidaInmediata) {
  bSalidaInmediata = false;
  // SINMOCHILA blocks the container asked for by CONTENEDOR and the squad grid below. It does not
  // block MICUADRICULA, whose reader makes a container by itself.
  if (!bSinMochila && pDef->GetIntDef("CONTENEDOR", 0) != 0 && !Init_Contenedor()) {
    bSalidaInmediata = true;
    return false;
  }
  if (!LeeBits(pDef->GetTagged("VEHICULOS"), kVehiculos, m_uVehiculos)) {
    GLOG("ERR: Init_Vehiculos devolvio un RET_FAIL aunque no era necesario\n");
    bSalidaInmediata = true;
    return false;
  }
  if (!LeeBits(pDef->GetTagged("PUEDE_CONDUCIR"), kConduccion, m_uPuedeConducir)) {
    GLOG("ERR: Init_PuedeConducir devolvio un RET_FAIL aunque no era necesario\n");
    bSalidaInmediata = true;
    return false;
  }
  if (const CMsb* pClave = pDef->GetTagged("MICUADRICULA"); pClave && !Init_MiCuadricula(pClave)) {
    GLOG("ERR: Init_MiCuadricula devolvio un RET_FAIL aunque no era necesario\n");
    bSalidaInmediata = true;
    return false;
  }
  if (const CMsb* pClave = pDef->GetTagged("BICHOENCUAD")) {
    m_pInfoCuadricula = new TInfoCuadricula();
    m_pInfoCuadricula->iAncho = pClave->GetIntDef("DIMBICHOX", 0);
    m_pInfoCuadricula->iAlto = pClave->GetIntDef("DIMBICHOY", 0);
    m_pInfoCuadricula->iClase = GetIndiceClaseObjeto("");
    // LIBRERIA, then GFX, name the object class; GFX wins.
    for (const char* szClave : {"LIBRERIA", "GFX"})
      if (const CMsb* p = pClave->GetTagged(szClave)) {
        char sz[64];
        Texto(p, sz, sizeof sz);
        m_pInfoCuadricula->iClase = GetIndiceClaseObjeto(sz);
      }
    // Depends on GFX alone: a unit that gives just LIBRERIA also gets this mark.
    if (!pClave->GetTagged("GFX")) m_bIconoDeComportamiento = 1;
  }
  // Set partway, so the dummy, the cabin, the carried units and the behaviour made below meet a
  // unit already marked as initialised. A later failure still ends in FallaInit.
  m_bInicializado = 1;
  // A unit that does not float drops to its sector's floor: at z 12 over a floor of 10 it ends at
  // 10. Without a sector there is no floor to ask, and z stays.
  if (!pDef->GetBoolDef("FLOTANDO", false) && m_Pos.pSector) {
    m_Pos.vPos.z = m_Pos.pSector->GetAltura(m_Pos.vPos.x, m_Pos.vPos.y);
    m_uFlagsBicho |= FL_BICHO_MOVIDO;
  }
  // Squad members carry the backpack and grid of their squad type (by token: the roster is bound
  // only once every unit is read).
  if (!bSinMochila && !m_pCuadricula && m_eBandoInicial == ALIADO) {
    const TCuadriculaAliado c = GetCuadriculaAliado(m_szToken);
    // NUM_GRAFICOS_CUADRICULA as graphic means that the token has no squad grid, which is not a
    // failure.
    if (c.iGrafico != NUM_GRAFICOS_CUADRICULA && !CreaCuadricula(c.iAncho, c.iAlto, c.iGrafico)) return false;
  }
  if (!Init_Componentes(pDef)) return false;
  // Read after the height has been settled, because an Init that receives this unit as parent
  // copies its scenario and coordinates at that moment; a later move here would not reach it.
  if (const CMsb* pLista = pDef->GetTagged("BICHOS")) {
    if (!g_pMundo || g_pMundo->Init_Bichos(pLista, this) != 0) {
      GLOG("ERR: g_pMundo->Init_Bichos devolvio un RET_FAIL aunque no era necesario\n");
      return false;
    }
  }
  // Last of all, so Liga finds the components, the grid and the carried units in place. It also
  // precedes the reading of VIDA in Init, which lets the behaviour set the life.
  if (const CMsb* pClave = pDef->GetTagged("COMPORTAMIENTO"); pClave && Init_Comportamiento(pClave) != 0) {
    GLOG("ERR: Init_Comportamiento devolvio un RET_FAIL aunque no era necesario\n");
    return false;
  }
  return true;
}

// The grid of MICUADRICULA: DIMCUADX by DIMCUADY cells drawn with the GFXCUAD graphic.
bool CBicho::Init_MiCuadricula(const CMsb* pClave) {
  if (!Init_Contenedor()) {
    GLOG("ERR: Un contenedor no se ha inicializado correctamente\n");
    return false;
  }
  char sz[64];
  pClave->GetStringDef("GFXCUAD", sz, sizeof sz, "");
  if (!CreaCuadricula(pClave->GetIntDef("DIMCUADX", 0), pClave->GetIntDef("DIMCUADY", 0), GetIndiceGraficoCuadricula(sz))) {
    GLOG("ERR: Una cuadr\xED" "cula no se ha inicializado correctamente\n");
    return false;
  }
  return true;
}

bool CBicho::Init_Contenedor() {
  // Makes repeated calls harmless: a unit with both CONTENEDOR and MICUADRICULA keeps the one
  // container.
  if (m_pContenedor) return true;
  m_pContenedor = new CContenedor();
  if (m_pContenedor->Init(this) == 0) return true;
  delete m_pContenedor;
  m_pContenedor = nullptr;
  return false;
}

// Steps 12.9 to 12.11: the dummy (listed by the world, which owns it from then on), the
// logical-state manager and the cabin. False, after its line, at the first that fails.
bool CBicho::Init_Componentes(const CMsb* pDef) {
  if (const CMsb* pClave = pDef->GetTagged("DUMMY")) {
    auto* pDummy = new CDummy();
    if (pDummy->Init(this, pClave) != 0) {
      delete pDummy;
      GLOG("ERR: Init_Dummy devolvio un RET_FAIL aunque no era necesario\n");
      return false;
    }
    // The world takes the dummy when MeteDummy returns 0, and just then does the unit keep a
    // pointer to it. Otherwise the unit goes on without a dummy and Init does not fail.
    if (!g_pMundo || g_pMundo->MeteDummy(pDummy) != 0) {
      delete pDummy;  // nobody would own it
    } else {
      m_pDummy = pDummy;
    }
  }
  if (const CMsb* pClave = pDef->GetTagged("GEL")) {
    m_pGEL = new GestorEstadosLogicos();
    if (m_pGEL->Init(pClave) != 0) {
      // Deleted and set to null together, so the Libera that follows the failure does not meet a
      // dead pointer. The cabin below does the same.
      delete m_pGEL;
      m_pGEL = nullptr;
      GLOG("ERR: Init_GestorEstadosLogicos devolvio un RET_FAIL aunque no era necesario\n");
      return false;
    }
    m_pGEL->SetBicho(this);
  }
  if (const CMsb* pClave = pDef->GetTagged("HABITACULO")) {
    m_pHabitaculo = new CHabitaculo();
    if (m_pHabitaculo->Init(this, pClave) != 0) {
      delete m_pHabitaculo;
      m_pHabitaculo = nullptr;
      GLOG("ERR: Init_Habitaculo devolvio un RET_FAIL aunque no era necesario\n");
      return false;
    }
  }
  return true;
}

// Step 14: trace kind, tooltip, transfer and flash switches, picture name, last-passed record.
void CBicho::Init_Final(const CMsb* pDef) {
  char sz[64];
  pDef->GetStringDef("TIPOTRAZA", sz, sizeof sz, "");
  // Without regard to case; an unknown name gives 0, the value of NODEFINIDO.
  m_iTipoTraza = BuscaNombre(kTiposTraza, sz, true, 0);
  pDef->GetStringDef("HTIP", sz, sizeof sz, "");
  // A squad member's tooltip is its squad type's, when the type has one.
  m_uHTip = m_eBandoInicial == ALIADO ? GetHTipAliado(m_szToken) : 0;
  // 0 stands for no tooltip of the squad type, so the unit's own HTIP is the fallback. At this
  // point sz holds HTIP, no longer TIPOTRAZA.
  if (m_uHTip == 0) m_uHTip = EmpaquetaId(sz);
  m_bTransferibleAAleman = pDef->GetBoolDef("TRANSFERIBLEAALEMAN", false) ? 1 : 0;
  m_bTransferibleAChusma = pDef->GetBoolDef("TRANSFERIBLEACHUSMA", false) ? 1 : 0;
  m_iPesoGramos = pDef->GetIntDef("PESOENGRAMOS", 0);
  if (pDef->GetBoolDef("FLASHEABLE", false)) m_uFlagsFlasheo |= FL_BICHO_FLASHEABLE;
  if (pDef->GetBoolDef("ENEMIGO_FLASHEABLE", false)) m_uFlagsFlasheo |= FL_BICHO_ENEMIGO_FLASHEABLE;
  if (pDef->GetTagged("JPG")) {
    m_pszJpg = new char[32];
    pDef->GetStringDef("JPG", m_pszJpg, 32, "");
  }
  m_pUltimoPaso = new TUltimoPaso();
}

// Sets up a unit without a definition: no place, class-made components or life are read, and those
// plain fields keep Reset's values. It takes over pPuntoManejo on every path, storing or deleting
// it, so it must come from new and the caller must not delete it afterwards.
int32_t CBicho::InitConToken(const char* szToken, const char* szBando, const char* szHTip, CPuntoManejo* pPuntoManejo) {
  if (m_bInicializado) Libera();
  Reset();
  if (!szToken) {
    GLOG("ERR: Token Nulo == NULL\n");
    m_szToken[0] = '\0';
  } else if (SetToken(szToken)) {
    GLOG("ERR: Token Excede del tama\xF1o %s \n", szToken);
  }
  m_uHTip = EmpaquetaId(szHTip);
  // A null or unknown faction is a failure here, while a null token is just logged and leaves an
  // empty name.
  if (!szBando || !BuscaBando(kBandosInit, szBando, m_eBando)) {
    delete pPuntoManejo;
    return 1;
  }
  m_eBandoInicial = m_eBando;
  // Only an initialised descriptor is kept.
  if (pPuntoManejo && pPuntoManejo->m_bInicializado != 0)
    m_pPuntoManejo = pPuntoManejo;
  else
    delete pPuntoManejo;
  m_pUltimoPaso = new TUltimoPaso();
  m_pEncuesta = new CEncuesta();
  m_pEncuesta->Init();
  m_pEncuesta->SetBicho(this);
  m_bInicializado = 1;
  return 0;
}

// Second pass over a built unit, each part being optional. The animator receives the position as
// it stands now, and the behaviour and the actions come after the motor, cabin use, sight and
// animator have been prepared.
void CBicho::PostInit() {
  if (m_pMotor) m_pMotor->PostInit();
  if (m_pUsoHabitaculo) m_pUsoHabitaculo->PostInit();
  if (m_pVista) m_pVista->PostInit();
  if (m_pAnimador) m_pAnimador->ActualizaVisual(m_aAngulo, m_Pos.vPos.x, m_Pos.vPos.y, m_Pos.vPos.z, m_Pos.pSector, m_iEscenario);
  if (m_pComportamiento) m_pComportamiento->PostInit();
  PostInitAcciones();
}

void CBicho::PostInitAcciones() {
  CIteradorLista<Accion*> it;
  for (it.Comienza(m_ListaAcciones); !it.AlFinal(); it.Siguiente())
    if (Accion* p = it.Actual()) p->PostInit();
  it.Termina();
}

namespace {

// A unit's definition in a mission's unit list, carried units' lists included; the token is
// compared as Init cuts it.
const CMsb* BuscaDefinicion(const CMsb* pLista, const char* szToken) {
  // A null list counts as empty, which also ends the recursion at a unit that carries nobody.
  const int32_t n = pLista ? pLista->GetNumIndexed() : 0;
  for (int32_t i = 0; i < n; ++i) {
    const CMsb* pDef = pLista->GetIndexed(i);
    if (!pDef) continue;
    char szLeido[256];
    char szCortado[TAM_TOKEN];
    Texto(pDef->GetTagged("TOKEN"), szLeido, sizeof szLeido);
    // The same two cuts as in Init, first to 256 bytes and then to TAM_TOKEN; without them a long
    // token in the mission would not equal the shortened one in the unit.
    CopiaCortada(szCortado, sizeof szCortado, szLeido);
    if (std::strcmp(szCortado, szToken) == 0) return pDef;
    // Depth first: a unit is tested before those it carries, and these before the next in the
    // list. If A carries B and C follows A, the order is A, B, C, and of two equal tokens the
    // first in that order is returned.
    if (const CMsb* p = BuscaDefinicion(pDef->GetTagged("BICHOS"), szToken)) return p;
  }
  return nullptr;
}

// The saved record leaves the handling radius out: it comes back from the mission's definition
// (the Init default when the unit has none there), else a loaded unit would never reach anything
// it walks up to handle.
void RestauraRadioManejo(CBicho& b) {
  const CMsb* pMision = g_pMundo ? g_pMundo->m_pNodoMisionCarga : nullptr;
  const CMsb* pDef = pMision ? BuscaDefinicion(pMision->GetTagged("BICHOS"), b.m_szToken) : nullptr;
  // The 5.0 must stay equal to the default in Init, or a unit without the key would change its
  // reach after a load.
  b.m_fRadioExtraManejo = pDef ? pDef->GetFloatDef("RADIOEXTRAMANEJO", 5.0f) : 5.0f;
}

}  // namespace

// Counterpart of PostInit for a unit read from a saved game. The radius comes back first, before
// the animator, cabin use and behaviour run their own load step; the actions have no separate one
// here and go through PostInit.
void CBicho::PostCarga() {
  RestauraRadioManejo(*this);
  if (m_pAnimador) m_pAnimador->PostCarga();
  if (m_pUsoHabitaculo) m_pUsoHabitaculo->PostCarga();
  if (m_pComportamiento) m_pComportamiento->PostCarga();
  PostInitAcciones();
  // Replaces whatever registered position the unit held with the far-off mark from Reset.
  m_vPosRegistrada = {1e8f, 1e8f, 1e8f};
}
