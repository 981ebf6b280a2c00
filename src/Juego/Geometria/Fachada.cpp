/*
 * Builds building facades from script entries and answers geometric and cursor queries about them.
 * Init reads the outline, connections, elements and rectangles, and the facade's map turns world
 * points into facade coordinates. PostInit then ties what needs other units and facades, and
 * EnlazaMapasConexiones, which uses what PostInit leaves in both neighbours, works out the shift
 * between their maps. After a load, PostCarga finds the pointers again and rebuilds the list of
 * units. The geometry rests on one vertex order: base left, base right, top right, intermediate
 * points, top left.
 */
#include "Juego/Geometria/Fachada.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/Camara.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Mundo/InfoValla.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/Geometria.h"

namespace {

constexpr uint32_t k90 = 0x40000000u;

CBicho* BuscaBicho(const char* sz, bool bInforma) {
  // Null without a world, and also when the name belongs to something that is not a CBicho.
  return g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(sz, bInforma)) : nullptr;
}

Fachada* BuscaFachada(int32_t iId) { return g_pMundo ? dynamic_cast<Fachada*>(g_pMundo->GetFachada(iId)) : nullptr; }

std::string Texto(const CMsb* p, int32_t n = 101) {
  std::vector<char> sz(static_cast<size_t>(n), '\0');
  if (p) p->GetString(sz.data(), n);
  return sz.data();
}

}  // namespace

// ---- Life cycle ----

void Fachada::Suelta() {
  // Unlike Limpia, this keeps the identity, flags and derived geometry.
  if (m_bOk) Libera();
  m_bOk = 0;
  m_Pendientes.clear();
}

void Fachada::Libera() {
  // An emptied facade can still be queried, which is why the base getters test for fewer than two
  // vertices.
  m_Vertices.clear();
  m_ConexionesIzq.clear();
  m_ConexionesDer.clear();
  m_pMapa.reset();
  m_Elementos.clear();
  m_BichosEnFachada.clear();
}

void Fachada::Limpia() {
  // Init has to start from here: the readers append to the lists and add bits to the flags, so
  // leftovers would mix with the new entry.
  Libera();
  m_Pendientes.clear();
  m_bOk = 0;
  m_uFlags = 0;
  m_iId = 0;
  m_iGrupo = -1;
  m_iEscenario = -1;
  m_vCentro = {0, 0, 0};
  m_vNormalFuera = m_vNormalDentro = {0, 0};
  m_aAnguloFuera = m_aAnguloDentro = 0;
  m_iPasada = 0;
  m_bFlag = m_bZonaSelCrece = m_bPequenia = 0;
}

// ---- Reading ----

void Fachada::CalculaDerivados() {
  // Needs non-empty vertices and distinct base points, as it divides by both the count and the
  // base length. LeeGeometria refuses coincident points before calling.
  const size_t n = m_Vertices.size();
  TVector3 c{0, 0, 0};
  for (const TVector3& v : m_Vertices) {
    c.x += v.x;
    c.y += v.y;
    c.z += v.z;
  }
  const float fn = static_cast<float>(n);
  m_vCentro = {c.x / fn, c.y / fn, c.z / fn};
  const TVector3 &l = m_Vertices[0], &r = m_Vertices[1];
  const float dx = r.x - l.x, dy = r.y - l.y, dz = r.z - l.z;
  const float L = std::sqrt(dx * dx + dy * dy + dz * dz);
  // The length is three-dimensional, so on a sloping base these normals are shorter than 1: from
  // (0, 0, 0) to (3, 0, 4) the outward one is (0, -0.6). GetNormalFuera2D normalises it again.
  m_vNormalFuera = {dy / L, -dx / L};
  m_vNormalDentro = {-dy / L, dx / L};
  // Radians to binary angle, half a turn being 2^31. A base running along +y gives about
  // 0x40000000, so outside is about 0 and inside about half a turn.
  const uint32_t a = det::wrap_angle(det::atan2(dy, dx) * 2147483648.0 * 0.31830987732601135);
  m_aAnguloFuera = a - k90;
  m_aAnguloDentro = a + k90;
}

bool Fachada::LeeGeometria(const CMsb& n) {
  const CMsb* pIzq = n.GetTagged("LADOIZQ");
  const CMsb* pDer = n.GetTagged("LADODER");
  const CMsb* pBase = n.GetTagged("BASE");
  if (!pIzq || !pDer || !pBase) return false;
  const float hl = pIzq->GetFloatDef("ALTURAREAL", 0.0f), hr = pDer->GetFloatDef("ALTURAREAL", 0.0f);
  const CMsb* pInter = n.GetTagged("PUNTOS_INTERMEDIOS");
  const int32_t nInter = pInter ? pInter->GetNumIndexed() : 0;
  // With two intermediate points there are six vertices: 0 and 1 the base, 2 top right, 3 and 4
  // the intermediate ones, 5 top left. The full size is set at once, so the references l and r
  // stay valid while the rest is filled.
  m_Vertices.assign(static_cast<size_t>(4 + nInter), TVector3{0, 0, 0});
  TVector3 &l = m_Vertices[0], &r = m_Vertices[1];
  pBase->GetVector3Def("BASEIZQ", l, 0, 0, 0);
  pBase->GetVector3Def("BASEDER", r, 0, 0, 0);
  m_Vertices.back() = {l.x, l.y, l.z + hl};
  m_Vertices[2] = {r.x, r.y, r.z + hr};
  for (int32_t k = 0; k < nInter; ++k)
    if (const CMsb* p = pInter->GetIndexed(k)) p->ToVector3(m_Vertices[static_cast<size_t>(3 + k)]);
  const float dx = r.x - l.x, dy = r.y - l.y, dz = r.z - l.z;
  // Coincident base points give no direction: the facade is refused.
  if (dx * dx + dy * dy + dz * dz <= 0.0f) return false;
  CalculaDerivados();
  return true;
}

bool Fachada::LeeConexiones(const CMsb& n) {
  for (auto [szLado, pLista] : {std::pair{"LADOIZQ", &m_ConexionesIzq}, std::pair{"LADODER", &m_ConexionesDer}}) {
    // The side's node is used without a test because LeeGeometria has already refused an entry
    // lacking either side; the two must run in that order.
    const CMsb* pCon = n.GetTagged(szLado)->GetTagged("CONEXIONES");
    for (int32_t i = 0, k = pCon ? pCon->GetNumIndexed() : 0; i < k; ++i) {
      TConexion c;
      // Only the neighbour's id is kept here, as that facade may not have been read yet. PostInit
      // looks it up.
      if (const CMsb* p = pCon->GetIndexed(i)) c.iIdVecina = p->GetIntDef("FACHADA", -1);
      pLista->push_back(c);
    }
  }
  return true;
}

bool Fachada::LeeElementos(const CMsb& n) {
  const CMsb* pLista = n.GetTagged("ELEMENTOS_SOBRE_FACHADA");
  for (int32_t i = 0, k = pLista ? pLista->GetNumIndexed() : 0; i < k; ++i) {
    const CMsb* p = pLista->GetIndexed(i);
    if (!p) continue;
    char szElem[101], szTipo[101];
    p->GetStringDef("ELEMENTO", szElem, sizeof szElem, "");
    p->GetStringDef("TIPO", szTipo, sizeof szTipo, "");
    TElemento e;
    // Top edges start at vertex 2, so they are stored counting from 0: ARISTA 3 becomes 1, the
    // edge from vertex 3 to vertex 4. A missing ARISTA gives -2, which matches no top edge.
    e.iArista = p->GetIntDef("ARISTA", 0) - 2;
    bool bOk = true;
    if (std::strcmp(szTipo, "VALLA") == 0) {
      e.iTipo = ELEM_VALLA;
      e.pValla = BuscaBicho(szElem, true);
      bOk = e.pValla != nullptr;
    } else if (std::strcmp(szTipo, "CANALON") == 0) {
      e.iTipo = ELEM_CANALON;
      e.pCable = g_pMundo ? dynamic_cast<CCable*>(g_pMundo->GetCable(szElem)) : nullptr;
      bOk = e.pCable != nullptr;
    } else if (std::strcmp(szTipo, "SALIDA") == 0) {
      e.iTipo = ELEM_SALIDA;
    } else {
      bOk = false;
    }
    // One element of unknown type, or one whose fence or cable doesn't exist, rejects the list and
    // with it the facade, so those objects must be created before Init runs.
    if (!bOk) {
      m_Elementos.clear();
      return false;
    }
    m_Elementos.push_back(e);
  }
  return true;
}

void Fachada::LeeFlags(const CMsb& n) {
  m_bZonaSelCrece = n.GetBoolDef("ZONASELCRECE", false);
  m_bPequenia = n.GetBoolDef("FACHADAPEQUENIA", false);
  static constexpr std::pair<const char*, uint32_t> kFlags[] = {
      {"BASE_INACCESIBLE", BASE_INACCESIBLE}, {"ESCALABLE", ESCALABLE}, {"CRAMPEABLE", CRAMPEABLE}};
  const CMsb* pFlags = n.GetTagged("FLAGS");
  for (int32_t i = 0, k = pFlags ? pFlags->GetNumIndexed() : 0; i < k; ++i) {
    const std::string s = Texto(pFlags->GetIndexed(i));
    for (const auto& [sz, u] : kFlags)
      if (s == sz) m_uFlags |= u;
  }
}

bool Fachada::LeeRectangulos(const CMsb& n) {
  const CMsb* pLista = n.GetTagged("RECTANGULOS");
  if (!pLista) return false;
  bool bOk = true;
  for (int32_t i = 0, k = pLista->GetNumIndexed(); i < k; ++i) {
    const CMsb* p = pLista->GetIndexed(i);
    if (!p) continue;
    TVector3 a, b;
    p->GetVector3Def("SUPERIOR_IZQUIERDA", a, 0, 0, 0);
    p->GetVector3Def("INFERIOR_DERECHA", b, 0, 0, 0);
    const bool bBajo = p->GetBoolDef("BAJO", false);
    std::vector<CBicho*> encontrados;
    std::vector<std::string> perdidos;
    bool bPuerta = false;
    const CMsb* pNombres = p->GetTagged("BICHOS_ASOCIADOS");
    for (int32_t j = 0, m = pNombres ? pNombres->GetNumIndexed() : 0; j < m; ++j) {
      const std::string s = Texto(pNombres->GetIndexed(j));
      // Searched without reporting, since a unit may simply not exist yet; PostInit repeats the
      // search and reports.
      if (CBicho* pB = BuscaBicho(s.c_str(), false)) {
        encontrados.push_back(pB);
        bPuerta = bPuerta || pB->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA;
      } else {
        perdidos.push_back(s);
      }
    }
    // One rectangle per entry; the names found now are tied now, the missing ones in PostInit.
    const int32_t iRect = bPuerta  ? m_pMapa->AnadeRectanguloPuerta(a, b)
                          : bBajo ? m_pMapa->AnadeRectanguloBajo(a, b)
                                  : m_pMapa->AnadeRectangulo(a, b);
    bOk = iRect >= 0 && m_pMapa->AnadeBichosARectangulo(iRect, encontrados);
    for (std::string& s : perdidos) m_Pendientes.push_back({std::move(s), iRect});
  }
  return bOk;
}

int32_t Fachada::Init(const CMsb* pEntrada) {
  Limpia();
  if (!pEntrada) return 1;
  const CMsb& n = *pEntrada;
  m_iId = n.GetIntDef("ID", 0);
  char szEsc[101];
  n.GetStringDef("ESC", szEsc, sizeof szEsc, "");
  if (!szEsc[0]) return 1;
  m_iEscenario = g_pMundo ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
  if (m_iEscenario < 0) {
    GLOG("ERR: Fachada con Id %d con un escenario desconocido\n", m_iId);
    return 1;
  }
  // Set before the parts are read and withdrawn if one fails. The other methods take it as the
  // sign that the facade is usable.
  m_bOk = 1;
  if (!LeeGeometria(n) || !LeeConexiones(n) || !LeeElementos(n)) {
    m_bOk = 0;
    ASSERTGLOG(m_bOk, "Fachada :%d con puntos o conexiones erroneas\n", m_iId);
    return 1;
  }
  LeeFlags(n);
  // The map receives this facade once its vertices and normals are in place.
  m_pMapa = std::make_unique<FachadaMap>();
  if (m_pMapa->Init(this) != 0 || !LeeRectangulos(n)) m_bOk = 0;
  return m_bOk ? 0 : 1;
}

// ---- After every unit and facade exists ----

void Fachada::GeometriaConexion(TConexion& c, bool bIzquierda) {
  c.pVecina = BuscaFachada(c.iIdVecina);
  // With no usable neighbour the connection's points keep their earlier values.
  if (!c.pVecina || !c.pVecina->m_bOk) return;
  const Fachada& N = *c.pVecina;
  const TVector3 &v0 = m_Vertices[0], &v1 = m_Vertices[1], &v2 = m_Vertices[2], &vn = m_Vertices.back();
  // The shared stretch is the overlap of two side edges: the higher base and the lower top. Our
  // left side from 0 to 300 against a neighbour's right side from 50 to 250 gives 50 to 250. Our
  // left meets its right, hence its vertices 1 and 2, and the other way round below.
  if (bIzquierda) {
    c.vInferior = {v0.x, v0.y, std::max(v0.z, N.m_Vertices[1].z)};
    c.vSuperior = {vn.x, vn.y, std::min(vn.z, N.m_Vertices[2].z)};
  } else {
    c.vInferior = {v1.x, v1.y, std::max(v1.z, N.m_Vertices[0].z)};
    c.vSuperior = {v2.x, v2.y, std::min(v2.z, N.m_Vertices.back().z)};
  }
  m_pMapa->DistanciaABase(c.vInferior, c.uInf, c.vInf);
  m_pMapa->DistanciaABase(c.vSuperior, c.uSup, c.vSup);
  c.pVuelta = nullptr;
  // pVuelta points into the neighbour's own list, so that list must not grow or be cleared while
  // the pointer is in use. If several entries carry our id, the last one stays.
  for (TConexion& v : bIzquierda ? c.pVecina->m_ConexionesDer : c.pVecina->m_ConexionesIzq)
    if (v.iIdVecina == m_iId) c.pVuelta = &v;
}

void Fachada::PostInit() {
  if (!m_bOk) return;
  for (const TPendiente& p : m_Pendientes) {
    CBicho* pB = BuscaBicho(p.sNombre.c_str(), true);
    if (pB)
      m_pMapa->AnadeBichoARectangulo(p.iRectangulo, pB);
    else
      GLOG("ERR: El bicho %s de la fachada no ha sido encontrado\n", p.sNombre.c_str());
  }
  m_Pendientes.clear();
  // Reads the neighbours' vertices, so their Init must have finished before this runs.
  for (TConexion& c : m_ConexionesIzq) GeometriaConexion(c, true);
  for (TConexion& c : m_ConexionesDer) GeometriaConexion(c, false);
  // The map takes its rectangles and bands, then its windows learn which facade they lie on.
  if (m_pMapa->Compila() != 0) GLOG("ERR: Fachada %d: sin memoria para compilar su mapa\n", m_iId);
  m_pMapa->AvisaVentanas();
  // Every fence of the facade learns it.
  for (const TElemento& e : m_Elementos) {
    // The type is tested before the cast because m_pInfoEspecial is read as fence data only on the
    // strength of that tag.
    if (e.iTipo != ELEM_VALLA || !e.pValla || e.pValla->m_eTipoInfoEspecial != INFO_ESPECIAL_VALLA) continue;
    auto* pInfo = static_cast<TInfoValla*>(e.pValla->m_pInfoEspecial);
    if (!pInfo) continue;
    // A fence claimed by two facades is reported, and the later one keeps it.
    if (pInfo->pFachada && pInfo->pFachada != this)
      GLOG("ERR: La valla %s ya tiene asociada la fachada %d. Asociada Actual %d\n", e.pValla->m_szToken,
           pInfo->pFachada->GetId(), m_iId);
    pInfo->pFachada = this;
  }
}

void Fachada::EnlazaMapasConexiones() {
  if (!m_bOk) return;
  for (int iLado = 0; iLado < 2; ++iLado) {
    const bool bIzq = iLado == 0;
    for (TConexion& c : bIzq ? m_ConexionesIzq : m_ConexionesDer) {
      Fachada* N = c.pVecina;
      if (!N || !N->m_bOk) continue;
      c.pVuelta = nullptr;
      for (TConexion& v : bIzq ? N->m_ConexionesDer : N->m_ConexionesIzq)
        if (v.iIdVecina == m_iId) c.pVuelta = &v;
      // A link declared on one side only has no return entry to measure from, so its du and dv are
      // left alone.
      if (!c.pVuelta) {
        GLOG("ERR: La fachada contigua (%d) no tiene ligadura con la actual (%d) por la %s\n", N->m_iId, m_iId,
             bIzq ? "Izquierda" : "Derecha");
        continue;
      }
      // du is the u of a right base corner: our own towards a right neighbour, the neighbour's
      // negated towards a left one. A corner at u = 300 gives 300 in one direction and -300 coming
      // back.
      float u = 0, v = 0;
      if (bIzq) {
        N->m_pMapa->DistanciaABase(N->m_Vertices[1], u, v);
        c.du = -u;
      } else {
        m_pMapa->DistanciaABase(m_Vertices[1], u, v);
        c.du = u;
      }
      // Goes through the shared lower point. With our left base at 10, the neighbour's at 30 and
      // the shared point at 30, it is (30 - 30) + (30 - 10) = 20.
      c.dv = (N->m_Vertices[0].z - c.pVuelta->vInferior.z) + (c.vInferior.z - m_Vertices[0].z);
    }
  }
}

void Fachada::PostCarga() {
  ResuelveConexiones();
  // The list is rebuilt from the units' own m_pFachada, so those pointers must be restored before
  // this call.
  m_BichosEnFachada.clear();
  if (!g_pMundo) return;
  const auto& l = g_pMundo->m_lBichos.m_Lista;
  for (auto* n = l.Primero(); n; n = l.Siguiente(n))
    if (auto* b = dynamic_cast<CBicho*>(n->m_Elemento); b && b->m_pFachada == this) AnadeBichoAsociado(b);
}

void Fachada::ResuelveConexiones() {
  // Restores pVecina alone; pVuelta is set again by EnlazaMapasConexiones.
  for (auto* l : {&m_ConexionesIzq, &m_ConexionesDer})
    for (TConexion& c : *l) c.pVecina = BuscaFachada(c.iIdVecina);
  if (m_pMapa) m_pMapa->SetFachada(this);
}

void Fachada::MarcaGrupo(int32_t iGrupo, int32_t iPasada) {
  // Spreads the group through the connections with an explicit stack, so a long row of facades
  // can't exhaust the call stack. Each neighbour is stamped with the pass when pushed, which stops
  // loops; iPasada must therefore differ from the stamps already there, including the initial 0.
  // Unusable facades pass the group on without taking it.
  std::vector<Fachada*> pila{this};
  while (!pila.empty()) {
    Fachada* f = pila.back();
    pila.pop_back();
    if (f->m_bOk) f->m_iGrupo = iGrupo;
    for (auto* l : {&f->m_ConexionesIzq, &f->m_ConexionesDer})
      for (TConexion& c : *l) {
        Fachada* N = c.pVecina ? c.pVecina : BuscaFachada(c.iIdVecina);
        if (!N || N->m_iPasada == iPasada) continue;
        N->m_iPasada = iPasada;
        pila.push_back(N);
      }
  }
}

// ---- Units on the facade ----

int32_t Fachada::AnadeBichoAsociado(CBicho* pBicho) {
  if (!pBicho) return 1;
  // A unit already listed is not added twice, and the call still succeeds. The unit's m_pFachada
  // is left to the caller.
  if (std::find(m_BichosEnFachada.begin(), m_BichosEnFachada.end(), pBicho) == m_BichosEnFachada.end())
    m_BichosEnFachada.push_back(pBicho);
  return 0;
}

int32_t Fachada::QuitaBichoAsociado(CBicho* pBicho) {
  // The unit must still point here, so call this before changing its m_pFachada.
  if (!pBicho || pBicho->m_pFachada != this) return 1;
  const auto it = std::find(m_BichosEnFachada.begin(), m_BichosEnFachada.end(), pBicho);
  if (it == m_BichosEnFachada.end()) return 1;
  m_BichosEnFachada.erase(it);
  return 0;
}

// ---- Geometry ----

void Fachada::GetPuntosBase(TVector3* pIzq, TVector3* pDer) const {
  if (m_Vertices.size() < 2) return;
  if (pIzq) *pIzq = m_Vertices[0];
  if (pDer) *pDer = m_Vertices[1];
}

void Fachada::GetPuntosBase2D(TVector2* pIzq, TVector2* pDer) const {
  if (m_Vertices.size() < 2) return;
  if (pIzq) *pIzq = {m_Vertices[0].x, m_Vertices[0].y};
  if (pDer) *pDer = {m_Vertices[1].x, m_Vertices[1].y};
}

void Fachada::GetDireccionBase(TVector3& v) const {
  if (m_Vertices.size() < 2) return;
  v = {m_Vertices[1].x - m_Vertices[0].x, m_Vertices[1].y - m_Vertices[0].y, m_Vertices[1].z - m_Vertices[0].z};
}

float Fachada::GetAlturaBase(float t) const {
  // t runs from 0 at the left to 1 at the right and is not clamped: bases at 100 and 140 with t =
  // 0.25 give 110.
  return m_Vertices.size() < 2 ? 0.0f : m_Vertices[0].z + (m_Vertices[1].z - m_Vertices[0].z) * t;
}

TVector2 Fachada::GetNormalFuera2D() const {
  const float l = std::sqrt(m_vNormalFuera.x * m_vNormalFuera.x + m_vNormalFuera.y * m_vNormalFuera.y);
  return l > 0.0f ? TVector2{m_vNormalFuera.x / l, m_vNormalFuera.y / l} : TVector2{0, 0};
}

void Fachada::PuntoDelante(const TVector3& p, TVector3& out) const {
  const TVector2 n = GetNormalFuera2D();
  out = {p.x + 12.0f * n.x, p.y + 12.0f * n.y, p.z};
}

void Fachada::ProyectaPunto(const TVector3& p, TVector3& out, bool bDelante) const {
  float u = 0, v = 0;
  if (m_pMapa) m_pMapa->DistanciaABase(p, u, v);
  // If there is no map or it can't fit u, the fallback is the point itself, or 12 units out along
  // the normal when bDelante is set.
  if (m_pMapa && m_pMapa->AjustaAIntervalo(u)) {
    if (bDelante) m_pMapa->AMundo(u, v, out);
    else m_pMapa->AMundoEnFachada(u, v, out);
    return;
  }
  if (bDelante) PuntoDelante(p, out);
  else out = p;
}

bool Fachada::PuntoEnFachada(const TVector3* p) const { return p && m_pMapa && m_pMapa->PuntoEnCara(*p); }

int32_t Fachada::PosicionEnMapa(const CBicho* pBicho, float& u, float& v) const {
  if (!pBicho || !m_pMapa) return 1;
  m_pMapa->DistanciaABase(pBicho->m_Pos.vPos, u, v);
  return 0;
}

namespace {
// The view ray's ground track: from the point at height +100 to the one at -100.
void RayoVista(const TVectorI2& punto, const GECamara& camara, TVector2& a, TVector2& b) {
  const TPunto2F s{float(punto.x), float(punto.y)};
  const TVector3 p1 = camara.PantallaAMundo(s, 100.0f), p2 = camara.PantallaAMundo(s, -100.0f);
  a = {p1.x, p1.y}, b = {p2.x, p2.y};
}
}  // namespace

int32_t Fachada::TipoElementoArriba(const TVectorI2& punto, const GECamara& camara) const {
  if (m_Elementos.empty()) return 0;
  TVector2 a, b;
  RayoVista(punto, camara, a, b);
  const int32_t n = GetNumVertices();
  // Starting at 2 leaves out the base and the right side, and stopping at the last pair leaves out
  // the left side. The first edge crossed decides, even when it carries no element.
  for (int32_t i = 2; i + 1 < n; ++i) {
    const TVector3 &v0 = m_Vertices[size_t(i)], &v1 = m_Vertices[size_t(i + 1)];
    float u = 0, t = 0;
    if (!CorteSegmentos2D({v0.x, v0.y}, {v1.x, v1.y}, a, b, u, t, nullptr)) continue;
    const TElemento* e = BuscaElementoArista(i - 2);
    return e ? e->iTipo : 0;
  }
  return 0;
}

const Fachada::TElemento* Fachada::ElementoBajoCursor(const TVectorI2& punto, const GECamara& camara,
                                                      TVector3& vCruce) const {
  if (m_Elementos.empty()) return nullptr;
  TVector2 a, b;
  RayoVista(punto, camara, a, b);
  return ElementoEnCruce(a, b, true, vCruce);
}

bool Fachada::HaySalidaArriba(const TVectorI2& punto, const GECamara& camara) const {
  return TipoElementoArriba(punto, camara) == ELEM_SALIDA;
}

bool Fachada::HayVallaArriba(const TVectorI2& punto, const GECamara& camara) const {
  return TipoElementoArriba(punto, camara) == ELEM_VALLA;
}

bool Fachada::PuntoBaseBajoCursor(const TVectorI2& punto, const GECamara& camara, TVector3* pSalida) const {
  if (m_Vertices.size() < 2 || !m_pMapa) return false;
  TVector2 a, b, izq, der, cruce{0, 0};
  RayoVista(punto, camara, a, b);
  GetPuntosBase2D(&izq, &der);
  // The -1 makes parallel lines, which leave u unwritten, fail the range test below.
  float u = -1, t = 0;
  // The ray's own parameter may lie beyond its ends: a high click meets the base line below -100.
  CorteSegmentos2D(izq, der, a, b, u, t, &cruce);
  if (!(u >= 0.0f && u <= 1.0f)) return false;
  // Height falls evenly along the ray from 100 to -100, so t = 0.25 is at 50.
  const TVector3 sonda{cruce.x, cruce.y, 100.0f - t * 200.0f};
  if (!m_pMapa->PuntoEnCara(sonda)) return false;
  if (pSalida) *pSalida = sonda;
  return true;
}

bool Fachada::SondaBase(const TVectorI2& punto, const GECamara& camara, TVector3& vSonda, float& u) const {
  if (m_Vertices.size() < 2) return false;
  TVector2 a, b, izq, der, cruce{0, 0};
  RayoVista(punto, camara, a, b);
  GetPuntosBase2D(&izq, &der);
  // The outputs stay untouched only when the lines are parallel.
  float t = 0;
  // NaN marks "not written", as any real u is a possible answer here. Beyond an end the probe
  // becomes that base corner, while u is returned unclamped.
  u = std::numeric_limits<float>::quiet_NaN();
  CorteSegmentos2D(izq, der, a, b, u, t, &cruce);
  if (std::isnan(u)) return false;
  if (u < 0.0f)
    vSonda = m_Vertices[0];
  else if (u > 1.0f)
    vSonda = m_Vertices[1];
  else
    vSonda = {cruce.x, cruce.y, 100.0f - t * 200.0f};
  return true;
}

const Fachada::TElemento* Fachada::BuscaElementoArista(int32_t iArista) const {
  const TElemento* r = nullptr;
  for (const TElemento& e : m_Elementos)
    if (e.iArista == iArista) r = &e;
  return r;
}

const Fachada::TElemento* Fachada::BuscaElementoBicho(const void* p) const {
  const TElemento* r = nullptr;
  for (const TElemento& e : m_Elementos)
    if (p && (static_cast<const void*>(e.pValla) == p || static_cast<const void*>(e.pCable) == p)) r = &e;
  return r;
}

const Fachada::TConexion* Fachada::GetConexionIzq(int32_t i) const {
  return i >= 0 && i < GetNumConexionesIzq() ? &m_ConexionesIzq[static_cast<size_t>(i)] : nullptr;
}

const Fachada::TConexion* Fachada::GetConexionDer(int32_t i) const {
  return i >= 0 && i < GetNumConexionesDer() ? &m_ConexionesDer[static_cast<size_t>(i)] : nullptr;
}

bool Fachada::EsVecinaDerecha(const Fachada* p) const {
  if (!m_bOk || !p) return false;
  // Compared by id, so it also answers before the neighbour pointers are resolved.
  for (const TConexion& c : m_ConexionesDer)
    if (c.iIdVecina == p->m_iId) return true;
  return false;
}

bool Fachada::EsConexion(const Fachada* p) const {
  if (!m_bOk || !p) return false;
  // Goes through the left connections alone; right neighbours are answered by EsVecinaDerecha.
  for (const TConexion& c : m_ConexionesIzq)
    if (c.iIdVecina == p->m_iId) return true;
  return false;
}
