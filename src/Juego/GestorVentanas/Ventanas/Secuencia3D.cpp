#include "Juego/GestorVentanas/Ventanas/Secuencia3D.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "Base/Log.h"
#include "Base/Texto.h"
#include "EngineGrafico/Animacion/DatosAnimacion3d.h"
#include "EngineGrafico/Animacion/TablaSecuencias.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/FotogramaModelo3D.h"
#include "EngineGrafico/GraficoCache.h"

namespace {
// The faces are seen from the side the camera's rotation of a quarter turn gives, level.
constexpr uint32_t kGiroCara = 0x40000000u;

struct TFilaCara {
  int32_t iId;
  const char* szNombre;
};
const TFilaCara kCaras[] = {
    {0, ""},           {1, "CARACOMANDO"}, {4, "CARAARTIFICIERO"}, {2, "CARAFRANCOTIRADOR"},
    {3, "CARACONDUCTOR"}, {6, "CARALANCHERO"}, {5, "CARAESPIA"},     {7, "CARATAMSIRA"},
    {8, "CARARATERO"},  {9, "CARACALAVERA"}, {10, nullptr},
};
}  // namespace

int32_t GetIdCara(const char* szNombre) {
  const TFilaCara* f = kCaras;
  for (; f->szNombre; ++f)
    if (szNombre && std::strcmp(f->szNombre, szNombre) == 0) return f->iId;
  return f->iId;
}

Secuencia3D::~Secuencia3D() { Borra(); }

void Secuencia3D::Borra() {
  delete m_pGrafico;
  delete m_pReproductor;
  if (m_pDatos) m_pDatos->Libera();
  delete m_pDatos;
  m_pGrafico = nullptr;
  m_pReproductor = nullptr;
  m_pDatos = nullptr;
}

void Secuencia3D::Libera() {
  if (!m_bIniciado) return;
  Borra();
  m_bIniciado = 0;
}

int32_t Secuencia3D::Init(const char* szAbi, const char* szCarpeta) {
  if (m_bIniciado) Libera();
  m_pGrafico = nullptr;
  m_pDatos = nullptr;
  m_pReproductor = nullptr;
  if (szAbi && szAbi[0]) {
    const std::string ruta = std::string(szCarpeta ? szCarpeta : "") + szAbi;
    m_pDatos = new (std::nothrow) GEDatosAnimacion3d();
    if (m_pDatos && m_pDatos->Carga(ruta.c_str()) == 0) {
      m_pReproductor = new (std::nothrow) GEReproductorAnimacion();
      if (m_pReproductor) m_pReproductor->SetDatos(m_pDatos);
    }
  }
  m_bIniciado = 1;
  if (m_pReproductor) return 0;
  ASSERTGLOG(0, "ERR: No se encontro un ABI: %s\n", szAbi ? szAbi : "");
  return 1;
}

int32_t Secuencia3D::NumSecuencias() const {
  return m_pReproductor && m_pDatos ? int32_t(m_pDatos->GetTablaSecuencias().GetNum()) : 0;
}

uint32_t Secuencia3D::Reproduce(int32_t i, float fFrame) {
  if (!m_pReproductor || m_pReproductor->PlaySecuenciaIndice(i, 0.0f, true) != 0) return 0;
  m_pReproductor->SetFrame(fFrame);
  return m_pReproductor->GetCursor().GetNumFrames();
}

GEGrafico* Secuencia3D::QuitaGrafico() {
  GEGrafico* g = m_pGrafico;
  m_pGrafico = nullptr;
  return g;
}

int32_t Secuencia3D::BuscaSecuencia(const char* szNombre) {
  if (!m_pReproductor || !m_pDatos) return -1;
  const int32_t iRecordada = m_pReproductor->GetCursor().GetIndice();
  int32_t iEncontrada = -1;
  for (int32_t i = 0, n = int32_t(m_pDatos->GetTablaSecuencias().GetNum()); i < n; ++i) {
    m_pReproductor->PlaySecuenciaIndice(i, -1.0f, true);
    const char* szActual = m_pReproductor->GetCursor().GetNombre();
    if (szActual && IgualesSinCaso(szActual, szNombre)) {
      m_pReproductor->PlaySecuenciaIndice(iRecordada, -1.0f, true);
      iEncontrada = i;
    }
  }
  m_pReproductor->PlaySecuenciaIndice(iRecordada, -1.0f, true);
  return iEncontrada;
}

void Secuencia3D::Render() {
  if (!m_pDatos || !m_pDatos->EsValido()) {
    ASSERTGLOG(0, "ERR: No se puede generar Render - 02\n");
    return;
  }
  if (!m_pReproductor) return;
  if (!m_pReproductor->GetModelo()) {
    ASSERTGLOG(0, "ERR: No se puede generar Render - 01\n");
    return;
  }
  // The picture keeps the model's origin as its hot spot: the sequence controls, anchored at their
  // base in the 3D mode, stand the face on it (with the corner as hot spot it hung below the control).
  std::unique_ptr<GEGraficoCache> pNuevo(RenderizaFotograma3D(*m_pReproductor, kGiroCara, 0, true));
  if (!pNuevo) return;
  const uint32_t w = pNuevo->m_uAncho, h = pNuevo->m_uAlto;
  if (w > uint32_t(LADO_MAXIMO) || h > uint32_t(LADO_MAXIMO)) {
    GLOG("ERR: Secuencia3D: fotograma de %ux%u rechazado\n", w, h);
    return;
  }
  if (!m_pGrafico) {
    m_pGrafico = pNuevo.release();
    return;
  }
  // A picture not taken away may still be on screen in another control that plays this face
  // without caching: the new frame is written into the same graphic, which lives as long as this
  // controller. Without room for it the old picture stays.
  auto& actual = static_cast<GEGraficoCache&>(*m_pGrafico);
  const uint32_t tam = pNuevo->GetTamDatos();
  if (actual.Dimensiona(w, h, tam) != 0) return;
  std::memcpy(actual.m_pFilas, pNuevo->m_pFilas, size_t(h) * sizeof(uint32_t));
  if (tam) std::memcpy(actual.m_pPixeles, pNuevo->m_pPixeles, tam);
  actual.m_iHotX = pNuevo->m_iHotX;
  actual.m_iHotY = pNuevo->m_iHotY;
}
