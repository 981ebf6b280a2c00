/*
 * Loads a briefing as a list of line objects and plays them in order, one frame per Run call.
 * LoadBriefing turns each LINEAS entry into a line through the keyword table; Run starts the
 * current line, ticks it and moves on once it is idle and its count is spent. Processes that carry
 * on afterwards sit in m_listaFondo, which holds plain pointers to lines owned by m_ppLineas. The
 * list therefore has to be stopped and emptied before the lines are destroyed, the order Libera
 * follows.
 */
#include "GestionAplicacion/Briefing/Briefing.h"

#include <string>
#include <iterator>
#include <string_view>

#include "Base/Log.h"
#include "Base/Texto.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "GestionAplicacion/Briefing/EntornoBriefing.h"
#include "GestionAplicacion/Briefing/Interludio.h"
#include "GestionAplicacion/Briefing/LineasBriefing.h"

// --- lines' base ------------------------------------------------------------------------------

bool LineaBriefing::Libera() {
  const bool bEra = m_bInit;
  m_bInit = false;
  return bEra;
}

// Run steps the same count once more after each Tick, so a line that keeps this version uses up
// two per frame: 4 becomes 3 here and 2 after Run's own step.
bool LineaBriefing::Tick() { return Decrementa(m_iCuenta) > 0; }

// Libera is virtual, so a line initialised again first goes through its own class's release. The
// timer is only stored here; Run copies it into m_iCuenta when the line starts.
int32_t LineaBriefing::InitBase(CBriefing* pBriefing, const CMsb* pParametros) {
  Libera();
  m_pBriefing = pBriefing;
  m_iTimerLinea = pParametros ? pParametros->GetIntDef("TIMER", 0) : 0;
  m_iCuenta = 0;
  m_bArrancada = false;
  m_bInit = true;
  return 0;
}

// --- factory ----------------------------------------------------------------------------------

namespace {
using FnCrea = std::unique_ptr<LineaBriefing> (*)(CBriefing*, const CMsb*, int32_t);

template <class T>
std::unique_ptr<LineaBriefing> Crea(CBriefing* pBriefing, const CMsb* pParametros, int32_t iArgumento) {
  auto p = std::make_unique<T>();
  p->Init(pBriefing, pParametros, iArgumento);  // a line that reads badly still plays
  return p;
}

// A keyword, the maker of its line and the number handed to Init. Start and wait rows pair through
// that number: STARTWAVE2 and WAITWAVE2 both carry 4, while WAITGOTO3 carries 10, which is
// TIPO_GOTO plus the 3 of STARTGOTO3.
struct TFilaLinea {
  const char* szClave;
  FnCrea fnCrea;
  int32_t iArgumento;
};

// The first 48 keywords compare with exact case, the last five without.
constexpr TFilaLinea kLineas[] = {
    {"SETPOS", Crea<LineaBriefingPos>, 0},
    {"SETESCENARIO", Crea<LineaBriefingEscenario>, 0},
    {"SETCAMARA", Crea<LineaBriefingCamara>, 0},
    {"SETZOOM", Crea<LineaBriefingZoom>, 0},
    {"RUNJUEGO_ON", Crea<LineaBriefingRunJuego>, 1},
    {"RUNJUEGO_OFF", Crea<LineaBriefingRunJuego>, 0},
    {"DRAWJUEGO_ON", Crea<LineaBriefingDrawJuego>, 1},
    {"DRAWJUEGO_OFF", Crea<LineaBriefingDrawJuego>, 0},
    {"STARTGOTO", Crea<LineaBriefingGoto>, 0},
    {"STARTGOTO1", Crea<LineaBriefingGoto>, 1},
    {"STARTGOTO2", Crea<LineaBriefingGoto>, 2},
    {"STARTGOTO3", Crea<LineaBriefingGoto>, 3},
    {"STARTGOTO4", Crea<LineaBriefingGoto>, 4},
    {"STARTGOTO5", Crea<LineaBriefingGoto>, 5},
    {"STARTGOTO6", Crea<LineaBriefingGoto>, 6},
    {"STARTGIRACAMARA", Crea<LineaBriefingGiraCamara>, 0},
    {"STARTSIGUEBICHO", Crea<LineaBriefingSigueBicho>, 0},
    {"STARTWAVE", Crea<LineaBriefingWave>, 2},
    {"STARTWAVE1", Crea<LineaBriefingWave>, 3},
    {"STARTWAVE2", Crea<LineaBriefingWave>, 4},
    {"STARTWAVE3", Crea<LineaBriefingWave>, 5},
    {"STARTWAVEM", Crea<LineaBriefingWave>, 6},
    {"STARTBMP", Crea<LineaBriefingBmp>, 19},
    {"STARTVIDEO", Crea<LineaBriefingVideo>, 14},
    {"WAIT", Crea<LineaBriefingWait>, CBriefing::SOLO_TIMER},
    {"WAITWAVE", Crea<LineaBriefingWait>, 2},
    {"WAITWAVE1", Crea<LineaBriefingWait>, 3},
    {"WAITWAVE2", Crea<LineaBriefingWait>, 4},
    {"WAITWAVE3", Crea<LineaBriefingWait>, 5},
    {"WAITGOTO", Crea<LineaBriefingWait>, 7},
    {"WAITGOTO1", Crea<LineaBriefingWait>, 8},
    {"WAITGOTO2", Crea<LineaBriefingWait>, 9},
    {"WAITGOTO3", Crea<LineaBriefingWait>, 10},
    {"WAITGOTO4", Crea<LineaBriefingWait>, 11},
    {"WAITGOTO5", Crea<LineaBriefingWait>, 12},
    {"WAITGOTO6", Crea<LineaBriefingWait>, 13},
    {"WAITGIRACAMARA", Crea<LineaBriefingWait>, 18},
    {"WAITVIDEO", Crea<LineaBriefingWait>, 14},
    {"STOPBMP", Crea<LineaBriefingStopBmp>, 19},
    {"SETFORMATOESCRITORIO_UNO_0", Crea<LineaBriefingFormatoEscritorio>, 0},
    {"SETFORMATOESCRITORIO_DOS_0", Crea<LineaBriefingFormatoEscritorio>, 1},
    {"SETFORMATOESCRITORIO_DOS_1", Crea<LineaBriefingFormatoEscritorio>, 2},
    {"SETFORMATOESCRITORIO_TRES_0", Crea<LineaBriefingFormatoEscritorio>, 3},
    {"SETFORMATOESCRITORIO_TRES_1", Crea<LineaBriefingFormatoEscritorio>, 4},
    {"SETFORMATOESCRITORIO_CUATRO_0", Crea<LineaBriefingFormatoEscritorio>, 5},
    {"SETFORMATOESCRITORIO_CUATRO_1", Crea<LineaBriefingFormatoEscritorio>, 6},
    {"SETFORMATOESCRITORIO_CINCO_0", Crea<LineaBriefingFormatoEscritorio>, 7},
    {"SETFORMATOESCRITORIO_SEIS_0", Crea<LineaBriefingFormatoEscritorio>, 8},
    {"STARTINTERLUDIO", Crea<LineaBriefingInterludio>, 20},
    {"WAITINTERLUDIO", Crea<LineaBriefingWait>, 20},
    {"WAITMENSAJETEXTO", Crea<LineaBriefingMensajeTexto>, 0},
    {"SETFORMATOESCRITORIO_LIBRE", Crea<LineaBriefingFormatoEscritorio>, 9},
    {"LANZAEVENTOINTENDENCIA", Crea<LineaBriefingEvento>, 0},
};
// Counts rows from the top, so adding or removing a row in the exact-case group has to change this
// number too; the assert below checks only the total.
constexpr size_t kNumExactas = 48;
static_assert(sizeof kLineas / sizeof kLineas[0] == 53);

// The first match wins. "setpos" finds nothing, whereas "startinterludio" finds its row at index
// 48.
const TFilaLinea* BuscaLinea(const char* szClave) {
  for (size_t i = 0; i < std::size(kLineas); ++i) {
    const bool bIgual = i < kNumExactas ? std::string_view(kLineas[i].szClave) == szClave
                                        : IgualesSinCaso(kLineas[i].szClave, szClave);
    if (bIgual) return &kLineas[i];
  }
  return nullptr;
}
}  // namespace

std::unique_ptr<LineaBriefing> CreateBriefingLine(CBriefing* pBriefing, const CMsb* pEntrada) {
  const CMsb* pClave = pEntrada ? pEntrada->GetIndexed(0) : nullptr;
  if (!pClave) return nullptr;
  char szClave[256] = {};
  pClave->GetString(szClave, sizeof szClave);
  const TFilaLinea* pFila = BuscaLinea(szClave);
  if (!pFila) return nullptr;
  return pFila->fnCrea(pBriefing, pEntrada->GetIndexed(1), pFila->iArgumento);
}

// --- player -----------------------------------------------------------------------------------

CBriefing::CBriefing() = default;

CBriefing::~CBriefing() { Libera(); }

int32_t CBriefing::LoadBriefing(const char* szNombre) {
  if (m_bInit) Libera();
  m_bRunJuego = m_bDrawJuego = false;
  m_ppLineas.clear();
  m_uEventoAlFinalizar = 0;
  m_bHayEventoAlFinalizar = false;
  m_iLineaActual = -1;
  m_pLineaActual = nullptr;
  const std::string ruta = std::string("DATA\\BRIEFING\\") + (szNombre ? szNombre : "");
  CFicheroMsb* pDoc = g_pGestorMsb ? g_pGestorMsb->LoadFile(ruta.c_str()) : nullptr;
  const CMsb* pInfoMsb = pDoc && pDoc->EsValido() ? pDoc->GetRaiz() : nullptr;
  bool bError = false;
  if (!pInfoMsb) {
    ASSERTGLOG(pInfoMsb, "o no existe el fichero de briefing, o se ha leido mal: %s\n", szNombre ? szNombre : "");
    bError = true;
  } else {
    if (const CMsb* pEvento = pInfoMsb->GetTagged("EVENTO_AL_FINALIZAR")) {
      char sz[256] = {};
      pEvento->GetString(sz, sizeof sz);
      // Kept beside the code because an empty text packs to 0, which alone would look like having
      // no event.
      m_bHayEventoAlFinalizar = true;
      m_uEventoAlFinalizar = EmpaquetaCodigo(sz);
    }
    bError = LeeLineas(pInfoMsb->GetTagged("LINEAS"), ruta.c_str()) != 0;
  }
  // Closed only after LeeLineas, since Init reads the parameter records out of this document; a
  // line must not keep a pointer to them.
  if (pDoc) g_pGestorMsb->Close(pDoc);
  const bool INIT_RETVAL_ISOK = !bError;
  const int32_t m_iNumListaLineas = int32_t(m_ppLineas.size());
  // A file with zero lines, or without LINEAS, is logged here but still loads: the first Run then
  // finds no line and returns true.
  ASSERTGLOG(INIT_RETVAL_ISOK && m_iNumListaLineas!=0, "ERR: Se produjo en error al cargar el briefing %s\n",
             ruta.c_str());
  // Drops the lines made before the failing one too. m_bInit stays false, so Run reports the
  // briefing as finished.
  if (bError) {
    m_ppLineas.clear();
    return 1;
  }
  m_bInit = true;
  return 0;
}

// Lines after the first that cannot be made are not made.
int32_t CBriefing::LeeLineas(const CMsb* pLineas, const char* szRuta) {
  const int32_t n = pLineas ? pLineas->GetNumIndexed() : 0;
  for (int32_t i = 0; i < n; ++i) {
    std::unique_ptr<LineaBriefing> p = CreateBriefingLine(this, pLineas->GetIndexed(i));
    if (!p) {
      ASSERTGLOG(false, "ERR: Se produjo en error el la linea %d del fichero %s\n", i, szRuta);
      return 1;
    }
    m_ppLineas.push_back(std::move(p));
  }
  return 0;
}

// The current line is ended and the background stopped while their objects still exist; clearing
// m_ppLineas first would leave dangling pointers in m_listaFondo. Para must not change that list,
// since the loop is walking it.
void CBriefing::Libera() {
  if (!m_bInit) return;
  if (m_pLineaActual) m_pLineaActual->Termina();
  for (LineaBriefingProceso* p : m_listaFondo) p->Para();
  m_listaFondo.clear();
  m_ppLineas.clear();
  m_pLineaActual = nullptr;
  m_iLineaActual = -1;
  m_bInit = false;
}

// Past the end the index rests on the line count, 5 for five lines, which lets Run tell a finished
// briefing from one not yet started at -1.
void CBriefing::Avanza() {
  m_iLineaActual = m_iLineaActual < 0 ? 0 : m_iLineaActual + 1;
  m_pLineaActual = m_iLineaActual < GetNumLineas() ? m_ppLineas[size_t(m_iLineaActual)].get() : nullptr;
  if (!m_pLineaActual) m_iLineaActual = GetNumLineas();
}

// Several lines may pass in one call. A line ends when its Tick is idle and its count is 0 or
// below: if Tick is idle from the start and leaves the count alone, TIMER 3 lasts three frames (2,
// 1, 0). With TIMER 0 the next line starts in the same frame, unless the class overrides
// EncadenaSiguiente.
bool CBriefing::Run() {
  if (!m_bInit) return true;
  if (!m_pLineaActual) {
    if (m_iLineaActual >= GetNumLineas()) return true;
    Avanza();
    if (!m_pLineaActual) return true;
  }
  for (;;) {
    LineaBriefing* l = m_pLineaActual;
    if (!l->m_bArrancada) {
      l->Arranca();
      l->m_iCuenta = l->m_iTimerLinea;
      l->m_bArrancada = true;
    }
    const bool bOcupada = l->Tick();
    Decrementa(l->m_iCuenta);
    if (bOcupada || l->m_iCuenta > 0) break;
    const bool bEncadena = l->EncadenaSiguiente();
    l->Termina();
    Avanza();
    // The finishing call skips the background pass; processes still listed stay there for RunFondo
    // or Libera.
    if (!m_pLineaActual) return true;
    if (!bEncadena) break;
  }
  PasadaFondo();
  return false;
}

// After an erase the next process slides into slot i, so i advances only when one is kept.
void CBriefing::PasadaFondo() {
  for (size_t i = 0; i < m_listaFondo.size();) {
    LineaBriefingProceso* p = m_listaFondo[i];
    if (p->SigueEnFondo()) {
      ++i;
      continue;
    }
    p->Para();
    m_listaFondo.erase(m_listaFondo.begin() + std::ptrdiff_t(i));
  }
}

void CBriefing::RunFondo() {
  if (m_bInit) PasadaFondo();
}

// The current line is drawn last, over the background processes, which go oldest first.
void CBriefing::Draw(GEContextoGrafico& ctx) {
  if (!m_bInit) return;
  for (LineaBriefingProceso* p : m_listaFondo) p->DrawFondo(ctx);
  if (m_pLineaActual) m_pLineaActual->Draw(ctx);
}

void CBriefing::NotificaMensaje(const char* szTexto) {
  if (!m_bInit || !szTexto) return;
  for (auto& p : m_ppLineas) p->NotificaMensaje(szTexto);
}

void CBriefing::Pausa(bool bPausa) {
  if (!m_bInit) return;
  for (LineaBriefingProceso* p : m_listaFondo) bPausa ? p->Pausa() : p->Reanuda();
}

// Stops the earlier process of the same kind first, even when that is pLinea itself, which keeps
// the list at one entry per kind.
void CBriefing::MeteEnFondo(LineaBriefingProceso* pLinea) {
  QuitaDeFondo(pLinea->m_iTipo);
  m_listaFondo.push_back(pLinea);
}

bool CBriefing::EstaEnFondo(int32_t iTipo) const {
  for (const LineaBriefingProceso* p : m_listaFondo)
    if (p->m_iTipo == iTipo) return true;
  return false;
}

// The entry is erased before Para, so EstaEnFondo already answers false while the process stops.
// One hit is enough because MeteEnFondo keeps kinds unique.
void CBriefing::QuitaDeFondo(int32_t iTipo) {
  for (size_t i = 0; i < m_listaFondo.size(); ++i) {
    if (m_listaFondo[i]->m_iTipo != iTipo) continue;
    LineaBriefingProceso* p = m_listaFondo[i];
    m_listaFondo.erase(m_listaFondo.begin() + std::ptrdiff_t(i));
    p->Para();
    return;
  }
}
