// The rules by which each kind of perception proposes its event for the tick's candidate.
#include <cfloat>
#include <cstring>

#include "Base/ArrayDin.h"
#include "Base/Distancias.h"
#include "Base/Msb/NivelDificultad.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Choque.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Percepcion/Sentidos.h"
#include "Juego/Percepcion/VistoPercepcion_local.h"
#include "Juego/Unidades/FamiliasBase.h"

using namespace percepcion;

namespace {

// No sector gives -1, so in DistanciaA two positions that both lack a sector count as the same
// stage and are measured.
int32_t EscenarioDe(const TDescriptorPos& p) { return p.pSector ? p.pSector->GetIndiceEscenario() : -1; }

// How the candidate compares with a proposed id: below, equal or above it.
int32_t Compara(int32_t iPropuesto, int32_t iCandidato) {
  // Priorities are compared, not ids, so two different ids can tie at 0. Callers read 1 as an
  // outright win for the proposal and settle 0 by their own rule, usually distance.
  const int32_t a = PrioridadEventoPercepcion(iPropuesto), b = PrioridadEventoPercepcion(iCandidato);
  return a > b ? 1 : a < b ? -1 : 0;
}

// The ids whose hearing rules rest while the perception ignores sounds.
bool EsSonidoIgnorable(int32_t iId) {
  // Movement and falling bodies are left out of the list, so Propone lets them through even while
  // m_bIgnorandoSonidos is set.
  return iId == EV_OIR_DISPARO || iId == EV_OIR_EXPLOSION || iId == EV_OIR_ALARMA || iId == EV_OIR_GOLPE ||
         iId == EV_OIR_MUERTO_VISTO || iId == EV_OIR_SENUELO;
}

TInfoReaccion ReaccionDe(const TSonidoOido& s) {
  TInfoReaccion r;
  r.uPalabra = static_cast<uint32_t>(s.iId);
  r.aiDatos[0] = static_cast<int32_t>(s.uCodigo);
  r.aiDatos[1] = s.iClaseOido;
  // The float's bits are copied unchanged into an integer slot; a reader must copy them back the
  // same way, since a numeric cast would give another value.
  std::memcpy(&r.aiDatos[2], &s.fRadio2, 4);
  r.aiDatos[3] = s.iVida;
  r.Pos = s.Pos;
  r.pBicho = s.pEmisor;
  return r;
}

// What a German answers about what it is doing; 0 without an answer.
TRespuestaQueHaces Pregunta(CBicho* p) {
  TRespuestaQueHaces r;
  // The receiver is handed the address of a local, so the answer must be written before
  // RecibeMensaje returns.
  if (p) p->RecibeMensaje(MSG_DIME_LO_QUE_HACES, reinterpret_cast<intptr_t>(&r));
  return r;
}

}  // namespace

TDescriptorPos CPercepcion::PuntoDeVista() const {
  // Both the window and the dummy are needed; with either missing, distances are measured from the
  // unit itself.
  if (m_pBicho->m_pVentanaMirada && m_pBicho->m_pDummy) return m_pBicho->m_pDummy->m_Pos;
  return m_pBicho->m_Pos;
}

float CPercepcion::DistanciaA(const TDescriptorPos& pos) const {
  const TDescriptorPos ojo = PuntoDeVista();
  // Another stage counts as infinitely far. The tie rules ask for a strictly greater distance, so
  // a proposal at FLT_MAX cannot displace a candidate of equal priority.
  if (EscenarioDe(ojo) != EscenarioDe(pos)) return FLT_MAX;
  return Distancia2(ojo.vPos, pos.vPos);
}

// The event's row in the table tells which field holds its place. A rule that fills in an event
// must set the field its row names, or later ties are measured from the wrong one.
float CPercepcion::DistanciaInteres(const EventoPercepcion& e) const {
  switch (FilaEventoPercepcion(e.m_iId)->iInteres) {
    case INTERES_TARGET:
    case INTERES_DUMMY:
      return e.m_Target.EstaVacio() ? FLT_MAX : DistanciaA(e.m_Target.GetDescriptorPos());
    case INTERES_PISADA:
      return DistanciaA(e.m_Pisada.Pos);
    default:
      return DistanciaA(e.m_Pos);
  }
}

bool CPercepcion::Cubierto(const CBicho* p) const { return Oculto(p) && !m_bVeATravesCobertura; }

bool CPercepcion::Propone(int32_t iId, bool bSonido) {
  if (!Atiende(iId)) return false;
  if (bSonido && EsSonidoIgnorable(iId) && m_bIgnorandoSonidos) return false;
  // The alarm goes up before any comparison, so an event that then loses to the candidate has
  // still raised it.
  if (FilaEventoPercepcion(iId)->bAlarma) m_bAlarma = 1;
  return true;
}

void CPercepcion::Reemplaza(const EventoPercepcion& nuevo) {
  // The informer of a displaced tip-off is told before the assignment, which overwrites the
  // pointer to it. This holds too when the new event is another tip-off.
  if (m_Evento.m_iId == EV_VEB_CHIVATAZO && m_Evento.m_pAsociado)
    m_Evento.m_pAsociado->RecibeMensaje(MSG_VE_A_PUNTO_DE_CONFINAMIENTO, 0);
  m_Evento = nuevo;
}

void CPercepcion::MiraBichos() {
  const Vista* v = m_pBicho->m_pVista;
  const CArrayDin<TBichoVisto>* l = v ? v->GetVistos() : nullptr;
  // A missing sight or list ends the loop at once through the test of l, and references that yield
  // null are passed over.
  for (int32_t i = 0; l && i < l->Num(); ++i)
    if (CBicho* p = (*l)[i].ref.Get()) ClasificaBicho(p);
}

// The units the owner's spotlight lights this tick are seen as the sight's are.
void CPercepcion::MiraFoco() {
  if (!(m_pBicho->m_uFlagsBicho & FL_ASOCIADO_A_FOCO) || !m_pBicho->m_pFoco) return;
  const CLista<IBicho*>& l = m_pBicho->m_pFoco->m_lBichosIluminados;
  // The list holds IBicho elements; the cast drops those that are not CBicho, and the owner is
  // left out so that its own light does not make it perceive itself.
  for (auto* n = l.Primero(); n; n = l.Siguiente(n))
    if (auto* p = dynamic_cast<CBicho*>(n->m_Elemento); p && p != m_pBicho) ClasificaBicho(p);
}

// The first flag that matches decides, and its branch returns even when its rule then refuses the
// event. The order of the tests is therefore a precedence: a unit with both V_ALIADO and V_PISTA
// is handled only as an ally and is not collected as a track.
void CPercepcion::ClasificaBicho(CBicho* p) {
  if (p == m_pBichoIgnorado) return;
  const uint32_t v = p->m_uFlagsVisibilidad[0], v2 = p->m_uFlagsVisibilidad[1];
  if (v & V_ALIADO) return ReglaAliado(p);
  if (v2 & V2_VENTANA_GRANADERO) {
    // For an owner that is not a grenadier the window ends the classification here; the flags
    // below are not tried.
    if (!(m_pBicho->m_uFlagsBicho & FL_GRANADERO_ALEMAN) || !Propone(EV_VEB_VENTANA_GRANADERO, false)) return;
    const int32_t c = Compara(EV_VEB_VENTANA_GRANADERO, m_Evento.m_iId);
    if (c < 0 || (c == 0 && !(DistanciaInteres(m_Evento) > DistanciaA(p->m_Pos)))) return;
    EventoPercepcion e;
    e.m_iId = EV_VEB_VENTANA_GRANADERO;
    e.m_Target.SetBicho(p);
    e.m_Pos = p->m_Pos;
    return Reemplaza(e);
  }
  if (v & V_CADAVER_VIEJO) return ReglaCadaver(p, EV_VEB_CADAVER_ANTIGUO, EV_VEB_CADAVER_ANTIGUO_VISTO);
  if (v & V_CADAVER_RECIENTE) return ReglaCadaver(p, EV_VEB_CADAVER_RECIENTE, EV_VEB_CADAVER_RECIENTE_VISTO);
  if (v & V_ALEMAN_INTERES) return ReglaAleman(p);
  // Transfers, like the tracks and hiding places further down, propose nothing here. They are only
  // collected in lists and leave the candidate as it is.
  if (v & V_TRANSFER) return m_TransfersVistos.aBichos.push_back(p);
  if (v & V_ALIADO_CHUSMA) return Cubierto(p) ? void() : ReglaAliado(p);
  if (v & V_HAB_ALIADO) return ReglaTarget(EV_VEB_HAB_ALIADO, p, true);
  if (v & V_MORSA_AGRESIVA) return ReglaTarget(EV_VEB_MORSA_AGRESIVA, p, true);
  if (v & V_HAB_ALIADO_VACIO) return ReglaTarget(EV_VEB_HAB_ALIADO_VACIO, p, true);
  if (v & V_PISADA) return ReglaPisada(p);
  // The ignorable flag matters only to the two tests that follow; the other branches do not look
  // at it.
  const bool bIgnorable = (p->m_uFlagsBicho & FL_BICHO_IGNORABLE) != 0;
  if (v & V_NINO) return bIgnorable ? void() : ReglaTarget(EV_VEB_NINO, p, true);
  if (v & V_MISIONERO) return bIgnorable ? void() : ReglaTarget(EV_VEB_MISIONERO, p, true);
  if (v & V_PISTA) return m_PistasVistas.aBichos.push_back(p);
  if ((v & (V_ATONTADO | V_ATADO_Y_AMORDAZADO)) || (v2 & V2_CAIDO_EN_TRAMPA_CABLE))
    return ReglaTarget(EV_VEB_ALEMAN_ATONTADO_O_ATADO_Y_AMORDAZADO, p, true);
  if (v & V_PERRO) return ReglaTarget(EV_VEB_PERRO, p, true);
  if (v & V_TIBURON) return ReglaTarget(EV_VEB_TIBURON, p, true);
  if (v & V_TABACO) return ReglaTarget(EV_VEB_TABACO, p, true);
  // With the tie-break off, an equal priority leaves the candidate in place however near this unit
  // is.
  if (v2 & V2_TIO_EN_PELOTAS) return ReglaTarget(EV_VEB_TIO_EN_PELOTAS, p, false);
  if ((v2 & V2_ESCONDITE) && p->m_bInicializado) m_EsconditesVistos.aBichos.push_back(p);
}

void CPercepcion::ReglaTarget(int32_t iId, CBicho* p, bool bDesempate) {
  if (!Propone(iId, false)) return;
  const int32_t c = Compara(iId, m_Evento.m_iId);
  // On equal priority the nearer one wins, and only if strictly nearer. With the candidate at 900
  // and this unit at 400, 900 > 400 replaces it; at 900 each, the candidate stays.
  if (c < 0 || (c == 0 && (!bDesempate || !(DistanciaInteres(m_Evento) > DistanciaA(p->m_Pos))))) return;
  EventoPercepcion e;
  e.m_iId = iId;
  e.m_Target.SetBicho(p);
  Reemplaza(e);
}

void CPercepcion::ReglaAliado(CBicho* p) {
  // This message goes out before the Atiende test, so the unit learns it was seen even if the
  // owner does not attend to allies.
  if (p->m_uFlagsVisibilidad[0] & V_RATERO_PEGADO)
    p->RecibeMensaje(MSG_TE_HE_VISTO_PEGADO_A_CULO_DE_ALEMAN, reinterpret_cast<intptr_t>(m_pBicho));
  if (!Atiende(EV_VEB_ALIADO)) return;
  // Atiende is used above instead of Propone, so the row's alarm is not raised here; this
  // condition alone decides it. It also precedes the sector test and the comparison, which cannot
  // undo it.
  if (GetNivelDificultad() != 0 && p->m_bIniciativaPropia) m_bAlarma = 1;
  if (!p->m_Pos.pSector) return;
  const int32_t c = Compara(EV_VEB_ALIADO, m_Evento.m_iId);
  if (c < 0) return;
  if (c == 0) {
    // Rank settles a tie before distance does: rank 3 replaces a candidate of rank 2 from however
    // far, while equal ranks fall through to the strictly nearer test.
    if (p->m_eRango < m_Evento.m_iRango) return;
    if (p->m_eRango == m_Evento.m_iRango && !(DistanciaInteres(m_Evento) > DistanciaA(p->m_Pos))) return;
  }
  EventoPercepcion e;
  e.m_iId = EV_VEB_ALIADO;
  e.m_Target.SetBicho(p);
  e.m_iRango = p->m_eRango;
  if ((m_pBicho->m_uFlagsBicho & FL_GRANADERO_ALEMAN) && p->HayGrupoDeMiBando()) {
    const float dx = p->m_Pos.vPos.x - m_pBicho->m_Pos.vPos.x, dy = p->m_Pos.vPos.y - m_pBicho->m_Pos.vPos.y,
                dz = p->m_Pos.vPos.z - m_pBicho->m_Pos.vPos.z;
    // The limit is 150 squared, measured from the owner's own position and not from its point of
    // view. Offsets of 120 and 90 on one level give 14400 + 8100 = 22500, which is not greater, so
    // the event stays EV_VEB_ALIADO; 121 and 90 give 22741 and make it a group.
    if (dx * dx + dy * dy + dz * dz > 22500.0f) e.m_iId = EV_VEB_GRUPO_ALIADOS;
  }
  Reemplaza(e);
}

void CPercepcion::ReglaCadaver(CBicho* p, int32_t iPrimero, int32_t iVisto) {
  uint8_t bAtendido = 0;
  const bool bEsta = BuscaCadaver(p, &bAtendido);
  if (bEsta && bAtendido) return;
  // The corpse is noted before the proposal is judged, so even if the first-sight event is refused
  // or loses, the next sighting uses iVisto.
  if (!bEsta) m_aCadaveres.push_back({p, 0});
  const int32_t iId = bEsta ? iVisto : iPrimero;
  // A tie is lost here without measuring distance, so of several corpses of equal priority the
  // first one classified stays.
  if (!Propone(iId, false) || Compara(iId, m_Evento.m_iId) <= 0) return;
  EventoPercepcion e;
  e.m_iId = iId;
  e.m_Target.SetBicho(p);
  Reemplaza(e);
}

void CPercepcion::ReglaAleman(CBicho* p) {
  const TRespuestaQueHaces r = Pregunta(p);
  static constexpr int32_t kIds[] = {EV_VEB_ALEMAN_APUN, EV_VEB_ALEMAN_DISP, EV_VEB_ALEMAN_HERIDO};
  // This range test guards the index below. Answers pair up: 1 and 2 give index 0, 3 and 4 give 1,
  // 5 and 6 give 2; for instance (5 - 1) / 2 = 2, EV_VEB_ALEMAN_HERIDO.
  if (r.iRespuesta < 1 || r.iRespuesta > 6) return;
  const int32_t iId = kIds[(r.iRespuesta - 1) / 2];
  if (!Propone(iId, false)) return;
  const TTarget& t = r.Target();
  const int32_t c = Compara(iId, m_Evento.m_iId);
  if (c < 0 || (c == 0 && !(DistanciaInteres(m_Evento) > (t.EstaVacio() ? FLT_MAX : DistanciaA(t.GetDescriptorPos())))))
    return;
  EventoPercepcion e;
  e.m_iId = iId;
  // The event points at what the German named, not at the German, and the tie above was measured
  // to that same target.
  e.m_Target = t;
  Reemplaza(e);
}

void CPercepcion::ReglaPisada(CBicho* p) {
  // The type tag must be checked before the cast below, as m_pInfoEspecial carries no type of its
  // own.
  if (p->m_eTipoInfoEspecial != INFO_ESPECIAL_PISADA || !p->m_pInfoEspecial) return;
  const TInfoPisada& info = *static_cast<const TInfoPisada*>(p->m_pInfoEspecial);
  if (info.iNumero < m_iUltimaPisada) return;
  // This holds the lowest number still accepted. After footprint 7 it is 8, so 7 seen again is
  // dropped and 8 passes. It advances even when the event is then refused or loses.
  m_iUltimaPisada = info.iNumero + 1;
  if (!Propone(EV_VEB_PISADA, false)) return;
  const int32_t c = Compara(EV_VEB_PISADA, m_Evento.m_iId);
  if (c < 0) return;
  if (c == 0) {
    // Between two footprints the later number wins, whatever the distance; against another kind of
    // equal priority the nearer one does.
    const bool bGana = m_Evento.m_iId == EV_VEB_PISADA ? info.iNumero > m_Evento.m_Pisada.iNumero
                                                        : DistanciaInteres(m_Evento) > DistanciaA(p->m_Pos);
    if (!bGana) return;
  }
  EventoPercepcion e;
  e.m_iId = EV_VEB_PISADA;
  e.m_Pisada = {info.pDueno, info.fAngulo, info.iValor, info.iNumero, p->m_Pos};
  Reemplaza(e);
}

void CPercepcion::MiraDummies() {
  const Vista* v = m_pBicho->m_pVista;
  const CArrayDin<TDummyVisto>* l = v ? v->GetDummiesVistos() : nullptr;
  for (int32_t i = 0; l && i < l->Num(); ++i) {
    CDummy* d = (*l)[i].ref.Get();
    if (!d) continue;
    CBicho* pDueno = d->GetDueno();
    const uint32_t w = d->m_uFlagsVisibilidad[0];
    if (w & (V_ALIADO | V_ALIADO_CHUSMA)) {
      // The cover that counts is the owner's, not the dummy's, while the distance below is
      // measured to the dummy itself.
      if (Cubierto(pDueno) || !Atiende(EV_VED_ALIADO)) continue;
      if (GetNivelDificultad() != 0 && pDueno && pDueno->m_bIniciativaPropia) m_bAlarma = 1;
      const int32_t c = Compara(EV_VED_ALIADO, m_Evento.m_iId);
      if (c < 0 || (c == 0 && !(DistanciaInteres(m_Evento) > DistanciaA(d->m_Pos)))) continue;
      EventoPercepcion e;
      e.m_iId = EV_VED_ALIADO;
      e.m_Target.SetDummy(d);
      Reemplaza(e);
    } else if (w & V_ALEMAN_INTERES) {
      const TRespuestaQueHaces r = Pregunta(pDueno);
      // Answers 1 and 2, which ReglaAleman turns into EV_VEB_ALEMAN_APUN, give nothing when only
      // the dummy is seen.
      const int32_t iId = r.iRespuesta == 3 || r.iRespuesta == 4   ? EV_VED_ALEMAN_DISP
                          : r.iRespuesta == 5 || r.iRespuesta == 6 ? EV_VED_ALEMAN_HERIDO
                                                                   : EV_NULO;
      if (iId == EV_NULO || !Propone(iId, false)) continue;
      const TTarget& t = r.Target();
      const int32_t c = Compara(iId, m_Evento.m_iId);
      if (c < 0 || (c == 0 && !(DistanciaInteres(m_Evento) > (t.EstaVacio() ? FLT_MAX : DistanciaA(t.GetDescriptorPos())))))
        continue;
      EventoPercepcion e;
      e.m_iId = iId;
      e.m_Target = t;
      Reemplaza(e);
    }
  }
}

void CPercepcion::Escucha(const std::vector<TSonidoOido>& oidos) {
  // The owner does not react to its own sounds; a sound without an emitter still goes through.
  for (const TSonidoOido& s : oidos)
    if (s.pEmisor != m_pBicho) EscuchaSonido(s);
}

void CPercepcion::EscuchaSonido(const TSonidoOido& s) {
  int32_t iId = EV_NULO;
  switch (s.iClaseOido) {
    case 1: iId = EV_OIR_DISPARO; break;
    case 4: iId = EV_OIR_MOVIMIENTO_PERSONA; break;
    case 5: case 13: iId = EV_OIR_ALARMA; break;
    case 6: iId = EV_OIR_SENUELO; break;
    case 7: iId = EV_OIR_MUERTO_VISTO; break;
    case 8: iId = EV_OIR_EXPLOSION; break;
    case 12: iId = EV_OIR_CAER_CUERPO; break;
    case 14: iId = EV_OIR_GOLPE; break;
    // Kinds without an event leave before Propone, so they cannot raise the alarm.
    default: return;
  }
  if (iId == EV_OIR_MOVIMIENTO_PERSONA && s.pEmisor && s.pEmisor == m_pBichoIgnorado) return;
  if (!Propone(iId, true)) return;
  // These two sounds raise the alarm only if the candidate already held is of an alarm kind, so
  // the outcome depends on what was perceived earlier.
  if ((iId == EV_OIR_MOVIMIENTO_PERSONA || iId == EV_OIR_CAER_CUERPO) && FilaEventoPercepcion(m_Evento.m_iId)->bAlarma)
    m_bAlarma = 1;
  const int32_t c = Compara(iId, m_Evento.m_iId);
  if (c < 0) return;
  // The tie is settled before the event is built: most sounds of a tick lose it.
  CBicho* pAsociado = s.pEmisor;
  // Filled in only on a tie, the one case in which the test before the event is built reads it.
  float fDistancia = 0.0f;
  if (iId == EV_OIR_DISPARO) {
    CBicho* pTirador = s.pTirador ? s.pTirador : s.pEmisor;
    if (!pTirador) return;
    if (c > 0 && pTirador->m_eBando == ALIADO && Cubierto(pTirador)) return;
    TTarget t;
    // A shooter of another side is itself the target. A German is asked what he is firing at, and
    // without a usable answer the shot is dropped.
    if (pTirador->m_eBando != ALEMAN) {
      t.SetBicho(pTirador);
    } else {
      const TRespuestaQueHaces r = Pregunta(pTirador);
      if (r.iRespuesta < 1 || r.iRespuesta > 6) return;
      t = r.Target();
    }
    pAsociado = t.GetBicho();
    if (pAsociado && pAsociado->m_eTipoInfoEspecial == INFO_ESPECIAL_MORSA) return;
    if (c == 0) fDistancia = t.EstaVacio() ? FLT_MAX : DistanciaA(t.GetDescriptorPos());
  } else if (iId == EV_OIR_MUERTO_VISTO && c == 0) {
    // If nobody fills this in, it keeps a null sector, which EscenarioDe turns into -1.
    TDescriptorPos muerto = {{0.0f, 0.0f, 0.0f}, nullptr};
    if (s.pEmisor) s.pEmisor->RecibeMensaje(MSG_DIME_QUE_MUERTO_VES, reinterpret_cast<intptr_t>(&muerto));
    fDistancia = DistanciaA(muerto);
  } else if (c == 0) {
    fDistancia = DistanciaA(s.Pos);
  }
  if (c == 0 && !(DistanciaInteres(m_Evento) > fDistancia)) return;
  EventoPercepcion e;
  e.m_iId = iId;
  e.m_Pos = s.Pos;
  // Footsteps keep only the place.
  if (iId != EV_OIR_MOVIMIENTO_PERSONA) {
    e.m_Reaccion = ReaccionDe(s);
    e.m_pAsociado = pAsociado;
  }
  Reemplaza(e);
}

// Messages do not touch the candidate: each accepted one becomes an event in m_aDiferidos. The
// type iParam points to depends on the message, so every case does its own cast.
void CPercepcion::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  EventoPercepcion e;
  const uint32_t uFlags = m_pBicho ? m_pBicho->m_uFlagsBicho : 0;
  // Accepts the order only if the owner has the flag of the unit type it is meant for, and copies
  // the position so that the sender's pointer is not kept.
  const auto EnPosicion = [&](int32_t iId, uint32_t uFlag) {
    const auto* pos = reinterpret_cast<const TDescriptorPos*>(iParam);
    if (!(uFlags & uFlag) || !pos) return false;
    e.m_iId = iId;
    e.m_Pos = *pos;
    return true;
  };
  bool bDicho = false;
  switch (iMensaje) {
    case MSG_COLISION_DINAMICA: {
      const auto* ch = reinterpret_cast<const TChoque*>(iParam);
      auto* p = ch ? static_cast<CBicho*>(ch->m_pBicho) : nullptr;
      bDicho = p && p->m_eBando == ALIADO && (p->m_uFlagsVisibilidad[0] & V_ALIADO) && p != m_pBichoIgnorado &&
               !(g_pMundo && g_pMundo->m_bInvisible);
      if (bDicho) e.m_iId = EV_COL_ALIADO, e.m_Target.SetBicho(p);
      break;
    }
    case MSG_TE_ESTOY_DICIENDO_LA_POSICION_DE_UN_ALIADO:
      if (const auto* c = reinterpret_cast<const TChivatazo*>(iParam)) {
        e.m_iId = EV_VEB_CHIVATAZO;
        e.m_Target = c->Target;
        e.m_pAsociado = c->pInformador;
        bDicho = true;
      }
      break;
    case MSG_FRANCOTIRADOR_ACUDE_A_POS: bDicho = EnPosicion(EV_GOTO_POS, FL_FRANCOTIRADOR_ALEMAN); break;
    case MSG_GRANADERO_ATACA_ENEMIGO_EN_VENTANA: bDicho = EnPosicion(EV_GRANADA_A_VENTANA, FL_GRANADERO_ALEMAN); break;
    case MSG_GRANADERO_ATACA_GRUPO_ENEMIGO: bDicho = EnPosicion(EV_GRANADA_A_GRUPO, FL_GRANADERO_ALEMAN); break;
    default: break;
  }
  if (bDicho) m_aDiferidos.push_back(e);
}

void CPercepcion::VeAliado(const TTarget& t) {
  CBicho* p = t.GetBicho();
  if (!p) return;
  // Script allies pass without the V_ALIADO flag; other units need it.
  if (p->m_eTipoInfoEspecial != INFO_ESPECIAL_ALIADO_SCRIPT && !(p->m_uFlagsVisibilidad[0] & V_ALIADO)) return;
  EventoPercepcion e;
  // The target's own unit pointer tells a unit seen directly from one seen through its dummy.
  e.m_iId = t.m_pBicho ? EV_VEB_ALIADO : EV_VED_ALIADO;
  e.m_Target = t;
  m_aDiferidos.push_back(e);
}
