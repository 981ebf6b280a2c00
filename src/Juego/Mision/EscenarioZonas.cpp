// The scenario keys read against the scenario's sector map (ZONASBUCEO's zones,
// ZONAS_SOMBRA_ALTERNATIVA, ZONAS_CAMARA_AUTOMATICA, CORRIENTES), the contours and the additional
// scenes, and the lookups the world makes of them.
#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include "Base/MatematicaDet.h"
#include "Base/Texto.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mision/Escenario_local.h"
#include "Juego/Mision/GestorEscenarios.h"
#include "Juego/Mundo/MapaSectores.h"

using lectura_escenario::Cadena;
using lectura_escenario::FaltaTag;

namespace {

// Turns a scenario's tagged nodes into zone cameras, shadow zones, view outlines, extra scenes and
// water currents, and answers per-sector questions from what was read. Zone names become
// sector-map indices through ZonaDelMapa at reading time, so the later queries compare indices
// only. Currents are not kept in the scenario: they are written straight into the map's sectors,
// zone currents first and line currents into the sectors left without one. Each of the other
// readers empties its own results before reading, so a second read replaces the first.
float Componente(const CMsb* pLista, int32_t i) {
  const CMsb* e = pLista ? pLista->GetIndexed(i) : nullptr;
  return e ? e->GetFloat() : 0.0f;
}

// A missing list or element yields the origin, so a caller that needs real points must check the
// count first, as LeeContornos does.
TVector2 Punto2(const CMsb* pLista, int32_t i) {
  TVector2 v{0, 0};
  if (const CMsb* e = pLista ? pLista->GetIndexed(i) : nullptr) e->ToVector2(v);
  return v;
}

// The binary angle of a direction (atan2 in binary-angle units, wrapped to 32 bits).
int32_t AnguloDe(float dx, float dy) { return int32_t(det::angle_from_atan2(dy, dx)); }

// Every sector of the map (both groups) with water (water, shore, underwater).
template <class F>
void PorSectorAcuatico(CMapaSectores& mapa, F&& f) {
  for (uint32_t i = 0; i < mapa.GetNumSectores(); ++i)
    if (CSector* s = mapa.GetSectorPorIndice(i); s->EsAcuatico()) f(*s);
}

// The flow runs from p0 towards p1, so swapping the ends reverses the current.
struct TLineaCorriente {
  TVector3 p0{0, 0, 0}, p1{0, 0, 0};
  float fVel = 0;
};

}  // namespace

// A missing map and an unknown name both give -1 and the same log line; callers only need to test
// for a negative index.
int32_t CEscenario::ZonaDelMapa(const CMapaSectores* pMapa, const char* szZona) const {
  const int32_t k = pMapa ? pMapa->BuscaZona(szZona) : -1;
  if (k < 0) GLOG("ERR: Escenario %s, zona %s: no se pudo encontrar en el mapa de sectores\n", m_sNombre.c_str(), szZona);
  return k;
}

// Returns false only when a listed zone is not in the map. A missing key or an overlong list is a
// success with no zones.
bool CEscenario::LeeZonasSombra(const CMsb& n, const CMapaSectores* pMapa) {
  m_iNumZonasSombra = 0;
  m_aiZonasSombra[0] = m_aiZonasSombra[1] = -1;
  const CMsb* l = n.GetTagged("ZONAS_SOMBRA_ALTERNATIVA");
  if (!l) return true;
  // The index array has two slots, so this test is also what keeps the writes below inside it. A
  // list of three is dropped whole, not cut to its first two.
  if (l->GetNumIndexed() > 2) {
    GLOG("WAR: Escenario %s: ZONAS_SOMBRA_ALTERNATIVA tiene %d zonas (2 como mucho): no se usa\n", m_sNombre.c_str(),
         l->GetNumIndexed());
    return true;
  }
  // The zones found before an unknown one are kept.
  for (int32_t i = 0; i < l->GetNumIndexed(); ++i) {
    char sz[64] = {};
    if (const CMsb* e = l->GetIndexed(i)) e->GetString(sz, sizeof sz);
    const int32_t k = ZonaDelMapa(pMapa, sz);
    if (k < 0) return false;
    m_aiZonasSombra[m_iNumZonasSombra++] = k;
  }
  return true;
}

void CEscenario::LeeZonasCamara(const CMsb& n, const CMapaSectores* pMapa) {
  m_aZonasCamara.clear();
  const CMsb* l = n.GetTagged("ZONAS_CAMARA_AUTOMATICA");
  const char* szEsc = m_sNombre.c_str();
  for (int32_t i = 0; l && i < l->GetNumIndexed(); ++i) {
    // The record is appended before it is checked, so an entry that fails still takes a slot. One
    // with an unknown zone stays with iZona at -1, which GetZonaCamara passes over.
    TZonaCamaraAutomatica& z = m_aZonasCamara.emplace_back();
    z.iEscenario = m_iIndice;
    const CMsb* e = l->GetIndexed(i);
    if (!e || !e->GetTagged("ZONA")) {
      GLOG("ERR: Escenario %s, c\xe1mara autom\xe1tica n\xba %d: no est\xe1 configurado el nombre de zona\n", szEsc, i);
      if (!e) continue;
    } else if ((z.iZona = ZonaDelMapa(pMapa, Cadena(*e, "ZONA", 63).c_str())) < 0) {
      continue;  // the rest of the record is not read
    }
    const std::string zona = Cadena(*e, "ZONA", 63);
    const char* szZona = zona.c_str();
    std::string tipo = Cadena(*e, "TIPO", 15);
    // The parameter is unsigned char because toupper is undefined for negative values, which
    // accented letters can have in a plain char.
    std::transform(tipo.begin(), tipo.end(), tipo.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    if (!e->GetTagged("TIPO"))
      GLOG("ERR: Escenario %s, c\xe1mara autom\xe1tica %s: no hay tipo configurado\n", szEsc, szZona);
    // Any other text, or none, makes a fixed camera, which is the kind that reads POS below.
    z.iTravelling = tipo == "TRAVELLING" ? 1 : 0;
    if (!e->GetTagged("ZOOM"))
      GLOG("ERR: Escenario %s, c\xe1mara autom\xe1tica %s: no hay zoom configurado\n", szEsc, szZona);
    // The missing-tag messages do not stop the reading: zoom falls back to 1 and turn to 0. INC
    // falls back to 40 without a message.
    z.fZoom = e->GetFloatDef("ZOOM", 1.0f);
    if (!e->GetTagged("GIRO"))
      GLOG("ERR: Escenario %s, c\xe1mara autom\xe1tica %s: no hay giro configurado\n", szEsc, szZona);
    z.fGiro = e->GetFloatDef("GIRO", 0.0f);
    z.fInc = e->GetFloatDef("INC", 40.0f);
    if (!z.iTravelling) {
      if (!e->GetTagged("POS"))
        GLOG("ERR: Escenario %s, c\xe1mara autom\xe1tica %s: no hay posici\xf3n configurada\n", szEsc, szZona);
      e->GetVector3Def("POS", z.vPos, 0, 0, 0);
    }
    z.fUno = 1.0f;
  }
  m_iNumZonasCamara = int32_t(m_aZonasCamara.size());
}

// Fills two lists in step: m_apPoligonosContorno owns the polygons and m_aContornos points at
// them, so they must be cleared and filled together. A missing VISTA ends the reading with false,
// and the outlines read before it stay.
bool CEscenario::LeeContornos(const CMsb& n) {
  m_aContornos.clear();
  m_apPoligonosContorno.clear();
  const CMsb* l = n.GetTagged("CONTORNOS");
  for (int32_t i = 0; l && i < l->GetNumIndexed(); ++i) {
    const CMsb* e = l->GetIndexed(i);
    if (!e) continue;
    if (!e->GetTagged("VISTA")) {
      FaltaTag("VISTA", "ERR: no hay .VISTA\n");
      return false;
    }
    const int32_t iVista = e->GetIntDef("VISTA", 0);
    const CMsb* pPoly = e->GetTagged("POLY");
    const int32_t nPuntos = pPoly ? pPoly->GetNumIndexed() : 0;
    // An outline of fewer than three points bounds nothing: the view keeps its picture's rectangle.
    if (nPuntos < 3) {
      GLOG("WAR: Escenario %s, contorno de la vista %d: POLY necesita 3 puntos o mas, no se usa\n", m_sNombre.c_str(),
           iVista);
      continue;
    }
    auto p = std::make_unique<CPoligono2D>();
    if (p->SetNumPuntos(uint32_t(nPuntos)) != 0) continue;
    for (int32_t k = 0; k < nPuntos; ++k) (*p)[uint32_t(k)] = Punto2(pPoly, k);
    // The raw pointer is taken before the move below empties p. It stays valid when the owning
    // vector grows, because only the unique_ptr moves and not the polygon.
    m_aContornos.push_back({iVista, p.get()});
    m_apPoligonosContorno.push_back(std::move(p));
  }
  return true;
}

void CEscenario::LeeAdicionales(GestorEscenarios& gestor, const CMsb& n) {
  m_aAdicionales.clear();
  const CMsb* l = n.GetTagged("ADICIONALES");
  for (int32_t i = 0; l && i < l->GetNumIndexed(); ++i) {
    TAdicional& a = m_aAdicionales.emplace_back();
    // Created before the null check, so even an empty entry has a record.
    a.pRegistro = std::make_unique<TVisibilidadAdicional>();
    const CMsb* e = l->GetIndexed(i);
    if (!e) continue;
    // The lookup goes by name, so the manager must have named all its scenarios before this runs;
    // an unknown name gives -1.
    a.iEscenario = gestor.GetIndice(Cadena(*e, "ESCENARIO", 255).c_str());
    TVisibilidadAdicional& r = *a.pRegistro;
    if (const CMsb* p = e->GetTagged("ANGULOS_VISIBLE")) {
      r.bAngulos = 1;
      r.uDesde = det::angle_from_degrees(Componente(p, 0));
      r.uHasta = det::angle_from_degrees(Componente(p, 1));
    }
    if (const CMsb* p = e->GetTagged("RECTA_SEPARADORA")) r.bRecta = 1, r.p0 = Punto2(p, 0), r.p1 = Punto2(p, 1);
    if (const CMsb* p = e->GetTagged("RANGO_ZETAS")) r.bZetas = 1, r.fZMin = Componente(p, 0), r.fZMax = Componente(p, 1);
  }
}

void CEscenario::LeeCorrientes(const CMsb& n, CMapaSectores* pMapa) {
  const CMsb* c = n.GetTagged("CORRIENTES");
  if (!c) return;
  if (!pMapa) {
    GLOG("ERR: Escenario %s: hay CORRIENTES pero no mapa de sectores\n", m_sNombre.c_str());
    return;
  }
  // Zone currents: away from a point, over the zone's water sectors.
  const CMsb* pZonas = c->GetTagged("ZONAS");
  for (int32_t i = 0; pZonas && i < pZonas->GetNumIndexed(); ++i) {
    const CMsb* e = pZonas->GetIndexed(i);
    if (!e) continue;
    const int32_t k = ZonaDelMapa(pMapa, Cadena(*e, "ZONA", 63).c_str());
    const CMsb* pCorriente = e->GetTagged("CORRIENTE");
    const CMsb* pModo = pCorriente ? pCorriente->GetIndexed(0) : nullptr;
    const CMsb* pParams = pCorriente ? pCorriente->GetIndexed(1) : nullptr;
    char szModo[50] = {};
    if (pModo) pModo->GetString(szModo, sizeof szModo);
    // An unknown zone, missing parameters or another mode skips this entry only.
    if (k < 0 || !pParams || !IgualesSinCaso(szModo, "DESDE_PUNTO")) continue;  // other kinds: none yet
    TVector3 o{0, 0, 0};
    pParams->GetVector3Def("XYZ", o, 0, 0, 0);
    const int32_t iVel = det::to_int32(pParams->GetFloatDef("VEL", 0.0f));
    // The flow points from o to the sector's centre. With o at (0, 0) and a centre at (10, 0), dx
    // is 10 and dy is 0, so the angle is 0, along +x.
    PorSectorAcuatico(*pMapa, [&](CSector& s) {
      if (s.EnZona(uint32_t(k))) s.SetCorriente(iVel, AnguloDe(s.m_vCentro.x - o.x, s.m_vCentro.y - o.y));
    });
  }
  // Line currents: each water sector still without flow takes the nearest segment's (in x and y).
  std::vector<TLineaCorriente> lineas;
  const CMsb* pLineas = c->GetTagged("LINEAS");
  for (int32_t i = 0; pLineas && i < pLineas->GetNumIndexed(); ++i) {
    const CMsb* e = pLineas->GetIndexed(i);
    if (!e) continue;
    TLineaCorriente& t = lineas.emplace_back();
    e->GetVector3Def("P0", t.p0, 0, 0, 0);
    e->GetVector3Def("P1", t.p1, 0, 0, 0);
    // Flattened like the sector position below, so that height has no part in the distance.
    t.p0.z = t.p1.z = 0;
    t.fVel = e->GetFloatDef("VEL", 0.0f);
  }
  // With at least one line past this point, pMejor is always set when the sector's current is
  // written.
  if (lineas.empty()) return;
  PorSectorAcuatico(*pMapa, [&](CSector& s) {
    // Bits 6 and up tell whether a current is set: 63 >> 6 is 0 and goes on, 64 >> 6 is 1 and is
    // left alone. This gives zone currents priority over lines.
    if ((s.m_uCorriente >> 6) != 0) return;
    const TVector3 pos{s.m_vCentro.x, s.m_vCentro.y, 0};
    const TLineaCorriente* pMejor = nullptr;
    float fMejor = 0;
    for (const TLineaCorriente& t : lineas) {
      float x, y;
      const float d = lectura_escenario::DistanciaASegmento(pos, t.p0, t.p1, x, y);
      // The strict comparison keeps the earlier line on a tie: distances 5, 3, 3 choose the
      // second.
      if (!pMejor || d < fMejor) pMejor = &t, fMejor = d;
    }
    s.SetCorriente(det::to_int32(pMejor->fVel), AnguloDe(pMejor->p1.x - pMejor->p0.x, pMejor->p1.y - pMejor->p0.y));
  });
}

// The first record whose zone holds the sector wins, so the order in the scenario's list is the
// priority. When none matches, zona is left untouched.
bool CEscenario::GetZonaCamara(const CSector* pSector, TZonaCamara& zona) const {
  if (!pSector) return false;
  for (const TZonaCamaraAutomatica& z : m_aZonasCamara) {
    // The sign is tested before the conversion, which would turn -1 into 4294967295.
    if (z.iZona < 0 || !pSector->EnZona(uint32_t(z.iZona))) continue;
    zona.iZona = z.iZona;
    zona.iModo = z.iTravelling ? 1 : 0;
    zona.fRotacion = z.fGiro, zona.fInclinacion = z.fInc, zona.fZoom = z.fZoom;
    zona.vPos = z.vPos;
    return true;
  }
  return false;
}

bool CEscenario::EnZonaSombraAlternativa(const CSector* pSector) const {
  // The clamp keeps the count within the two slots of the array, whatever the member holds.
  return pSector && pSector->EnAlgunaZona(m_aiZonasSombra, std::clamp(m_iNumZonasSombra, 0, 2));
}
