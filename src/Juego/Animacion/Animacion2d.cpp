/*
 * Reads 2D sprite animations from MSB documents and caches them, together with the graphic
 * libraries they draw from. An animation first gets its library from the global library manager,
 * then each sequence resolves the graphic names of its frames to pointers into that library. Those
 * pointers are borrowed, so the library manager has to exist before an animation is read and its
 * libraries must outlast the animation. A saved game holds just the library paths; loading one
 * builds a separate manager from them, which waits until TomaLibreriasCargadas collects it.
 */
#include "Juego/Animacion/Animacion2d.h"

#include <cstdio>
#include <cstring>

#include "Base/BytesLE.h"
#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineGrafico/Paleta.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Utils/StreamGrabacarga.h"

GestorLibreriasAnim* g_pGestorLibreriasAnim = nullptr;
GestorAnimaciones2d* g_pGestorAnimaciones2d = nullptr;

namespace {

constexpr const char* kCarpetaLibrerias = "DATA\\ANIMS\\GRL\\";
constexpr const char* kCarpetaAnimaciones = "DATA\\ANIMS\\";

// Reads the graphics of one frame; false at the first name the library does not hold.
// In the colour modes 1 to 3 a sprite's palette gets a second row through the scenarios' filter.
void PreparaPaletaModoColor(GEGrafico& grafico) {
  const IGestorEscenarios* pGestor = g_pMundo ? g_pMundo->m_pGestorEscenarios : nullptr;
  const int32_t iModo = pGestor ? pGestor->GetModoVisual() : 0;
  const GEFiltroColor* pFiltro = pGestor ? pGestor->GetFiltro() : nullptr;
  GEPaleta* pPaleta = grafico.m_pPaleta;
  // The palette is resized only once a mode, a filter and a palette are known to exist; a non-zero
  // result from SetNumFilas ends the preparation.
  if (iModo < 1 || iModo > 3 || !pFiltro || !pPaleta || pPaleta->SetNumFilas(2) != 0) return;
  pPaleta->SetTransformacion(nullptr);
  pPaleta->CalculaFila(g_FormatoPixel565, 1.0f, 1.0f, 1.0f, 0, 0, -1);
  pPaleta->CalculaFilaFiltro(g_FormatoPixel565, *pFiltro, 1.0f, 1, 0, -1);
}

// A missing list gives a frame with no graphics and still succeeds. One unknown name fails the
// frame, and with it the whole sequence.
bool LeeFrame(const CMsb* pLista, const GELibreriaGrafica& libreria, FrameSprite& frame) {
  const int32_t n = pLista ? pLista->GetNumIndexed() : 0;
  frame.iNumGraficos = n;
  frame.ppGraficos = std::make_unique<GEGrafico*[]>(size_t(n > 0 ? n : 0));
  for (int32_t j = 0; j < n; ++j) {
    const CMsb* pNombre = pLista->GetIndexed(j);
    const char* szNombre = pNombre ? pNombre->GetStringPtr() : nullptr;
    GEGrafico* pGrafico = szNombre ? libreria.GetGrafico(szNombre) : nullptr;
    if (!pGrafico) {
      GLOG("ERR: Animacion2d: el grafico %s no esta en la libreria\n", szNombre ? szNombre : "(sin nombre)");
      return false;
    }
    frame.ppGraficos[j] = pGrafico;
    // The graphic belongs to the library, so its palette changes for every frame that shares it.
    // The colour mode is the one in force at reading time; a cached animation does not pass here
    // again.
    PreparaPaletaModoColor(*pGrafico);
  }
  return true;
}

}  // namespace

// ---- SecuenciaSprite ----

int32_t SecuenciaSprite::Lee(const CMsb* pRegistro, const GELibreriaGrafica& libreria) {
  if (m_bCargada) {
    m_pFrames.reset();
    m_iNumFrames = 0;
    m_bCargada = 0;
  }
  if (!pRegistro) return 1;
  pRegistro->GetStringDef("NOMBRE", m_szNombre, int32_t(sizeof m_szNombre), "");
  m_bLoop = pRegistro->GetBoolDef("LOOP", true) ? 1 : 0;
  const CMsb* pFrames = pRegistro->GetTagged("FRAMES");
  if (!pFrames) {
    GLOG("ERR: Animacion2d: secuencia %s sin FRAMES\n", m_szNombre);
    return 1;
  }
  const int32_t n = pFrames->GetNumIndexed();
  m_iNumFrames = n;
  m_pFrames = std::make_unique<FrameSprite[]>(size_t(n > 0 ? n : 0));
  // Set before the loop because it is also the loop's condition: the first frame that fails clears
  // it and stops the reading.
  m_bCargada = 1;
  for (int32_t i = 0; i < n && m_bCargada; ++i)
    if (!LeeFrame(pFrames->GetIndexed(i), libreria, m_pFrames[i])) m_bCargada = 0;
  // A sequence is kept whole or not at all, so no half-filled frame can be reached through
  // GetFrame.
  if (!m_bCargada) {
    m_pFrames.reset();
    m_iNumFrames = 0;
    return 1;
  }
  return 0;
}

// With 4 frames, 0 to 3 are valid. A negative index passed in wraps to a huge unsigned value and
// gives null as well.
const FrameSprite* SecuenciaSprite::GetFrame(uint32_t i) const {
  return m_iNumFrames > 0 && i < uint32_t(m_iNumFrames) ? &m_pFrames[i] : nullptr;
}

// ---- Animacion2d ----

void Animacion2d::Lee(const CMsb* pRaiz) {
  // The outcome is reported through this flag alone: it stays 0 on each early return, and callers
  // have to test it.
  m_bCargada = 0;
  if (!pRaiz) return;
  char szLibreria[TAM_RUTA_LIBRERIA] = {};
  const CMsb* pNodoLibreria = pRaiz->GetTagged("LIBRERIA");
  if (pNodoLibreria) pNodoLibreria->GetString(szLibreria, int32_t(sizeof szLibreria));
  GELibreriaGrafica* pLibreria =
      szLibreria[0] && g_pGestorLibreriasAnim ? g_pGestorLibreriasAnim->GetLibreria(szLibreria) : nullptr;
  if (!pLibreria) {
    GLOG("ERR: Animacion2d: sin LIBRERIA o la libreria no carga (%s)\n", szLibreria);
    return;
  }
  const CMsb* pSecuencias = pRaiz->GetTagged("SECUENCIAS");
  const int32_t n = pSecuencias ? pSecuencias->GetNumIndexed() : 0;
  if (n < 1) {
    GLOG("ERR: Animacion2d: sin SECUENCIAS\n");
    return;
  }
  // Sequences are read into a local array and handed over only when all have succeeded; one
  // failure discards them, though the library stays cached.
  auto pLeidas = std::make_unique<SecuenciaSprite[]>(size_t(n));
  for (int32_t i = 0; i < n; ++i)
    if (pLeidas[i].Lee(pSecuencias->GetIndexed(i), *pLibreria) != 0) return;
  m_bCargada = 1;
  m_fVelAvance = pRaiz->GetFloatDef("VELAVANCE", 1.0f);
  m_bBitmapsFondo = pRaiz->GetBoolDef("BITMAPS_FONDO", false) ? 1 : 0;
  m_uNumSecuencias = uint32_t(n);
  m_pSecuencias = std::move(pLeidas);
  m_pLibreria = pLibreria;
}

// ---- GestorLibreriasAnim ----

GestorLibreriasAnim::GestorLibreriasAnim() : m_lEntradas(EOrigenNodos::Heap), m_lDesbordadas(EOrigenNodos::Heap) {}

// Frees the libraries too, so graphic pointers taken from them, such as those in animation frames,
// must not be used afterwards.
void GestorLibreriasAnim::Vacia() {
  for (CLista<TEntrada*>* pLista : {&m_lEntradas, &m_lDesbordadas}) VaciaBorrando(*pLista);
}

int32_t GestorLibreriasAnim::Init() {
  if (m_bInicializado) Vacia();
  m_bInicializado = 1;
  return 0;
}

void GestorLibreriasAnim::Libera() {
  // A record read with its initialised byte at 0 still holds entries: free them all the same.
  Vacia();
  m_bInicializado = 0;
}

// On true a list owns the entry; on false it is freed here. Entries in the second list are neither
// searched by GetLibreria nor saved or reloaded.
bool GestorLibreriasAnim::Anade(std::unique_ptr<TEntrada> pEntrada) {
  // An entry the locked list cannot take is kept apart so that its library lives as long as the
  // others.
  if (m_lEntradas.Anade(pEntrada.get()) || m_lDesbordadas.AnadeAlPrincipio(pEntrada.get())) {
    pEntrada.release();
    return true;
  }
  return false;
}

GELibreriaGrafica* GestorLibreriasAnim::GetLibreria(const char* szNombre) {
  if (!szNombre) return nullptr;
  char szRuta[TAM_RUTA_LIBRERIA];
  const int iLong = std::snprintf(szRuta, sizeof szRuta, "%s%s", kCarpetaLibrerias, szNombre);
  // snprintf returns the length the full text needs, so a value equal to the buffer size already
  // means a cut path. The folder takes 15 characters and the terminator one more.
  if (iLong < 0 || iLong >= int(sizeof szRuta)) {
    GLOG("ERR: GestorLibreriasAnim: ruta de libreria demasiado larga: %s\n", szNombre);
    return nullptr;
  }
  // The key is the full path, compared with case. An entry whose reload failed has no library and
  // is passed over, so the load below is tried again.
  for (auto* p = m_lEntradas.Primero(); p; p = m_lEntradas.Siguiente(p))
    if (p->m_Elemento->pLibreria && std::strcmp(p->m_Elemento->szRuta, szRuta) == 0)
      return p->m_Elemento->pLibreria.get();
  auto pEntrada = std::make_unique<TEntrada>();
  std::memcpy(pEntrada->szRuta, szRuta, size_t(iLong) + 1);
  pEntrada->pLibreria = std::make_unique<GELibreriaGrafica>();
  // A failed load is not remembered; the next request for the name reads the file again.
  if (pEntrada->pLibreria->Carga(szRuta) != 0) return nullptr;
  GELibreriaGrafica* pLibreria = pEntrada->pLibreria.get();
  return Anade(std::move(pEntrada)) ? pLibreria : nullptr;
}

// Replaces every listed library, which ends the life of graphics obtained earlier. An entry that
// fails to load keeps its path, so it is still written to the next save.
void GestorLibreriasAnim::Recarga() {
  for (auto* p = m_lEntradas.Primero(); p; p = m_lEntradas.Siguiente(p)) {
    TEntrada& e = *p->m_Elemento;
    e.pLibreria = std::make_unique<GELibreriaGrafica>();
    if (e.pLibreria->Carga(e.szRuta) != 0) e.pLibreria.reset();
  }
}

// The record is one flag byte, a 4-byte little-endian count and that many fixed-size paths. A load
// empties the manager first, so a failed one leaves it empty and not initialised.
int32_t GestorLibreriasAnim::grabacarga(int32_t bGraba, CStreamGrabacarga* pStream) {
  if (!pStream) return 1;
  uint8_t bInicializado = m_bInicializado;
  uint8_t abNum[4];
  if (bGraba) {
    PonU32LE(abNum, uint32_t(m_lEntradas.Num()));
    if (pStream->Escribe(&bInicializado, 1) != 0 || pStream->Escribe(abNum, 4) != 0) return 1;
    for (auto* p = m_lEntradas.Primero(); p; p = m_lEntradas.Siguiente(p))
      if (pStream->Escribe(p->m_Elemento->szRuta, TAM_RUTA_LIBRERIA) != 0) return 1;
    return 0;
  }
  Vacia();
  m_bInicializado = 0;
  if (pStream->Lee(&bInicializado, 1) != 0 || pStream->Lee(abNum, 4) != 0) return 1;
  const uint32_t uNum = LeeU32LE(abNum);
  // The product is taken in 64 bits so that a huge count cannot wrap round and pass; the check
  // comes before any entry is allocated.
  if (uint64_t(uNum) * TAM_RUTA_LIBRERIA > pStream->DameRestantes()) {
    GLOG("ERR: GestorLibreriasAnim: %u librerias no caben en el registro\n", uNum);
    return 1;
  }
  for (uint32_t i = 0; i < uNum; ++i) {
    auto pEntrada = std::make_unique<TEntrada>();
    const bool bLeida = pStream->Lee(pEntrada->szRuta, TAM_RUTA_LIBRERIA) == 0;
    if (bLeida && !std::memchr(pEntrada->szRuta, 0, TAM_RUTA_LIBRERIA))
      GLOG("ERR: GestorLibreriasAnim: ruta de libreria sin terminar\n");
    // The order matters: the entry is moved into Anade only after its path was read and found to
    // be terminated, as later code treats it as a C string.
    if (!bLeida || !std::memchr(pEntrada->szRuta, 0, TAM_RUTA_LIBRERIA) || !Anade(std::move(pEntrada))) {
      Vacia();
      return 1;
    }
  }
  m_bInicializado = bInicializado;
  // Libraries are loaded once all paths are in. One that fails to load does not fail the saved
  // game.
  Recarga();
  return 0;
}

// ---- GestorAnimaciones2d ----

GestorAnimaciones2d::GestorAnimaciones2d()
    : m_lAnimaciones(EOrigenNodos::Heap), m_lDesbordadas(EOrigenNodos::Heap) {}

int32_t GestorAnimaciones2d::Init() {
  Libera();
  m_bInicializado = 1;
  return 0;
}

void GestorAnimaciones2d::Libera() {
  for (CLista<Animacion2d*>* pLista : {&m_lAnimaciones, &m_lDesbordadas}) VaciaBorrando(*pLista);
  m_bInicializado = 0;
}

std::unique_ptr<Animacion2d> GestorAnimaciones2d::LeeDeRaiz(const CMsb* pRaiz) {
  auto pAnim = std::make_unique<Animacion2d>();
  pAnim->Lee(pRaiz);
  if (!pAnim->m_bCargada) return nullptr;
  return pAnim;
}

// Names are matched with case and without the folder. The manager keeps ownership of the animation
// returned, which lives until Libera.
Animacion2d* GestorAnimaciones2d::GetAnimacion2d(const char* szNombre) {
  if (!szNombre) return nullptr;
  for (auto* p = m_lAnimaciones.Primero(); p; p = m_lAnimaciones.Siguiente(p))
    if (p->m_Elemento->m_sNombre == szNombre) return p->m_Elemento;
  if (!g_pGestorMsb) return nullptr;
  const std::string sRuta = std::string(kCarpetaAnimaciones) + szNombre;
  CFicheroMsb* pDoc = g_pGestorMsb->LoadFile(sRuta.c_str());
  if (!pDoc) return nullptr;
  std::unique_ptr<Animacion2d> pAnim = pDoc->GetRaiz() ? LeeDeRaiz(pDoc->GetRaiz()) : nullptr;
  // Closed before the result is tested, so that a document that could not be read as an animation
  // is closed too.
  g_pGestorMsb->Close(pDoc);
  if (!pAnim) {
    GLOG("ERR: Animacion2d: no se pudo leer %s\n", szNombre);
    return nullptr;
  }
  pAnim->m_sNombre = szNombre;
  Animacion2d* pDevuelta = pAnim.get();
  // An animation that ends up in the second list is not found by the search above, so asking for
  // it again reads it anew.
  if (m_lAnimaciones.Anade(pDevuelta) || m_lDesbordadas.AnadeAlPrincipio(pDevuelta)) pAnim.release();
  else return nullptr;
  return pDevuelta;
}

// ---- The cache in the saved game ----

namespace {
std::unique_ptr<GestorLibreriasAnim> s_pLibreriasCargadas;
}  // namespace

// Hands over ownership and leaves null behind, so a second call returns null until another load
// succeeds.
std::unique_ptr<GestorLibreriasAnim> TomaLibreriasCargadas() { return std::move(s_pLibreriasCargadas); }

int32_t GrabaCargaLibreriasPartida(bool bGraba, CStreamGrabacarga* pStream) {
  if (bGraba) {
    if (g_pGestorLibreriasAnim) return g_pGestorLibreriasAnim->grabacarga(1, pStream);
    // With no manager an empty one is written, so the record is still there for the load to read:
    // the flag byte and a count of 0.
    GestorLibreriasAnim vacia;
    vacia.Init();
    return vacia.grabacarga(1, pStream);
  }
  // Loading into a new manager leaves the running one, and the graphics its animations point to,
  // untouched.
  auto pCargadas = std::make_unique<GestorLibreriasAnim>();
  if (pCargadas->grabacarga(0, pStream) != 0) {
    // A failed load also drops a result still waiting from an earlier one, so it cannot be taken
    // for this game's.
    s_pLibreriasCargadas.reset();
    return 1;
  }
  s_pLibreriasCargadas = std::move(pCargadas);
  return 0;
}
