// The handling-point user's seat choice: which boarding entry of a vehicle's descriptor the owner
// walks to, where it stands to board, and the seat reserved for it.
#include <cmath>

#include "Base/MatematicaDet.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Movilidad.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/UsoPuntoManejo.h"

namespace {

// The nearest entry kept so far of one kind; a plain choice keeps a new one only when it is nearer
// by one squared unit or more, a mixed one when it is nearer at all.
struct TCandidato {
  int32_t iEntrada = -1;
  float fDistancia2 = 0.0f;
  bool Hay() const { return iEntrada >= 0; }
  void Propone(int32_t i, float f, bool bMixta) {
    if (!Hay() || (bMixta ? f < fDistancia2 : f <= fDistancia2 - 1.0f)) iEntrada = i, fDistancia2 = f;
  }
};
constexpr bool kSencilla = false, kMixta = true;

bool Transitable(int32_t iMovilidad, const CSector* s) { return s && EsSectorTransitable(iMovilidad, s, nullptr, false, false); }

}  // namespace

const TPlazaHabitaculo* CUsoPuntoManejo::PlazaDe(const TEntradaManejo& e) const {
  return m_pObjetivo->m_pHabitaculo ? m_pObjetivo->m_pHabitaculo->GetAsiento(e.iAsiento) : nullptr;
}

// The seat point and the entry, both in the world: a way of walkable sectors from the target
// through the seat point to the entry, a step the mobility takes, and a free movement line.
bool CUsoPuntoManejo::EntradaAlcanzable(const TEntradaManejo& e) const {
  const TPlazaHabitaculo* p = PlazaDe(e);
  const TDescriptorPos& o = m_pObjetivo->m_Pos;
  const CMapaSectores* pMapa = o.pSector ? o.pSector->m_pMapa : nullptr;
  if (!p || !pMapa) return false;
  const TVector3 vAsiento = AMundo(p->vXYZDentro), vEntrada = AMundo(e.vPos);
  CSector* pAsiento = pMapa->BuscaSectorDesde(o.vPos, vAsiento.x, vAsiento.y, vAsiento.z, o.pSector);
  if (!Transitable(m_iMovilidadCalculo, pAsiento)) return false;
  CSector* pEntrada = pMapa->BuscaSectorDesde(vAsiento, vEntrada.x, vEntrada.y, vEntrada.z, pAsiento);
  if (!Transitable(m_iMovilidadCalculo, pEntrada)) return false;
  const float fSuelo = pEntrada->GetAltura(vEntrada.x, vEntrada.y);
  const float dz = fSuelo - vAsiento.z;
  if (const TParamsMovilidad* pm = GetParamsMovilidad(m_iMovilidadCalculo))
    if (dz > 0.0f ? !(dz < pm->fSubida) : !(-dz < pm->fBajada)) return false;
  return TrazaLineaMovimiento(vAsiento, {vEntrada.x, vEntrada.y, fSuelo}, pAsiento, m_iMovilidadCalculo, nullptr, nullptr,
                              nullptr, m_pBicho);
}

// An entry out of reach is brought in: the last point a movement line from the seat point towards
// it reaches, in the target's frame.
TVector3 CUsoPuntoManejo::EntradaMovida(const TEntradaManejo& e) const {
  const TPlazaHabitaculo* p = PlazaDe(e);
  const TDescriptorPos& o = m_pObjetivo->m_Pos;
  const CMapaSectores* pMapa = o.pSector ? o.pSector->m_pMapa : nullptr;
  if (!p || !pMapa) return e.vPos;
  const TVector3 vAsiento = AMundo(p->vXYZDentro), vEntrada = AMundo(e.vPos);
  CSector* pAsiento = pMapa->BuscaSectorDesde(o.vPos, vAsiento.x, vAsiento.y, vAsiento.z, o.pSector);
  if (!pAsiento) return e.vPos;
  TVector3 vParada = vEntrada;
  CSector* pFin = nullptr;
  if (TrazaLineaMovimiento(vAsiento, vEntrada, pAsiento, m_iMovilidadCalculo, &pFin, &vParada, nullptr, m_pBicho))
    return e.vPos;
  return ALocal(vParada);
}

// Where the owner stands to board by an entry: the seat's boarding animation places it when the
// owner has that animation, else the target's outline in the entry's direction (facing the
// target); the seat is reserved for the owner; off walkable ground the approach search takes over.
bool CUsoPuntoManejo::PuntoEmbarque(const TEntradaManejo& e, const TVector3* pMovida, int32_t iAsiento, bool bSentado,
                                    TVector3* pv, CSector** ppSector) {
  const CBicho& t = *m_pObjetivo;
  const TPlazaHabitaculo* p = PlazaDe(e);
  const int32_t eEstado = m_pBicho->m_eEstadoFisico;
  const bool bConAnim = p && eEstado >= 0 && eEstado < TPlazaHabitaculo::NUM_SLOTS && p->aEntrada[eEstado].bPresente &&
                        p->aEntrada[eEstado].iSecuencia >= 0 &&
                        m_pBicho->Anim_TieneSecuencia(p->aEntrada[eEstado].iSecuencia);
  TVector3 w{0, 0, 0};
  if (bSentado && p && !pMovida) {
    PosMundoDesdeOffsetLocal(e.vPos, p->aAnguloDentro, t.m_Pos.vPos, nullptr, t.m_aAngulo, &w, &m_aPunto);
  } else if (bConAnim) {
    const int32_t iSec = p->aEntrada[eEstado].iSecuencia;
    m_aPunto = uint32_t(m_pBicho->Anim_GetAngGen(iSec)) + t.m_aAngulo;
    if (pMovida) {
      w = AMundo(*pMovida);
    } else {
      int32_t aDesp = 0;
      float fDist = 0.0f, fAltura = 0.0f;
      m_pBicho->Anim_GetPosRelGen(iSec, aDesp, fDist, fAltura);
      float c = 0.0f, s = 0.0f;
      det::cos_sin_float(uint32_t(aDesp), c, s);
      w = AMundo({fDist * c, fDist * s, fAltura});
    }
  } else if (pMovida) {
    w = AMundo(*pMovida);
  } else if (e.vPos.x != 0.0f || e.vPos.y != 0.0f) {
    const uint32_t a = det::angle_from_atan2(double(e.vPos.y), double(e.vPos.x));
    float c = 0.0f, s = 0.0f;
    det::cos_sin_float(a, c, s);
    const float d = DistanciaContornoLocal(t.m_pVolColision, c, s);
    PosMundoDesdeOffsetLocal({c * d, s * d, 0.0f}, a + 0x80000000u, t.m_Pos.vPos, nullptr, t.m_aAngulo, &w, &m_aPunto);
  } else {
    w = AMundo(e.vPos);
  }
  w.z = t.m_Pos.vPos.z + (t.m_pVolColision ? t.m_pVolColision->m_fAltura : 0.0f);
  const CMapaSectores* pMapa = t.m_Pos.pSector ? t.m_Pos.pSector->m_pMapa : nullptr;
  CSector* pSector = pMapa ? pMapa->BuscaSectorDesde(t.m_Pos.vPos, w.x, w.y, w.z, t.m_Pos.pSector) : nullptr;
  if (CHabitaculo* h = t.m_pHabitaculo) {
    h->QuitaReservas(m_pBicho);
    h->Reserva(m_pBicho, iAsiento, 0);
  }
  if (!Transitable(m_iMovilidadCalculo, pSector)) return Aproximacion(true, pv, ppSector, &m_aPunto);
  *pv = {w.x, w.y, pSector->GetAltura(w.x, w.y)};
  *ppSector = pSector;
  return true;
}

bool CUsoPuntoManejo::AceptaEntrada(const TEntradaManejo& e) const {
  const Motor* pMotor = m_pBicho->m_pMotor;
  const TDescriptorPos& o = m_pObjetivo->m_Pos;
  const CMapaSectores* pMapa = o.pSector ? o.pSector->m_pMapa : nullptr;
  if (!pMotor || !pMapa) return false;
  const TVector3 w = AMundo(e.vPos);
  CSector* pSector = pMapa->BuscaSectorDesde(o.vPos, w.x, w.y, w.z, o.pSector);
  return pMotor->PuedeAdoptarEstadoFisicoEn(TEstadoFisico(m_pBicho->m_eEstadoFisico), reinterpret_cast<intptr_t>(&w),
                                            pSector);
}

// Mixed when the owner's motor takes some entries and refuses others.
bool CUsoPuntoManejo::EntradasMixtas(const CPuntoManejo& d) const {
  bool bAlguna = false, bNinguna = false;
  for (const TEntradaManejo& e : d.m_Puntos) (AceptaEntrada(e) ? bAlguna : bNinguna) = true;
  return bAlguna && bNinguna;
}

bool CUsoPuntoManejo::EligeAsiento(const CPuntoManejo& d, bool bMixta, bool bSentado, TVector3* pv, CSector** ppSector) {
  const CHabitaculo* h = m_pObjetivo->m_pHabitaculo;
  if (!h || d.m_Puntos.empty()) return false;
  return bMixta ? EligeAsientoMixto(d, pv, ppSector) : EligeAsientoSencillo(d, bSentado, pv, ppSector);
}

// Free seats only: the nearest reachable entry boards directly; else the nearest one out of
// reach is brought in first. The free seat 0 (the driver's) counts only as a last resort, unless
// the owner already rides the target: then it decides at once.
bool CUsoPuntoManejo::EligeAsientoSencillo(const CPuntoManejo& d, bool bSentado, TVector3* pv, CSector** ppSector) {
  const CHabitaculo* h = m_pObjetivo->m_pHabitaculo;
  const bool bDentro = h->BuscaPasajero(m_pBicho) != nullptr;
  const TVector3 yo = ALocal(m_pBicho->m_Pos.vPos);
  TCandidato alcanzable, lejana;
  int32_t iCero = -1;
  bool bCeroAlcanzable = false;
  for (int32_t i = 0; i < d.NumPuntos(); ++i) {
    const TEntradaManejo& e = d.m_Puntos[size_t(i)];
    const TPlazaHabitaculo* p = PlazaDe(e);
    if (!p || p->bUsado) continue;
    const bool bAlcanzable = EntradaAlcanzable(e);
    if (e.iAsiento > 0) {
      (bAlcanzable ? alcanzable : lejana).Propone(i, Distancia2(yo, e.vPos), kSencilla);
      continue;
    }
    if (iCero < 0) iCero = i, bCeroAlcanzable = bAlcanzable;
    if (bDentro) {
      (bAlcanzable ? alcanzable : lejana).Propone(i, 0.0f, kSencilla);
      break;
    }
  }
  if (alcanzable.Hay()) {
    const TEntradaManejo& e = d.m_Puntos[size_t(alcanzable.iEntrada)];
    return PuntoEmbarque(e, nullptr, e.iAsiento, bSentado, pv, ppSector);
  }
  // Only the driver's seat is free: its entry (the first of them) boards, brought in when needed.
  if (!lejana.Hay()) {
    if (bDentro || iCero < 0) return false;
    const TEntradaManejo& e = d.m_Puntos[size_t(iCero)];
    if (bCeroAlcanzable) return PuntoEmbarque(e, nullptr, e.iAsiento, bSentado, pv, ppSector);
    lejana.iEntrada = iCero;
  }
  const TEntradaManejo& e = d.m_Puntos[size_t(lejana.iEntrada)];
  const TVector3 vMovida = EntradaMovida(e);
  return PuntoEmbarque(e, &vMovida, e.iAsiento, false, pv, ppSector);
}

// Entries classed by free seat, whether the owner's motor takes them and reach: free and taken
// (A, B), taken and taken (C, D), free and refused (E, F), reachable first in each pair.
bool CUsoPuntoManejo::EligeAsientoMixto(const CPuntoManejo& d, TVector3* pv, CSector** ppSector) {
  enum { A, B, C, D, E, F, NUM_CLASES };
  const CHabitaculo* h = m_pObjetivo->m_pHabitaculo;
  const TVector3 yo = ALocal(m_pBicho->m_Pos.vPos);
  TCandidato clases[NUM_CLASES];
  int32_t iCero = -1;
  bool bCeroAcepta = false, bCeroAlcanzable = false;
  for (int32_t i = 0; i < d.NumPuntos(); ++i) {
    const TEntradaManejo& e = d.m_Puntos[size_t(i)];
    const TPlazaHabitaculo* p = PlazaDe(e);
    if (!p) continue;
    const bool bLibre = !p->bUsado, bAcepta = AceptaEntrada(e);
    if (bLibre && e.iAsiento == 0) {
      if (iCero < 0) iCero = i, bCeroAcepta = bAcepta, bCeroAlcanzable = EntradaAlcanzable(e);
      continue;
    }
    if (!bLibre && !bAcepta) continue;
    const bool bAlcanzable = EntradaAlcanzable(e);
    const int32_t k = !bLibre ? (bAlcanzable ? C : D) : bAcepta ? (bAlcanzable ? A : B) : (bAlcanzable ? E : F);
    clases[k].Propone(i, Distancia2(yo, e.vPos), kMixta);
  }
  // Boards by entry i, brought in first when asked, reserving the seat given.
  const auto embarca = [&](int32_t i, bool bMover, int32_t iAsiento) {
    const TEntradaManejo& e = d.m_Puntos[size_t(i)];
    if (!bMover) return PuntoEmbarque(e, nullptr, iAsiento, false, pv, ppSector);
    const TVector3 vMovida = EntradaMovida(e);
    return PuntoEmbarque(e, &vMovida, iAsiento, false, pv, ppSector);
  };
  if (h->BuscaPasajero(m_pBicho) && iCero >= 0) {
    const int32_t iAsientoCero = d.m_Puntos[size_t(iCero)].iAsiento;
    if (bCeroAcepta) return embarca(iCero, !bCeroAlcanzable, iAsientoCero);
    for (int32_t k : {A, B, C, D})
      if (clases[k].Hay()) return embarca(clases[k].iEntrada, k == B || k == D, iAsientoCero);
    return false;
  }
  for (int32_t k : {A, B})
    if (clases[k].Hay()) {
      const int32_t i = clases[k].iEntrada;
      return embarca(i, k == B, d.m_Puntos[size_t(i)].iAsiento);
    }
  for (int32_t libre : {E, F}) {
    if (!clases[libre].Hay()) continue;
    const int32_t iAsiento = d.m_Puntos[size_t(clases[libre].iEntrada)].iAsiento;
    for (int32_t k : {C, D})
      if (clases[k].Hay()) return embarca(clases[k].iEntrada, false, iAsiento);
    return false;
  }
  return false;
}
