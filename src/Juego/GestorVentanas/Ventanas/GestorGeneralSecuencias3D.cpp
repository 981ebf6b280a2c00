/*
 * Loads the animated faces, finds the one a request asks for and returns its next picture. Init
 * reads the list and builds one entry per face: one still item, or one item per sequence when 3D
 * faces are on, with all items of a face sharing one controller. GetFrame looks up the item, plays
 * and renders it through that controller or takes the frame from the item's cache, then moves the
 * caller's counter on. The playing position lives in the request, so several controls can show one
 * face at different frames. Libera must free each shared controller once, which it does through
 * item 0.
 */
#include "Juego/GestorVentanas/Ventanas/GestorGeneralSecuencias3D.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/Animacion/DatosAnimacion3d.h"
#include "EngineGrafico/Animacion/TablaSecuencias.h"
#include "EngineGrafico/Grafico.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/GestorVentanas/Ventanas/Secuencia3D.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"

namespace {
constexpr const char* kFichero = "DATA\\ANIMS\\SECUENCIAS3D.MSB";
// Install-relative: host paths refuse absolute names.
constexpr const char* kCarpetaAbi = "DATA\\ANIMS\\ABI\\";
// The size includes the terminator, so a name has at most 63 characters.
constexpr int32_t kTamNombre = 64;
constexpr size_t kCapacidadInicial = 8;
constexpr int32_t kNumVerbos = 267;

// The text under a key ("" when missing); false, with a log line, when it does not fit.
bool LeeNombre(const CMsb& nodo, const char* szClave, char (&szNombre)[kTamNombre]) {
  szNombre[0] = 0;
  const CMsb* p = nodo.GetTagged(szClave);
  const char* s = p ? p->GetStringPtr() : nullptr;
  if (!s) return true;
  if (std::strlen(s) >= size_t(kTamNombre)) {
    GLOG("ERR: SECUENCIAS3D: %s de mas de %d caracteres\n", szClave, kTamNombre - 1);
    return false;
  }
  std::memcpy(szNombre, s, std::strlen(s) + 1);
  return true;
}
}  // namespace

bool EsVerboValido(int32_t iVerbo) { return iVerbo >= 0 && iVerbo < kNumVerbos; }

// Defined here because the header only forward-declares GEGrafico, and the delete needs the
// complete type.
void GestorGeneralSecuencias3D::BorraGrafico::operator()(GEGrafico* p) const { delete p; }

GestorGeneralSecuencias3D::~GestorGeneralSecuencias3D() {
  if (m_bIniciado) GestorGeneralSecuencias3D::Libera();
}

void GestorGeneralSecuencias3D::Libera() {
  // Items are walked from last to first, so the shared controller is deleted once, at index 0,
  // after the caches of all the face's items are gone. For a still face the pointer is null and
  // the delete does nothing.
  for (auto it = m_Lista.rbegin(); it != m_Lista.rend(); ++it) {
    std::vector<TItem>& items = (*it)->Items;
    for (size_t i = items.size(); i-- > 0;) {
      items[i].pCache.reset();
      if (i == 0) delete items[i].pControlador;
    }
  }
  m_Lista.clear();
  m_IdsAvisados.clear();
  m_bIniciado = 0;
}

int32_t GestorGeneralSecuencias3D::Init() {
  Libera();
  // Set before the file is read, so the destructor also cleans up after a failed Init.
  m_bIniciado = 1;
  const TServiciosVentanas& s = g_ServiciosVentanas;
  m_b3D = s.fnCaras3D && s.fnCaras3D();
  m_bAdaptativo = m_b3D && s.fnFrameadoAdaptativo && s.fnFrameadoAdaptativo();
  CFicheroMsb* pDoc = g_pGestorMsb ? g_pGestorMsb->LoadFile(kFichero) : nullptr;
  const CMsb* pRaiz = pDoc && pDoc->EsValido() ? pDoc->GetRaiz() : nullptr;
  const CMsb* pSecuencias = pRaiz ? pRaiz->GetTagged("SECUENCIAS") : nullptr;
  if (pSecuencias) {
    for (int32_t i = 0, n = pSecuencias->GetNumIndexed(); i < n; ++i)
      if (const CMsb* p = pSecuencias->GetIndexed(i)) LeeEntrada(*p);
  } else {
    GLOG("ERR: %s: %s\n", kFichero, pRaiz ? "falta la lista SECUENCIAS" : "no se pudo leer");
  }
  // The nodes belong to the document, so it is closed only after the entries have been read.
  if (pDoc) g_pGestorMsb->Close(pDoc);
  return pSecuencias ? 0 : 1;
}

// The entry joins the list before its fields are read, so a face that fails stays as an empty
// entry, which the searches skip. The reference stays valid after the move, because only the
// pointer changes hands.
void GestorGeneralSecuencias3D::LeeEntrada(const CMsb& nodo) {
  std::unique_ptr<TEntrada> pEntrada(new (std::nothrow) TEntrada());
  if (!pEntrada) return;
  pEntrada->Items.reserve(kCapacidadInicial);
  TEntrada& entrada = *pEntrada;
  m_Lista.push_back(std::move(pEntrada));
  char szId[kTamNombre], szGrl[kTamNombre], szAbi[kTamNombre];
  if (!LeeNombre(nodo, "ID", szId) || !LeeNombre(nodo, "GRL", szGrl)) return;
  CResourceLibrary* pCaras = g_ServiciosVentanas.fnRecursosCaras ? g_ServiciosVentanas.fnRecursosCaras() : nullptr;
  GEGrafico* pGrafico = pCaras && szGrl[0] ? pCaras->BuscaGrafico(szGrl) : nullptr;
  if (m_b3D) {
    if (LeeNombre(nodo, "ABI", szAbi)) AnadeSecuencias3D(entrada, szAbi, pGrafico);
    return;
  }
  TItem item;
  // A still face takes its id from the ID text, whereas a 3D face takes it from its ABI name.
  item.iIdCara = GetIdCara(szId);
  item.pGrafico = pGrafico;
  entrada.Items.push_back(std::move(item));
}

// The animation is first loaded alone to count its sequences, then again by the controller, whose
// count must agree. Any failure leaves the entry without items.
void GestorGeneralSecuencias3D::AnadeSecuencias3D(TEntrada& entrada, const char* szAbi, GEGrafico* pGrafico) {
  const std::string fichero = std::string(szAbi) + ".ABI";
  const std::string ruta = kCarpetaAbi + fichero;
  GEDatosAnimacion3d datos;
  if (datos.Carga(ruta.c_str()) != 0) {
    datos.Libera();
    ASSERTGLOG(0, "ERR: No se pudo generar ABI\n");
    return;
  }
  const int32_t n = int32_t(datos.GetTablaSecuencias().GetNum());
  datos.Libera();
  // Without a sequence there would be no item 0 to own the controller.
  if (n <= 0) return;
  Secuencia3D* pControlador = new (std::nothrow) Secuencia3D();
  if (!pControlador || pControlador->Init(fichero.c_str(), kCarpetaAbi) != 0 || pControlador->NumSecuencias() != n) {
    delete pControlador;
    ASSERTGLOG(0, "ERR: No se pudo generar Controlador 3D\n");
    return;
  }
  const int32_t iIdCara = GetIdCara(szAbi);
  for (int32_t i = 0; i < n; ++i) {
    TItem item;
    item.iIdCara = iIdCara;
    item.iSecuencia = i;
    item.pControlador = pControlador;
    item.pGrafico = pGrafico;
    // The value returned for frame 0 is kept as the length, and GetFrame uses it to wrap the
    // counter.
    item.uNumFrames = pControlador->Reproduce(i, 0.0f);
    entrada.Items.push_back(std::move(item));
  }
}

int32_t GestorGeneralSecuencias3D::BuscaSecuencia(int32_t iIdCara, const char* szNombre) const {
  for (const auto& e : m_Lista) {
    // The first item speaks for the face, as all its items share id and controller. A face lacking
    // the name does not end the search, since a later entry may have the same id.
    if (e->Items.empty() || e->Items[0].iIdCara != iIdCara) continue;
    Secuencia3D* c = e->Items[0].pControlador;
    if (!c) return 0;
    const int32_t i = c->BuscaSecuencia(szNombre);
    if (i >= 0) return i;
  }
  return -1;
}

// In a request iSecuencia is the face id and iValor the sequence. For a 3D face with 3 items,
// iValor 3 is out of range and the search goes on to later entries with that id; a still face
// ignores iValor.
GestorGeneralSecuencias3D::TItem* GestorGeneralSecuencias3D::BuscaItem(const TPeticionSecuencia3D& r) {
  for (auto& e : m_Lista) {
    if (e->Items.empty() || e->Items[0].iIdCara != r.iSecuencia) continue;
    if (!m_b3D) return &e->Items[0];
    if (r.iValor >= 0 && size_t(r.iValor) < e->Items.size()) return &e->Items[size_t(r.iValor)];
  }
  return nullptr;
}

// Plays the item's sequence at the frame and renders it; the picture stays the controller's.
GEGrafico* GestorGeneralSecuencias3D::Renderiza(TItem& item, uint32_t uFrame) {
  item.pControlador->Reproduce(item.iSecuencia, float(uFrame));
  item.pControlador->Render();
  return item.pControlador->m_pGrafico;
}

GEGrafico* GestorGeneralSecuencias3D::GetFrame(TPeticionSecuencia3D& r) {
  // In adaptive mode an odd counter only advances: counter 0 gives a picture, 1 gives null, 2
  // gives the next picture.
  if (m_bAdaptativo && (r.uContador & 1u)) {
    ++r.uContador;
    return nullptr;
  }
  TItem* pItem = BuscaItem(r);
  if (!pItem) {
    if (std::find(m_IdsAvisados.begin(), m_IdsAvisados.end(), r.iSecuencia) == m_IdsAvisados.end()) {
      m_IdsAvisados.push_back(r.iSecuencia);
      ASSERTGLOG(0, "ERR: Se pidio un frame de una secuencia 3D que no introducida: ID_SEC\n");
    }
    return nullptr;
  }
  TItem& item = *pItem;
  if (!m_b3D || !item.pControlador) {
    ++r.uContador;
    return item.pGrafico;
  }
  // Cache position, not animation frame: in adaptive mode counter 4 is cache entry 2, although the
  // render uses frame 4.
  const uint32_t f = m_bAdaptativo ? r.uContador / 2 : r.uContador;
  GEGrafico* pGrafico = nullptr;
  if (r.bFlag) {
    if (!item.pCache) item.pCache.reset(new (std::nothrow) std::vector<GraficoPropio>());
    if (item.pCache && f < uint32_t(item.nCacheados)) {
      pGrafico = (*item.pCache)[f].get();
    } else if (Renderiza(item, r.uContador) && item.pCache) {
      // The picture is taken from the controller and owned by the cache from here on, so later
      // renders do not overwrite it.
      pGrafico = item.pControlador->QuitaGrafico();
      item.pCache->emplace_back(pGrafico);
      ++item.nCacheados;
    }
  } else {
    pGrafico = Renderiza(item, r.uContador);
  }
  // Outside adaptive mode, a length of 10 plays counters 0 to 10, and the request after that
  // starts at 0 again.
  r.uContador = r.uContador >= item.uNumFrames ? 0 : r.uContador + 1;
  return pGrafico;
}
