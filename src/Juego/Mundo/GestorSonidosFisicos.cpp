/*
 * Starts, tracks and stops sounds, taking loudness and pan from how far a projected point lies
 * from the middle of the view rectangle. A start passes the shared repeat table and then asks the
 * static-sound manager for a channel; one-shots are not followed further, while looping sounds are
 * listed under an id. Run walks that list, recomputes volume (and pan for positional sounds) from
 * the listener given to SetOyente, and frees repeat rows whose FLI has no channel left. WAV
 * streams keep a separate list and id counter. Fin stops what plays only if Init has run.
 */
#include "Juego/Mundo/GestorSonidosFisicos.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Base/Log.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "EngineSonido/SEGestorStatic.h"
#include "EngineSonido/SonidoStream.h"

TServiciosSonidosFisicos g_ServiciosSonidosFisicos;
// Shared by all managers and filled during static initialisation by kTablaLista below, so static
// initialisers in other source files cannot count on its contents.
TRepeticionFLI g_aRepeticionFLI[NUM_REPETICIONES_FLI];

namespace {

// Read at a stride of five characters, four letters and a space, so row i starts at i * 5. The
// list needs NUM_REPETICIONES_FLI codes separated by single spaces.
constexpr char kCodigosRepeticion[] =
    "PIST RPIS DRFL RRFL RRF2 DMEL RMEL DMEP RMEP DMET RMET DRFS CUCH CUCC DTNK PING PIN1 PIN2 PIN3 DESR ENF1 "
    "ENF2 ENM1 DISB LLA1 LLA2 EXCA EXB1 EXB2 EXAG EXVE EXGR PAH1 PAH2 PAH3 PAH4 PAH5 PAM1 PAM2 PAM3 PAM4 PAM5 "
    "PAM6 PAM7 PAAS PAA1 PAA2 PAA3 PAA4 PAA5 ARRS ARR1 ARR2 ARR3 ARR4 ARRC SAHI SAAS SAMA CACU CAC2 CAC3 ZAMB "
    "ETRR SOLP SOLL SOLA ARR1 ARR2 ARR3 ARR4 PUNE PORR TOCT PUCA PUCL PUCM PUWL PUTK PUAL BUZ1 BUZ2 BUZ3 NDR1 "
    "NDR2 NDR4 REMR TCTC CEPO ARPN CAMU REPA TIR1 TIR2 AGLE AGL1 AGL2 SILB SOPL SOP2 PER1 PER2 ELF1 ELF2 ELF3 "
    "PNGN MORS RATA LADA RIOS VIE1 VIE2 VIE3 RAN1 RAN2 PAJ1 PAJ2 PAJ3 PAJ4 PAJ5 PAJ6 PAJ7 MOS1 MOS2 MOS3 MAR0 "
    "MAR1 GRI1 GRI2 GAV1 GAV2 GAV3 CIGA LLU1 LLU2 LLU3 TRU1 TRU2 TRU3 CAMO CAAR CAPD CAPN CAIN TORR TKMO TKAR "
    "TKPD TKPN WLMO WLAR WLPD WLPN INFL DINF PCHA DWIL DEWI ALRM DECO MOCH ENGN DEEN BOTO CLI1 CLI2 MATA HERI "
    "HER1 HER2 HER3 HER4 ALAR ALTO VMUE FASE MENU MUNE PUFU ABPT CEPU AMW1 AMW2 AMW3 AWE1 AWE2 AWE3 CCAE ESF1 "
    "ESF2 ESF3 ESF4 DME2 MUE1 MUE2 PAJ8 PSF1 PSF2 PSF3 PSF4 PIS2 RTAP RS2E DRF2 DRF3 DRF4 TENA VIEN MUE1 MUE2 "
    "MUE3 MUE4 TOR1 TOR2 LLV1 TRN1 TRN2 TRN3 QUE1 QUE2 ROSA AL01 AL02 AL03 AL04 AL05 AL06 AL07 AL08 AL09 AL10 "
    "AL11 AL12 AL13 AL14";

// With bUsaIntervalo set, a marked row opens again after uIntervalo milliseconds. With it clear,
// the row stays shut for as long as it is marked as sounding, and the interval is not read.
struct TIntervaloFLI {
  const char* szCodigos;
  uint8_t bUsaIntervalo;
  uint32_t uIntervalo;
};
// Rows that differ from "interval of 0 ms".
constexpr TIntervaloFLI kIntervalos[] = {
    {"PIST RPIS DRFL RRFL RRF2 DRFS CUCH CUCC PING PIN1 PIN2 PIN3 DESR ENF1 ENF2 ENM1 DISB PER2", 1, 250},
    {"DMEL RMEL DMEP RMEP DMET RMET", 1, 350},
    {"VMUE", 1, 600},
    {"AL01 AL02 AL03 AL07 AL09 AL11 AL12 AL13 AL14", 1, 10000},
    {"FASE MENU MUNE AL04 AL05 AL06 AL08 AL10", 0, 0},
};

// Packs four letters with the first in the highest byte: "PIST" gives 0x50495354. It reads exactly
// four characters and needs no terminator.
uint32_t Codigo(const char* s) {
  return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) | (uint32_t(uint8_t(s[2])) << 8) |
         uint32_t(uint8_t(s[3]));
}

TRepeticionFLI* BuscaRepeticion(uint32_t uFli) {
  for (auto& r : g_aRepeticionFLI)
    if (r.m_uFli == uFli) return &r;
  return nullptr;
}

// The repeat gate: true when the start is accepted (the row is then marked).
bool PasaPuerta(TRepeticionFLI& r, uint32_t uAhora) {
  // Without an interval only the sounding mark counts: a second start is refused until Run or
  // LiberaRepeticion clears it.
  if (!r.m_bUsaIntervalo) {
    if (r.m_bSonando) return false;
    r.m_bSonando = 1;
    return true;
  }
  // The unsigned difference stays right when the clock wraps: from 0xFFFFFF00 to 0x64 it is 356
  // ms. With an interval of 250, a start at 1000 shuts the row at 1200 and lets it through at
  // 1250; a refused try does not renew the time. An interval of 0 never refuses.
  if (r.m_bSonando && uint32_t(uAhora - r.m_uUltimo) < r.m_uIntervalo) return false;
  r.m_uUltimo = uAhora;
  r.m_bSonando = 1;
  return true;
}

// Opens the gate at once, so a continuous sound that was stopped on purpose can start again
// without waiting for its interval or for Run.
void LiberaRepeticion(uint32_t uFli) {
  if (TRepeticionFLI* r = BuscaRepeticion(uFli)) r->m_bSonando = 0, r->m_uUltimo = 0;
}

// Without a clock the time stays at 0, so a marked row with a nonzero interval opens only when its
// mark is cleared.
uint32_t Ahora() { return g_ServiciosSonidosFisicos.fnMilisegundos ? g_ServiciosSonidosFisicos.fnMilisegundos() : 0; }

SEGestorStatic* Static() { return g_pGestorStatic; }

constexpr float kFltMax = 3.4028235e38f;

}  // namespace

void ReiniciaRepeticionFLI() {
  for (int32_t i = 0; i < NUM_REPETICIONES_FLI; ++i) {
    TRepeticionFLI& r = g_aRepeticionFLI[i];
    r = TRepeticionFLI{};
    r.m_uFli = Codigo(kCodigosRepeticion + i * 5);
    // The default is an interval of 0, which lets repeated starts through; kIntervalos then
    // changes the rows it names.
    r.m_bUsaIntervalo = 1;
  }
  for (const auto& t : kIntervalos) {
    // Steps over the code and its space, or over the last code alone, so that the loop ends
    // exactly on the terminator.
    for (const char* s = t.szCodigos; *s; s += (s[4] ? 5 : 4)) {
      TRepeticionFLI* r = BuscaRepeticion(Codigo(s));
      if (!r) continue;
      r->m_bUsaIntervalo = t.bUsaIntervalo;
      r->m_uIntervalo = t.uIntervalo;
    }
  }
}

namespace {
// The table holds its program values from the start.
const bool kTablaLista = (ReiniciaRepeticionFLI(), true);
}  // namespace

int32_t EscenarioActivoSonidos() {
  int32_t i = -1;
  // The slot's answer counts only when it returns true; otherwise the result is -1 whatever it
  // wrote into i.
  if (!g_ServiciosSonidosFisicos.fnEscenarioActivo || !g_ServiciosSonidosFisicos.fnEscenarioActivo(i)) return -1;
  return i;
}

namespace {
// Whether a running viewer manager shows another scenario than this one.
bool OtroEscenarioVisible(int32_t iEscenario) {
  // False without a viewer, unlike a comparison with EscenarioActivoSonidos, which would give -1
  // and silence sounds of scenario 0 and up. Run therefore keeps listed sounds audible when no
  // viewer runs.
  int32_t i = -1;
  return g_ServiciosSonidosFisicos.fnEscenarioActivo && g_ServiciosSonidosFisicos.fnEscenarioActivo(i) &&
         i != iEscenario;
}
}  // namespace

GestorSonidosFisicos::GestorSonidosFisicos() = default;
GestorSonidosFisicos::~GestorSonidosFisicos() { Fin(); }

// Zero means "no sound" to the callers, so the counter skips it on wrapping: 0xFFFFFFFF is
// followed by 1. It increments first, so the first id after Init is 2.
uint32_t GestorSonidosFisicos::SiguienteId(uint32_t& uContador) {
  ++uContador;
  if (uContador == 0) uContador = 1;
  return uContador;
}

void GestorSonidosFisicos::Fin() {
  // ParaTodo also silences channels this object does not list and unloads sound data, so an object
  // that was never initialised must not run it from its destructor.
  if (m_bIniciado) {
    ParaTodo();
    m_bIniciado = 0;
  }
  m_lContinuos.clear();
  m_lWavs.clear();
  m_lPrecargados.clear();
  m_lAvisados.clear();
}

int32_t GestorSonidosFisicos::Init() {
  if (m_bIniciado) Fin();
  m_fVolumen = m_fFactorZoom = m_fZoom = 1.0f;
  m_bPausado = 0;
  m_uSigIdContinuo = m_uSigIdWav = 1;
  m_pCamara = std::make_unique<GECamara>();
  m_lContinuos.clear();
  m_lWavs.clear();
  m_lPrecargados.clear();
  m_lAvisados.clear();
  m_bIniciado = 1;
  return 0;
}

void GestorSonidosFisicos::SetOyente(const GECamara& camara, const TRect& rVisor, float fZoom) {
  if (!m_pCamara) m_pCamara = std::make_unique<GECamara>();
  *m_pCamara = camara;
  m_rVisor = rVisor;
  m_fZoom = fZoom;
  // Zooming out quietens everything (0.5 halves it), while zooming in never amplifies: a zoom of 2
  // still gives 1. Atenua handles closer zooms through the distance.
  m_fFactorZoom = fZoom > 1.0f ? 1.0f : fZoom;
}

// fVolumen comes in as the base volume and is scaled in place; fPan is only written. Beyond 800
// projected units both become 0.
void GestorSonidosFisicos::Atenua(const TPunto2F& p, float& fVolumen, float& fPan) const {
  const float cx = float(m_rVisor.x) + float(m_rVisor.ancho) * 0.5f;
  const float cy = float(m_rVisor.y) + float(m_rVisor.alto) * 0.5f;
  const float dx = p.x - cx, dy = p.y - cy;
  const float d = std::sqrt(dx * dx + dy * dy);
  if (d > 800.0f) {
    fVolumen = fPan = 0;
    return;
  }
  // Up to zoom 1 the volume falls linearly to 0 at 800 units, so 400 units halve it. Closer in,
  // the fall also grows with the zoom: 400 units at zoom 2 give a = 0.65 and leave 0.35 of the
  // volume. The clamp keeps the volume from turning negative.
  if (m_fZoom > 1.0f) {
    float a = d * m_fZoom * 0.0008125f;
    if (a > 1.0f) a = 1.0f;
    fVolumen *= 1.0f - a;
  } else {
    fVolumen *= 1.0f - d * 0.00125f;
  }
  // Negative to the left of the centre: 200 units to the right at zoom 1 give 0.25.
  fPan = dx * m_fZoom * 0.00125f;
}

// Finds the segment of the projected line nearest to the view centre, then the nearest point on
// it, and attenuates from there. With the centre at (0, 0), the segment (-100, 50) to (300, 50)
// gives t = 40000 / 160000 = 0.25 and the listening point (0, 50).
void GestorSonidosFisicos::PuntoEscucha(const TVector3* pPuntos, int32_t nPuntos, float& fVolumen, float& fPan,
                                        TPunto2F& escucha) const {
  if (!pPuntos || nPuntos <= 0) {
    fVolumen = fPan = 0;
    escucha = {0, 0};
    return;
  }
  const GECamara cam = m_pCamara ? *m_pCamara : GECamara{};
  if (nPuntos == 1) {
    escucha = cam.MundoAPantalla(pPuntos[0]);
    Atenua(escucha, fVolumen, fPan);
    return;
  }
  const TPunto2F c{float(m_rVisor.x) + float(m_rVisor.ancho) * 0.5f, float(m_rVisor.y) + float(m_rVisor.alto) * 0.5f};
  TPunto2F mejorA{}, mejorB{};
  float fMejor = 0;
  bool bHay = false;
  TPunto2F a = cam.MundoAPantalla(pPuntos[0]);
  for (int32_t i = 1; i < nPuntos; ++i) {
    const TPunto2F b = cam.MundoAPantalla(pPuntos[i]);
    const float dx = b.x - a.x, dy = b.y - a.y, wx = c.x - a.x, wy = c.y - a.y;
    const float wd = wx * dx + wy * dy, dd = dx * dx + dy * dy;
    float dist;
    // The sign and size of the projection tell where the centre lies: before a, past b, or beside
    // the segment, where the perpendicular distance counts.
    if (wd < 0) {
      dist = std::sqrt(wx * wx + wy * wy);
    } else if (wd > dd) {
      dist = std::sqrt((c.x - b.x) * (c.x - b.x) + (c.y - b.y) * (c.y - b.y));
    } else {
      const float cruz = std::fabs(dx * wy - dy * wx), len = std::sqrt(dd);
      // For two equal points len and cruz are both 0, the test fails and the distance to a is used
      // instead of dividing by zero.
      dist = len * kFltMax > cruz ? cruz / len : std::sqrt(wx * wx + wy * wy);
    }
    // fMejor starts at 0, so bHay has to let the first segment in. On a tie the earlier segment
    // stays.
    if (!bHay || dist < fMejor) bHay = true, fMejor = dist, mejorA = a, mejorB = b;
    a = b;
  }
  const float dx = mejorB.x - mejorA.x, dy = mejorB.y - mejorA.y;
  const float wd = (c.x - mejorA.x) * dx + (c.y - mejorA.y) * dy, dd = dx * dx + dy * dy;
  float t = 0;
  // A segment of zero length has wd = 0 and keeps t = 0, so its first point is heard and 0 / 0 is
  // avoided.
  if (wd != 0 && dd * kFltMax > std::fabs(wd)) t = wd / dd;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  escucha = {mejorA.x + t * dx, mejorA.y + t * dy};
  Atenua(escucha, fVolumen, fPan);
}

// Only logs; the sound goes on to play whether it is preloaded or not.
void GestorSonidosFisicos::AvisaPrecarga(uint32_t uFli) {
  for (uint32_t f : m_lPrecargados)
    if (f == uFli) return;
  if (std::find(m_lAvisados.begin(), m_lAvisados.end(), uFli) != m_lAvisados.end()) return;
  m_lAvisados.push_back(uFli);
  GLOG("INF: El FLI %c%c%c%c no est\xE1 precargado\n", char(uFli >> 24), char(uFli >> 16), char(uFli >> 8), char(uFli));
}

int32_t GestorSonidosFisicos::Toca(uint32_t uFli, float fVolumen, float fPan, int32_t iCategoria) {
  AvisaPrecarga(uFli);
  const uint32_t uAhora = Ahora();
  TRepeticionFLI* r = BuscaRepeticion(uFli);
  const float v = m_fFactorZoom * m_fVolumen * fVolumen;
  // PasaPuerta marks the row, so it comes after the volume test: a request too quiet to hear must
  // not shut out the next audible one. A FLI without a row is never played.
  if (!r || v < 0.1f || !PasaPuerta(*r, uAhora) || !Static()) return 0;
  return Static()->Play(uFli, iCategoria, 0, fPan, v, nullptr, 1.0f, 0);
}

int32_t GestorSonidosFisicos::TocaEnPos(uint32_t uFli, const TVector3& pos, int32_t iEscenario, float fVolumen,
                                        int32_t iCategoria, const char* szEmisor) {
  AvisaPrecarga(uFli);
  const uint32_t uAhora = Ahora();
  TRepeticionFLI* r = BuscaRepeticion(uFli);
  const TPunto2F p = m_pCamara ? m_pCamara->MundoAPantalla(pos) : GECamara{}.MundoAPantalla(pos);
  float fPan = 0;
  // Attenuated before the threshold: at full volumes and zoom 1, a point more than 720 units from
  // the centre falls below 0.1 and is not started. Volume and pan are set for the start only, as
  // one-shots are not listed.
  Atenua(p, fVolumen, fPan);
  const float v = m_fFactorZoom * m_fVolumen * fVolumen;
  if (v < 0.1f || iEscenario != EscenarioActivoSonidos() || !r || !PasaPuerta(*r, uAhora) || !Static()) return 0;
  return Static()->Play(uFli, iCategoria, 0, fPan, v, szEmisor, 1.0f, 0);
}

uint32_t GestorSonidosFisicos::TocaContinuoEnPos(uint32_t uFli, const TVector3& pos, int32_t iEscenario,
                                                 float fVolumen, int32_t iCategoria) {
  return TocaContinuoEnLinea(uFli, &pos, 1, iEscenario, fVolumen, iCategoria);
}

uint32_t GestorSonidosFisicos::TocaContinuoEnLinea(uint32_t uFli, const TVector3* pPuntos, int32_t nPuntos,
                                                   int32_t iEscenario, float fVolumen, int32_t iCategoria) {
  AvisaPrecarga(uFli);
  TRepeticionFLI* r = BuscaRepeticion(uFli);
  // In another scenario the sound still starts, at volume 0, and is listed, so Run can make it
  // audible once that scenario is shown.
  float v = iEscenario == EscenarioActivoSonidos() ? fVolumen : 0.0f;
  if (!r) return 0;
  // Drawn before the gate, so that a silent start uses up an id too; a FLI without a row has
  // already returned 0 and uses none.
  const uint32_t uId = SiguienteId(m_uSigIdContinuo);
  if (!PasaPuerta(*r, Ahora())) return uId;
  auto s = std::make_unique<TSonidoContinuo>();
  float fPan = 0;
  TPunto2F escucha{};
  PuntoEscucha(pPuntos, nPuntos, v, fPan, escucha);
  s->m_iHandle = Static() ? Static()->Play(uFli, iCategoria, 1, fPan, m_fFactorZoom * m_fVolumen * v, nullptr, 1.0f, 0) : 0;
  s->m_uFli = uFli;
  s->m_uId = uId;
  // The unattenuated volume is kept, because Run attenuates it afresh; storing v would apply the
  // distance twice.
  s->m_fVolumen = fVolumen;
  s->m_bPosicional = 1;
  s->m_iEscenario = iEscenario;
  s->m_nPuntos = nPuntos > 0 && pPuntos ? nPuntos : 0;
  s->m_iCategoria = iCategoria;
  s->m_fEscuchaX = escucha.x;
  s->m_fEscuchaY = escucha.y;
  if (s->m_nPuntos) s->m_Puntos.assign(pPuntos, pPuntos + s->m_nPuntos);
  m_lContinuos.push_back(std::move(s));
  return uId;
}

// m_bPosicional stays 0, so Run refreshes only the volume and the pan given here stays on the
// channel.
uint32_t GestorSonidosFisicos::TocaContinuo(uint32_t uFli, float fVolumen, float fPan, int32_t iCategoria) {
  TRepeticionFLI* r = BuscaRepeticion(uFli);
  if (!r) return 0;
  const uint32_t uId = SiguienteId(m_uSigIdContinuo);
  if (!PasaPuerta(*r, Ahora())) return uId;
  auto s = std::make_unique<TSonidoContinuo>();
  s->m_iHandle =
      Static() ? Static()->Play(uFli, iCategoria, 1, fPan, m_fFactorZoom * m_fVolumen * fVolumen, nullptr, 1.0f, 0) : 0;
  s->m_uFli = uFli;
  s->m_uId = uId;
  s->m_fVolumen = fVolumen;
  s->m_iCategoria = iCategoria;
  m_lContinuos.push_back(std::move(s));
  return uId;
}

// The pointer stays good while the list grows, since the list holds owning pointers, but not after
// QuitaContinuo or ParaTodo.
TSonidoContinuo* GestorSonidosFisicos::BuscaContinuo(uint32_t uId) {
  if (uId == 0) return nullptr;
  for (auto& s : m_lContinuos)
    if (s->m_uId == uId) return s.get();
  return nullptr;
}

TStreamWav* GestorSonidosFisicos::BuscaWav(uint32_t uId) {
  if (uId == 0) return nullptr;
  for (auto& s : m_lWavs)
    if (s->m_uId == uId) return s.get();
  return nullptr;
}

void GestorSonidosFisicos::QuitaContinuo(uint32_t uId) {
  for (auto it = m_lContinuos.begin(); it != m_lContinuos.end(); ++it) {
    if ((*it)->m_uId != uId) continue;
    // The handle and the FLI are read from the entry, so the channel is stopped and the row freed
    // before the erase destroys it.
    if (Static()) Static()->Stop((*it)->m_iHandle);
    LiberaRepeticion((*it)->m_uFli);
    m_lContinuos.erase(it);
    return;
  }
}

void GestorSonidosFisicos::Para(uint32_t uId) {
  if (BuscaContinuo(uId)) QuitaContinuo(uId);
}

void GestorSonidosFisicos::ParaSonidoOCanal(uint32_t uValor) {
  if (uValor == 0) return;
  // A listed id takes precedence; any other value is passed on as a channel handle.
  if (BuscaContinuo(uValor))
    QuitaContinuo(uValor);
  else
    ParaCanal(int32_t(uValor));
}

void GestorSonidosFisicos::ParaCanal(int32_t iHandle) {
  if (Static()) Static()->Stop(iHandle);
}

void GestorSonidosFisicos::SetFrecuencia(uint32_t uId, float fFactor) {
  if (TSonidoContinuo* s = BuscaContinuo(uId); s && Static()) Static()->SetFrecuencia(s->m_iHandle, fFactor);
}

// The channel takes the plain value at once; the next Run replaces it with the stored volume
// scaled by zoom, general volume and, if positional, distance.
void GestorSonidosFisicos::SetVolumenContinuo(uint32_t uId, float fVolumen) {
  TSonidoContinuo* s = BuscaContinuo(uId);
  if (!s) return;
  if (Static()) Static()->SetVolumen(s->m_iHandle, fVolumen);
  s->m_fVolumen = fVolumen;
}

// The volume is only stored here and reaches the channel in Run. For a positional sound Run also
// replaces the pan.
void GestorSonidosFisicos::SetVolumenYPan(uint32_t uId, float fVolumen, float fPan) {
  TSonidoContinuo* s = BuscaContinuo(uId);
  if (!s) return;
  s->m_fVolumen = fVolumen;
  if (Static()) Static()->SetPan(s->m_iHandle, fPan);
}

// Touches no channel; the next Run makes the change heard. A sound along a line keeps its points
// and takes only the volume and scenario.
void GestorSonidosFisicos::MueveContinuo(uint32_t uId, const TVector3& pos, int32_t iEscenario, float fVolumen) {
  TSonidoContinuo* s = BuscaContinuo(uId);
  if (!s) return;
  s->m_fVolumen = iEscenario == EscenarioActivoSonidos() ? fVolumen : 0.0f;
  if (s->m_nPuntos == 1 && s->m_Puntos.size() == 1) s->m_Puntos[0] = pos;
  s->m_iEscenario = iEscenario;
}

int32_t GestorSonidosFisicos::Precarga(uint32_t uFli) {
  if (uFli == 0) return 0;
  // Listed once: a load preloads again what the saved list already holds, and the list would
  // grow with every load.
  if (std::find(m_lPrecargados.begin(), m_lPrecargados.end(), uFli) == m_lPrecargados.end())
    m_lPrecargados.push_back(uFli);
  // Asked even when the FLI is already listed, since being on the list does not show that its data
  // are loaded.
  if (g_pGestorDatosSonido) g_pGestorDatosSonido->Precarga(uFli);
  return 0;
}

void GestorSonidosFisicos::Run() {
  SEGestorStatic* st = Static();
  // Reopens rows whose sound has ended, which is how one-shots without an interval become playable
  // again. Without a static-sound manager all marked rows are reopened.
  for (auto& r : g_aRepeticionFLI)
    if (r.m_bSonando && !(st && st->ExisteFli(r.m_uFli))) r.m_bSonando = 0, r.m_uUltimo = 0;
  for (auto& s : m_lContinuos) {
    if (st) s->m_uPosicion = st->GetPosicion(s->m_iHandle);
    if (!s->m_bPosicional) {
      if (st) st->SetVolumen(s->m_iHandle, m_fFactorZoom * m_fVolumen * s->m_fVolumen);
      continue;
    }
    float v = s->m_fVolumen, fPan = 0;
    TPunto2F escucha{};
    // Starts from the stored base volume each time, so attenuation does not build up from tick to
    // tick. A sound without points comes out silent.
    PuntoEscucha(s->m_Puntos.data(), int32_t(s->m_Puntos.size()), v, fPan, escucha);
    s->m_fEscuchaX = escucha.x;
    s->m_fEscuchaY = escucha.y;
    float fVol = m_fFactorZoom * m_fVolumen * v;
    if (OtroEscenarioVisible(s->m_iEscenario)) fVol = 0;
    if (st) st->SetVolumen(s->m_iHandle, fVol), st->SetPan(s->m_iHandle, fPan);
  }
  if (g_pSonidoStream)
    for (auto& w : m_lWavs) w->m_uPosicion = uint32_t(g_pSonidoStream->GetPosicion(w->m_iStream));
}

// Covers the two lists only; one-shots are in neither of them.
void GestorSonidosFisicos::Pausa() {
  for (auto& s : m_lContinuos)
    if (Static()) Static()->Pausa(s->m_iHandle);
  for (auto& w : m_lWavs)
    if (g_pSonidoStream) g_pSonidoStream->Pausa(w->m_iStream);
  m_bPausado = 1;
}

void GestorSonidosFisicos::Reanuda() {
  for (auto& s : m_lContinuos)
    if (Static()) Static()->Reanuda(s->m_iHandle);
  for (auto& w : m_lWavs)
    if (g_pSonidoStream) g_pSonidoStream->Reanuda(w->m_iStream);
  m_bPausado = 0;
}

uint32_t GestorSonidosFisicos::PlayWav(const char* szFichero, float fVolumen) {
  if (!g_pSonidoStream || !szFichero) return 0;
  auto w = std::make_unique<TStreamWav>();
  w->m_iStream = g_pSonidoStream->PlayLoop(szFichero, fVolumen, 0);
  // A stream that failed to start is dropped before an id is drawn, so failures leave no gap in
  // the ids. These ids can equal those of continuous sounds, so each kind works only with its own
  // methods.
  if (w->m_iStream == 0) return 0;
  w->m_uId = SiguienteId(m_uSigIdWav);
  w->m_fVolumen = fVolumen;
  w->m_szNombre = szFichero;
  const uint32_t uId = w->m_uId;
  m_lWavs.push_back(std::move(w));
  return uId;
}

void GestorSonidosFisicos::StopWav(uint32_t uId) {
  if (uId == 0) return;
  for (auto it = m_lWavs.begin(); it != m_lWavs.end(); ++it) {
    if ((*it)->m_uId != uId) continue;
    if (g_pSonidoStream) g_pSonidoStream->Stop((*it)->m_iStream);
    m_lWavs.erase(it);
    return;
  }
  // Not ours: a stream of the free one-shot player, by the facade's own id.
  if (g_pSonidoStream) g_pSonidoStream->Stop(int32_t(uId));
}

void GestorSonidosFisicos::PausaWav(uint32_t uId) {
  if (TStreamWav* w = BuscaWav(uId); w && g_pSonidoStream) g_pSonidoStream->Pausa(w->m_iStream);
}

void GestorSonidosFisicos::ReanudaWav(uint32_t uId) {
  if (TStreamWav* w = BuscaWav(uId); w && g_pSonidoStream) g_pSonidoStream->Reanuda(w->m_iStream);
}

// The volume goes to the stream as given, without the zoom factor or the general volume.
void GestorSonidosFisicos::SetVolumenWav(uint32_t uId, float fVolumen) {
  TStreamWav* w = BuscaWav(uId);
  if (!w) return;
  w->m_fVolumen = fVolumen;
  if (g_pSonidoStream) g_pSonidoStream->SetVolumen(w->m_iStream, fVolumen);
}

void GestorSonidosFisicos::ParaTodo() {
  for (auto& s : m_lContinuos)
    if (Static()) Static()->Stop(s->m_iHandle);
  m_lContinuos.clear();
  for (auto& w : m_lWavs)
    if (g_pSonidoStream) g_pSonidoStream->Stop(w->m_iStream);
  m_lWavs.clear();
  m_lPrecargados.clear();
  m_lAvisados.clear();
  // Also ends the one-shots, which no list here holds. Sound data are unloaded last, after the
  // channels and streams have been told to stop. Repeat rows keep their marks until the next Run.
  if (Static()) Static()->ParaTodoYPausados();
  if (g_pGestorDatosSonido) g_pGestorDatosSonido->DescargaTodo();
}
