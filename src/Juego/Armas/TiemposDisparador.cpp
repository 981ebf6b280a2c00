/*
 * Steps one shot through aiming, pre-shot pause and firing, then back to ready, using tick counts
 * looked up by weapon kind. Empieza picks the entry phase from the reload still running. Run first
 * counts that reload down and then lets RunFase advance the phase. The end of firing starts the
 * next reload, which keeps running in the ready state and so delays the following shot. Pistol and
 * rifle times come from the global parameters at each lookup, the others are fixed here.
 */
#include "Juego/Armas/TiemposDisparador.h"

#include <cstdio>
#include <string>

#include "Base/DebugTraceList.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/ParametrosGlobales.h"

namespace {

// A negative parameter cast straight to unsigned would become a wait of billions of ticks.
uint32_t NoNegativo(int32_t i) { return i > 0 ? uint32_t(i) : 0u; }

// The TICKS_ARMAMENTO values, 0 without the table.
struct TTicks {
  uint32_t pistola[3], rifle[3], uRecargaPistola, uRecargaRifle;
};
TTicks Ticks() {
  // The table is read anew on each call, so a changed parameter counts from the next lookup;
  // timers already running keep their value.
  const CParametrosGlobales* p = g_pParametrosGlobales;
  if (!p) return {};
  // The initialisers follow the member order of TTicks, and the three aiming times go short,
  // medium, long, because TicksPredisparo indexes them with t - 1.
  return {{NoNegativo(p->m_iPistolaTicksApuntarCorto), NoNegativo(p->m_iPistolaTicksApuntarMedio),
           NoNegativo(p->m_iPistolaTicksApuntarLargo)},
          {NoNegativo(p->m_iRifleTicksApuntarCorto), NoNegativo(p->m_iRifleTicksApuntarMedio),
           NoNegativo(p->m_iRifleTicksApuntarLargo)},
          NoNegativo(p->m_iPistolaTicksRecargando),
          NoNegativo(p->m_iRifleTicksRecargando)};
}

bool EsPistola(int32_t k) { return k == 2 || k == 3 || k == 4 || k == 6; }

const char* Relleno(const char* sz, size_t n) {
  // The buffer is shared by all calls: a result lasts only until the next one, so callers copy it
  // at once.
  static std::string s;
  // The opening quote counts towards n + 1, so a text no longer than n ends up n + 2 characters
  // wide: "TM_NULO" with n = 8 gets one space and both quotes, 10 in all.
  s = std::string("\"") + sz;
  while (s.size() < n + 1) s += ' ';
  s += '"';
  return s.c_str();
}

}  // namespace

void TiemposDisparador::Resetea() {
  // m_bOk outlives the reset, so an initialised object stays initialised while its timers, weapon
  // kind and pre-shot length go back to their defaults.
  const uint32_t bOk = m_bOk;
  *this = TiemposDisparador();
  m_bOk = bOk;
}

uint32_t TiemposDisparador::GetTicksPredisparo(uint32_t t) { return TicksPredisparo(1, t); }

uint32_t TiemposDisparador::TicksPredisparo(int32_t k, uint32_t t) {
  if (t > TM_LARGO) return 0;
  if (k == 1) {
    constexpr uint32_t kZ[4] = {0, 5, 20, 35};
    return kZ[t];
  }
  // These kinds have a fixed pause whatever t is, TM_NULO included, so they come before the test
  // for it.
  if (k == 10 || k == 13 || k == 14) return 35;
  if (k == 11 || k == 12) return 20;
  // Must precede the lookups below: t - 1 with t = 0 would wrap round and index outside the three
  // values.
  if (t == TM_NULO) return 0;
  const TTicks ticks = Ticks();
  if (EsPistola(k)) return ticks.pistola[t - 1];
  if (k == 7 || k == 9) return ticks.rifle[t - 1];
  return 0;
}

uint32_t TiemposDisparador::TicksDisparo(int32_t k) { return k == 1 ? 8 : (k >= 2 && k <= 14 ? 4 : 0); }

uint32_t TiemposDisparador::TicksRecarga(int32_t k) {
  if (k == 1) return 3;
  if (EsPistola(k)) return Ticks().uRecargaPistola;
  if (k == 7 || k == 9) return Ticks().uRecargaRifle;
  if (k >= 10 && k <= 14) return 30;
  return 0;
}

void TiemposDisparador::PasaAPredisparo() {
  // A zero pause skips the pre-shot phase altogether; entering it with a timer of 0 would still
  // cost a tick.
  const uint32_t p = TicksPredisparo(m_iTipoArma, m_uTiempoPredisparo);
  if (p != 0) {
    m_uTemporizadorPredisparo = p;
    m_uEstado = ST_PREDISPARO;
  } else {
    m_uTemporizadorDisparando = TicksDisparo(m_iTipoArma);
    m_uEstado = ST_DISPARANDO;
  }
}

// The soldier aims while his weapon reloads, so that the pre-shot pause ends when the reload does.
void TiemposDisparador::Empieza(int32_t iTipoArma) {
  m_iTipoArma = iTipoArma;
  const uint32_t p = TicksPredisparo(iTipoArma, m_uTiempoPredisparo);
  // With 30 ticks of reload left and a pause of 20, the soldier aims with a timer of 10 first.
  // With 20 or fewer left there is nothing to wait for and the pause starts at once.
  if (m_uTemporizadorRecargando > p) {
    m_uTemporizadorApuntando = m_uTemporizadorRecargando - p;
    m_uEstado = ST_APUNTANDO;
    return;
  }
  m_uTemporizadorApuntando = 0;
  PasaAPredisparo();
}

void TiemposDisparador::RunFase() {
  switch (m_uEstado) {
    case ST_APUNTANDO:
      if (m_uTemporizadorApuntando != 0)
        --m_uTemporizadorApuntando;
      else
        PasaAPredisparo();
      break;
    case ST_PREDISPARO:
      if (m_uTemporizadorPredisparo != 0) {
        --m_uTemporizadorPredisparo;
      } else {
        m_uTemporizadorDisparando = TicksDisparo(m_iTipoArma);
        m_uEstado = ST_DISPARANDO;
      }
      break;
    case ST_DISPARANDO:
      if (m_uTemporizadorDisparando != 0) {
        --m_uTemporizadorDisparando;
      } else {
        m_uEstado = ST_PREPARADO;
        // Run has already done this tick's reload countdown, so the new value is first reduced on
        // the next tick.
        m_uTemporizadorRecargando = TicksRecarga(m_iTipoArma);
      }
      break;
    default: break;
  }
}

int32_t TiemposDisparador::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  // Loading starts from the defaults, so a refused or uninitialised record leaves nothing of the
  // earlier state behind.
  if (!bGraba) *this = TiemposDisparador();
  uint8_t bOk = m_bOk ? 1 : 0;
  c.Byte(bOk);
  if (!c.Bien() || bOk > 1) return 1;
  m_bOk = bOk;
  // An uninitialised object is stored as this single byte, and reading must stop here as well to
  // stay aligned with the stream.
  if (!bOk) return 0;
  c.U32(m_uEstado);
  c.I32(m_iTipoArma);
  for (uint32_t* p : {&m_uTiempoPredisparo, &m_uTemporizadorRecargando, &m_uTemporizadorDisparando,
                      &m_uTemporizadorApuntando, &m_uTemporizadorPredisparo})
    c.U32(*p);
  // State and pre-shot length are later used as indexes, so values off their range are refused and
  // the object falls back to its defaults, with m_bOk at 0.
  if (c.Bien() && m_uEstado <= ST_DISPARANDO && m_uTiempoPredisparo <= TM_LARGO && m_iTipoArma >= 0 &&
      m_iTipoArma <= 14)
    return 0;
  *this = TiemposDisparador();
  return 1;
}

void TiemposDisparador::DebugInfo(DebugTraceList* pTraza) const {
  if (!pTraza) return;
  static const char* const kEstados[] = {"ST_PREPARADO", "ST_APUNTANDO", "ST_PREDISPARO", "ST_DISPARANDO"};
  static const char* const kTiempos[] = {"TM_NULO", "TM_CORTO", "TM_MEDIO", "TM_LARGO"};
  char sz[512];
  // Copied into a std::string before the second Relleno call overwrites the shared buffer.
  std::string sEstado = m_uEstado <= ST_DISPARANDO ? Relleno(kEstados[m_uEstado], 13) : "\"DESCONOCIDO!?!?   \"";
  std::string sTiempo = m_uTiempoPredisparo <= TM_LARGO ? Relleno(kTiempos[m_uTiempoPredisparo], 8) : "\"DESCONOCIDO!?!?   \"";
  std::snprintf(sz, sizeof sz,
                "\nm_uTemporizadorRecargando = %d\nm_uTemporizadorApuntando = %d\nm_uTemporizadorPredisparo = %d"
                "\nm_uTemporizadorDisparando = %d\nm_uEstado = %s\nm_uTiempoPredisparo = %s",
                int(m_uTemporizadorRecargando), int(m_uTemporizadorApuntando), int(m_uTemporizadorPredisparo),
                int(m_uTemporizadorDisparando), sEstado.c_str(), sTiempo.c_str());
  pTraza->AddEntry("DISPARADOR:", "TiemposDisparador", sz);
}
