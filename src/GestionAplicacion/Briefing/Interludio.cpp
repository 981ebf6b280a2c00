/*
 * Loads an interlude from its MSB document, then plays it frame by frame inside a window. Arranca
 * reads the picture library, the window, the characters and the script in that order, since the
 * background comes from the library and each step is bound to a character already read. Run then
 * advances the animation players, launches the steps whose tick has come and counts the frame;
 * Draw paints the background and the characters over it. m_bInit is set after a complete load, and
 * until then Run reports the end at once and Draw paints nothing.
 */
#include "GestionAplicacion/Briefing/Interludio.h"

#include <string>
#include <string_view>

#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "EngineGrafico/Animacion/AnimCache.h"
#include "EngineGrafico/Animacion/CursorAnimacion.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineGrafico/VisualModelo3D.h"
#include "GestionAplicacion/Briefing/EntornoBriefing.h"

namespace {
constexpr uint32_t kModoCopia = 1;
// Interlude characters have a view of their own: nothing else draws their visuals.
constexpr int32_t kVista = 0;
constexpr int32_t kDetalleCompleto = 0;

// A null node or a missing key gives an empty string, because the buffer starts zeroed and is then
// left untouched.
std::string TextoDe(const CMsb* p, const char* szClave) {
  const CMsb* n = p ? p->GetTagged(szClave) : nullptr;
  char sz[256] = {};
  if (n) n->GetString(sz, sizeof sz);
  return sz;
}

// The model seen from the side, unzoomed, its origin on POS_BASE of the window. The scale
// record's flag asks for the image again each frame, so the pose of the moment is shown.
void DibujaPersonaje(GEContextoGrafico& sub, const PersonajeInterludio& p) {
  GECamara camara;
  camara.Init(0, 0, TVector3{0, 0, 0});
  const TRegistroVisor visor{0, 0, &camara};
  const TRegistroEscala escala{1, 1.0f, 1.0f};
  // The view scrolls the opposite way to the wanted position: POS_BASE 100, 200 gives a view at
  // -100, -200, which puts the model's origin at 100, 200 of the window.
  const TParametrosVista vista{-p.m_vPosBase.x, -p.m_vPosBase.y, 1.0f};
  GEVisualModelo3D& v = *p.m_pVisual;
  v.Prepara(kVista, visor, TVector3{0, 0, 0}, p.m_uAngulo, escala);
  if (v.PreparaDibujo(&sub, kVista, visor, vista, kDetalleCompleto, false))
    v.Dibuja(&sub, kVista, visor, vista, nullptr);
}
}  // namespace

// Defined here and not in the header, where the player and the visual are just forward
// declarations: unique_ptr needs the complete types to destroy them.
PersonajeInterludio::PersonajeInterludio() = default;

// The visual lets go of the player before either goes.
PersonajeInterludio::~PersonajeInterludio() {
  if (m_pVisual) m_pVisual->SetReproductor(nullptr);
  m_pReproductor.reset();
  m_pVisual.reset();
}

// --- steps ------------------------------------------------------------------------------------

int32_t PasoInterludio::Init(CInterludio* pInterludio, const CMsb* pParametros) {
  // Binds the step to its character by plain pointer, so the characters must be loaded first and
  // must outlive the step. An unknown PERSONAJE or a missing SECUENCIA returns 1; LOOP is optional
  // and defaults to false.
  m_pInterludio = pInterludio;
  m_pPersonaje = pInterludio->BuscaPersonaje(TextoDe(pParametros, "PERSONAJE").c_str());
  const CMsb* pSecuencia = pParametros ? pParametros->GetTagged("SECUENCIA") : nullptr;
  if (pSecuencia) pSecuencia->GetString(m_szSecuencia, sizeof m_szSecuencia);
  m_bLoop = pParametros ? pParametros->GetBoolDef("LOOP", false) : false;
  return m_pPersonaje && pSecuencia ? 0 : 1;
}

bool PasoInterludio::Run() {
  GEReproductorAnimacion& r = *m_pPersonaje->m_pReproductor;
  r.PlaySecuencia(m_szSecuencia, -1.0f, true);  // an unknown name plays the first sequence
  // The step is erased as soon as it has run, so the loop flag has to live on the character, where
  // CInterludio::Run looks at it each frame.
  m_pPersonaje->m_bLoop = m_bLoop;
  GLOG("INF: Interludio %s: %s empieza %s\n", m_pInterludio->GetNombre(), m_pPersonaje->m_szToken, m_szSecuencia);
  return true;
}

void InterludioScript::Libera() {
  m_listaPendientes.clear();
  m_listaActivas.clear();
  // Back to zero so that a script loaded next counts from its own first tick.
  m_iTick = 0;
  m_bInit = false;
}

// --- loading ----------------------------------------------------------------------------------

CInterludio::CInterludio() = default;

CInterludio::~CInterludio() { Libera(); }

int32_t CInterludio::Arranca(const char* szNombre, const TVectorI2& vPos, bool bRellenaFondo) {
  // Must come before the fields below are set, because Libera zeroes the window position.
  if (m_bInit) Libera();
  m_iX = vPos.x, m_iY = vPos.y;
  m_bRellenaFondo = bRellenaFondo;
  // Copied before loading, since the error messages print this name.
  CopiaCortada(m_szNombre, sizeof m_szNombre, szNombre);
  if (Carga(szNombre) == 0) return 0;
  // A load can fail halfway with the library and some characters already in place; this drops
  // them.
  Libera();
  return 1;
}

// Returns the failure code as well as logging, so a reader can report and leave in one statement.
int32_t CInterludio::Error(const char* szMotivo) {
  GLOG("ERR: Interludio %s: %s\n", m_szNombre, szMotivo);
  return 1;
}

int32_t CInterludio::Carga(const char* szNombre) {
  const std::string ruta = std::string("DATA\\INTERLUDIOS\\") + (szNombre ? szNombre : "");
  // Without a manager the document stays null and the load fails below like an unreadable file.
  CFicheroMsb* pDoc = g_pGestorMsb ? g_pGestorMsb->LoadFile(ruta.c_str()) : nullptr;
  const CMsb* pRaiz = pDoc && pDoc->EsValido() ? pDoc->GetRaiz() : nullptr;
  int32_t r = 0;
  if (!pRaiz) {
    r = Error("no se pudo leer el fichero");
  } else if (!pRaiz->GetTagged("GRL_LIB")) {
    r = Error("falta GRL_LIB");
  } else {
    m_pLibreria = std::make_unique<GELibreriaGrafica>();
    const std::string lib = "DATA\\INTERLUDIOS\\" + TextoDe(pRaiz, "GRL_LIB");
    // The conditions run left to right and stop at the first failure, so LeeVentana can count on a
    // loaded library and LeeScript on a full character list.
    if (m_pLibreria->Carga(lib.c_str()) != 0 || m_pLibreria->GetNumGraficos() == 0)
      r = Error("la libreria de graficos no carga o esta vacia");
    else if (LeeVentana(pRaiz) != 0 || LeePersonajes(pRaiz) != 0 || LeeScript(pRaiz->GetTagged("SCRIPT")) != 0)
      r = 1;
  }
  // Failures above are carried in r instead of returning early, so the document is closed on every
  // one of those paths. Tokens and sequence names have been copied into their own buffers by then.
  if (pDoc) g_pGestorMsb->Close(pDoc);
  if (r == 0) m_bInit = true;
  return r;
}

int32_t CInterludio::LeeVentana(const CMsb* pRaiz) {
  const CMsb* pVentana = pRaiz->GetTagged("VENTANA");
  m_iAncho = pVentana ? pVentana->GetIntDef("ANCHO", 0) : 0;
  m_iAlto = pVentana ? pVentana->GetIntDef("ALTO", 0) : 0;
  if (m_iAncho == 0 || m_iAlto == 0) return Error("VENTANA sin ANCHO o ALTO");
  // The background is optional, and Draw fills the window when there is none; a picture that is
  // named must exist in the library.
  if (!pVentana->GetTagged("BITMAP_FONDO")) return 0;
  m_pFondo = m_pLibreria->GetGrafico(TextoDe(pVentana, "BITMAP_FONDO").c_str());
  return m_pFondo ? 0 : Error("BITMAP_FONDO no esta en la libreria");
}

// A character whose animation player cannot be made fails the load: no character without one.
int32_t CInterludio::LeePersonajes(const CMsb* pRaiz) {
  const CMsb* pElementos = pRaiz->GetTagged("ELEMENTOS");
  const CMsb* pLista = pElementos ? pElementos->GetTagged("PERSONAJES") : nullptr;
  const int32_t n = pLista ? pLista->GetNumIndexed() : 0;
  if (n <= 0) return Error("no hay PERSONAJES");
  GEAnimCache* pCache = EntornoBriefing().CacheAnimaciones();
  for (int32_t i = 0; i < n; ++i) {
    const CMsb* p = pLista->GetIndexed(i);
    // These three keys are dereferenced below without another test. POS_BASE may be missing and
    // then falls back to 0, 0.
    if (!p || !p->GetTagged("TOKEN") || !p->GetTagged("ABI") || !p->GetTagged("ANGULO"))
      return Error("un personaje sin TOKEN, ABI o ANGULO");
    auto pPersonaje = std::make_unique<PersonajeInterludio>();
    pPersonaje->m_pVisual = std::make_unique<GEVisualModelo3D>();
    if (pPersonaje->m_pVisual->Init() != 0) return Error("no se pudo crear el visual de un personaje");
    p->GetTagged("TOKEN")->GetString(pPersonaje->m_szToken, sizeof pPersonaje->m_szToken);
    const std::string abi = TextoDe(p, "ABI");
    pPersonaje->m_pReproductor = pCache ? pCache->CreaReproductor(abi.c_str()) : nullptr;
    if (!pPersonaje->m_pReproductor) {
      GLOG("ERR: Interludio %s: no se pudo crear la animaci\xF3n %s del personaje %s\n", m_szNombre, abi.c_str(),
           pPersonaje->m_szToken);
      return 1;
    }
    // The visual gets a plain pointer; the character keeps ownership of the player, which is why
    // its destructor detaches it first.
    pPersonaje->m_pVisual->SetReproductor(pPersonaje->m_pReproductor.get());
    p->GetVector2Def("POS_BASE", pPersonaje->m_vPosBase, 0.0f, 0.0f);
    int32_t iAngulo = 0;
    p->GetTagged("ANGULO")->ToAngulo(iAngulo);
    // The conversion wraps negative angles modulo 2^32, so -1 becomes 4294967295.
    pPersonaje->m_uAngulo = uint32_t(iAngulo);
    m_listaPersonajes.push_back(std::move(pPersonaje));
  }
  return 0;
}

int32_t CInterludio::LeeScript(const CMsb* pScript) {
  m_script.Libera();
  if (!pScript) return Error("falta SCRIPT");
  for (int32_t i = 0; i < pScript->GetNumIndexed(); ++i) {
    // An entry holds the tick at index 0, the action at 1 and the parameters at 2. An empty SCRIPT
    // is accepted, and Run then reports the end in its first frame.
    const CMsb* p = pScript->GetIndexed(i);
    const CMsb* pTick = p ? p->GetIndexed(0) : nullptr;
    const CMsb* pAccion = p ? p->GetIndexed(1) : nullptr;
    char szAccion[64] = {};
    if (pAccion) pAccion->GetString(szAccion, sizeof szAccion);
    if (!pTick || std::string_view(szAccion) != "LanzaSecuencia") return Error("un paso con una accion desconocida");
    auto pPaso = std::make_unique<PasoInterludio>();
    if (pPaso->Init(this, p->GetIndexed(2)) != 0) return Error("un paso sin PERSONAJE conocido o sin SECUENCIA");
    pPaso->m_iTick = pTick->GetInt();
    m_script.m_listaPendientes.push_back(std::move(pPaso));
  }
  m_script.m_bInit = true;
  return 0;
}

PersonajeInterludio* CInterludio::BuscaPersonaje(const char* szNombre) const {
  // Exact, case-sensitive match; with duplicate tokens the first one wins. The pointer stays good
  // while the list grows because the vector holds unique_ptrs, not the characters themselves.
  for (const auto& p : m_listaPersonajes)
    if (std::string_view(p->m_szToken) == (szNombre ? szNombre : "")) return p.get();
  return nullptr;
}

// --- playing ----------------------------------------------------------------------------------

bool CInterludio::Run() {
  if (!m_bInit) return true;
  // Players advance before this frame's steps are launched, so a sequence started below gets its
  // first advance in the next frame.
  for (const auto& p : m_listaPersonajes) {
    p->m_pReproductor->Avanza(1.0f);
    if (p->m_bLoop && p->m_pReproductor->GetCursor().AlFinal()) p->m_pReproductor->SetFrame(0.0f);
  }
  auto& pendientes = m_script.m_listaPendientes;
  auto& activas = m_script.m_listaActivas;
  // Just the front step is compared, and for equality, so ticks must not decrease down the script.
  // Ticks 0, 0, 30 launch two steps in the first frame and one in the 31st.
  while (!pendientes.empty() && pendientes.front()->m_iTick == m_script.m_iTick) {
    activas.push_back(std::move(pendientes.front()));
    pendientes.erase(pendientes.begin());
  }
  // The index moves on only when the step stays, since erasing shifts the next one into its place.
  for (size_t i = 0; i < activas.size();) {
    if (activas[i]->Run())
      activas.erase(activas.begin() + std::ptrdiff_t(i));
    else
      ++i;
  }
  // Counted after the comparison, so the first frame is tick 0.
  ++m_script.m_iTick;
  // True in the frame that launches the last step, whether or not its sequence has finished
  // playing.
  return pendientes.empty() && activas.empty();
}

void CInterludio::Draw(GEContextoGrafico& ctx) {
  if (!m_bInit) return;
  const TRect ventana{m_iX, m_iY, m_iAncho, m_iAlto};
  if (m_bRellenaFondo) ctx.RellenaFuera(ventana, 0, kModoCopia);
  GEContextoGrafico sub;
  // From here on 0, 0 is the window's corner, so the background and the characters need no window
  // offset.
  sub.InitSubContexto(ctx, ventana);
  if (m_pFondo)
    sub.DibujaGrafico(0, 0, m_pFondo, 0, nullptr, kModoCopia, 32, nullptr, 0);
  else
    sub.RellenaRect(TRect{0, 0, m_iAncho, m_iAlto}, 0, kModoCopia);
  for (const auto& p : m_listaPersonajes) DibujaPersonaje(sub, *p);
}

void CInterludio::Libera() {
  // The steps still point at these characters until the script is released on the next line;
  // destroying a step does not touch its character.
  m_listaPersonajes.clear();
  m_script.Libera();
  m_pLibreria.reset();
  // The picture came from the library just released, so the pointer must not survive it.
  m_pFondo = nullptr;
  m_iX = m_iY = m_iAncho = m_iAlto = 0;
  m_bInit = false;
}
