#include "Juego/Comportamientos/GestorAnimTanque.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/EfectosEscena.h"
#include "Juego/Armas/EfectosExplosion.h"
#include "Juego/Comportamientos/GestorEstadosVehiculo.h"
#include "Juego/Comportamientos/GestorGiros.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Navegacion/Plano.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr double kPiTanque = 3.14159265358979323846;
constexpr double kRadTanque = kPiTanque / 180.0;
constexpr int32_t kLadoIzq = 0, kLadoDer = 1;

const char* const kHuesosTanqueIzq = "rueda_izq%02d";
const char* const kHuesosTanqueDer = "rueda_drh%02d";
const char* const kHuesosSdkDer = "rueda_dch%02d";

// The mean of the four surfaces through three of a group's four contact points (both of one side
// and one of the other); false when a trio lies in one vertical plane.
bool PlanoGrupoTanque(const TVector3& i1, const TVector3& i2, const TVector3& d1, const TVector3& d2, TPlano& media) {
  const TVector3* trios[4][3] = {{&i1, &i2, &d1}, {&i1, &i2, &d2}, {&d1, &d2, &i1}, {&d1, &d2, &i2}};
  media = TPlano();
  for (const auto& t : trios) {
    if (AlineadosEnPlanta(*t[0], *t[1], *t[2])) return false;
    const TPlano q = PlanoPorTresPuntos(*t[0], *t[1], *t[2]);
    media.a += q.a * 0.25f, media.b += q.b * 0.25f, media.c += q.c * 0.25f;
  }
  return true;
}

int32_t TipoTanqueDeTexto(const char* sz) {
  if (std::strcmp(sz, "TANQUE_PANZER") == 0) return CGestorAnimTanque::TANQUE_PANZER;
  if (std::strcmp(sz, "TANQUE_T18") == 0) return CGestorAnimTanque::TANQUE_T18;
  if (std::strcmp(sz, "TANQUE_SDK") == 0) return CGestorAnimTanque::TANQUE_SDK;
  return -1;
}

}  // namespace

void CGestorAnimTanque::Reset() { *this = CGestorAnimTanque(); }

int32_t CGestorAnimTanque::Init(const CMsb* p) {
  Reset();
  m_bInicializado = 1;
  PrecargaSonido(CodigoFli("EXB2"));
  if (!p) return 0;
  char sz[100] = {};
  p->GetStringDef("TIPO", sz, int32_t(sizeof sz), "DESCONOCIDO");
  m_eTipo = TipoTanqueDeTexto(sz);
  p->GetStringDef("MODO", sz, int32_t(sizeof sz), "DESCONOCIDO");
  if (std::strcmp(sz, "LIBRE") == 0) m_eModo = MODO_LIBRE;
  m_Explosion.Lee(p);
  m_fVolanteVelMin = p->GetFloatDef("VOLANTE_ANGULO_A_VEL_MIN", 0);
  m_fVolanteVelMax = p->GetFloatDef("VOLANTE_ANGULO_A_VEL_MAX", 0);
  m_fVolanteAcel = p->GetFloatDef("VOLANTE_ACELERACION", 0);
  m_fRuedasRadio = p->GetFloatDef("RUEDAS_RADIO", 0);
  m_fAvanceLineal = p->GetFloatDef("RUEDAS_AVANCE_FACTOR_LINEAL", 0);
  m_fAvanceAngular = p->GetFloatDef("RUEDAS_AVANCE_FACTOR_ANGULAR", 0);
  m_fMaxAnguloVelMin = p->GetFloatDef("RUEDAS_MAX_ANGULO_A_VEL_MIN", 0);
  m_fMaxAnguloVelMax = p->GetFloatDef("RUEDAS_MAX_ANGULO_A_VEL_MAX", 0);
  m_Inercial.Lee(p);
  m_fAnchuraIz = p->GetFloatDef("VEHICULO_ANCHURA_IZ", 0);
  m_fAnchuraDer = p->GetFloatDef("VEHICULO_ANCHURA_DER", 0);
  m_fLarguraDetras = p->GetFloatDef("VEHICULO_LARGURA_DETRAS", 0);
  m_fLarguraDelante = p->GetFloatDef("VEHICULO_LARGURA_DELANTE", 0);
  m_Balanceo.Lee(p);
  m_fHolgura = p->GetFloatDef("HOLGURA_RUEDAS_DISPARO", 0);
  m_fMaxDifAltura = p->GetFloatDef("MAX_DIF_ALTURA_RUEDAS", 0);
  m_aPlano[0] = p->GetFloatDef("PLANO0_FACTOR", 0);
  m_aPlano[1] = p->GetFloatDef("PLANO1_FACTOR", 0);
  m_aPlano[2] = p->GetFloatDef("PLANO2_FACTOR", 0);
  m_iEtapa0Retroceso = p->GetIntDef("T_ETAPA0_RETROCESO_CANION", 0);
  m_iEtapa1Retroceso = p->GetIntDef("T_ETAPA1_RETROCESO_CANION", 0);
  m_fMaxRetroceso = p->GetFloatDef("MAX_RETROCESO", 0);
  m_fRetrocesoTanto = p->GetFloatDef("RETROCESO_TANTO_X_UNO_MAX", 0);
  m_nBrazos = p->GetIntDef("NUM_BRAZOS_EXPLOSION_TNK", 0);
  m_fVelBala = p->GetFloatDef("EXPL_VEL_BALA", 0);
  m_bHacerExplosion = p->GetBoolDef("HACER_EXPLOSION", false) ? 1 : 0;
  m_aTapa[0] = p->GetIntDef("T0TAPA", 0);
  m_aTapa[1] = p->GetIntDef("T1TAPA", 0);
  m_aTapa[2] = p->GetIntDef("T2TAPA", 0);
  m_aTapa[3] = p->GetIntDef("T3TAPA", 0);
  m_fMaxTapa = p->GetFloatDef("MAXTAPA", 0);
  return 0;
}

int32_t CGestorAnimTanque::Liga(CBicho* b) {
  // Nothing to animate is a binding that was not made.
  if (!b || !b->m_pAnimador || !b->m_pAnimador->GetCtrlAnim()) return 1;
  m_pBicho = b;
  bool bHay = false;
  m_vHuesoTorreta = b->m_pAnimador->GetPosicionNodo("torreta", &bHay);
  if (!bHay) {
    GLOG("ERR: CGestorAnimTanque::Liga --> El ani actual no tiene Hueso de la torreta\n");
    return 0;
  }
  const char* aFormato[2] = {kHuesosTanqueIzq, m_eTipo == TANQUE_SDK ? kHuesosSdkDer : kHuesosTanqueDer};
  for (int32_t l = 0; l < 2; ++l)
    for (int32_t i = 0; i < NumRuedas(); ++i) {
      char sz[32];
      std::snprintf(sz, sizeof sz, aFormato[l], i + 1);
      m_aRuedas[l][i] = b->m_pAnimador->GetPosicionNodo(sz, &bHay);
      if (!bHay) return 1;
    }
  return 0;
}

void CGestorAnimTanque::LigaConHuesos(CBicho* b, const TVector3& vTorreta, const TVector3* aIzq, const TVector3* aDer) {
  m_pBicho = b;
  m_vHuesoTorreta = vTorreta;
  for (int32_t i = 0; i < NumRuedas(); ++i) m_aRuedas[kLadoIzq][i] = aIzq[i], m_aRuedas[kLadoDer][i] = aDer[i];
}

void CGestorAnimTanque::Desliga() {
  m_pBicho = nullptr;
  m_pTorreta = m_pCanion = nullptr;
}

void CGestorAnimTanque::TomaPosicion() {
  if (m_pBicho) m_Mov.TomaPosicion(*m_pBicho);
}

float CGestorAnimTanque::AnguloTorreta() const { return m_pTorreta ? float(det::radians_from_angle(m_pTorreta->m_aAngulo)) : 0.0f; }
float CGestorAnimTanque::AnguloCanion() const { return m_pCanion ? float(det::radians_from_angle(m_pCanion->m_aAngulo)) : 0.0f; }

// ---- One tick ----

void CGestorAnimTanque::Run() {
  if (!m_bInicializado || !m_pBicho) return;
  m_Mov.Calcula(*m_pBicho, m_eModo == MODO_RAILES);
  if (m_eTipo == TANQUE_SDK) PasoVolante();
  if (m_eTipo == TANQUE_SDK && m_eModo == MODO_LIBRE)
    PasoRuedasSdk();
  else if (m_eTipo >= 0)
    PasoOrugas();
  PasoSuelo();
  m_Inercial.Paso(m_Mov);
  if (m_bDisparando) PasoDisparo();
  if (m_bCanonazo) PasoCanonazo();
  if (m_bAsomado) ColocaAsomado(false);
  CBicho& b = *m_pBicho;
  b.Anim_SetGiroTorreta(AnguloTorreta());
  b.Anim_SetElevacionCanon(AnguloCanion());
  b.Anim_SetRetrocesoCanon(m_fRetroceso);
  ColocaOcupantes();
  PosaModelo();
  if (m_bTapaActiva) PasoTapa();
  if (m_Explosion.bExplotando) m_Explosion.Paso(b, nullptr);
}

void CGestorAnimTanque::PasoOrugas() {
  const TVector2 e = det::heading_vector(m_pBicho->m_aAngulo);
  const float fAvance = (m_Mov.vMovimiento.x * e.x + m_Mov.vMovimiento.y * e.y) * m_fAvanceLineal;
  float c = 0.0f;
  if (m_Mov.aGiro != 0) c = float(det::degrees_from_angle(m_Mov.aGiro)) * m_fAvanceAngular;
  m_aOruga[kLadoIzq] += fAvance + c;
  m_aOruga[kLadoDer] += fAvance - c;
}

void CGestorAnimTanque::PasoVolante() {
  const CHabitaculo* h = m_pBicho->m_pHabitaculo;
  const TPasajeroHabitaculo* pCond = h ? h->GetConductor() : nullptr;
  if (!pCond || !pCond->pBicho) return;
  float t = m_fVolante;
  if (m_Mov.fVelConSigno != 0.0f) {
    if (m_eModo == MODO_RAILES) {
      t = 0.0f;
    } else if (m_Mov.fModulo >= 0.5f) {
      const float d = m_iMarcha == 0 ? m_fVolanteVelMax : m_fVolanteVelMin;
      float c = float(det::degrees_from_angle(det::angle_from_atan2(m_Mov.vMovimiento.y, m_Mov.vMovimiento.x) -
                                              m_pBicho->m_aAngulo));
      if (m_Mov.fVelConSigno < 0.0f) c = c > 90.0f ? 180.0f - c : c < -90.0f ? -180.0f - c : c;
      if (d != 0.0f) t = std::fmin(1.0f, std::fmax(0.0f, (d + c) / (2.0f * d)));
    }
  } else if (!m_bRampaVolante) {
    t = 0.5f;
  } else {
    t = m_fObjetivoVolante;
  }
  if (std::fabs(t - m_fVolante) > m_fVolanteAcel) {
    m_bRampaVolante = 1;
    m_fPasoVolante = t > m_fVolante ? m_fVolanteAcel : -m_fVolanteAcel;
    m_fObjetivoVolante = t;
  } else {
    m_fVolante = t;
    m_bRampaVolante = 0;
  }
  if (!m_bRampaVolante) return;
  m_fVolante += m_fPasoVolante;
  if ((m_fPasoVolante > 0 && m_fVolante >= m_fObjetivoVolante) || (m_fPasoVolante <= 0 && m_fVolante <= m_fObjetivoVolante)) {
    m_fVolante = m_fObjetivoVolante;
    m_bRampaVolante = 0;
  }
}

void CGestorAnimTanque::PasoRuedasSdk() {
  const float m = m_iMarcha == 0 ? m_fMaxAnguloVelMin : m_fMaxAnguloVelMax;
  m_fGiroDelantera = (m_fVolante - 0.5f) * 2.0f * -m;
  // Without a wheel radius the wheels do not roll.
  if (m_fRuedasRadio == 0.0f) return;
  const float k = m_iMarcha == 0 ? 0.8f : 0.34f;
  const double r = double(m_Mov.fModulo / m_fRuedasRadio) * (1.0 - std::fabs(m_fVolante - 0.5f) * 2.0 * k);
  uint32_t aPaso = det::wrap_angle(r * 2147483648.0 / kPiTanque);
  const uint32_t aMov = det::angle_from_atan2(m_Mov.vMovimiento.y, m_Mov.vMovimiento.x);
  if (GestorGiros::DiferenciaAbsoluta(aMov, m_pBicho->m_aAngulo) > 0x40000000u) aPaso = 0u - aPaso;
  for (auto& lado : m_aGiroRuedas)
    for (uint32_t& a : lado) a += aPaso;
}

void CGestorAnimTanque::PasoSuelo() {
  if (m_eTipo < 0) return;
  const CBicho& b = *m_pBicho;
  const TVector3& p = b.m_Pos.vPos;
  float c, s;
  det::cos_sin_float(b.m_aAngulo, c, s);
  const int32_t n = NumRuedas();
  TVector3 contacto[2][RUEDAS];
  float suelo[2][RUEDAS];
  const float m = m_fRuedasRadio * 0.5f;
  for (int32_t l = 0; l < 2; ++l)
    for (int32_t i = 0; i < n; ++i) {
      const TVector3& h = m_aRuedas[l][i];
      float fSuma = 0;
      for (float d : {-m, m}) {
        const float lx = h.x + d, ly = h.y;
        fSuma += AlturaSueloVehiculo(b, p.x + lx * c - ly * s, p.y + lx * s + ly * c);
      }
      suelo[l][i] = fSuma * 0.5f;
      contacto[l][i] = {h.x + p.x, h.y + p.y, suelo[l][i]};
    }
  // The groups of wheels counted from the front: kinds 0 and 1 pair 3-4, 2-5, 1-6; the half-track
  // 2-3 and 1-4.
  static constexpr int32_t kGrupos6[3][2] = {{2, 3}, {1, 4}, {0, 5}};
  static constexpr int32_t kGrupos4[2][2] = {{1, 2}, {0, 3}};
  const int32_t nGrupos = n == RUEDAS ? 3 : 2;
  TPlano g[3];
  for (int32_t k = 0; k < nGrupos; ++k) {
    const int32_t* r = n == RUEDAS ? kGrupos6[k] : kGrupos4[k];
    if (!PlanoGrupoTanque(contacto[kLadoIzq][r[0]], contacto[kLadoIzq][r[1]], contacto[kLadoDer][r[0]], contacto[kLadoDer][r[1]], g[k]))
      return;  // the bones give no ground fit: the hull keeps its last one
  }
  TPlano f;
  if (n == RUEDAS) {
    const float w[3] = {m_aPlano[0], 2.0f * m_aPlano[1], m_aPlano[2]};
    for (int32_t k = 0; k < 3; ++k) f.a += w[k] * g[k].a / 4, f.b += w[k] * g[k].b / 4, f.c += w[k] * g[k].c / 4;
  } else {
    for (int32_t k = 0; k < 2; ++k)
      f.a += m_aPlano[k] * g[k].a / 2, f.b += m_aPlano[k] * g[k].b / 2, f.c += m_aPlano[k] * g[k].c / 2;
  }
  const double nrm = std::sqrt(double(f.a) * f.a + double(f.b) * f.b + 1.0);
  m_fTerrenoLong = float(det::asin(f.a / nrm) / kRadTanque);
  m_fTerrenoTrans = float(-det::asin(f.b / nrm) / kRadTanque);
  for (int32_t l = 0; l < 2; ++l)
    for (int32_t i = 0; i < n; ++i) {
      const TVector3& q = contacto[l][i];
      const float L = f.a * q.x + f.b * q.y + m_fRuedasRadio + f.c;
      float M = suelo[l][i];
      if (L - M > m_fMaxDifAltura) M = L - m_fMaxDifAltura;
      m_aAlturas[l][i] = M - p.z;
    }
  m_fAlturaCasco = f.a * p.x + f.b * p.y + f.c - p.z;
}

void CGestorAnimTanque::PosaModelo() {
  CBicho& b = *m_pBicho;
  b.Anim_SetAvanceOrugaDer(m_aOruga[kLadoDer]);
  b.Anim_SetAvanceOrugaIzq(m_aOruga[kLadoIzq]);
  const float fCabeceo = m_fTerrenoLong + m_Inercial.fLong + m_Inercial.fLongDefecto + m_Balanceo.fCabeceo;
  const float fBalanceo = m_fTerrenoTrans + m_Inercial.fTrans + m_Inercial.fTransDefecto + m_Balanceo.fBalanceo;
  b.Anim_SetSuspension(int32_t(det::angle_from_degrees(fCabeceo)), int32_t(det::angle_from_degrees(fBalanceo)));
  b.Anim_SetElevacion(m_fAlturaCasco + m_Balanceo.fAltura);
  const double tp = det::tan(double(m_Balanceo.fCabeceo) * kRadTanque), tr = det::tan(double(m_Balanceo.fBalanceo) * kRadTanque);
  const bool bPuedeLevantar = !m_bDisparando || m_Balanceo.iContador < m_Balanceo.aEtapa[1];
  for (int32_t l = 0; l < 2; ++l)
    for (int32_t i = 0; i < NumRuedas(); ++i) {
      const TVector3& h = m_aRuedas[l][i];
      const float f = float((tp * h.x - tr * h.y) / 2.0);
      float fAltura = m_aAlturas[l][i];
      if (f >= 0 && bPuedeLevantar && f + m_Balanceo.fAltura >= m_fHolgura)
        fAltura += f + m_Balanceo.fAltura - m_fHolgura;
      if (l == kLadoIzq)
        b.Anim_SetAlturaRuedaIzq(i, fAltura);
      else
        b.Anim_SetAlturaRuedaDer(i, fAltura);
    }
  if (m_eTipo == TANQUE_SDK) {
    b.Anim_SetDireccion(int32_t(det::angle_from_degrees(m_fGiroDelantera)));
    b.Anim_SetDireccion2(int32_t(det::angle_from_degrees(-m_fGiroDelantera)));
    b.Anim_SetGiroTodasRuedas(int32_t(m_aGiroRuedas[kLadoIzq][0]));
  }
}

// ---- Firing and hits ----

TVector3 CGestorAnimTanque::PuntoBoca(uint32_t aA, uint32_t aE) const {
  const double A = det::radians_from_angle(aA), E = det::radians_from_angle(aE);
  const double ca = det::cos(A), sa = det::sin(A);
  const double bx = 50.160557 * ca - 2.624294 * sa, by = 50.160557 * sa + 2.624294 * ca;
  const TVector3& u = m_pBicho ? m_pBicho->m_Pos.vPos : TVector3{0, 0, 0};
  const double x0 = u.x + 1.4201086 + bx, y0 = u.y + 0.37094453 + by, z0 = u.z + 62.246704;
  const double g = 1.0 / std::sqrt(bx * bx + by * by + 65.518364);
  const double f = 61.186462 * det::cos(E);
  return {float(x0 + f * bx * g), float(y0 + f * by * g), float(z0 + 61.186462 * det::sin(E) + f * g * 8.094341)};
}

void CGestorAnimTanque::Dispara(const TVector3& vPunto, CSector* /*pSector*/) {
  if (!m_pBicho) return;
  CBicho& b = *m_pBicho;
  m_Balanceo.iContador = 0;
  m_Balanceo.fCabeceo = m_Balanceo.fBalanceo = m_Balanceo.fAltura = 0;
  m_bDisparando = 1;
  // The hull rocks away from the cannon.
  const uint32_t aTorreta = m_pTorreta ? m_pTorreta->m_aAngulo : 0;
  const double t = det::radians_from_angle(aTorreta + 0x80000000u);
  m_Balanceo.fDirLong = float(-det::cos(m_Inercial.fLong * kRadTanque) * det::cos(t));
  m_Balanceo.fDirTrans = float(det::cos(m_Inercial.fTrans * kRadTanque) * det::sin(t));
  m_Balanceo.Factores();
  m_fFactorRetroceso = FactorEtapa(m_fRetrocesoTanto, m_iEtapa0Retroceso);
  const int32_t iVuelta = m_iEtapa1Retroceso - m_iEtapa0Retroceso;
  m_fPendienteRetroceso = iVuelta > 0 ? -m_fMaxRetroceso * m_fRetrocesoTanto / float(iVuelta) : 0.0f;
  const uint32_t aA = aTorreta + b.m_aAngulo, aE = m_pCanion ? m_pCanion->m_aAngulo : 0;
  if (g_pMundo) {
    if (GEFondo3D* pEscena = g_pMundo->GetFondo(b.m_iEscenario)) {
      auto p = std::make_unique<GEEfectoRayos>();
      if (p->Crea(pEscena, PuntoBoca(aA, aE), int32_t(aA), int32_t(aE)) == 0 && g_pMundo->MeteParticula(p.get()) == 0)
        p.release();
    }
  }
  const double dx = double(vPunto.x) - b.m_Pos.vPos.x, dy = double(vPunto.y) - b.m_Pos.vPos.y,
               dz = double(vPunto.z) - b.m_Pos.vPos.z;
  const double fDist = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Without a shell speed the shell lands at once.
  m_iTicksVuelo = m_fVelBala > 0.0f ? det::to_int32(std::floor(fDist / m_fVelBala + 0.5)) : 0;
  m_bImpactoHecho = 0;
  const double h = std::sqrt(dx * dx + dy * dy);
  TVector3 v = vPunto;
  if (h > 0) v.x -= float(0.5 * dx / h), v.y -= float(0.5 * dy / h);
  CSector* s = b.m_Pos.pSector;
  CSector* d = s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(vPunto, v.x, v.y, vPunto.z, s) : nullptr;
  if (!d) {
    GLOG("ERR: No he podido disparar a la posici\xf3n %.4f/%.4f/%.4f, porque el punto real de disparo %.4f/%.4f/%.4f "
         "no se encuentra en ning\xfan sector\n",
         double(vPunto.x), double(vPunto.y), double(vPunto.z), double(v.x), double(v.y), double(v.z));
    m_bDisparando = 0;
    m_bImpactoHecho = 1;
    return;
  }
  v.z = d->GetAltura(v.x, v.y);
  m_vPuntoImpacto = v;
  m_pSectorImpacto = d;
}

void CGestorAnimTanque::Impacto() {
  CBicho& b = *m_pBicho;
  m_bImpactoHecho = 1;
  if (m_bHacerExplosion) CreaEfectosExplosion(m_vPuntoImpacto, m_pSectorImpacto, 5);
  if (g_pMundo) g_pMundo->CreaExplosion(m_vPuntoImpacto, m_pSectorImpacto, 6, &b);
  EmiteSonidoLogico(CodigoFli("PING"), m_vPuntoImpacto, m_pSectorImpacto, &b);
  TocaSonido(CodigoFli("EXB2"), m_vPuntoImpacto, b.m_iEscenario, b.m_szToken, 0.75f);
}

void CGestorAnimTanque::PasoDisparo() {
  const int32_t n = m_Balanceo.iContador;
  const bool bRoca = m_Balanceo.Angulos();
  if (n < m_iEtapa0Retroceso)
    m_fRetroceso = float((1.0 - 1.0 / det::pow(m_fFactorRetroceso, n)) * m_fMaxRetroceso);
  else if (n < m_iEtapa1Retroceso)
    m_fRetroceso = float(n - m_iEtapa0Retroceso) * m_fPendienteRetroceso + m_fRetrocesoTanto * m_fMaxRetroceso;
  else
    m_fRetroceso = 0;
  m_Balanceo.Altura(m_fAnchuraIz, m_fAnchuraDer, m_fLarguraDetras, m_fLarguraDelante);
  if (n >= m_iTicksVuelo && !m_bImpactoHecho) Impacto();
  ++m_Balanceo.iContador;
  // A shell still in flight keeps the sequence going after the rock is over.
  if (!bRoca && m_bImpactoHecho) m_bDisparando = 0;
}

void CGestorAnimTanque::RecibeCanonazo(const TVector3& vOrigen) {
  if (!m_pBicho) return;
  m_Balanceo.Canonazo(*m_pBicho, vOrigen);
  m_bCanonazo = 1;
}

void CGestorAnimTanque::PasoCanonazo() {
  m_Balanceo.Angulos();
  m_Balanceo.Altura(m_fAnchuraIz, m_fAnchuraDer, m_fLarguraDetras, m_fLarguraDelante);
  m_Balanceo.iContador += m_Balanceo.iContador < m_Balanceo.aEtapa[0] ? 2 : 1;
  if (m_Balanceo.iContador > m_Balanceo.aEtapa[2]) {
    m_bCanonazo = 0;
    m_Balanceo.fCabeceo = m_Balanceo.fBalanceo = m_Balanceo.fAltura = 0;
  }
}

void CGestorAnimTanque::IniciaDestruccion() {
  if (m_pBicho) m_Explosion.Inicia(*m_pBicho);
}

// ---- Hatch and passengers ----

void CGestorAnimTanque::AbreTapa(bool /*bConductor*/, bool bAnimado) {
  if (!bAnimado) return;
  m_bTapaActiva = 1;
  m_iContadorTapa = 0;
}

void CGestorAnimTanque::PasoTapa() {
  const int32_t n = m_iContadorTapa++;
  const int32_t* t = m_aTapa;
  float f = 0.0f;
  if (n < t[0])
    f = 0.0f;
  else if (n < t[1])
    f = t[1] > t[0] ? -m_fMaxTapa * float(n - t[0]) / float(t[1] - t[0]) : -m_fMaxTapa;
  else if (n < t[2])
    f = -m_fMaxTapa;
  else if (n < t[3])
    f = -(m_fMaxTapa - m_fMaxTapa * float(n - t[2]) / float(t[3] - t[2]));
  m_fPosTapa = f;
  if (m_pBicho) m_pBicho->Anim_SetAperturaTrampilla(f);
  if (m_iContadorTapa > t[3]) m_bTapaActiva = 0;
}

void CGestorAnimTanque::Asoma(TPasajeroHabitaculo* e) {
  if (!m_pBicho || m_bAsomado || !e || !e->pBicho || !e->pAsiento) return;
  m_pAsomado = e->pBicho;
  m_pEntradaAsomado = e;
  m_pAsomado->SetVisible(true);
  m_pAsomado->Anim_EnganchaA(m_pBicho);
  e->pAsiento->bExteriorOcupado = 1;
  ColocaAsomado(true);
  if (g_pMundo) g_pMundo->MeteBichoEnListas(m_pAsomado, FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC);
  m_pAsomado->ActivaVista(true);
  m_pAsomado->ActivaOido(true);
  m_pAsomado->m_eEstadoFisico = FST_EN_EXTERIOR_HABITACULO;
  m_bAsomado = 1;
}

void CGestorAnimTanque::ColocaAsomado(bool bTodo) {
  CBicho* u = m_pAsomado;
  const TPlazaHabitaculo* a = m_pEntradaAsomado ? m_pEntradaAsomado->pAsiento : nullptr;
  if (!u || !a) return;
  const CBicho& t = *m_pBicho;
  const uint32_t aTorreta = m_pTorreta ? m_pTorreta->m_aAngulo : 0;
  TVector3 v;
  uint32_t ang = 0;
  CSector* s = nullptr;
  if (a->bExteriorOcupado) {
    // The outside point turned with the turret about its bone, then with the hull.
    float ct, st, ch, sh;
    det::cos_sin_float(aTorreta, ct, st);
    det::cos_sin_float(t.m_aAngulo, ch, sh);
    const float rx = a->vXYZFuera.x - m_vHuesoTorreta.x, ry = a->vXYZFuera.y - m_vHuesoTorreta.y;
    const float lx = m_vHuesoTorreta.x + rx * ct - ry * st, ly = m_vHuesoTorreta.y + rx * st + ry * ct;
    v = {t.m_Pos.vPos.x + lx * ch - ly * sh, t.m_Pos.vPos.y + lx * sh + ly * ch, t.m_Pos.vPos.z + a->vXYZFuera.z};
    ang = aTorreta + t.m_aAngulo + a->aAnguloFuera;
    CSector* p = t.m_Pos.pSector;
    s = p && p->m_pMapa ? p->m_pMapa->BuscaSectorDesde(t.m_Pos.vPos, v.x, v.y, v.z, p) : nullptr;
  } else {
    PosMundoDesdeOffsetLocal(a->vXYZDentro, a->aAnguloDentro, t.m_Pos.vPos, nullptr, t.m_aAngulo, &v, &ang);
  }
  u->m_Pos.vPos = v;
  if (s || !a->bExteriorOcupado) u->m_Pos.pSector = s;
  if (bTodo || !u->m_pMotor || !u->m_pMotor->TengoIniciativaMovimiento()) u->m_aAngulo = ang;
  u->m_uFlagsBicho |= FL_BICHO_MOVIDO;
  u->Anim_FijaAnguloVisual(int32_t(u->m_aAngulo));
  u->Anim_FijaPosicionVisual(v.x, v.y, v.z);
}

void CGestorAnimTanque::Esconde() {
  CBicho* u = m_pAsomado;
  if (!u) return;
  TPlazaHabitaculo* a = m_pEntradaAsomado ? m_pEntradaAsomado->pAsiento : nullptr;
  u->Anim_Desengancha();
  u->Anim_LiberaAnguloVisual();
  u->Anim_LiberaPosicionVisual();
  if (a) a->bExteriorOcupado = 0;
  u->SetVisible(a && a->bPintable);
  u->ActivaVista(false);
  u->ActivaOido(false);
  u->m_eEstadoFisico = FST_ENHABITACULO;
  if (u->m_pMotor) u->m_pMotor->Para();
  if (g_pMundo) g_pMundo->SacaBichoDeListas(u, FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC);
  if (a && m_pBicho) {
    PosMundoDesdeOffsetLocal(a->vXYZDentro, a->aAnguloDentro, m_pBicho->m_Pos.vPos, nullptr, m_pBicho->m_aAngulo,
                             &u->m_Pos.vPos, &u->m_aAngulo);
    u->m_uFlagsBicho |= FL_BICHO_MOVIDO;
  }
  m_pAsomado = nullptr;
  m_pEntradaAsomado = nullptr;
  m_bAsomado = 0;
}

void CGestorAnimTanque::BuscaAsomado() {
  m_pEntradaAsomado = nullptr;
  if (m_pAsomado && m_pBicho && m_pBicho->m_pHabitaculo)
    m_pEntradaAsomado = m_pBicho->m_pHabitaculo->BuscaPasajero(m_pAsomado);
}

void CGestorAnimTanque::ColocaOcupantes() {
  const CHabitaculo* h = m_pBicho->m_pHabitaculo;
  if (!h) return;
  const CBicho& t = *m_pBicho;
  const CLista<TPasajeroHabitaculo*>& l = h->GetPasajeros();
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    const TPasajeroHabitaculo& p = *n->m_Elemento;
    if (!p.pBicho || p.uEstado || !p.pAsiento || p.pBicho == m_pAsomado) continue;
    PosMundoDesdeOffsetLocal(p.pAsiento->vXYZDentro, p.pAsiento->aAnguloDentro, t.m_Pos.vPos, nullptr, t.m_aAngulo,
                             &p.pBicho->m_Pos.vPos, &p.pBicho->m_aAngulo);
    p.pBicho->m_uFlagsBicho |= FL_BICHO_MOVIDO;
  }
}

bool CGestorAnimTanque::EstaQuieto() const {
  const bool bGira = (m_pTorreta && m_pTorreta->m_eEstado != GestorGiros::ST_PARADO) ||
                     (m_pCanion && m_pCanion->m_eEstado != GestorGiros::ST_PARADO);
  return !m_Explosion.bExplotando && !m_Inercial.EnRampa() && !m_bDisparando && !m_bCanonazo && !bGira;
}

// ---- Panel and saved game ----

void CGestorAnimTanque::DebugInfo(DebugTraceList* pTraza) const {
  if (!pTraza) return;
  const TPlazaHabitaculo* a = m_pEntradaAsomado ? m_pEntradaAsomado->pAsiento : nullptr;
  const CBicho* u = m_pAsomado;
  char sz[600];
  std::snprintf(sz, sizeof sz,
                "Counter Tapa:  %dPos tapa:      %.3f (%s)\nAvance cadenas (Iz/Der):  %.3f, %.3f\nCopiloto: %s "
                "(Asomado = %s, Pos/Ang fuera = %.3f,%.3f,%.3f / %.3f)\n",
                m_iContadorTapa, double(m_fPosTapa), m_bTapaActiva ? "ACTIVO" : "NO ACTIVO", double(m_aOruga[kLadoIzq]),
                double(m_aOruga[kLadoDer]), u ? u->m_szToken : "NULL", a ? (a->bExteriorOcupado ? "SI" : "NO") : "????",
                u ? double(u->m_Pos.vPos.x) : -1.0, u ? double(u->m_Pos.vPos.y) : -1.0,
                u ? double(u->m_Pos.vPos.z) : -1.0, u ? det::degrees_from_angle(u->m_aAngulo) : -1.0);
  pTraza->AddEntry("GESTOR ANIM TANQUE: ", "GENERAL", sz);
}

bool CGestorAnimTanque::Campos(bool g, CStreamGrabacarga* s) {
  uint8_t img[TAM_BLOQUE_1] = {};
  auto V = [](CBloqueCrudo& b, size_t o, TVector3& v) { b.F32(o, v.x), b.F32(o + 4, v.y), b.F32(o + 8, v.z); };
  const int32_t r = GrabaCargaBloque(g, img, s, [&](CBloqueCrudo& b) {
    b.I32(0, m_eModo), b.I32(4, m_Explosion.iEtapa), b.I32(8, m_eTipo);
    b.Byte(12, m_bDisparando), b.Byte(13, m_bCanonazo), b.Byte(14, m_Explosion.bExplotando);
    b.I32(16, m_iMarcha);
    float* f5[] = {&m_fRuedasRadio, &m_fAvanceLineal, &m_fAvanceAngular, &m_fMaxAnguloVelMin, &m_fMaxAnguloVelMax};
    for (size_t i = 0; i < 5; ++i) b.F32(20 + 4 * i, *f5[i]);
    for (size_t l = 0; l < 2; ++l)
      for (size_t i = 0; i < RUEDAS; ++i) V(b, 40 + 72 * l + 12 * i, m_aRuedas[l][i]), b.F32(184 + 24 * l + 4 * i, m_aAlturas[l][i]);
    b.Bytes(232, m_aSinUso, sizeof m_aSinUso);
    b.F32(280, m_fGiroDelantera), b.F32(284, m_fVolanteVelMin), b.F32(288, m_fVolanteVelMax), b.F32(292, m_fVolanteAcel);
    b.Byte(296, m_bRampaVolante), b.F32(300, m_fPasoVolante), b.F32(304, m_fObjetivoVolante);
    m_Inercial.Campos(b, 308);
    b.F32(368, m_fTerrenoLong), b.F32(372, m_fTerrenoTrans), b.F32(376, m_fAlturaCasco), b.I32(380, m_iPalabraSinUso);
    b.F32(384, m_aPlano[0]), b.F32(388, m_aPlano[1]), b.F32(392, m_aPlano[2]), b.F32(396, m_fMaxDifAltura);
    b.F32(400, m_fAnchuraIz), b.F32(404, m_fAnchuraDer), b.F32(408, m_fLarguraDetras), b.F32(412, m_fLarguraDelante);
    b.F32(416, m_fVolante);
    for (size_t l = 0; l < 2; ++l)
      for (size_t i = 0; i < RUEDAS; ++i) b.U32(420 + 24 * l + 4 * i, m_aGiroRuedas[l][i]);
    b.F32(468, m_aOruga[kLadoIzq]), b.F32(472, m_aOruga[kLadoDer]);
    m_Balanceo.Campos(b, 476);
    b.F32(564, m_fHolgura);
    b.I32(568, m_iEtapa0Retroceso), b.I32(572, m_iEtapa1Retroceso), b.F32(576, m_fMaxRetroceso),
        b.F32(580, m_fRetrocesoTanto);
    b.F32(584, m_fRetroceso), b.F32(588, m_fFactorRetroceso), b.F32(592, m_fPendienteRetroceso);
    b.I32(596, m_nBrazos), b.F32(600, m_fVelBala), b.I32(604, m_iTicksVuelo);
    b.Byte(608, m_bImpactoHecho), b.Byte(609, m_bHacerExplosion);
    V(b, 612, m_vPuntoImpacto);
    for (size_t i = 0; i < 4; ++i) b.I32(624 + 4 * i, m_aTapa[i]);
    b.F32(640, m_fMaxTapa), b.Byte(644, m_bTapaActiva), b.I32(648, m_iContadorTapa), b.F32(652, m_fPosTapa);
    V(b, 656, m_vHuesoTorreta);
    b.Byte(668, m_bAsomado);
    m_Mov.Campos(b, 672);
  });
  if (r != 0) return false;
  if (g) return true;
  // Modes, kinds and stages out of their ranges refuse the record.
  return (m_eModo == MODO_RAILES || m_eModo == MODO_LIBRE) && m_eTipo >= -1 && m_eTipo <= TANQUE_SDK &&
         (m_Explosion.iEtapa == 0 || m_Explosion.iEtapa == 1) && std::isfinite(m_fVolante);
}

int32_t CGestorAnimTanque::grabacarga(bool bGraba, CStreamGrabacarga* s) {
  if (!bGraba) Reset();
  CCampoGrabacarga c(bGraba, s);
  c.Byte(m_bInicializado);
  if (!c.Bien()) return m_bInicializado = 0, 1;
  if (!m_bInicializado) return 0;
  auto falla = [&] {
    m_bInicializado = 0;
    return 1;
  };
  c.Etiqueta("GEST", false);
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pBicho, s) != 0 || !Campos(bGraba, s)) return falla();
  if (GrabaCargaSector(bGraba, &m_pSectorImpacto, s) != 0 || GrabaCargaBicho(bGraba, &m_pAsomado, s) != 0)
    return falla();
  if (m_Explosion.GrabaCarga(bGraba, s) != 0) return falla();
  c.Etiqueta("GEST", false);
  if (!c.Bien()) return falla();
  // A leaning-out flag with nobody leaning out (or the other way round) refuses the record.
  if (!bGraba && (m_bAsomado != 0) != (m_pAsomado != nullptr)) return falla();
  return 0;
}
