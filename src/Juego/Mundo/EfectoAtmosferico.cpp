/*
 * Turns a tick count and two looping value tables into weather intensity and, in rain, into sound.
 * SetModo picks the tables, Activa lets Run count ticks, and Run advances the cycles directly for
 * snow or through Tormenta for rain. Init clears the mode and the cycles, so SetModo has to follow
 * it. The cycles point into constant tables, which a save leaves out; GrabaCarga picks them again
 * from the mode before it checks the loaded indices.
 */
#include "Base/Log.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Mundo/EfectoAtmosferico.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Utils/GrabaCarga.h"

TServiciosClima g_ServiciosClima;

namespace {

constexpr float kLentoLluvia[40] = {0.0f, 0.6f, 0.5f, 0.6f, 0.5f, 1.0f, 1.0f, 0.9f, 0.7f, 0.6f, 0.2f, 0.3f, 0.8f, 0.5f,
                                    0.6f, 0.3f, 0.5f, 0.6f, 0.9f, 0.6f, 0.3f, 0.2f, 0.3f, 0.2f, 0.5f, 0.1f, 0.7f, 1.0f,
                                    1.0f, 0.6f, 1.0f, 0.5f, 0.2f, 0.4f, 0.3f, 0.7f, 0.6f, 0.4f, 0.5f, 0.6f};
// Matches the rain table except at indices 1 to 3.
constexpr float kLentoNieve[40] = {0.0f, 0.4f, 0.6f, 0.5f, 0.5f, 1.0f, 1.0f, 0.9f, 0.7f, 0.6f, 0.2f, 0.3f, 0.8f, 0.5f,
                                   0.6f, 0.3f, 0.5f, 0.6f, 0.9f, 0.6f, 0.3f, 0.2f, 0.3f, 0.2f, 0.5f, 0.1f, 0.7f, 1.0f,
                                   1.0f, 0.6f, 1.0f, 0.5f, 0.2f, 0.4f, 0.3f, 0.7f, 0.6f, 0.4f, 0.5f, 0.6f};
// Signed, from -1 to 1, because Tormenta uses the value as the pan of the thunder.
constexpr float kRapidoLluvia[80] = {
    0.4f,  0.7f,  0.6f,  0.4f,  0.6f,  0.9f,  0.6f,  0.8f,  1.0f,  1.0f,  1.0f,  1.0f,  0.6f,  1.0f,  1.0f, 1.0f,
    0.7f,  0.5f,  0.4f,  0.2f,  0.1f,  0.6f,  0.9f,  0.5f,  0.5f,  0.4f,  0.1f,  -0.2f, -0.3f, -0.5f, -0.9f, -0.5f,
    -0.5f, -0.5f, -0.8f, -1.0f, -0.6f, -0.5f, -0.8f, -0.4f, -0.3f, -0.9f, -0.5f, -0.7f, -0.8f, -0.4f, -0.5f, 0.8f,
    0.5f,  0.3f,  0.4f,  0.7f,  0.2f,  0.5f,  0.5f,  0.7f,  0.3f,  0.9f,  0.5f,  0.5f,  0.9f,  0.4f,  0.5f, 0.7f,
    0.6f,  0.2f,  0.6f,  0.5f,  0.8f,  0.3f,  0.9f,  0.5f,  0.6f,  0.2f,  0.1f,  0.5f,  0.4f,  0.7f,  0.8f, 0.5f};
// The snow table differs in its 1st, 19th, 26th and 59th values.
struct TablaNieveRapida {
  float v[80];
  constexpr TablaNieveRapida() : v() {
    for (int i = 0; i < 80; ++i) v[i] = kRapidoLluvia[i];
    v[0] = 0.3f, v[18] = 0.3f, v[25] = 0.2f, v[58] = 0.3f;
  }
};
constexpr TablaNieveRapida kRapidoNieve;

// Thunder per slow step, by the new next index: 0 none, else TRN1..TRN3.
constexpr uint8_t kTruenos[40] = {1, 3, 0, 0, 0, 2, 1, 0, 3, 0, 0, 0, 1, 3, 0, 0, 2, 0, 1, 0,
                                  0, 0, 3, 0, 3, 0, 0, 1, 2, 0, 1, 0, 0, 2, 0, 1, 0, 0, 3, 0};
// Slot 0 is a filler, so the sound numbers 1 to 3 of the thunder tables index it directly.
constexpr uint32_t kTrn[4] = {0, SECodigo("TRN1"), SECodigo("TRN2"), SECodigo("TRN3")};
constexpr uint32_t kLluvia = SECodigo("LLV1");

struct TTruenoProgramado {
  int32_t iTick;
  int32_t iSonido;
  float fVolumen, fPan;
};
// Every tick here must lie below TICK_LLUVIA, since Tormenta reads this table only before that
// tick.
constexpr TTruenoProgramado kTormenta[] = {
    {1500, 1, 0.6f, 1.0f}, {2750, 2, 0.7f, 0.8f}, {3750, 3, 0.8f, 0.6f}, {4500, 1, 0.9f, 0.4f}, {5000, 2, 1.0f, 0.2f}};

}  // namespace

// Interpolates between the current and next entries: halfway through the first step of
// kLentoLluvia the value is 0.5 * 0.0 + 0.5 * 0.6 = 0.3. Without a table nothing changes and no
// step is reported.
bool TCicloAtmosferico::Avanza(float fIncremento) {
  if (!m_pTabla || m_nTabla <= 0) return false;
  bool paso = false;
  m_fFase += fIncremento;
  if (m_fFase >= 1.0f) {
    m_fFase = 0;
    m_iActual = m_iSiguiente;
    // Wraps to 1, not 0, so entry 0 serves only as the starting value; a table of 40 then repeats
    // its other 39.
    if (++m_iSiguiente >= m_nTabla) m_iSiguiente = 1;
    paso = true;
  }
  const auto en = [&](int32_t i) { return m_pTabla[i >= 0 && i < m_nTabla ? i : 0]; };
  m_fValor = (1.0f - m_fFase) * en(m_iActual) + m_fFase * en(m_iSiguiente);
  return paso;
}

int32_t CEfectoAtmosferico::Init(int32_t iEscenario) {
  m_bIniciado = 1;
  m_nTicks = 0;
  m_iModo = 0;
  m_iEscenario = iEscenario;
  m_CicloLento = m_CicloRapido = TCicloAtmosferico{};
  m_iSonidoLluvia = -1;
  m_bPrecargado = 0;
  return 0;
}

void CEfectoAtmosferico::SetModo(int32_t iModo) {
  m_iModo = iModo;
  RestauraTablas();
}

// Leaves indices, phase and value alone, so a loaded cycle goes on from where it was saved. The
// lengths must match the arrays, as Avanza and IndiceValido rely on them.
void CEfectoAtmosferico::RestauraTablas() {
  const bool lluvia = m_iModo == MODO_LLUVIA, nieve = m_iModo == MODO_NIEVE;
  m_CicloLento.m_pTabla = lluvia ? kLentoLluvia : nieve ? kLentoNieve : nullptr;
  m_CicloLento.m_nTabla = lluvia || nieve ? 40 : 0;
  m_CicloRapido.m_pTabla = lluvia ? kRapidoLluvia : nieve ? kRapidoNieve.v : nullptr;
  m_CicloRapido.m_nTabla = lluvia || nieve ? 80 : 0;
  m_bPrecargado = 0;
}

void CEfectoAtmosferico::Reinicia() {
  m_iModo = 0;
  m_bPrecargado = 0;
  m_CicloLento = m_CicloRapido = TCicloAtmosferico{};
}

// The rain loop is not stopped here: the next Run outside a briefing finds m_bActivo clear and
// calls ParaLluvia. Phase and indices stay, so a later Activa resumes the cycles.
void CEfectoAtmosferico::Desactiva() {
  if (!m_bActivo) return;
  m_CicloLento.m_fValor = 0;
  m_bActivo = 0;
}

void CEfectoAtmosferico::ParaLluvia() {
  if (m_iSonidoLluvia == -1) return;
  ParaSonido(uint32_t(m_iSonidoLluvia));
  m_iSonidoLluvia = -1;
}

void CEfectoAtmosferico::Run() {
  if (g_ServiciosClima.fnEnBriefing && g_ServiciosClima.fnEnBriefing()) return;
  if (!m_bActivo) {
    ParaLluvia();
    return;
  }
  ++m_nTicks;
  if (m_iModo == MODO_NIEVE) {
    m_CicloLento.Avanza(1.0f / 600.0f);
    m_CicloRapido.Avanza(1.0f / 300.0f);
  } else if (m_iModo == MODO_LLUVIA) {
    Tormenta();
  }
}

void CEfectoAtmosferico::Tormenta() {
  if (!m_bPrecargado) {
    for (uint32_t f : {kLluvia, kTrn[1], kTrn[2], kTrn[3]}) PrecargaSonido(f);
    m_bPrecargado = 1;
  }
  // Only what is heard depends on this; ticks and cycles advance either way, and a clap whose tick
  // passes unseen is not made up later.
  const bool visible = EscenarioActivoSonidos() == m_iEscenario;
  if (m_nTicks < TICK_LLUVIA) {
    if (visible)
      for (const auto& t : kTormenta)
        if (t.iTick == m_nTicks) TocaSonidoSinPos(kTrn[t.iSonido], CATEGORIA_SONIDO_AMBIENTE, t.fVolumen, t.fPan);
    return;
  }
  // An id of 0 is kept: a refused start is not tried again.
  if (m_iSonidoLluvia == -1)
    m_iSonidoLluvia = int32_t(TocaSonidoContinuoSinPosCategoria(kLluvia, CATEGORIA_SONIDO_AMBIENTE, 1.0f, 0));
  const bool paso = m_CicloLento.Avanza(1.0f / 600.0f);
  m_CicloRapido.Avanza(1.0f / 300.0f);
  float fVolumen = 0, fFrecuencia = 1.0f;
  if (visible) {
    // Fades in over 150 ticks: 0.25 at tick 5250, 0.5 at 5300, 1 from 5400 on.
    const float fundido = m_nTicks < TICK_LLUVIA_PLENA ? 1.0f - float(TICK_LLUVIA_PLENA - m_nTicks) * 0.005f : 1.0f;
    // For cycle values from 0 to 1, the volume before the fade runs from 0.7 to 1 and the
    // frequency from 0.7 to 1.3.
    fVolumen = fundido * (0.3f * m_CicloLento.m_fValor + 0.7f);
    fFrecuencia = 0.6f * m_CicloLento.m_fValor + 0.7f;
    const int32_t i = m_CicloLento.m_iSiguiente;
    // paso holds for a single tick per slow step, about every 600 ticks, so each thunder starts
    // once.
    if (paso && i >= 0 && i < 40 && kTruenos[i])
      TocaSonidoSinPos(kTrn[kTruenos[i]], CATEGORIA_SONIDO_AMBIENTE, 1.0f, m_CicloRapido.m_fValor);
  }
  SetFrecuenciaSonidoContinuo(uint32_t(m_iSonidoLluvia), fFrecuencia);
  SetVolumenSonidoContinuo(uint32_t(m_iSonidoLluvia), fVolumen);
}

namespace {
int32_t Campo(int32_t bGraba, CStreamGrabacarga* p, void* q, int32_t n) { return GrabaCargaCampo(p, bGraba, q, n); }
int32_t Ciclo(int32_t bGraba, CStreamGrabacarga* p, TCicloAtmosferico& c) {
  return Campo(bGraba, p, &c.m_iSiguiente, 4) | Campo(bGraba, p, &c.m_iActual, 4) | Campo(bGraba, p, &c.m_fFase, 4) |
         Campo(bGraba, p, &c.m_fValor, 4);
}
// Without a table any index passes, because Avanza returns before using one.
bool IndiceValido(const TCicloAtmosferico& c) {
  return c.m_nTabla == 0 || (c.m_iSiguiente >= 0 && c.m_iSiguiente < c.m_nTabla && c.m_iActual >= 0 &&
                             c.m_iActual < c.m_nTabla);
}
}  // namespace

int32_t CEfectoAtmosferico::GrabaCarga(int32_t bGraba, CStreamGrabacarga* p) {
  if (!p) return 1;
  if (!bGraba) Reinicia();
  if (Campo(bGraba, p, &m_bIniciado, 1)) return 1;
  if (!m_bIniciado) return 0;
  if (Campo(bGraba, p, &m_nTicks, 4) | Campo(bGraba, p, &m_iModo, 4) | Campo(bGraba, p, &m_iEscenario, 4) |
      Campo(bGraba, p, &m_iSonidoLluvia, 4) | Campo(bGraba, p, &m_bActivo, 1) | Ciclo(bGraba, p, m_CicloLento) |
      Ciclo(bGraba, p, m_CicloRapido)) {
    if (!bGraba) GLOG("ERR: CEfectoAtmosferico: registro truncado\n"), m_bIniciado = 0;
    return 1;
  }
  if (bGraba) return 0;
  // Has to come before the index check: after Reinicia the table lengths are 0, and IndiceValido
  // would accept anything.
  RestauraTablas();
  // Cycle indices from the file must lie in their tables.
  if (!IndiceValido(m_CicloLento) || !IndiceValido(m_CicloRapido)) {
    GLOG("ERR: CEfectoAtmosferico: indices de ciclo fuera de tabla\n");
    m_bIniciado = 0;
    Reinicia();
    return 1;
  }
  return 0;
}
