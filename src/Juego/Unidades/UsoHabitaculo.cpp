// A unit's use of vehicle cabins: boarding through the vehicle's cabin, and leaving it for a safe
// place beside the vehicle in the physical state the kind of exit asks for.
#include <cmath>
#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Movilidad.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Physical states run 0..40 and mobility types 0..11; a saved value outside would index their
// tables.
constexpr int32_t kNumEstadosFisicos = 41;
constexpr int32_t kNumMovilidades = 12;
// Lists a seated unit is taken out of. The membership it had before goes into m_iMascaraListas and
// is given back on leaving.
constexpr uint8_t kListasAbordo = FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC;
constexpr float kSeparacionSalida = 0.5f;

void VuelveAEstado(CBicho* pBicho, int32_t eEstado) {
  if (pBicho && pBicho->m_pMotor) pBicho->m_pMotor->SetModoEstadoFisico(uint32_t(eEstado), nullptr);
}

CHabitaculo* HabitaculoDe(const CBicho* pVehiculo) { return pVehiculo ? pVehiculo->m_pHabitaculo : nullptr; }

// The local point (x, y) of the vehicle turned and moved to the world.
TVector2 AlMundo(const CBicho& v, float x, float y) {
  const double r = det::radians_from_angle(v.m_aAngulo);
  const double c = det::cos(r), s = det::sin(r);
  // A vehicle at (10, 5) turned 90 degrees has c = 0 and s = 1, so its local point (2, 0) lands at
  // (10, 7).
  return {float(v.m_Pos.vPos.x + x * c - y * s), float(v.m_Pos.vPos.y + x * s + y * c)};
}

// The sector at the point in the vehicle's map, at the height of the vehicle's top.
CSector* SectorJuntoAVehiculo(const CBicho& v, float x, float y) {
  CSector* s = v.m_Pos.pSector;
  if (!s || !s->m_pMapa) return nullptr;
  const float fAltura = v.m_pVolColision ? v.m_pVolColision->m_fAltura : 0.0f;
  return s->m_pMapa->GetSector(x, y, v.m_Pos.vPos.z + fAltura);
}

}  // namespace

// Each row holds its own index, the physical state after the exit and the mobility type the place
// is tested with. Row 2, for example, leaves the unit in FST_NADANDO and tests with mobility 2.
const CUsoHabitaculo::TTipoSalida CUsoHabitaculo::kTiposSalida[4] = {
    {0, FST_AGACHADO, 3}, {1, FST_ANDANDO, 0}, {2, FST_NADANDO, 2}, {3, FST_BUCEANDO, 1}};

int32_t CUsoHabitaculo::Init(CBicho* pBicho, CMsb* /*pNodo*/) {
  m_bMarcado = 0;
  m_pPasajero = nullptr;
  m_iDentro = 0;
  m_iMascaraListas = 0;
  m_bConduciendo = m_bSalidaPendiente = 0;
  m_pBicho = pBicho;
  m_bInicializado = true;
  return 0;
}

CBicho* CUsoHabitaculo::Vehiculo() const { return m_pBicho ? m_pBicho->m_pHabitaculoDentro : nullptr; }

bool CUsoHabitaculo::Entra(CBicho* pVehiculo) {
  if (!m_pBicho) return false;
  // Read before the motor changes state: the cabin is given this value, and a refused entry
  // returns to it.
  const int32_t eAntes = m_pBicho->m_eEstadoFisico;
  CHabitaculo* pHab = HabitaculoDe(pVehiculo);
  if (pHab && pHab->m_bInicializado && pHab->m_bListo) {
    if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetModoEstadoFisico(FST_ENTRANDO_HABITACULO, nullptr);
    // The cabin refuses, among others, a vehicle that moves by itself; seated, it has handed us
    // the passenger record.
    if (pHab->MeteBicho(m_pBicho, eAntes) && m_pPasajero) {
      m_iDentro = 1;
      const TPlazaHabitaculo* pAsiento = m_pPasajero->pAsiento;
      m_bConduciendo = pAsiento && pAsiento->bConductor && pAsiento->bUsadoPorConductor ? 1 : 0;
      // Must be taken before the next step removes the unit from lists, or the exit could put back
      // the wrong membership. CompletaSalida and TerminaDeSalir pass it to MeteBichoEnListas.
      m_iMascaraListas = m_pBicho->m_uFlagsListas;
      if (g_pMundo) g_pMundo->SacaBichoDeListas(m_pBicho, kListasAbordo);
      return true;
    }
  }
  VuelveAEstado(m_pBicho, eAntes);
  return false;
}

bool CUsoHabitaculo::Entra(CBicho* pVehiculo, bool /*bColocado*/) { return Entra(pVehiculo); }

// Closes the entry that Entra began: moves the unit from the entering state to the seated one its
// seat calls for and sets uEstado to 0, which SalePorAnimacion requires before it starts an
// animated exit. Null means that no passenger record is held.
TPasajeroHabitaculo* CUsoHabitaculo::TerminaDeEntrar() {
  if (!m_pPasajero) return nullptr;
  const bool bFuera = m_pPasajero->pAsiento && m_pPasajero->pAsiento->bExterior;
  const TEstadoFisico eSentado = bFuera ? FST_EN_EXTERIOR_HABITACULO : FST_ENHABITACULO;
  // A passenger already seated (the cabin's notice after a load) is left as the save has him:
  // inside or out, since one on an outer seat may have ducked inside (a tank's hatch).
  const int32_t e = m_pBicho ? int32_t(m_pBicho->m_eEstadoFisico) : -1;
  const bool bSentado = e == FST_ENHABITACULO || e == FST_EN_EXTERIOR_HABITACULO;
  if (m_pBicho && m_pBicho->m_pMotor && !bSentado)
    m_pBicho->m_pMotor->SetModoEstadoFisico(eSentado, nullptr);
  m_pPasajero->uEstado = 0;
  return m_pPasajero;
}

bool CUsoHabitaculo::Salir(int32_t iTipoSalida) {
  if (iTipoSalida < 0 || iTipoSalida > 3 || kTiposSalida[iTipoSalida].iTipo != iTipoSalida || !m_pBicho) return false;
  return SalirCon(kTiposSalida[iTipoSalida].eEstado, kTiposSalida[iTipoSalida].iMovilidad);
}

bool CUsoHabitaculo::Salir(TTipoMovilidad /*eMovilidad*/) {
  GLOG("ERR: 'Salir (TTipoMovilidad)' usado. Usar en su lugar 'Salir (TTipoSalida TipoSalida)'\n");
  return Salir(1);
}

bool CUsoHabitaculo::Salir(TEstadoFisico eEstado, TTipoMovilidad eMovilidad) {
  GLOG("ERR: 'Salir (TEstadoFisico, TTipoMovilidad)' usado. Usar en su lugar 'Salir (TTipoSalida TipoSalida)'\n");
  if (eEstado < 0 || eEstado >= kNumEstadosFisicos || eMovilidad < 0 || eMovilidad >= kNumMovilidades || !m_pBicho)
    return false;
  return SalirCon(eEstado, eMovilidad);
}

// Runs an exit for a unit that the callers have checked is not null. The animated exit is tried
// first and, if it does not apply, the placed one. SALIDA_IMPOSIBLE skips the second attempt,
// because there the cabin itself refused to let the unit go. A failure, a missing vehicle or
// passenger record included, ends by restoring the earlier state.
bool CUsoHabitaculo::SalirCon(int32_t eEstado, int32_t iMovilidad) {
  const int32_t eAntes = m_pBicho->m_eEstadoFisico;
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetModoEstadoFisico(FST_SALIENDO_HABITACULO, nullptr);
  CBicho* pVeh = Vehiculo();
  CHabitaculo* pHab = HabitaculoDe(pVeh);
  TPasajeroHabitaculo* p = pHab ? pHab->BuscaPasajero(m_pBicho) : nullptr;
  if (p) {
    // Kept in members because LugarDeSalidaValido, BuscaSalida and Coloca read them, and after an
    // animated exit TerminaDeSalir needs the state in a later call.
    m_eEstadoSalida = eEstado;
    m_iMovilidadSalida = iMovilidad;
    switch (SalePorAnimacion(*pVeh, *pHab, p)) {
      case SALIDA_HECHA:
        return true;
      case SALIDA_IMPOSIBLE:
        break;
      case SALIDA_NO_USADA:
        if (SalePorMetodo(*pVeh, *pHab, p)) return true;
        break;
    }
  }
  VuelveAEstado(m_pBicho, eAntes);
  return false;
}

// Tries the exit that plays a sequence. The first CalculaSalida asks only whether one is usable,
// the second fetches the place to test. On success the cabin has released the unit, but lists,
// m_iDentro and final placing wait for TerminaDeSalir, announced by m_bSalidaPendiente.
CUsoHabitaculo::TResultadoSalida CUsoHabitaculo::SalePorAnimacion(CBicho& veh, CHabitaculo& hab,
                                                                   TPasajeroHabitaculo* p) {
  bool bUsable = false;
  TVector3 v{0, 0, 0};
  CSector* pSector = nullptr;
  uint32_t aAngulo = 0;
  int32_t iSecuencia = -1;
  hab.CalculaSalida(p, m_eEstadoSalida, &bUsable, nullptr, nullptr, nullptr, nullptr);
  if (!bUsable || p->uEstado != 0) return SALIDA_NO_USADA;
  hab.CalculaSalida(p, m_eEstadoSalida, &bUsable, &v, &pSector, &aAngulo, &iSecuencia);
  if (!bUsable || !LugarDeSalidaValido(v, pSector)) return SALIDA_NO_USADA;
  (void)veh;
  if (!hab.SacaBicho(m_pBicho, m_eEstadoSalida, true)) return SALIDA_IMPOSIBLE;
  m_pPasajero = nullptr;
  m_bSalidaPendiente = 1;
  return SALIDA_HECHA;
}

// The vehicle's lower or upper handling stop by its movement parameter (none at exactly 0.5), facing
// away from the vehicle's outline.
bool CUsoHabitaculo::SalidaPuntoManejo(CBicho& veh, TVector3* pv, uint32_t* paAngulo) const {
  const CPuntoManejo* pDesc = veh.m_pPuntoManejo;
  if (!pDesc || !pDesc->m_bInicializado || !veh.m_pMotor) return false;
  const float fParam = veh.m_pMotor->GetParamMovimiento();
  if (fParam == 0.5f) return false;
  const TVector3& p = fParam < 0.5f ? pDesc->m_vAbajo : pDesc->m_vArriba;
  const double d = std::sqrt(double(p.x) * p.x + double(p.y) * p.y);
  // A stop exactly on the vehicle's centre has d = 0, and the fixed direction (1, 0) avoids the
  // division.
  const float ux = d > 0 ? float(p.x / d) : 1.0f, uy = d > 0 ? float(p.y / d) : 0.0f;
  const float r = DistanciaContornoLocal(veh.m_pVolColision, ux, uy);
  // The heading runs from the outline point in that direction to the stop: with the stop at (3, 0)
  // and the outline at 2, the difference is (1, 0), straight outwards.
  const uint32_t aLocal = det::angle_from_atan2(double(p.y - uy * r), double(p.x - ux * r));
  PosMundoDesdeOffsetLocal(p, aLocal, veh.m_Pos.vPos, veh.m_Pos.pSector, veh.m_aAngulo, pv, paAngulo);
  return true;
}

// Places the unit without an animation. At most one configured point is tried, in the order
// default point, handling stop, point outside the seat; when it is missing or fails the test,
// BuscaSalida searches around the vehicle.
bool CUsoHabitaculo::SalePorMetodo(CBicho& veh, CHabitaculo& hab, TPasajeroHabitaculo* p) {
  TVector3 v{0, 0, 0};
  uint32_t aAngulo = 0;
  bool bPunto = false;
  if (hab.m_bUsaSalidaDefecto) {
    PosMundoDesdeOffsetLocal(hab.m_vPosDefectoSalida, hab.m_aAngDefectoSalida, veh.m_Pos.vPos, veh.m_Pos.pSector,
                             veh.m_aAngulo, &v, &aAngulo);
    bPunto = true;
  } else if (hab.m_bUsaSalidaPuntoManejo) {
    bPunto = SalidaPuntoManejo(veh, &v, &aAngulo);
  } else if (hab.m_bUsaSalidaPuntoFueraHab && p->pAsiento) {
    PosMundoDesdeOffsetLocal(p->pAsiento->vXYZFuera, p->pAsiento->aAnguloFuera, veh.m_Pos.vPos, veh.m_Pos.pSector,
                             veh.m_aAngulo, &v, &aAngulo);
    bPunto = true;
  }
  if (bPunto) {
    CSector* pSector = SectorJuntoAVehiculo(veh, v.x, v.y);
    if (pSector) v.z = pSector->GetAltura(v.x, v.y);
    if (pSector && LugarDeSalidaValido(v, pSector)) return CompletaSalida(hab, &v, pSector, aAngulo);
  }
  TVector3 w{0, 0, 0};
  CSector* pSector = nullptr;
  uint32_t aRumbo = 0;
  if (!BuscaSalida(veh, p, &w, &pSector, &aRumbo)) return false;
  // A successful search without a sector means that no place was computed; the null point makes
  // Coloca return without moving the unit.
  return CompletaSalida(hab, pSector ? &w : nullptr, pSector, aRumbo);
}

// Tests the height difference and then asks the motor. The difference is measured from the unit's
// present height: with the floor at 1.2 and the unit at 2.0, dz is -0.8 and 0.8 is compared with
// fBajada. Without mobility parameters the height test is skipped, but a unit without a motor has
// no valid place.
bool CUsoHabitaculo::LugarDeSalidaValido(const TVector3& v, CSector* pSector) const {
  if (!pSector) return false;
  const TParamsMovilidad* pm = GetParamsMovilidad(m_iMovilidadSalida);
  const float dz = pSector->GetAltura(v.x, v.y) - m_pBicho->m_Pos.vPos.z;
  if (pm && (dz > 0 ? dz > pm->fSubida : -dz > pm->fBajada)) return false;
  const Motor* pMotor = m_pBicho->m_pMotor;
  return pMotor && pMotor->PuedeAdoptarEstadoFisicoEn(TEstadoFisico(m_eEstadoSalida), reinterpret_cast<intptr_t>(&v),
                                                      pSector);
}

bool CUsoHabitaculo::BuscaSalida(CBicho& veh, TPasajeroHabitaculo* p, TVector3* pv, CSector** ppSector,
                                 uint32_t* paRumbo) {
  *ppSector = nullptr;
  const CVolumenColision* pVol = veh.m_pVolColision;
  const CVolumenColision* pMio = m_pBicho->m_pVolColision;
  const bool bVolVeh = pVol && (pVol->m_eTipo == CVolumenColision::VOL_CILINDRO ||
                                pVol->m_eTipo == CVolumenColision::VOL_POLIGONO);
  // Without the shapes there is no place to compute; the exit goes on without placing the unit.
  if (!bVolVeh || !pMio || pMio->m_eTipo != CVolumenColision::VOL_CILINDRO || !veh.m_Pos.pSector) return true;
  const float fRadioMio = static_cast<const Cilindro*>(pMio)->m_fRadio;
  const TVector3 vAsiento = p && p->pAsiento ? p->pAsiento->vXYZDentro : TVector3{0, 0, 0};
  const uint32_t aBase = det::angle_from_atan2(double(vAsiento.y), double(vAsiento.x));
  // Offsets from the seat's side run 0, 1, 4, 7 and so on up to 178 degrees, each tried to both
  // sides except 0, which gives 121 directions at most. The first acceptable one wins, so the exit
  // stays as near to the seat's side as the tests allow.
  for (int32_t iGrados = 0; iGrados <= 180; iGrados = iGrados == 0 ? 1 : iGrados + 3) {
    for (int32_t iSigno = 1; iSigno >= (iGrados == 0 ? 1 : -1); iSigno -= 2) {
      const uint32_t a = aBase + det::angle_from_degrees(double(iSigno * iGrados));
      const double r = det::radians_from_angle(a);
      const float dx = float(det::cos(r)), dy = float(det::sin(r));
      float fDist = 0;
      if (pVol->m_eTipo == CVolumenColision::VOL_CILINDRO) {
        // Centre distance at which both outlines are kSeparacionSalida apart: radii 2.0 and 0.4
        // give 2.9.
        fDist = static_cast<const Cilindro*>(pVol)->m_fRadio + fRadioMio + kSeparacionSalida;
      } else {
        float t[2];
        TCruceArista ar[2];
        const float fLargo = 1000.0f;
        const int32_t k = CruceSegmentoVolumen({0, 0}, {dx * fLargo, dy * fLargo}, *pVol, {0, 0, 0}, 0, t, ar);
        if (k == CRUCE_NINGUNO) continue;
        // t is a fraction of the ray from the centre. With two crossings the second is taken; t =
        // 0.003 means 3 units, and a radius of 0.4 plus the gap makes it 3.9.
        fDist = t[k == CRUCE_DOS ? 1 : 0] * fLargo + fRadioMio + kSeparacionSalida;
      }
      const TVector2 w = AlMundo(veh, dx * fDist, dy * fDist);
      CSector* pSector = SectorJuntoAVehiculo(veh, w.x, w.y);
      if (!pSector || !EsSectorTransitable(m_iMovilidadSalida, pSector, nullptr, false, false)) continue;
      const TVector3 v{w.x, w.y, pSector->GetAltura(w.x, w.y)};
      if (!LugarDeSalidaValido(v, pSector)) continue;
      *pv = v;
      *ppSector = pSector;
      *paRumbo = veh.m_aAngulo + a;
      return true;
    }
  }
  return false;
}

// Completes an exit without animation in a single call. The cabin must agree first: if it refuses,
// the driving flag, lists and position are still untouched here.
bool CUsoHabitaculo::CompletaSalida(CHabitaculo& hab, const TVector3* pv, CSector* pSector, uint32_t aRumbo) {
  if (!hab.SacaBicho(m_pBicho, m_eEstadoSalida, false)) return false;
  m_pPasajero = nullptr;
  m_bConduciendo = 0;
  if (g_pMundo) g_pMundo->MeteBichoEnListas(m_pBicho, uint8_t(m_iMascaraListas));
  Coloca(pv, pSector, aRumbo);
  m_iDentro = 0;
  return true;
}

// Puts the unit at the place in its exit state. Swimming and diving go through motor calls that
// take the point themselves, so aRumbo has no effect there; other states set the position before
// the state.
void CUsoHabitaculo::Coloca(const TVector3* pv, CSector* pSector, uint32_t aRumbo) {
  if (!pv || !pSector || m_eEstadoSalida < 0 || m_eEstadoSalida >= kNumEstadosFisicos) return;
  Motor* pMotor = m_pBicho->m_pMotor;
  if (m_eEstadoSalida == FST_NADANDO) {
    const TPosicionMotor pos{*pv, pSector};
    if (pMotor) pMotor->SetModoNadar(&pos, pSector->GetIndiceEscenario());
  } else if (m_eEstadoSalida == FST_BUCEANDO) {
    if (pMotor) pMotor->SetModoBucear(*pv, *pv, pSector->GetIndiceEscenario());
  } else {
    m_pBicho->SetPosicion(*pv, pSector, aRumbo);
    if (pMotor) pMotor->SetModoEstadoFisico(uint32_t(m_eEstadoSalida), nullptr);
  }
}

// Second half of an animated exit, doing what CompletaSalida does at once. It places the unit
// where it now stands, and clears the pending flag so that a repeated call only stops the
// animation.
void CUsoHabitaculo::TerminaDeSalir() {
  if (m_bSalidaPendiente && m_pBicho) {
    if (g_pMundo) g_pMundo->MeteBichoEnListas(m_pBicho, uint8_t(m_iMascaraListas));
    m_iDentro = 0;
    m_pPasajero = nullptr;
    m_bSalidaPendiente = 0;
    m_bConduciendo = 0;
    const TVector3 v = m_pBicho->m_Pos.vPos;
    Coloca(&v, m_pBicho->m_Pos.pSector, m_pBicho->m_aAngulo);
  }
  if (m_pBicho) m_pBicho->Anim_Para();
}

// Links unit and vehicle again after a start or a load. m_pPasajero is not among the saved fields,
// so it is looked up in the cabin, and only with a record is the vehicle told.
void CUsoHabitaculo::Rearegistra(int32_t iMensajeVehiculo) {
  CBicho* pVeh = Vehiculo();
  if (!m_pBicho || !pVeh) return;
  m_pBicho->RecibeMensaje(MSG_PASAJERO_RECIENENTRADO_POST_CARGA, reinterpret_cast<intptr_t>(pVeh));
  CHabitaculo* pHab = HabitaculoDe(pVeh);
  m_pPasajero = pHab ? pHab->BuscaPasajero(m_pBicho) : nullptr;
  if (!m_pPasajero) return;
  // Lives on the stack: the vehicle may use its address only while RecibeMensaje runs.
  TMensajePasajeroEntrado msg{m_pPasajero, m_pBicho->m_eEstadoFisico, 0};
  pVeh->RecibeMensaje(iMensajeVehiculo, reinterpret_cast<intptr_t>(&msg));
  if (pVeh->m_eBando != ALEMAN) pVeh->RecibeMensaje(MSG_PILOTO_ARRANCAR, reinterpret_cast<intptr_t>(m_pBicho));
}

void CUsoHabitaculo::PostInit() { Rearegistra(MSG_PASAJERO_RECIENENTRADO_POST_INIT); }
void CUsoHabitaculo::PostCarga() { Rearegistra(MSG_PASAJERO_RECIENENTRADO_POST_CARGA); }

int32_t CUsoHabitaculo::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  if (!bGraba) {
    m_pBicho = nullptr;
    m_pPasajero = nullptr;
    m_bMarcado = m_bConduciendo = m_bSalidaPendiente = 0;
    m_iMascaraListas = m_eEstadoSalida = m_iMovilidadSalida = m_iDentro = 0;
  }
  // Read into a local so that a failed read leaves m_bInicializado as it was. An uninitialised
  // component is saved as this flag alone, which is why reading stops there too.
  bool bIni = m_bInicializado;
  c.Booleano(bIni);
  if (!c.Bien()) return 1;
  if (!bGraba) m_bInicializado = bIni;
  if (!bIni) return 0;
  c.Byte(m_bMarcado);
  bool bOk = c.Bien() && GrabaCargaBicho(bGraba, &m_pBicho, pStream) == 0;
  c.I32(m_iMascaraListas);
  c.Byte(m_bConduciendo);
  c.Byte(m_bSalidaPendiente);
  c.I32(m_eEstadoSalida);
  c.I32(m_iMovilidadSalida);
  c.I32(m_iDentro);
  bOk = bOk && c.Bien();
  // The upper limits are exclusive: a loaded exit state of 40 passes and 41 is refused.
  if (bOk && !bGraba &&
      (m_eEstadoSalida < 0 || m_eEstadoSalida >= kNumEstadosFisicos || m_iMovilidadSalida < 0 ||
       m_iMovilidadSalida >= kNumMovilidades)) {
    GLOG("ERR: CUsoHabitaculo: estado de salida %d o movilidad %d fuera de rango\n", m_eEstadoSalida,
         m_iMovilidadSalida);
    bOk = false;
  }
  if (!bOk && !bGraba) m_bInicializado = false;
  return bOk ? 0 : 1;
}

bool CUsoHabitaculo::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return false;
  char sz[96];
  std::snprintf(sz, sizeof sz, "Esta conduciendo: %s\nEsta dentro de alguien: %s\n", m_bConduciendo ? "SI" : "NO",
                m_iDentro == 1 ? "SI" : "NO");
  pTraza->AddEntry("USAHAB: ", "GENERAL", sz);
  return true;
}
