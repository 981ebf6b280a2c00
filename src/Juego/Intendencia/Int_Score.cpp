/*
 * Tallies deaths, hits, damage, sightings, time and loads during a mission and works out marks
 * from the totals on demand. Init wipes the tallies and picks the bound pairs for the current
 * difficulty; the notifications then add to the counters, and the marks are computed again at each
 * request, with nothing cached. Tallies by side sit in arrays of four, indexed by the classes that
 * Clase returns. Init reports success even with broken bounds: the trouble shows later, as
 * NOTA_INVALIDA in the overall mark.
 */
#include "Juego/Intendencia/Int_Score.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/NivelDificultad.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mision/PuntuacionMision.h"
#include "Juego/Mundo/Impacto.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/ParametrosGlobales.h"

namespace {

constexpr int32_t TIPO_ALIADO_SCRIPT = 29;
constexpr int32_t TICKS_HORA = 90000, TICKS_MINUTO = 1500, TICKS_SEGUNDO = 25;
// Indexed by the bound-pair enum, so the order must follow it, TIEMPO_EMPLEADO first.
constexpr const char* kCampos[CScoreIntendencia::NUM_PARES] = {"TIEMPO_EMPLEADO", "DANO_RECIBIDO", "BAJAS",
                                                               "BAJAS_SIN_DISPARO", "VECES_VISTO"};
// Indexed by position in the array of partials that Nota builds (damage, casualties, without
// shooting, seen, time), which is not the enum's order. Changing one order means changing the
// other.
constexpr const char* kPonderaciones[] = {"PONDERACION_DANO_RECIBIDO", "PONDERACION_BAJAS_ENEMIGAS",
                                          "PONDERACION_BAJAS_ENEMIGAS_SIN_DISPARAR", "PONDERACION_MEDIA_VECES_VISTO",
                                          "PONDERACION_TIEMPO_EMPLEADO"};

int32_t Acota(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// A duration record in ticks (hours × 90000 computed wide and clamped); false when a field is
// missing.
bool Ticks(const CMsb* p, int32_t& iTicks) {
  const int32_t h = p ? p->GetIntDef("HORAS", -1) : -1, m = p ? p->GetIntDef("MINUTOS", -1) : -1,
                s = p ? p->GetIntDef("SEGUNDOS", -1) : -1;
  // 1 h 2 min 3 s gives 90000 + 3000 + 75 = 93075. The sum is written even when a field is
  // missing, with its -1 in it, so the return value decides whether it can be used.
  iTicks = Acota(int64_t(h) * TICKS_HORA + int64_t(m) * TICKS_MINUTO + int64_t(s) * TICKS_SEGUNDO);
  return h != -1 && m != -1 && s != -1;
}

// A named weight of the global parameters: its integer value (a float one truncated); 0 when
// absent.
int32_t Peso(const char* szNombre) {
  const CParametrosGlobales* p = g_pParametrosGlobales;
  const int32_t i = p ? p->FindDatoPorNombre(szNombre) : -1;
  if (i < 0) return 0;
  const TDatoPorNombre& d = p->GetDato(i);
  // The clamp comes before the cast because converting an out-of-range float to an integer is
  // undefined; NaN and infinities weigh 0. A weight of 2.9 counts as 2 and one of 0.5 as 0.
  if (d.iTipo == TDPN_FLOAT) return std::isfinite(d.fValor) ? Acota(int64_t(std::clamp(d.fValor, -2e9f, 2e9f))) : 0;
  return d.iTipo == TDPN_INT ? d.iValor : 0;
}

}  // namespace

int32_t CScoreIntendencia::Init(const CMsb* pLista) {
  *this = CScoreIntendencia{};
  m_bInicializado = 1;
  const uint32_t uNivel = GetNivelDificultad();
  const CMsb* pRegistro = nullptr;
  for (int32_t i = 0, n = pLista ? pLista->GetNumIndexed() : 0; i < n && !pRegistro; ++i) {
    const CMsb* p = pLista->GetIndexed(i);
    const CMsb* pDif = p ? p->GetTagged("DIFICULTAD") : nullptr;
    // The first record whose DIFICULTAD names the current level wins; the loop condition ends the
    // search there.
    if (pDif && pDif->GetStringPtr() && GetNivelDificultadPorNombre(pDif->GetStringPtr()) == uNivel) pRegistro = p;
  }
  // Without a record the pairs stay 0 and 0, for which NotaParcial returns NOTA_INVALIDA, so Nota
  // is invalid although m_bError stays 0.
  if (!pRegistro) {
    GLOG("No se ha podido cargar correctamente el SCORE de Intendencia, los resultados seran falsos..\n");
    return 0;
  }
  for (int32_t k : {DANO_RECIBIDO, BAJAS, BAJAS_SIN_DISPARO, VECES_VISTO, TIEMPO_EMPLEADO}) {
    const CMsb* p = pRegistro->GetTagged(kCampos[k]);
    if (!p) {
      GLOG("No se ha encontrado el campo %s en el SCORE de intendencia.\n", kCampos[k]);
      // The flag invalidates the overall mark; the loop goes on, so the log also shows the
      // problems of the other fields.
      m_bError = 1;
      continue;
    }
    if (p->GetNumIndexed() < 2) {
      GLOG("Falta o el MAX o el MIN del campo %s en el SCORE de intendencia.\n", kCampos[k]);
      m_bError = 1;
      continue;
    }
    for (int32_t j = 0; j < 2; ++j) {
      const CMsb* e = p->GetIndexed(j);
      if (k != TIEMPO_EMPLEADO) {
        m_aPares[size_t(k)][size_t(j)] = e ? e->GetInt() : 0;
      } else if (!Ticks(e, m_aPares[size_t(k)][size_t(j)])) {
        GLOG("Faltan campos en la hora del campo %s en el score\n", kCampos[k]);
        m_bError = 1;
      }
    }
  }
  return 0;
}

// Goes by the unit's present side, while MuerteBicho goes by its initial one, so a unit that has
// changed sides can count in one class for hits and in another for its death.
int32_t CScoreIntendencia::Clase(const IBicho* p) {
  if (!p) return 3;
  switch (p->m_eBando) {
    case ALIADO: return p->m_eTipoInfoEspecial == TIPO_ALIADO_SCRIPT ? 1 : 0;
    case ALEMAN: return 2;
    default: return 3;
  }
}

void CScoreIntendencia::MuerteBicho(const IBicho* p) {
  if (!p) return;
  switch (p->m_eBandoInicial) {
    case ALIADO: Suma(m_aiMuertes[p->m_eTipoInfoEspecial == TIPO_ALIADO_SCRIPT ? 1 : 0]); break;
    case ALEMAN:
      Suma(m_aiMuertes[2]);
      if (m_bPeriodoSinDisparo) Suma(m_iAlemanesSinDisparo);
      break;
    default: Suma(m_aiMuertes[3]); break;
  }
}

void CScoreIntendencia::Impacto(const IBicho* pTirador, const IBicho* pBlanco, const TImpacto* pImpacto) {
  if (!pTirador || !pBlanco || !pImpacto) return;
  const size_t a = size_t(Clase(pTirador)), b = size_t(Clase(pBlanco));
  // Hits inside one class are left out altogether; an ally (0) hitting a scripted ally (1) does
  // count.
  if (a == b) return;
  int32_t iDano = 0;
  // Mode 0 carries its own amount; mode 1 costs half the target's initial life and modes 2 and 3
  // the whole of it, whatever life remains. Another mode still counts as a hit, with no damage.
  switch (pImpacto->iModo) {
    case 0: iDano = pImpacto->iCantidad; break;
    case 1: iDano = pBlanco->m_iVidaInicial / 2; break;
    case 2: case 3: iDano = pBlanco->m_iVidaInicial; break;
    default: break;
  }
  Suma(m_aiImpactosDados[a]), Suma(m_aiImpactosRecibidos[b]);
  // Added in 64 bits and clamped, so the totals stop at the limit instead of overflowing.
  m_aiDanoDado[a] = Acota(int64_t(m_aiDanoDado[a]) + iDano);
  m_aiDanoRecibido[b] = Acota(int64_t(m_aiDanoRecibido[b]) + iDano);
  if (a == 0 && (pImpacto->iTipo == 2 || pImpacto->iTipo == 3) && m_bPeriodoSinDisparo) Suma(m_iImpactosSilenciosos);
}

// Cuts the span from iA (worst) to iB (best) into five steps and counts the whole steps covered,
// held between 1 and 5. The bounds may run downwards: with 100 and 0, a value of 40 gives (100 -
// 40) / 20 = 3. Less than one step still gives 1, and 5 needs iB to be reached.
uint8_t CScoreIntendencia::NotaParcial(int32_t iA, int32_t iB, int32_t iValor) {
  // Equal bounds would make the step 0, and the division below needs a step.
  if (iA == iB) return NOTA_INVALIDA;
  const double fPaso = double(std::llabs(int64_t(iB) - iA)) * 0.2;
  const double r = (iB > iA ? double(int64_t(iValor) - iA) : double(int64_t(iA) - iValor)) / fPaso;
  if (r < 1.0) return 1;
  if (r > 5.0) return 5;
  return uint8_t(int32_t(r));
}

uint8_t CScoreIntendencia::NotaDano() const {
  return NotaParcial(m_aPares[DANO_RECIBIDO][0], m_aPares[DANO_RECIBIDO][1], m_aiDanoRecibido[0]);
}
uint8_t CScoreIntendencia::NotaBajas() const {
  return NotaParcial(m_aPares[BAJAS][0], m_aPares[BAJAS][1], m_aiMuertes[2]);
}
uint8_t CScoreIntendencia::NotaSinDisparo() const {
  // Without class 2 deaths there is nothing to divide by, and the mark is the highest.
  if (m_aiMuertes[2] == 0) return 5;
  return uint8_t(std::clamp<int64_t>(int64_t(m_iImpactosSilenciosos) / m_aiMuertes[2] * 5, 0, 5));
}
uint8_t CScoreIntendencia::NotaVisto() const {
  return NotaParcial(m_aPares[VECES_VISTO][0], m_aPares[VECES_VISTO][1], m_iVecesVisto);
}
uint8_t CScoreIntendencia::NotaTiempo() const {
  return NotaParcial(m_aPares[TIEMPO_EMPLEADO][0], m_aPares[TIEMPO_EMPLEADO][1], m_iTicks);
}

uint8_t CScoreIntendencia::Nota() const {
  if (m_bError) return NOTA_INVALIDA;
  const uint8_t s[5] = {NotaDano(), NotaBajas(), NotaSinDisparo(), NotaVisto(), NotaTiempo()};
  // A partial that cannot be computed leaves the mark uncomputable.
  if (std::find(std::begin(s), std::end(s), NOTA_INVALIDA) != std::end(s)) return NOTA_INVALIDA;
  // Weighted mean, truncated: with weights of 1, the marks 3, 4, 5, 2 and 5 add up to 19, and 19 /
  // 5 gives 3.
  int64_t iSuma = 0, iPesos = 0;
  for (size_t k = 0; k < 5; ++k) {
    const int32_t w = Peso(kPonderaciones[k]);
    iSuma += int64_t(w) * s[k];
    iPesos += w;
  }
  if (iPesos == 0) {
    GLOG("ERR: la suma de las ponderaciones PONDERACION_* del score es 0: no hay nota\n");
    return NOTA_INVALIDA;
  }
  return uint8_t(iSuma / iPesos);
}

void CScoreIntendencia::GetTiempo(int32_t& iHoras, int32_t& iMinutos, int32_t& iSegundos) const {
  iHoras = m_iTicks / TICKS_HORA;
  // 93075 ticks are 3723 seconds: 1 h, then 3723 % 3600 = 123 and 123 / 60 = 2 min, and 3723 % 60
  // = 3 s.
  iMinutos = (m_iTicks / TICKS_SEGUNDO) % 3600 / 60;
  iSegundos = (m_iTicks / TICKS_SEGUNDO) % 60;
}

void CScoreIntendencia::Rellena(PuntuacionMision& p) const {
  // The page's fields are unsigned, so a negative counter shows as 0 instead of a huge number.
  p.iTicks = uint32_t(std::max(m_iTicks, 0));
  p.iCuenta = uint32_t(std::max(m_iCargas, 0));
  p.aValoraciones[VM_TIEMPO] = NotaTiempo();
  p.aValoraciones[VM_DANO_RECIBIDO] = NotaDano();
  p.aValoraciones[VM_BAJAS_ENEMIGAS] = NotaBajas();
  p.aValoraciones[VM_BAJAS_SIN_DISPARAR] = NotaSinDisparo();
  p.aValoraciones[VM_VECES_VISTO] = NotaVisto();
  p.aValoraciones[VM_GLOBAL] = Nota();
  p.aDatosDesarrollo = {m_aiDanoRecibido[0], m_aiMuertes[2], m_iImpactosSilenciosos, m_iVecesVisto};
}

void CScoreIntendencia::GrabaCarga(CCampoGrabacarga& c) {
  uint8_t relleno[2] = {0, 0};
  // The order of these calls is the saved format in both directions: 4 bytes of flags and padding,
  // 20 of counters, 80 of tallies by class, 40 of bound pairs and the error byte make TAM_GRABADO.
  // A new field changes that size.
  c.Byte(m_bInicializado), c.Byte(m_bPeriodoSinDisparo), c.Bytes(relleno, 2);
  c.I32(m_iAlemanesSinDisparo), c.I32(m_iImpactosSilenciosos), c.I32(m_iVecesVisto), c.I32(m_iTicks), c.I32(m_iCargas);
  for (auto* a : {&m_aiMuertes, &m_aiImpactosRecibidos, &m_aiImpactosDados, &m_aiDanoRecibido, &m_aiDanoDado})
    for (int32_t& i : *a) c.I32(i);
  for (auto& par : m_aPares) c.I32(par[0]), c.I32(par[1]);
  c.Byte(m_bError);
}
