/*
 * Keeps one entity with a frame visual in a scenario's scene and moves it from scene to scene.
 * Init loads the pictures and builds the entity; SetPosicion and Actualiza then work through
 * m_pEntidad and m_pVisual. Both stay null when scenario 0 has no scene or the set-up fails, and
 * the calls then only update the stored values. The visual points at pictures of the library, so
 * Libera deals with the entity before it drops the library.
 */
#include "Juego/GestorVentanas/Ventanas/CursorMundo.h"

#include <cstdio>
#include <new>

#include "Base/Log.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineGrafico/VisualFrames.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"

namespace {

constexpr const char* kLibreria = "DATA\\INTERFAZ\\CURMUNDO.GRL";
constexpr float kRadio = 20.0f;

// The scene is looked up at each use and never stored, so a scenario that has gone gives null
// instead of an old pointer.
GEFondo3D* EscenaDe(int32_t i) {
  IEscenario* e = g_ServiciosMundoVisores.fnGetEscenario ? g_ServiciosMundoVisores.fnGetEscenario(i) : nullptr;
  return e ? e->m_pFondo : nullptr;
}

}  // namespace

CursorMundo::CursorMundo() = default;
CursorMundo::~CursorMundo() { Libera(); }

void CursorMundo::Reinicia() {
  m_pEntidad = nullptr;
  m_pVisual = nullptr;
  for (GEGrafico*& g : m_apFrames) g = nullptr;
  m_vPosicion = {0, 0, 0};
  m_iEscenario = m_iFrame = m_iTick = 0;
  m_bVisible = 0;
}

int32_t CursorMundo::Init() {
  if (m_bInicializado) Libera();
  Reinicia();
  m_pLibreria.reset(new (std::nothrow) GELibreriaGrafica());
  if (!m_pLibreria || m_pLibreria->Carga(kLibreria) != 0) {
    GLOG("Imposible cargar DATA\\INTERFAZ\\CURMUNDO.GRL\n");
    m_pLibreria.reset();
    return 1;
  }
  if (GEFondo3D* pEscena = EscenaDe(0)) {
    m_pEntidad = pEscena->CreaEntidad(&pEscena->m_lBichos);
    if (m_pEntidad) {
      m_pEntidad->m_Volumen.SetCilindro(kRadio, 0.0f);
      auto* v = new (std::nothrow) GEVisualFrames();
      for (int32_t i = 0; i < NUM_FRAMES; ++i) {
        char sz[16];
        std::snprintf(sz, sizeof sz, "CurMundo%02d", i);
        m_apFrames[i] = m_pLibreria->GetGrafico(sz);
      }
      if (v && v->Init() == 0 && m_pEntidad->SetVisual(v, 0)) {
        v->m_pGrafico = m_apFrames[0];
        m_pVisual = v;
        m_bVisible = 1;
      } else {
        // The entity did not take the visual, so it is deleted here. Init still returns 0, without
        // a marker.
        delete v;
        DestruyeEntidadVisual(&pEscena->m_lBichos, m_pEntidad);
        m_pEntidad = nullptr;
      }
    }
  }
  m_bInicializado = 1;
  return 0;
}

void CursorMundo::SetPosicion(int32_t iEscenario, const TVector3& v) {
  m_vPosicion = v;
  if (iEscenario != m_iEscenario) {
    GEFondo3D* pDesde = EscenaDe(m_iEscenario);
    GEFondo3D* pHacia = EscenaDe(iEscenario);
    if (pDesde && pHacia) {
      if (m_pEntidad) pDesde->MueveEntidad(pHacia, m_pEntidad);
      // Changes only when both scenes exist, so it keeps naming the scene that holds the entity;
      // Libera looks there.
      m_iEscenario = iEscenario;
    }
  }
  if (m_pEntidad) {
    m_pEntidad->m_vPosVolumen = m_pEntidad->m_vPosVisual = v;
    m_pEntidad->m_uComparablesValidos = 0;
  }
}

void CursorMundo::Actualiza() {
  // Every second call changes the picture, so the 15 pictures take 30 calls, and after 14 comes 0.
  // The cycle goes on while the marker is hidden.
  if (++m_iTick >= LLAMADAS_POR_FRAME) {
    if (++m_iFrame >= NUM_FRAMES) m_iFrame = 0;
    if (m_pVisual) m_pVisual->m_pGrafico = m_apFrames[m_iFrame];
    m_iTick = 0;
  }
  if (!m_pEntidad) return;
  const bool bOcultaCursor = g_ServiciosVisores.fnCursorOcultaMarcaMundo && g_ServiciosVisores.fnCursorOcultaMarcaMundo();
  m_pEntidad->SetOculta(!m_bVisible || bOcultaCursor);
}

void CursorMundo::SetVisible(uint8_t bVisible) {
  m_bVisible = bVisible;
  if (m_pEntidad) m_pEntidad->SetOculta(!bVisible);
}

// The entity is destroyed only while its scene still holds it: a scene released first took it.
void CursorMundo::Libera() {
  if (!m_bInicializado) return;
  if (m_pEntidad) {
    GEFondo3D* pEscena = EscenaDe(m_iEscenario);
    if (pEscena && pEscena->m_lBichos.Busca(m_pEntidad)) DestruyeEntidadVisual(&pEscena->m_lBichos, m_pEntidad);
  }
  m_pEntidad = nullptr;
  m_pVisual = nullptr;
  m_pLibreria.reset();
  m_bInicializado = 0;
}
