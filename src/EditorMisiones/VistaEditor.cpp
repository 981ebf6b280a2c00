// The map editors' view of the game: projections through the viewer the editor last drew, floors
// from the mission's sector maps.
#include "EditorMisiones/VistaEditor.h"

#include <vector>

#include "Base/Poligono2D.h"
#include "Desarrollo/PantallaAVisor.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/ZonaSeleccion.h"
#include "Platform/Events.h"
#include "Platform/Keys.h"

namespace {
constexpr uint32_t kModoMezclaZona = 3;
}  // namespace

// With no view drawn yet, the world x and y are returned unprojected, so the result is not a
// viewer pixel in that case.
TPunto2F EntornoVista::AVisor(const TVector3& p) const {
  const GERenderEscena* v = CEditorDlg::GetCurrentView();
  return v ? v->MundoAVisor(p) : TPunto2F{p.x, p.y};
}

// Needs the camera as well as the view; lacking either, the answer is the world origin at height
// z, which a caller can't tell from a real hit.
TVector3 EntornoVista::PantallaAMundo(const TPunto2F& s, float z) const {
  const GERenderEscena* v = CEditorDlg::GetCurrentView();
  const GECamara* c = v ? v->GetRegistroVisor().pCamara : nullptr;
  return c ? c->PantallaAMundo(s, z) : TVector3{0, 0, z};
}

// The sector is looked up with p.z too, so p's height takes part in choosing it. fAltura is
// written on success alone; after false it still holds the caller's value.
bool EntornoVista::Suelo(int32_t iEscenario, const TVector3& p, float& fAltura) const {
  const CMapaSectores* m = g_pMundo && iEscenario >= 0 ? g_pMundo->GetMapaSectores(iEscenario) : nullptr;
  const CSector* s = m ? m->GetSector(p.x, p.y, p.z) : nullptr;
  if (!s) return false;
  fAltura = s->GetAltura(p.x, p.y);
  return true;
}

const CSector* EntornoVista::Sector2D(float x, float y) const { return m_pMapa ? m_pMapa->GetSector2D(x, y) : nullptr; }

const CSector* EntornoVista::Sector2DDesde(const TVector2& desde, float x, float y, const CSector* pDesde) const {
  // The map's search takes a non-const start sector, while the interface hands out const ones;
  // hence the cast.
  return m_pMapa ? m_pMapa->BuscaSectorDesde2D(desde, x, y, const_cast<CSector*>(pDesde)) : nullptr;
}

// pSector is dereferenced unchecked. Sector2D and Sector2DDesde can return null, so their result
// has to be tested before it comes here.
float EntornoVista::AlturaSector(const CSector* pSector, float x, float y) const { return pSector->GetAltura(x, y); }

void LienzoDialogo::ZonaBicho(const char* szToken, uint16_t uColor) {
  IBicho* b = g_pMundo ? g_pMundo->GetBicho(szToken) : nullptr;
  // A dynamic_cast of null gives null, so an unknown token, a missing world and an IBicho that is
  // no CBicho all end at the one test below, drawing nothing.
  const CBicho* u = dynamic_cast<CBicho*>(b);
  ZonaSeleccion* z = u ? u->m_pZonaSeleccion : nullptr;
  const GERenderEscena* v = CEditorDlg::GetCurrentView();
  const GECamara* c = v ? v->GetRegistroVisor().pCamara : nullptr;
  if (!z || !c) return;
  CPoligono2D contorno;
  z->GetContorno(*c, contorno);
  std::vector<TPunto2F> puntos;
  for (uint32_t i = 0; i < contorno.GetNumPuntos(); ++i) puntos.push_back({contorno[i].x, contorno[i].y});
  m_Dlg.DrawPolygonCam(puntos, uColor, kModoMezclaZona);
}

CursorFachadas CursorDe(CEditorDlg& d) {
  CursorFachadas c;
  c.vMundo = d.GetCursorPoint();
  c.vCamara = d.GetCursorView();
  // vCamara has to be filled before this call, which derives vVisor from it. Without a view both
  // hold the same point.
  if (const GERenderEscena* v = CEditorDlg::GetCurrentView()) PantallaAVisor(v->GetParametrosVista(), c.vVisor, c.vCamara);
  else c.vVisor = c.vCamara;
  const CSector* s = d.GetSectorUnderCursor();
  c.bSector = s != nullptr;
  c.iEscenarioSector = s ? s->GetIndiceEscenario() : -1;
  c.bIzquierdo = d.IsLeftButtonDown();
  // The position, sector and left button come from the dialog, but Ctrl and Shift are read from
  // the keyboard at the moment of the call.
  c.bCtrl = platform::key_held(platform::vk::CONTROL);
  c.bShift = platform::key_held(platform::vk::SHIFT);
  return c;
}
