/*
 * Builds a cable from its entry, links it to its neighbours, keeps the units hanging on it and
 * works out positions along it. Init reads the nodes and stores the link names as text; PostInit
 * or PostCarga turns those names into pointers through g_pMundo, so the units and cables they name
 * must be findable by then. Hanging units are held through references that read null once the unit
 * is destroyed. The position queries work in the horizontal plane and leave z to AlturaEnPunto.
 * Spark entities live in the scenario's scene, so releasing them needs the scenario index still
 * set.
 */
#include "Juego/Geometria/Cable.h"

#include <cmath>
#include <cstring>
#include <string>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/EfectosParticulas.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Impacto.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/GrabaCarga.h"
#include "Utils/Geometria.h"

namespace {

// The order is fixed: ResuelveNombres picks each link by its place here, 0 and 1 as cables, 2 to 5
// as units.
constexpr const char* kEnlaces[CCable::NUM_ENLACES] = {"CABLE_INICIO", "CABLE_FIN",    "VENTANAINICIO",
                                                       "VENTANAFINAL", "POSTE_INICIO", "POSTE_FIN"};

// Passes the name through AsignaToken, as Init does with the cable's own token, so both take the
// same form. Null gives an empty name, which resolves to no link.
std::string Nombre(const char* sz) {
  char szToken[32] = {};
  if (sz) AsignaToken(szToken, sz);
  return szToken;
}

float Dist2(float ax, float ay, float bx, float by) { return (ax - bx) * (ax - bx) + (ay - by) * (ay - by); }

CBicho* BuscaBicho(const char* sz) {
  if (!sz[0] || !g_pMundo) return nullptr;
  return dynamic_cast<CBicho*>(g_pMundo->GetBicho(sz, true));
}

CCable* BuscaCable(const char* sz) {
  if (!sz[0] || !g_pMundo) return nullptr;
  return dynamic_cast<CCable*>(g_pMundo->GetCable(sz));
}

}  // namespace

// ---- Reading ----

bool CCable::LeeNodos(const CMsb* pNodos) {
  const int32_t n = pNodos ? pNodos->GetNumIndexed() : 0;
  if (n < 2) {
    GLOG("ERR: un Cable no tiene NODOS o tiene menos de 2.\n");
    return false;
  }
  CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(m_iEscenario) : nullptr;
  m_Nodos.assign(static_cast<size_t>(n), TNodo{});
  for (int32_t i = 0; i < n; ++i) {
    const CMsb* pNodo = pNodos->GetIndexed(i);
    if (!pNodo) {
      m_Nodos.clear();
      return false;
    }
    TNodo& nodo = m_Nodos[static_cast<size_t>(i)];
    TVector3 v;
    pNodo->GetVector3Def("POS", v, 0, 0, 0);
    nodo.x = v.x;
    nodo.y = v.y;
    nodo.z = v.z;
    nodo.pSector = pMapa ? pMapa->GetSector2D(v.x, v.y) : nullptr;
    nodo.fAltura = pNodo->GetFloatDef("ALTURA", 0.0f);
    // The position is stored just above, so node 0 measures against itself and gets 0.
    nodo.fDist2Inicio = Dist2(v.x, v.y, m_Nodos[0].x, m_Nodos[0].y);
    if (i > 0) {
      // A span's length is kept in the node where it starts, so it is filled in when the next node
      // is read.
      TNodo& previo = m_Nodos[static_cast<size_t>(i - 1)];
      previo.fLongitudTramo = std::sqrt(Dist2(v.x, v.y, previo.x, previo.y));
    }
  }
  return true;
}

int32_t CCable::Init(const CMsb* pEntrada) {
  Libera();
  char szEsc[32];
  if (pEntrada)
    pEntrada->GetStringDef("ESC", szEsc, sizeof szEsc, "Desconocido");
  else
    std::strcpy(szEsc, "Desconocido");
  m_iEscenario = g_pMundo ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
  bool bOk = m_iEscenario >= 0;
  if (!bOk) GLOG("ERR: Cable con un escenario desconocido (%s)\n", szEsc);
  if (bOk) bOk = LeeNodos(pEntrada ? pEntrada->GetTagged("NODOS") : nullptr);
  if (bOk) {
    char szToken[64];
    pEntrada->GetStringDef("TOKEN", szToken, sizeof szToken, "Desconocido");
    AsignaToken(m_szToken, szToken);
    // With three or more nodes the value stays at the 0 set by Libera, and AlturaEnPunto then
    // applies no sag.
    if (m_Nodos.size() == 2) m_fElasticidad = pEntrada->GetFloatDef("ELASTICIDAD", 0.0f);
    m_bPintadoDinamico = pEntrada->GetIntDef("PINTADODINAMICO", 0) != 0;
    m_bElectrificable = pEntrada->GetBoolDef("ELECTRIFICABLE", false);
    m_bElectrificado = pEntrada->GetBoolDef("ELECTRIFICADO", false);
    const TNodo &a = m_Nodos.front(), &b = m_Nodos.back();
    // The straight horizontal distance between the end nodes, not the sum of the spans: nodes
    // (0,0), (100,0) and (100,100) give about 141, not 200.
    m_fLongitud = std::sqrt(Dist2(a.x, a.y, b.x, b.y));
    m_Pendientes.clear();
    m_iNumColgadosLeidos = 0;
    for (const char* szClave : kEnlaces) {
      char sz[64];
      pEntrada->GetStringDef(szClave, sz, sizeof sz, "");
      m_Pendientes.push_back(Nombre(sz));
    }
    m_bValido = 1;
  }
  CreaChispas();
  return m_bValido ? 0 : 1;
}

// These members are defined here because the header only declares the effect class, and unique_ptr
// needs the full type to delete it.
CCable::TChispa::TChispa() = default;
CCable::TChispa::~TChispa() = default;
CCable::TChispa::TChispa(TChispa&&) noexcept = default;
CCable::TChispa& CCable::TChispa::operator=(TChispa&&) noexcept = default;

CCable::CCable() = default;
CCable::~CCable() { Libera(); }

// Looked up on each call and not cached, so a scene that has gone reads as null instead of leaving
// a stale pointer.
GEFondo3D* CCable::Escena() const { return g_pMundo ? g_pMundo->GetFondo(m_iEscenario) : nullptr; }

void CCable::CreaChispas() {
  CreaHuecosChispas();
  m_Aleatorio.SeedFromString(m_szToken);
  // A remainder of 0 to 20 starts the countdown between 5 and 25.
  m_iCuentaAtras = m_Aleatorio.NextRandom() % 21 + 5;
}

void CCable::CreaHuecosChispas() {
  LiberaChispas();
  // About one slot per 45.7 units: a length of 500 gives 10.94, cut to 10, while 30 gives 0.66,
  // cut to 0 and raised to 1.
  int32_t n = static_cast<int32_t>(m_fLongitud * 0.021881837f);
  if (n < 1) n = 1;
  m_Chispas.resize(static_cast<size_t>(n));
  if (GEFondo3D* pEscena = Escena())
    for (TChispa& c : m_Chispas) {
      GEEntidadVisual* e = pEscena->CreaEntidad(&pEscena->m_lBichos);
      if (!e) continue;
      e->m_Volumen.SetCilindro(RADIO_CHISPA, ALTURA_CHISPA);
      e->m_auDatosEntidad[4] = static_cast<uint32_t>(m_iEscenario);
      e->SetOculta(true);
      c.pEntidad = e;
    }
  m_iChispasActivas = 0;
  m_iSiguienteChispa = 0;
}

void CCable::ResuelveNombres() {
  const size_t nColgados = static_cast<size_t>(m_iNumColgadosLeidos);
  // The hanging units' names come first and the six links after them. A shorter list, such as the
  // empty one left by an earlier call, returns here and keeps the links already resolved.
  if (m_Pendientes.size() < nColgados + NUM_ENLACES) {
    m_Pendientes.clear();
    return;
  }
  for (size_t i = 0; i < nColgados; ++i)
    if (CBicho* p = BuscaBicho(m_Pendientes[i].c_str())) {
      // Units are put back directly and not through Cuelga, so an electrified cable gives them no
      // impact here.
      auto ref = std::make_unique<CRefSegura<CBicho>>();
      ref->Set(p, p->m_ListaRefs);
      m_Colgados.push_back(std::move(ref));
    }
  const auto enlace = [&](int k) { return m_Pendientes[nColgados + static_cast<size_t>(k)].c_str(); };
  m_pCableInicio = BuscaCable(enlace(0));
  if (m_pCableInicio && !m_Nodos.empty() && !m_pCableInicio->m_Nodos.empty()) {
    const TNodo &p = m_Nodos.front(), &a = m_pCableInicio->m_Nodos.front(), &b = m_pCableInicio->m_Nodos.back();
    // True when this cable's first node is nearer to the neighbour's first node than to its last.
    // From (0,0), a neighbour running from (10,0) to (100,0) compares 10000 > 100, so it is
    // entered at its start. A tie gives false.
    m_bInicioConInicio = Dist2(p.x, p.y, b.x, b.y) > Dist2(p.x, p.y, a.x, a.y);
  }
  m_pCableFin = BuscaCable(enlace(1));
  if (m_pCableFin && !m_Nodos.empty() && !m_pCableFin->m_Nodos.empty()) {
    const TNodo &p = m_Nodos.back(), &a = m_pCableFin->m_Nodos.front(), &b = m_pCableFin->m_Nodos.back();
    m_bFinConInicio = Dist2(p.x, p.y, b.x, b.y) > Dist2(p.x, p.y, a.x, a.y);
  }
  m_pVentanaInicio = BuscaBicho(enlace(2));
  m_pVentanaFinal = BuscaBicho(enlace(3));
  m_pPosteInicio = BuscaBicho(enlace(4));
  m_pPosteFin = BuscaBicho(enlace(5));
  m_Pendientes.clear();
  m_iNumColgadosLeidos = 0;
}

void CCable::PostInit() {
  ResuelveNombres();
  CreaChispas();
}

// The spark slots are not saved: without them an electrified cable would never spark again.
void CCable::PostCarga() {
  ResuelveNombres();
  CreaHuecosChispas();
}

void CCable::QuitaEfecto(TChispa& c) {
  // The visual goes first: it points at the effect.
  if (c.pEntidad) {
    c.pEntidad->SetVisual(nullptr, 0);
    c.pEntidad->SetOculta(true);
  }
  c.pEfecto.reset();
}

void CCable::LiberaChispas() {
  GEFondo3D* pEscena = Escena();
  for (TChispa& c : m_Chispas) {
    // An entity its scene already dropped (a scene that was reset, or is gone) is not touched.
    if (c.pEntidad && !(pEscena && pEscena->m_lBichos.Busca(c.pEntidad))) c.pEntidad = nullptr;
    QuitaEfecto(c);
    // An entity that is still set was found in pEscena's list, so pEscena cannot be null here.
    if (c.pEntidad) DestruyeEntidadVisual(&pEscena->m_lBichos, c.pEntidad);
    c.pEntidad = nullptr;
  }
  m_Chispas.clear();
}

void CCable::Libera() {
  m_Pendientes.clear();
  m_Nodos.clear();
  // Must come before m_iEscenario is reset below, because Escena finds the scene through that
  // index.
  LiberaChispas();
  m_Colgados.clear();
  m_bValido = 0;
  m_iNumColgadosLeidos = 0;
  m_pVentanaInicio = m_pVentanaFinal = m_pPosteInicio = m_pPosteFin = nullptr;
  m_pCableInicio = m_pCableFin = nullptr;
  m_szToken[0] = '\0';
  m_bElectrificable = m_bElectrificado = m_bInicioConInicio = m_bFinConInicio = m_bPintadoDinamico = 0;
  m_iEscenario = -1;
  m_fLongitud = m_fFlechaExtra = m_fElasticidad = 0;
  m_iChispasActivas = m_iSiguienteChispa = m_iCuentaAtras = 0;
}

// ---- Hanging units ----

bool CCable::MotorPermite(const CBicho* pBicho) const {
  // Only a walking unit's motor (motor kind 0) hangs from a cable.
  return pBicho && pBicho->m_pMotor && pBicho->m_pMotor->m_iTipoMotor == 0;
}

int32_t CCable::GetNumColgados() const {
  int32_t n = 0;
  // A destroyed unit leaves a null entry until Descuelga passes over it, so the vector's size can
  // exceed this count.
  for (const auto& r : m_Colgados)
    if (r->Get()) ++n;
  return n;
}

void CCable::Impacta(CBicho* pBicho) {
  TImpacto impacto;
  impacto.InitDeTabla(TImpacto::TIPO_MORTAL);
  // The message points at the local impact, so its contents are valid only during the
  // RecibeMensaje call.
  TMensajeImpacto m{nullptr, nullptr, &impacto, pBicho->m_Pos.vPos.x, pBicho->m_Pos.vPos.y, pBicho->m_Pos.vPos.z,
                    pBicho->m_Pos.pSector, 0};
  pBicho->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
}

bool CCable::Cuelga(CBicho* pBicho) {
  if (!MotorPermite(pBicho)) return false;
  auto ref = std::make_unique<CRefSegura<CBicho>>();
  ref->Set(pBicho, pBicho->m_ListaRefs);
  m_Colgados.push_back(std::move(ref));
  // The unit is already listed when the impact arrives, so a Descuelga made while handling it
  // finds the entry.
  if (m_bElectrificado) Impacta(pBicho);
  return true;
}

bool CCable::Descuelga(CBicho* pBicho) {
  // Call this while the unit still has its walking motor; with another one it is not looked for.
  if (!MotorPermite(pBicho)) return false;
  for (size_t i = 0; i < m_Colgados.size();) {
    CBicho* p = m_Colgados[i]->Get();
    // Erasing moves the next entry into place i, so i does not advance. With null, A, B and A to
    // remove, the null goes first, then A is found at the same index and B is never visited.
    if (!p || p == pBicho) {
      m_Colgados.erase(m_Colgados.begin() + static_cast<std::ptrdiff_t>(i));
      if (p) return true;
      continue;
    }
    ++i;
  }
  return false;
}

// Calling it on a cable that is already live strikes every hanging unit again.
void CCable::Electrifica() {
  if (!m_bElectrificable) return;
  m_bElectrificado = 1;
  for (size_t i = 0; i < m_Colgados.size(); ++i)
    if (CBicho* p = m_Colgados[i]->Get()) Impacta(p);
}

// ---- Geometry ----

float CCable::DistanciaHorizontal2(const TVector3& p, const TNodo& n) const { return Dist2(p.x, p.y, n.x, n.y); }

// Interpolates between the ends of one span, then subtracts the sag. With L 200, end heights 100
// and 200, elasticity 40, nobody hanging and a point 50 from the first node, the line gives 125,
// the sag takes 15 and the result is 110, or 60 for a hanging unit. With fewer than two nodes z is
// left as it was.
void CCable::AlturaEnPunto(TVector3& v, bool bColgado) const {
  if (m_Nodos.size() < 2) return;
  const float d2 = DistanciaHorizontal2(v, m_Nodos.front());
  // A point farther out than every node uses the last span.
  size_t i = m_Nodos.size() - 1;
  for (size_t k = 0; k < m_Nodos.size(); ++k)
    if (m_Nodos[k].fDist2Inicio >= d2) {
      i = k;
      break;
    }
  // Node 0 matches only when the point lies on it; the first span then serves, since there is no
  // node before it.
  if (i == 0) i = 1;
  const TNodo &a = m_Nodos[i - 1], &b = m_Nodos[i];
  const float L = a.fLongitudTramo;
  const float da2 = DistanciaHorizontal2(v, a), db2 = DistanciaHorizontal2(v, b);
  const float ha = a.z + a.fAltura, hb = b.z + b.fAltura;
  // A zero-length span is a point: its height is its first node's.
  float h = L > 0.0f ? ha + std::sqrt(da2) / L * (hb - ha) : ha;
  if (m_fElasticidad > 0.0f && L > 0.0f) {
    // Runs from 0 at a node to 1 in mid-span. Measuring from the nearer end makes the curve
    // symmetric, and the drop peaks at half of elasticity plus extra.
    const float g = std::sqrt(da2 < db2 ? da2 : db2) / (L * 0.5f);
    const float extra = GetNumColgados() > 0 ? m_fFlechaExtra : 0.0f;
    h -= (m_fElasticidad + extra) * 0.5f * (2.0f * g - g * g);
  }
  v.z = bColgado ? h - ALTURA_COLGADO : h;
}

// Picks the span by the same rule as AlturaEnPunto. With nodes at 0, 100 and 200, a point at 150
// stops at node 2 and gives span 1; one at 250 passes them all and also gives 1. Fewer than two
// nodes give 0.
int32_t CCable::TramoDePunto(const TVector3& v) const {
  const int32_t n = GetNumNodos();
  if (n < 2) return 0;
  const float d2 = DistanciaHorizontal2(v, m_Nodos.front());
  for (int32_t i = 0; i < n; ++i)
    if (m_Nodos[static_cast<size_t>(i)].fDist2Inicio >= d2) return i == 0 ? 0 : i - 1;
  return n - 2;
}

bool CCable::PuntoAgarre(const CBicho* pBicho, TVector3& vPos, CSector*& pSector, const TVector3& vRef) const {
  if (!pBicho || m_Nodos.size() < 2) return false;
  // The crossing is sought on the straight line between the end nodes; intermediate nodes affect
  // only the height.
  const TNodo &a = m_Nodos.front(), &b = m_Nodos.back();
  const TVector2 p{a.x, a.y}, d{b.x - a.x, b.y - a.y};
  const TVector2 c{pBicho->m_Pos.vPos.x, pBicho->m_Pos.vPos.y};
  float t1 = 0, t2 = 0;
  const int32_t n = InterseccionSegmentoCirculo(p, d, c, 324.0f, t1, t2);
  const auto dentro = [](float t) { return t >= 0.0f && t <= 1.0f; };
  // A negative t means no crossing within the cable, as valid ones run from 0 at the first node to
  // 1 at the last.
  float t = -1.0f;
  if (n >= 1 && dentro(t1)) t = t1;
  if (n >= 2 && dentro(t2)) {
    // With two valid crossings, the one nearer vRef wins and a tie goes to t2. On a cable from
    // (0,0) to (100,0) with t at 0.2 and 0.6, a reference at (70,0) picks 0.6, so x is 60.
    const auto d2 = [&](float s) { return Dist2(p.x + s * d.x, p.y + s * d.y, vRef.x, vRef.y); };
    if (t < 0.0f || d2(t2) <= d2(t)) t = t2;
  }
  if (t < 0.0f) return false;
  vPos = {p.x + t * d.x, p.y + t * d.y, 0.0f};
  pSector = BuscaSectorRecorriendo(c, {vPos.x, vPos.y}, pBicho->m_Pos.pSector);
  AlturaEnPunto(vPos, true);
  return true;
}

bool CCable::PuntoExtremo(const CBicho* pBicho, TVector3& vPos, CSector*& pSector) const {
  if (!pBicho || m_Nodos.size() < 2 || (pBicho != m_pVentanaInicio && pBicho != m_pVentanaFinal)) return false;
  const TNodo &a = m_Nodos.front(), &b = m_Nodos.back();
  float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  // The length includes the slope, so a steep cable gives a shorter horizontal step: a run of 30
  // with a rise of 40 has length 50 and moves 7.2, not 12. With coinciding ends the step is 0.
  const float l = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (l > 0.0f) {
    dx *= 12.0f / l;
    dy *= 12.0f / l;
  }
  // The step points into the cable from either end. A unit set as both windows counts as the
  // start.
  const float s = pBicho == m_pVentanaInicio ? 1.0f : -1.0f;
  const TVector3& u = pBicho->m_Pos.vPos;
  vPos = {u.x + s * dx, u.y + s * dy, 0.0f};
  pSector = BuscaSectorRecorriendo({u.x, u.y}, {vPos.x, vPos.y}, pBicho->m_Pos.pSector);
  AlturaEnPunto(vPos, true);
  return true;
}

// Each unit is measured on the cable its own motor names, so the two may differ. True when B is
// farther from its cable's last node than A is from its cable's first: on one cable from (0,0) to
// (100,0), A at 20 and B at 50 compare 2500 > 400. A unit without a cable gives false.
bool CCable::ComparaColgados(const CBicho* pA, const CBicho* pB) {
  const CCable* ca = pA && pA->m_pMotor ? pA->m_pMotor->GetCable() : nullptr;
  const CCable* cb = pB && pB->m_pMotor ? pB->m_pMotor->GetCable() : nullptr;
  if (!ca || !cb || ca->m_Nodos.empty() || cb->m_Nodos.empty()) return false;
  return cb->DistanciaHorizontal2(pB->m_Pos.vPos, cb->m_Nodos.back()) >
         ca->DistanciaHorizontal2(pA->m_Pos.vPos, ca->m_Nodos.front());
}
