/*
 * Drives a vehicle's engine, turret, cannon and skid sounds with a state machine. SetEstado takes
 * the requested state and, by the current one, plays a one-shot, swaps a loop or starts a
 * frequency ramp; Run then advances the ramp or the one-shot's tick count, changes loop or state
 * when it ends, and moves the sounds with the unit. The engine has a single main sound, so a new
 * one replaces the old, while turret, cannon and skid are extras with their own handles and bits.
 * Main, turret and cannon share one logical sound. Init must succeed first, and without a unit
 * nothing sounds.
 */
#include "Juego/Comportamientos/GestorEstadosVehiculo.h"

#include <cstdio>
#include <cstring>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Turret and cannon loops play at half the volume of the engine and skid sounds.
constexpr float VOLUMEN = 0.75f, VOLUMEN_TORRETA = 0.375f;

struct TTipoTexto {
  const char* sz;
  int32_t iTipo;
};
constexpr TTipoTexto kTipos[] = {{"WILLIS", TV_WILLIS},   {"CAMION", TV_CAMION},
                                 {"TANQUE", TV_TANQUE},   {"ZODIAC", TV_ZODIAC},
                                 {"CANION_ESTATICO", TV_CANION_ESTATICO}, {"PATRULLERA", TV_PATRULLERA}};

using E = GestorEstadosVehiculo;

// The sound keys by code slot, and which types read them.
struct TClaveSonido {
  // The configuration tag whose text LeeCodigos packs into m_aCodigos[iCodigo].
  const char* szClave;
  int32_t iCodigo;
};
// Every key in a type's table is required: a missing one makes LeeCodigos, and so Init, fail.
constexpr TClaveSonido kRuedas[] = {{"FLI_LOGICO", E::C_LOGICO},       {"FLI_ST_ARRANCAR", E::C_ARRANCAR},
                                    {"FLI_ST_RALENTI", E::C_RALENTI},    {"FLI_ST_MOVIENDOSE", E::C_MOVIENDOSE},
                                    {"FLI_ST_MOVIENDOSERAPIDO", E::C_RAPIDO},
                                    {"FLI_ST_MOVIENDOSESRAPIDO", E::C_SUPER_RAPIDO},
                                    {"FLI_ST_APAGANDO", E::C_APAGANDO}};
// There is no super-fast key here, so that slot keeps the 0 that Init gave it.
constexpr TClaveSonido kOrugas[] = {{"FLI_LOGICO", E::C_LOGICO},         {"FLI_ST_ARRANCAR", E::C_ARRANCAR},
                                    {"FLI_ST_RALENTI", E::C_RALENTI},      {"FLI_ST_MOVIENDOSE", E::C_MOVIENDOSE},
                                    {"FLI_ST_MOVIENDOSERAPIDO", E::C_RAPIDO}, {"FLI_ST_APAGANDO", E::C_APAGANDO},
                                    {"FLI_ST_EXTRA_GIRATORRETA", E::C_TORRETA},
                                    {"FLI_ST_EXTRA_INCLINACANION", E::C_CANION}};
constexpr TClaveSonido kZodiac[] = {{"FLI_LOGICO", E::C_LOGICO},
                                    {"FLI_ST_INFLAR", E::C_INFLAR},
                                    {"FLI_ST_DESINFLAR", E::C_DESINFLAR},
                                    {"FLI_ST_PINCHAR", E::C_PINCHAR}};
constexpr TClaveSonido kCanion[] = {{"FLI_LOGICO", E::C_LOGICO},
                                    {"FLI_ST_EXTRA_GIRATORRETA", E::C_TORRETA},
                                    {"FLI_ST_EXTRA_INCLINACANION", E::C_CANION}};

// The array's length is deduced, so a key added to a table is read without a count to update.
template <size_t N>
std::pair<const TClaveSonido*, size_t> Tabla(const TClaveSonido (&t)[N]) {
  return {t, N};
}

// A type without a table gives a null pointer, which LeeCodigos turns into a failure; this is how
// Init refuses an unknown TIPO.
std::pair<const TClaveSonido*, size_t> ClavesDeTipo(int32_t eTipo) {
  switch (eTipo) {
    case TV_WILLIS:
    case TV_CAMION: return Tabla(kRuedas);
    case TV_TANQUE:
    case TV_PATRULLERA: return Tabla(kOrugas);
    case TV_ZODIAC: return Tabla(kZodiac);
    case TV_CANION_ESTATICO: return Tabla(kCanion);
    default: return {nullptr, 0};
  }
}

// Falls back on the default tick rate when no game object exists.
int32_t TicksDe(uint32_t uCodigo) {
  return TicksSonido(uCodigo, g_pJuego ? g_pJuego->GetTicksPorSegundo() : CJuego::TICKS_POR_SEGUNDO);
}

// Indexed directly by state, so the order must be the enum's. It ends at ST_APAGANDO; NombreEstado
// keeps the boat's later states from reading past the end.
const char* const kNombresEstado[] = {"ST_INACTIVO",          "ST_ARRANCANDO", "ST_RALENTI",
                                      "ST_MOVIENDOSE",        "ST_MOVIENDOSE_RAPIDO",
                                      "ST_MOVIENDOSE_SUPER_RAPIDO", "ST_APAGANDO"};

}  // namespace

// The order must match the parameter enum, because Init stores the value of name i in
// m_aParametros[i]. The first three must also stay together: Run reaches them as FREQ_MOV + k.
const char* const GestorEstadosVehiculo::kNombresParametros[NUM_PARAMETROS] = {
    "FREQ_MOV", "FREQ_MOV_RAP", "FREQ_MOV_SRAP", "FREQ_FINAL_RAL_A_MOV", "VEL_RAL_A_MOV", "FREQ_FINAL_RAL_A_MOV_RAP",
    "VEL_RAL_A_MOV_RAP", "FREQ_FINAL_RAL_A_MOV_SRAP", "VEL_RAL_A_MOV_SRAP", "FREQ_FINAL_MOV_A_RAL", "VEL_MOV_A_RAL",
    "FREQ_FINAL_MOV_A_APAGANDO", "VEL_MOV_A_APAGANDO", "FREQ_FINAL_MOV_RAP_A_RAL", "VEL_MOV_RAP_A_RAL",
    "FREQ_FINAL_MOV_SRAP_A_RAL", "VEL_MOV_SRAP_A_RAL", "FREQ_FINAL_MOV_RAP_A_APAGANDO", "VEL_MOV_RAP_A_APAGANDO",
    "FREQ_FINAL_MOV_SRAP_A_APAGANDO", "VEL_MOV_SRAP_A_APAGANDO", "VEL_MOV_RAP_MOV", "VEL_MOV_SRAP_MOV",
    "VEL_MOV_SRAP_MOV_RAP", "VEL_VOL_SLIDE"};

// The match is exact and case-sensitive; null or unknown text gives TV_INVALIDO.
int32_t TipoVehiculoDeTexto(const char* sz) {
  if (!sz) return TV_INVALIDO;
  for (const TTipoTexto& t : kTipos)
    if (std::strcmp(t.sz, sz) == 0) return t.iTipo;
  return TV_INVALIDO;
}

// Packs up to four characters, the first in the highest byte: "DWIL" becomes 0x4457494C. Shorter
// text leaves the low bytes at 0, null gives 0, and anything after the fourth character is
// ignored.
uint32_t CodigoFli(const char* sz) {
  uint32_t u = 0;
  for (int32_t i = 0; sz && i < 4 && sz[i]; ++i) u |= uint32_t(uint8_t(sz[i])) << (24 - 8 * i);
  return u;
}

// ---- Configuration ----

int32_t GestorEstadosVehiculo::LeeCodigos(const CMsb* pNodo) {
  // A failure part of the way leaves the codes read so far in m_aCodigos; Init then returns
  // without setting m_bInicializado.
  const auto [pClaves, n] = ClavesDeTipo(m_eTipo);
  if (!pClaves) return 1;
  for (size_t i = 0; i < n; ++i) {
    const CMsb* pClave = pNodo->GetTagged(pClaves[i].szClave);
    if (!pClave) return 1;
    char sz[10] = {};
    pClave->GetString(sz, int32_t(sizeof sz));
    m_aCodigos[pClaves[i].iCodigo] = CodigoFli(sz);
  }
  // Every physical code of the type must be one of the preloadable sounds (the repeat table).
  for (size_t i = 0; i < n; ++i)
    if (pClaves[i].iCodigo != C_LOGICO && !TieneRepeticionFLI(m_aCodigos[pClaves[i].iCodigo])) return 1;
  return 0;
}

int32_t GestorEstadosVehiculo::Init(const CMsb* pNodo) {
  // Must run before the fields below are cleared, since it needs the old handle, logical sound and
  // initialised flag to stop what is still sounding.
  Libera();
  m_eEstado = ST_INACTIVO;
  m_iBucleRampa = 0;
  m_uExtras = 0;
  m_bSuenaPrincipal = m_bSuenaTorreta = m_bSuenaDerrape = m_bSuenaCanion = 0;
  m_uPrincipal = m_uReserva = m_uTorreta = m_uDerrape = m_uCanion = 0;
  m_pLogico = nullptr;
  std::memset(m_aCodigos, 0, sizeof m_aCodigos);
  std::memset(m_aParametros, 0, sizeof m_aParametros);
  m_fFrecuencia = m_fObjetivo = m_fPaso = 0.0f;
  m_bRampa = m_bSonidoInit = m_bSonido = m_bPrincipalEsBucle = m_bReanudar = 0;
  m_iTicksSonido = 0;
  std::memset(m_aHistorial, 0, sizeof m_aHistorial);
  // Slot 0 already counts as the first history entry, so the first Registra writes slot 1 and
  // GetHistorial(0) is valid from the start.
  m_iEscribeHistorial = 1;
  m_nHistorial = 1;
  m_eTipo = TV_INVALIDO;
  if (!pNodo) return 1;
  char sz[100] = {};
  pNodo->GetStringDef("TIPO", sz, int32_t(sizeof sz), "INDEFINIDO");
  m_eTipo = TipoVehiculoDeTexto(sz);
  // A missing parameter reads as 0. For a speed that means a ramp with no step, which AvanzaRampa
  // never ends.
  for (int32_t i = 0; i < NUM_PARAMETROS; ++i) m_aParametros[i] = pNodo->GetFloatDef(kNombresParametros[i], 0.0f);
  if (const CMsb* pFlags = pNodo->GetTagged("FLAGS")) {
    for (int32_t i = 0; i < pFlags->GetNumIndexed(); ++i) {
      char szFlag[100] = {};
      if (const CMsb* f = pFlags->GetIndexed(i)) f->GetString(szFlag, int32_t(sizeof szFlag));
      // The two flags are independent and both may be set; SuenaFisico and the bGlides tests
      // combine them. Other flag names are ignored.
      if (std::strcmp(szFlag, "SONIDO_INIT") == 0) m_bSonidoInit = 1;
      if (std::strcmp(szFlag, "SONIDO") == 0) m_bSonido = 1;
    }
  }
  if (LeeCodigos(pNodo) != 0) return 1;
  // The skid code is fixed rather than configured, and only this type gets one; in the others the
  // slot stays 0.
  if (m_eTipo == TV_WILLIS) m_aCodigos[C_DERRAPE] = CodigoFli("DWIL");
  for (int32_t c : {C_ARRANCAR, C_RALENTI, C_MOVIENDOSE, C_RAPIDO, C_SUPER_RAPIDO, C_APAGANDO, C_INFLAR, C_DESINFLAR,
                    C_PINCHAR})
    if (PrecargaSonido(m_aCodigos[c]) != 0) return 1;
  if (PrecargaSonido(CodigoFli("DWIL")) != 0) return 1;
  if (m_eTipo == TV_TANQUE && (PrecargaSonido(m_aCodigos[C_TORRETA]) != 0 || PrecargaSonido(m_aCodigos[C_CANION]) != 0))
    return 1;
  // Set only after every code has been read and preloaded, so an Init that fails anywhere leaves
  // the manager uninitialised.
  m_bInicializado = 1;
  return 0;
}

void GestorEstadosVehiculo::Libera() {
  if (m_bInicializado && m_pBicho) {
    // The pointer is nulled before ParaPrincipal, which would otherwise delete the same logical
    // sound a second time.
    if (m_pLogico) BorraSonidoLogico(m_pLogico);
    m_pLogico = nullptr;
    ParaPrincipal();
  }
  m_bInicializado = 0;
}

// ---- Sounds ----

bool GestorEstadosVehiculo::SuenaFisico(uint32_t u) const {
  // SONIDO lets every sound play. SONIDO_INIT alone lets through only the one-shots: such a
  // vehicle is heard starting and stopping, but its idle and moving loops stay silent.
  if (m_bSonido) return true;
  const bool bSuelto = u == m_aCodigos[C_ARRANCAR] || u == m_aCodigos[C_APAGANDO] || u == m_aCodigos[C_INFLAR] ||
                       u == m_aCodigos[C_DESINFLAR] || u == m_aCodigos[C_PINCHAR];
  return m_bSonidoInit && bSuelto;
}

void GestorEstadosVehiculo::Toca(uint32_t uCodigo, bool bBucle) {
  if (!m_pBicho) return;
  // A new main sound takes the place of the one sounding (its handle would be lost otherwise).
  if (m_uPrincipal) ParaSonidoOCanal(m_uPrincipal);
  m_uPrincipal = 0;
  m_bSuenaPrincipal = 0;
  // The world waits a one-shot sound's length, whether it plays or not; a loop never ends.
  m_iTicksSonido = bBucle ? 0 : TicksDe(uCodigo);
  m_bPrincipalEsBucle = bBucle ? 1 : 0;
  // Created before the flags are tested, so a vehicle whose physical sounds are muted still has
  // its logical sound.
  if (!m_pLogico)
    m_pLogico = CreaSonidoLogicoContinuo(m_aCodigos[C_LOGICO], m_pBicho->m_Pos.vPos, m_pBicho->m_Pos.pSector, m_pBicho);
  if (!SuenaFisico(uCodigo)) return;
  // One field holds two kinds of handle: a continuous sound's id for a loop, a channel for a
  // one-shot. m_bPrincipalEsBucle tells them apart, and code that moves the sound or sets its
  // frequency must test it first.
  m_uPrincipal = bBucle ? TocaSonidoContinuo(uCodigo, m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, VOLUMEN)
                        : uint32_t(TocaSonido(uCodigo, m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, m_pBicho->m_szToken,
                                              VOLUMEN));
  m_bSuenaPrincipal = 1;
  // A loop started in the middle of a ramp takes the ramp's current frequency at once.
  if (m_bRampa) AplicaFrecuencia();
}

// The logical sound goes even if a turret or cannon loop is still playing; the next Toca makes a
// new one. Clearing the tick count keeps the length of a cut one-shot from delaying what follows.
void GestorEstadosVehiculo::ParaPrincipal() {
  if (m_pLogico) BorraSonidoLogico(m_pLogico);
  m_pLogico = nullptr;
  if (m_uPrincipal) ParaSonidoOCanal(m_uPrincipal);
  m_uPrincipal = 0;
  m_bSuenaPrincipal = 0;
  m_iTicksSonido = 0;
}

// The skid is left out of the test because it neither creates nor needs the logical sound.
void GestorEstadosVehiculo::QuitaLogicoSiSolo() {
  if (m_pLogico && !m_bSuenaPrincipal && !m_bSuenaTorreta && !m_bSuenaCanion) {
    BorraSonidoLogico(m_pLogico);
    m_pLogico = nullptr;
  }
}

void GestorEstadosVehiculo::ParaExtrasTorreta() {
  for (uint32_t u : {STX_GIRATORRETA, STX_INCLINACANION}) DesactivaExtra(u);
}

// Takes one extra at a time: a combined mask matches none of the three and is ignored, as is an
// extra already active, whose loop would otherwise start twice and lose its first handle.
void GestorEstadosVehiculo::ActivaExtra(uint32_t uExtra) {
  if ((uExtra != STX_GIRATORRETA && uExtra != STX_INCLINACANION && uExtra != STX_DERRAPANDO) || (m_uExtras & uExtra))
    return;
  // The bit is set before the sound checks, so the extra is tracked, shown and saved even when
  // nothing can be heard.
  m_uExtras |= uExtra;
  if (!m_bSonido || !m_pBicho) return;
  const TVector3& p = m_pBicho->m_Pos.vPos;
  if (uExtra == STX_DERRAPANDO) {
    m_uDerrape = TocaSonidoContinuo(m_aCodigos[C_DERRAPE], p, m_pBicho->m_iEscenario, VOLUMEN);
    m_bSuenaDerrape = 1;
    return;
  }
  if (!m_pLogico) m_pLogico = CreaSonidoLogicoContinuo(m_aCodigos[C_LOGICO], p, m_pBicho->m_Pos.pSector, m_pBicho);
  const bool bTorreta = uExtra == STX_GIRATORRETA;
  const uint32_t u = TocaSonidoContinuo(m_aCodigos[bTorreta ? C_TORRETA : C_CANION], p, m_pBicho->m_iEscenario,
                                        VOLUMEN_TORRETA);
  (bTorreta ? m_uTorreta : m_uCanion) = u;
  (bTorreta ? m_bSuenaTorreta : m_bSuenaCanion) = 1;
}

void GestorEstadosVehiculo::DesactivaExtra(uint32_t uExtra) {
  if ((uExtra != STX_GIRATORRETA && uExtra != STX_INCLINACANION && uExtra != STX_DERRAPANDO) || !(m_uExtras & uExtra))
    return;
  m_uExtras &= ~uExtra;
  // References to the handle and flag of the chosen extra, so the stop below is written once for
  // all three.
  uint32_t& u = uExtra == STX_GIRATORRETA ? m_uTorreta : uExtra == STX_INCLINACANION ? m_uCanion : m_uDerrape;
  uint8_t& b = uExtra == STX_GIRATORRETA ? m_bSuenaTorreta : uExtra == STX_INCLINACANION ? m_bSuenaCanion : m_bSuenaDerrape;
  // Extras are always loops, so the handle is never a channel and needs no ParaSonidoOCanal.
  if (u) ParaSonido(u);
  u = 0;
  b = 0;
  if (uExtra != STX_DERRAPANDO) QuitaLogicoSiSolo();
}

// ---- The frequency ramp ----

void GestorEstadosVehiculo::Rampa(float fObjetivo, float fPaso) {
  // Replaces any ramp in progress and goes on from the current frequency. The step is signed, per
  // tick, and must point at the target: from 1.0 to 1.2 with a step of -0.05, the first tick gives
  // 0.95, already below 1.2, so the ramp ends there and jumps to 1.2.
  m_fObjetivo = fObjetivo;
  m_fPaso = fPaso;
  m_bRampa = 1;
}

float GestorEstadosVehiculo::ConSentido(float fVel, float fObjetivo) const {
  // Gives an unsigned speed the sign that leads to the target. At frequency 1.3, a target of 1.1
  // and speed 0.02 give -0.02; an equal target keeps the speed positive.
  return fObjetivo >= m_fFrecuencia ? fVel : -fVel;
}

bool GestorEstadosVehiculo::AvanzaRampa() {
  if (!m_bRampa) return false;
  // True only on the tick that passes the target, where the frequency is set to it exactly. From
  // 1.0 to 1.2 in steps of 0.08 it goes 1.08, 1.16, 1.24: the third tick returns true with 1.2.
  m_fFrecuencia += m_fPaso;
  // Equality does not end a ramp, and a step of 0 never does.
  const bool bFin = (m_fPaso > 0.0f && m_fFrecuencia > m_fObjetivo) || (m_fPaso < 0.0f && m_fFrecuencia < m_fObjetivo);
  if (!bFin) return false;
  m_fFrecuencia = m_fObjetivo;
  m_bRampa = 0;
  return true;
}

void GestorEstadosVehiculo::AplicaFrecuencia() {
  if (m_uPrincipal && m_bPrincipalEsBucle) SetFrecuenciaSonidoContinuo(m_uPrincipal, m_fFrecuencia);
}

// ---- States ----

void GestorEstadosVehiculo::Registra(int32_t e) {
  // Repeated states are not recorded, so neighbouring history entries differ. The history is a
  // ring: once full, each new entry overwrites the oldest.
  if (e == m_eEstado) return;
  m_eEstado = e;
  m_aHistorial[m_iEscribeHistorial] = e;
  m_iEscribeHistorial = (m_iEscribeHistorial + 1) % NUM_HISTORIAL;
  if (m_nHistorial < NUM_HISTORIAL) ++m_nHistorial;
}

int32_t GestorEstadosVehiculo::GetHistorial(int32_t i) const {
  if (i < 0 || i >= m_nHistorial) return -1;
  // Entry 0 is the newest. The second modulo is needed because C++ keeps the sign of a negative
  // remainder: with ten slots, write index 0 and i = 0, -1 % 10 is -1, and adding 10 gives slot 9.
  return m_aHistorial[((m_iEscribeHistorial - 1 - i) % NUM_HISTORIAL + NUM_HISTORIAL) % NUM_HISTORIAL];
}

void GestorEstadosVehiculo::DesdeArrancando(int32_t e) {
  ParaPrincipal();
  static constexpr int32_t kHasta[3][2] = {{FREQ_FINAL_RAL_A_MOV, VEL_RAL_A_MOV},
                                           {FREQ_FINAL_RAL_A_MOV_RAP, VEL_RAL_A_MOV_RAP},
                                           {FREQ_FINAL_RAL_A_MOV_SRAP, VEL_RAL_A_MOV_SRAP}};
  // The subtraction below relies on the three moving states being consecutive, in the order of the
  // table's rows.
  if (e >= ST_MOVIENDOSE && e <= ST_MOVIENDOSE_SUPER_RAPIDO) {
    m_fFrecuencia = 1.0f;
    m_bRampa = 0;
    // Moving off cuts the starting sound short: the idle loop plays at 1.0 and is ramped up, and
    // Run changes it for the moving loop when the ramp ends.
    Toca(m_aCodigos[C_RALENTI], true);
    const auto& h = kHasta[e - ST_MOVIENDOSE];
    Rampa(m_aParametros[h[0]], m_aParametros[h[1]]);
    // m_iBucleRampa remembers which loop a ramp began on, so that a change during the ramp can
    // choose matching parameters: 2 for idle, 3 for moving, 4 for fast or super-fast.
    m_iBucleRampa = 2;
    AplicaFrecuencia();
  } else if (e == ST_APAGANDO) {
    Toca(m_aCodigos[C_APAGANDO], false);
    ParaExtrasTorreta();
    m_bRampa = 0;
  }
}

void GestorEstadosVehiculo::DesdeRalenti(int32_t e) {
  // Gliding between loops needs SONIDO without SONIDO_INIT. Otherwise the state still changes in
  // SetEstado, but no ramp starts here, and as Run swaps loops only at a ramp's end, the current
  // loop stays.
  const bool bGlides = m_bSonido && !m_bSonidoInit;
  const float* P = m_aParametros;
  if (e >= ST_MOVIENDOSE && e <= ST_MOVIENDOSE_SUPER_RAPIDO) {
    if (!bGlides) return;
    static constexpr int32_t kConRampa[3][2] = {
        {FREQ_MOV, VEL_MOV_RAP_MOV}, {FREQ_MOV_RAP, VEL_MOV_RAP_MOV}, {FREQ_MOV_SRAP, VEL_MOV_SRAP_MOV}};
    static constexpr int32_t kSinRampa[3][2] = {{FREQ_FINAL_RAL_A_MOV, VEL_RAL_A_MOV},
                                                {FREQ_FINAL_RAL_A_MOV_RAP, VEL_RAL_A_MOV_RAP},
                                                {FREQ_FINAL_RAL_A_MOV_SRAP, VEL_RAL_A_MOV_SRAP}};
    const int32_t k = e - ST_MOVIENDOSE;
    // A ramp still running means the return to idle was not finished. The frequency may then lie
    // on either side of the new target, so ConSentido picks the direction; with no ramp the
    // configured speed is used as it is.
    if (m_bRampa)
      Rampa(P[kConRampa[k][0]], ConSentido(P[kConRampa[k][1]], P[kConRampa[k][0]]));
    else
      Rampa(P[kSinRampa[k][0]], P[kSinRampa[k][1]]);
    m_iBucleRampa = 2;
  } else if (e == ST_APAGANDO) {
    ParaPrincipal();
    Toca(m_aCodigos[C_APAGANDO], false);
    ParaExtrasTorreta();
    // Without this, Run would treat the shutdown as still gliding down and play its sound again at
    // the ramp's end.
    m_bRampa = 0;
    m_iBucleRampa = 2;
  } else if (e == ST_DESINFLANDO || e == ST_PINCHANDO) {
    Toca(m_aCodigos[e == ST_DESINFLANDO ? C_DESINFLAR : C_PINCHAR], false);
    m_iBucleRampa = 2;
  } else {
    m_iBucleRampa = 2;
  }
}

void GestorEstadosVehiculo::DesdeMoviendose(int32_t e) {
  const bool bGlides = m_bSonido && !m_bSonidoInit;
  const float* P = m_aParametros;
  if (e == ST_RALENTI || e == ST_MOVIENDOSE_RAPIDO || e == ST_MOVIENDOSE_SUPER_RAPIDO) {
    if (!bGlides) return;
    // No ramp means the moving loop has settled. Speeds are configured without sign, so slowing
    // down negates them and speeding up does not.
    if (!m_bRampa) {
      if (e == ST_RALENTI) Rampa(P[FREQ_FINAL_MOV_A_RAL], -P[VEL_MOV_A_RAL]);
      if (e == ST_MOVIENDOSE_RAPIDO) Rampa(P[FREQ_MOV_RAP], P[VEL_MOV_RAP_MOV]);
      if (e == ST_MOVIENDOSE_SUPER_RAPIDO) Rampa(P[FREQ_MOV_SRAP], P[VEL_MOV_SRAP_MOV]);
      m_iBucleRampa = 3;
    } else if (m_iBucleRampa == 2) {
      if (e == ST_RALENTI) Rampa(1.0f, -P[VEL_RAL_A_MOV]);
      if (e == ST_MOVIENDOSE_RAPIDO)
        Rampa(P[FREQ_FINAL_RAL_A_MOV_RAP], ConSentido(P[VEL_RAL_A_MOV_RAP], P[FREQ_FINAL_RAL_A_MOV_RAP]));
      if (e == ST_MOVIENDOSE_SUPER_RAPIDO)
        Rampa(P[FREQ_FINAL_RAL_A_MOV_SRAP], ConSentido(P[VEL_RAL_A_MOV_SRAP], P[FREQ_FINAL_RAL_A_MOV_SRAP]));
    } else if (m_iBucleRampa == 4 && e == ST_RALENTI) {
      Rampa(P[FREQ_FINAL_MOV_RAP_A_RAL], -P[VEL_MOV_RAP_A_RAL]);
    }
  } else if (e == ST_APAGANDO) {
    ParaExtrasTorreta();
    // Does not depend on bGlides: from a moving state the shutdown sound is started by Run when
    // this ramp ends, so even a silent vehicle needs it.
    Rampa(P[FREQ_FINAL_MOV_A_APAGANDO], -P[VEL_MOV_A_APAGANDO]);
  } else if (e == ST_DESINFLANDO || e == ST_PINCHANDO) {
    ParaPrincipal();
    Toca(m_aCodigos[e == ST_DESINFLANDO ? C_DESINFLAR : C_PINCHAR], false);
  }
}

void GestorEstadosVehiculo::DesdeRapido(int32_t e, bool bSuper) {
  const bool bGlides = m_bSonido && !m_bSonidoInit;
  const float* P = m_aParametros;
  // Serves both fast states; the conditional accepts the other one of the pair as a target.
  if (e == ST_RALENTI || e == ST_MOVIENDOSE || e == (bSuper ? ST_MOVIENDOSE_RAPIDO : ST_MOVIENDOSE_SUPER_RAPIDO)) {
    if (!bGlides) return;
    // The speed at which the idle loop was being ramped towards this state, used again to turn
    // back from it.
    const int32_t iVelRal = bSuper ? VEL_RAL_A_MOV_SRAP : VEL_RAL_A_MOV_RAP;
    if (!m_bRampa) {
      if (e == ST_RALENTI)
        Rampa(P[bSuper ? FREQ_FINAL_MOV_SRAP_A_RAL : FREQ_FINAL_MOV_RAP_A_RAL],
              -P[bSuper ? VEL_MOV_SRAP_A_RAL : VEL_MOV_RAP_A_RAL]);
      if (e == ST_MOVIENDOSE) Rampa(P[FREQ_MOV], -P[bSuper ? VEL_MOV_SRAP_MOV : VEL_MOV_RAP_MOV]);
      // Of this line and the next, only one can apply in a call, as bSuper decides which fast
      // state gets this far. Both use the same speed, with opposite signs.
      if (e == ST_MOVIENDOSE_SUPER_RAPIDO) Rampa(P[FREQ_MOV_SRAP], P[VEL_MOV_SRAP_MOV_RAP]);
      if (e == ST_MOVIENDOSE_RAPIDO) Rampa(P[FREQ_MOV_RAP], -P[VEL_MOV_SRAP_MOV_RAP]);
      m_iBucleRampa = 4;
    } else if (m_iBucleRampa == 2) {
      if (e == ST_RALENTI) Rampa(1.0f, -P[iVelRal]);
      if (e == ST_MOVIENDOSE) Rampa(P[FREQ_FINAL_RAL_A_MOV], ConSentido(P[iVelRal], P[FREQ_FINAL_RAL_A_MOV]));
      if (e == ST_MOVIENDOSE_SUPER_RAPIDO)
        Rampa(P[FREQ_FINAL_RAL_A_MOV_SRAP], ConSentido(P[VEL_RAL_A_MOV_SRAP], P[FREQ_FINAL_RAL_A_MOV_SRAP]));
      if (e == ST_MOVIENDOSE_RAPIDO)
        Rampa(P[FREQ_FINAL_RAL_A_MOV_RAP], ConSentido(P[VEL_RAL_A_MOV_RAP], P[FREQ_FINAL_RAL_A_MOV_RAP]));
    } else if (m_iBucleRampa == 3 && e == ST_RALENTI) {
      Rampa(P[bSuper ? FREQ_FINAL_MOV_SRAP_A_RAL : FREQ_FINAL_MOV_A_RAL],
            -P[bSuper ? VEL_MOV_SRAP_A_RAL : VEL_MOV_A_RAL]);
    }
  } else if (e == ST_APAGANDO) {
    ParaExtrasTorreta();
    Rampa(P[bSuper ? FREQ_FINAL_MOV_SRAP_A_APAGANDO : FREQ_FINAL_MOV_RAP_A_APAGANDO],
          -P[bSuper ? VEL_MOV_SRAP_A_APAGANDO : VEL_MOV_RAP_A_APAGANDO]);
  } else if (e == ST_DESINFLANDO || e == ST_PINCHANDO) {
    Toca(m_aCodigos[e == ST_DESINFLANDO ? C_DESINFLAR : C_PINCHAR], false);
  }
}

void GestorEstadosVehiculo::SetEstado(int32_t e) {
  // Handled before the same-state test, so it works from any state and a repeated request silences
  // again; Registra drops the duplicate.
  if (e == ST_INACTIVO) {
    ParaPrincipal();
    // The turret and cannon loops stop, their bits stay; the skid keeps sounding.
    for (uint32_t* u : {&m_uTorreta, &m_uCanion})
      if (*u) ParaSonido(*u), *u = 0;
    m_bSuenaTorreta = m_bSuenaCanion = 0;
    QuitaLogicoSiSolo();
    Registra(ST_INACTIVO);
    return;
  }
  // Asking again for the current state does nothing, so a caller may repeat its request without
  // restarting sounds or ramps.
  if (e == m_eEstado) return;
  switch (m_eEstado) {
    case ST_INACTIVO:
      // The boat has no engine: leaving the inactive state inflates it, where the other types play
      // the starting sound.
      if (m_eTipo == TV_ZODIAC) {
        Toca(m_aCodigos[C_INFLAR], false);
        Registra(ST_INFLANDO);
      } else {
        Toca(m_aCodigos[C_ARRANCAR], false);
        Registra(ST_ARRANCANDO);
        m_fFrecuencia = 1.0f;
        m_bRampa = 0;
      }
      break;
    case ST_ARRANCANDO: DesdeArrancando(e); break;
    case ST_RALENTI: DesdeRalenti(e); break;
    case ST_MOVIENDOSE: DesdeMoviendose(e); break;
    case ST_MOVIENDOSE_RAPIDO: DesdeRapido(e, false); break;
    case ST_MOVIENDOSE_SUPER_RAPIDO: DesdeRapido(e, true); break;
    case ST_APAGANDO:
      // Starting again during a shutdown cuts the shutdown sound, or the ramp leading to it, and
      // begins afresh at frequency 1.0.
      if (e == ST_ARRANCANDO) {
        ParaPrincipal();
        Toca(m_aCodigos[C_ARRANCAR], false);
        m_fFrecuencia = 1.0f;
        m_bRampa = 0;
      }
      break;
    case ST_INFLANDO:
      ParaPrincipal();
      if (e == ST_DESINFLANDO) Toca(m_aCodigos[C_DESINFLAR], false);
      if (e == ST_PINCHANDO) Toca(m_aCodigos[C_PINCHAR], false);
      break;
    default: break;
  }
  Registra(e);
}

void GestorEstadosVehiculo::Run() {
  // Comes first so that the restored handles are settled before the switch can stop or replace
  // them.
  if (m_bReanudar) ReanudaBucles();
  if (m_iTicksSonido > 0) --m_iTicksSonido;
  switch (m_eEstado) {
    case ST_ARRANCANDO:
      if (!PrincipalTerminado()) break;
      ParaPrincipal();
      Toca(m_aCodigos[C_RALENTI], true);
      Registra(ST_RALENTI);
      m_fFrecuencia = 1.0f;
      m_bRampa = 0;
      break;
    case ST_RALENTI:
      if (!m_bRampa) break;
      // Until the ramp ends, the loop of the state just left keeps sounding; then the idle loop
      // replaces it at 1.0.
      if (AvanzaRampa()) {
        ParaPrincipal();
        m_fFrecuencia = 1.0f;
        Toca(m_aCodigos[C_RALENTI], true);
      }
      // Needed on both paths: it applies the new step during the ramp, and the final frequency to
      // the loop just started.
      AplicaFrecuencia();
      break;
    case ST_MOVIENDOSE:
    case ST_MOVIENDOSE_RAPIDO:
    case ST_MOVIENDOSE_SUPER_RAPIDO: {
      if (!m_bRampa) break;
      if (AvanzaRampa()) {
        // k picks both the loop and its frequency, so the codes from C_MOVIENDOSE and the
        // parameters from FREQ_MOV must follow the order of the moving states: super-fast gives k
        // = 2 and FREQ_MOV_SRAP.
        const int32_t k = m_eEstado - ST_MOVIENDOSE;
        ParaPrincipal();
        Toca(m_aCodigos[C_MOVIENDOSE + k], true);
        // The new loop plays at its own frequency, not at the ramp's target, which belonged to the
        // loop it replaces.
        m_fFrecuencia = m_aParametros[FREQ_MOV + k];
      }
      AplicaFrecuencia();
      break;
    }
    case ST_APAGANDO:
      // Shutdown has two phases: the engine loop glides down first, if the vehicle was moving,
      // then the one-shot plays and its end leads to ST_INACTIVO.
      if (m_bRampa) {
        if (AvanzaRampa()) {
          ParaPrincipal();
          Toca(m_aCodigos[C_APAGANDO], false);
          m_fFrecuencia = 1.0f;
        }
        AplicaFrecuencia();
      } else if (PrincipalTerminado()) {
        ParaPrincipal();
        Registra(ST_INACTIVO);
      }
      break;
    // No loop follows the inflating sound, since the boat's table has no idle code.
    case ST_INFLANDO:
      if (!PrincipalTerminado()) break;
      ParaPrincipal();
      Registra(ST_RALENTI);
      break;
    case ST_DESINFLANDO:
      if (!PrincipalTerminado()) break;
      ParaPrincipal();
      Registra(ST_INACTIVO);
      break;
    // A puncture plays its own sound, then goes through deflating, and from there to ST_INACTIVO.
    case ST_PINCHANDO:
      if (!PrincipalTerminado()) break;
      ParaPrincipal();
      Toca(m_aCodigos[C_DESINFLAR], false);
      Registra(ST_DESINFLANDO);
      break;
    default: break;
  }
  Mueve();
}

void GestorEstadosVehiculo::Mueve() {
  if (!m_pBicho) return;
  const TVector3& p = m_pBicho->m_Pos.vPos;
  const int32_t e = m_pBicho->m_iEscenario;
  // One-shots stay where they were started; only loops follow the unit. Their volume is passed
  // again at each move.
  if (m_uPrincipal && m_bPrincipalEsBucle) MueveSonidoContinuo(m_uPrincipal, p, e, VOLUMEN);
  if (m_uDerrape) MueveSonidoContinuo(m_uDerrape, p, e, VOLUMEN);
  if (m_uTorreta) MueveSonidoContinuo(m_uTorreta, p, e, VOLUMEN_TORRETA);
  if (m_uCanion) MueveSonidoContinuo(m_uCanion, p, e, VOLUMEN_TORRETA);
  if (m_pLogico) MueveSonidoLogico(m_pLogico, p, m_pBicho->m_Pos.pSector);
}

// After a load the saved ids name the loops the physical sounds brought back under the same ids
// (their block is read after the units'): they sound on and keep their ids, so the world saves
// what the unbroken one does. Only the main loop's frequency factor is not in that block. A
// one-shot's channel from before the load names nothing now.
void GestorEstadosVehiculo::ReanudaBucles() {
  m_bReanudar = 0;
  if (!m_bPrincipalEsBucle) m_uPrincipal = 0;
  AplicaFrecuencia();
}

// ---- Panel and saved game ----

const char* GestorEstadosVehiculo::NombreEstado(int32_t e) {
  // The boat's states come after ST_APAGANDO and have no name, so they print as unknown.
  return e >= 0 && e <= ST_APAGANDO ? kNombresEstado[e] : "DESCONOCIDO\n";
}

void GestorEstadosVehiculo::DebugInfo(DebugTraceList* pTraza) const {
  if (!pTraza) return;
  char sz[1200];
  int n = std::snprintf(sz, sizeof sz, "EstadoExtra:     %s%s%s\nFreq Actual:     %f\nHistorial...\n\n",
                        (m_uExtras & STX_GIRATORRETA) ? "STX_GIRATORRETA\n" : "",
                        (m_uExtras & STX_INCLINACANION) ? "STX_INCLINACANION\n" : "",
                        (m_uExtras & STX_DERRAPANDO) ? "STX_DERRAPANDO\n" : "", double(m_fFrecuencia));
  // snprintf returns the length it wanted, not what it wrote. Testing n before each call stops the
  // loop once the buffer is full and keeps the size subtraction from wrapping round.
  for (int32_t i = 0; i < NUM_HISTORIAL && n > 0 && size_t(n) < sizeof sz; ++i)
    n += std::snprintf(sz + n, sizeof sz - size_t(n), "......%s\n",
                       i < m_nHistorial ? NombreEstado(GetHistorial(i)) : "EMPTY");
  pTraza->AddEntry("GestorEstadosVehiculo: ", "GENERAL", sz);
}

int32_t GestorEstadosVehiculo::grabacarga(bool bGraba, CStreamGrabacarga* s) {
  // The same calls save and load, so their order is the stream's format: moving or adding one
  // changes what older saves mean.
  CCampoGrabacarga c(bGraba, s);
  c.Byte(m_bInicializado);
  if (!c.Bien()) return m_bInicializado = 0, 1;
  // An uninitialised manager stores this one byte and nothing else.
  if (!m_bInicializado) return 0;
  auto falla = [&] {
    m_bInicializado = 0;
    return 1;
  };
  c.I32(m_eEstado), c.I32(m_iBucleRampa);
  c.U32(m_uExtras);
  c.I32(m_eTipo);
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pBicho, s) != 0) return falla();
  c.Byte(m_bSuenaPrincipal), c.Byte(m_bSuenaTorreta), c.Byte(m_bSuenaDerrape), c.Byte(m_bSuenaCanion);
  for (uint32_t* u : {&m_uPrincipal, &m_uReserva, &m_uTorreta, &m_uDerrape, &m_uCanion}) c.U32(*u);
  if (!c.Bien() || GrabaCargaEventoSonidoRef(bGraba, &m_pLogico, s) != 0) return falla();
  for (uint32_t& u : m_aCodigos) c.U32(u);
  if (!c.Bien()) return falla();
  uint8_t img[TAM_BLOQUE] = {};
  // Goes through a local copy, so a loaded value reaches the member only after the checks below
  // and as 0 or 1.
  uint8_t bBucle = m_bPrincipalEsBucle;
  const int32_t r = GrabaCargaBloque(bGraba, img, s, [&](CBloqueCrudo& b) {
    // The offsets are fixed: 25 parameters of 4 bytes fill 0 to 99, so the frequency starts at
    // 100. One more parameter would overlap it.
    for (int32_t i = 0; i < NUM_PARAMETROS; ++i) b.F32(size_t(4 * i), m_aParametros[i]);
    b.F32(100, m_fFrecuencia), b.F32(104, m_fObjetivo), b.F32(108, m_fPaso);
    b.Byte(112, m_bRampa);
    b.I32(116, m_iTicksSonido);
    b.Byte(120, bBucle);
    uint8_t u48 = 48;
    b.Byte(132, u48), b.Byte(133, u48);
    // Ten entries of 4 bytes from 136 end just where the write index begins, at 176.
    for (int32_t i = 0; i < NUM_HISTORIAL; ++i) b.I32(size_t(136 + 4 * i), m_aHistorial[i]);
    b.I32(176, m_iEscribeHistorial), b.I32(180, m_nHistorial);
    b.Byte(184, m_bSonidoInit), b.Byte(185, m_bSonido);
  });
  if (r != 0) return falla();
  if (bGraba) return 0;
  // Checked on load only. The write index is used directly as an array index by Registra, so a bad
  // value from a file would write outside the history.
  if (m_eEstado < ST_INACTIVO || m_eEstado > ST_PINCHANDO || m_iEscribeHistorial < 0 ||
      m_iEscribeHistorial >= NUM_HISTORIAL || m_nHistorial < 0 || m_nHistorial > NUM_HISTORIAL) {
    GLOG("ERR: GestorEstadosVehiculo: estado o historial fuera de rango\n");
    return falla();
  }
  for (int32_t h : m_aHistorial)
    if (h < ST_INACTIVO || h > ST_PINCHANDO) return falla();
  m_bPrincipalEsBucle = bBucle ? 1 : 0;
  if (m_iTicksSonido < 0) m_iTicksSonido = 0;
  // The handles stay as saved; the next tick gives the restored main loop its frequency.
  m_bReanudar = 1;
  return 0;
}
