// The route editors' environment over g_pMundo and the game view.
#include "EditorMisiones/EntornoRutasMundo.h"

#include "EditorMisiones/EditorDlg.h"
#include "EditorMisiones/MissionEditor.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Puerta.h"

namespace {

// Values of m_eTipoInfoEspecial that mark a unit as a window transfer or a door.
constexpr int32_t kInfoVentanaRuta = 1, kInfoPuertaRuta = 2;

// Filter for GetSector2DFiltrado; a null sector does not pass.
bool AcuaticoRuta(const CSector* s) { return s && s->EsAcuatico(); }

// The cast trusts the unit's kind, so callers check m_eTipoInfoEspecial before coming here.
// Without a record the destination keeps its defaults, and without a sister unit its token stays
// blank.
PuertaRuta DePuertaRuta(const IBicho& b) {
  PuertaRuta p;
  p.token = b.m_szToken;
  p.vPos = b.m_Pos.vPos;
  p.iEscenario = b.m_iEscenario;
  // Doors and window transfers publish the same record.
  if (const auto* i = static_cast<const TInfoPuerta*>(b.m_pInfoEspecial)) {
    p.vDestino = i->m_vDestino;
    p.iEscenarioDestino = i->m_iEscenarioDestino;
    if (i->m_pHermana) p.hermana = i->m_pHermana->m_szToken;
  }
  return p;
}

}  // namespace

// A null sector gives the default record. The ground height is taken at the point's x and y; its z
// is not used.
InfoSectorRuta InfoDeSector(const CSector* s, const TVector3& p) {
  InfoSectorRuta r;
  if (!s) return r;
  r.bTransitable = s->EsTransitable();
  r.bPlano = s->EsPlano();
  r.bAgua = s->EsAgua();
  r.bSubmarino = s->EsSubmarino();
  r.bAcuatico = s->EsAcuatico();
  r.fSuelo = s->GetAltura(p.x, p.y);
  r.iEscenario = s->GetIndiceEscenario();
  r.iDestinoBuceo = g_pMundo ? g_pMundo->GetEscenarioDestinoBuceo(s) : -1;
  return r;
}

// Gives -1 for a null or empty name, and when no world is loaded.
int32_t EntornoRutasMundo::IndiceEscenario(const char* szNombre) const {
  return g_pMundo && szNombre && szNombre[0] ? g_pMundo->GetIndiceEscenario(szNombre) : -1;
}

const char* EntornoRutasMundo::NombreEscenario(int32_t i) const {
  return g_pMundo && i >= 0 && i < g_pMundo->GetNumEscenarios() ? g_pMundo->GetNombreEscenario(i) : nullptr;
}

bool EntornoRutasMundo::TieneMapa(int32_t i) const {
  return g_pMundo && i >= 0 && i < g_pMundo->GetNumEscenarios() && g_pMundo->GetMapaSectores(i);
}

// On false `s` is left as the caller had it.
bool EntornoRutasMundo::Sector(int32_t i, const TVector3& p, InfoSectorRuta& s) const {
  const CMapaSectores* m = TieneMapa(i) ? g_pMundo->GetMapaSectores(i) : nullptr;
  const CSector* c = m ? m->GetSector(p.x, p.y, p.z) : nullptr;
  if (!c) return false;
  s = InfoDeSector(c, p);
  return true;
}

bool EntornoRutasMundo::SectorAcuatico(int32_t i, float x, float y, InfoSectorRuta& s) const {
  const CMapaSectores* m = TieneMapa(i) ? g_pMundo->GetMapaSectores(i) : nullptr;
  // Looks by x and y alone and lets the filter choose, so an aquatic sector can be found without
  // knowing its height.
  const CSector* c = m ? m->GetSector2DFiltrado({x, y}, AcuaticoRuta) : nullptr;
  if (!c) return false;
  // The zero height does no harm: InfoDeSector reads just x and y.
  s = InfoDeSector(c, {x, y, 0});
  return true;
}

// An index in range is enough here; the scenario need not have a sector map.
int32_t EntornoRutasMundo::SalidaBuceo(int32_t i) const {
  return TieneMapa(i) || (g_pMundo && i >= 0 && i < g_pMundo->GetNumEscenarios()) ? g_pMundo->GetEscenarioSalidaBuceo(i) : -1;
}

// The surface is asked for with the ground height under the point, not the point's own z. Any
// missing step (map, sector, or a scenario that is not a CEscenario) ends in SIN_SUPERFICIE.
float EntornoRutasMundo::Superficie(int32_t i, const TVector3& p) const {
  const CMapaSectores* m = TieneMapa(i) ? g_pMundo->GetMapaSectores(i) : nullptr;
  const CSector* c = m ? m->GetSector(p.x, p.y, p.z) : nullptr;
  const auto* e = c ? dynamic_cast<const CEscenario*>(g_pMundo->GetEscenario(i)) : nullptr;
  return e ? e->GetZSuperficie(c->GetAltura(p.x, p.y), true) : SIN_SUPERFICIE;
}

// Takes doors and window transfers alike, unlike Puertas, which lists doors alone.
bool EntornoRutasMundo::Puerta(const char* szToken, PuertaRuta& p) const {
  IBicho* b = g_pMundo && szToken ? g_pMundo->GetBicho(szToken, true) : nullptr;
  if (!b || (b->m_eTipoInfoEspecial != kInfoPuertaRuta && b->m_eTipoInfoEspecial != kInfoVentanaRuta)) return false;
  p = DePuertaRuta(*b);
  return true;
}

// Walks all the units of the world and keeps the doors of this scenario, in the order of the unit
// list.
std::vector<PuertaRuta> EntornoRutasMundo::Puertas(int32_t i) const {
  std::vector<PuertaRuta> r;
  if (!g_pMundo) return r;
  for (auto* n = g_pMundo->m_lBichos.m_Lista.Primero(); n; n = g_pMundo->m_lBichos.m_Lista.Siguiente(n)) {
    const IBicho* b = n->m_Elemento;
    if (b && b->m_eTipoInfoEspecial == kInfoPuertaRuta && b->m_iEscenario == i) r.push_back(DePuertaRuta(*b));
  }
  return r;
}

// With no current view the world x and y are returned unchanged, so callers still get a usable
// point.
TPunto2F EntornoRutasMundo::AVisor(const TVector3& p) const {
  const GERenderEscena* v = CEditorDlg::GetCurrentView();
  return v ? v->MundoAVisor(p) : TPunto2F{p.x, p.y};
}

// The screen point alone does not fix a world point, so the caller gives the height `z`. Without a
// view or a camera the screen coordinates themselves are taken as x and y at that height.
TVector3 EntornoRutasMundo::PantallaAMundo(const TPunto2F& s, float z) const {
  const GERenderEscena* v = CEditorDlg::GetCurrentView();
  const GECamara* c = v ? v->GetRegistroVisor().pCamara : nullptr;
  return c ? c->PantallaAMundo(s, z) : TVector3{s.x, s.y, z};
}

void EntornoRutasMundo::VeA(const char* szEscenario, const TVector3& p) {
  if (g_pMissionEditor && szEscenario && szEscenario[0]) g_pMissionEditor->GoToPosition(szEscenario, p);
}

// Any answer other than ID_SI counts as a no.
bool EntornoRutasMundo::Confirma(const char* szTexto) {
  return m_Dlg.ShowMessage(szTexto, "Atenci\xF3n", CEditorDlg::MB_YESNO) == CEditorDlg::ID_SI;
}

void EntornoRutasMundo::Error(const char* szTexto) { m_Dlg.ShowMessage(szTexto, "Error", CEditorDlg::MB_OK); }
