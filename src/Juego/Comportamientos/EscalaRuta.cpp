/*
 * Reads, resolves, saves and loads the waypoints of a patrol route. CEscalaRuta::Init turns the
 * keyword into a verb and LeeAccion builds the matching action, with a null action standing in
 * when that fails. For a passage, ResuelveTransfer has to run before Rellena, because the view
 * takes the transfer chosen for the direction of travel. Saving and loading share one path through
 * CCampoGrabacarga, so the order of the calls is the layout of the record. Unit pointers are not
 * saved: they are found again from the names.
 */
#include "Juego/Comportamientos/EscalaRuta.h"

#include <array>
#include <cstring>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/LeePosicion.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// VerboDe returns the position here as the verb, so the order has to match the VE_ values. Entry 0
// is the null verb and is skipped by the search.
constexpr std::array<const char*, 13> kVerbos = {"",           "IR_A_PUNTO",    "AGACHARSE", "LEVANTARSE",
                                                 "ENCORVARSE", "ARRODILLARSE",  "ESPERAR",   "ENCARARSE",
                                                 "IR_A_TRANSFER", "BUCEAR",     "EMERGER",   "LANZAR_TRIGGER",
                                                 "ENLAZAR_CON_RUTA"};
// Positions are the ME_ values that LeeModo returns.
constexpr std::array<const char*, 4> kModos = {"ANDANDO", "CORRIENDO", "AGACHADO", "ENCORVADO"};

int32_t LeeModo(const CMsb* p) {
  char sz[32];
  p->GetStringDef("MODO", sz, sizeof sz, "");
  for (size_t i = 0; i < kModos.size(); ++i)
    if (IgualesSinCaso(sz, kModos[i])) return int32_t(i);
  // An absent MODO reads as an empty string, matches nothing and ends here too.
  GLOG("ERR: Modo %s de no reconocido en una escala, se utilizar\xE1 ANDANDO.\n", sz);
  return ME_ANDANDO;
}

bool Nombre32(CCampoGrabacarga& c, char (&sz)[32]) {
  c.Bytes(sz, 32);
  if (!c.Bien()) return false;
  // Checked on loading only: the names are later used as C strings, and one without a zero in its
  // 32 bytes would be read past its end.
  if (!c.Graba() && !std::memchr(sz, 0, 32)) {
    GLOG("ERR: RecPatrulla: nombre sin terminar\n");
    return false;
  }
  return true;
}

int32_t VerboDe(const char* sz) {
  for (size_t i = 1; i < kVerbos.size(); ++i)
    if (IgualesSinCaso(sz, kVerbos[i])) return int32_t(i);
  return VE_NULA;
}

// Verbs that need nothing beyond their keyword. LeeAccion tests them before it looks at the
// parameter node, so that node may be absent for them.
bool SinParametros(int32_t v) {
  return v == VE_AGACHARSE || v == VE_LEVANTARSE || v == VE_ENCORVARSE || v == VE_ARRODILLARSE || v == VE_BUCEAR ||
         v == VE_EMERGER;
}

std::unique_ptr<CAccionEscala> LeeIrAPunto(const CMsb* p, float fVelRuta) {
  auto a = std::make_unique<CAccionEscalaIrAPunto>();
  // Without a scenario (ESC) the point has no sector.
  TDescriptorPos pos{{0, 0, 0}, nullptr};
  if (p->GetTagged("ESC")) {
    LeePosicion(p, &pos, true, "RECPATRULLA", false);
    char szEsc[32];
    p->GetStringDef("ESC", szEsc, sizeof szEsc, "");
    a->m_iEscenario = g_pMundo ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
  }
  p->GetVector3Def("XYZ", a->m_vPos, 0, 0, 0);
  // Only the sector is taken from LeePosicion; the coordinates come from XYZ, with or without ESC.
  a->m_pSector = pos.pSector;
  a->m_fVel = p->GetFloatDef("VEL", 0.0f);
  // A speed of 0, written or absent, means the speed of the route.
  if (a->m_fVel == 0.0f) a->m_fVel = fVelRuta;
  a->m_eModo = LeeModo(p);
  return a;
}

std::unique_ptr<CAccionEscala> LeeIrATransfer(const CMsb* p, float fVelRuta, bool bInvertida) {
  auto a = std::make_unique<CAccionEscalaIrATransfer>();
  a->m_fVel = p->GetFloatDef("VEL", 0.0f);
  if (a->m_fVel == 0.0f) a->m_fVel = fVelRuta;
  a->m_eModo = LeeModo(p);
  // On a reversed route the names swap places, so m_szPrimero is still the end used when
  // travelling with direction 1. With IDA "A" and VUELTA "B", reversed, the first name is "B".
  p->GetStringDef(bInvertida ? "VUELTA" : "IDA", a->m_szPrimero, sizeof a->m_szPrimero, "");
  p->GetStringDef(bInvertida ? "IDA" : "VUELTA", a->m_szSegundo, sizeof a->m_szSegundo, "");
  return a;
}

// The record of a keyword with its parameters; null when it cannot be built.
std::unique_ptr<CAccionEscala> LeeAccion(int32_t v, const CMsb* p, float fVelRuta, bool bInvertida) {
  if (v == VE_NULA) return nullptr;
  if (SinParametros(v)) return std::make_unique<CAccionEscala>(v);
  if (!p) return nullptr;
  switch (v) {
    case VE_IR_A_PUNTO: return LeeIrAPunto(p, fVelRuta);
    case VE_ESPERAR: {
      auto a = std::make_unique<CAccionEscalaEsperar>();
      a->m_iTiempo = p->GetIntDef("TIEMPO", 0);
      return a;
    }
    case VE_ENCARARSE: {
      auto a = std::make_unique<CAccionEscalaEncararse>();
      a->m_aAngulo = det::angle_from_degrees(p->GetFloatDef("ANGULO", 0.0f));
      return a;
    }
    case VE_IR_A_TRANSFER: return LeeIrATransfer(p, fVelRuta, bInvertida);
    case VE_LANZAR_TRIGGER: {
      auto a = std::make_unique<CAccionEscalaLanzarTrigger>();
      char sz[32];
      p->GetStringDef("TRIGGER", sz, sizeof sz, "");
      a->m_iEvento = CRecPatrulla::Clave(sz);
      return a;
    }
    case VE_ENLAZAR_CON_RUTA: {
      auto a = std::make_unique<CAccionEscalaEnlazarConRuta>();
      p->GetStringDef("RUTA", a->m_szRuta, sizeof a->m_szRuta, "");
      return a;
    }
    default: return nullptr;
  }
}

// Null for an empty name, without a world, or when the unit found is not a CBicho.
CBicho* BichoPorToken(const char* sz) {
  if (!sz[0] || !g_pMundo) return nullptr;
  return dynamic_cast<CBicho*>(g_pMundo->GetBicho(sz, false));
}

// The transfer at the other side of the passage a door or window unit publishes.
CBicho* Hermano(const CBicho* p) {
  if (!p || !p->m_pInfoEspecial) return nullptr;
  // m_eTipoInfoEspecial tells which structure the pointer refers to, so it is tested before each
  // static_cast.
  if (p->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA) return static_cast<const TInfoPuerta*>(p->m_pInfoEspecial)->m_pHermana;
  if (p->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA)
    return static_cast<const TInfoVentana*>(p->m_pInfoEspecial)->m_pHermana;
  return nullptr;
}

// One end of the passage: by its own name, else as the sibling of the other end.
void BuscaExtremo(CBicho*& pEste, const char* szEste, CBicho*& pOtro, const char* szOtro) {
  // Both pointers are the caller's stored ones: a unit found here is kept, and the next call skips
  // its search. A null result is tried again next time.
  if (!pEste) pEste = BichoPorToken(szEste);
  if (pEste) return;
  if (!pOtro) pOtro = BichoPorToken(szOtro);
  pEste = Hermano(pOtro);
}

}  // namespace

std::unique_ptr<CAccionEscala> CAccionEscala::Crea(int32_t eVerbo) {
  switch (eVerbo) {
    case VE_IR_A_PUNTO: return std::make_unique<CAccionEscalaIrAPunto>();
    case VE_ESPERAR: return std::make_unique<CAccionEscalaEsperar>();
    case VE_ENCARARSE: return std::make_unique<CAccionEscalaEncararse>();
    case VE_IR_A_TRANSFER: return std::make_unique<CAccionEscalaIrATransfer>();
    case VE_LANZAR_TRIGGER: return std::make_unique<CAccionEscalaLanzarTrigger>();
    case VE_ENLAZAR_CON_RUTA: return std::make_unique<CAccionEscalaEnlazarConRuta>();
    // The remaining verbs have no fields of their own and share the base class; the range test
    // keeps a bad number from a save out of it.
    default: return eVerbo >= VE_NULA && eVerbo <= VE_ENLAZAR_CON_RUTA ? std::make_unique<CAccionEscala>(eVerbo) : nullptr;
  }
}

bool CAccionEscala::grabacarga(CCampoGrabacarga& c, CStreamGrabacarga* pStream) {
  int32_t v = m_eVerbo;
  c.I32(v);
  if (!c.Bien()) return false;
  // Each class reads a different set of fields, so a record of another kind would put the rest of
  // the stream out of step.
  if (v != m_eVerbo) {
    GLOG("ERR: RecPatrulla: escala de tipo %d con registro de tipo %d\n", m_eVerbo, v);
    return false;
  }
  return GrabaCargaCampos(c, pStream) && c.Bien();
}

void CAccionEscalaIrAPunto::Rellena(TEscalaPatrulla& e) const {
  e.eVerbo = m_eVerbo, e.eModo = m_eModo, e.vPos = m_vPos, e.pSector = m_pSector, e.fVel = m_fVel;
}

bool CAccionEscalaIrAPunto::GrabaCargaCampos(CCampoGrabacarga& c, CStreamGrabacarga* pStream) {
  c.I32(m_eModo);
  TDescriptorPos pos{m_vPos, m_pSector};
  // The position goes through pStream directly, so the field stream is checked first. The local
  // copy keeps m_vPos and m_pSector unchanged if this fails.
  if (!c.Bien() || GrabaCargaPosicion(c.Graba(), &pos, pStream) != 0) return false;
  m_vPos = pos.vPos;
  m_pSector = pos.pSector;
  c.I32(m_iEscenario);
  c.F32(m_fVel);
  return true;
}

void CAccionEscalaEsperar::Rellena(TEscalaPatrulla& e) const { e.eVerbo = m_eVerbo, e.iTiempo = m_iTiempo; }

bool CAccionEscalaEsperar::GrabaCargaCampos(CCampoGrabacarga& c, CStreamGrabacarga*) {
  c.I32(m_iTiempo);
  return true;
}

void CAccionEscalaEncararse::Rellena(TEscalaPatrulla& e) const { e.eVerbo = m_eVerbo, e.aAngulo = m_aAngulo; }

bool CAccionEscalaEncararse::GrabaCargaCampos(CCampoGrabacarga& c, CStreamGrabacarga*) {
  c.U32(m_aAngulo);
  return true;
}

void CAccionEscalaIrATransfer::Rellena(TEscalaPatrulla& e) const {
  // pTransfer is whatever the last Resuelve chose, and null before the first one.
  e.eVerbo = m_eVerbo, e.eModo = m_eModo, e.fVel = m_fVel, e.pTransfer = m_pActual;
}

// Direction 1 looks for the first name and falls back on the sibling of the second; other values
// do the reverse. If only the second name exists and it is a door, direction 1 yields that door's
// m_pHermana.
void CAccionEscalaIrATransfer::Resuelve(int32_t iSentido, bool bSilencioso) {
  if (iSentido == 1) {
    BuscaExtremo(m_pIda, m_szPrimero, m_pVuelta, m_szSegundo);
    m_pActual = m_pIda;
  } else {
    BuscaExtremo(m_pVuelta, m_szSegundo, m_pIda, m_szPrimero);
    m_pActual = m_pVuelta;
  }
  if (!m_pActual && !bSilencioso)
    GLOG("ERR: Ruta con transfer de ida:%s o vuelta:%s nulo\n", m_szPrimero, m_szSegundo);
}

bool CAccionEscalaIrATransfer::GrabaCargaCampos(CCampoGrabacarga& c, CStreamGrabacarga*) {
  c.I32(m_eModo);
  c.F32(m_fVel);
  // The units are found again on first use.
  if (!c.Graba()) m_pActual = m_pIda = m_pVuelta = nullptr;
  return Nombre32(c, m_szPrimero) && Nombre32(c, m_szSegundo);
}

void CAccionEscalaLanzarTrigger::Rellena(TEscalaPatrulla& e) const { e.eVerbo = m_eVerbo, e.iEvento = m_iEvento; }

bool CAccionEscalaLanzarTrigger::GrabaCargaCampos(CCampoGrabacarga& c, CStreamGrabacarga*) {
  c.I32(m_iEvento);
  return true;
}

void CAccionEscalaEnlazarConRuta::Rellena(TEscalaPatrulla& e) const {
  e.eVerbo = m_eVerbo;
  // The length comes from the view's array, which must not be larger than the 32 bytes of
  // m_szRuta.
  std::memcpy(e.szRuta, m_szRuta, sizeof e.szRuta);
}

bool CAccionEscalaEnlazarConRuta::GrabaCargaCampos(CCampoGrabacarga& c, CStreamGrabacarga*) {
  return Nombre32(c, m_szRuta);
}

// An unknown keyword or missing parameters still return 0, with a null action in place; 1 is kept
// for a missing node or keyword.
int32_t CEscalaRuta::Init(const CMsb* pNodo, float fVelRuta, bool bInvertida) {
  m_pAccion.reset();
  bool bFallo = false;
  if (!pNodo) {
    GLOG("ERR: el MSB de punto de escala de una ruta est\xE1 vac\xEDo.\n");
    bFallo = true;
  }
  const CMsb* pVerbo = pNodo ? pNodo->GetIndexed(0) : nullptr;
  if (pNodo && !pVerbo) bFallo = true;
  if (pVerbo) {
    char sz[32];
    pVerbo->GetString(sz, sizeof sz);
    m_pAccion = LeeAccion(VerboDe(sz), pNodo->GetIndexed(1), fVelRuta, bInvertida);
  }
  if (!m_pAccion) {
    m_pAccion = std::make_unique<CAccionEscala>(VE_NULA);
    GLOG("ERR: Se ha creado una escala nula por error de datos.\n");
  }
  m_bValida = !bFallo;
  return bFallo ? 1 : 0;
}

CEscalaRuta& CEscalaRuta::ResuelveTransfer(int32_t iSentido, bool bSilencioso) {
  // The verb is fixed by the constructor of the class, which is what makes this cast valid.
  if (Verbo() == VE_IR_A_TRANSFER) static_cast<CAccionEscalaIrATransfer&>(*m_pAccion).Resuelve(iSentido, bSilencioso);
  return *this;
}

void CEscalaRuta::Libera() {
  if (!m_bValida) return;
  m_pAccion.reset();
  m_bValida = false;
}

bool CEscalaRuta::grabacarga(CCampoGrabacarga& c, CStreamGrabacarga* pStream) {
  int32_t v = Verbo();
  uint32_t uHay = m_pAccion ? 1u : 0u;
  c.I32(v);
  c.U32(uHay);
  if (!c.Bien()) return false;
  if (!c.Graba()) {
    // A waypoint is never without its action.
    m_pAccion = uHay ? CAccionEscala::Crea(v) : nullptr;
    if (!m_pAccion) {
      GLOG("ERR: RecPatrulla: escala de tipo %d sin accion\n", v);
      return false;
    }
  }
  // Saving also goes straight through the action, so one has to be in place; Init leaves one even
  // when it fails.
  return m_pAccion->grabacarga(c, pStream);
}
