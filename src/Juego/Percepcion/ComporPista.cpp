// A trail's behaviour: its inspection points, the crossings it records and its saved form.
#include "Juego/Percepcion/ComporPista.h"

#include <cmath>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/LeePosicion.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Percepcion/CuerpoPanel.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {
constexpr uint8_t kListaVisibles = 2;  // the world's list of seeable units

CSector* SectorEn(CMapaSectores* pMapa, const TPuntoInspeccion& p) { return pMapa ? pMapa->GetSector(p.x, p.y, p.z) : nullptr; }
}  // namespace

// Repointing comes last, because the record would otherwise keep the old counts for vectors now
// cleared.
void CPista::Vacia() {
  m_Info.VaciaRecientes();
  m_aDelante.clear();
  m_aDetras.clear();
  m_Info.m_vInicial = m_Info.m_vFinal = TVector2{0.0f, 0.0f};
  ApuntaPuntos();
}

// The record holds raw pointers into the two vectors. Anything that adds or removes points must
// call this afterwards, or readers of the record may follow stale memory; changing a point in
// place needs no call.
void CPista::ApuntaPuntos() {
  m_Info.m_nPuntosDelante = uint32_t(m_aDelante.size());
  m_Info.m_nPuntosDetras = uint32_t(m_aDetras.size());
  m_Info.m_pPuntosDelante = m_aDelante.empty() ? nullptr : m_aDelante.data();
  m_Info.m_pPuntosDetras = m_aDetras.empty() ? nullptr : m_aDetras.data();
}

// Does nothing on an inactive trail, so it may be called repeatedly, from the destructor as well.
// Code that needs the data gone in every case calls Vacia itself.
void CPista::Desactiva() {
  if (!EstaActivo()) return;
  Vacia();
  CComportamiento::Desactiva();
}

// Takes entries of three numbers, or of three numbers and a scenario name, and skips other lengths
// silently. A null list reads as empty. The short form leaves pSector null for PostInit to fill
// in.
void CPista::LeePuntos(const CMsb* pLista, std::vector<TPuntoInspeccion>& puntos) {
  for (int32_t i = 0, n = pLista ? pLista->GetNumIndexed() : 0; i < n; ++i) {
    const CMsb* e = pLista->GetIndexed(i);
    const int32_t k = e ? e->GetNumIndexed() : 0;
    if (k != 3 && k != 4) continue;
    TPuntoInspeccion p{e->GetIndexed(0)->GetFloat(), e->GetIndexed(1)->GetFloat(), e->GetIndexed(2)->GetFloat(), nullptr};
    if (k == 4) {
      char szEsc[64] = {};
      e->GetIndexed(3)->GetString(szEsc, sizeof szEsc);
      p.pSector = SectorEn(g_pMundo ? g_pMundo->GetMapaSectoresPorNombre(szEsc) : nullptr, p);
      if (!p.pSector) {
        GLOG("ERR: No encontrado sector para un punto de una pista\n");
        // A named scenario that yields no sector drops the point, whereas AsignaSectores keeps a
        // point it cannot place.
        continue;
      }
    }
    puntos.push_back(p);
  }
}

// Vacia follows Desactiva because that returns early on an inactive trail and would leave old
// points for LeePuntos to append to. Only a failure of the base makes this fail: a trail without
// points is logged and accepted.
int32_t CPista::Init(const CMsb* pMsb) {
  Desactiva();
  Vacia();
  if (CComportamiento::Init(pMsb) != 0) return 1;
  TDescriptorPos pos;
  LeePosicion(pMsb ? pMsb->GetTagged("PUNTO_INICIAL") : nullptr, &pos, true, "PUNTO_INICIAL de una pista", true);
  // Only x and y are kept, and pos is then reused for the end point.
  m_Info.m_vInicial = {pos.vPos.x, pos.vPos.y};
  LeePosicion(pMsb ? pMsb->GetTagged("PUNTO_FINAL") : nullptr, &pos, true, "PUNTO_FINAL de una pista", true);
  m_Info.m_vFinal = {pos.vPos.x, pos.vPos.y};
  LeePuntos(pMsb ? pMsb->GetTagged("PUNTOS_DELANTE") : nullptr, m_aDelante);
  LeePuntos(pMsb ? pMsb->GetTagged("PUNTOS_DETRAS") : nullptr, m_aDetras);
  ApuntaPuntos();
  if (m_aDelante.empty() && m_aDetras.empty())
    GLOG("ERR: \xA1\xA1\xA1Una pista no tiene ning\xFAn punto de inspecci\xF3n!!!\r\n");
  return 0;
}

// The unit receives the address of m_Info, not a copy, so this object must stay alive until
// Desliga clears the pointer.
void CPista::Publica() {
  if (!m_pBicho) return;
  m_pBicho->m_eTipoInfoEspecial = INFO_ESPECIAL_PISTA;
  m_pBicho->m_pInfoEspecial = &m_Info;
}

int32_t CPista::Liga(CBicho* pBicho) {
  // The base goes first: m_pBicho is used without a test below, and must be set by then.
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  Publica();
  m_pBicho->m_uFlagsVisibilidad[0] |= TV_PISTA;
  m_pBicho->m_bEnLibreta = 0;
  return 0;
}

void CPista::Desliga() {
  // Undoes the flag and the published pointer while m_pBicho is still at hand, before the base
  // unbinds.
  if (m_pBicho) {
    m_pBicho->m_uFlagsVisibilidad[0] &= ~TV_PISTA;
    m_pBicho->m_eTipoInfoEspecial = 0;
    m_pBicho->m_pInfoEspecial = nullptr;
  }
  CComportamiento::Desliga();
}

// Fills in sectors from the unit's own scenario, in place, so the record's pointers stay good.
// Without a world or a unit there is no map to search, and each point still lacking a sector is
// logged and left null.
void CPista::AsignaSectores(std::vector<TPuntoInspeccion>& puntos, const char* szLado) {
  CMapaSectores* pMapa = g_pMundo && m_pBicho ? g_pMundo->GetMapaSectores(m_pBicho->m_iEscenario) : nullptr;
  for (size_t i = 0; i < puntos.size(); ++i) {
    if (puntos[i].pSector) continue;
    GLOG("WAR: [%s:CPista] Punto de inspecci\xF3n [%s:%d] con formato antiguo. Se le asignar\xE1 el escenario del bicho\n",
         m_pBicho ? m_pBicho->m_szToken : "", szLado, int(i));
    puntos[i].pSector = SectorEn(pMapa, puntos[i]);
    if (!puntos[i].pSector)
      GLOG("ERR: Pista: %s tiene un punto sin sector: %s: %d\n", m_pBicho ? m_pBicho->m_szToken : "", szLado, int(i));
  }
}

void CPista::PostInit() {
  AsignaSectores(m_aDelante, "DELANTE");
  AsignaSectores(m_aDetras, "DETRAS");
}

// Handles collisions with ALIADO units and ignores other messages. It keeps the unit in the
// visible list exactly while recent entries exist, a rule shared with Run.
void CPista::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje != MSG_COLISION_DINAMICA || !iParam || !m_pBicho || !g_pMundo) return;
  // The collision record begins with the colliding unit.
  IBicho* pOtro = *reinterpret_cast<IBicho* const*>(iParam);
  if (!pOtro || pOtro->m_eBando != ALIADO) return;
  // Enters the list only on the change from no entries, so a second crossing does not add the unit
  // twice. If RegistraBicho records nothing, the check after it takes the unit out again.
  if (m_Info.m_lBichosRecientes.Num() == 0) g_pMundo->MeteBichoEnListas(m_pBicho, kListaVisibles, 1);
  m_Info.RegistraBicho(pOtro);
  if (m_Info.m_lBichosRecientes.Num() == 0) g_pMundo->SacaBichoDeListas(m_pBicho, kListaVisibles, 1);
}

void CPista::Run() {
  // With this early return, the removal below happens once, on the tick in which ageing drops the
  // last entry.
  if (m_Info.m_lBichosRecientes.Num() == 0) return;
  m_Info.EnvejeceRecientes();
  if (m_Info.m_lBichosRecientes.Num() == 0 && g_pMundo && m_pBicho)
    g_pMundo->SacaBichoDeListas(m_pBicho, kListaVisibles, 1);
}

void CPista::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  CuerpoPanel c;
  c.Pon("Bichos recientes\n");
  for (auto* n = m_Info.m_lBichosRecientes.Primero(); n; n = m_Info.m_lBichosRecientes.Siguiente(n)) {
    // The unit behind an entry may be gone, in which case its name prints empty.
    const IBicho* p = n->m_Elemento->bicho.Get();
    c.Formato("%s\tTiempo: %d\n", p ? p->m_szToken : "", int(n->m_Elemento->iEdad));
  }
  pTraza->AddEntry("PISTA: ", "", c.s.c_str());
}

// ---- Saved form ----

namespace {
// The least a saved point takes (three floats and a sector's two words) and a recent entry (an
// empty name's length word, its age and side).
constexpr size_t kMinimoPunto = 12 + 8;
constexpr size_t kMinimoReciente = 4 + 4 + 4;
}  // namespace

// One loop serves both directions: loading first sizes the vector with blank points, then
// overwrites them. The count comes from nPuntos, read earlier by GrabaCargaCuerpo, and a zero
// presence word overrides it with none.
bool CPista::GrabaCargaPuntos(bool bGraba, std::vector<TPuntoInspeccion>& puntos, CStreamGrabacarga* pStream,
                              uint32_t nPuntos) {
  CCampoGrabacarga c(bGraba, pStream);
  uint32_t bHay = puntos.empty() ? 0u : 1u;
  c.U32(bHay);
  if (!c.Bien()) return false;
  if (!bGraba) {
    const uint32_t n = bHay ? nPuntos : 0;
    // Rejects an impossible count before allocating for it. With 100 bytes left, 100 / 20 allows 5
    // points. Dividing avoids the overflow that multiplying a large n could cause.
    if (n > pStream->DameRestantes() / kMinimoPunto) {
      GLOG("ERR: Pista: %u puntos no caben en los datos que quedan\n", n);
      return false;
    }
    puntos.assign(n, TPuntoInspeccion{0, 0, 0, nullptr});
  }
  for (TPuntoInspeccion& p : puntos) {
    TDescriptorPos pos{{p.x, p.y, p.z}, p.pSector};
    if (GrabaCargaPosicion(bGraba, &pos, pStream) != 0) return false;
    p = {pos.vPos.x, pos.vPos.y, pos.vPos.z, pos.pSector};
  }
  return true;
}

// Writes the count and then unit, age and side for each entry. Loading appends to the list, so it
// must start empty, as grabacarga sees to.
bool CPista::GrabaCargaRecientes(bool bGraba, CStreamGrabacarga* pStream) {
  CLista<TBichoReciente*>& l = m_Info.m_lBichosRecientes;
  CCampoGrabacarga c(bGraba, pStream);
  uint32_t n = uint32_t(l.Num());
  c.U32(n);
  if (!c.Bien()) return false;
  if (bGraba) {
    for (auto* nodo = l.Primero(); nodo; nodo = l.Siguiente(nodo)) {
      TBichoReciente& r = *nodo->m_Elemento;
      CBicho* p = static_cast<CBicho*>(r.bicho.Get());
      if (GrabaCargaBicho(true, &p, pStream) != 0) return false;
      c.I32(r.iEdad);
      c.I32(r.iLado);
    }
    return c.Bien();
  }
  if (n > pStream->DameRestantes() / kMinimoReciente) {
    GLOG("ERR: Pista: %u bichos recientes no caben en los datos que quedan\n", n);
    return false;
  }
  for (uint32_t i = 0; i < n; ++i) {
    CBicho* p = nullptr;
    auto* r = new TBichoReciente;
    if (GrabaCargaBicho(false, &p, pStream) == 0) {
      c.I32(r->iEdad);
      c.I32(r->iLado);
    }
    // Until Anade succeeds the entry belongs to this function and must be deleted here. Entries
    // added earlier stay in the list, and the Vacia in grabacarga clears them when the load fails.
    if (!c.Bien() || !p || !l.Anade(r)) {
      delete r;
      return false;
    }
    r->bicho.Set(p, p->m_ListaRefs);
  }
  return true;
}

// The order of these calls is the saved format, the same for both directions. Both counts come
// before the recent entries, yet are used only after them, when the point lists are read. The
// chain stops at the first failure.
bool CPista::GrabaCargaCuerpo(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  uint32_t nDelante = uint32_t(m_aDelante.size()), nDetras = uint32_t(m_aDetras.size());
  c.F32(m_Info.m_vInicial.x);
  c.F32(m_Info.m_vInicial.y);
  c.F32(m_Info.m_vFinal.x);
  c.F32(m_Info.m_vFinal.y);
  c.U32(nDelante);
  c.U32(nDetras);
  return c.Bien() && GrabaCargaRecientes(bGraba, pStream) && GrabaCargaPuntos(bGraba, m_aDelante, pStream, nDelante) &&
         GrabaCargaPuntos(bGraba, m_aDetras, pStream, nDetras);
}

// Active byte and owner (the base); start and end points, the two point counts; the recent
// entries; each point list behind a presence word.
int32_t CPista::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) Vacia();
  if (CComportamiento::grabacarga(bGraba, pStream) != 0) return 1;
  // An inactive trail has no body in the stream, only what the base wrote.
  if (!EstaActivo()) return 0;
  const bool bBien = GrabaCargaCuerpo(bGraba, pStream);
  // Loading may have reallocated the vectors, so the record is repointed before anyone reads it.
  ApuntaPuntos();
  if (bGraba) return bBien ? 0 : 1;
  if (!bBien) {
    GLOG("ERR: Pista: registro rechazado (%s)\n", m_pBicho ? m_pBicho->m_szToken : "");
    Vacia();
    // The trail is already emptied, so the base version is called directly. A rejected record thus
    // leaves an inactive trail with no points, not a half-read one.
    CComportamiento::Desactiva();
    return 1;
  }
  Publica();
  return 0;
}
