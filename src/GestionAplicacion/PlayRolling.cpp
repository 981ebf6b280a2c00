/*
 * Plays back a recorded demo by feeding its text lines to the program as if they were live input.
 * Inicia reads the whole recording, its header and the optional list of timed things, then swaps
 * the program's settings for the recorded ones. Each Frame then takes lines until one of them
 * closes the frame, sending events to g_pAplicacionInput and updating the held key and button
 * sets. DibujaOverlay shows the pressed keys and the demo's pictures over the picture. Para must
 * follow a successful Inicia, since it puts the saved settings back; the destructor calls it too.
 */
#include "GestionAplicacion/PlayRolling.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "AppWindow/EventoInput.h"
#include "AppWindow/RatonInput.h"
#include "Base/GestorFicheros.h"
#include "Base/HostPath.h"
#include "Base/LeeFicheroEntero.h"
#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Stream.h"
#include "Base/Texto.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "GestionAplicacion/GestorDispositivosInput.h"
#include "GestionAplicacion/TagsRolling_local.h"

PlayRolling* g_pPlayRolling = nullptr;

namespace {
constexpr const char* kTrazaPly = "OUTPUT\\DebugInfo.Ply";
constexpr uint32_t kModoCopiaRolling = 1;
constexpr uint32_t kAlfa = 32;
// 256 shifted by 20 bits is 268,435,456 bytes; LeeDisco refuses a longer recording.
constexpr size_t kMaxRolling = 256u << 20;

// One drawing of the key and mouse overlay. iTecla is a virtual key and iBoton a bit number in the
// held button set; -1 means the row does not react to one. An empty name means nothing is drawn
// for that state.
struct TFilaOverlay {
  int32_t x, y, iTecla, iBoton, iDoble;
  const char* szPulsado;
  const char* szNormal;
  const char* szDoble;
};
// Later rows are drawn over earlier ones. Row 1 must stay the shift_control one: DibujaOverlay
// addresses it by number for the case of both keys held.
constexpr TFilaOverlay kOverlay[] = {
    {0, 306, -1, -1, -1, "", "Teclado", ""},
    {0, 390, -1, -1, -1, "", "", "shift_control"},
    {0, 390, 16, -1, -1, "SHIFT", "", ""},
    {0, 429, 17, -1, -1, "CONTROL", "", ""},
    {106, 429, 18, -1, -1, "ALT", "", ""},
    {0, 330, 9, -1, -1, "TAB", "", ""},
    {460, 10, -1, -1, -1, "", "Mouse", ""},
    {497, 0, -1, 0, 3, "LeftPush", "Left", "LeftDoublePush"},
    {519, -3, -1, 1, -1, "CenterPush", "Center", ""},
    {533, -2, -1, 2, 4, "RightPush", "Right", ""},
};
constexpr size_t kFilas = std::size(kOverlay);

struct TTipoCosa {
  const char* szNombre;
  int32_t iTipo;
};
constexpr TTipoCosa kTiposCosa[] = {{"BITMAP", PlayRolling::COSA_BITMAP},
                                    {"WAVE", PlayRolling::COSA_WAVE},
                                    {"ACT_TECLAS", PlayRolling::COSA_ACT_TECLAS},
                                    {"DEACT_TECLAS", PlayRolling::COSA_DEACT_TECLAS}};

// Tags are four characters long; a shorter line compares as different, so no length test is
// needed.
bool Empieza(const std::string& linea, const char* szTag) { return linea.compare(0, 4, szTag) == 0; }

// Numbers a line lacks count as 0. For "WAIT 5 3", index 0 gives 5, index 1 gives 3 and index 2
// gives 0. The index must stay within 0 to 2.
int64_t Numero(const std::string& linea, int32_t i) {
  int64_t n[3] = {};
  return LeeNumerosRolling(linea, true, n, 3) > i ? n[i] : 0;
}

std::string LeeDisco(const std::string& ruta, bool& bLeido) {
  std::ifstream f(ruta, std::ios::binary);
  bLeido = static_cast<bool>(f);
  std::string texto;
  if (!bLeido) return texto;
  char buf[8192];
  // The last block usually falls short and makes read fail, so gcount decides whether there is
  // still something to add: 10,000 bytes arrive as 8192 and then 1808.
  while (f.read(buf, sizeof(buf)) || f.gcount() > 0) {
    texto.append(buf, static_cast<size_t>(f.gcount()));
    if (texto.size() > kMaxRolling) {
      // Too long counts as not read, and the caller refuses the playback.
      bLeido = false;
      return {};
    }
  }
  return texto;
}

// The .CSA beside a .ROL, always under OUTPUT; empty when the name has no ".ROL".
std::string NombreCosas(const std::string& rolling) {
  std::string s = rolling;
  size_t pos = std::string::npos;
  // Case is ignored and the last match is kept. "demos\a.rol" turns into "demos\a.CSA", and then
  // the folder is cut off to give "OUTPUT\a.CSA".
  for (size_t i = 0; i + 4 <= s.size(); ++i)
    if (IgualesSinCasoN(s.c_str() + i, ".ROL", 4)) pos = i;
  if (pos == std::string::npos) return {};
  s.replace(pos, 4, ".CSA");
  const size_t barra = s.rfind('\\');
  return "OUTPUT\\" + (barra == std::string::npos ? s : s.substr(barra + 1));
}
}  // namespace

PlayRolling::PlayRolling() = default;

PlayRolling::~PlayRolling() { Para(); }

int32_t PlayRolling::Inicia(const char* szFichero, const char* szPrefijoCapturas, bool bTraza, bool bRutaTalCual) {
  // A playback still active must end first. Otherwise its recorded settings would be saved below
  // as if they were the program's own.
  Para();
  m_bOverlay = true;
  m_iFrame = m_iFramesDesdeFin = 0;
  m_iEspera = 0;
  m_iDobleClick = 0;
  m_uTeclas = m_uBotones = 0;
  // Stays true until everything has loaded, so a refused start leaves nothing for Frame to play.
  m_bTerminado = true;
  const std::string nombre = szFichero ? szFichero : "";
  bool bLeido = false;
  std::string texto;
  // The name is either a path used as given, read straight from disk, or a name under OUTPUT read
  // through the file layer.
  if (bRutaTalCual) {
    texto = LeeDisco(host_path(nombre), bLeido);
  } else if (!nombre.empty()) {
    int32_t tam = 0;
    std::unique_ptr<char[]> p = LeeFicheroEntero(("OUTPUT\\" + nombre).c_str(), &tam);
    bLeido = p != nullptr && tam >= 0;
    if (bLeido) texto.assign(p.get(), static_cast<size_t>(tam));
  }
  CargaCosas(nombre);
  if (!bLeido) {
    GLOG("ERR: No se puede reproducir el rolling %s\n", nombre.c_str());
    Libera();
    return 1;
  }
  // The reader takes over the text, and the header read next consumes its lines, so LeeInicio
  // starts at the recorded frames.
  m_pLector = std::make_unique<LectorLineasRolling>(std::move(texto));
  if (!LeeCabeceraRolling(*m_pLector, m_Cabecera, nombre.c_str())) {
    Libera();
    return 1;
  }
  // The library first: a refused playback must leave the program's settings as they were.
  m_pLibreria = std::make_unique<GELibreriaGrafica>();
  if (m_pLibreria->Carga(LIBRERIA) != 0) {
    GLOG("ERR: No se puede cargar la libreria del rolling %s\n", LIBRERIA);
    Libera();
    return 1;
  }
  // Three slots per row: held, normal and double click, at i * 3 + k. The left button is row 7, so
  // its normal drawing is slot 22 and its double click one slot 23. The pointers belong to
  // m_pLibreria.
  m_Overlay.assign(kFilas * 3, nullptr);
  for (size_t i = 0; i < kFilas; ++i) {
    const char* nombres[3] = {kOverlay[i].szPulsado, kOverlay[i].szNormal, kOverlay[i].szDoble};
    for (size_t k = 0; k < 3; ++k) m_Overlay[i * 3 + k] = nombres[k][0] ? m_pLibreria->GetGrafico(nombres[k]) : nullptr;
  }
  m_bTerminado = false;
  // Starts as a copy of the recorded header, so the saved settings hold defined values even if no
  // service fills them in.
  m_AjustesGuardados = m_Cabecera;
  if (g_ServiciosRolling.fnGetAjustes) g_ServiciosRolling.fnGetAjustes(m_AjustesGuardados);
  m_szPrefijo = szPrefijoCapturas ? std::string(szPrefijoCapturas).substr(0, 259) : std::string();
  LeeInicio();
  if (g_ServiciosRolling.fnSetAjustes) g_ServiciosRolling.fnSetAjustes(m_Cabecera);
  // If the file cannot be created the pointer is null and the trace writes are skipped; the demo
  // plays all the same.
  if (bTraza) m_pTraza = std::fopen(RutaInstalacionRolling(kTrazaPly).c_str(), "wb");
  // Raised last, after the settings have been swapped: it is what tells Para that there are
  // settings to put back.
  m_bActivo = true;
  return 0;
}

// The held sets of the first frame: only a STKB or WAIT line gives them (a WAIT with its count);
// frame-number lines, marks and button lines before it are passed over.
void PlayRolling::LeeInicio() {
  std::string l;
  for (;;) {
    if (!m_pLector->Lee(l) || l.empty()) {
      m_bTerminado = true;
      m_bOverlay = false;
      return;
    }
    if (Empieza(l, "####") || Empieza(l, "****") || Empieza(l, "MAUS")) continue;
    if (Empieza(l, "SMOB")) {
      m_uBotones = static_cast<uint32_t>(Numero(l, 0));
      continue;
    }
    if (Empieza(l, "STKB")) m_uTeclas |= static_cast<uint32_t>(Numero(l, 0));
    if (Empieza(l, "WAIT")) {
      m_uTeclas |= static_cast<uint32_t>(Numero(l, 1));
      // This frame is the first of the count, so "WAIT 5" leaves 4 more to wait. A count of 0 is
      // held at 0 instead of going negative.
      m_iEspera = std::max<int64_t>(0, Numero(l, 0) - 1);
    }
    return;
  }
}

void PlayRolling::CargaCosas(const std::string& szRolling) {
  // The old list is emptied before any early return, so things from an earlier demo cannot appear
  // in this one.
  m_Cosas.clear();
  m_uCosaActual = 0;
  const std::string nombre = NombreCosas(szRolling);
  if (nombre.empty() || !g_pGestorMsb || !g_pGestorFicheros) return;
  // A demo without things is usual: its absence is not reported.
  CStream* pPrueba = g_pGestorFicheros->Open(nombre.c_str(), CStream::MODO_LECTURA, false);
  if (!pPrueba) return;
  // Opened just to learn whether it exists; LoadFile opens it for itself.
  CGestorFicheros::Close(pPrueba);
  CFicheroMsb* doc = g_pGestorMsb->LoadFile(nombre.c_str());
  CMsb* raiz = doc ? doc->GetRaiz() : nullptr;
  if (!raiz) {
    if (doc) g_pGestorMsb->Close(doc);
    return;
  }
  const uint32_t m_uCantCosas = static_cast<uint32_t>(std::max(0, raiz->GetNumIndexed()));
  ASSERTGLOG(m_uCantCosas > 0, "hay 0 cosas en el fichero: %s\n", nombre.c_str());
  constexpr int32_t RET_OK = 0, RET_FAIL = 1;
  for (uint32_t i = 0; i < m_uCantCosas; ++i) {
    CMsb* r = raiz->GetIndexed(static_cast<int32_t>(i));
    CMsb* pVuelta = r ? r->GetTagged("VUELTAPROG") : nullptr;
    CMsb* pTipo = r ? r->GetTagged("TIPO") : nullptr;
    const int32_t err = (pVuelta && pTipo) ? RET_OK : RET_FAIL;
    ASSERTGLOG(err == RET_OK, "Ha habido algun problema en la carga del fichero: %s\n", nombre.c_str());
    // An entry without its time or type ends the loading; the entries before it are kept and will
    // be played.
    if (err != RET_OK) break;
    TCosa c;
    c.iVueltaProg = pVuelta->GetInt();
    char szTipo[64] = {};
    pTipo->GetString(szTipo, sizeof(szTipo));
    for (const TTipoCosa& t : kTiposCosa)
      if (IgualesSinCaso(szTipo, t.szNombre)) c.iTipo = t.iTipo;
    char szNombre[260] = {};
    r->GetStringDef("NOMBRE", szNombre, sizeof(szNombre), "");
    c.szNombre = szNombre;
    c.x = r->GetIntDef("X", 0);
    c.y = r->GetIntDef("Y", 0);
    c.iTiempo = r->GetIntDef("TIEMPO", 0);
    m_Cosas.push_back(std::move(c));
  }
  // Closed once the values have been copied into m_Cosas, which keeps nothing that points into the
  // document.
  g_pGestorMsb->Close(doc);
}

void PlayRolling::Frame() {
  ++m_iFrame;
  // Counted down before the lines are read, so a double click set to 10 in this frame is still
  // seen by this frame's drawing and the nine after it.
  if (m_iDobleClick > 0) --m_iDobleClick;
  if (m_pTraza && !m_bTerminado) std::fprintf(m_pTraza, "------------------------ %ld\r\n", static_cast<long>(m_iFrame));
  if (!m_bActivo) return;
  // After the end no lines are read; the frames that go by are counted instead.
  if (m_bTerminado) {
    ++m_iFramesDesdeFin;
    return;
  }
  // A frame may hold many lines: Paso is repeated until one of them closes it.
  while (!Paso()) {
  }
}

bool PlayRolling::Paso() {
  // Runs before each line, not once per frame, so several things due at the same time can start on
  // successive lines of one frame.
  LanzaCosas();
  // A waiting frame reads no line, so the held keys and buttons stay as the WAIT line left them.
  if (m_iEspera > 0) {
    --m_iEspera;
    return true;
  }
  std::string l;
  // An empty line ends the demo just as the end of the text does, and the key overlay goes with
  // it.
  if (!m_pLector || !m_pLector->Lee(l) || l.empty()) {
    m_bTerminado = true;
    m_bOverlay = false;
    return true;
  }
  return Linea(l);
}

// One line; true when the frame's reading stops there. SMOB, MAUS and GEMO belong to the frame
// the recorder wrote them in, so they do not end it.
bool PlayRolling::Linea(const std::string& l) {
  // An event tag is sent through the same entry as live input, with missing numbers as 0. It does
  // not close the frame, so several events can be delivered in one.
  if (const int32_t tipo = TipoDeTagRolling(l)) {
    int64_t n[3] = {};
    LeeNumerosRolling(l, true, n, 3);
    TEventoInput e;
    e.iTipo = tipo;
    e.a = static_cast<int32_t>(n[0]);
    e.b = static_cast<int32_t>(n[1]);
    e.uModificadores = static_cast<uint32_t>(n[2]);
    if (g_pAplicacionInput) g_pAplicacionInput->EventoInput(e);
    // The cursor is moved after the event has been handled, so the handler still finds it at its
    // earlier position.
    if ((tipo & EVI_BIT_RATON) && g_ServiciosRolling.fnSetPosicionCursor) g_ServiciosRolling.fnSetPosicionCursor(e.a, e.b);
    if (tipo == EVI_LBUTTONDBLCLK) m_iDobleClick = 10;
    return false;
  }
  if (Empieza(l, "STKB")) {
    // Replaces the whole held set, so a key missing from the new value is released.
    m_uTeclas = static_cast<uint32_t>(Numero(l, 0));
    return true;
  }
  if (Empieza(l, "WAIT")) {
    // The frame of this line counts too: "WAIT 5 3" leaves m_iEspera at 4, which holds set 3 for
    // five frames in all.
    m_iEspera = std::max<int64_t>(0, Numero(l, 0) - 1);
    m_uTeclas = static_cast<uint32_t>(Numero(l, 1));
    return true;
  }
  if (Empieza(l, "SMOB")) {
    m_uBotones = static_cast<uint32_t>(Numero(l, 0));
    return false;
  }
  if (Empieza(l, "####") || Empieza(l, "****") || Empieza(l, "MAUS")) return false;
  if (Empieza(l, "CHAN")) {
    if (g_pAplicacionInput) g_pAplicacionInput->CapturaCambiada();
    return false;
  }
  if (Empieza(l, "MOUT")) {
    if (g_pAplicacionInput) g_pAplicacionInput->RatonFuera();
    return false;
  }
  if (Empieza(l, "GEMO")) {
    if (g_pRatonInput)
      g_pRatonInput->SetMovimiento(static_cast<int32_t>(Numero(l, 0)), static_cast<int32_t>(Numero(l, 1)),
                                   static_cast<int32_t>(Numero(l, 2)));
    return false;
  }
  if (Empieza(l, "GRAF")) {
    // "GRAF name x y frames": the name is the second word, the numbers follow it.
    const size_t ini = l.find_first_not_of(" \t", 4);
    if (ini == std::string::npos) return true;
    // With no space after the name, min turns npos into the line's length and the numbers come out
    // as 0. For "GRAF logo 10 20 50" the name spans positions 5 to 9 and the picture goes to 10,
    // 20 for 50 draws.
    const size_t fin = std::min(l.find_first_of(" \t", ini), l.size());
    int64_t n[3] = {};
    LeeNumerosRolling(std::string_view(l).substr(fin), false, n, 3);
    MuestraGrafico(l.substr(ini, fin - ini), static_cast<int32_t>(n[0]), static_cast<int32_t>(n[1]),
                   static_cast<int32_t>(n[2]));
    return true;
  }
  if (Empieza(l, "WAVS")) {
    char szNombre[260] = {};
    // The first word, the tag, is skipped. The width of 259 leaves room for the closing zero in
    // szNombre, and names with spaces are cut at the first one.
    if (std::sscanf(l.c_str(), "%*s %259s", szNombre) == 1 && g_ServiciosRolling.fnPlayWav)
      g_ServiciosRolling.fnPlayWav(szNombre);
    return true;
  }
  // A line with an unknown tag is passed over but still closes the frame.
  return true;
}

void PlayRolling::LanzaCosas() {
  if (m_uCosaActual >= m_Cosas.size() || !g_ServiciosRolling.fnTicksMision) return;
  const int64_t ticks = g_ServiciosRolling.fnTicksMision();
  // A negative tick count launches nothing. Only the next thing in the list is looked at, so one
  // with a later time holds back those behind it: the list has to be in time order.
  if (ticks < 0 || ticks < m_Cosas[m_uCosaActual].iVueltaProg) return;
  // The index moves on before the launch, so a thing is never tried twice, even if its type is
  // unknown.
  const TCosa& c = m_Cosas[m_uCosaActual++];
  switch (c.iTipo) {
    case COSA_BITMAP: MuestraGrafico(c.szNombre, c.x, c.y, c.iTiempo); break;
    case COSA_WAVE:
      if (g_ServiciosRolling.fnPlayWav) g_ServiciosRolling.fnPlayWav(c.szNombre.c_str());
      break;
    case COSA_ACT_TECLAS: m_bOverlay = true; break;
    case COSA_DEACT_TECLAS: m_bOverlay = false; break;
    default: ASSERTGLOG(false, "ERROR AL LANZAR UNA COSA DE LA ROLLING\n"); break;
  }
}

// One picture at a time: a new one replaces the current one, and a name not in the library leaves
// none.
void PlayRolling::MuestraGrafico(const std::string& nombre, int32_t x, int32_t y, int32_t iFrames) {
  m_pBitmapActual = m_pLibreria ? m_pLibreria->GetGrafico(nombre.c_str()) : nullptr;
  ASSERTGLOG(m_pBitmapActual, "En el PlayRolling no se ha encontrado el bitmap: %s\n", nombre.c_str());
  m_iBitmapX = x;
  m_iBitmapY = y;
  m_iBitmapFrames = iFrames;
}

void PlayRolling::DibujaOverlay(GEContextoGrafico& ctx) {
  auto dibuja = [&ctx](const GEGrafico* g, int32_t x, int32_t y) {
    if (g) ctx.DibujaGrafico(x + g->m_iHotX, y + g->m_iHotY, g, 0, nullptr, kModoCopiaRolling, kAlfa, nullptr, 0);
  };
  if (m_pBitmapActual) {
    dibuja(m_pBitmapActual, m_iBitmapX, m_iBitmapY);
    // The time is counted in draws, not in calls to Frame. A time of 50 gives 50 draws, while 0 or
    // less still gives one.
    if (--m_iBitmapFrames <= 0) m_pBitmapActual = nullptr;
  }
  // The demo's picture is above this test, so hiding the keys does not hide it. The size test
  // keeps the loop from indexing an empty m_Overlay once Libera has cleared it.
  if (!m_bOverlay || m_Overlay.size() != kFilas * 3) return;
  const GestorDispositivosInput* gdi = g_pGestorDispositivosInput;
  auto tecla = [gdi](int32_t vk) { return vk >= 0 && gdi && gdi->GetTeclas().TeclaPulsada(vk); };
  for (size_t i = 0; i < kFilas; ++i) {
    const TFilaOverlay& f = kOverlay[i];
    const bool boton = f.iBoton >= 0 && gdi && (gdi->GetBotones().uBits & (1u << f.iBoton));
    const GEGrafico* g = m_Overlay[i * 3 + 1];
    // The choices go from weak to strong: the normal drawing, then the held one, then for the left
    // button the double click one while its countdown lasts.
    if (tecla(f.iTecla) || boton) g = m_Overlay[i * 3];
    if (f.iDoble == 3 && m_iDobleClick > 0) g = m_Overlay[i * 3 + 2];
    dibuja(g, f.x, f.y);
  }
  // Drawn after the loop so that the combined picture covers the separate SHIFT and CONTROL ones.
  if (tecla(16) && tecla(17)) dibuja(m_Overlay[1 * 3 + 2], kOverlay[1].x, kOverlay[1].y);
}

// Marks the demo as ended and no more: files, pictures and the recorded settings stay in place
// until Para.
void PlayRolling::PideParar() {
  m_bTerminado = true;
  m_bOverlay = false;
}

void PlayRolling::SetCapturas(bool bActivas) {
  // Captures cannot be turned on without a prefix for their names; turning them off works
  // regardless.
  if (g_ServiciosRolling.fnActivaCapturas)
    g_ServiciosRolling.fnActivaCapturas(bActivas && !m_szPrefijo.empty(), m_szPrefijo.c_str());
}

void PlayRolling::Traza(const char* szTexto) {
  if (m_pTraza && szTexto && !m_bTerminado) std::fputs(szTexto, m_pTraza);
}

// Frees what Inicia loaded but does not touch the settings, so the failure paths of Inicia can use
// it before any have been changed.
void PlayRolling::Libera() {
  if (m_pTraza) std::fclose(m_pTraza);
  m_pTraza = nullptr;
  m_pLector.reset();
  m_szPrefijo.clear();
  m_pLibreria.reset();
  m_Overlay.clear();
  m_Cosas.clear();
  m_uCosaActual = 0;
  m_pBitmapActual = nullptr;
}

void PlayRolling::Para() {
  // The settings go back only if the playback really started. Clearing m_bActivo afterwards keeps
  // a second call, such as the destructor's, from writing old settings over newer ones.
  if (m_bActivo && g_ServiciosRolling.fnSetAjustes) g_ServiciosRolling.fnSetAjustes(m_AjustesGuardados);
  m_bActivo = false;
  m_bTerminado = true;
  Libera();
}
