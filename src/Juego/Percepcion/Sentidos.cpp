/*
 * Turns what units see, hear and are told into a queue of typed events sorted by priority, with a
 * list of allied targets beside it. Sightings, sounds and messages go through the Clasifica
 * methods, which return an event not marked valid when nothing applies; InsertaSiNuevo queues the
 * valid ones that are not there yet. Footprints take a side path through the tracker, which holds
 * one until Ordena makes an event of it. Ordena must run between collecting and SacaEvento, since
 * it drops ignored events, sorts the rest and adds the targets. While m_bBloqueada is set, Inserta
 * refuses everything.
 */
#include "Juego/Percepcion/Sentidos.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Base/ArrayDin.h"
#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Choque.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/VistoPercepcion_local.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/ServiciosUnidades.h"

using namespace percepcion;
using E = EventoSentidos;

namespace {

// The first letter lands in the top byte, so "EVU1" gives 0x45565531. Going through uint8_t keeps
// a negative char from spilling ones into the higher bytes, and the array size of 5 counts the
// closing zero.
constexpr uint32_t Codigo(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 | uint8_t(s[3]);
}

// The patrol's event for a trigger code.
int32_t TipoDeTrigger(uint32_t uCodigo) {
  if (uCodigo == Codigo("EVU1")) return E::MSG_COMENZAD_INVASION;
  if (uCodigo == Codigo("CDES")) return E::MSG_CAMION_EN_DESTINO;
  if (uCodigo == Codigo("SALC")) return E::MSG_SAL_DE_CASA;
  // A code that matches none of the above is taken as a change of route; ClasificaMensaje keeps
  // the raw code in m_iParametro.
  return E::MSG_CAMBIA_RUTA;
}

EventoSentidos Evento(int32_t iTipo, CBicho* pBicho, CDummy* pDummy, const TDescriptorPos& pos) {
  EventoSentidos e;
  e.m_iTipo = iTipo;
  // InsertaSiNuevo goes by this mark, so an event built without this helper has to set it to be
  // queued.
  e.m_bValido = 1;
  e.m_pBicho = pBicho;
  e.m_pDummy = pDummy;
  e.m_Pos = pos;
  return e;
}

bool EsCadaverDe(const CBicho* p, TBando eBando) {
  return (p->m_uFlagsVisibilidad[0] & V_CADAVER) && p->m_eBando == eBando;
}

// The heard-sound rows: hearing kind, type, the emitter's sides it needs (bit per side; 0: any).
struct TFilaSonido {
  int32_t iClase, iTipo;
  uint32_t uBandos;
};
constexpr uint32_t B_ALIADO = 1u << ALIADO, B_NEUTRAL = 1u << NEUTRAL;
// ClasificaSonido takes the first row that fits and whose type is active, so the order matters
// where kinds repeat. Kind 1 gets this far only while OIGO_DISPARO_ALEMAN is inactive, because the
// branch before the table returns.
constexpr TFilaSonido kSonidos[] = {
    {-1, E::OIGO_NO_IGNORABLE, 0},       {1, E::OIGO_DISPARO_ALIADO, B_ALIADO},
    {8, E::OIGO_EXPLOSION, 0},           {12, E::OIGO_CAER_CUERPO, 0},
    {4, E::OIGO_MOVIMIENTO_PERSONA, B_ALIADO | B_NEUTRAL},
    {14, E::OIGO_GOLPE_PARED, 0},        {5, E::OIGO_VOZ_ALARMA, 0},
    {11, E::OIGO_VOZ_ALTO, 0},           {7, E::OIGO_VER_MUERTO, 0},
    {6, E::OIGO_SENUELO, 0},
};

}  // namespace

// Maps a full turn onto the 32-bit range: 90 degrees give 1073741824, and -90 wraps to 3221225472,
// the same as 270.
uint32_t GradosABinario(float fGrados) {
  // Through 64 bits and wrapped, so that any angle (negative, huge) gives a defined result.
  const double d = double(fGrados) * (4294967296.0 / 360.0);
  // The first test catches NaN, which differs from itself. The bounds stay below 2^63, beyond
  // which the cast to int64_t would be undefined.
  if (!(d == d) || d >= 9.2e18 || d <= -9.2e18) return 0;
  return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(d)));
}

void RastreadorPisadas::Init() {
  Limpia();
  m_bInicializado = 1;
}

namespace {
const TInfoPisada* InfoPisadaDe(const CBicho* p) {
  if (!p || p->m_eTipoInfoEspecial != INFO_ESPECIAL_PISADA || !p->m_pInfoEspecial) return nullptr;
  return static_cast<const TInfoPisada*>(p->m_pInfoEspecial);
}
}  // namespace

// Takes the footprint without conditions; the callers decide. Setting m_bNueva is what makes the
// next Ordena queue an event for it.
void RastreadorPisadas::Toma(CBicho* pPisada, const TInfoPisada& info) {
  m_Pisada = info;
  m_Pos = pPisada->m_Pos;
  m_bHay = 1;
  m_bNueva = 1;
  m_iUltimoNumero = info.iNumero;
}

void RastreadorPisadas::Anota(CBicho* pPisada) {
  const TInfoPisada* pInfo = InfoPisadaDe(pPisada);
  if (!pInfo) return;
  const TInfoPisada& info = *pInfo;
  // While somebody is being followed, footprints of other owners do not count.
  if (m_pSeguido && info.pDueno != m_pSeguido) return;
  // With a footprint in hand only a later number replaces it. With none, number 0 or one beyond
  // the last is taken: after forgetting 7, footprints 5 and 7 are refused, 8 and 0 accepted.
  const bool bToma = m_bHay ? info.iNumero > m_Pisada.iNumero : info.iNumero == 0 || info.iNumero > m_iUltimoNumero;
  if (bToma) Toma(pPisada, info);
}

void RastreadorPisadas::AnotaPisada(CBicho* pPisada) {
  // Unlike Anota, this skips the owner and number tests, so it can also move the tracker back to
  // an earlier footprint.
  if (const TInfoPisada* pInfo = InfoPisadaDe(pPisada)) Toma(pPisada, *pInfo);
}

void RastreadorPisadas::GetPisada(TInfoPisada* pInfo, TDescriptorPos* pPos) {
  if (pInfo) *pInfo = m_Pisada;
  if (pPos) *pPos = m_Pos;
  // Reading the footprint uses it up: Ordena will not queue an event for it unless Toma runs
  // again.
  m_bNueva = 0;
}

void RastreadorPisadas::Olvida() {
  if (!m_bHay) return;
  // The number outlives the footprint so that Anota does not pick up the older part of the same
  // trail again.
  m_iUltimoNumero = m_Pisada.iNumero;
  m_bHay = 0;
  m_bNueva = 0;
}

// Clears only the filters by type and priority; the ignored units and events stay until Fin.
void Sentidos::Reset() {
  m_uPrioridadIgnorada = 0;
  std::fill(std::begin(m_abyIgnora), std::end(m_abyIgnora), uint8_t(0));
}

void Sentidos::Init() {
  // This has to come first: it lifts m_bBloqueada, without which the Inserta at the end would be
  // refused, and it clears m_bInicializado, which is set again below.
  Fin();
  Reset();
  m_pPatrulla = nullptr;
  m_bInicializado = 1;
  m_Rastreador.Init();
  EventoSentidos e;
  e.Reset();
  // The queue starts with one reset event, the same state Vacia leaves.
  Inserta(e);
}

void Sentidos::Fin() {
  m_aEventos.clear();
  m_aTargets.clear();
  m_aIgnorados.clear();
  m_aCadaveresConocidos.clear();
  m_aBichosIgnorados.clear();
  m_Rastreador.Limpia();
  m_bBloqueada = 0;
  m_bInicializado = 0;
}

bool Sentidos::TipoActivo(int32_t iTipo) const {
  if (iTipo < 0 || iTipo >= E::NUM_TIPOS) return false;
  // Priority is counted back from NINGUNO, so a lower type number means a higher priority. With a
  // threshold of 3, type NINGUNO - 2 is inactive and NINGUNO - 3 is active, unless it is ignored
  // by itself.
  return !m_abyIgnora[iTipo] && uint32_t(E::NINGUNO - iTipo) >= m_uPrioridadIgnorada;
}

void Sentidos::IgnoraTipo(int32_t iTipo, bool bIgnora) {
  if (iTipo >= 0 && iTipo < E::NUM_TIPOS) m_abyIgnora[iTipo] = bIgnora ? 1 : 0;
}

void Sentidos::SetPrioridadIgnorada(uint32_t n) { m_uPrioridadIgnorada = std::min<uint32_t>(n, PRIORIDAD_IGNORADA_MAXIMA); }

void Sentidos::IgnoraBicho(CBicho* pBicho) {
  // Null and repeated units are not stored.
  if (pBicho && !EsIgnorado(pBicho)) m_aBichosIgnorados.push_back(pBicho);
}

// Nothing is removed at this point. The pattern takes effect in the next Ordena, which also drops
// matching events queued before this call.
void Sentidos::IgnoraEvento(const EventoSentidos& e) { m_aIgnorados.push_back(e); }

bool Sentidos::EsIgnorado(const CBicho* pBicho) const {
  return std::find(m_aBichosIgnorados.begin(), m_aBichosIgnorados.end(), pBicho) != m_aBichosIgnorados.end();
}

bool Sentidos::EsConocido(const CBicho* p) const {
  return std::find(m_aCadaveresConocidos.begin(), m_aCadaveresConocidos.end(), p) != m_aCadaveresConocidos.end();
}

bool Sentidos::EstaEnCola(const EventoSentidos& e) const {
  return std::any_of(m_aEventos.begin(), m_aEventos.end(), [&](const EventoSentidos& q) { return q.IgualA(e); });
}

bool Sentidos::Inserta(const EventoSentidos& e) {
  if (m_bBloqueada) return false;
  m_aEventos.push_back(e);
  return true;
}

void Sentidos::InsertaSiNuevo(const EventoSentidos& e) {
  if (e.m_bValido && !EstaEnCola(e)) Inserta(e);
}

void Sentidos::VeBicho(CBicho* pBicho, const TDescriptorPos& pos) {
  if (!pBicho || EsIgnorado(pBicho)) return;
  InsertaSiNuevo(ClasificaBicho(pBicho, pos));
}

void Sentidos::RecogeSentidos(const CArrayDin<TVisto<CBicho>>* pVistos, const CArrayDin<TVisto<CDummy>>* pDummies,
                              const std::vector<TSonidoOido>& oidos) {
  // The lists are walked from last to first. The order of insertion matters, because Ordena starts
  // from it and it influences how equal priorities end up.
  for (int32_t i = pVistos ? pVistos->Num() - 1 : -1; i >= 0; --i) {
    CBicho* p = (*pVistos)[i].ref.Get();
    if (p) VeBicho(p, p->m_Pos);
  }
  for (int32_t i = pDummies ? pDummies->Num() - 1 : -1; i >= 0; --i) {
    CDummy* d = (*pDummies)[i].ref.Get();
    // Ignoring a unit covers its dummies as well.
    if (!d || EsIgnorado(d->GetDueno())) continue;
    InsertaSiNuevo(ClasificaDummy(d, d->m_Pos));
  }
  for (const TSonidoOido& s : oidos) {
    if (s.pEmisor && EsIgnorado(s.pEmisor)) continue;
    InsertaSiNuevo(ClasificaSonido(s));
  }
}

void Sentidos::RecogeDeBicho(const CBicho* pBicho, bool bVista, bool bOido) {
  if (!pBicho) return;
  const Vista* v = bVista ? pBicho->m_pVista : nullptr;
  // A sense that is switched off arrives as a null list or an empty vector, which RecogeSentidos
  // passes over.
  RecogeSentidos(v ? v->GetVistos() : nullptr, v ? v->GetDummiesVistos() : nullptr,
                 bOido ? OidosDe(pBicho) : std::vector<TSonidoOido>{});
}

// An inactive type does not end the search: the unit goes on to the next test and can still give a
// lower event. Some branches queue events or feed the tracker themselves and then carry on, so an
// invalid result does not mean that nothing was noted.
EventoSentidos Sentidos::ClasificaBicho(CBicho* p, const TDescriptorPos& pos) {
  const uint32_t v = p->m_uFlagsVisibilidad[0];
  const bool bOculto = Oculto(p);
  const auto Da = [&](int32_t iTipo) { return Evento(iTipo, p, nullptr, pos); };
  if ((v & V_ALIADO) && !bOculto && TipoActivo(E::VEO_ALIADO)) return Da(E::VEO_ALIADO);
  if ((v & V_ALIADO_CHUSMA) && !bOculto && TipoActivo(E::VEO_ALIADO_CHUSMA)) return Da(E::VEO_ALIADO_CHUSMA);
  if ((v & V_HAB_ALIADO) && !bOculto && TipoActivo(E::VEO_VEHICULO_ALIADO)) return Da(E::VEO_VEHICULO_ALIADO);
  if ((v & V_HAB_ALIADO_VACIO) && !bOculto && TipoActivo(E::VEO_VEHICULO_ALIADO_VACIO))
    return Da(E::VEO_VEHICULO_ALIADO_VACIO);
  if ((v & V_TRANSFER) && TipoActivo(E::VEO_TRANSFER))
    for (auto* n = p->m_ListaAux.Primero(); n; n = p->m_ListaAux.Siguiente(n)) {
      auto* pDentro = static_cast<CBicho*>(n->m_Elemento);
      // The occupants are queued one by one, each from its own position, and then the transfer
      // itself goes through the remaining tests. The check against p stops a transfer listed
      // inside itself from recursing without end.
      if (pDentro && pDentro != p) VeBicho(pDentro, pDentro->m_Pos);
    }
  if ((v & V_ATONTADO) && TipoActivo(E::VEO_ATONTADO)) return Da(E::VEO_ATONTADO);
  // Queues what the German names and does not return, so he can still give an event of his own
  // below.
  if ((v & V_ALEMAN_INTERES) && TipoActivo(E::VEO_ALEMAN_INTERESANTE)) AlemanInteresante(p);
  const bool bConocido = EsConocido(p);
  if (EsCadaverDe(p, ALEMAN) && !bConocido && TipoActivo(E::VEO_MUERTO_DESCONOCIDO)) {
    // Noted only when the event is really given. From then on the same corpse fails the unknown
    // tests and reaches the known ones.
    m_aCadaveresConocidos.push_back(p);
    return Da(E::VEO_MUERTO_DESCONOCIDO);
  }
  if (EsCadaverDe(p, ALIADO) && !bConocido && TipoActivo(E::VEO_ALIADO_MUERTO_DESCONOCIDO)) {
    m_aCadaveresConocidos.push_back(p);
    return Da(E::VEO_ALIADO_MUERTO_DESCONOCIDO);
  }
  if ((v & V_MISIONERO) && !(p->m_uFlagsBicho & FL_BICHO_IGNORABLE) && TipoActivo(E::VEO_MISIONERO))
    return Da(E::VEO_MISIONERO);
  if (EsCadaverDe(p, ALEMAN) && TipoActivo(E::VEO_MUERTO_CONOCIDO)) return Da(E::VEO_MUERTO_CONOCIDO);
  if (EsCadaverDe(p, ALIADO) && TipoActivo(E::VEO_ALIADO_MUERTO_CONOCIDO)) return Da(E::VEO_ALIADO_MUERTO_CONOCIDO);
  // No event comes from here: the tracker keeps at most one footprint, and Ordena makes the event
  // from it.
  if ((v & V_PISADA) && TipoActivo(E::VEO_PISADAS)) m_Rastreador.Anota(p);
  if ((v & V_TABACO) && TipoActivo(E::VEO_TABACO) && m_pPatrulla && m_pPatrulla->CabeTabaco(p))
    return Da(E::VEO_TABACO);
  return EventoSentidos();
}

EventoSentidos Sentidos::ClasificaDummy(CDummy* d, const TDescriptorPos& pos) {
  const uint32_t v = d->m_uFlagsVisibilidad[0];
  CBicho* pDueno = d->GetDueno();
  const bool bOculto = Oculto(pDueno);
  if ((v & V_ALIADO) && !bOculto && TipoActivo(E::VDU_ALIADO)) return Evento(E::VDU_ALIADO, nullptr, d, pos);
  if ((v & V_ALIADO_CHUSMA) && !bOculto && TipoActivo(E::VDU_ALIADO_CHUSMA))
    return Evento(E::VDU_ALIADO_CHUSMA, nullptr, d, pos);
  if ((v & V_ALEMAN_INTERES) && TipoActivo(E::VDU_ALEMAN_INTERESANTE)) AlemanInteresante(pDueno);
  return EventoSentidos();
}

EventoSentidos Sentidos::ClasificaSonido(const TSonidoOido& s) {
  TDescriptorPos pos = s.Pos;
  // Works on a copy: the event gets the sector's height at that point in place of the sound's own
  // z.
  if (pos.pSector) pos.vPos.z = pos.pSector->GetAltura(pos.vPos.x, pos.vPos.y);
  if (s.iClaseOido == 1 && TipoActivo(E::OIGO_DISPARO_ALEMAN)) {
    // Only a shooter that shows itself as an interesting German is asked.
    CBicho* pTirador = s.pTirador ? s.pTirador : s.pEmisor;
    if (pTirador && (pTirador->m_uFlagsVisibilidad[0] & V_ALEMAN_INTERES)) AlemanInteresante(pTirador);
    // What the shooter names has already been queued by AlemanInteresante, so the shot itself
    // gives nothing.
    return EventoSentidos();
  }
  for (const TFilaSonido& f : kSonidos) {
    if (f.iClase != s.iClaseOido || !TipoActivo(f.iTipo)) continue;
    // A side test without an emitter fails: such a sound gives nothing of those types.
    if (f.uBandos && (!s.pEmisor || !(f.uBandos & (1u << s.pEmisor->m_eBando)))) continue;
    return Evento(f.iTipo, s.pEmisor, nullptr, pos);
  }
  return EventoSentidos();
}

void Sentidos::ClasificaTarget(const TTarget& t) {
  CBicho* pBicho = t.GetBicho();
  if (!pBicho || EsIgnorado(pBicho)) return;
  // The target's unit pointer tells which kind it holds, and the event takes the position the
  // target gives.
  InsertaSiNuevo(t.m_pBicho ? ClasificaBicho(t.m_pBicho, t.GetDescriptorPos()) : ClasificaDummy(t.m_pDummy, t.GetDescriptorPos()));
}

void Sentidos::AlemanInteresante(CBicho* pAleman) {
  // One level deep: the target it names is classified, but a German it names is not asked again.
  if (!pAleman || m_bPreguntando || (m_pPatrulla && m_pPatrulla->EsSoldadoPropio(pAleman))) return;
  TRespuestaQueHaces r;
  pAleman->RecibeMensaje(MSG_DIME_LO_QUE_HACES, reinterpret_cast<intptr_t>(&r));
  if (r.iRespuesta < 1 || r.iRespuesta > 6) {
    GLOG("ERR: Sentidos: %s tiene puesto el flag de aleman interesante y no tiene target\n", pAleman->m_szToken);
    return;
  }
  // ClasificaTarget can lead back here through V_ALEMAN_INTERES. With the mark up, two Germans who
  // name each other do not ask in circles.
  m_bPreguntando = 1;
  ClasificaTarget(r.Target());
  m_bPreguntando = 0;
}

void Sentidos::VeTarget(const TTarget& target) { ClasificaTarget(target); }

EventoSentidos Sentidos::ClasificaMensaje(int32_t iMensaje, intptr_t iParam) {
  const auto DeParametro = [&](int32_t iTipo) {
    // Such events have no unit and no place: the zero position with a null sector is only a
    // filler.
    EventoSentidos e = Evento(iTipo, nullptr, nullptr, {{0.0f, 0.0f, 0.0f}, nullptr});
    e.m_iParametro = static_cast<int32_t>(iParam);
    return e;
  };
  switch (iMensaje) {
    case MSG_TRIGGER:
      return DeParametro(TipoDeTrigger(static_cast<uint32_t>(iParam)));
    case MSG_FINALIZA_SCRIPT:
      return Evento(E::MSG_FINALIZA_SCRIPT, nullptr, nullptr, {{0.0f, 0.0f, 0.0f}, nullptr});
    case MSG_EJECUTA_SCRIPT: {
      // The request is copied: the patrol takes it up on its own tick, after the sender's call.
      EventoSentidos e = Evento(E::MSG_EJECUTA_SCRIPT, nullptr, nullptr, {{0.0f, 0.0f, 0.0f}, nullptr});
      // Without a request or without the copying service the event is still valid and still
      // queued, so whoever takes it must be ready for a missing request.
      if (iParam && g_ServiciosUnidades.fnCopiaPeticionScript)
        e.m_pPeticion = g_ServiciosUnidades.fnCopiaPeticionScript(reinterpret_cast<const void*>(iParam));
      return e;
    }
    case MSG_TE_ESTOY_DISTRAYENDO: {
      auto* p = reinterpret_cast<CBicho*>(iParam);
      return p ? Evento(E::MSG_TE_DISTRAIGO, p, nullptr, p->m_Pos) : EventoSentidos();
    }
    default:
      return EventoSentidos();
  }
}

void Sentidos::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje == MSG_COLISION_DINAMICA) {
    const auto* pChoque = reinterpret_cast<const TChoque*>(iParam);
    auto* p = pChoque ? static_cast<CBicho*>(pChoque->m_pBicho) : nullptr;
    if (p && !(g_pMundo && g_pMundo->m_bInvisible) && !EsIgnorado(p)) {
      const EventoSentidos e = ClasificaBicho(p, p->m_Pos);
      // Collisions skip the EstaEnCola test, so repeated contact with the same unit can queue the
      // same event several times.
      if (e.m_bValido) Inserta(e);
    }
    return;
  }
  if (iMensaje == MSG_TE_ESTOY_DICIENDO_LA_POSICION_DE_UN_ALIADO) {
    // Only the target of the tip-off is used; the informer is not recorded.
    if (const auto* c = reinterpret_cast<const TChivatazo*>(iParam)) ClasificaTarget(c->Target);
    return;
  }
  InsertaSiNuevo(ClasificaMensaje(iMensaje, iParam));
}

namespace {
// The first place from j on whose priority beats iMejor, or n.
size_t SiguienteMayor(const int32_t* aiPrioridad, size_t j, size_t n, int32_t iMejor) {
#if defined(__SSE2__)
  // Four at a time: most places beat nothing.
  const __m128i vMejor = _mm_set1_epi32(iMejor);
  for (; j + 4 <= n; j += 4) {
    // The unaligned load is needed because the search starts at j, which can be any index.
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(aiPrioridad + j));
    // One bit per lane, with the lowest for the first place: a mask of binary 0100 has two
    // trailing zeros and gives j + 2.
    const int iMascara = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(v, vMejor)));
    if (iMascara != 0) return j + size_t(std::countr_zero(unsigned(iMascara)));
  }
#endif
  // Handles the last one to three places, or the whole range without SSE2; both ways must find the
  // same first place.
  for (; j < n; ++j)
    if (aiPrioridad[j] > iMejor) return j;
  return n;
}
}  // namespace

// For each place, every later one of strictly higher priority is swapped into it in turn: the
// place's current holder is kept in hand and only the places that beat it are touched.
void OrdenaPorIntercambio(int32_t* aiPrioridad, uint32_t* auLugar, size_t n) {
  // Writing i + 1 < n instead of i < n - 1 keeps an empty array from wrapping around. The result
  // is not stable: priorities 1, 1, 2 at places 0, 1, 2 come out as places 2, 1, 0, so a library
  // sort here would change the order of equal events.
  for (size_t i = 0; i + 1 < n; ++i) {
    int32_t iMejor = aiPrioridad[i];
    uint32_t uMejor = auLugar[i];
    for (size_t j = SiguienteMayor(aiPrioridad, i + 1, n, iMejor); j < n;
         j = SiguienteMayor(aiPrioridad, j + 1, n, iMejor)) {
      // The beaten holder drops into the place of the one that beat it. For 1, 3, 2, 5 the first
      // pass takes 3 and then 5, leaving 5, 1, 2, 3.
      std::swap(iMejor, aiPrioridad[j]);
      std::swap(uMejor, auLugar[j]);
    }
    aiPrioridad[i] = iMejor;
    auLugar[i] = uMejor;
  }
}

void Sentidos::QuitaIgnorados() {
  std::erase_if(m_aEventos, [&](const EventoSentidos& e) {
    return std::any_of(m_aIgnorados.begin(), m_aIgnorados.end(), [&](const EventoSentidos& i) { return e.IgualA(i); });
  });
}

void Sentidos::Ordena() {
  // The pending footprint joins the queue first, so that it is filtered and sorted with the rest.
  if (m_Rastreador.m_bNueva) {
    const RastreadorPisadas& r = m_Rastreador;
    EventoSentidos e = Evento(E::VEO_PISADAS, r.m_Pisada.pDueno, nullptr, r.m_Pos);
    e.m_aAngulo = GradosABinario(r.m_Pisada.fAngulo);
    Inserta(e);
    m_Rastreador.m_bNueva = 0;
  }
  // Removal must come before the places are noted below, as erasing would shift the events they
  // index.
  QuitaIgnorados();
  // The exchange sort's order depends on the priorities alone, so it runs on the priorities and
  // the events' places, and the events move once, into the order found.
  const size_t n = m_aEventos.size();
  m_aiPrioridades.clear();
  m_auLugares.clear();
  for (size_t i = 0; i < n; ++i) {
    m_aiPrioridades.push_back(m_aEventos[i].GetPrioridad());
    m_auLugares.push_back(uint32_t(i));
  }
  OrdenaPorIntercambio(m_aiPrioridades.data(), m_auLugares.data(), n);
  m_aOrdenados.clear();
  for (const uint32_t u : m_auLugares) m_aOrdenados.push_back(m_aEventos[u]);
  // The swap also keeps the old buffer for the next call.
  m_aEventos.swap(m_aOrdenados);
  // Run after the sort, so new targets are added in order of priority.
  AnadeTargets();
}

void Sentidos::AnadeTargets() {
  for (const EventoSentidos& e : m_aEventos) {
    // This relies on the enumeration keeping the allied sightings together; a type added between
    // these two would be taken for a target as well.
    if (e.m_iTipo < E::VEO_ALIADO || e.m_iTipo > E::VEO_VEHICULO_ALIADO_VACIO) continue;
    const bool bDummy = e.m_iTipo == E::VDU_ALIADO || e.m_iTipo == E::VDU_ALIADO_CHUSMA;
    TTarget t;
    if (bDummy) {
      if (!e.m_pDummy || (e.m_pDummy->m_uFlagsVisibilidad[0] & V_DETENIDO)) continue;
      t.SetDummy(e.m_pDummy);
    } else {
      if (!e.m_pBicho || (e.m_pBicho->m_uFlagsVisibilidad[0] & V_DETENIDO)) continue;
      t.SetBicho(e.m_pBicho);
    }
    AnadeTarget(t);
  }
}

void Sentidos::AnadeTarget(const TTarget& t) {
  const CBicho* p = t.GetBicho();
  if (!p || p->m_eBando != ALIADO) {
    GLOG("ERR: Sentidos: Se intenta insertar un target chungo en la lista de targets\n");
    return;
  }
  // Ordena does not empty this list, so targets pile up over several calls until Vacia or Fin, and
  // the search keeps each one single.
  if (std::find(m_aTargets.begin(), m_aTargets.end(), t) == m_aTargets.end()) m_aTargets.push_back(t);
}

// Takes the front, which is the highest priority only once Ordena has run. An empty queue is
// logged and answered with a reset event.
EventoSentidos Sentidos::SacaEvento() {
  if (m_aEventos.empty()) {
    GLOG("ERR: No hay elementos en la lista de Eventos Interesantes\n");
    EventoSentidos e;
    e.Reset();
    return e;
  }
  EventoSentidos e = m_aEventos.front();
  m_aEventos.erase(m_aEventos.begin());
  return e;
}

void Sentidos::Vacia() {
  m_aEventos.clear();
  EventoSentidos e;
  e.Reset();
  // While the queue is blocked this is refused and the queue stays empty. Ignored units, ignored
  // events and known corpses are kept in either case.
  Inserta(e);
  m_aTargets.clear();
}

void Sentidos::DebugInfo(DebugTraceList* pTraza) const {
  if (!pTraza) return;
  std::string s;
  char sz[160];
  std::snprintf(sz, sizeof sz, "Numero de eventos ignorados: %u\nNumero de bichos ignorados: %u\nPrioridad ignorada: %u\n",
                unsigned(m_aIgnorados.size()), unsigned(m_aBichosIgnorados.size()), m_uPrioridadIgnorada);
  s += sz;
  // Runs from NINGUNO down, so the printed priorities climb from 0. A type shows as ignored either
  // by its own mark or because it lies under the threshold.
  for (int32_t t = E::NINGUNO; t >= 0; --t) {
    std::snprintf(sz, sizeof sz, "Evento %s Prioridad: %u Ignorado: %s\n", E::GetNombre(t), unsigned(E::NINGUNO - t),
                  TipoActivo(t) ? "No" : "Si");
    s += sz;
  }
  pTraza->AddEntry("Sentidos", "", s.c_str());
}
