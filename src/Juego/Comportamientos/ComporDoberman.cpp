/*
 * Runs a dog that patrols, chases and bites allies, and can be drawn off by food that leaves it
 * dazed. A tick runs the movement manager and sequence player first, then Percibe reduces what is
 * seen and smelt to one event, Reacciona may start a chase or a trip to food from it, and
 * PasoEstado moves on by the movement manager's status or a countdown. CambiaA does the entry work
 * of the states PasoEstado picks. m_iTiempoEnEstado is one countdown shared by biting, eating and
 * the daze, so entering one of these has to set it.
 */
#include "Juego/Comportamientos/ComporDoberman.h"

#include <cstdio>
#include <cstring>

#include "Base/ArrayDin.h"
#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Comportamientos/ComporLanzables.h"
#include "Utils/DatoPorNombre.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Percepcion/EventoSonido.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Impacto.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

using GM = GestorMovimiento;

// Bits of visibility word 0, used twice: Liga sets them in the mask of what the sight may see and
// TipoDeVisto tests them on seen units, so both must agree.
constexpr uint32_t kDobVisAliado = 1u << 1;
constexpr uint32_t kDobVisAliadoChusma = 1u << 14;
constexpr uint32_t kDobVisPerro = 1u << 22;
constexpr uint32_t kDobVisComidaPerro = 1u << 23;
constexpr uint32_t kDobOidoOlorComida = 15;  // the hearing kind of the food's scent
constexpr float kDobVolumenLadrido = 0.75f;

CDatoPorNombre g_TicksComiendo("NUM_TICKS_DOBERMAN_COMIENDO");
CDatoPorNombre g_TicksNarcotizado("NUM_TICKS_DOBERMAN_NARCOTIZADO");

// The sequences the dog plays.
enum { SECD_COMER, SECD_COMER_A_QUIETO, SECD_QUIETO_A_COMER, SECD_DORMITAR_TUMBADO, SECD_LEVANTARSE, SECD_TUMBARSE };
int32_t SecuenciaDoberman(int32_t i) {
  const int32_t kIds[] = {SEC_COMER, SEC_COMER_A_QUIETO, SEC_QUIETO_A_COMER, SEC_DORMITAR_TUMBADO, SEC_LEVANTARSE,
                          SEC_TUMBARSE};
  return kIds[i];
}

// The kind a seen unit gives, or none.
int32_t TipoDeVisto(const CBicho* p) {
  // The order decides for a unit with several bits: ally comes before dog, dog before food.
  const uint32_t v = p->m_uFlagsVisibilidad[0];
  if (v & (kDobVisAliado | kDobVisAliadoChusma)) return ComporDoberman::EV_VEO_ALIADO;
  if (v & kDobVisPerro) return ComporDoberman::EV_VEO_PERRO;
  if (v & kDobVisComidaPerro) return ComporDoberman::EV_SIENTO_COMIDA;
  return ComporDoberman::EV_NINGUNO;
}

}  // namespace

ComporDoberman::ComporDoberman() = default;

ComporDoberman::~ComporDoberman() { Libera(); }

void ComporDoberman::Libera() {
  if (m_pGestor) m_pGestor->Termina();
  m_pGestor.reset();
  m_pReproductor.reset();
}

void ComporDoberman::Desactiva() {
  if (m_bActivo) Libera();
  CComportamiento::Desactiva();
}

// Also zeroes the eating and daze lengths, so Init reads the parameters after it and a load takes
// them from the record. The speeds are not reset here; Init or the saved block sets them.
void ComporDoberman::Limpia() {
  m_Evento = TEventoPerro{};
  m_eEstado = ST_INICIAL;
  m_iTiempoEnEstado = m_iTiempoLadrido = m_iTicksComiendo = m_iTicksNarcotizado = m_iPasoMirada = 0;
  m_bAliadoVisto = 0;
  m_iSecuenciaActual = -1;
  m_iReservado = 0;
  m_pVictima = m_pComida = nullptr;
  m_UltimaPos = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_Aleatorio.Reset();
}

// ---- Set-up ----

int32_t ComporDoberman::Init(const CMsb* pMsb) {
  Desactiva();
  Libera();
  Limpia();
  int32_t r = CComportamiento::Init(pMsb);
  m_iTicksComiendo = g_TicksComiendo.Entero(TICKS_COMIENDO_DEFECTO);
  m_iTicksNarcotizado = g_TicksNarcotizado.Entero(TICKS_NARCOTIZADO_DEFECTO);
  m_pGestor = std::make_unique<GestorMovimiento>();
  // After a base error the movement manager exists but is not initialised, and an error from
  // either leaves the sequence player unbuilt.
  if (r == 0) r = m_pGestor->Init(pMsb ? pMsb->GetTagged("GESTOR_MOVIMIENTO") : nullptr);
  PrecargaSonido(SECodigo("PER2"));
  m_fVelAndar = 4.0f;
  m_fVelCorrer = 8.0f;
  m_eEstado = ST_INICIAL;
  if (r == 0) {
    m_pReproductor = std::make_unique<CReproductorSecuencia>();
    m_pReproductor->Init();
  }
  return r;
}

int32_t ComporDoberman::Liga(CBicho* pBicho) {
  int32_t r = CComportamiento::Liga(pBicho);
  if (r == 0 && m_pGestor) r = m_pGestor->SetBicho(m_pBicho);
  // Seeding from the token gives a dog the same run of bark waits whenever it is bound.
  if (r == 0 && m_pBicho) m_Aleatorio.SeedFromString(m_pBicho->m_szToken);
  if (pBicho && pBicho->m_pVista) pBicho->m_pVista->m_auPuedeVer[0] |= kDobVisAliado | kDobVisAliadoChusma | kDobVisPerro | kDobVisComidaPerro;
  if (r == 0 && m_pReproductor) m_pReproductor->SetBicho(m_pBicho);
  if (pBicho) pBicho->m_uFlagsCursor |= FL_CUR_DISPARABLE;
  return r;
}

void ComporDoberman::Desliga() {
  if (m_pReproductor) m_pReproductor->QuitaBicho();
  CComportamiento::Desliga();
}

// ---- Messages ----

void ComporDoberman::RecibeMensaje(int32_t iMensaje, intptr_t /*iParam*/) {
  // A hit of any strength is fatal, as the parameter is not looked at. Run then skips perception
  // and PasoEstado has no case for ST_MUERTO.
  if (iMensaje != MSG_ERES_IMPACTADO) return;
  if (m_pGestor) m_pGestor->Para();
  m_eEstado = ST_MUERTO;
}

// ---- One tick ----

void ComporDoberman::Run() {
  if (!m_bActivo || !m_pBicho) return;
  // Before the state step, so that EstadoGestor and Reproduciendo show this tick's progress.
  if (m_pGestor) m_pGestor->Run();
  if (m_pReproductor) m_pReproductor->Run();
  // Only a chase just begun ends the tick early: an ally still in sight while biting must not hold
  // the bite's countdown.
  const bool bEmpiezaCaza = m_eEstado != ST_MUERTO && Percibe() && Reacciona();
  if (!bEmpiezaCaza) PasoEstado();
  PasoLadrido();
}

// Left squared, since it serves only comparisons: offsets 3, 4 and 0 give 25.
float ComporDoberman::Distancia2(const TEventoPerro& e) const {
  const TVector3& p = m_pBicho->m_Pos.vPos;
  const float dx = e.vPos.x - p.x, dy = e.vPos.y - p.y, dz = e.vPos.z - p.z;
  return dx * dx + dy * dy + dz * dz;
}

// Keeps the best event so far. A lower kind wins whatever the distance, so an ally at 30 beats
// food at 2; equal kinds go to the nearer, and at equal distance to the later one. Kinds at or
// above the state's Umbral are dropped first.
void ComporDoberman::Compara(const TEventoPerro& c) {
  if (c.iTipo >= Umbral(m_eEstado)) return;
  if (c.iTipo < m_Evento.iTipo || (c.iTipo == m_Evento.iTipo && Distancia2(c) <= Distancia2(m_Evento))) m_Evento = c;
}

bool ComporDoberman::Percibe() {
  m_bAliadoVisto = 0;
  m_Evento = TEventoPerro{};
  const CArrayDin<TBichoVisto>* pVistos = m_pBicho->m_pVista ? m_pBicho->m_pVista->GetVistos() : nullptr;
  TEventoPerro candidato;
  // Seen units in list order; one of no interest leaves the previous candidate in place.
  for (int32_t i = 0, n = pVistos ? pVistos->Num() : 0; i < n; ++i) {
    CBicho* p = (*pVistos)[i].ref.Get();
    if (!p) continue;
    const int32_t iTipo = TipoDeVisto(p);
    if (iTipo != EV_NINGUNO) {
      candidato = {iTipo, p, p->m_Pos.vPos, p->m_Pos.pSector};
      // Set even when Compara drops the ally. During a chase Umbral is 0 and no event gets
      // through, yet PasoEstado still needs to know whether an ally is in sight.
      if (iTipo == EV_VEO_ALIADO) m_bAliadoVisto = 1;
    }
    if (candidato.iTipo != EV_NINGUNO) Compara(candidato);
  }
  // The food's scent: only the last one heard counts.
  if (m_pBicho->m_pOido) {
    TEventoPerro olor;
    const auto& oidos = m_pBicho->m_pOido->GetOidos();
    for (auto* n = oidos.Primero(); n; n = oidos.Siguiente(n)) {
      const EventoSonido* s = n->m_Elemento;
      if (!s || s->m_uTipoOido != kDobOidoOlorComida || !s->m_pEmisor) continue;
      olor = {EV_SIENTO_COMIDA, s->m_pEmisor, s->m_pEmisor->m_Pos.vPos, s->m_pEmisor->m_Pos.pSector};
    }
    if (olor.iTipo != EV_NINGUNO) Compara(olor);
  }
  return m_Evento.iTipo != EV_NINGUNO;
}

// The type tag is checked before the cast because m_pInfoEspecial alone does not tell what it
// points to. Callers treat null as no food.
const TInfoComidaPerro* ComporDoberman::InfoComida(const CBicho* p) {
  if (!p || p->m_eTipoInfoEspecial != INFO_ESPECIAL_COMIDA_PERRO || !p->m_pInfoEspecial) return nullptr;
  return static_cast<const TInfoComidaPerro*>(p->m_pInfoEspecial);
}

// True just for a new chase, which makes Run skip PasoEstado for the tick. Going for food returns
// false, so PasoEstado judges the new ST_YENDO_A_COMIDA in the same tick.
bool ComporDoberman::Reacciona() {
  const int32_t e = m_eEstado;
  if (m_Evento.iTipo == EV_VEO_ALIADO) {
    const bool bCaza = e == ST_SIGUIENDORUTA || e == ST_DESENTERRANDO || e == ST_YENDO_A_ULTIMA_POS ||
                       e == ST_MIRANDO_ALREDEDOR || e == ST_YENDO_A_SONIDO_DISPARO || e == ST_YENDO_A_COMIDA ||
                       e == ST_COMIENDO;
    if (!bCaza) return false;
    m_pVictima = m_Evento.pBicho;
    EmiteSonidoLogicoYFisico(SECodigo("PER2"), m_pBicho->m_Pos.vPos, m_pBicho->m_Pos.pSector, m_pBicho,
                             kDobVolumenLadrido);
    if (m_pGestor) {
      m_pGestor->Para();
      m_pGestor->VeABicho(m_pVictima, m_fVelCorrer, 1, 0, 2, 7, 0);
    }
    m_eEstado = ST_YENDO_A_ALIADO;
    return true;
  }
  if (m_Evento.iTipo != EV_SIENTO_COMIDA || e == ST_YENDO_A_COMIDA || e == ST_COMIENDO) return false;
  const TInfoComidaPerro* pInfo = InfoComida(m_Evento.pBicho);
  if (!pInfo || pInfo->iTicksPodrirse <= 0) return false;
  m_pComida = m_Evento.pBicho;
  if (m_pGestor) {
    m_pGestor->Para();
    m_pGestor->VeABicho(m_pComida, m_fVelCorrer, 1, 0, 2, 0, 0);
  }
  m_eEstado = ST_YENDO_A_COMIDA;
  return false;
}

int32_t ComporDoberman::EstadoGestor() const { return m_pGestor ? m_pGestor->GetEstado() : GM::FALLADO; }

bool ComporDoberman::Reproduciendo() const {
  return m_pReproductor && m_pReproductor->GetEstado() == CReproductorSecuencia::REPRODUCIENDO;
}

// The sequence is noted even without a player, because ST_ATONTADO picks its next one from
// m_iSecuenciaActual.
void ComporDoberman::Lanza(int32_t i) {
  m_iSecuenciaActual = SecuenciaDoberman(i);
  if (!m_pReproductor) return;
  m_pReproductor->Para();
  m_pReproductor->Lanza(m_iSecuenciaActual);
}

// Sets the state and does its entry work. The two states started by Reacciona get their movement
// orders there and do not come through here.
void ComporDoberman::CambiaA(int32_t e) {
  m_eEstado = e;
  switch (e) {
    case ST_SIGUIENDORUTA:
      if (m_pGestor) m_pGestor->SiguePatrullaje();
      return;
    case ST_YENDO_A_ULTIMA_POS:
      if (m_pGestor) {
        m_pGestor->Para();
        m_pGestor->IrAPunto(m_UltimaPos, m_fVelCorrer, 1, 0, 0, 7, 0);
      }
      m_pVictima = nullptr;
      return;
    case ST_MIRANDO_ALREDEDOR:
      if (m_pGestor) {
        m_pGestor->Para();
        m_pGestor->Girar(m_pBicho->m_aAngulo + det::angle_from_degrees(120.0), 0);
      }
      m_iPasoMirada = 0;
      m_pVictima = nullptr;
      return;
    case ST_ATACANDO_ALIADO_AL_CUELLO: {
      if (m_pVictima) {
        TImpacto impacto;
        impacto.InitDeTabla(IMPACTO_MORDISCO);
        const TVector3& v = m_pBicho->m_Pos.vPos;
        // The message points at locals, so it is valid only during the RecibeMensaje call; the
        // receiver must not keep the pointer.
        TMensajeImpacto m{m_pBicho, nullptr, &impacto, v.x, v.y, v.z, m_pBicho->m_Pos.pSector, 0};
        m_pVictima->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
      }
      m_iTiempoEnEstado = TICKS_MORDISCO;
      return;
    }
    case ST_COMIENDO:
      Lanza(SECD_QUIETO_A_COMER);
      if (m_pComida) m_pComida->RecibeMensaje(MSG_TE_METO_UN_BOCADO, 0);
      m_iTiempoEnEstado = m_iTicksComiendo;
      return;
    case ST_ATONTADO:
      Lanza(SECD_COMER_A_QUIETO);
      m_iTiempoEnEstado = m_iTicksNarcotizado;
      return;
    default:
      return;
  }
}

void ComporDoberman::PasoEstado() {
  const int32_t iGestor = EstadoGestor();
  switch (m_eEstado) {
    case ST_INICIAL:
      return CambiaA(ST_SIGUIENDORUTA);
    case ST_SIGUIENDORUTA:
      if (iGestor != GM::EJECUTANDO && m_pGestor) m_pGestor->SiguePatrullaje();
      return;
    case ST_DESENTERRANDO:
    case ST_ATACANDO_ALIADO_AL_CUELLO:
      if (--m_iTiempoEnEstado <= 0) CambiaA(ST_SIGUIENDORUTA);
      return;
    case ST_YENDO_A_ALIADO:
      if (iGestor == GM::EJECUTANDO) {
        // The sight test comes first, so m_UltimaPos is copied only on ticks with an ally in view
        // and holds the victim's last such position when the dog breaks off to go there.
        if (!m_bAliadoVisto) return CambiaA(ST_YENDO_A_ULTIMA_POS);
        if (m_pVictima) m_UltimaPos = m_pVictima->m_Pos;
        return;
      }
      // Arriving is not enough: with no ally in view at that moment the dog goes back to its
      // route, as after a failed movement.
      if (iGestor == GM::CUMPLIDO && m_bAliadoVisto) return CambiaA(ST_ATACANDO_ALIADO_AL_CUELLO);
      return CambiaA(ST_SIGUIENDORUTA);
    case ST_YENDO_A_ULTIMA_POS:
      if (iGestor != GM::EJECUTANDO) CambiaA(ST_MIRANDO_ALREDEDOR);
      return;
    case ST_MIRANDO_ALREDEDOR: {
      if (iGestor == GM::EJECUTANDO) return;
      // With the 120 degrees ordered by CambiaA the headings run 120, 240, 360, 225 and 360, so
      // completed turns bring the dog back to where it faced. Steps 0 to 3 pick a turn, and step 4
      // ends the look round once the last turn is over.
      static const double kGiros[4] = {120.0, 120.0, -135.0, 135.0};
      if (m_iPasoMirada >= 4) return CambiaA(ST_SIGUIENDORUTA);
      if (m_pGestor) {
        m_pGestor->Para();
        m_pGestor->Girar(m_pBicho->m_aAngulo + uint32_t(int32_t(det::angle_from_degrees(kGiros[m_iPasoMirada]))), 0);
      }
      ++m_iPasoMirada;
      return;
    }
    case ST_YENDO_A_COMIDA: {
      // Looked up again on each tick, before CUMPLIDO is tested, so the dog does not start on food
      // that has no bites left when it arrives.
      const TInfoComidaPerro* pInfo = InfoComida(m_pComida);
      if (!pInfo || pInfo->iBocados == 0) return CambiaA(ST_SIGUIENDORUTA);
      if (iGestor == GM::CUMPLIDO) return CambiaA(ST_COMIENDO);
      if (iGestor == GM::FALLADO) return CambiaA(ST_SIGUIENDORUTA);
      return;
    }
    case ST_COMIENDO:
      // SECD_QUIETO_A_COMER from CambiaA plays out first, then SECD_COMER is restarted as often as
      // it ends until the countdown is over.
      if (!Reproduciendo()) Lanza(SECD_COMER);
      if (--m_iTiempoEnEstado <= 0) CambiaA(ST_ATONTADO);
      return;
    case ST_ATONTADO:
      if (!Reproduciendo()) {
        if (m_iSecuenciaActual == SecuenciaDoberman(SECD_COMER_A_QUIETO))
          Lanza(SECD_TUMBARSE);
        else if (m_iSecuenciaActual == SecuenciaDoberman(SECD_TUMBARSE))
          Lanza(SECD_DORMITAR_TUMBADO);
        else if (m_iSecuenciaActual == SecuenciaDoberman(SECD_LEVANTARSE))
          return CambiaA(ST_SIGUIENDORUTA);
      }
      // Getting up starts when the count falls to 1. With 3 ticks it goes 3 to 2, then 2 to 1 and
      // SECD_LEVANTARSE is launched, then to 0, where the zero test holds it. PasoEstado leaves
      // the state when that sequence has ended, not when the count has.
      if (m_iTiempoEnEstado != 0 && --m_iTiempoEnEstado == 1) Lanza(SECD_LEVANTARSE);
      return;
    default:
      return;
  }
}

void ComporDoberman::PasoLadrido() {
  if (m_eEstado != ST_SIGUIENDORUTA) return;
  // A remainder of 0 to 700 gives a new wait of 300 to 1000 ticks. Outside the patrol the count
  // stands still and later goes on from there.
  if (m_iTiempoLadrido > 0)
    --m_iTiempoLadrido;
  else
    m_iTiempoLadrido = 300 + m_Aleatorio.NextRandom() % 701;
}

// ---- Tables ----

int32_t ComporDoberman::Umbral(int32_t e) {
  // One limit per state, in the order of the state values; Compara admits kinds below it. 6 admits
  // every real kind, 1 just a seen ally, 0 nothing, which also holds for an unknown state: a dog
  // going to food, eating or dazed is not distracted.
  static const int32_t kUmbrales[NUM_ESTADOS] = {6, 6, 1, 0, 1, 1, 6, 6, 3, 3, 0, 0, 0, 0, 0};
  return e >= 0 && e < NUM_ESTADOS ? kUmbrales[e] : 0;
}

const char* ComporDoberman::NombreEstado(int32_t e) {
  static const char* const kNombres[NUM_ESTADOS] = {
      "DESCONOCIDO",         "ST_SIGUIENDORUTA",   "ST_DESENTERRANDO",
      "ST_YENDO_A_ALIADO",   "DESCONOCIDO",        "DESCONOCIDO",
      "ST_ATACANDO_ALIADO_AL_CUELLO", "ST_YENDO_A_PERRO", "ST_ATACANDO_PERRO_ALIADO",
      "ST_LADRANDO_CONTRA_TELA_METALICA", "ST_YENDO_A_SONIDO_DISPARO", "ST_YENDO_A_COMIDA",
      "ST_COMIENDO",         "ST_MUERTO",          "ST_ATONTADO"};
  return e >= 0 && e < NUM_ESTADOS ? kNombres[e] : "DESCONOCIDO";
}

const char* ComporDoberman::NombreEvento(int32_t e) {
  static const char* const kNombres[EV_NINGUNO + 1] = {"EV_VEO_ALIADO",  "EV_VEO_PERRO",   "EV_OIGO_DISPARO",
                                                       "EV_SIENTO_COMIDA", "EV_HUELO_ALIADO", "EV_HUELO_PERRO", ""};
  return e >= 0 && e <= EV_NINGUNO ? kNombres[e] : "DESCONOCIDO";
}

void ComporDoberman::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  char sz[512];
  int n = std::snprintf(sz, sizeof sz, "%s: %s %s", "Estado", NombreEstado(m_eEstado), "");
  const int32_t e = m_eEstado;
  auto Anade = [&](const char* szFormato, auto... args) {
    // snprintf returns the length it wanted, so n can pass 512 after a cut; the test then stops
    // further text before the remaining size could wrap round.
    if (n >= 0 && size_t(n) < sizeof sz) n += std::snprintf(sz + n, sizeof sz - size_t(n), szFormato, args...);
  };
  if (e == ST_DESENTERRANDO || e == ST_ATACANDO_ALIADO_AL_CUELLO || e == ST_LADRANDO_CONTRA_TELA_METALICA ||
      e == ST_COMIENDO || e == ST_ATONTADO)
    Anade("\nTiempo en estado: %d\n", m_iTiempoEnEstado);
  else if (e != ST_YENDO_A_ULTIMA_POS && e != ST_MIRANDO_ALREDEDOR)
    Anade("%s", "\n");
  Anade("Tiempo para ladrido Normal: %d\n", m_iTiempoLadrido);
  Anade("Evento: %s (%s)\n", NombreEvento(m_Evento.iTipo), m_Evento.pBicho ? m_Evento.pBicho->m_szToken : "");
  pTraza->AddEntry("ComporDoberman: ", "GENERAL", sz);
  if (m_pGestor) m_pGestor->DebugInfo(pTraza);
}

// ---- Saved form ----

// The event's unit and sector words are written 0: the next tick's scan sets them before any use.
bool ComporDoberman::GrabaCargaFijos(bool bGraba, CStreamGrabacarga* p) {
  uint8_t img[TAM_BLOQUE] = {};
  uint32_t uAliado = m_bAliadoVisto;
  const int32_t r = ::GrabaCargaBloque(bGraba, img, p, [&](CBloqueCrudo& b) {
    uint32_t uCero = 0;
    b.I32(0, m_Evento.iTipo), b.U32(4, uCero), b.F32(8, m_Evento.vPos.x), b.F32(12, m_Evento.vPos.y);
    b.F32(16, m_Evento.vPos.z), b.U32(20, uCero);
    b.I32(24, m_eEstado), b.I32(28, m_iTiempoEnEstado), b.I32(32, m_iTiempoLadrido), b.I32(36, m_iTicksComiendo);
    b.I32(40, m_iTicksNarcotizado), b.I32(44, m_iPasoMirada), b.F32(48, m_fVelAndar), b.F32(52, m_fVelCorrer);
    b.U32(56, uAliado), b.I32(60, m_iSecuenciaActual), b.I32(64, m_iReservado);
  });
  if (r != 0) return false;
  if (!bGraba) {
    m_Evento.pBicho = nullptr;
    m_Evento.pSector = nullptr;
    m_bAliadoVisto = uAliado ? 1 : 0;
  }
  // Tested in both directions. The limits protect later table lookups: a negative m_iPasoMirada
  // would index in front of kGiros, while 4 and 5 both just end the look round.
  return m_Evento.iTipo >= 0 && m_Evento.iTipo <= EV_NINGUNO && m_eEstado >= 0 && m_eEstado < NUM_ESTADOS &&
         m_iPasoMirada >= 0 && m_iPasoMirada <= 5;
}

bool ComporDoberman::GrabaCargaPropios(bool bGraba, CStreamGrabacarga* p) {
  if (GrabaCargaBicho(bGraba, &m_pVictima, p) != 0 || GrabaCargaBicho(bGraba, &m_pComida, p) != 0 ||
      GrabaCargaPosicion(bGraba, &m_UltimaPos, p) != 0)
    return false;
  uint32_t uHay = m_pGestor ? 1 : 0;
  // The presence word says whether a manager's data follows. On load both pointers are null after
  // Libera, so a manager exists afterwards only if the record has one.
  if (GrabaCargaCampo(p, bGraba, &uHay, 4) != 0) return false;
  if (!bGraba && uHay) m_pGestor = std::make_unique<GestorMovimiento>();
  if (uHay && m_pGestor->grabacarga(p, bGraba) != 0) return false;
  uHay = m_pReproductor ? 1 : 0;
  if (GrabaCargaCampo(p, bGraba, &uHay, 4) != 0) return false;
  if (!bGraba && uHay) m_pReproductor = std::make_unique<CReproductorSecuencia>();
  return !uHay || m_pReproductor->grabacarga(bGraba, p) == 0;
}

int32_t ComporDoberman::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) {
    Libera();
    Limpia();
  }
  if (CComportamiento::grabacarga(bGraba, p) != 0) return 1;
  if (!m_bActivo || !m_pBicho) return 0;
  // The chain fixes the order of the record and stops at the first failure. Saving the generator's
  // state lets the bark waits go on in the same sequence after a load.
  const bool bBien = GrabaCargaFijos(bGraba, p) && m_Aleatorio.grabacarga(bGraba, p) == 0 && GrabaCargaPropios(bGraba, p);
  if (!bBien) {
    GLOG("ERR: ComporDoberman: cuerpo guardado no valido (%s)\n", m_pBicho->m_szToken);
    Libera();
    CComportamiento::Desactiva();
    return 1;
  }
  return 0;
}
