/*
 * Loads a tutorial script and plays it one order at a time against the briefing environment. Init
 * reads the file, and LeeOrdenes cuts its list at the "$" marks and has LectorOrden turn each
 * piece into an OrdenTutorial, using the row of kOrdenes for its parameters. Run then carries out
 * at most one order per call through Ejecuta, and stays on an order that waits until
 * CompruebaEspera or NotificaEvento clears m_bEsperando. Marks, texts and sounds live in
 * m_listaElementos, found by name, from the order that creates them until one removes them or the
 * script ends.
 */
#include "GestionAplicacion/Tutorial/ScriptTutorial.h"

#include <string>
#include <string_view>

#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "GestionAplicacion/Briefing/Briefing.h"
#include "GestionAplicacion/Briefing/EntornoBriefing.h"
#include "GestionAplicacion/GestorAplicacion.h"

namespace {
// Asks for the environment at each use, so no reference to it is kept between calls.
IEntornoBriefing& E() { return EntornoBriefing(); }

// The parameters an order reads, in file order.
enum class Forma { NINGUNA, ENTERO, FLOTANTE, CODIGO, BICHO, BICHO_SECTOR, BICHO_POS, NOMBRE, DOS_NOMBRES, MARCA, TEXTO,
                   BICHO_O_POS };

// One row per order: its name in the script, how its parameters are read, and whether the script
// stays on it after it is carried out. szFalta is used as a printf format with one integer, so a
// row that takes parameters needs exactly one %d.
struct TFilaOrden {
  const char* szNombre;
  Forma forma;
  bool bEspera;
  const char* szFalta;  // the missing-parameter line (its order index)
};

// The name is joined to the text at compile time, so n must be a string literal. The accented
// letters are single-byte escapes; a hex escape swallows any hex digits after it, so the next
// character must not be one.
#define FALTA_EN(n) "ERR: falta par\xE1metro en " n " del script tutorial. L\xEDnea:%d\n"
#define FALTA_EN_ANCHO(n) "ERR: falta par\xE1metro en " n " del script tutorial.   L\xEDnea:%d\n"
#define FALTA_UNA(n) "ERR: falta par\xE1metro en una " n " del script de tutorial.  L\xEDnea:%d\n"

// The row position is the order's number: BuscaOrden returns it, and Ejecuta and CompruebaEspera
// switch on it. Rows must therefore stay in the sequence of the ScriptTutorial constants; moving
// one would make a name run another order.
constexpr TFilaOrden kOrdenes[ScriptTutorial::NUM_ORDENES] = {
    {"ESPERAR_TIEMPO", Forma::ENTERO, true, FALTA_EN("ESPERAR_TIEMPO")},
    {"ESPERAR_EVENTO", Forma::CODIGO, true, FALTA_EN("ESPERAR_EVENTO")},
    {"ESPERAR_BICHO_EN_SECTOR", Forma::BICHO_SECTOR, true, FALTA_EN("ESPERAR_BICHO_EN_SECTOR")},
    {"ESPERAR_BICHO_CERCA_POS", Forma::BICHO_POS, true, FALTA_UNA("ESPERAR_BICHO_CERCA_POS")},
    {"ESPERAR_BICHO_MUERTO", Forma::BICHO, true, FALTA_EN_ANCHO("ESPERAR_BICHO_MUERTO")},
    {"ESPERAR_FIN_WAV", Forma::NOMBRE, true, FALTA_UNA("ESPERAR_FIN_WAV")},
    {"LANZAR_EVENTO", Forma::CODIGO, false, FALTA_EN("LANZAR_EVENTO")},
    {"GLOG", Forma::NOMBRE, false, FALTA_UNA("GLOG")},
    {"SELECCIONAR_VISOR", Forma::NINGUNA, false, ""},
    {"ENGANCHA_VISOR_EN_BICHO", Forma::BICHO, false, FALTA_EN_ANCHO("ENGANCHA_VISOR_EN_BICHO")},
    {"VISOR_VE_A_POS", Forma::BICHO_O_POS, true, FALTA_EN_ANCHO("VISOR_VE_A_POS")},
    {"VISOR_PON_EN_POS", Forma::BICHO_O_POS, false, FALTA_EN_ANCHO("VISOR_PON_EN_POS")},
    {"DESENGANCHA_VISOR", Forma::NINGUNA, false, ""},
    {"SET_FORMATO_VISORES", Forma::ENTERO, false,
     "ERR: falta par\xE1metro en SET_FORMATO_VISORES del script tutorial.  L\xEDnea:%d\n"},
    {"SET_ZOOM_VISOR", Forma::FLOTANTE, false, FALTA_EN_ANCHO("SET_ZOOM_VISOR")},
    {"SET_NEXT_CAMARA_VISOR", Forma::NINGUNA, false, ""},
    {"SET_PREV_CAMARA_VISOR", Forma::NINGUNA, false, ""},
    {"SET_FLAG_INTENDENCIA", Forma::NOMBRE, false, FALTA_UNA("SET_FLAG_INTENDENCIA")},
    {"NOTIFICA_BRIEFING", Forma::NOMBRE, false, FALTA_UNA("NOTIFICA_BRIEFING")},
    {"SI_CONTROLA", Forma::NINGUNA, false, ""},
    {"NO_CONTROLA", Forma::NINGUNA, false, ""},
    {"PON_MARCA_GRAFICA", Forma::MARCA, false, FALTA_UNA("ACTIVAR_MARCA_GRAFICA")},
    {"QUITA_MARCA_GRAFICA", Forma::NOMBRE, false, FALTA_UNA("DESACTIVAR_MARCA_GRAFICA")},
    {"PON_TEXTO", Forma::TEXTO, false, FALTA_UNA("ACTIVAR_TEXTO")},
    {"QUITA_TEXTO", Forma::NOMBRE, false, FALTA_UNA("DESACTIVAR_TEXTO")},
    {"LANZAR_WAV", Forma::DOS_NOMBRES, false, FALTA_UNA("LANZAR_WAV")},
    {"LANZAR_WAV_LOOP", Forma::DOS_NOMBRES, false, FALTA_UNA("LANZAR_WAV_LOOP")},
    {"FINALIZAR_WAV", Forma::NOMBRE, false, FALTA_UNA("FINALIZAR_WAV")},
};
#undef FALTA_EN
#undef FALTA_EN_ANCHO
#undef FALTA_UNA

// The least number of tokens that must follow the order's name. Lee reads its parameters without
// null checks and relies on this count, so a new Forma with two parameters has to be added here
// too.
int32_t NumParametros(Forma f) {
  switch (f) {
    case Forma::NINGUNA: return 0;
    case Forma::BICHO_SECTOR: case Forma::BICHO_POS: case Forma::DOS_NOMBRES: case Forma::MARCA: case Forma::TEXTO:
      return 2;
    default: return 1;
  }
}

// Ignores case and returns the row number, or -1 for an unknown name.
int32_t BuscaOrden(const char* szNombre) {
  for (int32_t i = 0; i < ScriptTutorial::NUM_ORDENES; ++i)
    if (IgualesSinCaso(kOrdenes[i].szNombre, szNombre)) return i;
  return -1;
}

std::string TextoDe(const CMsb* p) {
  char sz[256] = {};
  if (p) p->GetString(sz, sizeof sz);
  return sz;
}

// A separator is a plain "$" token; a nested list does not count as one, whatever it holds.
bool EsDolar(const CMsb* p) { return p && p->GetNumIndexed() == 0 && TextoDe(p) == "$"; }

// The reading of one order's tokens [iInicio, iFin) of the list.
struct LectorOrden {
  // Borrowed from the open document, so the reader is used only while Init keeps that document
  // open.
  const CMsb* pLista;
  // iInicio is the token after the "$", which holds the order's name; iFin is one past the order's
  // last token.
  int32_t iInicio, iFin;
  // Counts orders from 0 and is what the messages print as the line, so it is not a line of the
  // script's text.
  int32_t j;  // the order's index
  const char* szNombrePos;

  // Token 0 is the name and parameters start at 1; past the end of the order the answer is null,
  // so a short order cannot read into the next one.
  const CMsb* Token(int32_t k) const { return iInicio + k < iFin ? pLista->GetIndexed(iInicio + k) : nullptr; }

  // x, y, z and a scenario name; the sector of that scenario holding the point.
  bool Posicion(const CMsb* p, OrdenTutorial& o) const {
    // A missing parameter and a plain token both count as 0 elements, so both are reported as
    // having no position.
    const int32_t n = p ? p->GetNumIndexed() : 0;
    if (n == 0) {
      GLOG("ERR: no hay posici\xF3n en la orden: %s del script tutorial. L\xEDnea: %d\n", szNombrePos, j);
      return false;
    }
    if (n < 4) {
      GLOG("ERR: insuficientes par\xE1metros en una posici\xF3n en la orden: %s del scrip tutorial.   L\xEDnea: %d\n",
           szNombrePos, j);
      return false;
    }
    o.vPos = TVector3{p->GetIndexed(0)->GetFloat(), p->GetIndexed(1)->GetFloat(), p->GetIndexed(2)->GetFloat()};
    const std::string escenario = TextoDe(p->GetIndexed(3));
    const int32_t iEscenario = E().IndiceEscenario(escenario.c_str());
    if (iEscenario < 0) {
      GLOG("ERR: no se ha encontrado el escenario: %s, en una posici\xF3n en la orden: %s del script tutorial. "
           "L\xEDnea: %d\n", escenario.c_str(), szNombrePos, j);
      return false;
    }
    // The sector is looked up once, while loading. A point outside every sector refuses the order,
    // and with it the whole script.
    o.pSector = E().SectorEn(iEscenario, o.vPos);
    if (!o.pSector) {
      GLOG("ERR: No se ha encontrado el sector en la posici\xF3n: (%d,%d,%d  ESC: %s ) en la orden: %s del script "
           "tutorial. L\xEDnea: %d\n", int32_t(o.vPos.x), int32_t(o.vPos.y), int32_t(o.vPos.z), escenario.c_str(),
           szNombrePos, j);
      return false;
    }
    // Set only after the sector is found, so bHayPos guarantees a valid pSector to the code that
    // later asks for its scenario.
    o.bHayPos = true;
    return true;
  }

  bool BichoOPos(const CMsb* p, OrdenTutorial& o) const {
    if (!p->GetStringPtr()) return Posicion(p, o);  // a list, not a token
    o.pBicho = E().BuscaBicho(TextoDe(p).c_str());
    return true;
  }

  // Names are cut to fit 32 bytes, file names of sounds included, so two long names that differ
  // only near the end can become the same.
  static void Nombre(const CMsb* p, char (&sz)[32]) { CopiaCortada(sz, sizeof sz, TextoDe(p).c_str()); }

  // Call it only after the parameter count has been checked, since a and b are dereferenced as
  // they come. Units are looked up here, at load time, and not again when the order runs; one that
  // is not found does not fail the load.
  bool Lee(Forma f, OrdenTutorial& o) const {
    const CMsb* a = Token(1);
    const CMsb* b = Token(2);
    switch (f) {
      case Forma::NINGUNA: return true;
      case Forma::ENTERO: o.iEntero = a->GetInt(); return true;
      case Forma::FLOTANTE: o.fFlotante = a->GetFloat(); return true;
      case Forma::CODIGO: o.uCodigo = EmpaquetaCodigo(TextoDe(a).c_str()); return true;
      case Forma::BICHO: o.pBicho = E().BuscaBicho(TextoDe(a).c_str()); return true;
      case Forma::BICHO_SECTOR:
      case Forma::BICHO_POS: o.pBicho = E().BuscaBicho(TextoDe(a).c_str()); return Posicion(b, o);
      case Forma::NOMBRE: Nombre(a, o.szNombre); return true;
      case Forma::DOS_NOMBRES: Nombre(a, o.szNombre), Nombre(b, o.szFichero); return true;
      case Forma::MARCA: Nombre(a, o.szNombre); return BichoOPos(b, o);
      case Forma::TEXTO: Nombre(a, o.szNombre), o.uCodigo = EmpaquetaCodigo(TextoDe(b).c_str()); return true;
      case Forma::BICHO_O_POS: return BichoOPos(a, o);
    }
    return false;
  }
};
}  // namespace

// --- elements ---------------------------------------------------------------------------------

void MarcaTutorial::Draw(GEContextoGrafico& ctx) {
  TVector3 v = m_vPos;
  int32_t iEscenario = m_iEscenario;
  // A mark on a unit follows it, since position and scenario are read again at each draw;
  // otherwise the stored point is used.
  if (m_pBicho) {
    const IEntornoBriefing::TEstadoBicho e = E().EstadoBicho(m_pBicho);
    v = e.vPos, iEscenario = e.iEscenario;
  }
  int32_t x = 0, y = 0;
  if (!E().ProyectaEnActivo(v, iEscenario, x, y)) return;
  ctx.Linea(x - 16, y - 16, x + 16, y + 16, 0xF800);
  ctx.Linea(x + 16, y - 16, x - 16, y + 16, 0xF800);
}

void TextoTutorial::Draw(GEContextoGrafico& ctx) {
  ctx.DibujaTexto(g_pFuente14, m_iX, m_iY, m_uColor, m_pszTexto.c_str(), 1);
}

// Destroying the element is what silences it, so removing it from the list or clearing the list
// also stops a sound still playing. An id of 0 means there is nothing to stop.
WavTutorial::~WavTutorial() {
  if (m_iIdSonido && !Terminado()) E().StopWav(m_iIdSonido);
}

// --- loading ----------------------------------------------------------------------------------

ScriptTutorial::ScriptTutorial() = default;

ScriptTutorial::~ScriptTutorial() { Libera(); }

// Returns 0 when the script is ready and 1 on any failure, which leaves it empty. The previous
// script is dropped first, even if the new one then fails to load. Both the ORDENES and BRIEFING
// tags are required.
int32_t ScriptTutorial::Init(const char* szNombre) {
  Libera();
  m_bScriptIniciado = m_bTerminado = m_bEsperando = m_bControla = false;
  m_iEspera = m_iOrdenActual = 0;
  std::string ruta = std::string("DATA\\BRIEFING\\") + (szNombre ? szNombre : "");
  if (ruta.size() > 259) ruta.resize(259);
  CFicheroMsb* pDoc = g_pGestorMsb ? g_pGestorMsb->LoadFile(ruta.c_str()) : nullptr;
  const CMsb* pMsb = pDoc && pDoc->EsValido() ? pDoc->GetRaiz() : nullptr;
  int32_t r = 1;
  if (!pMsb) {
    ASSERTGLOG(pMsb, "No se ha podido generar el msb del tutorial: %s\n", ruta.c_str());
  } else if (!pMsb->GetTagged("ORDENES")) {
    GLOG("WAR: No Encontrado Tag: %s\n", "ORDENES");
    GLOG("ERR: en la lista de \xF3rdenes del script de tutorial\n");
    GLOG("ERR: No Encontrado Tag: %s\n", "ORDENES");
  } else if (LeeOrdenes(pMsb->GetTagged("ORDENES")) != 0) {
    GLOG("ERR: Init_Lineas->Init devolvio un RET_FAIL\n");
    GLOG("ERR: en la lista de \xF3rdenes del script de tutorial\n");
  } else if (const CMsb* pBriefing = pMsb->GetTagged("BRIEFING")) {
    pBriefing->GetString(m_szBriefing, sizeof m_szBriefing);
    r = 0;
  } else {
    GLOG("WAR: No Encontrado Tag: %s\n", "BRIEFING");
    GLOG("ERR: el script de tutorial no tiene briefing\n");
    GLOG("ERR: No Encontrado Tag: %s\n", "BRIEFING");
  }
  // The document can be closed here because orders and briefing name have been copied out of it.
  // Orders read before a failure are still in the list, and Libera removes them below.
  if (pDoc) g_pGestorMsb->Close(pDoc);
  if (r != 0) {
    Libera();
    return 1;
  }
  m_bInit = true;
  return 0;
}

// Works in two passes: find the "$" marks, then read what lies between them. In "$ ESPERAR_TIEMPO
// 50 $ SI_CONTROLA" the marks are at 0 and 3 of 5 tokens, so the orders span [1,3) and [4,5), with
// one and no parameters. Tokens before the first "$" are ignored, and a list without any gives an
// empty, valid script.
int32_t ScriptTutorial::LeeOrdenes(const CMsb* pOrdenes) {
  std::vector<int32_t> dolares;
  const int32_t n = pOrdenes->GetNumIndexed();
  for (int32_t i = 0; i < n; ++i)
    if (EsDolar(pOrdenes->GetIndexed(i))) dolares.push_back(i);
  for (size_t j = 0; j < dolares.size(); ++j) {
    const int32_t iFin = j + 1 < dolares.size() ? dolares[j + 1] : n;
    LectorOrden lector{pOrdenes, dolares[j] + 1, iFin, int32_t(j), ""};
    const std::string nombre = TextoDe(lector.Token(0));
    // A "$" with nothing after it has no name token and is refused like an unknown order.
    const int32_t iOrden = lector.Token(0) ? BuscaOrden(nombre.c_str()) : -1;
    if (iOrden < 0) {
      GLOG("ERR: No se ha encontrado el tipo:%s de una l\xEDnea del script tutorial.  L\xEDnea: %d\n", nombre.c_str(),
           int32_t(j));
      return 1;
    }
    const TFilaOrden& fila = kOrdenes[iOrden];
    // The extra 1 is the name itself. More parameters than needed are accepted and ignored.
    if (iFin - lector.iInicio - 1 < NumParametros(fila.forma)) {
      GLOG(fila.szFalta, int32_t(j));
      return 1;
    }
    lector.szNombrePos = iOrden == PON_MARCA_GRAFICA ? "ACTIVAR MARCA GRAFICA" : fila.szNombre;
    auto o = std::make_unique<OrdenTutorial>();
    o->iOrden = iOrden;
    if (!lector.Lee(fila.forma, *o)) return 1;
    m_ppOrdenes.push_back(std::move(o));
  }
  m_iNumOrdenes = int32_t(m_ppOrdenes.size());
  return 0;
}

// Leaves the progress flags and the order index alone; Init resets those itself.
void ScriptTutorial::Libera() {
  m_ppOrdenes.clear();
  m_iNumOrdenes = 0;
  m_listaElementos.clear();
  m_szBriefing[0] = '\0';
  m_bInit = false;
}

// The orders stay loaded and m_bInit stays set, but Run does nothing more; clearing the elements
// takes marks and texts off the screen.
void ScriptTutorial::Termina() {
  m_bTerminado = true;
  m_listaElementos.clear();
}

// --- running ----------------------------------------------------------------------------------

void ScriptTutorial::Run() {
  if (!m_bInit) return;
  for (auto& e : m_listaElementos) e->Run();
  // When a wait ends, the next order is carried out in this same call. An order that does not wait
  // still ends the call, so consecutive orders run on consecutive calls.
  if (m_bScriptIniciado) {
    if (m_bTerminado) return;
    if (m_bEsperando) CompruebaEspera();
    if (m_bEsperando) return;
    if (++m_iOrdenActual >= m_iNumOrdenes) return Termina();
    return Ejecuta(*m_ppOrdenes[size_t(m_iOrdenActual)]);
  }
  m_iOrdenActual = 0;
  m_bEsperando = m_bTerminado = false;
  m_bScriptIniciado = true;
  // An empty script ends on its first Run; without this test the line below would index an empty
  // list.
  if (m_iNumOrdenes == 0) return Termina();
  Ejecuta(*m_ppOrdenes[0]);
}

void ScriptTutorial::Ejecuta(const OrdenTutorial& o) {
  // Set before the switch so that a case can cancel the wait, as VISOR_VE_A_POS does when it has
  // no destination.
  m_bEsperando = kOrdenes[o.iOrden].bEspera;
  IEntornoBriefing& e = E();
  switch (o.iOrden) {
    case ESPERAR_TIEMPO: m_iEspera = o.iEntero; break;
    case LANZAR_EVENTO: e.LanzaEvento(o.uCodigo); break;
    case GLOG_ORDEN: GLOG("INF: LOG DEL SCRIPT TUTORIAL: %s\n", o.szNombre); break;
    case SELECCIONAR_VISOR: e.SeleccionaPrimerVisor(); break;
    case ENGANCHA_VISOR_EN_BICHO: if (o.pBicho) e.EngancharEnBicho(o.pBicho); break;
    // An order naming neither a unit nor a position does nothing and does not wait.
    case VISOR_VE_A_POS:
      // The unit's position is read once, so the viewer travels to where the unit is now and does
      // not follow it.
      if (o.pBicho) e.VeAPosMundo(e.EstadoBicho(o.pBicho).vPos);
      else if (o.bHayPos) e.VeAPosMundo(o.vPos);
      else m_bEsperando = false;
      break;
    case VISOR_PON_EN_POS:
      if (o.pBicho) e.PonVisorEnBicho(o.pBicho);
      else if (o.bHayPos) e.PonVisorEnPos(o.vPos, e.EscenarioDeSector(o.pSector));
      break;
    case DESENGANCHA_VISOR: e.Desenganchar(); break;
    case SET_FORMATO_VISORES: e.SetFormato(o.iEntero, TRect{}); break;
    case SET_ZOOM_VISOR: e.SetZoomVisor(o.fFlotante); break;
    case SET_NEXT_CAMARA_VISOR: e.CambiaCamaraVisor(true); break;
    case SET_PREV_CAMARA_VISOR: e.CambiaCamaraVisor(false); break;
    case SET_FLAG_INTENDENCIA: e.SetFlagIntendencia(o.szNombre); break;
    case NOTIFICA_BRIEFING: e.NotificaMensaje(o.szNombre); break;
    case SI_CONTROLA: m_bControla = true; break;
    case NO_CONTROLA: m_bControla = false; break;
    case PON_MARCA_GRAFICA: {
      // Without this, a unit not found at load time would leave a mark at a meaningless point.
      if (!o.pBicho && !o.bHayPos) break;
      auto m = std::make_unique<MarcaTutorial>();
      CopiaCortada(m->m_szNombre, sizeof m->m_szNombre, o.szNombre);
      m->m_pBicho = o.pBicho, m->m_vPos = o.vPos;
      // A mark on a unit needs no scenario of its own, since Draw takes it from the unit; -1 fills
      // the field.
      m->m_iEscenario = o.bHayPos ? e.EscenarioDeSector(o.pSector) : -1;
      m_listaElementos.push_back(std::move(m));
      break;
    }
    case PON_TEXTO: {
      auto t = std::make_unique<TextoTutorial>();
      CopiaCortada(t->m_szNombre, sizeof t->m_szNombre, o.szNombre);
      t->m_pszTexto = e.TextoMision(o.uCodigo);
      m_listaElementos.push_back(std::move(t));
      break;
    }
    case LANZAR_WAV:
    case LANZAR_WAV_LOOP: {
      auto w = std::make_unique<WavTutorial>();
      CopiaCortada(w->m_szNombre, sizeof w->m_szNombre, o.szNombre);
      w->m_bLoop = o.iOrden == LANZAR_WAV_LOOP;
      w->m_iIdSonido = w->m_bLoop ? e.PlayWavLoop(o.szFichero) : e.PlayWav(o.szFichero);
      w->m_iFramesClip = w->m_bLoop ? 0 : e.FramesWav(o.szFichero);
      m_listaElementos.push_back(std::move(w));
      break;
    }
    case QUITA_MARCA_GRAFICA: QuitaElemento(o, ElementoTutorial::MARCA); break;
    case QUITA_TEXTO: QuitaElemento(o, ElementoTutorial::TEXTO); break;
    case FINALIZAR_WAV: QuitaElemento(o, ElementoTutorial::WAV); break;
    default: break;  // the waits act when checked
  }
}

// Returns the index of the first element with that name, ignoring case, or -1. A different type is
// only reported and the index is still returned, so names should be unique across marks, texts and
// sounds. With duplicates the one created first is found. bBorrar only chooses the wording of the
// message; nothing is erased here.
int32_t ScriptTutorial::BuscaElemento(const char* szNombre, int32_t iTipo, bool bBorrar) const {
  for (size_t i = 0; i < m_listaElementos.size(); ++i) {
    const ElementoTutorial* pE = m_listaElementos[i].get();
    const int32_t Tipo = iTipo;
    if (!IgualesSinCaso(pE->m_szNombre, szNombre)) continue;
    if (bBorrar)
      ASSERTGLOG(pE->GetTipo()==Tipo, "Se va a borrar el elemento: %s pero no es del tipo supuesto. L\xEDnea: %d\n",
                 szNombre, m_iOrdenActual);
    else
      ASSERTGLOG(pE->GetTipo()==Tipo,
                 "Se intenta saber si ha terminado el elemento: %s pero no es del tipo supuesto. L\xEDnea: %d\n",
                 szNombre, m_iOrdenActual);
    return int32_t(i);
  }
  const bool bEncontrado = false;
  if (bBorrar)
    ASSERTGLOG(bEncontrado, "En el tutorial no se ha encontrado el elemento: %s al intentar borrarlo. L\xEDnea: %d\n",
               szNombre, m_iOrdenActual);
  else
    ASSERTGLOG(bEncontrado,
               "En el tutorial no se ha encontrado el elemento: %s al preguntar si ha terminado. L\xEDnea: %d\n",
               szNombre, m_iOrdenActual);
  return -1;
}

void ScriptTutorial::QuitaElemento(const OrdenTutorial& o, int32_t iTipo) {
  const int32_t i = BuscaElemento(o.szNombre, iTipo, true);
  if (i >= 0) m_listaElementos.erase(m_listaElementos.begin() + i);
}

void ScriptTutorial::CompruebaEspera() {
  const OrdenTutorial& o = *m_ppOrdenes[size_t(m_iOrdenActual)];
  IEntornoBriefing& e = E();
  // Without a unit this is a default state, so the cases below test o.pBicho as well; a unit that
  // was not found keeps those orders waiting.
  const IEntornoBriefing::TEstadoBicho b = o.pBicho ? e.EstadoBicho(o.pBicho) : IEntornoBriefing::TEstadoBicho{};
  switch (o.iOrden) {
    case ESPERAR_TIEMPO:
      // Tested before the decrement: a wait of 3 holds for two checks and ends on the third, where
      // the next order runs. Values of 1 or less end at the first check.
      m_bEsperando = m_iEspera > 1;
      Decrementa(m_iEspera);
      break;
    // Nothing to poll: NotificaEvento ends this wait.
    case ESPERAR_EVENTO: break;
    case ESPERAR_BICHO_EN_SECTOR: m_bEsperando = !(o.pBicho && b.pSector == o.pSector); break;
    case ESPERAR_BICHO_CERCA_POS: {
      const float dx = b.vPos.x - o.vPos.x, dy = b.vPos.y - o.vPos.y, dz = b.vPos.z - o.vPos.z;
      // Compares squared distances, so near means under 50 units and in the same scenario: offsets
      // of 30 and 40 give exactly 2500 and still wait, while 30 and 39 give 2421 and pass.
      const bool bCerca = o.pBicho && o.pSector && b.iEscenario == e.EscenarioDeSector(o.pSector) &&
                          dx * dx + dy * dy + dz * dz < 2500.0f;
      m_bEsperando = !bCerca;
      break;
    }
    case ESPERAR_BICHO_MUERTO: m_bEsperando = !(o.pBicho && b.bMuerto); break;
    case ESPERAR_FIN_WAV: {
      const int32_t i = BuscaElemento(o.szNombre, ElementoTutorial::WAV, false);
      // A sound that is no longer in the list, or never was, ends the wait instead of blocking the
      // script; one that has finished is removed from the list here.
      if (i >= 0 && !m_listaElementos[size_t(i)]->Terminado()) break;
      m_bEsperando = false;
      if (i >= 0) m_listaElementos.erase(m_listaElementos.begin() + i);
      break;
    }
    case VISOR_VE_A_POS: m_bEsperando = e.ActivoEnViaje(); break;
    default: ASSERTGLOG(false, "EL SCRIPT DE TUTORIAL ESTA ESPERANDO PERO NO SE SABE QUE ESPERA\n"); break;
  }
}

void ScriptTutorial::NotificaEvento(uint32_t uCodigo) {
  if (!IsOk() || !m_bScriptIniciado) {
    ASSERTGLOG(IsOk() && m_bScriptIniciado, "script tutorial no correctamente inicializado a a\xFAn no en funcionamiento\n");
    return;
  }
  // An event that arrives before the script reaches its wait is lost, not remembered. The test
  // must also precede the indexing below, because after the last order m_iOrdenActual equals
  // m_iNumOrdenes.
  if (m_bTerminado || !m_bEsperando) return;
  const OrdenTutorial& o = *m_ppOrdenes[size_t(m_iOrdenActual)];
  if (o.iOrden != ESPERAR_EVENTO || o.uCodigo != uCodigo) return;
  // Only the flag changes here; the next order is carried out by the following Run, not inside the
  // notification.
  m_bEsperando = false;
  GLOG("INF: Tutorial: la espera del evento %08X ha terminado\n", uCodigo);
}

void ScriptTutorial::Draw(GEContextoGrafico& ctx) {
  if (!m_bInit) return;
  // Drawn in order of creation, so later elements cover earlier ones.
  for (auto& e : m_listaElementos) e->Draw(ctx);
}
