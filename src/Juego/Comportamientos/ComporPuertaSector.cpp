/*
 * Turns one or two door leaves about their hinges in fixed steps and switches the sector under
 * them between an open, walkable state and a closed one with a raised floor. PostInit derives the
 * geometry from the keys that Init reads. Messages then set m_iEstado through Abre, Cierra and
 * Fuerza, and Run carries the movement out one step per tick until FinApertura or FinCierre ends
 * it. The door's record of how far its leaves have turned is m_Info.offsetAngulo, written by
 * GiraHojas and read back by PasosGirados, so it must not be changed apart from the leaves.
 */
#include "Juego/Comportamientos/ComporPuertaSector.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TraceLine.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/ZonaSeleccion.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// A full turn is 2^32, so angles wrap by themselves in uint32_t arithmetic. One step is 2^30 / 12
// = 89478485.33, cut to 89478485, which is why PasosGirados has to round.
constexpr uint32_t CUARTO_DE_VUELTA = 0x40000000u;
constexpr uint32_t FLAGS_CERRADA = SECTOR_HASTA_TECHO;  // sector flag bit 16: closed by its door

// k 7.5-degree steps as a binary angle, exact at every quarter turn.
uint32_t AnguloPasos(int32_t k) { return uint32_t(int64_t(k) * int64_t(CUARTO_DE_VUELTA) / ComporPuertaSector::PASOS); }

// The point beyond the door towards `t`: walking from the door's middle out of its sector, the
// sector reached; t itself when that sector holds it, else where the walk leaves that one too.
TDescriptorPos PuntoJuntoAPuerta(CSector* pPuerta, const TVector3& c, const TVector3& t) {
  // With no door sector, or no neighbour across the side where the walk leaves it, the target
  // comes back unchanged with a null sector; users of these points have to allow for that.
  if (!pPuerta) return {t, nullptr};
  const TVector2 r{t.x - c.x, t.y - c.y};
  CLadoSector* pLado = nullptr;
  // The result is a fraction of r, not a length: with c.x = 50, r.x = 40 and t1 = 0.25 the walk
  // leaves the door at x = 60.
  const float t1 = DistanciaASalidaSector(pPuerta, {c.x, c.y}, r, &pLado);
  CSector* s = pLado ? pLado->m_pVecino : nullptr;
  if (!s) return {t, nullptr};
  // Here the point keeps the height of the door's middle; the floor is sampled just for a point
  // that had to be moved, below.
  if (s->ContienePunto2D({t.x, t.y})) return {{t.x, t.y, c.z}, s};
  // A negative fraction counts as 0, so the second walk never starts behind the door's middle.
  const TVector2 e{c.x + (t1 > 0 ? t1 : 0) * r.x, c.y + (t1 > 0 ? t1 : 0) * r.y};
  const float t2 = DistanciaASalidaSector(s, e, r, nullptr);
  TVector3 p{e.x + (t2 > 0 ? t2 : 0) * r.x, e.y + (t2 > 0 ? t2 : 0) * r.y, 0.0f};
  // The point still lies on the edge of the sector here. It is adjusted first and the floor read
  // afterwards, so that the height belongs to the final x and y.
  s->AcercaAlCentro(p);
  p.z = s->GetAltura(p.x, p.y);
  return {p, s};
}

}  // namespace

// Resets the plain fields but not the models or occluders; Init and the load call Desactiva first,
// which empties the occluders. Resetting m_nPasos also makes the lock forcible again.
void ComporPuertaSector::Limpia() {
  m_Info = TInfoPuertaSector{};
  m_iEstado = CERRADA;
  m_bAbiertaIni = 0;
  m_szAbiFile[0] = '\0';
  m_fAlto = m_fLongitud = m_fGrosor = 0.0f;
  m_nPasos = PASOS;
  m_vBase0 = m_vBase1 = {0, 0, 0};
  m_iPaso = 0;
  m_aBase1 = m_aBase2 = 0;
  m_bCambiaFlagOclusor = 1;
  m_fAlturaAbierta = m_fAlturaCerrada = m_fAlturaActual = 0.0f;
  m_bDoble = 0;
}

int32_t ComporPuertaSector::Init(const CMsb* pMsb) {
  Desactiva();
  Limpia();
  if (CComportamiento::Init(pMsb) != 0) return 1;
  if (pMsb) {
    pMsb->GetStringDef("ABIFILE", m_szAbiFile, sizeof m_szAbiFile, "");
    m_fAlto = pMsb->GetFloatDef("ALTO", 0.0f);
    m_fGrosor = pMsb->GetFloatDef("GROSOR", 0.0f);
    pMsb->GetVector3Def("BASE_P0", m_vBase0, 0, 0, 0);
    pMsb->GetVector3Def("BASE_P1", m_vBase1, 0, 0, 0);
    m_bAbiertaIni = pMsb->GetBoolDef("ABIERTA", false) ? 1 : 0;
    m_bDoble = pMsb->GetBoolDef("DOBLE", false) ? 1 : 0;
    m_bCambiaFlagOclusor = pMsb->GetBoolDef("CAMBIA_FLAG_OCLUSOR", true) ? 1 : 0;
    // The presence of a side key is enough to lock the door, whatever value it holds, because both
    // sides share one flag. The forcing keys below work the same way.
    const bool bLados = pMsb->GetTagged("BLOQUEADA_DERECHA") || pMsb->GetTagged("BLOQUEADA_IZQUIERDA");
    m_Info.bBloqueada = (bLados || pMsb->GetBoolDef("BLOQUEADA", false)) ? 1 : 0;
    const bool bForzableLados = pMsb->GetTagged("FORZABLE_DERECHA") || pMsb->GetTagged("FORZABLE_IZQUIERDA");
    m_Info.bForzable = (bForzableLados || pMsb->GetBoolDef("FORZABLE", false)) ? 1 : 0;
  }
  // The sounds are preloaded even without mission data. The second is tried once the first has
  // succeeded, and the first non-zero result is what Init returns.
  const int32_t r = PrecargaSonido(SECodigo("ABPT"));
  return r != 0 ? r : PrecargaSonido(SECodigo("CEPU"));
}

// Looked up through the unit at every call instead of being stored; null while no unit is linked.
CSector* ComporPuertaSector::Sector() const { return m_pBicho ? m_pBicho->m_Pos.pSector : nullptr; }

void ComporPuertaSector::PonFlagsSector(uint32_t uPon, uint32_t uQuita) { fijos::CambiaFlags(Sector(), uPon, uQuita); }

int32_t ComporPuertaSector::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  // This passes the address of a member of this object, so Desliga has to withdraw it before the
  // door goes away.
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL, &m_Info);
  m_pBicho->m_uFlagsUsable |= FU_PUERTA_SECTOR;
  PonFlagsSector(SECTOR_PUERTA_INTERIOR, 0);
  m_Info.pPuerta = m_pBicho;
  return 0;
}

// Takes back what Liga and PostInit gave out: the published info, the usable flag, the sector flag
// and the place in the scenery list. The base call comes last because these steps need m_pBicho.
void ComporPuertaSector::Desliga() {
  if (m_pBicho) {
    PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
    m_pBicho->m_uFlagsUsable &= ~FU_PUERTA_SECTOR;
    PonFlagsSector(0, SECTOR_PUERTA_INTERIOR);
    if (g_pMundo) g_pMundo->SacaDeListaEscenario(m_pBicho);
  }
  m_Info.pPuerta = nullptr;
  CComportamiento::Desliga();
}

// m_Info.pOclusor points into m_Oclusor, so it is cleared together with the occluders.
void ComporPuertaSector::Desactiva() {
  for (fijos::COclusor& o : m_Oclusor) o.Vacia();
  m_Info.pOclusor = nullptr;
  CComportamiento::Desactiva();
}

// ---- Set-up ----

void ComporPuertaSector::PostInit() {
  // The sector's own floor must be read before the initial state is set below, since AbreSector
  // and CierraSector change the height. The heights are also in the saved block, so PostCarga need
  // not derive them again.
  CSector* s = Sector();
  if (!m_pBicho || !s) return;
  // Sector heights: open at its own floor, closed at the highest edge of its neighbours.
  m_fAlturaAbierta = m_fAlturaActual = s->m_fC;
  m_fAlturaCerrada = FLT_MIN;
  // Sides without a twin are skipped. Twins with edge heights 10 and 12, then 8 and 9, give a
  // closed height of 12.
  for (uint32_t k = 0; k < s->m_nLados; ++k) {
    const CLadoSector* g = s->m_pLados[k].m_pGemelo;
    if (!g) continue;
    m_fAlturaCerrada = std::fmax(m_fAlturaCerrada, std::fmax(g->m_fAltura1, g->m_fAltura2));
  }
  // The leaves.
  const float dx = m_vBase1.x - m_vBase0.x, dy = m_vBase1.y - m_vBase0.y;
  m_fLongitud = std::sqrt(dx * dx + dy * dy + (m_vBase1.z - m_vBase0.z) * (m_vBase1.z - m_vBase0.z));
  // Two leaves share the opening. A double door 100 long and 4 thick gets leaves covering 0..50 by
  // -2..2, measured from the hinge along the leaf.
  const float w = m_bDoble ? m_fLongitud / 2 : m_fLongitud, g = m_fGrosor / 2;
  const TVector2 huella[4] = {{0, -g}, {w, -g}, {w, g}, {0, g}};
  // The first leaf hinges at P0 and points to P1, the second hinges at P1 and points back, so
  // their closed angles lie half a turn apart.
  m_aBase1 = fijos::Angulo(dx, dy);
  m_aBase2 = fijos::Angulo(-dx, -dy);
  struct {
    CModelo3DMundo& m;
    const TVector3& v;
    uint32_t a;
    bool bUsada;
  } hojas[2] = {{m_Modelo1, m_vBase0, m_aBase1, true}, {m_Modelo2, m_vBase1, m_aBase2, m_bDoble != 0}};
  for (auto& h : hojas) {
    // A leaf whose model cannot be made is passed over without failing the door: the sector, the
    // points and the occluders are still set up.
    if (!h.bUsada || h.m.Init(m_pBicho->m_iEscenario, m_szAbiFile, nullptr, 1, false) != 0) continue;
    h.m.SetPosicion(h.v.x, h.v.y, h.v.z);
    h.m.SetAngulo(h.a);
    h.m.SetPoligono(4, huella, m_fAlto);
  }
  // The points on either side and behind.
  const TVector3 c{(m_vBase0.x + m_vBase1.x) / 2, (m_vBase0.y + m_vBase1.y) / 2, (m_vBase0.z + m_vBase1.z) / 2};
  m_Info.centro = c;
  const float l = std::sqrt(dx * dx + dy * dy);
  const TVector2 n = l > 0 ? TVector2{dy / l, -dx / l} : TVector2{0, 0};  // left normal of P1 -> P0
  // For a door from (0,0) to (100,0) the middle is (50,0) and n is (0,-1), so the targets are
  // (50,-40) for posP0, (50,40) for posP1 and (50,-10) for posDetras. A door of zero length has n
  // = 0 and all three targets fall on its middle.
  m_Info.posP0 = PuntoJuntoAPuerta(s, c, {c.x + 40 * n.x, c.y + 40 * n.y, c.z});
  m_Info.posP1 = PuntoJuntoAPuerta(s, c, {c.x - 40 * n.x, c.y - 40 * n.y, c.z});
  m_Info.posDetras = PuntoJuntoAPuerta(s, c, {c.x + 10 * n.x, c.y + 10 * n.y, c.z});
  m_Info.ejeGiro = m_vBase0;
  m_Info.offsetAngulo = 0;
  if (g_pMundo) g_pMundo->MeteEnListaEscenario(m_pBicho);
  // The occluders have to exist before the initial state is set, because GiraHojas turns them
  // along with the leaves.
  CreaOclusores();
  // The initial state.
  if (m_bAbiertaIni) {
    m_iEstado = ABIERTA;
    AbreSector();
    GiraHojas(PASOS);
    FinApertura();
  } else {
    m_iEstado = CERRADA;
    CierraSector(false);
    GiraHojas(0);  // as a load turns them, made or not
    FinCierre();
  }
  SetVisibles(true);
}

// Runs after PostInit has worked out the length and base angles, or after a load has restored
// them, since occluders are not part of the saved data.
void ComporPuertaSector::CreaOclusores() {
  const float L = m_fLongitud;
  // The outline is a strip 10 units wide whatever GROSOR says; the thickness key shapes the
  // model's footprint alone.
  const TVector2 contornos[2][4] = {{{0, 5}, {L, 5}, {L, -5}, {0, -5}}, {{L, 5}, {0, 5}, {0, -5}, {L, -5}}};
  const TVector3* ejes[2] = {&m_vBase0, &m_vBase1};
  const CModelo3DMundo* modelos[2] = {&m_Modelo1, &m_Modelo2};
  const uint32_t angulosBase[2] = {m_aBase1, m_aBase2};
  m_Info.pOclusor = nullptr;
  const TDescriptorPos& u = m_pBicho->m_Pos;
  for (int32_t k = 0; k < (m_bDoble ? 2 : 1); ++k) {
    const TVector3& e = *ejes[k];
    CSector* s = fijos::SectorDesde(u, e);
    // A model that is ready gives its present angle, which after a load may be that of a turned
    // leaf; otherwise the closed angle serves, and GiraHojas corrects it afterwards.
    const uint32_t a = modelos[k]->EstaListo() ? modelos[k]->GetAngulo() : angulosBase[k];
    m_Oclusor[k].Crea(contornos[k], 4, m_fAlto, e, s, a, fijos::COclusor::FL_OCLUYE | fijos::COclusor::FL_SIGUE);
    m_Oclusor[k].Mete();
    // After the loop this points to the last occluder made, the second one on a double door.
    m_Info.pOclusor = &m_Oclusor[k].Fijo();
  }
}

// ---- Leaves ----

int32_t ComporPuertaSector::PasosGirados() const {
  // Rounding is essential because AnguloPasos cuts the fraction off. Step 5 is stored as 447392426
  // and comes back as 4.99999999; cut to 4, it would make Run ask for step 5 again on each tick
  // and the leaf would stop there. The signed cast lets a turn below zero read as a negative step.
  const double d = double(int32_t(m_Info.offsetAngulo)) * PASOS / double(CUARTO_DE_VUELTA);
  return int32_t(std::lround(d));
}

void ComporPuertaSector::GiraHojas(int32_t k) {
  // The angle is worked out from the closed position, not added to the last one, so cut fractions
  // do not pile up. At k = 12 the leaves stand exactly a quarter turn open.
  const uint32_t a = AnguloPasos(k);
  m_Modelo1.SetAngulo(m_aBase1 + a);
  m_Oclusor[0].SetAngulo(m_aBase1 + a);
  if (m_bDoble) {
    m_Modelo2.SetAngulo(m_aBase2 - a);
    m_Oclusor[1].SetAngulo(m_aBase2 - a);
  }
  m_Info.offsetAngulo = a;
  // A door zone follows the leaves.
  if (m_pBicho && m_pBicho->m_pZonaSeleccion) m_pBicho->m_pZonaSeleccion->SetAngulosHojas(m_aBase1 + a, m_aBase2 - a);
}

void ComporPuertaSector::SetVisibles(bool b) {
  m_Modelo1.SetVisible(b);
  if (m_bDoble) m_Modelo2.SetVisible(b);
}

void ComporPuertaSector::FlasheaModelos(uint8_t r, uint8_t g, uint8_t b, int32_t iModo) {
  for (CModelo3DMundo* m : {&m_Modelo1, &m_Modelo2}) {
    m->SetColorResaltado(r, g, b);
    m->IniciaResaltado(iModo, 0);
  }
}

void ComporPuertaSector::DejaDeFlashearModelos() {
  m_Modelo1.ParaResaltado();
  m_Modelo2.ParaResaltado();
}

// ---- Sector ----

void ComporPuertaSector::AbreSector() {
  // Reached at the end of an opening, not at its start, so the sector stays blocked while the
  // leaves are still swinging open. With CAMBIA_FLAG_OCLUSOR false the sector's occluder flag is
  // left as it was.
  m_fAlturaActual = m_fAlturaAbierta;
  if (CSector* s = Sector()) s->SetAlturaPlana(m_fAlturaActual);
  PonFlagsSector(SECTOR_TRANSITABLE, FLAGS_CERRADA | (m_bCambiaFlagOclusor ? SECTOR_OCLUSOR : 0));
}

void ComporPuertaSector::CierraSector(bool bDiferido) {
  // The floor rises at once, even when the flags are deferred.
  m_fAlturaActual = m_fAlturaCerrada;
  CSector* s = Sector();
  if (s) s->SetAlturaPlana(m_fAlturaActual);
  const uint32_t uPon = FLAGS_CERRADA | (m_bCambiaFlagOclusor ? SECTOR_OCLUSOR : 0);
  // A result of 0 means the world has taken over the flag change. Any other result, or no world,
  // falls through to the immediate change, so the flags are not lost.
  if (bDiferido && g_pMundo && g_pMundo->EncolaCambioSectorPuerta(s, m_Info.posP0.pSector, uPon, SECTOR_TRANSITABLE) == 0)
    return;
  PonFlagsSector(uPon, SECTOR_TRANSITABLE);
}

// ---- Commands and ends ----

void ComporPuertaSector::Abre() {
  // Opening, or open at rest: nothing to do.
  if (m_iEstado == ABRIENDO || m_iEstado == ABIERTA) return;
  if (m_pBicho) TocaSonido(SECodigo("ABPT"), m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, m_pBicho->m_szToken, 0.75f);
  // A reversed door carries on from where it stands. If 4 of 12 closing steps are done, the leaves
  // are at step 8 and m_iPaso becomes 8, leaving 4 steps to open. Starting from 0 would turn them
  // past the quarter.
  m_iPaso = m_iEstado == CERRANDO ? m_nPasos - m_iPaso : 0;
  SetVisibles(false);
  m_iEstado = ABRIENDO;
}

void ComporPuertaSector::Cierra() {
  if (m_iEstado == CERRANDO || m_iEstado == CERRADA) return;
  if (m_pBicho) TocaSonido(SECodigo("CEPU"), m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, m_pBicho->m_szToken, 0.75f);
  // The mirror of Abre: 3 of 12 opening steps done gives m_iPaso = 9, so 3 steps bring the leaves
  // back.
  m_iPaso = m_iEstado == ABRIENDO ? m_nPasos - m_iPaso : 0;
  // Blocking comes before the first closing step, so FinCierre has no sector work left to do.
  CierraSector(true);
  m_Info.bAbierta = 0;
  SetVisibles(false);
  m_iEstado = CERRANDO;
}

void ComporPuertaSector::Fuerza() {
  // A lock forced once stays forced.
  if (m_nPasos != PASOS) return;
  m_Info.bBloqueada = m_Info.bForzable = 0;
  m_iPaso = 0;
  // Forcing leaves a closed door 2 steps ajar. Later openings then need 10 steps, from 2 to 12,
  // and closings return to 2 instead of 0.
  m_nPasos -= 2;
  SetVisibles(false);
  m_iEstado = FORZANDO;
}

void ComporPuertaSector::FinApertura() {
  AbreSector();
  m_Info.bAbierta = 1;
  SetVisibles(true);
}

// Also ends a forcing, where the sector was closed already and stays so although the leaves are
// ajar.
void ComporPuertaSector::FinCierre() {
  m_Info.bAbierta = 0;
  SetVisibles(true);
}

void ComporPuertaSector::Run() {
  const int32_t k = PasosGirados();
  switch (m_iEstado) {
    case ABRIENDO:
      // The last step and the end fall in the same tick: at m_iPaso = 11 the leaves go to step 12,
      // the count reaches 12 and the door is at rest, 12 ticks after a start from closed.
      if (m_iPaso < m_nPasos) GiraHojas(k + 1), ++m_iPaso;
      if (m_iPaso >= m_nPasos) FinApertura(), m_iEstado = ABIERTA;
      break;
    case CERRANDO:
      if (m_iPaso < m_nPasos) GiraHojas(k - 1), ++m_iPaso;
      if (m_iPaso >= m_nPasos) FinCierre(), m_iEstado = CERRADA;
      break;
    case FORZANDO:
      // Two ticks turn the leaves and a third ends the move, leaving the state CERRADA so that
      // Abre accepts the door again.
      if (m_iPaso <= 1) {
        GiraHojas(k + 1), ++m_iPaso;
      } else {
        FinCierre();
        m_iEstado = CERRADA;
      }
      break;
    default:
      break;
  }
  for (fijos::COclusor& o : m_Oclusor) o.SetAngulo(o.Fijo().m_aAngulo);
  if (m_Modelo1.EstaListo()) m_Modelo1.Actualiza();
  if (m_bDoble && m_Modelo2.EstaListo()) m_Modelo2.Actualiza();
}

void ComporPuertaSector::RecibeMensaje(int32_t iMensaje, intptr_t /*iParam*/) {
  switch (iMensaje) {
    case MSG_ABRE_PUERTASECTOR:
      Abre();
      return;
    case MSG_CIERRA_PUERTASECTOR:
      Cierra();
      return;
    case MSG_QUE_NO_PASE_NI_DIOS:
      m_Info.bNoPasaNadie = 1;
      // bAbierta is set by FinApertura and cleared by Cierra, so a door at rest closed gets the
      // bar flag and nothing else.
      if (m_Info.bAbierta) Cierra();
      return;
    case MSG_QUE_PASE_EL_QUE_PUEDA:
      // Lifting the bar does not reopen the door; that takes its own message.
      m_Info.bNoPasaNadie = 0;
      return;
    case MSG_FUERZA_CERRADURA:
      Fuerza();
      return;
    default:
      return;
  }
}

void ComporPuertaSector::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  // The points around the door may have no sector, shown here as -1.
  auto num = [](const CSector* s) { return s ? int32_t(s->m_nIndice) : -1; };
  const TInfoPuertaSector& i = m_Info;
  char sz[600];
  std::snprintf(sz, sizeof sz,
                "Angulo absoluto de la puerta:  %f\nOffset angulo: %f\nPunto p0 (%3.4f,%3.4f,%3.4f) (Sec %d)\n"
                "Punto p1 (%3.4f,%3.4f,%3.4f) (Sec %d)\nPunto detras puerta (%3.4f,%3.4f,%3.4f) (Sec %d)\n"
                "Eje Giro (%3.4f,%3.4f,%3.4f)\n",
                det::degrees_from_angle(m_aBase1 + i.offsetAngulo), det::degrees_from_angle(i.offsetAngulo),
                double(i.posP0.vPos.x), double(i.posP0.vPos.y), double(i.posP0.vPos.z), num(i.posP0.pSector),
                double(i.posP1.vPos.x), double(i.posP1.vPos.y), double(i.posP1.vPos.z), num(i.posP1.pSector),
                double(i.posDetras.vPos.x), double(i.posDetras.vPos.y), double(i.posDetras.vPos.z),
                num(i.posDetras.pSector), double(i.ejeGiro.x), double(i.ejeGiro.y), double(i.ejeGiro.z));
  pTraza->AddEntry("CComporPuertaSector: ", "GENERAL", sz);
}

// ---- Saved body ----

void ComporPuertaSector::PostCarga() {
  // Restores what the saved data cannot hold: the sector's height, the published address, the back
  // pointer and the occluders. GiraHojas comes last so that models, occluders and selection zone
  // all agree on the saved angle.
  if (!m_pBicho || !m_bActivo) return;
  if (CSector* s = Sector()) s->SetAlturaPlana(m_fAlturaActual);
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL, &m_Info);
  m_Info.pPuerta = m_pBicho;
  CreaOclusores();
  GiraHojas(PasosGirados());
}

int32_t ComporPuertaSector::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  // One body serves saving and loading, so the order of the calls is the file format. State, step
  // count and angle are all stored, which lets a door caught in mid-swing go on from there.
  return GrabaCargaCompor(
      *this, bGraba, "ComporPuertaSector", {}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] {
        Desactiva();
        Limpia();
      },
      [&](bool g) {
        TInfoPuertaSector& i = m_Info;
        uint8_t cabeza[3] = {};
        if (GrabaCargaBloque(g, cabeza, p, [&](CBloqueCrudo& b) {
              b.Byte(0, i.bAbierta), b.Byte(1, i.bBloqueada), b.Byte(2, i.bForzable);
            }) != 0 ||
            GrabaCargaPosicion(g, &i.posP0, p) != 0 || GrabaCargaPosicion(g, &i.posP1, p) != 0)
          return 1;
        uint8_t ejes[24] = {};
        if (GrabaCargaBloque(g, ejes, p, [&](CBloqueCrudo& b) {
              b.F32(0, i.ejeGiro.x), b.F32(4, i.ejeGiro.y), b.F32(8, i.ejeGiro.z);
              b.F32(12, i.centro.x), b.F32(16, i.centro.y), b.F32(20, i.centro.z);
            }) != 0 ||
            GrabaCargaPosicion(g, &i.posDetras, p) != 0 || GrabaCargaPosicion(g, &i.posDelante, p) != 0)
          return 1;
        // The angle travels as a signed word and is cast back, so its 32 bits survive unchanged.
        int32_t iOffset = int32_t(i.offsetAngulo);
        if (GrabaCargaI32(g, iOffset, p) != 0) return 1;
        i.offsetAngulo = uint32_t(iOffset);
        if (m_Modelo1.Serializa(g, p) != 0) return 1;
        // Offsets are fixed by the format. Bytes 37 to 39 and 93 to 95 belong to no field and are
        // saved as zero; the last field, at 108, makes the size 109.
        uint8_t bloque[TAM_BLOQUE] = {};
        if (GrabaCargaBloque(g, bloque, p, [&](CBloqueCrudo& b) {
              b.I32(0, m_iEstado);
              b.Byte(4, m_bAbiertaIni);
              b.Bytes(5, m_szAbiFile, sizeof m_szAbiFile);
              b.F32(40, m_fAlto), b.F32(44, m_fLongitud), b.F32(48, m_fGrosor);
              b.I32(52, m_nPasos);
              b.F32(56, m_vBase0.x), b.F32(60, m_vBase0.y), b.F32(64, m_vBase0.z);
              b.F32(68, m_vBase1.x), b.F32(72, m_vBase1.y), b.F32(76, m_vBase1.z);
              b.I32(80, m_iPaso);
              b.U32(84, m_aBase1), b.U32(88, m_aBase2);
              b.Byte(92, m_bCambiaFlagOclusor);
              b.F32(96, m_fAlturaAbierta), b.F32(100, m_fAlturaCerrada), b.F32(104, m_fAlturaActual);
              b.Byte(108, m_bDoble);
            }) != 0)
          return 1;
        // The name comes back as raw bytes, so its end is forced before it is used as text.
        if (!g) m_szAbiFile[sizeof m_szAbiFile - 1] = '\0';
        // The second model has to follow the block, because a load learns from m_bDoble in it
        // whether there is one to read.
        return m_bDoble ? m_Modelo2.Serializa(g, p) : 0;
      });
}
