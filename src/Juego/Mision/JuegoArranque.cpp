// The mission start from its .MIS file, step by step in a fixed order, and the teardown.
#include <cfloat>
#include <cstdio>
#include <new>

#include "Base/GestorStr.h"
#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/NivelDificultad.h"
#include "Base/Texto.h"
#include "Juego/GestorOrdenesUsuario.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/GestorGeneralSecuencias3D.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/GestorVentanas/Ventanas/Ventana.h"
#include "Juego/Mision/DesarrolloMision.h"
#include "Juego/Mision/GestorEscenarios.h"
#include "Juego/Mision/GestorMusicaJuego.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mision/ServiciosEditor.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/TrazasHuesos.h"
#include "EngineGrafico/PintorOndas.h"

namespace {

// Ends in its own backslash, so callers append the folder name directly; the two steps that format
// with it add the separators that follow.
constexpr const char* kCarpetaMisiones = "DATA\\MISIONES\\";

// Only logs, in three lines; whether a missing tag is fatal is left to the caller. LeeCabecera
// carries on without FICHEROS, while IniciaMundo and IniciaInterfaz return false after the same
// call.
void FaltaTagArranque(const char* szClave, const char* szError) {
  GLOG("WAR: No Encontrado Tag: %s\n", szClave);
  GLOG("%s", szError);
  GLOG("ERR: No Encontrado Tag: %s\n", szClave);
}

// snprintf that refuses a cut: a name too long for its buffer fails the start.
template <size_t N, typename... A>
bool Formatea(char (&buf)[N], const char* szFormato, A... args) {
  // snprintf returns the length the whole text needs, without its terminator, so a result equal to
  // N is already a cut: with a buffer of 260, 259 characters pass and 260 are refused. A negative
  // result is an encoding error and is refused too.
  const int n = std::snprintf(buf, N, szFormato, args...);
  if (n >= 0 && static_cast<size_t>(n) < N) return true;
  GLOG("ERR: Nombre demasiado largo: %.64s...\n", buf);
  // Emptied after the message has shown its beginning, so that no later step can open a file under
  // half a name.
  buf[0] = '\0';
  return false;
}

// Takes the pointer by reference and leaves it null, and accepts one that is already null.
// ArrancaMision can therefore close both documents at its end, whichever of them was opened.
void CierraDocumento(CFicheroMsb*& p) {
  if (p && g_pGestorMsb) g_pGestorMsb->Close(p);
  p = nullptr;
}

// XYZ, CAMARA, INCLINACION, ANGULO and ESC of a viewer record; false without ESC.
bool LeeInfoVisor(const CMsb* pNodo, TInfoVisor& info) {
  TVector3 v{};
  pNodo->GetVector3Def("XYZ", v, 0, 0, 0);
  info.x = v.x, info.y = v.y, info.z = v.z;
  // An absent tag leaves -1 or FLT_MAX instead of 0, because 0 would also be a plausible camera or
  // angle and the two cases could not be told apart.
  info.iCamara = pNodo->GetIntDef("CAMARA", -1);
  info.fInclinacion = pNodo->GetFloatDef("INCLINACION", FLT_MAX);
  info.fRotacion = pNodo->GetFloatDef("ANGULO", FLT_MAX);
  int32_t iFalta = 0;
  char szEsc[256] = {};
  pNodo->GetStringReq("ESC", szEsc, sizeof(szEsc), &iFalta, "Desconocido");
  if (iFalta) {
    GLOG("WAR: No Encontrado Tag: %s\n", "ESC");
    GLOG("No encuentro ESC (Escenario) dentro de un .POS\n");
    GLOG("ERR: No Encontrado Tag: %s\n", "ESC");
  }
  // The scenario name is resolved through the world, so viewer records can be read only after
  // IniciaMundo; with no world the index is -1. The index is assigned even when ESC is missing,
  // and for that case IniciaVisores puts -1 back into the default record.
  info.iEscenario = g_pMundo ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
  return iFalta == 0;
}

}  // namespace

// Resets the plain values of a mission and releases no owned object: that is the work of Termina,
// which both the start and the load call first when a mission is running. The load calls this
// again just before it reads the saved header over these members.
void CJuego::ReiniciaMiembros() {
  m_szFicheroStr[0] = m_szNombreMision[0] = m_szDirMision[0] = '\0';
  m_bVisorLibre = 1;
  m_Libreta = TLibreta{};
  m_sBriefing.clear();
  m_sTutorial.clear();
  m_bMenuAbierto = 0;
  m_iGuardaIzq = m_iGuardaDer = 0;
  m_uTicks = 0;
  m_iTicksPorSegundo = TICKS_POR_SEGUNDO;
  m_aInfoVisores[0] = m_aInfoVisores[1] = TInfoVisor{};
  // A default record holds scenario 0, which is a possible index, so both are marked -1 for no
  // scenario.
  m_aInfoVisores[0].iEscenario = m_aInfoVisores[1].iEscenario = -1;
  m_bPunteroVisores = 1;
  m_bMiradaLibre = m_bMiradaRetenida = 0;
  m_iResaltado = 0;
  m_pGraficoContornoLupa = m_pGraficoParapeto = m_pGraficoMira = nullptr;
  m_bTraza3 = 0;
}

// The window manager with its root "RAIZ JUEGO" on the whole game screen, the viewer manager,
// the terminal set and the 3D sequence manager, each when missing.
void CJuego::CreaBase() {
  // Each object is tested on its own, so repeated calls are harmless to what exists. The load
  // calls this early and CreaObjetos calls it again, which then finds the window manager and the
  // rest in place and keeps them.
  if (!m_pGestorVentanas) {
    m_pGestorVentanas = std::make_unique<GestorVentanas>();
    m_pGestorVentanas->Init();
    // Without preferences the root window covers 640 by 480.
    const TRect rect{0, 0, g_pPreferencias ? g_pPreferencias->GetAnchoPantalla() : 640,
                     g_pPreferencias ? g_pPreferencias->GetAltoPantalla() : 480};
    auto* pRaiz = new Ventana();
    pRaiz->Init(0, "RAIZ JUEGO", &rect);
    m_pGestorVentanas->SetRaiz(pRaiz);
  }
  if (!m_pTerminalResourceLibrary) m_pTerminalResourceLibrary = std::make_unique<CResourceLibrary>();
  if (!m_pGestorSecuencias3D) m_pGestorSecuencias3D = std::make_unique<GestorGeneralSecuencias3D>();
  if (!m_pGVentanasVisor) {
    // The viewer manager receives a plain pointer to the window manager. It has to be created
    // after it, and Termina destroys the viewers before the windows for the same reason.
    m_pGVentanasVisor = std::make_unique<GVentanasVisor>();
    m_pGVentanasVisor->SetGestorVentanas(m_pGestorVentanas.get());
  }
}

// Step 7: the text table, the world, the interface, the faces set, the path-finding state and
// the music (the window manager, viewers and terminal set come from CreaBase).
bool CJuego::CreaObjetos() {
  // The nothrow allocations leave a null pointer instead of throwing, so all of them are tried and
  // the return statement tests them together. After a false result some members are filled and
  // others not, a state that Termina can take down.
  m_pGestorStrMision.reset(new (std::nothrow) CGestorStr());
  // The global is a second, non-owning view of the member, as is g_pMundo below. Termina clears
  // both before the objects go, so neither is left pointing at freed memory.
  g_pGestorStrMision = m_pGestorStrMision.get();
  m_pMundo.reset(new (std::nothrow) CMundo());
  g_pMundo = m_pMundo.get();
  // Without the creation hook there is no interface, and the test at the end makes the start or
  // the load fail.
  m_pSupraInterfaz.reset(g_ServiciosMision.fnCreaSupraInterfaz ? g_ServiciosMision.fnCreaSupraInterfaz() : nullptr);
  CreaBase();
  m_pCarasResourceLibrary.reset(new (std::nothrow) CResourceLibrary());
  // One byte of state: 0 here, then set to 1 by ArrancaMision or read from the saved game by
  // ReconstruyeMision.
  m_pEstadoRutas.reset(new (std::nothrow) uint8_t(0));
  m_pGestorMusicaJuego.reset(new (std::nothrow) GestorMusicaJuego());
  return m_pGestorStrMision && m_pMundo && m_pSupraInterfaz && m_pCarasResourceLibrary && m_pEstadoRutas &&
         m_pGestorMusicaJuego;
}

// INVULNERABLE_INVISIBLE sets switches 1 and 3 outside developer mode (off when absent).
void CJuego::AplicaInvulnerableInvisible(const CMsb* pRaiz) {
  if (g_ServiciosMision.fnModoDesarrollo && g_ServiciosMision.fnModoDesarrollo()) return;
  if (!g_ServiciosMision.fnSetSwitch) return;
  const CMsb* p = pRaiz->GetTagged("INVULNERABLE_INVISIBLE");
  // An absent tag and a false one both write the switches as off, so a value left by an earlier
  // mission does not carry over.
  const bool b = p && p->GetBool();
  g_ServiciosMision.fnSetSwitch(1, b);
  g_ServiciosMision.fnSetSwitch(3, b);
}

// A missing FICHEROS or an empty STR is accepted, and the mission then runs without a text table
// of its own. Only a path that does not fit, or a named table that fails to load, returns false.
bool CJuego::LeeCabecera(const CMsb* pRaiz, const CMsb*, const char* szCarpeta) {
  char szTexto[260] = {};
  pRaiz->GetStringDef("BRIEFING", szTexto, sizeof(szTexto), "");
  m_sBriefing = szTexto;
  AplicaInvulnerableInvisible(pRaiz);
  pRaiz->GetStringDef("TUTORIAL", szTexto, sizeof(szTexto), "");
  m_sTutorial = szTexto;
  const CMsb* pFicheros = pRaiz->GetTagged("FICHEROS");
  if (!pFicheros)
    FaltaTagArranque("FICHEROS", "ERR: No he podido inicializar .FICHEROS\n");
  else
    pFicheros->GetStringDef("STR", m_szFicheroStr, sizeof(m_szFicheroStr), "");
  // m_szFicheroStr was emptied by ReiniciaMiembros, so it is also empty here when FICHEROS is
  // missing.
  if (!m_szFicheroStr[0]) return true;
  char szRuta[260];
  if (!Formatea(szRuta, "%s%s", szCarpeta, m_szFicheroStr)) return false;
  if (m_pGestorStrMision->Load(szRuta) != 0) {
    GLOG("ERR: g_pGestorStrMision->Init devolvio un RET_FAIL\n");
    return false;
  }
  return true;
}

// P0 and P1 each hold a two-integer LIBRETA list; P1 also MUNDO_X.
bool CJuego::LeeLibreta(const CMsb* pRaiz, const CMsb* pRaizBase) {
  // The record of the .BAS replaces the one of the mission file as a whole; tags are not merged.
  // If both have a LIBRETA, the message is logged and the start goes on with that of the .BAS.
  const CMsb* pLibreta = pRaiz->GetTagged("LIBRETA");
  if (const CMsb* pBase = pRaizBase ? pRaizBase->GetTagged("LIBRETA") : nullptr) {
    if (pLibreta) GLOG("ERR: .%s Ya leido del .BAS\n", "LIBRETA");
    pLibreta = pBase;
  }
  if (!pLibreta) return true;
  pLibreta->GetStringDef("BMP", m_Libreta.szBitmap, sizeof(m_Libreta.szBitmap), "");
  // An absent P0 or P1 gives the pair 0, 0.
  auto par = [](const CMsb* p, int32_t (&a)[2]) {
    TVectorI2 v{};
    if (p) p->GetVectorI2Def("LIBRETA", v, 0, 0);
    a[0] = v.x, a[1] = v.y;
  };
  const CMsb* pP1 = pLibreta->GetTagged("P1");
  par(pLibreta->GetTagged("P0"), m_Libreta.aiP0);
  par(pP1, m_Libreta.aiP1);
  m_Libreta.iMundoX = pP1 ? pP1->GetIntDef("MUNDO_X", 0) : 0;
  if (!m_Libreta.szBitmap[0]) return true;
  char szGrl[260];
  // With mission folder M01 and BMP set to MAPA the name is DATA\MISIONES\M01\MAPA.GRL. An empty
  // BMP has already returned above without adding a library.
  if (!Formatea(szGrl, "%s%s\\%s.GRL", kCarpetaMisiones, m_szDirMision, m_Libreta.szBitmap)) return false;
  m_pTerminalResourceLibrary->AnadeLibreria(szGrl);
  return true;
}

bool CJuego::IniciaVentanas() {
  // The root window was installed with the window manager (CreaBase).
  return m_pGestorVentanas && m_pGestorVentanas->GetRaiz();
}

// Needs both library sets to exist, so it comes after CreaObjetos in the start and in the load.
// With no console hook set, TERMINAL.GRL is used.
void CJuego::AnadeLibrerias() {
  const bool bConsolas = g_ServiciosMision.fnInterfazConsolas && g_ServiciosMision.fnInterfazConsolas();
  m_pTerminalResourceLibrary->AnadeLibreria(bConsolas ? "DATA\\INTERFAZ\\TERMINALCONSOLA.GRL"
                                                      : "DATA\\INTERFAZ\\TERMINAL.GRL");
  m_pCarasResourceLibrary->AnadeLibreria("\\DATA\\INTERFAZ\\CARASSELECC.GRL");
}

// The MUNDO of the mission file is required even if the .BAS has one. The base node is optional
// and goes to the world as null when there is no .BAS or it lacks the tag.
bool CJuego::IniciaMundo(const CMsb* pRaiz, const CMsb* pRaizBase, const char* szCarpeta) {
  const CMsb* pMundo = pRaiz->GetTagged("MUNDO");
  if (!pMundo) {
    FaltaTagArranque("MUNDO", "ERR: No he podido inicializar el mundo\n");
    return false;
  }
  const CMsb* pMundoBase = pRaizBase ? pRaizBase->GetTagged("MUNDO") : nullptr;
  if (m_pMundo->Init(pMundo, pMundoBase, szCarpeta) != 0) {
    GLOG("ERR: g_pMundo->Init devolvio un RET_FAIL\n");
    GLOG("ERR: No he podido inicializar el mundo\n");
    return false;
  }
  return true;
}

// Nothing here fails the start.
void CJuego::IniciaVisores(const CMsb* pRaiz) {
  // An absent VISORES leaves the first record at its defaults and goes on. One that is present but
  // lacks ESC returns at once, so the viewer manager is not initialised; a faulty
  // VISOR_POR_DEFECTO has the same effect.
  if (const CMsb* p = pRaiz->GetTagged("VISORES"); p && !LeeInfoVisor(p, m_aInfoVisores[0])) {
    GLOG("ERR: Init_InfoVisores devolvio un RET_FAIL aunque no era necesario\n");
    return;
  }
  if (const CMsb* p = pRaiz->GetTagged("VISOR_POR_DEFECTO")) {
    if (!LeeInfoVisor(p, m_aInfoVisores[1])) {
      GLOG("ERR: Init_InfoVisorPorDefecto devolvio un RET_FAIL aunque no era necesario\n");
      m_aInfoVisores[1].iEscenario = -1;
      return;
    }
  }
  if (m_pGVentanasVisor->Init(&m_aInfoVisores[0]) != 0) GLOG("ERR: m_pGVentanasVisor->Init devolvio un RET_FAIL\n");
}

// The music runs even after an earlier failure (it then reports the missing scenarios itself).
bool CJuego::IniciaMusicaYLibrerias(const CMsb* pRaiz, bool bFallo) {
  // The cast gives null when the world has no scenario manager or one of another type, and the
  // music receives that null.
  const auto* pEscenarios =
      m_pMundo ? dynamic_cast<const GestorEscenarios*>(m_pMundo->m_pGestorEscenarios) : nullptr;
  if (m_pGestorMusicaJuego->Init(pRaiz->GetTagged("MUSICA"), pEscenarios) != 0) bFallo = true;
  // The library sets are initialised only if neither an earlier step nor the music failed. The
  // incoming flag also makes the result false, so a caller can take the return value as the state
  // so far.
  if (bFallo) return false;
  if (m_pTerminalResourceLibrary->Init() != 0) {
    GLOG("ERR: m_pTerminalResourceLibrary->Init devolvio un RET_FAIL\n");
    return false;
  }
  if (m_pCarasResourceLibrary->Init() != 0) {
    GLOG("ERR: m_pCarasResourceLibrary->Init devolvio un RET_FAIL\n");
    return false;
  }
  return true;
}

bool CJuego::IniciaInterfaz(const CMsb* pRaiz) {
  const CMsb* pInterfaz = pRaiz->GetTagged("INTERFAZ");
  if (!pInterfaz) {
    FaltaTagArranque("INTERFAZ", "ERR: No he podido inicializar el interfaz\n");
    return false;
  }
  if (m_pSupraInterfaz->Construye(pInterfaz) != 0) {
    GLOG("ERR: m_pSupraInterfaz->Init devolvio un RET_FAIL\n");
    GLOG("ERR: No he podido inicializar el interfaz\n");
    return false;
  }
  return true;
}

// A failing step does not return early: it sets bFallo, the later steps test it, and every start
// that gets past the test hook reaches the common end that tears down, closes the documents, ends
// the progress display and shows the cursor. Returns 0 when the mission runs and 1 otherwise; null
// names count as empty.
int32_t CJuego::ArrancaMision(const char* szCarpeta, const char* szNombre) {
  // A test hook replaces the whole start and its result is returned as it is. The wave painter is
  // still created after a success if the preferences ask for it.
  if (s_pfnArranquePrueba) {
    const int32_t r = s_pfnArranquePrueba(*this);
    if (r == 0 && g_pPreferencias && g_pPreferencias->m_bPintarSonidos && !m_pPintorOndas) CreaPintorOndas();
    return r;
  }
  // 1.
  if (m_bEnMarcha) Termina();
  // A start that failed has already been torn down at its own end, so only a running mission needs
  // Termina here.
  m_bEnMarcha = 0;
  ReiniciaMiembros();
  // The mission plays at the current level, the one its data is read at and a saved game records:
  // the byte that its units and the shot tables read is that level from the start.
  SetDificultad(static_cast<uint8_t>(GetNivelDificultad()));
  // 2.
  const TServiciosMision& s = g_ServiciosMision;
  if (g_ServiciosVentanas.fnSetCursorVisible) g_ServiciosVentanas.fnSetCursorVisible(false);
  if (s.fnIniciaProgreso) s.fnIniciaProgreso(0);
  // 4.
  bool bFallo = !Formatea(m_szDirMision, "%s", szCarpeta ? szCarpeta : "") ||
                !Formatea(m_szNombreMision, "%s", szNombre ? szNombre : "");
  char szCarpetaMision[260] = {}, szFichero[260] = {};
  bFallo = bFallo || !Formatea(szCarpetaMision, "%s%s\\", kCarpetaMisiones, m_szDirMision) ||
           !Formatea(szFichero, "%s%s.MIS", szCarpetaMision, m_szNombreMision);
  CFicheroMsb* pDoc = bFallo || !g_pGestorMsb ? nullptr : g_pGestorMsb->LoadFile(szFichero);
  if (s.fnPasoProgreso) s.fnPasoProgreso(0, 0);
  // 5.
  if (!CreaGestorOrdenes()) bFallo = true;
  CFicheroMsb* pDocBase = nullptr;
  // Null for a file that was not found, not valid or never tried. The nodes read below belong to
  // the document, which therefore stays open until the end of the function.
  const CMsb* pRaiz = pDoc && pDoc->EsValido() ? pDoc->GetRaiz() : nullptr;
  // 6.
  if (!pRaiz) {
    if (g_ServiciosMision.fnLiberaSonidosDisparo) g_ServiciosMision.fnLiberaSonidosDisparo();
    bFallo = true;
  }
  // The animation module, the movement series and the path pools are prepared before CreaObjetos
  // makes the world.
  if (!bFallo && g_ServiciosMision.fnIniciaModuloAnimacion) g_ServiciosMision.fnIniciaModuloAnimacion();
  if (!bFallo && g_ServiciosMision.fnReiniciaSerieMovimiento) g_ServiciosMision.fnReiniciaSerieMovimiento();
  if (!bFallo && !IniciaPoolsCaminos()) bFallo = true;
  // 7, 8.
  if (!bFallo && !CreaObjetos()) bFallo = true;
  if (!bFallo && g_pPreferencias && g_pPreferencias->m_bPintarSonidos && !m_pPintorOndas) CreaPintorOndas();
  const CMsb* pRaizBase = nullptr;
  if (!bFallo) {
    // 9, 10.
    *m_pEstadoRutas = 1;
    // The .BAS is optional. With no name, or with a file that does not load, pRaizBase stays null
    // and the readers use the mission file alone; only a path too long for its buffer fails the
    // start.
    char szBas[260] = {};
    pRaiz->GetStringDef("BAS", szBas, sizeof(szBas), "");
    char szRutaBas[260] = {};
    if (szBas[0]) {
      if (!Formatea(szRutaBas, "%s%s", szCarpetaMision, szBas)) bFallo = true;
      else pDocBase = g_pGestorMsb->LoadFile(szRutaBas);
      pRaizBase = pDocBase && pDocBase->EsValido() ? pDocBase->GetRaiz() : nullptr;
    }
    // 11 - 14.
    if (!LeeCabecera(pRaiz, pRaizBase, szCarpetaMision)) bFallo = true;
    // The header and LIBRETA are read even if something failed just before, so one attempt logs
    // the problems of both.
    if (!LeeLibreta(pRaiz, pRaizBase)) bFallo = true;
    // 15, 16.
    if (!bFallo && !IniciaVentanas()) {
      GLOG("ERR: m_pGestorVentanas->Init devolvio un RET_FAIL\n");
      bFallo = true;
    }
    // Runs after a failure too; the two sets exist because CreaObjetos succeeded.
    AnadeLibrerias();
    if (s.fnPasoProgreso) s.fnPasoProgreso(0, 1);
    // 17, 18.
    if (!bFallo && !IniciaMundo(pRaiz, pRaizBase, szCarpetaMision)) bFallo = true;
    // Follows the world, whose scenario table LeeInfoVisor searches.
    if (!bFallo) IniciaVisores(pRaiz);
    // 19 - 22.
    if (!IniciaMusicaYLibrerias(pRaiz, bFallo)) bFallo = true;
    if (m_pGestorSecuencias3D) m_pGestorSecuencias3D->Init();
    if (!bFallo && !IniciaInterfaz(pRaiz)) bFallo = true;
    if (!bFallo && !ReservaNodosCaminos()) bFallo = true;
    // Looked up after the set's Init has been tried. Termina sets the three pointers back to null
    // when it releases the set.
    m_pGraficoContornoLupa = m_pTerminalResourceLibrary->BuscaGrafico("CONTORNOLUPA");
    m_pGraficoParapeto = m_pTerminalResourceLibrary->BuscaGrafico("PARAPETO");
    m_pGraficoMira = m_pTerminalResourceLibrary->BuscaGrafico("MIRA");
  }
  // 23.
  if (!bFallo) {
    // The only place in this function that marks the mission as running. The steps below test this
    // flag, not bFallo.
    m_bEnMarcha = 1;
    if (g_pPreferencias) m_pMundo->m_GestorSonidosFisicos.SetVolumen(g_pPreferencias->m_fVolEfectosJuego);
    GLOG("INF: Mision arrancada con exito\n");
  }
  // 24.
  if (!m_bEnMarcha) Termina();
  // The documents are closed after the possible teardown; no node of either is used past this
  // point.
  CierraDocumento(pDocBase);
  CierraDocumento(pDoc);
  if (s.fnFinProgreso) s.fnFinProgreso();
  // The developer overlay's bone traces of each frame.
  if (m_bEnMarcha && IniciaTrazasHuesos() != 0) GLOG("WAR: Sin memoria para las trazas de huesos\n");
  if (m_bEnMarcha && s.fnPrecargaSonidosDisparo) s.fnPrecargaSonidosDisparo();
  if (g_ServiciosVentanas.fnSetCursorVisible) g_ServiciosVentanas.fnSetCursorVisible(true);
  return m_bEnMarcha ? 0 : 1;
}

// A hook that is not set counts as success, and 0 from it means success.
bool CJuego::IniciaPoolsCaminos() {
  if (!g_ServiciosMision.fnIniciaPoolsCaminos || g_ServiciosMision.fnIniciaPoolsCaminos() == 0) return true;
  GLOG("ERR: No hay memoria para los pools de los buscadores de caminos\n");
  return false;
}

// Kept apart from the pools because it comes much later: the pools are made before the world, the
// nodes after the interface.
bool CJuego::ReservaNodosCaminos() {
  if (!g_ServiciosMision.fnReservaNodosCaminos || g_ServiciosMision.fnReservaNodosCaminos() == 0) return true;
  GLOG("ERR: No hay memoria para los nodos del buscador de caminos\n");
  return false;
}

// Only a failed allocation returns false. A failing Init is logged and the manager stays in place.
bool CJuego::CreaGestorOrdenes() {
  m_pGestorOrdenesUsuario.reset(new (std::nothrow) GestorOrdenesUsuario());
  if (!m_pGestorOrdenesUsuario) return false;
  if (m_pGestorOrdenesUsuario->Init() != 0) GLOG("ERR: m_pGestorOrdenesUsuario->Init devolvio un RET_FAIL\n");
  return true;
}

// Works on a half-built mission, because members are tested before use and unset hooks are
// skipped; failed starts and loads end here as well. Users are released before what they use:
// music, interface and viewers first, then the libraries, the windows and the world.
void CJuego::Termina() {
  // The editor is told first, while the world still exists.
  if (g_ServiciosEditor.fnAntesDeLiberarMundo) g_ServiciosEditor.fnAntesDeLiberarMundo();
  if (m_pAtajoEscenarios) m_pAtajoEscenarios->Libera();
  m_pAtajoEscenarios.reset();
  if (g_ServiciosDesarrolloMision.fnLiberaCacheTrazas) g_ServiciosDesarrolloMision.fnLiberaCacheTrazas();
  // The object exists from CreaObjetos on but is initialised much later, so a start that fails in
  // between must skip Libera.
  if (m_pGestorMusicaJuego && m_pGestorMusicaJuego->EstaIniciado()) m_pGestorMusicaJuego->Libera();
  m_pGestorMusicaJuego.reset();
  if (m_pSupraInterfaz) m_pSupraInterfaz->Libera();
  m_pSupraInterfaz.reset();
  if (m_pGVentanasVisor) m_pGVentanasVisor->Fin();
  m_pGVentanasVisor.reset();
  if (m_pGestorOrdenesUsuario) m_pGestorOrdenesUsuario->Libera();
  m_pGestorOrdenesUsuario.reset();
  m_pTerminalResourceLibrary.reset();
  m_pCarasResourceLibrary.reset();
  // Cleared only if it still points to this mission's table; a global that was pointed elsewhere
  // is left alone.
  if (g_pGestorStrMision == m_pGestorStrMision.get()) g_pGestorStrMision = nullptr;
  m_pGestorStrMision.reset();
  m_pGestorSecuencias3D.reset();
  m_pGestorVentanas.reset();
  if (g_pMundo == m_pMundo.get()) g_pMundo = nullptr;
  m_pMundo.reset();
  // The pools, the animation module and the shot sounds are released once the world is gone.
  if (g_ServiciosMision.fnLiberaPoolsCaminos) g_ServiciosMision.fnLiberaPoolsCaminos();
  if (g_ServiciosMision.fnLiberaModuloAnimacion) g_ServiciosMision.fnLiberaModuloAnimacion();
  if (g_ServiciosMision.fnLiberaSonidosDisparo) g_ServiciosMision.fnLiberaSonidosDisparo();
  m_pEstadoRutas.reset();
  m_sBriefing.clear();
  m_sTutorial.clear();
  // Dropped with the mission, so the next start or load finds it missing and creates it again if
  // the preferences ask for it.
  m_pPintorOndas.reset();
  m_pGraficoContornoLupa = m_pGraficoParapeto = m_pGraficoMira = nullptr;
  m_bEnMarcha = 0;
}
