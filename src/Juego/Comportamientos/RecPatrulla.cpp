// STAND-IN(subsystem 19): see RecPatrulla.h.
#include "Juego/Comportamientos/RecPatrulla.h"

#include <array>
#include <cstring>
#include <string_view>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/LeePosicion.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"
#include "Utils/ServiciosGrabacarga.h"

namespace {

constexpr std::array<const char*, 6> kTipos = {"PINGPONG", "LOOP", "JUMP", "EXIT", "STOPPED", "TOTAL_STOPPED"};
constexpr std::array<const char*, 13> kVerbos = {"",        "IR_A_PUNTO", "AGACHARSE",     "LEVANTARSE",
                                                 "ENCORVARSE", "ARRODILLARSE", "ESPERAR",   "ENCARARSE",
                                                 "IR_A_TRANSFER", "BUCEAR",   "EMERGER",      "LANZAR_TRIGGER",
                                                 "ENLAZAR_CON_RUTA"};
constexpr std::array<const char*, 4> kModos = {"ANDANDO", "CORRIENDO", "AGACHADO", "ENCORVADO"};
// The smallest saved route (no waypoints) and waypoint (an action without data).
constexpr size_t kMinRuta = 62;
constexpr size_t kMinEscala = 21;

int32_t LeeModo(const CMsb* p) {
  char sz[32];
  p->GetStringDef("MODO", sz, sizeof sz, "");
  for (size_t i = 0; i < kModos.size(); ++i)
    if (IgualesSinCaso(sz, kModos[i])) return int32_t(i);
  GLOG("ERR: Modo %s de no reconocido en una escala, se utilizar\xE1 ANDANDO.\n", sz);
  return ME_ANDANDO;
}

// One waypoint node: [keyword, parameters]. False when the node is missing.
bool LeeEscala(const CMsb* pNodo, float fVelRuta, TEscalaPatrulla& e) {
  e = {};
  if (!pNodo) {
    GLOG("ERR: el MSB de punto de escala de una ruta est\xE1 vac\xEDo.\n");
    GLOG("ERR: Se ha creado una escala nula por error de datos.\n");
    return false;
  }
  const CMsb* pVerbo = pNodo->GetIndexed(0);
  if (!pVerbo) {
    GLOG("ERR: Se ha creado una escala nula por error de datos.\n");
    return false;
  }
  char sz[32];
  pVerbo->GetString(sz, sizeof sz);
  const CMsb* p = pNodo->GetIndexed(1);
  int32_t v = VE_NULA;
  for (size_t i = 1; i < kVerbos.size(); ++i)
    if (IgualesSinCaso(sz, kVerbos[i])) v = int32_t(i);
  const bool bSinParametros = v == VE_AGACHARSE || v == VE_LEVANTARSE || v == VE_ENCORVARSE ||
                              v == VE_ARRODILLARSE || v == VE_BUCEAR || v == VE_EMERGER;
  if (v == VE_NULA || (!bSinParametros && !p)) {
    GLOG("ERR: Se ha creado una escala nula por error de datos.\n");
    return true;
  }
  e.eVerbo = v;
  switch (v) {
    case VE_IR_A_PUNTO: {
      // Without a scenario (ESC) the point has no sector.
      TDescriptorPos pos{{0, 0, 0}, nullptr};
      if (p->GetTagged("ESC")) LeePosicion(p, &pos, true, "RECPATRULLA", false);
      p->GetVector3Def("XYZ", e.vPos, 0, 0, 0);
      e.pSector = pos.pSector;
      e.fVel = p->GetFloatDef("VEL", 0.0f);
      if (e.fVel == 0.0f) e.fVel = fVelRuta;
      e.eModo = LeeModo(p);
      break;
    }
    case VE_ESPERAR: e.iTiempo = p->GetIntDef("TIEMPO", 0); break;
    case VE_ENCARARSE: e.aAngulo = det::angle_from_degrees(p->GetFloatDef("ANGULO", 0.0f)); break;
    case VE_IR_A_TRANSFER:
      e.fVel = p->GetFloatDef("VEL", 0.0f);
      if (e.fVel == 0.0f) e.fVel = fVelRuta;
      e.eModo = LeeModo(p);
      break;
    case VE_LANZAR_TRIGGER: {
      char szEvento[32];
      p->GetStringDef("TRIGGER", szEvento, sizeof szEvento, "");
      e.iEvento = CRecPatrulla::Clave(szEvento);
      break;
    }
    case VE_ENLAZAR_CON_RUTA: p->GetStringDef("RUTA", e.szRuta, sizeof e.szRuta, ""); break;
    default: break;
  }
  return true;
}

bool LeeRuta(const CMsb* pNodo, CRuta& r) {
  r = {};
  pNodo->GetStringDef("NOMBRE", r.szNombre, sizeof r.szNombre, "----RUTA SIN NOMBRE---");
  if (std::strlen(r.szNombre) == 4) {
    r.bTieneClave = true;
    r.iClave = CRecPatrulla::Clave(r.szNombre);
  }
  char szTipo[32];
  pNodo->GetStringDef("TIPO", szTipo, sizeof szTipo, "PINGPONG");
  r.eTipo = -1;
  for (size_t i = 0; i < kTipos.size(); ++i)
    if (std::strcmp(szTipo, kTipos[i]) == 0) r.eTipo = int32_t(i);
  if (r.eTipo < 0) {
    GLOG("ERR: tipo: %s de la ruta: %s es incorrecto\n", szTipo, r.szNombre);
    r.eTipo = CRecPatrulla::PINGPONG;
  }
  r.fVel = pNodo->GetFloatDef("VEL", 1.5f);
  const CMsb* pEscalas = pNodo->GetTagged("ESCALAS");
  const int32_t n = pEscalas ? pEscalas->GetNumIndexed() : 0;
  if (pEscalas && r.eTipo == CRecPatrulla::TOTAL_STOPPED)
    GLOG("ERR: Una ruta TOTAL_STOPPED no puede tener escalas. ruta: %s\n", r.szNombre);
  if (n < 1 && r.eTipo != CRecPatrulla::TOTAL_STOPPED)
    GLOG("ERR: Hay una ruta que no tiene escalas. ruta: %s\n", r.szNombre);
  if (n < 1) {
    GLOG("ERR: La Ruta %s se ha creado sin escalas. \n", r.szNombre);
    return false;
  }
  r.escalas.resize(size_t(n));
  bool bBien = true, bAcciones = false;
  for (int32_t i = 0; i < n; ++i) {
    bBien = LeeEscala(pEscalas->GetIndexed(i), r.fVel, r.escalas[size_t(i)]) && bBien;
    bAcciones = bAcciones || r.escalas[size_t(i)].eVerbo != VE_NULA;
  }
  return bBien && bAcciones;
}

}  // namespace

int32_t CRuta::Init(const CMsb* pNodo) {
  if (!pNodo) return 1;
  return LeeRuta(pNodo, *this) ? 0 : 1;
}

bool CRuta::TieneAcciones() const {
  for (const TEscalaPatrulla& e : escalas)
    if (e.eVerbo != VE_NULA) return true;
  return false;
}

int32_t CRecPatrulla::Clave(const char* sz) {
  uint32_t u = 0;
  for (int i = 0; i < 4 && sz[i]; ++i) u = (u << 8) | uint32_t(int32_t(static_cast<signed char>(sz[i])) & 0xFF);
  return int32_t(u);
}

int32_t CRecPatrulla::Init(const CMsb* pNodo) {
  Libera();
  if (!pNodo) return 1;
  char szDefecto[32];
  pNodo->GetStringDef("RUTA_POR_DEFECTO", szDefecto, sizeof szDefecto, "");
  const CMsb* pRutas = pNodo->GetTagged("RUTAS");
  const int32_t n = pRutas ? pRutas->GetNumIndexed() : 0;
  if (n < 1) {
    GLOG("ERR: un RECPATRULLA no tiene RUTAS o tiene 0.\n");
    return 1;
  }
  m_Rutas.resize(size_t(n));
  for (int32_t i = 0; i < n; ++i) {
    const CMsb* p = pRutas->GetIndexed(i);
    if (!p || !LeeRuta(p, m_Rutas[size_t(i)])) {
      Libera();
      return 1;
    }
    if (m_iPorDefecto < 0 && IgualesSinCaso(m_Rutas[size_t(i)].szNombre, szDefecto)) m_iPorDefecto = i;
  }
  if (m_iPorDefecto < 0) m_iPorDefecto = 0;
  Selecciona(m_iPorDefecto);
  return 0;
}

void CRecPatrulla::Libera() {
  m_Rutas.clear();
  m_iPorDefecto = -1;
  m_bRutaBanco = 0;
  Selecciona(nullptr);
}

int32_t CRecPatrulla::NumEscalas() const {
  const CRuta* r = Ruta();
  return r ? int32_t(r->escalas.size()) : 0;
}

int32_t CRecPatrulla::PosRutaPorDefecto() {
  if (m_iPorDefecto < 0) return 1;
  Selecciona(m_iPorDefecto);
  m_bRutaBanco = 0;
  return 0;
}

int32_t CRecPatrulla::AvanzaEscala() {
  const CRuta* r = Ruta();
  if (!r) return AV_PARADA;
  const int32_t n = int32_t(r->escalas.size());
  if (m_iEscala == n && r->eTipo == STOPPED) return AV_PARADA;
  m_iEscala += m_iSentido;
  if (m_iEscala < 0) m_iEscala = 1, m_iSentido = 1;
  if (m_iEscala != n) return AV_ESCALA;
  switch (r->eTipo) {
    case PINGPONG:
      m_iEscala = n - 2 < 0 ? 0 : n - 2;
      m_iSentido = -1;
      return AV_ESCALA;
    case LOOP: m_iEscala = 0; return AV_ESCALA;
    case JUMP: m_iEscala = 0; return AV_SALTO;
    case EXIT: return AV_SALIDA;
    case STOPPED: return AV_PARADA;
    default: return AV_ESCALA;
  }
}

void CRecPatrulla::InvierteSentido() {
  const CRuta* r = Ruta();
  if (!r) return;
  m_iEscala -= m_iSentido;
  m_iSentido = -m_iSentido;
  const int32_t n = int32_t(r->escalas.size());
  if (m_iEscala > n - 1) m_iEscala = n - 1;
  if (m_iEscala < 0) m_iEscala = 0;
}

const TEscalaPatrulla* CRecPatrulla::GetEscala() {
  const CRuta* r = Ruta();
  if (!r || m_iEscala < 0) return nullptr;
  if (m_iEscala >= int32_t(r->escalas.size())) {
    GLOG("ERR: Se ha intentado pedir a una ruta un n\xFAmero de escala mayor que la cantidad de escalas que tiene.\n");
    return nullptr;
  }
  return &r->escalas[size_t(m_iEscala)];
}

int32_t CRecPatrulla::SeleccionaRutaPorNombre(const char* szNombre) {
  for (size_t i = 0; i < m_Rutas.size(); ++i) {
    if (std::strcmp(m_Rutas[i].szNombre, szNombre) != 0) continue;
    if (&m_Rutas[i] == m_pRuta) return 1;
    Selecciona(int32_t(i));
    return 0;
  }
  return 1;
}

int32_t CRecPatrulla::SeleccionaRutaPorClave(int32_t iClave) {
  for (size_t i = 0; i < m_Rutas.size(); ++i) {
    if (!m_Rutas[i].bTieneClave || m_Rutas[i].iClave != iClave || &m_Rutas[i] == m_pRuta) continue;
    Selecciona(int32_t(i));
    return 0;
  }
  return 1;
}

// Only a route from outside the set is marked as a bank route: a load looks it up in the bank.
void CRecPatrulla::SetRuta(CRuta* pRuta) {
  Selecciona(pRuta);
  const bool bPropia = !m_Rutas.empty() && pRuta >= m_Rutas.data() && pRuta < m_Rutas.data() + m_Rutas.size();
  m_bRutaBanco = bPropia ? 0 : 1;
}

bool CRecPatrulla::RutaTieneAcciones() const { return m_pRuta && m_pRuta->TieneAcciones(); }

const char* CRecPatrulla::NombreRuta() const {
  const CRuta* r = Ruta();
  return r ? r->szNombre : nullptr;
}

void CRecPatrulla::GetPosicion(int32_t* piEscala, int32_t* piSentido) const {
  *piEscala = m_iEscala;
  *piSentido = m_iSentido;
}

int32_t CRecPatrulla::SetPosicion(int32_t iEscala, int32_t iSentido) {
  if ((iSentido != 1 && iSentido != -1) || iEscala < -1 || iEscala > NumEscalas()) return 1;
  m_iEscala = iEscala;
  m_iSentido = iSentido;
  return 0;
}

int32_t CRecPatrulla::BuscaNombre(const char* sz) const {
  int32_t iUltima = -1;
  for (size_t i = 0; i < m_Rutas.size(); ++i)
    if (IgualesSinCaso(m_Rutas[i].szNombre, sz)) iUltima = int32_t(i);
  return iUltima;
}

namespace {

bool Nombre32(CCampoGrabacarga& c, char (&sz)[32]) {
  c.Bytes(sz, 32);
  if (!c.Bien()) return false;
  if (!c.Graba() && !std::memchr(sz, 0, 32)) {
    GLOG("ERR: RecPatrulla: nombre sin terminar\n");
    return false;
  }
  return true;
}

bool GrabaCargaEscala(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream, TEscalaPatrulla& e) {
  int32_t v = e.eVerbo;
  c.I32(v);
  uint32_t uHay = 1;
  c.U32(uHay);
  if (!c.Bien()) return false;
  if (!bGraba && (v < VE_NULA || v > VE_ENLAZAR_CON_RUTA || !uHay)) {
    GLOG("ERR: RecPatrulla: escala de tipo %d sin accion\n", v);
    return false;
  }
  e.eVerbo = v;
  c.I32(v);
  if (!c.Bien() || v != e.eVerbo) return false;
  switch (e.eVerbo) {
    case VE_IR_A_PUNTO: {
      c.I32(e.eModo);
      TDescriptorPos pos{e.vPos, e.pSector};
      if (!c.Bien() || GrabaCargaPosicion(bGraba, &pos, pStream) != 0) return false;
      e.vPos = pos.vPos;
      e.pSector = pos.pSector;
      int32_t iEscenario = -1;
      c.I32(iEscenario);
      c.F32(e.fVel);
      break;
    }
    case VE_ESPERAR: c.I32(e.iTiempo); break;
    case VE_ENCARARSE: c.U32(e.aAngulo); break;
    case VE_IR_A_TRANSFER: {
      c.I32(e.eModo);
      c.F32(e.fVel);
      char szIda[32] = {}, szVuelta[32] = {};
      if (!Nombre32(c, szIda) || !Nombre32(c, szVuelta)) return false;
      break;
    }
    case VE_LANZAR_TRIGGER: c.I32(e.iEvento); break;
    case VE_ENLAZAR_CON_RUTA: return Nombre32(c, e.szRuta);
    default: break;
  }
  return c.Bien();
}

}  // namespace

int32_t CRuta::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  if (!bGraba) *this = CRuta{};
  if (CRecPatrulla::GrabaCargaRutaRegistro(c, bGraba, pStream, *this)) return 0;
  if (!bGraba) *this = CRuta{};
  return 1;
}

bool CRecPatrulla::GrabaCargaRutaRegistro(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream, CRuta& r) {
  uint8_t byIni = 1;
  c.Byte(byIni);
  if (!c.Bien() || (!bGraba && !byIni)) return false;
  if (!c.Etiqueta("CRUT", false)) return false;
  int32_t n = int32_t(r.escalas.size());
  c.I32(r.eTipo);
  c.I32(n);
  c.F32(r.fVel);
  if (!Nombre32(c, r.szNombre)) return false;
  c.Bool(r.bTieneClave);
  c.I32(r.iClave);
  uint32_t uHay = n > 0 ? 1u : 0u;
  c.U32(uHay);
  if (!c.Bien()) return false;
  if (!bGraba && (r.eTipo < PINGPONG || r.eTipo > TOTAL_STOPPED || n < 0 || uint64_t(n) * kMinEscala > c.Restantes())) {
    GLOG("ERR: RecPatrulla: ruta de tipo %d con %d escalas no cabe en el registro\n", r.eTipo, n);
    return false;
  }
  if (!bGraba) r.escalas.assign(uHay ? size_t(n) : 0, TEscalaPatrulla{});
  for (TEscalaPatrulla& e : r.escalas) {
    uint8_t byValida = 1;
    c.Byte(byValida);
    if (!c.Bien() || !byValida) return false;
    if (!c.Etiqueta("CESC", false) || !GrabaCargaEscala(c, bGraba, pStream, e) || !c.Etiqueta("CESC", false)) return false;
  }
  return c.Etiqueta("CRUT", false);
}

int32_t CRecPatrulla::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  if (!bGraba) Libera();
  uint8_t byIni = 1;
  c.Byte(byIni);
  if (!c.Bien()) return 1;
  if (!byIni) return 0;
  int32_t n = int32_t(m_Rutas.size());
  uint32_t uHay = n > 0 ? 1u : 0u;
  c.I32(n);
  c.U32(uHay);
  if (!c.Bien()) return 1;
  if (!bGraba && (n < 0 || uint64_t(n) * kMinRuta > c.Restantes())) {
    GLOG("ERR: RecPatrulla: %d rutas no caben en el registro\n", n);
    return 1;
  }
  if (!bGraba) m_Rutas.assign(uHay ? size_t(n) : 0, CRuta{});
  for (CRuta& r : m_Rutas) {
    if (!GrabaCargaRutaRegistro(c, bGraba, pStream, r)) {
      Libera();
      return 1;
    }
  }
  c.Byte(m_bRutaBanco);
  char szDefecto[32] = {};
  if (bGraba && m_iPorDefecto >= 0) CopiaCortada(szDefecto, sizeof szDefecto, m_Rutas[size_t(m_iPorDefecto)].szNombre);
  if (!Nombre32(c, szDefecto)) {
    Libera();
    return 1;
  }
  if (!bGraba) m_iPorDefecto = szDefecto[0] ? BuscaNombre(szDefecto) : -1;
  return 0;
}

int32_t CRecPatrulla::GrabaCargaRuta(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  char sz[32] = {};
  if (bGraba && m_pRuta) CopiaCortada(sz, sizeof sz, m_pRuta->szNombre);
  if (!Nombre32(c, sz)) return 1;
  if (bGraba) return 0;
  if (!sz[0]) {
    Selecciona(nullptr);
  } else if (m_bRutaBanco) {
    // A bank route is found again in the mission's route bank, by its exact name.
    IRutasGrabacarga* pBanco = g_ServiciosGrabacarga.pRutas;
    Selecciona(pBanco ? pBanco->BuscaRuta(sz) : nullptr);
  } else {
    Selecciona(BuscaNombre(sz));
  }
  return 0;
}
