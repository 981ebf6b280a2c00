/*
 * Builds one scenario from its description node and then serves its background, weather, water
 * surface, rivers and lists of doors and windows. Init reads the node in a fixed order and answers
 * 0 on every path, so a reading that stops early shows only in the fields left unread. PostInit
 * then turns names of other scenarios into indices and starts the weather, and EnlazaAdicionales
 * joins the backgrounds of other scenarios to this one. The background is owned through
 * m_pFondoPropio, while m_pFondo is the alias most methods test before using it. For 3D scenarios
 * the geometry can come and go separately from the background object, tracked by m_bFondoCargado.
 */
#include "Juego/Mision/Escenario.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "EngineGrafico/Fondo3D.h"
#include "Juego/Mision/GestorEscenarios.h"
#include "Juego/Mision/Escenario_local.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mundo/EfectoAtmosferico.h"
#include "Juego/Mundo/MapaSectores.h"

namespace {

using lectura_escenario::Cadena;
using lectura_escenario::FaltaTag;

// The largest float, standing for "not given" in m_vPosGiro and for "no river found" in
// GetPuntoRio.
constexpr float kSinValor = 3.4028235e38f;

// Packs three 0 to 255 components into 16 bits as 5-6-5, the first on top: 255, 128, 64 gives
// 0xF800 + 0x0400 + 0x0008 = 0xFC08. A missing component counts as 0; a missing list answers false
// and leaves uColor as it was.
bool Color(const CMsb* p, uint32_t& uColor) {
  if (!p) return false;
  int32_t c[3] = {};
  for (int32_t j = 0; j < 3; ++j)
    if (const CMsb* e = p->GetIndexed(j)) c[j] = e->GetInt();
  uColor = uint32_t(((c[0] >> 3) << 11) | ((c[1] & 0xFC) << 3) | (c[2] >> 3)) & 0xFFFF;
  return true;
}

}  // namespace

CEscenario::CEscenario() {
  // The same defaults LeeSombrasYRios applies, so a scenario whose Init stops before that step
  // still has them.
  m_fAnguloSombra = 160.0f;
  m_fLongitudSombra = 0.5f;
}
CEscenario::~CEscenario() { Libera(); }

// The weather is stopped and ended before its object is freed, and the alias m_pFondo is cleared
// before the background it points to goes. The destructor calls this too, so a second run has to
// find null pointers.
void CEscenario::Libera() {
  if (m_pEfectoAtmosferico) m_pEfectoAtmosferico->ParaLluvia(), m_pEfectoAtmosferico->Fin();
  m_pEfectoAtmosferico.reset();
  m_pFondo = nullptr;
  m_pFondoPropio.reset();
  m_bInicializado = false;
}

// Rain wins when both flags are set. With atmospheric effects turned off in the preferences the
// object is still created and given to the background, only deactivated; without preferences it is
// active.
void CEscenario::CreaEfectoAtmosferico() {
  m_pEfectoAtmosferico.reset();
  if (!m_bNevando && !m_bLloviendo) return;
  m_pEfectoAtmosferico = std::make_unique<CEfectoAtmosferico>();
  m_pEfectoAtmosferico->Init(m_iIndice);
  m_pEfectoAtmosferico->SetModo(m_bLloviendo ? CEfectoAtmosferico::MODO_LLUVIA : CEfectoAtmosferico::MODO_NIEVE);
  if (!g_pPreferencias || g_pPreferencias->m_bEfectosAtmosfericos)
    m_pEfectoAtmosferico->Activa();
  else
    m_pEfectoAtmosferico->Desactiva();
  DaClimaAlFondo();
}

// The background marks itself raining or snowing from the weather and its renderers' weather
// layers read the weather's intensity and wind each tick.
void CEscenario::DaClimaAlFondo() {
  if (m_pFondo && m_pEfectoAtmosferico) m_pFondo->SetClima(m_pEfectoAtmosferico.get());
}

// m_sNombre keeps the whole name, while m_szNombre may be cut to its fixed size. Null becomes an
// empty name.
void CEscenario::SetNombre(const char* szNombre) {
  m_sNombre = szNombre ? szNombre : "";
  CopiaCortada(m_szNombre, sizeof(m_szNombre), m_sNombre.c_str());
}

// False when TIPO is missing or is neither 2D nor 3D, when FICHERO is missing, or when the
// background cannot be created. Init then stops reading.
bool CEscenario::LeeTipoYFondo(GestorEscenarios& gestor, const CMsb& n) {
  const CMsb* pTipo = n.GetTagged("TIPO");
  if (!pTipo) {
    FaltaTag("TIPO", "ERR: No he encontrado el tipo de escenario\n");
    return false;
  }
  const std::string tipo = Cadena(n, "TIPO", 255);
  if (IgualesSinCaso(tipo.c_str(), "2D")) m_iTipo = TIPO_2D;
  else if (IgualesSinCaso(tipo.c_str(), "3D")) m_iTipo = TIPO_3D;
  else return false;
  bool bError = false;
  if (!n.GetTagged("FICHERO")) {
    FaltaTag("FICHERO", "ERR: No he encontrado el fichero del escenario\n");
    // The failure is only noted here, so that the pivot position, the default position and camera
    // and the footstep flag are still read before answering false.
    bError = true;
  } else {
    m_sFichero = Cadena(n, "FICHERO", 259);
    const std::string agua = Cadena(n, "AGUA", 259);
    if (!agua.empty()) m_sAgua = m_sCarpeta + agua;
  }
  if (!bError) {
    const std::string sb = Cadena(n, "SUPERBITMAPS", 259);
    if (!sb.empty()) m_sSuperbitmaps = m_sCarpeta + sb;
  }
  // Read only when present, so that the kSinValor mark set by Init survives in a scenario without
  // POSGIRO.
  if (const CMsb* p = n.GetTagged("POSGIRO")) p->ToVector3(m_vPosGiro);
  n.GetVector3Def("XYZDEFECTO", m_vXYZDefecto, 0, 0, 0);
  m_iCamaraDefecto = n.GetIntDef("CAMARADEFECTO", 1);
  m_bPasosAmplios = n.GetBoolDef("SONIDOPASOSAMPLIO", false);
  if (bError) return false;
  const Preferencias* p = g_pPreferencias;
  // With dynamic loading preferred, the geometry of a 3D scenario is left for PreDibuja to load;
  // without preferences it is loaded at once.
  return CreaFondo(gestor, !(p && p->m_bCargaDinamicaEscenarios3D));
}

// Creates the background and publishes it in m_pFondo only after its initialisation has succeeded.
// A 2D background is complete from the start and marked as not unloadable, whereas a 3D one starts
// empty and may be unloaded. The light mode must already be decided, as it is handed over here.
bool CEscenario::CreaFondo(GestorEscenarios& gestor, bool bCargaGraficos) {
  m_pFondoPropio = std::make_unique<GEFondo3D>();
  const Preferencias* p = g_pPreferencias;
  if (m_iTipo == TIPO_2D) {
    const std::string ruta = m_sCarpeta + m_sFichero;
    const bool bMascaras = !(p && p->m_bCargaDinamicaMasksVol);
    if (m_pFondoPropio->Init(ruta.c_str(), m_iIndice, m_sAgua.empty() ? nullptr : m_sAgua.c_str(),
                             m_sSuperbitmaps.empty() ? nullptr : m_sSuperbitmaps.c_str(), gestor.GetFuenteBloques(),
                             bMascaras) != 0)
      return false;
    m_bFondoCargado = 1;
    m_bPuedeDescargar = false;
  } else {
    if (m_pFondoPropio->Init3D(5) != 0) return false;
    m_bFondoCargado = 0;
    m_bPuedeDescargar = true;
    // The result is not part of the answer: if the geometry fails to load, m_bFondoCargado stays 0
    // and PreDibuja tries again.
    if (bCargaGraficos) CargaGraficos();
  }
  m_pFondo = m_pFondoPropio.get();
  m_pFondo->m_iLuz = m_iModoLuz;
  if (m_iModoLuz != 0) m_pFondo->SetFiltro(gestor.GetFiltro());
  return true;
}

// Each entry needs MALLA and VISTA; the first one lacking either answers false, which ends Init
// before DaFondoAgua. A missing SPEED is accepted and means still water (0, 0).
bool CEscenario::LeeVelocidadesAgua(const CMsb& n) {
  m_aVelocidadesAgua.clear();
  const CMsb* l = n.GetTagged("SPEEDAGUA");
  for (int32_t i = 0; l && i < l->GetNumIndexed(); ++i) {
    const CMsb* e = l->GetIndexed(i);
    if (!e) continue;
    TVelocidadAgua v;
    if (!e->GetTagged("MALLA")) {
      FaltaTag("MALLA", "ERR: No he encontrado el nombre de la malla\n");
      return false;
    }
    v.sMalla = Cadena(*e, "MALLA", 259);
    if (!e->GetTagged("VISTA")) {
      FaltaTag("VISTA", "ERR: no hay .VISTA\n");
      return false;
    }
    v.iVista = e->GetIntDef("VISTA", 0);
    TVector2 vel{0, 0};
    if (const CMsb* p = e->GetTagged("SPEED")) p->ToVector2(vel);
    v.fX = vel.x, v.fY = vel.y;
    m_aVelocidadesAgua.push_back(std::move(v));
  }
  return true;
}

// Called late in Init because it hands over the speeds and the background colour as they stand at
// that moment, so both must have been read.
void CEscenario::DaFondoAgua() {
  if (!m_pFondo) return;
  for (const TVelocidadAgua& v : m_aVelocidadesAgua) m_pFondo->SetParametrosAgua(v.iVista, v.sMalla.c_str(), v.fX, v.fY);
  m_pFondo->m_uColorFondo = m_uColorFondo;
}

// Answers -1 without a background or a name, a value ConmutaPegote ignores, so the result can be
// passed on untested.
int32_t CEscenario::GetPegote(const char* szNombre) const {
  return m_pFondo && szNombre ? m_pFondo->m_Destrucciones.Busca(szNombre) : -1;
}

// m_aPegotesEncendidos holds each lit index once: lighting one twice activates it again in the
// background but adds no second entry, and putting out one that is not listed leaves the list
// alone.
void CEscenario::ConmutaPegote(int32_t iPegote, bool bEncendido) {
  if (iPegote < 0 || !m_pFondo) return;
  const auto it = std::find(m_aPegotesEncendidos.begin(), m_aPegotesEncendidos.end(), iPegote);
  if (bEncendido) {
    m_pFondo->m_Destrucciones.Activa(iPegote);
    if (it == m_aPegotesEncendidos.end()) m_aPegotesEncendidos.push_back(iPegote);
  } else {
    m_pFondo->m_Destrucciones.Desactiva(iPegote);
    if (it != m_aPegotesEncendidos.end()) m_aPegotesEncendidos.erase(it);
  }
}

void CEscenario::LeeColores(const CMsb& n) {
  Color(n.GetTagged("COLOR_FONDO"), m_uColorFondo);
  static constexpr const char* kVista[6] = {"COLORVISTAALEMANCERCA", "COLORVISTAALEMANLEJOS", "COLORVISTAALEMANRANGOFOCO",
                                            "COLORVISTAALIADOCERCA", "COLORVISTAALIADOLEJOS", "COLORVISTAALIADORANGOFOCO"};
  // The flag beside each colour tells a colour given as black from one that is missing.
  for (int32_t k = 0; k < 6; ++k) m_abColorVista[k] = Color(n.GetTagged(kVista[k]), m_auColorVista[k]);
  const std::string limite = Cadena(n, "LIMITE3D", 31);
  // Any other text, or none, leaves m_iLimite3D unchanged.
  if (IgualesSinCaso(limite.c_str(), "CASA")) m_iLimite3D = 1;
  else if (IgualesSinCaso(limite.c_str(), "NINGUNO")) m_iLimite3D = 0;
}

// CAMARASINC takes precedence over CAMARAS. Its entries are pairs whose second value falls back to
// INCLINACION: with INCLINACION 50, an entry holding only 30 becomes {30, 50}. Entries of CAMARAS
// have one value and all share INCLINACION.
void CEscenario::LeeCamaras(const CMsb& n) {
  const float fInc = n.GetFloatDef("INCLINACION", 40.0f);
  m_aCamaras.clear();
  if (const CMsb* l = n.GetTagged("CAMARASINC")) {
    for (int32_t i = 0; i < l->GetNumIndexed(); ++i) {
      const CMsb* e = l->GetIndexed(i);
      const CMsb* a = e ? e->GetIndexed(0) : nullptr;
      const CMsb* b = e ? e->GetIndexed(1) : nullptr;
      // A null entry is still added, as {0, fInc}, so that camera numbers keep matching the
      // positions in the list.
      m_aCamaras.push_back({a ? a->GetFloat() : 0.0f, b ? b->GetFloat() : fInc});
    }
  } else if (const CMsb* l2 = n.GetTagged("CAMARAS")) {
    for (int32_t i = 0; i < l2->GetNumIndexed(); ++i) m_aCamaras.push_back({l2->GetIndexed(i)->GetFloat(), fInc});
  }
}

void CEscenario::LeeBuceo(GestorEscenarios& gestor, const CMsb& n, const CMapaSectores* pMapa) {
  const CMsb* l = n.GetTagged("ZONASBUCEO");
  for (int32_t i = 0; l && i < l->GetNumIndexed(); ++i) {
    const CMsb* e = l->GetIndexed(i);
    if (!e) continue;
    TZonaBuceo z;
    z.iEscenario = m_iIndice;
    z.iZona = ZonaDelMapa(pMapa, Cadena(*e, "ZONA", 255).c_str());
    const std::string d = Cadena(*e, "DESTINO", 255);
    // A zone without DESTINO gets -1; otherwise the name is looked up right now, not in PostInit.
    z.iDestino = d.empty() ? -1 : gestor.GetIndice(d.c_str());
    m_aZonasBuceo.push_back(z);
  }
}

void CEscenario::LeeDestinosBuceo(GestorEscenarios& gestor, const CMsb& n) {
  const std::string d = Cadena(n, "DESTINOBUCEO", 259), s = Cadena(n, "DESTINOSALIDABUCEO", 259);
  m_iDestinoBuceo = d.empty() ? -1 : gestor.GetIndice(d.c_str());
  m_iSalidaBuceo = s.empty() ? -1 : gestor.GetIndice(s.c_str());
}

void CEscenario::LeeSombrasYRios(const CMsb& n) {
  // Reads up to k components and leaves those missing from the list at their previous value. Only
  // the low eight bits are kept, so 300 would be stored as 44.
  auto bytes = [&n](const char* szTag, uint8_t* p, int32_t k) {
    const CMsb* l = n.GetTagged(szTag);
    for (int32_t i = 0; l && i < k; ++i)
      if (const CMsb* e = l->GetIndexed(i)) p[i] = uint8_t(e->GetInt());
  };
  bytes("COLORBUBBLES", m_auColorBubbles, 6);
  bytes("COLORSOMBRA", m_auColorSombra, 3);
  bytes("COLORSOMBRAALTERNATIVO", m_auColorSombraAlternativo, 3);
  m_fAnguloSombra = n.GetFloatDef("ANGULOSOMBRA", 160.0f);
  m_fLongitudSombra = n.GetFloatDef("ELONGSOMBRA", 0.5f);
  m_aRios.clear();
  if (const CMsb* l = n.GetTagged("RIVER_LINES"))
    for (int32_t i = 0; i < l->GetNumIndexed(); ++i) {
      const CMsb* e = l->GetIndexed(i);
      const CMsb* pts = e ? e->GetTagged("POINTS") : nullptr;
      std::vector<TVector3> linea;
      for (int32_t k = 0; pts && k < pts->GetNumIndexed(); ++k) {
        TVector3 v{0, 0, 0};
        pts->GetIndexed(k)->ToVector3(v);
        linea.push_back(v);
      }
      // An entry without POINTS adds an empty line, which GetPuntoRio passes over because it holds
      // no segment.
      m_aRios.push_back(std::move(linea));
    }
}

// Projects pos on the segment in the horizontal plane and returns the distance, with the nearest
// point in x and y. Before the start or past the end, the distance is the three-dimensional one to
// that end; in between it is measured in plan, without the height.
float lectura_escenario::DistanciaASegmento(const TVector3& pos, const TVector3& p0, const TVector3& p1, float& x,
                                            float& y) {
  auto dist3 = [&pos](const TVector3& p) {
    const float dx = pos.x - p.x, dy = pos.y - p.y, dz = pos.z - p.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  };
  const float dx = p1.x - p0.x, dy = p1.y - p0.y;
  const float ox = pos.x - p0.x, oy = pos.y - p0.y;
  const float l2 = dx * dx + dy * dy;
  // A segment without length is its first point.
  const float t = l2 > 0 ? (ox * dx + oy * dy) / l2 : -1.0f;
  if (t < 0) return x = p0.x, y = p0.y, dist3(p0);
  if (t > 1) return x = p1.x, y = p1.y, dist3(p1);
  x = p0.x + t * dx, y = p0.y + t * dy;
  // The cross product divided by the length is the perpendicular distance. For a segment from (0,
  // 0) to (10, 0) and pos (4, 3), t is 40 / 100 = 0.4, the point is (4, 0) and the distance is 30
  // / 10 = 3.
  return std::fabs(ox * dy - oy * dx) / std::sqrt(l2);
}

// Without any segment it returns kSinValor and leaves x and y untouched, so the caller must look
// at the distance first. On a tie the earlier segment stays.
float CEscenario::GetPuntoRio(const TVector3& pos, float& x, float& y) const {
  float fMejor = kSinValor;
  for (const auto& linea : m_aRios)
    for (size_t i = 0; i + 1 < linea.size(); ++i) {
      float px, py;
      const float d = lectura_escenario::DistanciaASegmento(pos, linea[i], linea[i + 1], px, py);
      if (d < fMejor) fMejor = d, x = px, y = py;
    }
  return fMejor;
}

void CEscenario::LeePivotado(const CMsb& n) {
  const CMsb* p = n.GetTagged("PIVOTADO3D");
  m_bPivotado = p != nullptr;
  if (!p) return;
  const std::string tipo = Cadena(*p, "TIPO", 31);
  // Unlike the other type names, these are compared with exact case. An unknown one gives
  // PIVOTE_NINGUNO though m_bPivotado is still true.
  m_iTipoPivote = tipo == "TIENDE_A_POSGIRO" ? TIENDE_A_POSGIRO : tipo == "LIMITE_CIRCULAR" ? LIMITE_CIRCULAR : PIVOTE_NINGUNO;
  if (m_iTipoPivote == LIMITE_CIRCULAR) m_fRadioPivote = p->GetFloatDef("RADIO", 1.0f);
}

// The order matters: the light mode comes before the background that receives it, and the
// background before the water values given to it. Without a node only the index, the folder and
// the unset pivot position are filled in.
int32_t CEscenario::Init(GestorEscenarios& gestor, const CMsb* pNodo, const char* szCarpeta, int32_t iIndice) {
  m_iIndice = iIndice;
  m_sCarpeta = szCarpeta ? szCarpeta : "";
  m_vPosGiro = TVector3{kSinValor, kSinValor, kSinValor};
  if (!pNodo) return 0;
  const CMsb& n = *pNodo;
  m_fZoomBase = n.GetFloatDef("ZOOM_BASE", 1.0f);
  const int32_t m = gestor.GetModoVisual();
  // A flag of the node counts only under the matching visual mode of the manager. In mode 2, a
  // scenario with both NOCTURNO and VIRADO_SEPIA gets 2; in mode 1, one with only VIRADO_SEPIA
  // gets 0.
  m_iModoLuz = (n.GetBoolDef("NOCTURNO", false) && m == 1)       ? 1
               : (n.GetBoolDef("VIRADO_SEPIA", false) && m == 2) ? 2
               : (n.GetBoolDef("COLORIZE", false) && m == 3)     ? 3
                                                                  : 0;
  m_bFrio = n.GetBoolDef("FRIO", false);
  m_bNevando = n.GetBoolDef("NEVANDO", false);
  m_bLloviendo = n.GetBoolDef("LLOVIENDO", false);
  m_bPrismaticos = n.GetBoolDef("SEPUEDEMIRARCONPRISMATICOS", false);
  m_bParedesFinMundo = n.GetBoolDef("PAREDESSOLIDAS_FINALMUNDO", false);
  m_bParedesGolpeables = n.GetBoolDef("PAREDESSOLIDAS_GOLPEABLES", false);
  if (n.GetTagged("ZSUPERFICIE")) {
    // Type 1 is an absolute height and type 2 an offset over the sector's floor, as GetZSuperficie
    // applies them. ZSUPERFICIE wins if both tags are present.
    m_fZSuperficie = n.GetFloatDef("ZSUPERFICIE", 0), m_iTipoZSuperficie = 1;
  } else if (n.GetTagged("ZSUPERFICIESOBRESECTOR")) {
    m_fZSuperficie = n.GetFloatDef("ZSUPERFICIESOBRESECTOR", 0), m_iTipoZSuperficie = 2;
  } else {
    // The highest floor of the scenario's sector map (0 without one).
    const CMapaSectores* pMapa = gestor.GetMapaSectores(m_iIndice);
    m_fZSuperficie = pMapa ? pMapa->m_fZMax : 0.0f, m_iTipoZSuperficie = 1;
  }
  if (!LeeTipoYFondo(gestor, n)) return 0;
  LeeColores(n);
  LeeCamaras(n);
  CMapaSectores* pMapa = gestor.GetMapaSectores(m_iIndice);
  LeeBuceo(gestor, n, pMapa);
  bool bBien = LeeZonasSombra(n, pMapa);
  // The camera zones are read even when the shadow zones have failed; the failure is acted on only
  // after the next steps.
  LeeZonasCamara(n, pMapa);
  // A water speed or a contour without its view, or an unknown shadow zone, ends the reading here.
  bBien = bBien && LeeVelocidadesAgua(n);
  bBien = bBien && LeeContornos(n);
  if (!bBien) return 0;
  LeeAdicionales(gestor, n);
  LeeDestinosBuceo(gestor, n);
  CopiaCortada(m_szMusica, sizeof(m_szMusica), Cadena(n, "MUSICA", 31).c_str());
  LeeSombrasYRios(n);
  m_asResonantes.clear();
  if (const CMsb* l = n.GetTagged("ESCENARIOS_RESONANTES"))
    for (int32_t i = 0; i < l->GetNumIndexed(); ++i)
      if (const CMsb* e = l->GetIndexed(i)) {
        char sz[256] = {};
        e->GetString(sz, sizeof sz);
        m_asResonantes.emplace_back(sz);
      }
  LeeCorrientes(n, pMapa);
  DaFondoAgua();
  LeeScroll3D(n);
  LeePivotado(n);
  return 0;
}

// m_pScroll3D exists only for ANULADO_POR_ZOOM with at least one entry in ZOOMS, so code that
// finds it non-null can count on a non-empty list.
void CEscenario::LeeScroll3D(const CMsb& n) {
  m_pScroll3D.reset();
  const CMsb* p = n.GetTagged("SCROLL3D");
  if (!p || !IgualesSinCaso(Cadena(*p, "TIPO", 63).c_str(), "ANULADO_POR_ZOOM")) return;
  const CMsb* l = p->GetTagged("ZOOMS");
  if (!l || l->GetNumIndexed() == 0) {
    GLOG("ERROR: No se ha declarado Zooms para el ANULADO_POR_ZOOM del escenario %s\n", m_sNombre.c_str());
    return;
  }
  m_pScroll3D = std::make_unique<TScroll3D>();
  for (int32_t i = 0; i < l->GetNumIndexed(); ++i) {
    const CMsb* e = l->GetIndexed(i);
    m_pScroll3D->aZooms.push_back(e ? e->GetFloat() : 0.0f);
  }
}

// Resolves the names Init gathered in m_asResonantes and then discards them, so it goes once after
// each Init: a second call would find no names and leave m_aiResonantes empty. The weather is
// created here because it is given to the background, which Init has made by then.
void CEscenario::PostInit(GestorEscenarios& gestor) {
  m_aiResonantes.clear();
  for (const std::string& s : m_asResonantes) m_aiResonantes.push_back(gestor.GetIndice(s.c_str()));
  m_asResonantes.clear();
  CreaEfectoAtmosferico();
}

// Must run once the other scenarios have their backgrounds, since an entry whose scenario has none
// yet is skipped. The angle range is copied from the entry's record first, and the background
// receives the address of the element in m_aAdicionales itself.
void CEscenario::EnlazaAdicionales(GestorEscenarios& gestor) {
  if (!m_pFondo) return;
  for (TAdicional& a : m_aAdicionales) {
    GEFondo3D* pOtro = gestor.GetFondo(a.iEscenario);
    if (!pOtro || !a.pRegistro) continue;
    a.bActivo = a.pRegistro->bAngulos;
    a.uDesde = a.pRegistro->uDesde;
    a.uHasta = a.pRegistro->uHasta;
    m_pFondo->AnadeEscenaAdicional(pOtro, &a);
  }
}

// The sign of the cross product tells the side of the line from p0 to p1; the left side and the
// line itself are inside. With p0 (0, 0) and p1 (10, 0), the point (5, 3) gives 30 and passes,
// while (5, -3) gives -30 and does not. The height limits are inclusive, and a condition that is
// not enabled lets the point through.
bool CEscenario::TVisibilidadAdicional::ContienePunto(const TVector3& pos) const {
  if (bRecta) {
    const double cruz = double(p1.x - p0.x) * double(pos.y - p0.y) - double(p1.y - p0.y) * double(pos.x - p0.x);
    if (cruz < 0.0) return false;
  }
  return !bZetas || (pos.z >= fZMin && pos.z <= fZMax);
}

namespace {

// Null and repeated pointers are ignored, so one Quita is enough to take a unit out. The lists do
// not own their units.
void Anade(std::vector<CBicho*>& lista, CBicho* pBicho) {
  if (pBicho && std::find(lista.begin(), lista.end(), pBicho) == lista.end()) lista.push_back(pBicho);
}

void Quita(std::vector<CBicho*>& lista, CBicho* pBicho) {
  lista.erase(std::remove(lista.begin(), lista.end(), pBicho), lista.end());
}

}  // namespace

void CEscenario::AnadeVentana(CBicho* pBicho) { Anade(m_apVentanas, pBicho); }
void CEscenario::QuitaVentana(CBicho* pBicho) { Quita(m_apVentanas, pBicho); }
void CEscenario::AnadePuerta(CBicho* pBicho) { Anade(m_apPuertas, pBicho); }
void CEscenario::QuitaPuerta(CBicho* pBicho) { Quita(m_apPuertas, pBicho); }

// Works on m_pFondoPropio because CreaFondo calls it before m_pFondo is set. The loaded flag is
// raised only when the geometry load answers 0.
void CEscenario::CargaGraficos() {
  if (m_iTipo != TIPO_3D || !m_pFondoPropio) {
    GLOG("ERR: en la carga de datos graficos del GestorEscenarios, se ha intentado hacer de un tipo de escenario no valido.\n");
    return;
  }
  const std::string ruta = m_sCarpeta + m_sFichero;
  if (m_pFondoPropio->CargaGeometria(ruta.c_str()) == 0) m_bFondoCargado = 1;
}

// Loads on demand a 3D scenario whose geometry was deferred, unloaded or failed to load earlier.
void CEscenario::PreDibuja() {
  if (m_iTipo == TIPO_3D && !m_bFondoCargado) CargaGraficos();
}

void CEscenario::DescargaGraficos() {
  if (m_iTipo != TIPO_3D || !m_pFondoPropio) {
    GLOG("ERR: en la descarga de datos graficos del GestorEscenarios, se ha intentado hacer de un tipo de escenario no v\xe1lido.\n");
    return;
  }
  m_pFondoPropio->LiberaGeometria();
  // Only the geometry is gone; the background object remains, and the cleared flag makes the next
  // PreDibuja load it again.
  m_bFondoCargado = 0;
}

// With type 2, a sector floor of 120 and an offset of 30 give 150. Type 2 without a sector, or no
// type set, answers 1e8.
float CEscenario::GetZSuperficie(float fSueloSector, bool bHaySector) const {
  if (m_iTipoZSuperficie == 1) return m_fZSuperficie;
  if (m_iTipoZSuperficie == 2 && bHaySector) return fSueloSector + m_fZSuperficie;
  return 1e8f;
}
