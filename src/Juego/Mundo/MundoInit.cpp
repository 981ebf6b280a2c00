// World initialisation from the mission's MUNDO section, key by key in a fixed order, and the
// readers of its units (BICHOS) and entities (ENTES).
#include <cstdio>
#include <cstring>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/IncludeMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/NivelDificultad.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/CacheAnimacionesMundo_local.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ZonasPerdidasAlemanes.h"
#include "Juego/Mundo/RegistroClases.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "Juego/Mundo/ReservaMundo.h"
#include "Juego/Mundo/SeleccionVista.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Mundo/Testigo.h"
#include "Juego/Mundo/TrazaLaser.h"
#include "Utils/ParametrosGlobales.h"

namespace {

// Slot k here fills m_auColorVista[k], so the order must match the meaning of that array: three
// German entries first, then three allied ones. LeeColoresVista walks the table up to
// NUM_COLORES_VISTA; if that constant grows, add a name too, since a missing initialiser would
// leave a null key.
constexpr const char* kClavesColor[CMundo::NUM_COLORES_VISTA] = {
    "COLORVISTAALEMANCERCA", "COLORVISTAALEMANLEJOS", "COLORVISTAALEMANRANGOFOCO",
    "COLORVISTAALIADOCERCA", "COLORVISTAALIADOLEJOS", "COLORVISTAALIADORANGOFOCO"};

// Pairs a name from a unit's LISTAS with the mask that MeteBichoEnListas takes.
struct TNombreLista {
  const char* szNombre;
  uint8_t uMascara;
};
// Names are compared exactly, case included, so "sele" matches nothing. A new list needs its row
// here and also its line in DestruyeBichoRecienCreado.
constexpr TNombreLista kNombresListas[] = {{"SELE", FL_LISTA_SELE}, {"VISI", FL_LISTA_VISI}, {"CHOC", FL_LISTA_CHOC},
                                           {"OCLU", FL_LISTA_OCLU}, {"ESQU", FL_LISTA_ESQU}, {"EJEC", FL_LISTA_EJEC}};

// Limit for a warning only: 25 characters pass in silence, 26 are logged, and the unit or entity
// is kept either way.
constexpr int32_t LONG_TOKEN_AVISO = 25;

// The leading 0 is fixed for world initialisation; reading the sector maps from a saved game
// reports with 1 instead. Without a progress service the call does nothing.
void Progreso(int32_t iPaso, int32_t iPorcentaje) {
  if (g_ServiciosMundo.fnAvanzaProgreso) g_ServiciosMundo.fnAvanzaProgreso(0, iPaso, iPorcentaje);
}

// Logs only. Init goes on after it, since the keys reported this way are optional.
void AvisoTag(const char* szClave) { GLOG("WAR: No Encontrado Tag: %s\n", szClave); }
// Logs only, but its callers then mark a failure: unlike a missing key, a hole in an indexed list
// stops the reading.
void AvisoIndice(int32_t i) { GLOG("WAR: No Encontrado Index numero: %ld\n", static_cast<long>(i)); }

// A boolean read with GetBool when present.
bool LeeBool(const CMsb* pMision, const char* szClave, bool bDefecto) {
  // The default counts only when the key is absent; a key that is present decides through GetBool,
  // whatever the default was.
  const CMsb* p = pMision->GetTagged(szClave);
  return p ? p->GetBool() : bDefecto;
}

// (red AND 0xF8) << 8 | (green AND 0xFC) << 3 | blue >> 3, each from its low 8 bits.
uint32_t EmpaquetaRGB565(int32_t r, int32_t g, int32_t b) {
  const uint32_t ur = static_cast<uint32_t>(r) & 0xFF, ug = static_cast<uint32_t>(g) & 0xFF;
  const uint32_t ub = static_cast<uint32_t>(b) & 0xFF;
  // Example: red 255, green 128, blue 64 give 0xF800 | 0x0400 | 0x0008 = 0xFC08. The low bits
  // dropped are three of red, two of green and three of blue.
  return ((ur & 0xF8) << 8) | ((ug & 0xFC) << 3) | (ub >> 3);
}

}  // namespace

// ---- Step helpers ----

int32_t CMundo::LeeParametrosGlobales() {
  // Half of ANGULO_BICHOS_INTERESANTES_CERCANOS (degrees) as a binary angle; 0 when it is missing.
  m_aMitadAnguloInteresantes = 0;
  // Missing parameters are no failure: the angle stays 0 and the result is 0 on each path.
  if (!g_pParametrosGlobales) return 0;
  const int32_t iDato = g_pParametrosGlobales->FindDatoPorNombre("ANGULO_BICHOS_INTERESANTES_CERCANOS");
  // A negative index means the name was not found. Halving happens in floating point before the
  // conversion, so odd values keep their half degree: 45 gives 22.5, not 22.
  if (iDato >= 0)
    m_aMitadAnguloInteresantes = det::angle_from_degrees(g_pParametrosGlobales->GetDato(iDato).iValor * 0.5);
  return 0;
}

// A colour that is absent or too short leaves its slot as it was and the loop goes on, so one bad
// entry does not affect the others or fail the world.
void CMundo::LeeColoresVista(const CMsb* pMision) {
  for (int32_t k = 0; k < NUM_COLORES_VISTA; ++k) {
    const CMsb* pColor = pMision->GetTagged(kClavesColor[k]);
    if (!pColor) continue;
    // Three is a minimum: components after the third are ignored.
    if (pColor->GetNumIndexed() < 3) {
      GLOG("WAR: %s necesita tres componentes (rojo verde azul): se queda el color por defecto\n", kClavesColor[k]);
      continue;
    }
    int32_t c[3];
    for (int32_t j = 0; j < 3; ++j) {
      const CMsb* p = pColor->GetIndexed(j);
      // A null component counts as 0, so the colour is still replaced.
      c[j] = p ? p->GetInt() : 0;
    }
    m_auColorVista[k] = EmpaquetaRGB565(c[0], c[1], c[2]);
  }
}

// Needs the sector maps already loaded and m_szMision already copied. A failure leaves the manager
// in its member and deletes nothing here; Init then ends in Libera.
int32_t CMundo::Init_GestorEscenarios(const CMsb* pEscenarios, const CMsb* pEscenariosBase) {
  m_pGestorEscenarios = g_ServiciosMundo.fnCreaGestorEscenarios ? g_ServiciosMundo.fnCreaGestorEscenarios() : nullptr;
  if (!m_pGestorEscenarios) return 1;
  // The maps are handed over before the manager's Init, so it can already use them while it reads
  // the scenarios.
  m_pGestorEscenarios->SetMapasSectores(m_pMapasSectores);
  if (m_pGestorEscenarios->Init(pEscenarios, pEscenariosBase, m_szMision, m_iModoLuz) != 0) return 1;
  for (int32_t i = 0, n = m_pGestorEscenarios->GetNumEscenarios(); i < n; ++i) {
    CMapaSectores* pMapa = GetMapaSectores(i);
    bool bFinMundo = false, bGolpeables = false;
    // A scenario without a map, or for which the manager gives no wall switches, is skipped and
    // its map stays as it was loaded.
    if (!pMapa || !m_pGestorEscenarios->GetParedesSolidas(i, bFinMundo, bGolpeables)) continue;
    pMapa->m_bParedesFinMundo = bFinMundo;
    pMapa->m_bParedesGolpeables = bGolpeables;
    // Runs after both switches are stored, so the walls are prepared with the scenario's values
    // and not with the earlier ones.
    pMapa->PreparaParedes();
  }
  return 0;
}

int32_t CMundo::Init_GruposScript(const CMsb* pMision) {
  m_pGruposScript = g_ServiciosMundo.fnCreaGruposScript ? g_ServiciosMundo.fnCreaGruposScript() : nullptr;
  if (!m_pGruposScript) return 1;
  CMsb* pSeccion = nullptr;
  CFicheroMsb* pFichero = nullptr;
  // The section may stand in the mission itself or in a file of its own. In the second case
  // pFichero is the open document, and it has to stay open while Lee uses pSeccion.
  BuscaTagOFichero(pMision, "GRUPOS_SCRIPT", "FILE_GRUPOS_SCRIPT", m_szMision, &pSeccion, &pFichero);
  const int32_t iResultado = m_pGruposScript->Lee(pSeccion);
  // Closed before the result is tested, so a failed read does not leave the document open.
  if (pFichero && g_pGestorMsb) g_pGestorMsb->Close(pFichero);
  if (iResultado != 0) return 1;
  // Only after a successful Lee, and with the document already closed: the second pass can't go
  // back to pSeccion when it came from a file.
  m_pGruposScript->SegundaPasada();
  return 0;
}

// One unit list per scenario, so it has to follow Init_GestorEscenarios. No manager or no
// scenarios is a success with a count of 0 and no array.
int32_t CMundo::CreaListasEscenario() {
  const int32_t n = m_pGestorEscenarios ? m_pGestorEscenarios->GetNumEscenarios() : 0;
  m_uNumListasEscenario = n > 0 ? static_cast<uint32_t>(n) : 0;
  if (m_uNumListasEscenario == 0) return 0;
  if (reserva_mundo::Falla()) return 1;
  m_pListasEscenario = new (std::nothrow) CLista<IBicho*>[m_uNumListasEscenario];
  if (m_pListasEscenario) return 0;
  m_uNumListasEscenario = 0;
  return 1;
}

// ---- Init ----

int32_t CMundo::Init(const CMsb* pMision, const CMsb* pBase, const char* szCarpeta) {
  // 1. Clear until the last step succeeds.
  m_bInicializado = 0;
  // Both resets come before the null test, so the Libera of that early exit already works on reset
  // fields.
  ReiniciaCampos();
  VaciaListaAliados();
  if (!pMision) {
    GLOG("ERR: No Encontrado Tag: %s\n", "MUNDO");
    Libera();
    return 1;
  }
  // 2. The crowd parameters do not fail the world.
  if (g_ServiciosMundo.fnLeeParametrosChusma) {
    char szNombre[32], szFichero[64];
    pMision->GetStringDef("PARAMETRICA_CHUSMA", szNombre, sizeof szNombre, "CHUSMA.DAT");
    std::snprintf(szFichero, sizeof szFichero, "DATA\\PARAMETRICA\\%s", szNombre);
    CFicheroMsb* pDoc = g_pGestorMsb ? g_pGestorMsb->LoadFile(szFichero) : nullptr;
    if (!pDoc) {
      GLOG("ERR: ERROR EN CMUNDO::INIT NO ENCUENTRO EL FICHERO: %s\n", szFichero);
    } else {
      const int32_t iLeido = g_ServiciosMundo.fnLeeParametrosChusma(pDoc->GetRaiz());
      // The document is closed whatever the reader returned; the result was kept apart and only
      // serves the log line.
      g_pGestorMsb->Close(pDoc);
      if (iLeido == 1) GLOG("ERR: ERROR EN CMUNDO::INIT CARGANDO PARAMETROS CHUSMA DESDE EL FICHERO: %s\n", szFichero);
    }
  }
  // 3, 4.
  if (g_ServiciosReparto.fnInit) g_ServiciosReparto.fnInit();
  LeeParametrosGlobales();

  // Sticky flag for steps 5 to 22: once set it is not cleared, and the later steps test it to skip
  // their work.
  bool bFallo = false;
  // Records a failed step and answers whether everything so far went well, not just this step.
  // After a failure in step 8, paso(true) still returns false, which is what lets calls be chained
  // with && further down.
  auto paso = [&bFallo](bool bBien) {
    if (!bBien) bFallo = true;
    return !bFallo;
  };
  // Shared by the steps below; it is only meaningful inside the condition that has just assigned
  // it.
  const CMsb* pNodo = nullptr;
  // 5.
  m_pTramosPared = NuevoMundo<CTramosPared>();
  const bool bTramos = m_pTramosPared && m_pTramosPared->Init() == 0;
  // Must come before the sector maps, the scenario manager and the script groups, which receive
  // m_szMision. It is done even when the wall stretches failed, hence the result held in bTramos.
  CopiaCortada(m_szMision, sizeof m_szMision, szCarpeta);
  // 6.
  if (paso(bTramos)) {
    // Has to exist before the units of step 13 are read, since their animation players come from
    // it.
    m_pCacheAnimaciones = CreaCacheAnimacionesMundo();
    paso(m_pCacheAnimaciones != nullptr);
  }
  if (!bFallo) {
    m_Escalas.Init();
    m_SectoresBichos.Init();
    m_Transfers.Init();
    m_CambiosSectores.Init();
    m_pGeneradorTokens = NuevoMundo<CRegistroTokens>();
    paso(m_pGeneradorTokens && m_pGeneradorTokens->Init() == 0);
  }
  // 7.
  if (!bFallo && (pNodo = pMision->GetTagged("DATOS_LUZAMBIENTE"))) paso(LeeLuzAmbiente(pNodo) == 0);
  if (!bFallo) m_bEnCombate = LeeBool(pMision, "ENCOMBATE", false) ? 1 : 0;
  // 8.
  const CMsb* pEscenarios = pMision->GetTagged("ESCENARIOS");
  // pBase may be null, as when CargaWithMis calls; the scenarios are then read without a base.
  const CMsb* pEscenariosBase = pBase ? pBase->GetTagged("ESCENARIOS") : nullptr;
  if (!bFallo) {
    // The result is held so that progress for this step is reported even when the maps fail; step
    // 9 reports its end only on success.
    const bool bMapas = CargaMapasSectores(pEscenarios, pEscenariosBase, m_szMision) == 0;
    Progreso(2, 100);
    paso(bMapas);
  }
  // 9.
  if (!bFallo) {
    if (g_ServiciosMundo.fnSetSubpasoProgreso) g_ServiciosMundo.fnSetSubpasoProgreso(3);
    paso(Init_GestorEscenarios(pEscenarios, pEscenariosBase) == 0);
    if (!bFallo) Progreso(3, 100);
  }
  // 10.
  if (!bFallo && (pNodo = pMision->GetTagged("ZONASFLOTANTES"))) paso(LeeZonasFlotantes(pNodo) == 0);
  if (!bFallo && (pNodo = pMision->GetTagged("RAILES_NUEVOS"))) paso(LeeGrafosRutas(pNodo) == 0);
  // Called even without the key, so the reader receives null then. Here its result counts, while
  // LeeZonasPerdidasYSalidas ignores it when a saved game is read.
  if (!bFallo) paso(LeeExitPoints(pMision->GetTagged("EXIT_POINTS")) == 0);
  // This reader's result is negated: zero is success, as with the == 0 tests around it.
  if (!bFallo && (pNodo = pMision->GetTagged("CABLES"))) paso(!LeeCables(pNodo));
  if (!bFallo && (pNodo = pMision->GetTagged("PAREDES_GOLPEABLES"))) {
    VaciaBorrando(m_lParedesGolpeables);
    paso(!LeeParedesGolpeables(pNodo));
  }
  // 11.
  if (!bFallo) LeeColoresVista(pMision);
  // 12.
  if (!bFallo) {
    m_pSonidosLogicos = g_ServiciosMundo.fnCreaSonidosLogicos ? g_ServiciosMundo.fnCreaSonidosLogicos() : nullptr;
    // The physical sounds start only if the logical ones did. Step 29 uses m_pSonidosLogicos
    // without testing it, and relies on a null service having failed the world here.
    if (paso(m_pSonidosLogicos && m_pSonidosLogicos->Init() == 0))
      paso(m_GestorSonidosFisicos.Init() == 0);
  }
  // 13.
  if (!bFallo) {
    if ((pNodo = pMision->GetTagged("BICHOS"))) {
      // An empty list returns 0 and passes, as does a missing key; only a unit that fails in
      // reading stops the world.
      if (Init_Bichos(pNodo, nullptr) == 1) {
        GLOG("ERR: Init_Bichos->Init devolvio un RET_FAIL\n");
        GLOG("WAR: No hay bichos definidos para esta mision\n");
        bFallo = true;
      }
    } else {
      AvisoTag("BICHOS");
      GLOG("WAR: No hay bichos definidos para esta mision\n");
    }
  }
  // 14. The sister doors never fail.
  if (!bFallo) {
    if ((pNodo = pMision->GetTagged("TRANSFERS_HERMANOS"))) {
      // A nonzero result does fail the world; only the missing key is merely logged.
      if (LeeTransfersHermanos(pNodo) != 0) {
        GLOG("ERR: Init_TransfersHermanos->Init devolvio un RET_FAIL\n");
        bFallo = true;
      }
    } else {
      AvisoTag("TRANSFERS_HERMANOS");
    }
  }
  // 15.
  if (!bFallo) {
    if ((pNodo = pMision->GetTagged("ENTES"))) {
      if (Init_Entes(pNodo) == 1) {
        GLOG("ERR: Init_Entes->Init devolvio un RET_FAIL\n");
        GLOG("WAR: No hay entes definidos para esta mision\n");
        bFallo = true;
      }
    } else {
      AvisoTag("ENTES");
      GLOG("WAR: No hay entes definidos para esta mision\n");
    }
  }
  // 16 - 18: their readers' results do not fail the world.
  if (!bFallo) {
    if ((pNodo = pMision->GetTagged("INTENDENCIA"))) {
      delete m_pIntendencia;
      m_pIntendencia = g_ServiciosMundo.fnCreaIntendencia ? g_ServiciosMundo.fnCreaIntendencia() : nullptr;
      // With no creator service the pointer stays null and the mission goes on without it. The
      // result of Init is dropped, as for the two blocks that follow.
      if (m_pIntendencia) m_pIntendencia->Init(pNodo);
    } else {
      AvisoTag("INTENDENCIA");
      GLOG("WAR: No se ha definido Intendencia para esta misi\xF3n\n");
    }
    if ((pNodo = pMision->GetTagged("ZONAS_PERDIDAS_ALEMANES"))) {
      delete m_pZonasPerdidasAlemanes;
      m_pZonasPerdidasAlemanes = NuevoMundo<CZonasPerdidasAlemanes>();
      if (m_pZonasPerdidasAlemanes) m_pZonasPerdidasAlemanes->Init(pNodo);
    } else {
      AvisoTag("ZONAS_PERDIDAS_ALEMANES");
      GLOG("WAR: No se ha definido Zonas Perdida Alemanes para esta misi\xF3n\n");
    }
    if ((pNodo = pMision->GetTagged("SONIDOSAMBIENTE"))) {
      delete m_pSonidosAmbiente;
      m_pSonidosAmbiente = NuevoMundo<CSonidosAmbiente>();
      if (m_pSonidosAmbiente) m_pSonidosAmbiente->Init(pNodo);
    } else {
      AvisoTag("SONIDOSAMBIENTE");
      GLOG("WAR: No se han definido sonidos de ambiente para esta misi\xF3n\n");
    }
  }
  // 19.
  if (!bFallo && (pNodo = pMision->GetTagged("FACHADAS"))) {
    VaciaBorrando(m_lFachadas);
    paso(LeeFachadas(pNodo) == 0);
  }
  if (!bFallo) m_iPasadaFachadas = 1;
  // 20.
  const CMsb* pInvasion = pMision->GetTagged("MAPA_INVASION");
  if (!bFallo && pInvasion) {
    m_pMapaInvasion = g_ServiciosMundo.fnCreaMapaInvasion ? g_ServiciosMundo.fnCreaMapaInvasion() : nullptr;
    paso(m_pMapaInvasion && m_pMapaInvasion->Lee(pInvasion) == 0);
  }
  // 21. The position bank exists whatever happened before.
  m_pBancoPosiciones = NuevoMundo<CBancoPosiciones>();
  // After an earlier failure the first paso returns false, so the bank is left created but without
  // its Init. The invasion map's second pass waits for a ready bank, and as the map is only made
  // when its node exists, pInvasion is not null there.
  if (paso(m_pBancoPosiciones != nullptr) && paso(m_pBancoPosiciones->Init(pMision->GetTagged("BANCOPOSICIONES")) == 0) &&
      m_pMapaInvasion)
    paso(m_pMapaInvasion->SegundaPasada(pInvasion) == 0);
  // 22.
  RellenaListaAliados(*this);
  Progreso(6, 100);
  // From here on bBien takes over from bFallo: each && skips its call once something has failed,
  // including any failure of the steps above.
  bool bBien = !bFallo;
  // 23 - 33: the first failure leaves at once.
  bBien = bBien && CreaMurosEscalables() == 0;
  if (bBien) {
    // 24. The sight aids may fail without failing the world.
    if ((m_pVistaMostrada = g_ServiciosMundo.fnCreaVistaMostrada ? g_ServiciosMundo.fnCreaVistaMostrada() : nullptr))
      m_pVistaMostrada->Init();
    if ((m_pTrazaLaser = NuevoMundo<CTrazaLaser>())) m_pTrazaLaser->Init();
    if ((m_pTestigo = NuevoMundo<CTestigo>())) m_pTestigo->Init();
    if ((m_pSeleccionVista = NuevoMundo<CSeleccionVista>())) m_pSeleccionVista->Init();
    // Unlike the sight aids just above, this manager is required: a null pointer or a failed Init
    // ends the world.
    m_pGestorReacciones = NuevoMundo<CGestorReacciones>();
    bBien = m_pGestorReacciones && m_pGestorReacciones->Init() == 0;
  }
  // 25, 26.
  bBien = bBien && Init_GruposScript(pMision) == 0;
  if (bBien) {
    m_pDetectorColisiones = NuevoMundo<CDetectorColisiones>();
    bBien = m_pDetectorColisiones && m_pDetectorColisiones->Init() == 0;
  }
  // 27, 28.
  bBien = bBien && LeeDetectoresExplosion(pMision->GetTagged("DETECTORES_EXPlOSION")) == 0;
  // These readers are called whether or not their key exists, so each must accept a null node.
  bBien = bBien && LeeFarolas(pMision->GetTagged("FAROLAS")) == 0;
  bBien = bBien && LeeChuminadas(pMision->GetTagged("CHUMINADAS")) == 0;
  bBien = bBien && LeeTonoHuellas(pMision->GetTagged("HUELLAS")) == 0;
  if (bBien) {
    // Both switches count as on when the mission does not name them, the opposite of ENCOMBATE.
    m_bPintarAliasPiesEnOrilla = LeeBool(pMision, "PINTAR_ALIAS_PIES_BICHOS_EN_ORILLA", true) ? 1 : 0;
    m_bInfiltracion = LeeBool(pMision, "INFILTRACION", true) ? 1 : 0;
    // 29.
    if (g_pParametrosGlobales)
      for (const TInfoRadio& r : g_pParametrosGlobales->GetInfoRadio())
        m_pSonidosLogicos->SetRadio(r.uCodigo, static_cast<float>(r.iValor));
    // 30.
    m_pAutoTransfers = g_ServiciosMundo.fnCreaAutoTransfers ? g_ServiciosMundo.fnCreaAutoTransfers() : nullptr;
    bBien = m_pAutoTransfers && m_pAutoTransfers->Lee(pMision->GetTagged("AUTOTRANSFERS")) == 0;
  }
  // 31, 32.
  bBien = bBien && CreaListasEscenario() == 0;
  bBien = bBien && m_Rastros.Init() == 0;
  // 33.
  if (bBien) {
    m_pGestorZonasAlarma = NuevoMundo<CGestorZonasAlarma>();
    // Logged only when the manager could not be made; a failed Init ends the world without this
    // line. The grenade launcher below follows the same pattern.
    if (!m_pGestorZonasAlarma) GLOG("ERR: Al inicalizar GESTOR ZONAS DE ALARMA.\n");
    bBien = m_pGestorZonasAlarma && m_pGestorZonasAlarma->Init() == 0;
  }
  if (bBien) {
    m_pLanzadorGranadas =
        g_ServiciosMundo.fnCreaGranadasPendientes ? g_ServiciosMundo.fnCreaGranadasPendientes() : nullptr;
    if (!m_pLanzadorGranadas) GLOG("ERR: Al inicalizar LANZADOR DE GRANADAS.\n");
    bBien = m_pLanzadorGranadas && m_pLanzadorGranadas->Init() == 0;
  }
  if (!bBien) {
    // Common exit for failures from step 5 on, early or late. m_bInicializado is still 0 at this
    // point.
    Libera();
    return 1;
  }
  // 34.
  m_bInicializado = 1;
  // Runs last and with the flag already set, so the code it calls sees an initialised world.
  PasadaPostInit();
  return 0;
}

// ---- Units ----

void CMundo::DestruyeBichoRecienCreado(IBicho* pBicho) {
  // For a unit that MeteBicho has already put in the world. The lists, the deferred messages and
  // the commands must let go of the pointer before the delete, or they would keep the address of a
  // destroyed unit. A new holder of units needs its line here.
  m_lBichos.RetiraPendientes(pBicho);
  m_lBichosSele.RetiraPendientes(pBicho);
  m_lBichosVisi.RetiraPendientes(pBicho);
  m_lBichosChoc.RetiraPendientes(pBicho);
  m_lBichosOclu.RetiraPendientes(pBicho);
  m_lBichosEsqu.RetiraPendientes(pBicho);
  m_lBichosEjec.RetiraPendientes(pBicho);
  m_lBichosABorrar.BorraElemento(pBicho);
  m_MensajesDiferidos.QuitaBicho(pBicho);
  QuitaComando(pBicho);
  delete pBicho;
}

// Returns 0 on each path; failure travels only through bFallo. A unit filtered out by difficulty,
// not created or repeated is skipped without setting it, so the rest of the list is still read.
int32_t CMundo::Init_Bicho(const CMsb* pLista, int32_t i, IBicho* pPadre, bool& bFallo) {
  const CMsb* pDefinicion = pLista->GetIndexed(i);
  // 1. Difficulty filter: an empty list does not filter.
  if (const CMsb* pNiveles = pDefinicion ? pDefinicion->GetTagged("SOLOENDIFICULTAD") : nullptr) {
    const int32_t n = pNiveles->GetNumIndexed();
    // With two levels listed and the second one current, the first turn leaves bEsta false, the
    // second sets it and the loop ends. If none matches, the unit is skipped before anything is
    // created.
    bool bEsta = n < 1;
    for (int32_t k = 0; k < n && !bEsta; ++k) {
      char szNivel[256] = {};
      if (const CMsb* p = pNiveles->GetIndexed(k)) p->GetString(szNivel, sizeof szNivel);
      bEsta = GetNivelDificultadPorNombre(szNivel) == GetNivelDificultad();
    }
    if (!bEsta) return 0;
  }
  // 2, 3.
  IBicho* pBicho = g_ServiciosMundo.fnCreaBicho ? g_ServiciosMundo.fnCreaBicho() : nullptr;
  // Without a service, or when it gives nothing, the unit is simply left out and the list goes on.
  if (!pBicho) return 0;
  if (!pDefinicion) {
    AvisoIndice(i);
    bFallo = true;
    delete pBicho;
    return 0;
  }
  // Up to this point the unit is in no world list, so a plain delete is enough; after MeteBicho it
  // has to go through DestruyeBichoRecienCreado.
  if (pBicho->Init(pDefinicion, pPadre) != 0) {
    GLOG("ERR: pb->Init devolvio un RET_FAIL\n");
    bFallo = true;
    delete pBicho;
    return 0;
  }
  // 4, 5.
  if (std::strlen(pBicho->m_szToken) > LONG_TOKEN_AVISO)
    GLOG("ERR: Token del Bicho mas largo de %d Caracteres, (%s)\n", LONG_TOKEN_AVISO, pBicho->m_szToken);
  // Must run before MeteBicho, or the unit would find itself. The first unit with a token stays
  // and the repeated one is dropped without failing the world.
  if (GetBicho(pBicho->m_szToken, false)) {
    GLOG("ERR: El bicho con token: %s esta repetido\n", pBicho->m_szToken);
    delete pBicho;
    return 0;
  }
  // 6, 7.
  MeteBicho(pBicho);
  // Does not return at once: the unit is already in the world, and the cleanup at the end takes it
  // out.
  if (Init_Bicho_Listas(pDefinicion, pBicho) == 1) {
    GLOG("ERR: Init_Bicho_Listas devolvio un RET_FAIL\n");
    bFallo = true;
  }
  // 8. A carried unit goes into its parent's cabin, else its container.
  if (pPadre) {
    // The cabin wins when the parent has both. Being refused by the cabin is a failure, and so is
    // a parent with neither cabin nor container.
    if (pPadre->m_pHabitaculo) {
      if (!pBicho->EntraEnHabitaculo(pPadre)) {
        GLOG("ERR: No he podido introducir %s en %s\n", pBicho->m_szToken, pPadre->m_szToken);
        bFallo = true;
      }
    } else if (pPadre->m_pContenedor) {
      // Units with grid information go in by the call that takes that into account; the others use
      // the plain one.
      if (pBicho->GetInfoCuadricula())
        pPadre->MeteEnContenedor(pBicho);
      else
        pPadre->MeteBichoEnContenedor(pBicho);
    } else {
      GLOG("ERR: El bicho padre no es un habit\xE1" "culo ni tiene contenedor:  %s\n", pPadre->m_szToken);
      bFallo = true;
    }
  }
  // bFallo comes in false, because Init_Bichos stops at the first failure, so here it can only
  // speak of this unit.
  if (bFallo) DestruyeBichoRecienCreado(pBicho);
  return 0;
}

int32_t CMundo::Init_Bichos(const CMsb* pLista, IBicho* pPadre) {
  const int32_t n = pLista ? pLista->GetNumIndexed() : 0;
  // A null or empty list is a success, not a failure.
  if (n < 1) return 0;
  bool bFallo = false;
  for (int32_t i = 0; i < n && !bFallo; ++i) {
    Init_Bicho(pLista, i, pPadre, bFallo);
    // Example: the fourth of 8 units has i = 3 and reports 300 / 8 = 37; the last reports 87, so
    // the loop never reaches 100. The 64-bit product keeps i * 100 from overflowing.
    Progreso(4, static_cast<int32_t>(static_cast<int64_t>(i) * 100 / n));
  }
  return bFallo ? 1 : 0;
}

int32_t CMundo::Init_Bicho_Listas(const CMsb* pDefinicion, IBicho* pBicho) {
  const CMsb* pListas = pDefinicion ? pDefinicion->GetTagged("LISTAS") : nullptr;
  const int32_t n = pListas ? pListas->GetNumIndexed() : 0;
  for (int32_t k = 0; k < n; ++k) {
    const CMsb* pNombre = pListas->GetIndexed(k);
    // Lists named before the hole already hold the unit; the caller undoes that when it sees the
    // 1.
    if (!pNombre) {
      AvisoIndice(k);
      return 1;
    }
    char szNombre[256] = {};
    pNombre->GetString(szNombre, sizeof szNombre);
    // Each match adds the unit to one list, so several names add up over the turns. A name not in
    // the table is ignored without a log line.
    for (const TNombreLista& l : kNombresListas)
      if (std::strcmp(szNombre, l.szNombre) == 0) MeteBichoEnListas(pBicho, l.uMascara, 1);
  }
  return 0;
}

// ---- Entities ----

int32_t CMundo::Init_Entes(const CMsb* pLista) {
  const int32_t n = pLista ? pLista->GetNumIndexed() : 0;
  if (n < 1) return 0;
  bool bFallo = false;
  for (int32_t i = 0; i < n && !bFallo; ++i) {
    // Each element holds the class name at index 0 and the definition at index 1. A null element
    // is passed over without failing, but one that lacks either part fails the whole list.
    const CMsb* pElemento = pLista->GetIndexed(i);
    Ente* pEnte = nullptr;
    if (const CMsb* pClase = pElemento ? pElemento->GetIndexed(0) : nullptr) {
      char szClase[256] = {};
      pClase->GetString(szClase, sizeof szClase);
      // The class name picks the type to build. If the registry returns null, the entity is
      // skipped and the loop goes on.
      pEnte = g_RegistroEntes.CreaPorNombre(szClase);
    } else if (pElemento) {
      AvisoIndice(0);
      bFallo = true;
    }
    if (pEnte) {
      const CMsb* pDefinicion = pElemento->GetIndexed(1);
      bool bBien = false;
      if (!pDefinicion) {
        AvisoIndice(1);
      } else if (pEnte->Init(pDefinicion) != 0) {
        GLOG("ERR: pEnte->Init devolvio un RET_FAIL\n");
      } else {
        bBien = true;
      }
      // Missing definition and failed Init meet here, so the entity is deleted in one place. It
      // has not been given to the world yet, and bFallo then ends the loop.
      if (!bBien) {
        bFallo = true;
        delete pEnte;
        GLOG("ERR: Init_Entes devolvio RET_FAIL en ente %ld\n", static_cast<long>(i));
      } else {
        if (std::strlen(pEnte->m_szToken) > LONG_TOKEN_AVISO)
          GLOG("ERR: Token del Ente mas largo de %d Caracteres, (%s)\n", LONG_TOKEN_AVISO, pEnte->m_szToken);
        // Tested before MeteEnte, as with units: the first entity with a token stays, the repeated
        // one is deleted and nothing fails.
        if (GetEnte(pEnte->m_szToken, false)) {
          GLOG("ERR: El ente con token: %s esta repetido\n", pEnte->m_szToken);
          delete pEnte;
        } else if (MeteEnte(pEnte) != 0) {
          delete pEnte;  // the list refused it: it would belong to no one
        }
      }
    }
    Progreso(5, static_cast<int32_t>(static_cast<int64_t>(i) * 100 / n));
  }
  return bFallo ? 1 : 0;
}
