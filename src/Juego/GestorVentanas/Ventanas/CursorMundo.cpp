#include "Juego/GestorVentanas/Ventanas/CursorMundo.h"

#include <new>

#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"

CursorMundo::CursorMundo() = default;
CursorMundo::~CursorMundo() = default;

int32_t CursorMundo::Init(GVentanasVisor* pGestor) {
  m_pGestor = pGestor;
  m_pLibreria.reset(new (std::nothrow) GELibreriaGrafica());
  if (!m_pLibreria || m_pLibreria->Carga("DATA\\INTERFAZ\\CURMUNDO.GRL") != 0) return 1;
  m_pGrafico = m_pLibreria->GetGraficoIndice(0);
  return 0;
}

void CursorMundo::SetPunto(int32_t iEscenario, const TVector3& p) {
  m_iEscenario = iEscenario;
  m_vPunto = p;
}

void CursorMundo::Dibuja(GEContextoGrafico& ctx) {
  if (!m_bVisible || !m_pGrafico || !m_pGestor) return;
  const VentanaVisorMundo* v = m_pGestor->GetVisorActivo();
  const GERenderEscena* r = v ? v->GetRender() : nullptr;
  if (!r || v->GetEscenario() != m_iEscenario) return;
  const TVectorI2 p = r->MundoAVisorEntero(m_vPunto);
  const TRect& d = v->GetRectDibujo();
  ctx.DibujaGrafico(d.x + p.x, d.y + p.y, m_pGrafico, 0, nullptr, 1, 32, nullptr, 0);
}
