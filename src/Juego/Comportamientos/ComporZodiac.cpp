/*
 * Adapts the truck's behaviour to an inflatable boat that can also be carried as an item. Movement
 * orders come through Conduce, with a destination, or Teclas, with the held keys; both choose a
 * gear in m_iMarcha, drive the motor and move m_Estados on, and Para ends the run. Container and
 * passenger messages keep the cabin's entry permission and the pick-up flag in step with what
 * happens to the boat. The points read by LeeClavesPropias place the splashes of a wake that
 * PasoEstela creates, moves and discards according to speed.
 */
#include "Juego/Comportamientos/ComporZodiac.h"

#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Animacion/GrupoEfectos.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/DestinoPiloto.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/CampoGrabacarga.h"

namespace {

using E = GestorEstadosVehiculo;

// Relies on the moving states being consecutive in the enum, from ST_MOVIENDOSE to
// ST_MOVIENDOSE_SUPER_RAPIDO.
bool EnMarcha(int32_t e) { return e >= E::ST_MOVIENDOSE && e <= E::ST_MOVIENDOSE_SUPER_RAPIDO; }

// Returns -1 when the key is absent and 0 when its list is empty, a difference the vector alone
// cannot show. A missing entry still adds (0, 0, 0), so the result equals the vector's size.
int32_t LeePuntos(const CMsb* p, const char* szClave, std::vector<TVector3>& v) {
  v.clear();
  const CMsb* l = p->GetTagged(szClave);
  if (!l) return -1;
  for (int32_t i = 0; i < l->GetNumIndexed(); ++i) {
    TVector3 w{0, 0, 0};
    if (const CMsb* e = l->GetIndexed(i)) e->ToVector3(w);
    v.push_back(w);
  }
  return int32_t(v.size());
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// CGrupoEfectos, and the unique_ptr needs the complete type to delete it.
CComporZodiac::CComporZodiac() = default;
CComporZodiac::~CComporZodiac() = default;

void CComporZodiac::Desactiva() {
  m_pEstela.reset();
  CComporCamion::Desactiva();
}

void CComporZodiac::LeeClavesPropias(const CMsb* p) {
  m_iTicksPeticion = p->GetIntDef("TICKS_PETICION_LARGA_A_CORTA", 0);
  m_bEstropeado = p->GetBoolDef("ESTROPEADO", false) ? 1 : 0;
  // The key is negative and the record positive, hence the inversion: without the key the boat can
  // be picked up.
  m_Info.SetCogible(!p->GetBoolDef("NO_COGIBLE", false));
  m_nPuntosI = LeePuntos(p, "POSICIONES_PARTICULAS_L", m_PuntosI);
  m_nPuntosD = LeePuntos(p, "POSICIONES_PARTICULAS_R", m_PuntosD);
}

int32_t CComporZodiac::Liga(CBicho* pBicho) {
  // Calls CComportamiento directly and not the truck's Liga, so all the binding the boat needs has
  // to be done in this method.
  if (CComportamiento::Liga(pBicho) != 0 || !m_pBicho) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_VEHICULO, &m_Info);
  m_pBicho->m_iTipoTraza = 2;
  m_pBicho->m_iTipoTrazaAux = SubtipoTraza();
  m_Info.SetPropietario(m_pBicho);
  m_pBicho->m_uFlagsUsable |= FU_COND_AGUA;
  m_pBicho->m_uFlagsCogible |= FC_ZODIAK;
  return LigaGestores(true);
}

void CComporZodiac::Desliga() {
  // The unit was given a pointer to m_Info, so it is withdrawn before the base unbinds the unit.
  if (m_pBicho) PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
  CComportamiento::Desliga();
  if (m_pImpactos) m_pImpactos->QuitaBicho();
  if (m_pPasajeros) m_pPasajeros->Desliga();
  m_Estados.Desliga();
}

void CComporZodiac::ActualizaCogible() {
  // A boat without a cabin counts as empty and stays available for pick-up.
  const CHabitaculo* h = m_pBicho->m_pHabitaculo;
  if (h && h->GetNumPasajeros() > 0)
    m_pBicho->m_uFlagsCogible &= ~FC_ZODIAK;
  else
    m_pBicho->m_uFlagsCogible |= FC_ZODIAK;
}

void CComporZodiac::HabitaculoUsable(bool b) {
  if (CHabitaculo* h = m_pBicho->m_pHabitaculo) h->SetPermiteEntrar(b);
}

void CComporZodiac::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_bConfigurado || !m_pBicho) return;
  switch (iMensaje) {
    // Start and stop orders are swallowed here so that they do not reach the truck's handling.
    case MSG_PILOTO_ARRANCAR:
    case MSG_PILOTO_APAGAR: return;
    case MSG_PASAJERO_RECIENENTRADO:
    case MSG_PASAJERO_RECIENENTRADO_POST_CARGA:
    case MSG_PASAJERO_RECIENENTRADO_POST_INIT:
    case MSG_PASAJERO_RECIENSALIDO:
      // The base handles the passenger first, and the pick-up flag is then worked out from the
      // cabin's count.
      CComporCamion::RecibeMensaje(iMensaje, iParam);
      ActualizaCogible();
      return;
    case MSG_SALIDA_DE_CONTENEDOR:
      m_Estados.SetEstado(E::ST_INFLANDO);
      ActualizaCogible();
      HabitaculoUsable(true);
      return;
    case MSG_ENTRADA_EN_CONTENEDOR:
      // An inactive boat is left as it is; deflating applies to the other states.
      if (m_Estados.GetEstado() != E::ST_INACTIVO) m_Estados.SetEstado(E::ST_DESINFLANDO);
      ActualizaCogible();
      HabitaculoUsable(false);
      return;
    // Closes the cabin as soon as somebody starts picking the boat up, so nobody boards meanwhile.
    case MSG_TE_ESTOY_COGIENDO: HabitaculoUsable(false); return;
    default: CComporCamion::RecibeMensaje(iMensaje, iParam); return;
  }
}

void CComporZodiac::AlPararse(bool /*bEraAtras*/) {
  // The direction it was moving in does not matter: the driver returns to the seat's own inside
  // animation.
  const TPasajeroHabitaculo* p = HayConductor() ? m_pBicho->m_pHabitaculo->GetConductor() : nullptr;
  if (p && p->pAsiento) ConductorJuega(p->pAsiento->iAnimDentro);
}

void CComporZodiac::Para() {
  // The motor is stopped even when the state is not a moving one; the rest applies only to a boat
  // under way.
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->Para();
  if (!EnMarcha(m_Estados.GetEstado())) return;
  m_iMarcha = 0;
  // Without a driver this method leaves the state alone and clears only the gear and the reverse
  // mark.
  if (HayConductor()) {
    m_Estados.SetEstado(E::ST_RALENTI);
    AlPararse(false);
  }
  m_bMarchaAtras = 0;
}

void CComporZodiac::Conduce(const TDestinoPiloto& d) {
  // No drive order is taken while somebody is still getting in or out.
  if (m_pPasajeros && !m_pPasajeros->NadieEnTransito()) return;
  // Gears are 0 normal, 1 fast and 2 very fast; anything else, such as 7, becomes 0.
  m_iMarcha = d.iTipoVelocidad >= 0 && d.iTipoVelocidad <= 2 ? d.iTipoVelocidad : 0;
  const float fVel = m_iMarcha == 0 ? m_fVelNormal : m_iMarcha == 1 ? m_fVelRapida : m_fVelSuperRapida;
  Motor* m = m_pBicho->m_pMotor;
  if (m) m->GotoVelocidad(d.vDestino, fVel, m_iMarcha != 0 ? 1 : 0);
  // A boat already under way only gets the new target and speed. From rest, gears 1 and 2 both
  // enter ST_MOVIENDOSE_RAPIDO.
  if (EnMarcha(m_Estados.GetEstado())) return;
  ConductorJuega(m && m->GetVelocidad() < 0.0f ? SecuenciaAtras() : SecuenciaDelante());
  m_Estados.SetEstado(m_iMarcha == 0 ? E::ST_MOVIENDOSE : E::ST_MOVIENDOSE_RAPIDO);
}

void CComporZodiac::Teclas(const uint8_t* k) {
  // Packs the held keys for the motor: 1 ahead, 2 back, 4 and 8 the two turns, with 0x40 added
  // below for a fast gear. Ahead with TECLA_GIRO_A and TECLA_RAPIDA gives 0x45. A speed key alone
  // leaves 0 and does nothing.
  uint8_t w = uint8_t((k[TECLA_GIRO_A] ? 4 : 0) | (k[TECLA_GIRO_B] ? 8 : 0) | (k[TECLA_ADELANTE] ? 1 : 0) |
                      (k[TECLA_ATRAS] ? 2 : 0));
  if (!w) return;
  if ((m_pPasajeros && !m_pPasajeros->NadieEnTransito()) || m_Estados.GetEstado() == E::ST_APAGANDO) return;
  m_iMarcha = k[TECLA_RAPIDA] ? 1 : k[TECLA_SUPER_RAPIDA] ? 2 : 0;
  // Opposite keys cancel out: both together ask for no change of state, though their bits still
  // reach the motor.
  const bool bAvance = (k[TECLA_ATRAS] != 0) != (k[TECLA_ADELANTE] != 0);
  const bool bGiro = (k[TECLA_GIRO_A] != 0) != (k[TECLA_GIRO_B] != 0);
  if (bAvance || bGiro) {
    const int32_t e = m_Estados.GetEstado();
    // The direction is chosen only when setting off, and back wins over ahead. A turn alone also
    // needs one: TECLA_GIRO_A counts as reverse, TECLA_GIRO_B as forward.
    if (!EnMarcha(e)) {
      if (k[TECLA_ATRAS])
        m_bMarchaAtras = 1;
      else if (k[TECLA_ADELANTE])
        m_bMarchaAtras = 0;
      else if (k[TECLA_GIRO_A])
        m_bMarchaAtras = 1;
      else if (k[TECLA_GIRO_B])
        m_bMarchaAtras = 0;
    }
    // Releasing the speed key of the current fast state arms a delayed step down of
    // m_iTicksPeticion ticks, and m_bRetrocedeANormal records which state it came from. Any other
    // case disarms at once and asks for the state immediately. While a request is armed, further
    // key orders do not restart its count.
    if (!m_bPeticionArmada) {
      m_bPeticionArmada = 1;
      m_iContadorPeticion = m_iTicksPeticion;
      if (!k[TECLA_RAPIDA] && e == E::ST_MOVIENDOSE_RAPIDO) {
        m_bRetrocedeANormal = 1;
      } else if (!k[TECLA_SUPER_RAPIDA] && e == E::ST_MOVIENDOSE_SUPER_RAPIDO) {
        m_bRetrocedeANormal = 0;
      } else {
        m_bPeticionArmada = 0;
        PideEstadoDeMarcha();
      }
    }
  }
  if (m_iMarcha != 0) w |= 0x40;
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->AplicaTeclasControl(w);
}

void CComporZodiac::Destruido() {
  CBicho& b = *m_pBicho;
  // The wreck takes no passengers, cannot be targeted or selected and belongs to no side.
  if (b.m_pHabitaculo) b.m_pHabitaculo->Destruye();
  if (b.m_pEncuesta) b.m_pEncuesta->SetNoDisparable();
  if (b.m_pMotor) b.m_pMotor->Muerete();
  if (g_pMundo) g_pMundo->SacaBichoDeListas(&b, FL_LISTA_SELE | FL_LISTA_VISI);
  b.m_eBando = NEUTRAL;
}

// ---- The wake ----

TVector3 CComporZodiac::PuntoEnMundo(const TVector3& p) const {
  float c, s;
  det::cos_sin_float(m_pBicho->m_aAngulo, c, s);
  const TVector3& b = m_pBicho->m_Pos.vPos;
  // Turns the point in the plane by the boat's angle and then adds its position; height is only
  // shifted. With c = 0 and s = 1, (10, 0, 2) lands at the boat plus (0, 10, 2).
  return {b.x + p.x * c - p.y * s, b.y + p.x * s + p.y * c, b.z + p.z};
}

// One slot per point, the left side's first; each splash starts still where its point lies.
void CComporZodiac::CreaEstela() {
  const int32_t nI = int32_t(m_PuntosI.size()), nD = int32_t(m_PuntosD.size());
  const TVector3& b = m_pBicho->m_Pos.vPos;
  m_pEstela = std::make_unique<CGrupoEfectos>();
  if (m_pEstela->Init(m_pBicho->m_iEscenario, {b.x, b.y, b.z - 1.0f}, m_pBicho->m_aAngulo, nI + nD, RADIO_ESTELA,
                      ALTURA_ESTELA) != 0) {
    // With no group left, PasoEstela stops early and tries again on the next tick that is fast
    // enough.
    m_pEstela.reset();
    return;
  }
  // With 2 left and 3 right points, slots 0 and 1 are left and 2 to 4 right, so slot 3 takes
  // m_PuntosD[1]. PasoEstela relies on the same layout.
  for (int32_t i = 0; i < nI + nD; ++i)
    m_pEstela->SetEfecto(i, TIPO_EFECTO_ESTELA, PuntoEnMundo(i < nI ? m_PuntosI[size_t(i)] : m_PuntosD[size_t(i - nI)]),
                         {0, 0, 0}, 0, -1);
}

void CComporZodiac::TrasPeticion() { PasoEstela(); }

// Above planar speed 1 the wake is made or emits again, at 1 or below it stops emitting; each
// tick it follows the boat, its splashes thrown off either side; once every splash has died out
// it goes, and a later run makes a new one.
void CComporZodiac::PasoEstela() {
  const Motor* m = m_pBicho->m_pMotor;
  const TVector2* v = m ? m->GetVectorVelocidad() : nullptr;
  // Compares squares, which saves a root: (0.8, 0.7) gives 1.13 and emits, while (0.6, 0.8) gives
  // 1 and does not. A boat without a motor counts as still.
  if (v && v->x * v->x + v->y * v->y > VELOCIDAD2_ESTELA) {
    if (m_pEstela)
      m_pEstela->ReanudaTodos();
    else if (!m_PuntosI.empty() || !m_PuntosD.empty())
      CreaEstela();
  } else if (m_pEstela) {
    m_pEstela->ParaTodos();
  }
  if (!m_pEstela) return;
  float c, s;
  det::cos_sin_float(m_pBicho->m_aAngulo, c, s);
  const TVector3& b = m_pBicho->m_Pos.vPos;
  m_pEstela->m_vPosicion = {b.x, b.y, b.z - 1.0f};
  // Both directions are perpendicular to the heading (c, s): with c = 1 and s = 0 the left
  // splashes move at (0, 1.3, 0) and the right ones at (0, -1.3, 0).
  const TVector3 vIzquierda{-VELOCIDAD_LATERAL * s, VELOCIDAD_LATERAL * c, 0};
  const TVector3 vDerecha{VELOCIDAD_LATERAL * s, -VELOCIDAD_LATERAL * c, 0};
  const int32_t nI = int32_t(m_PuntosI.size());
  for (int32_t i = 0; i < nI; ++i) {
    m_pEstela->SetPosicionEfecto(i, PuntoEnMundo(m_PuntosI[size_t(i)]));
    m_pEstela->SetDireccionEfecto(i, vIzquierda);
  }
  for (size_t j = 0; j < m_PuntosD.size(); ++j) {
    m_pEstela->SetPosicionEfecto(nI + int32_t(j), PuntoEnMundo(m_PuntosD[j]));
    m_pEstela->SetDireccionEfecto(nI + int32_t(j), vDerecha);
  }
  m_pEstela->Actualiza();
  // Tested after the update, so a stopped wake keeps following the boat until its last splash is
  // gone.
  if (m_pEstela->HaTerminado()) m_pEstela.reset();
}

bool CComporZodiac::GrabaCargaTrasCache(CCampoGrabacarga& c, CStreamGrabacarga* /*pStream*/) {
  // Both counts come before both lists, and this order is the save format. A count of -1 survives
  // a load, with its list marked as not present.
  c.I32(m_nPuntosI), c.I32(m_nPuntosD);
  for (auto [pN, pV] : {std::pair{&m_nPuntosI, &m_PuntosI}, std::pair{&m_nPuntosD, &m_PuntosD}}) {
    uint32_t uHay = pV->empty() ? 0 : 1;
    c.U32(uHay);
    if (!c.Bien()) return false;
    const int32_t n = uHay ? *pN : 0;
    // A point takes 12 bytes, three floats, so a count of 5 needs 60 left in the stream. The test
    // comes before the vector is resized, so a damaged count cannot reserve memory.
    if (n < 0 || !c.CuentaCabe(n, 12)) return false;
    if (!c.Graba()) pV->assign(size_t(n), TVector3{0, 0, 0});
    for (TVector3& v : *pV) c.Vector(v);
  }
  return c.Bien();
}
