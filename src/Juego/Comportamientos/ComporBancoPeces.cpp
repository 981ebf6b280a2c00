/*
 * Moves a shoal as one centre, m_v3PosBanco, with several drawn multi-fish placed around it. Run
 * picks the nearest unit in sight as a threat, lets flight, a meal or the route choose the
 * centre's movement, then moves the multi-fish, confirms the unit's place by a line test and
 * updates the models. Route and straight moves both push an aim point along a line and let Avanza
 * chase it. Init leaves the route for the first Run, and Liga must come before that, since it
 * seeds the random draws and builds the models. Saving and loading share one field sequence.
 */
#include "Juego/Comportamientos/ComporBancoPeces.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Base/ArrayDin.h"
#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Utils/DatoPorNombre.h"
#include "Juego/Comportamientos/EscalaRuta.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Modelo3DMundo.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/GrabaCarga.h"
#include "Utils/StreamGrabacarga.h"

namespace {

constexpr int32_t kBpInfoBancoPeces = 62;
constexpr uint32_t kBpVisSoldado = 1u << 0, kBpVisAliado = 1u << 1;
constexpr int32_t kBpMovilidadAgua = 11;
// Smooth steps cover this share of the speed per unit of distance, up to the whole: 10 units away
// gives 0.2 of the speed, 50 units or more gives all of it.
constexpr float kBpFactorPaso = 0.02f;
// Longest step per tick of a multi-fish in the whirl, reached when it is 50 units or more from its
// goal.
constexpr float kBpVelRemolino = 3.0f;
constexpr float kBpElevacionRodeo = 20.0f;
// Names ending in 2 hold squared distances, to be compared with BpDist2 without a square root: 1
// unit here, half a unit for 0.25 and 30 units for 900.
constexpr float kBpLlegada2 = 1.0f;
constexpr float kBpMovidoMultipez2 = 0.25f;
constexpr int32_t kBpPeriodoReaproximacion = 10;
constexpr float kBpReaproximacion2 = 900.0f;
constexpr float kBpLambdaRemolinoMax = 0.8f, kBpPasoLambdaRemolino = 0.01f;

// Looked up by name in Init, with TIEMPO_COMIENDO_DEFECTO as the fallback.
CDatoPorNombre g_TiempoPecesComiendo("TIEMPO_PECES_COMIENDO");

float BpLongitud(const TVector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
TVector3 BpResta(const TVector3& a, const TVector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
TVector3 BpSuma(const TVector3& a, const TVector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
TVector3 BpPor(const TVector3& a, float k) { return {a.x * k, a.y * k, a.z * k}; }
float BpDist2(const TVector3& a, const TVector3& b) {
  const TVector3 d = BpResta(a, b);
  return d.x * d.x + d.y * d.y + d.z * d.z;
}
// Takes the heading from x and y alone. Angles are unsigned words that wrap at a full turn, so
// sums and differences need no correction.
uint32_t BpRumboDe(const TVector3& v) { return det::angle_from_atan2(v.y, v.x); }
bool BpFinito(const TVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// A line test through the water: whether it was clear, where it stopped, in which sector, and
// whether a side (rather than rising ground) stopped it.
struct ComporBancoPeces::TLinea {
  TVector3 vPunto{0, 0, 0};
  CSector* pSector = nullptr;
  bool bLado = false;
};

ComporBancoPeces::ComporBancoPeces() = default;

ComporBancoPeces::~ComporBancoPeces() { Libera(); }

void ComporBancoPeces::Libera() {
  m_Modelos.clear();
  m_MultiPez.clear();
  m_Puntos.clear();
  m_Tramos.clear();
}

void ComporBancoPeces::Desactiva() {
  if (m_bActivo && m_bRecursos) Libera();
  CComportamiento::Desactiva();
}

// Brings the object back to its defaults. Init runs it before reading settings and grabacarga
// before a load, so nothing from an earlier shoal survives; a new field with state needs a line
// here.
void ComporBancoPeces::Limpia() {
  Libera();
  m_nMultiPeces = 1;
  std::memset(m_szRuta, 0, sizeof m_szRuta);
  m_iTramoActual = 0;
  m_fProgresoTramo = 0.0f;
  m_v3PosBanco = m_vReservado = m_vVelocidad = {0, 0, 0};
  // The same three values are the fallbacks in Init; they also hold when Init gets no settings at
  // all.
  m_fVelRuta = 1.0f, m_fVelHuida = 5.0f, m_fVelComiendo = 4.0f;
  m_aRumbo = 0;
  m_Aleatorio.Reset();
  m_bRecursos = 0;
  m_pLlamador = nullptr;
  m_nTraza_Indice_Rotacion_Huida = 0;
  m_eEstado = ST_NULO;
  m_iTiempoRestanteComiendo = 0;
  m_bYendoAComida = m_bEnComida = 0;
  m_iCuentaReaproximacion = m_nTiempoIgnorandoBichosEnHuida = 0;
  m_iTicksComiendo = TIEMPO_COMIENDO_DEFECTO;
  m_eEstadoBanco = STB_NULO;
  m_vInicioYendo = m_vFinYendo = m_vObjetivoFinal = {0, 0, 0};
  m_fLambda_YendoAPosicion = m_fInvDistancia = m_fVelYendo = 0.0f;
  m_bAceleraSuavementeAlSalir_YendoAPosicion = m_bDeceleraSuavementeAlLlegar_YendoAPosicion = 0;
  m_bCumplido_STB_YENDO_A_POSICION = m_bAlcanzado = m_bYendoAPosicion_SuperaParedes = m_bDeceleraGuardado = 0;
  m_eEstadoMultipeces = STM_NULO;
  m_aiReservados[0] = m_aiReservados[1] = 0;
  m_fFactorEntradaRemolino = m_fFactorSalidaRemolino = 1.0f;
  m_eEstadoVolumen = ST_MOVV_NULO;
  m_fVolumenOcupado = m_fVolumenActual = 100.0f;
}

// From 0 to 1. Each call uses up one draw, so adding, removing or reordering calls changes all
// later movement of the shoal.
float ComporBancoPeces::Fraccion() {
  return float(m_Aleatorio.NextRandom()) / float(CAleatorio::GetMaxRandom());
}

// ---- Set-up ----

int32_t ComporBancoPeces::Init(const CMsb* pMsb) {
  Desactiva();
  Limpia();
  if (CComportamiento::Init(pMsb) != 0) return 1;
  if (pMsb) {
    m_nMultiPeces = pMsb->GetIntDef("CANTIDAD_MULTIPECES", 1);
    m_fVelRuta = pMsb->GetFloatDef("VELOCIDAD_BANCO", 1.0f);
    m_fVelComiendo = pMsb->GetFloatDef("VELOCIDAD_BANCO_COMIENDO", 4.0f);
    m_fVelHuida = pMsb->GetFloatDef("VELOCIDAD_BANCO_HUYENDO", 5.0f);
    m_fVolumenOcupado = pMsb->GetFloatDef("VOLUMEN_OCUPADO", 100.0f);
    pMsb->GetStringDef("RUTA", m_szRuta, sizeof m_szRuta, "");
  }
  // A count of zero or less is refused, while one above the maximum is only cut down with a
  // warning. PasoRemolino, the models and the saved body all work from this list, and a load wants
  // at least one entry.
  if (m_nMultiPeces <= 0) {
    GLOG("ERR: ComporBancoPeces: CANTIDAD_MULTIPECES %d no valida\n", m_nMultiPeces);
    m_bActivo = 0;
    return 1;
  }
  if (m_nMultiPeces > MAX_MULTIPECES) {
    GLOG("WAR: ComporBancoPeces: CANTIDAD_MULTIPECES %d, se usan %d\n", m_nMultiPeces, MAX_MULTIPECES);
    m_nMultiPeces = MAX_MULTIPECES;
  }
  m_fVolumenActual = m_fVolumenOcupado;
  m_iTicksComiendo = g_TiempoPecesComiendo.Entero(TIEMPO_COMIENDO_DEFECTO);
  m_MultiPez.assign(size_t(m_nMultiPeces), TMultiPez{});
  // Reading the route is put off to the first Run, because PrimerRun needs the world and the bound
  // unit.
  m_eEstado = ST_PRIMER_RUN;
  // Run does nothing until this is set, and Desactiva frees the lists only when it is.
  m_bRecursos = 1;
  return 0;
}

// Multi-fish i's model, BancoA and BancoB in turn, drawn ten times its source's size with its
// shadow apart on the floor; null when it cannot be loaded.
std::unique_ptr<CModelo3DMundo> ComporBancoPeces::CreaModelo(size_t i) const {
  // Uses m_pBicho, so the unit must be bound first; both callers come after that point.
  auto p = std::make_unique<CModelo3DMundo>();
  if (p->Init(m_pBicho->m_iEscenario, i % 2 == 0 ? "BancoA.abi" : "BancoB.abi", nullptr, 1, false) != 0) return nullptr;
  p->SetEscala(ESCALA_MODELOS, ESCALA_MODELOS);
  return p;
}

int32_t ComporBancoPeces::Liga(CBicho* pBicho) {
  const int32_t r = CComportamiento::Liga(pBicho);
  if (!pBicho) return 1;
  m_v3PosBanco = pBicho->m_Pos.vPos;
  // Seeded from the unit's token, so the same token starts the same sequence of draws.
  m_Aleatorio.SeedFromString(pBicho->m_szToken);
  if (Vista* v = pBicho->m_pVista) {
    v->SetSubtipo(2);
    v->m_auPuedeVer[0] |= kBpVisSoldado | kBpVisAliado;
  }
  pBicho->m_uFlagsBicho |= FL_BICHO_CON_VISTA_INTERNA;
  // A base failure is reported only here, once the start position, the seed and the sight flags
  // are set.
  if (r != 0) return r;
  m_pBicho->m_eTipoInfoEspecial = kBpInfoBancoPeces;
  m_pBicho->m_pInfoEspecial = nullptr;
  // Emptied first, so that binding again does not add a second set of models.
  m_Modelos.clear();
  for (int32_t i = 0; i < int32_t(m_MultiPez.size()); ++i) {
    TMultiPez& m = m_MultiPez[size_t(i)];
    auto pModelo = CreaModelo(size_t(i));
    if (!pModelo) {
      GLOG("ERR: ComporBancoPeces: no se pudo cargar el modelo del multipez %d de %s\n", i, m_pBicho->m_szToken);
      return 1;
    }
    pModelo->SetPosicion(m_v3PosBanco.x, m_v3PosBanco.y, m_v3PosBanco.z);
    m_Modelos.push_back(std::move(pModelo));
    m.vDesp = {0, 0, 0};
    m.vPos = m.vPosAnterior = m_v3PosBanco;
    m.iCuentaDeambula = 0;
    m.iFase = i % 2;
    // Radius as a share of the volume, 0.4 to 1. The turn per tick is 3 to 6 degrees times that
    // radius, so small circles also turn more slowly: radius 0.5 with a middle draw gives 4.5 *
    // 0.5 = 2.25 degrees.
    m.fRadioRemolino = 0.4f + 0.6f * Fraccion();
    const float fGrados = (3.0f + 3.0f * Fraccion()) * m.fRadioRemolino;
    m.aVelRemolino = det::angle_from_degrees(fGrados);
    // An odd draw reverses the turn; negating the unsigned angle gives the same turn the other
    // way.
    if (m_Aleatorio.NextRandom() & 1) m.aVelRemolino = 0u - m.aVelRemolino;
    m.aAnguloRemolino = det::angle_from_degrees(double(Fraccion()) * 360.0);
    // Spreads the blend evenly so the multi-fish do not swing in step: four of them start at 0,
    // 0.25, 0.5 and 0.75.
    m.fLambdaRemolino = float(i) / float(m_MultiPez.size());
    m.fIncLambdaRemLin = kBpPasoLambdaRemolino;
  }
  return 0;
}

// ---- Messages ----

void ComporBancoPeces::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  // iParam is the calling unit's address. A call during a meal is ignored, so the first caller
  // keeps the shoal until the meal ends; a call does interrupt a flight or the route.
  if (iMensaje != MSG_PECES_VENID_A_COMER || !iParam || !m_pBicho || m_eEstado == ST_COMIENDO) return;
  m_eEstado = ST_COMIENDO;
  m_pLlamador = reinterpret_cast<CBicho*>(iParam);
  m_bYendoAComida = 1;
  m_bEnComida = 0;
  // Starts the approach only. The whirl and the meal's clock wait until PasoComiendo sees that the
  // aim point has arrived.
  IniciaMovimiento(m_pLlamador->m_Pos.vPos, m_fVelComiendo, true, true, true);
  m_eEstadoMultipeces = STM_LINEA_RECTA;
  m_eEstadoVolumen = ST_MOVV_NORMAL;
}

// ---- Line tests ----

bool ComporBancoPeces::LineaAgua(const TVector3& a, const TVector3& b, CSector* pSector, TLinea* l) const {
  // The outputs are filled before the sector test: without a sector the line counts as blocked,
  // but with b as its stop and no side, and Confirma then still moves the unit to b.
  l->vPunto = b;
  l->pSector = pSector;
  l->bLado = false;
  if (!pSector) return false;
  CLadoSector* pLado = nullptr;
  const bool bLibre = TrazaLineaMovimientoFiltrada(a, b, pSector, kBpMovilidadAgua, nullptr, &l->pSector, &l->vPunto,
                                                   nullptr, nullptr, &pLado, m_pBicho, false);
  // True only for a blocked line that reported a side; callers treat that differently from a stop
  // without one.
  l->bLado = !bLibre && pLado != nullptr;
  return bLibre;
}

// ---- The route ----

void ComporBancoPeces::PrimerRun() {
  IIntendencia* pInt = g_pMundo ? g_pMundo->m_pIntendencia : nullptr;
  CRuta* pRuta = pInt && m_szRuta[0] ? pInt->BuscaRuta(m_szRuta) : nullptr;
  m_Puntos.clear();
  m_Tramos.clear();
  // Without a usable route the shoal gets one point and no segments, and PasoRuta then returns at
  // once, so the centre stays put until a threat or a call moves it.
  if (!pRuta || pRuta->NumEscalas() == 0) {
    GLOG("ERR: EL banco de peces <%s> no tiene una ruta v\xe1lida.\n", m_pBicho->m_szToken);
    m_Puntos.push_back(m_pBicho->m_Pos.vPos);
    return VuelveARuta();
  }
  const int32_t n = std::min(pRuta->NumEscalas(), MAX_PUNTOS_RUTA);
  m_Puntos.assign(size_t(n), TVector3{0, 0, 0});
  int32_t iEscala = 0, iSentido = 1;
  for (int32_t i = 0; i < n; ++i) {
    // Fetched before AvanzaEscala moves iEscala and iSentido on to the next step.
    CEscalaRuta* e = pRuta->GetEscala(iEscala, iSentido);
    const int32_t iAvance = pRuta->AvanzaEscala(iEscala, iSentido);
    // The last step is exempt, since no further step is taken from it.
    if (iAvance != 0 && i + 1 < n)
      GLOG("ERR: Ruta de Banco de Peces no admite EXIT, STOPPED ni JUMP (%s).\n", m_pBicho->m_szToken);
    if (!e || e->Verbo() != VE_IR_A_PUNTO) {
      GLOG("ERR: Ruta del Banco de Peces solo admite IR_A_PUNTO (%s).\n", m_pBicho->m_szToken);
      continue;
    }
    // The cast rests on the verb test just above.
    m_Puntos[size_t(i)] = static_cast<const CAccionEscalaIrAPunto*>(e->m_pAccion.get())->m_vPos;
  }
  // Closes the points into a ring: with three points the segments are 0 to 1, 1 to 2 and 2 to 0. A
  // single point gives a segment onto itself with length 0.
  for (int32_t i = 0; i < n; ++i) {
    TTramo t;
    t.iInicio = i;
    t.iFin = (i + 1) % n;
    const TVector3 d = BpResta(m_Puntos[size_t(t.iFin)], m_Puntos[size_t(i)]);
    const float l = BpLongitud(d);
    // Zero marks a segment without length; it avoids the division, and PasoRuta leaves such a
    // segment after one tick.
    t.fInvLongitud = l > 0.0f ? 1.0f / l : 0.0f;
    t.aRumbo = BpRumboDe(d);
    m_Tramos.push_back(t);
  }
  VuelveARuta();
}

// Measures to each segment's start point, not to the nearest place along it. On a tie the earlier
// segment wins, and an empty list gives 0, which is also the index a routeless shoal keeps.
int32_t ComporBancoPeces::TramoMasCercano() const {
  int32_t iMejor = 0;
  float fMejor = 0.0f;
  for (size_t i = 0; i < m_Tramos.size(); ++i) {
    const float d = BpDist2(m_Puntos[size_t(m_Tramos[i].iInicio)], m_v3PosBanco);
    if (i == 0 || d < fMejor) iMejor = int32_t(i), fMejor = d;
  }
  return iMejor;
}

// Joins at the start of the nearest segment, not where the route was left, and puts the multi-fish
// back into their wandering formation.
void ComporBancoPeces::VuelveARuta() {
  m_eEstado = ST_SIGUIENDO_RUTA;
  m_eEstadoBanco = STB_SIGUIENDO_RUTA;
  m_iTramoActual = TramoMasCercano();
  m_fProgresoTramo = 0.0f;
  m_eEstadoMultipeces = STM_LINEA_RECTA;
  m_eEstadoVolumen = ST_MOVV_NORMAL;
}

// A step towards the target: the whole speed, or (smooth) a share that shrinks near it.
void ComporBancoPeces::Avanza(const TVector3& vObjetivo, float fVel, bool bSuave) {
  const TVector3 d = BpResta(vObjetivo, m_v3PosBanco);
  const float l = BpLongitud(d);
  // Already there: speed and heading keep their last values, and the division below is avoided.
  if (l <= 0.0f) return;
  // With speed 4 and a target 10 units away, a smooth step is 0.2 * 4 = 0.8 long and a plain one
  // 4. A plain step has the full length even when the target is nearer than that.
  const float k = (bSuave ? std::min(kBpFactorPaso * l, 1.0f) : 1.0f) * fVel / l;
  m_vVelocidad = BpPor(d, k);
  m_v3PosBanco = BpSuma(m_v3PosBanco, m_vVelocidad);
  m_aRumbo = BpRumboDe(m_vVelocidad);
}

void ComporBancoPeces::PasoRuta() {
  if (m_Tramos.empty()) return;
  const TTramo& t = m_Tramos[size_t(m_iTramoActual)];
  const TVector3& a = m_Puntos[size_t(t.iInicio)];
  const TVector3& b = m_Puntos[size_t(t.iFin)];
  // The aim uses the progress from before this tick's advance, and a and b still belong to the old
  // segment when the index changes below.
  const float p = m_fProgresoTramo;
  // A segment of 100 units at speed 1 advances by 0.01 per tick and so takes about 100 ticks,
  // wherever the shoal itself is.
  m_fProgresoTramo += t.fInvLongitud * m_fVelRuta;
  if (m_fProgresoTramo >= 1.0f || t.fInvLongitud <= 0.0f) {
    m_fProgresoTramo = 0.0f;
    m_iTramoActual = (m_iTramoActual + 1) % int32_t(m_Tramos.size());
  }
  // The centre trails the aim point: a smooth step reaches the full route speed only 50 units
  // behind it, so on a long straight the lag settles near that and corners are rounded off.
  Avanza(BpSuma(a, BpPor(BpResta(b, a), p)), m_fVelRuta, true);
}

// ---- Straight moves ----

void ComporBancoPeces::IniciaMovimiento(const TVector3& vObjetivo, float fVel, bool bObstaculos, bool bAcelera,
                                        bool bDecelera) {
  TVector3 v = vObjetivo;
  if (bObstaculos) {
    // Remembers the wish to brake, since the first leg is run without braking and the last leg has
    // to restore it.
    m_bDeceleraGuardado = bDecelera ? 1 : 0;
    if (!m_bYendoAPosicion_SuperaParedes) m_vObjetivoFinal = vObjetivo;
    TLinea l;
    // Tested from the unit's confirmed position, not from the centre, which may have run ahead of
    // it.
    if (LineaAgua(m_pBicho->m_Pos.vPos, m_vObjetivoFinal, m_pBicho->m_Pos.pSector, &l)) {
      // Even a clear line takes two passes. The first raises the flag and goes without braking;
      // when its aim point arrives PasoYendo calls here again, and this second pass lowers the
      // flag and uses the saved braking.
      if (!m_bYendoAPosicion_SuperaParedes) {
        m_bYendoAPosicion_SuperaParedes = 1;
        bDecelera = false;
      } else {
        m_bYendoAPosicion_SuperaParedes = 0;
        bDecelera = m_bDeceleraGuardado != 0;
      }
    } else if (!l.bLado) {
      // Stopped without a side: aim 20 units above the stopping point, then try again for the
      // final target when that leg ends.
      v = {l.vPunto.x, l.vPunto.y, l.vPunto.z + kBpElevacionRodeo};
      m_bYendoAPosicion_SuperaParedes = 1;
      bDecelera = false;
    } else {
      // Stopped by a side: head straight for the given target with no further leg; Confirma holds
      // the unit back at the obstacle.
      m_bYendoAPosicion_SuperaParedes = 0;
    }
  }
  m_bCumplido_STB_YENDO_A_POSICION = m_bAlcanzado = 0;
  m_eEstadoBanco = STB_YENDO_A_POSICION;
  m_vInicioYendo = m_v3PosBanco;
  m_vFinYendo = v;
  m_bAceleraSuavementeAlSalir_YendoAPosicion = bAcelera ? 1 : 0;
  m_bDeceleraSuavementeAlLlegar_YendoAPosicion = bDecelera ? 1 : 0;
  m_fVelYendo = fVel;
  // The floor of 0.1 keeps the inverse finite when the target is where the shoal already is; the
  // largest value is 10.
  m_fInvDistancia = 1.0f / std::max(BpLongitud(BpResta(v, m_v3PosBanco)), 0.1f);
  // Starts one step in: 100 units at speed 4 begins at 0.04 and grows by 0.04 per tick, reaching
  // the end in about 25 ticks.
  m_fLambda_YendoAPosicion = m_fInvDistancia * fVel;
}

void ComporBancoPeces::PasoYendo() {
  if (m_fLambda_YendoAPosicion >= 1.0f) {
    m_fLambda_YendoAPosicion = 1.0f;
    if (m_bYendoAPosicion_SuperaParedes) {
      // Restarts the movement for the next leg, with a new start, end and progress, and the code
      // below then takes that leg's first step in the same tick.
      IniciaMovimiento(m_vObjetivoFinal, m_fVelYendo, true, false, m_bDeceleraGuardado != 0);
    } else {
      // Two degrees of arrival: this one says that the aim point is at the end, the next that the
      // centre itself is within 1 unit. The meal starts on the first, while flight ends on the
      // second.
      m_bAlcanzado = 1;
      if (BpDist2(m_v3PosBanco, m_vFinYendo) <= kBpLlegada2) m_bCumplido_STB_YENDO_A_POSICION = 1;
    }
  }
  const float p = m_fLambda_YendoAPosicion;
  m_fLambda_YendoAPosicion += m_fInvDistancia * m_fVelYendo;
  // The first half of the way follows the starting flag and the second half the arrival flag, so
  // each end can be smooth or plain by itself.
  const bool bSuave = m_fLambda_YendoAPosicion >= 0.5f ? m_bDeceleraSuavementeAlLlegar_YendoAPosicion != 0
                                                        : m_bAceleraSuavementeAlSalir_YendoAPosicion != 0;
  Avanza(BpSuma(m_vInicioYendo, BpPor(BpResta(m_vFinYendo, m_vInicioYendo), std::min(p, 1.0f))), m_fVelYendo, bSuave);
}

// ---- Flight ----

void ComporBancoPeces::Huye(const TVector3& vAmenaza, const TVector2& vVelAmenaza, bool bCerca) {
  // Reached from Run on every tick with a threat near enough, so the escape line is worked out
  // anew each time unless threats are being ignored.
  m_eEstado = ST_HUYENDO;
  TVector3 vLejos{0, 0, 0};
  const CArrayDin<TBichoVisto>* pVistos = m_pBicho->m_pVista ? m_pBicho->m_pVista->GetVistos() : nullptr;
  for (int32_t i = 0, n = pVistos ? pVistos->Num() : 0; i < n; ++i) {
    const CBicho* p = (*pVistos)[i].ref.Get();
    if (!p) continue;
    const TVector3 d = BpResta(m_v3PosBanco, p->m_Pos.vPos);
    // Dividing the difference by the squared distance leaves a push of 1 / distance: a unit 10
    // away pushes with 0.1, one 20 away with 0.05. The floor keeps a unit on the very same spot
    // from dividing by zero.
    vLejos = BpSuma(vLejos, BpPor(d, 1.0f / std::max(BpDist2(m_v3PosBanco, p->m_Pos.vPos), 0.0001f)));
  }
  // Flattens the escape, so the shoal flees mostly sideways rather than up or down.
  vLejos.z *= 0.1f;
  const float l = BpLongitud(vLejos);
  // If the pushes cancel out there is no direction left, so the x axis is taken.
  vLejos = l > 0.0f ? BpPor(vLejos, 1.0f / l) : TVector3{1, 0, 0};
  const TVector3& o = m_pBicho->m_Pos.vPos;
  TLinea linea;
  TVector3 vPunto = BpSuma(o, BpPor(vLejos, DISTANCIA_HUIDA));
  m_nTraza_Indice_Rotacion_Huida = 0;
  if (!LineaAgua(o, vPunto, m_pBicho->m_Pos.pSector, &linea)) {
    vPunto = linea.vPunto;
    // With the direct way blocked, Run starts no new flight for this many ticks, which gives the
    // detour time to be swum.
    m_nTiempoIgnorandoBichosEnHuida = TICKS_IGNORANDO_EN_HUIDA;
    // Tried in this order, sharp turns first. If all seven are blocked, the stopping point of the
    // last try is used.
    static const double kGiros[7] = {-135.0, 135.0, -90.0, 90.0, -45.0, 45.0, 0.0};
    for (double g : kGiros) {
      // Ends as the number of the turn taken, for the panel: 3 means that -90 degrees was the
      // first clear one, 0 that no turn was needed.
      ++m_nTraza_Indice_Rotacion_Huida;
      float c, s;
      det::cos_sin_float(det::angle_from_degrees(g), c, s);
      // Turned in the plane and with the height reversed, so the final turn of 0 degrees is not
      // the same line as the direct try.
      const TVector3 d{vLejos.x * c - vLejos.y * s, vLejos.x * s + vLejos.y * c, -vLejos.z};
      const TVector3 q = BpSuma(o, BpPor(d, DISTANCIA_HUIDA));
      const bool bLibre = LineaAgua(o, q, m_pBicho->m_Pos.pSector, &linea);
      vPunto = bLibre ? q : linea.vPunto;
      if (bLibre) break;
    }
  }
  float fVel = m_fVelRuta;
  if (bCerca) {
    fVel = m_fVelHuida;
  } else if (vVelAmenaza.x * vVelAmenaza.x + vVelAmenaza.y * vVelAmenaza.y > 2.25f) {
    // Reached only when a threat that is not close moves faster than 1.5 (2.25 squared). The shoal
    // then hurries only if that movement points towards it.
    const TVector3 haciaBanco = BpResta(m_v3PosBanco, vAmenaza);
    const uint32_t aDif = BpRumboDe({vVelAmenaza.x, vVelAmenaza.y, 0.0f}) - BpRumboDe(haciaBanco);
    const uint32_t a60 = det::angle_from_degrees(60.0);
    // The unsigned difference wraps, so both ends need a test: 10 degrees to one side reads as 10,
    // to the other as 350, and anything up to 60 or from 300 passes.
    if (aDif <= a60 || aDif >= 0u - a60) fVel = m_fVelHuida;
  }
  // A soft start only at route speed and after a completed move; otherwise the shoal leaves at
  // full speed.
  const bool bAcelera = fVel == m_fVelRuta && m_bCumplido_STB_YENDO_A_POSICION;
  IniciaMovimiento(vPunto, fVel, true, bAcelera, true);
  m_eEstadoMultipeces = STM_LINEA_RECTA;
  m_eEstadoVolumen = ST_MOVV_EXPANDIENDO;
}

// ---- The meal ----

void ComporBancoPeces::PasoComiendo() {
  if (m_bYendoAComida) {
    // Holds once per meal: the clock is zero before the whirl, and both it and the state change
    // inside. The caller is told it is covered at the same moment.
    if (m_bAlcanzado && m_iTiempoRestanteComiendo == 0 && m_eEstadoMultipeces != STM_REMOLINO) {
      if (m_pLlamador) m_pLlamador->RecibeMensaje(MSG_PECES_TE_ESTAMOS_CUBRIENDO, reinterpret_cast<intptr_t>(m_pBicho));
      m_eEstadoMultipeces = STM_REMOLINO;
      m_iTiempoRestanteComiendo = m_iTicksComiendo;
      m_eEstadoVolumen = ST_MOVV_NORMAL;
    }
    if (m_bCumplido_STB_YENDO_A_POSICION) {
      m_bYendoAComida = 0;
      m_bEnComida = 1;
    }
  }
  // Once at the food, checks every 10 ticks whether the caller has moved more than 30 units away.
  // In the last tenth of the meal it is no longer followed: with 1000 ticks, that is from 100
  // left.
  if (m_bEnComida && m_pLlamador && --m_iCuentaReaproximacion <= 0) {
    m_iCuentaReaproximacion = kBpPeriodoReaproximacion;
    if (m_iTiempoRestanteComiendo > m_iTicksComiendo / 10 &&
        BpDist2(m_pLlamador->m_Pos.vPos, m_v3PosBanco) > kBpReaproximacion2)
      IniciaMovimiento(m_pLlamador->m_Pos.vPos, m_fVelComiendo, true, false, true);
  }
  if (m_iTiempoRestanteComiendo > 0 && --m_iTiempoRestanteComiendo == 0) {
    // Sent before the pointer is cleared; after this the shoal holds no caller and goes back to
    // its route.
    if (m_pLlamador) m_pLlamador->RecibeMensaje(MSG_PECES_TE_DEJAMOS_DE_CUBRIR, reinterpret_cast<intptr_t>(m_pBicho));
    m_pLlamador = nullptr;
    m_bYendoAComida = m_bEnComida = 0;
    VuelveARuta();
  }
}

// ---- The multi-fish ----

void ComporBancoPeces::PasoDeambula() {
  // Offsets live in a cube from -1 to 1 on each axis and are scaled by the volume later, so this
  // step does not depend on the shoal's size.
  for (TMultiPez& m : m_MultiPez) {
    m.vDesp = BpSuma(m.vDesp, m.vVelDesp);
    --m.iCuentaDeambula;
    // Slows by a tenth per tick near the end of a drift, so the change of direction is not abrupt
    // and the chosen point is not quite reached.
    if (m.iCuentaDeambula < 16) m.vVelDesp = BpPor(m.vVelDesp, 0.9f);
    if (m.iCuentaDeambula >= 1) continue;
    // Braces fix the order of the three draws from left to right; as arguments of a function call
    // their order would be open and the sequence could differ.
    const TVector3 objetivo{2.0f * Fraccion() - 1.0f, 2.0f * Fraccion() - 1.0f, 2.0f * Fraccion() - 1.0f};
    const float fVel = 0.001f + 0.009f * Fraccion();
    const TVector3 d = BpResta(objetivo, m.vDesp);
    const float l = BpLongitud(d);
    m.vVelDesp = l > 0.0f ? BpPor(d, fVel / l) : TVector3{0, 0, 0};
    // The drift lasts as long as the distance needs: 0.5 at speed 0.005 is 100 ticks. The cap
    // below keeps the conversion to an integer in range.
    const float fTicks = l / fVel;
    m.iCuentaDeambula = fTicks < 1e6f ? int32_t(fTicks) : 1000000;
  }
}

void ComporBancoPeces::PasoRemolino() {
  // The clock counts down, so the whirl fades in while t is above t90 and out while it is below
  // t10. With T = 1000, t = 950 gives an entry factor of 0.5 and t = 50 an exit factor of 0.5.
  const int32_t T = m_iTicksComiendo, t = m_iTiempoRestanteComiendo;
  const int32_t t90 = int32_t(0.9f * float(T)), t10 = int32_t(0.1f * float(T));
  m_fFactorEntradaRemolino = m_fFactorSalidaRemolino = 1.0f;
  // Short meals have no room for the blends: the whirl is taken whole.
  if (T >= 10) {
    // From 10 ticks up, both T - t90 and t10 are at least 1, so neither division is by zero.
    if (t > t90) m_fFactorEntradaRemolino = 1.0f - float(t - t90) / float(T - t90);
    if (t < t10) m_fFactorSalidaRemolino = float(t) / float(t10);
  }
  // For the last tenth the centre already heads back along the route while the multi-fish are
  // still leaving the whirl. The state test keeps a shoal already on its route from joining it
  // again.
  if (t == t10 && m_eEstadoBanco != STB_SIGUIENDO_RUTA) {
    m_eEstadoBanco = STB_SIGUIENDO_RUTA;
    m_iTramoActual = TramoMasCercano();
    m_fProgresoTramo = 0.0f;
  }
  // Wandering goes on underneath, because the blend below needs its offsets.
  PasoDeambula();
  for (TMultiPez& m : m_MultiPez) {
    m.aAnguloRemolino += m.aVelRemolino;
    float c, s;
    det::cos_sin_float(m.aAnguloRemolino, c, s);
    m.vDespRemolino = {c * m.fRadioRemolino, s * m.fRadioRemolino, 0.0f};
  }
  const float V = m_fVolumenActual;
  const float N = m_fFactorEntradaRemolino * m_fFactorSalidaRemolino;
  for (TMultiPez& m : m_MultiPez) {
    m.vPosAnterior = m.vPos;
    m.fLambdaRemolino += m.fIncLambdaRemLin;
    // The blend swings up to 0.8 and back to 0 by 0.01 per tick, drawing each multi-fish between
    // its wandering place and its circle. One that starts above 0.8 simply comes down first.
    if (m.fLambdaRemolino > kBpLambdaRemolinoMax) m.fIncLambdaRemLin = -kBpPasoLambdaRemolino;
    if (m.fLambdaRemolino < 0.0f) m.fIncLambdaRemLin = kBpPasoLambdaRemolino;
    const float E = N * m.fLambdaRemolino;
    const TVector3 a = BpSuma(m_v3PosBanco, BpPor(m.vDesp, V)), b = BpSuma(m_v3PosBanco, BpPor(m.vDespRemolino, V));
    // With N = 1 and a blend of 0.5 the goal lies halfway between the two places; with N = 0 it is
    // the wandering place alone.
    const TVector3 meta = BpSuma(BpPor(a, 1.0f - E), BpPor(b, E));
    const TVector3 d = BpResta(meta, m.vPos);
    const float l = BpLongitud(d);
    if (l <= 0.0f) continue;
    const TVector3 paso = BpSuma(m.vPos, BpPor(d, std::min(kBpFactorPaso * l, 1.0f) * kBpVelRemolino / l));
    // At N = 0 the multi-fish sits on its goal, as in the straight formation; at N = 1 it chases
    // the goal by at most 3 units a tick. Mixing the two avoids a jump when the whirl begins or
    // ends.
    m.vPos = BpSuma(BpPor(meta, 1.0f - N), BpPor(paso, N));
  }
}

void ComporBancoPeces::PasoMultipeces() {
  if (m_eEstadoMultipeces == STM_LINEA_RECTA) {
    PasoDeambula();
    for (TMultiPez& m : m_MultiPez) {
      // The old place is kept before the new one is set; the heading loop below lives on the
      // difference.
      m.vPosAnterior = m.vPos;
      m.vPos = BpSuma(m_v3PosBanco, BpPor(m.vDesp, m_fVolumenActual));
    }
  } else if (m_eEstadoMultipeces == STM_REMOLINO) {
    PasoRemolino();
  }
  for (TMultiPez& m : m_MultiPez) {
    const TVector3 d = BpResta(m.vPos, m.vPosAnterior);
    // Below half a unit of movement the old heading stays, so tiny drifts do not make the models
    // spin.
    if (d.x * d.x + d.y * d.y + d.z * d.z > kBpMovidoMultipez2) {
      const uint32_t a = BpRumboDe(d);
      m.aCambioRumbo = a - m.aRumbo;
      m.aRumbo = a;
    } else {
      m.aCambioRumbo = 0;
    }
  }
}

// ---- The unit's place ----

void ComporBancoPeces::Confirma() {
  CBicho& b = *m_pBicho;
  TLinea l;
  const TVector3 vAntes = b.m_Pos.vPos;
  if (LineaAgua(vAntes, m_v3PosBanco, b.m_Pos.pSector, &l)) {
    // Reports the disagreement and nothing more: the position and the sector are taken as they
    // came.
    if (l.pSector && !l.pSector->ContienePunto2D(TVector2{m_v3PosBanco.x, m_v3PosBanco.y}))
      GLOG("ERR: En los peces %s TraceLine (sin fallar) ha devuelto la posici\xf3n %5.3f %5.3f %5.3f que no corresponde "
           "al sector %i\n",
           b.m_szToken, double(m_v3PosBanco.x), double(m_v3PosBanco.y), double(m_v3PosBanco.z), -1);
    b.m_Pos.vPos = m_v3PosBanco;
  } else if (l.bLado) {
    // The unit keeps its place and sector. The centre is not pulled back, so the next tick tests a
    // line to wherever it has moved by then.
    return;
  } else {
    // Stopped without a side: unit and centre both go to the stopping point, so they stay
    // together.
    b.m_Pos.vPos = m_v3PosBanco = l.vPunto;
  }
  if (l.pSector) b.m_Pos.pSector = l.pSector;
  if (b.m_Pos.vPos.x != vAntes.x || b.m_Pos.vPos.y != vAntes.y || b.m_Pos.vPos.z != vAntes.z)
    b.m_uFlagsBicho |= FL_BICHO_MOVIDO;
}

// Drawn state only: the models follow the multi-fish while their scenario is shown.
void ComporBancoPeces::ActualizaModelos() {
  IEscenario* e = g_pMundo ? g_pMundo->GetEscenario(m_pBicho->m_iEscenario) : nullptr;
  if (!e || !e->m_bEnUso) return;
  CMapaSectores* pMapa = g_pMundo->GetMapaSectores(m_pBicho->m_iEscenario);
  // Bounded by both lists, since after a load there can be fewer models than multi-fish.
  for (size_t i = 0; i < m_Modelos.size() && i < m_MultiPez.size(); ++i) {
    const TMultiPez& m = m_MultiPez[i];
    CModelo3DMundo& mod = *m_Modelos[i];
    mod.SetPosicion(m.vPos.x, m.vPos.y, m.vPos.z);
    mod.SetAngulo(m.aRumbo);
    CSector* s = pMapa ? pMapa->GetSector2D(m.vPos.x, m.vPos.y) : nullptr;
    // The shadow lies at the height of the sector under the multi-fish, or at its own height where
    // no sector is found.
    mod.SetPosicionSombra({m.vPos.x, m.vPos.y, s ? s->GetAltura(m.vPos.x, m.vPos.y) : m.vPos.z});
    mod.Actualiza();
  }
}

// ---- One tick ----

void ComporBancoPeces::Run() {
  if (!m_bActivo || !m_pBicho || !m_bRecursos) return;
  if (m_eEstado == ST_PRIMER_RUN) PrimerRun();
  const CArrayDin<TBichoVisto>* pVistos = m_pBicho->m_pVista ? m_pBicho->m_pVista->GetVistos() : nullptr;
  const CBicho* pAmenaza = nullptr;
  float fMejor = 0.0f;
  for (int32_t i = 0, n = pVistos ? pVistos->Num() : 0; i < n; ++i) {
    const CBicho* p = (*pVistos)[i].ref.Get();
    if (!p) continue;
    const float d = BpDist2(p->m_Pos.vPos, m_v3PosBanco);
    // Nearest to the centre, not to the unit; the first one seen is taken without comparing.
    if (!pAmenaza || d < fMejor) pAmenaza = p, fMejor = d;
  }
  // A meal is not broken off by threats, and neither is a detour while its ignoring time runs.
  if (pAmenaza && fMejor < RADIO2_AMENAZA && m_eEstado != ST_COMIENDO && m_nTiempoIgnorandoBichosEnHuida == 0) {
    const TVector2* v = pAmenaza->m_pMotor ? pAmenaza->m_pMotor->GetVectorVelocidad() : nullptr;
    Huye(pAmenaza->m_Pos.vPos, v ? *v : TVector2{0.0f, 0.0f}, fMejor < RADIO2_AMENAZA_CERCANA);
  }
  if (m_nTiempoIgnorandoBichosEnHuida > 0) --m_nTiempoIgnorandoBichosEnHuida;
  // Comes after the threat test, so a threat still near has already started a new flight and
  // cleared the arrival flag.
  if (m_eEstado == ST_HUYENDO && m_bCumplido_STB_YENDO_A_POSICION) VuelveARuta();
  if (m_eEstado == ST_COMIENDO) PasoComiendo();
  if (m_eEstadoBanco == STB_SIGUIENDO_RUTA)
    PasoRuta();
  else if (m_eEstadoBanco == STB_YENDO_A_POSICION)
    PasoYendo();
  // Follows the centre's step, because the multi-fish are placed relative to where the centre is
  // now.
  PasoMultipeces();
  Confirma();
  ActualizaModelos();
}

// ---- Panel ----

void ComporBancoPeces::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  if (m_pBicho && m_pBicho->m_pVista) m_pBicho->m_pVista->DebugInfo(pTraza);
  static const char* const kEstados[] = {"ST_SIGUIENDO_RUTA", "ST_HUYENDO", "ST_COMIENDO", "ST_PRIMER_RUN", "ST_NULO"};
  static const char* const kBanco[] = {"STB_INACTIVO", "STB_SIGUIENDO_RUTA", "STB_YENDO_A_POSICION", "DESCONOCIDO",
                                       "STB_NULO"};
  static const char* const kMulti[] = {"STM_INACTIVO", "STM_LINEA_RECTA", "STM_REMOLINO", "STM_NULO"};
  static const char* const kVolumen[] = {"ST_MOVV_NORMAL", "ST_MOVV_EXPANDIENDO", "ST_MOVV_CONTRAYENDO", "ST_MOVV_NULO"};
  // Guards the tables against a state outside them.
  const auto Nombre = [](const char* const* t, int32_t n, int32_t i) { return i >= 0 && i < n ? t[i] : "DESCONOCIDO"; };
  char sz[1024];
  int n = 0;
  auto Anade = [&](const char* szFormato, auto... args) {
    // snprintf returns the length it wanted, so once the text is cut off n reaches the buffer size
    // and later calls add nothing; a negative result stops them too.
    if (n >= 0 && size_t(n) < sizeof sz) n += std::snprintf(sz + n, sizeof sz - size_t(n), szFormato, args...);
  };
  Anade("%s: %s %s", "Estado Compor", Nombre(kEstados, 5, m_eEstado), "");
  Anade("\nEstado Mov Banco: %s", Nombre(kBanco, 5, m_eEstadoBanco));
  Anade("\nEstado Mov MultiPeces: %s", Nombre(kMulti, 4, m_eEstadoMultipeces));
  Anade("\nTEstado Mov Volumen: %s", Nombre(kVolumen, 4, m_eEstadoVolumen));
  if (m_eEstado == ST_COMIENDO) Anade("\nTiempo Restante Comiendo: %i", m_iTiempoRestanteComiendo);
  Anade("\nm_nTraza_Indice_Rotacion_Huida = %i", m_nTraza_Indice_Rotacion_Huida);
  Anade("\nm_bYendoAPosicion_SuperaParedes = %i", int(m_bYendoAPosicion_SuperaParedes));
  Anade("\nm_fLambda_YendoAPosicion = %f", double(m_fLambda_YendoAPosicion));
  Anade("\nm_bCumplido_STB_YENDO_A_POSICION = %i", int(m_bCumplido_STB_YENDO_A_POSICION));
  Anade("\nm_bAceleraSuavementeAlSalir_YendoAPosicion = %i", int(m_bAceleraSuavementeAlSalir_YendoAPosicion));
  Anade("\nm_bDeceleraSuavementeAlLlegar_YendoAPosicion = %i", int(m_bDeceleraSuavementeAlLlegar_YendoAPosicion));
  // Scaled by 100 to read as 1 while the blend rises and -1 while it falls.
  Anade("\nm_pMultiPez[0].m_fIncLambdaRemLin = %i", m_MultiPez.empty() ? 0 : int(m_MultiPez[0].fIncLambdaRemLin * 100));
  Anade("\nm_fFactorEntradaRemolino = %f", double(m_fFactorEntradaRemolino));
  Anade("\nm_fFactorSalidaRemolino = %f", double(m_fFactorSalidaRemolino));
  Anade("\nm_nTiempoIgnorandoBichosEnHuida = %i", m_nTiempoIgnorandoBichosEnHuida);
  pTraza->AddEntry("\nComporBancoPeces: ", "GENERAL", sz);
}

// ---- Saved form ----

namespace {

// A four-byte tag (written, skipped on reading).
bool BpEtiqueta(bool bGraba, const char (&sz)[5], CStreamGrabacarga* p) {
  uint8_t b[4];
  // Copied to a buffer because reading overwrites it, and the literal must not be written to.
  std::memcpy(b, sz, 4);
  return GrabaCargaCampo(p, bGraba, b, 4) == 0;
}
bool BpV3(bool bGraba, TVector3& v, CStreamGrabacarga* p) {
  uint8_t img[12] = {};
  return GrabaCargaBloque(bGraba, img, p, [&](CBloqueCrudo& b) { b.F32(0, v.x), b.F32(4, v.y), b.F32(8, v.z); }) == 0;
}
template <class T>
bool BpW(bool bGraba, T& v, CStreamGrabacarga* p) {
  static_assert(sizeof(T) == 4 || sizeof(T) == 1);
  if constexpr (sizeof(T) == 1) {
    return GrabaCargaCampo(p, bGraba, &v, 1) == 0;
  } else {
    uint8_t img[4] = {};
    uint32_t u = 0;
    // Carries the bits through an unsigned word, so floats, integers and four-byte states share
    // one path without any conversion of value.
    std::memcpy(&u, &v, 4);
    const bool b = GrabaCargaBloque(bGraba, img, p, [&](CBloqueCrudo& k) { k.U32(0, u); }) == 0;
    std::memcpy(&v, &u, 4);
    return b;
  }
}
// A count read back only when the bytes left can hold that many records.
bool BpCuenta(bool bGraba, int32_t& n, int32_t iMax, size_t uTamRegistro, CStreamGrabacarga* p) {
  if (!BpW(bGraba, n, p)) return false;
  if (bGraba) return true;
  // A count of 20 with records of 12 bytes needs 240 bytes left. Testing this before the list is
  // sized keeps a damaged count from asking for a huge one.
  return n >= 0 && n <= iMax && size_t(n) * uTamRegistro <= p->DameRestantes();
}

}  // namespace

// g is true to write and false to read. One sequence serves both, so the order of the calls is the
// saved format, and a field added or moved makes existing saves unreadable. Checks sit right after
// the values they cover.
bool ComporBancoPeces::GrabaCargaCuerpo(bool g, CStreamGrabacarga* p) {
  if (!BpEtiqueta(g, "CBP\0", p)) return false;
  int32_t n = int32_t(m_MultiPez.size());
  if (!BpCuenta(g, n, MAX_MULTIPECES, 100, p) || (!g && n < 1)) return false;
  m_nMultiPeces = n;
  // Each array's presence word must agree with its count, so that a body reads back as it was.
  uint32_t uHay = m_MultiPez.empty() ? 0 : 1;
  // At least one multi-fish is required, so an empty list fails on saving as well.
  if (!BpW(g, uHay, p) || uHay != 1) return false;
  if (!g) m_MultiPez.assign(size_t(n), TMultiPez{});
  for (TMultiPez& m : m_MultiPez) {
    uint32_t uModelo = 0;  // the models are drawn state: made again after a load
    if (!BpEtiqueta(g, "MULT", p) || !BpV3(g, m.vPos, p) || !BpV3(g, m.vPosAnterior, p) || !BpW(g, m.aRumbo, p) ||
        !BpW(g, m.aCambioRumbo, p) || !BpW(g, m.iFase, p) || !BpV3(g, m.vDesp, p) || !BpV3(g, m.vVelDesp, p) ||
        !BpW(g, m.iCuentaDeambula, p) || !BpV3(g, m.vDespRemolino, p) || !BpW(g, m.fRadioRemolino, p) ||
        !BpW(g, m.aVelRemolino, p) || !BpW(g, m.aAnguloRemolino, p) || !BpW(g, m.fLambdaRemolino, p) ||
        !BpW(g, m.fIncLambdaRemLin, p) || !BpW(g, uModelo, p) || uModelo != 0 || !BpEtiqueta(g, "MULT", p))
      return false;
  }
  if (GrabaCargaCampo(p, g, m_szRuta, 32) != 0) return false;
  // Closes the name whatever the stream held, since BuscaRuta and the log read it as a string.
  m_szRuta[31] = '\0';
  int32_t nPuntos = int32_t(m_Puntos.size());
  if (!BpCuenta(g, nPuntos, MAX_PUNTOS_RUTA, 12, p)) return false;
  uHay = m_Puntos.empty() ? 0 : 1;
  if (!BpW(g, uHay, p) || (uHay != 0) != (nPuntos > 0)) return false;
  if (!g) m_Puntos.assign(uHay ? size_t(nPuntos) : 0, TVector3{0, 0, 0});
  for (TVector3& v : m_Puntos)
    if (!BpV3(g, v, p) || !BpFinito(v)) return false;
  int32_t nTramos = int32_t(m_Tramos.size());
  // One segment takes 24 bytes: two tags and four words.
  if (!BpCuenta(g, nTramos, MAX_PUNTOS_RUTA, 24, p)) return false;
  uHay = m_Tramos.empty() ? 0 : 1;
  if (!BpW(g, uHay, p) || (uHay != 0) != (nTramos > 0)) return false;
  if (!g) m_Tramos.assign(uHay ? size_t(nTramos) : 0, TTramo{});
  for (TTramo& t : m_Tramos) {
    if (!BpEtiqueta(g, "TRAM", p) || !BpW(g, t.iInicio, p) || !BpW(g, t.iFin, p) || !BpW(g, t.fInvLongitud, p) ||
        !BpW(g, t.aRumbo, p) || !BpEtiqueta(g, "TRAM", p))
      return false;
    // PasoRuta and TramoMasCercano index the points with these and do not check them again.
    if (t.iInicio < 0 || t.iFin < 0 || t.iInicio >= int32_t(m_Puntos.size()) || t.iFin >= int32_t(m_Puntos.size()))
      return false;
  }
  if (!BpW(g, m_iTramoActual, p) || !BpW(g, m_fProgresoTramo, p) || !BpV3(g, m_v3PosBanco, p) || !BpV3(g, m_vReservado, p) ||
      !BpW(g, m_fVelRuta, p) || !BpW(g, m_fVelHuida, p) || !BpW(g, m_fVelComiendo, p) || !BpV3(g, m_vVelocidad, p) ||
      !BpW(g, m_aRumbo, p))
    return false;
  // Index 0 is accepted with an empty list, because that is how a shoal without a route is saved.
  if (m_iTramoActual < 0 || (m_iTramoActual > 0 && m_iTramoActual >= int32_t(m_Tramos.size())) ||
      !std::isfinite(m_fProgresoTramo) || !BpFinito(m_v3PosBanco))
    return false;
  // Saving the generator lets the draws go on from where they were; the caller is stored as a
  // reference to a unit.
  if (m_Aleatorio.grabacarga(g, p) != 0 || !BpW(g, m_bRecursos, p) || GrabaCargaBicho(g, &m_pLlamador, p) != 0)
    return false;
  if (!BpW(g, m_nTraza_Indice_Rotacion_Huida, p) || !BpW(g, m_eEstado, p) || !BpW(g, m_iTiempoRestanteComiendo, p) ||
      !BpW(g, m_bYendoAComida, p) || !BpW(g, m_bEnComida, p) || !BpW(g, m_iCuentaReaproximacion, p) ||
      !BpW(g, m_nTiempoIgnorandoBichosEnHuida, p) || !BpW(g, m_iTicksComiendo, p) || !BpW(g, m_eEstadoBanco, p) ||
      !BpV3(g, m_vInicioYendo, p) || !BpV3(g, m_vFinYendo, p) || !BpW(g, m_fLambda_YendoAPosicion, p) ||
      !BpW(g, m_fInvDistancia, p) || !BpW(g, m_fVelYendo, p) || !BpW(g, m_bAceleraSuavementeAlSalir_YendoAPosicion, p) ||
      !BpW(g, m_bDeceleraSuavementeAlLlegar_YendoAPosicion, p) || !BpW(g, m_bCumplido_STB_YENDO_A_POSICION, p) ||
      !BpW(g, m_bAlcanzado, p) || !BpW(g, m_bYendoAPosicion_SuperaParedes, p) || !BpV3(g, m_vObjetivoFinal, p) ||
      !BpW(g, m_bDeceleraGuardado, p) || !BpW(g, m_eEstadoMultipeces, p) || !BpW(g, m_aiReservados[0], p) ||
      !BpW(g, m_aiReservados[1], p) || !BpW(g, m_fFactorEntradaRemolino, p) || !BpW(g, m_fFactorSalidaRemolino, p) ||
      !BpW(g, m_eEstadoVolumen, p) || !BpW(g, m_fVolumenOcupado, p) || !BpW(g, m_fVolumenActual, p))
    return false;
  // The states are tested as ranges, which relies on the declared order of their names: a new
  // state must lie between the two ends tested here.
  const bool bEstados = m_eEstado >= ST_SIGUIENDO_RUTA && m_eEstado <= ST_NULO && m_eEstadoBanco >= STB_INACTIVO &&
                        m_eEstadoBanco <= STB_NULO && m_eEstadoMultipeces >= STM_INACTIVO &&
                        m_eEstadoMultipeces <= STM_NULO && m_eEstadoVolumen >= ST_MOVV_NORMAL &&
                        m_eEstadoVolumen <= ST_MOVV_NULO && m_iTicksComiendo >= 0;
  return bEstados && BpEtiqueta(g, "CBP\0", p);
}

int32_t ComporBancoPeces::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  // Done before the base reads, so an inactive shoal returns below with nothing left from before.
  if (!bGraba) Limpia();
  if (CComportamiento::grabacarga(bGraba, p) != 0) return 1;
  if (!m_bActivo || !m_pBicho) return 0;
  if (!GrabaCargaCuerpo(bGraba, p)) {
    GLOG("ERR: ComporBancoPeces: cuerpo guardado no valido (%s)\n", m_pBicho->m_szToken);
    Libera();
    // Cleared along with the lists, so Run does not work on empty ones.
    m_bRecursos = 0;
    CComportamiento::Desactiva();
    return 1;
  }
  if (!bGraba) {
    m_pBicho->m_eTipoInfoEspecial = kBpInfoBancoPeces;
    m_pBicho->m_pInfoEspecial = nullptr;
    // The drawn models are made again where the loaded multi-fish stand.
    m_Modelos.clear();
    // A model that cannot be made is skipped here and the load still succeeds, while in Liga the
    // same failure refuses the binding.
    for (size_t i = 0; i < m_MultiPez.size(); ++i)
      if (auto pModelo = CreaModelo(i)) m_Modelos.push_back(std::move(pModelo));
  }
  return 0;
}
