/*
 * Takes a vehicle's passengers through boarding and leaving over a span of ticks. PasajeroEntra
 * and PasajeroSale either settle a notice at once or queue a transit record whose countdown is the
 * length of the unit's sequence. Run counts the records down and hands each finished one to
 * TerminaEntrada or TerminaSalida, which tell the passenger's cabin use and settle its place. Init
 * clears all bindings, so Liga comes after it; without an owner both notices do nothing.
 * m_MarcasSalida runs index for index with m_Saliendo, so the two must grow and shrink together.
 */
#include "Juego/Comportamientos/GestorPasajerosVehiculo.h"

#include <algorithm>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/GestorEstadosVehiculo.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/EfectoSpriteTemporal.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

using TEntrando = CGestorPasajeros::TEntrando;
using TSaliendo = CGestorPasajeros::TSaliendo;

const TPlazaHabitaculo* Plaza(const CBicho* pVehiculo, int32_t i) {
  return pVehiculo && pVehiculo->m_pHabitaculo ? pVehiculo->m_pHabitaculo->GetAsiento(i) : nullptr;
}
void LiberaPlaza(CBicho* pVehiculo, CBicho* b, int32_t i) {
  if (pVehiculo && pVehiculo->m_pHabitaculo) pVehiculo->m_pHabitaculo->LiberaAsiento(b, i);
}
void FinEntrada(CBicho* b) {
  if (b && b->m_pUsoHabitaculo) b->m_pUsoHabitaculo->TerminaDeEntrar();
}
void FinSalida(CBicho* b) {
  if (b && b->m_pUsoHabitaculo) b->m_pUsoHabitaculo->TerminaDeSalir();
}

// The boat leaves its passengers behind it and to its side: (bx - (d·cos a - l·sin a), by - d·sin a - l·cos a).
TVector3 PuntoTrasBote(const CBicho& bote, float fDetras, float fLado) {
  // With the boat at angle 0 (cosine 1, sine 0), 7.29 behind and 20 to the side give (x - 7.29, y
  // - 20), at the boat's own height.
  float c, s;
  det::cos_sin_float(bote.m_aAngulo, c, s);
  const TVector3& p = bote.m_Pos.vPos;
  return {p.x - (fDetras * c - fLado * s), p.y - fDetras * s - fLado * c, p.z};
}

}  // namespace

int32_t CGestorPasajerosVehiculo::Init(const CMsb* pNodo) {
  m_Entrando.clear();
  m_Saliendo.clear();
  m_MarcasSalida.clear();
  m_pDueno = nullptr;
  m_pAnim = nullptr;
  m_pEstados = nullptr;
  m_bReserva = m_bHaCorrido = 0;
  m_bInicializado = 0;
  if (!pNodo) return 1;
  char sz[100] = {};
  pNodo->GetStringDef("TIPO", sz, int32_t(sizeof sz), "xxx");
  m_eTipo = TipoVehiculoDeTexto(sz);
  m_bInicializado = 1;
  if (m_eTipo == TV_INVALIDO) return 1;
  PrecargaSonido(CodigoFli("ZAMB"));
  return 0;
}

// The animation manager may be null, and the methods here test it before use; the engine states
// may not. The fields change only once all checks pass, so a refused call keeps the earlier
// binding.
int32_t CGestorPasajerosVehiculo::Liga(CBicho* b, IAnimacionPasajeros* pAnim, GestorEstadosVehiculo* pEstados) {
  if (!b || !b->m_bInicializado || !b->m_pHabitaculo || !pEstados) return 1;
  m_pDueno = b;
  m_pAnim = pAnim;
  m_pEstados = pEstados;
  return 0;
}

void CGestorPasajerosVehiculo::Desliga() {
  m_pDueno = nullptr;
  m_pAnim = nullptr;
  m_pEstados = nullptr;
}

// The boat's driver seat does not count as driving: its occupant plays the seat's own sequence,
// like a plain passenger. A null seat gives false.
bool CGestorPasajerosVehiculo::Conduce(const TPlazaHabitaculo* p) const {
  return p && p->bConductor && m_eTipo != TV_ZODIAC && m_eTipo != TV_INVALIDO;
}

// Turns the seat's local offset and angle into a world position. In transit, or without a seat,
// both are zero, so the unit stands at the vehicle's origin, turned as the vehicle is. It writes
// the position fields directly and leaves the unit's sector as it was.
void CGestorPasajerosVehiculo::Coloca(CBicho* b, const TPlazaHabitaculo* p, bool bEnTransito) const {
  if (!b || !m_pDueno || !m_pDueno->m_Pos.pSector) return;
  const TVector3 vOffset = bEnTransito || !p ? TVector3{0, 0, 0} : p->vXYZDentro;
  const uint32_t aLocal = bEnTransito || !p ? 0 : p->aAnguloDentro;
  TVector3 v;
  uint32_t a = 0;
  PosMundoDesdeOffsetLocal(vOffset, aLocal, m_pDueno->m_Pos.vPos, nullptr, m_pDueno->m_aAngulo, &v, &a);
  b->m_Pos.vPos = v;
  b->m_aAngulo = a;
  b->m_uFlagsBicho |= FL_BICHO_MOVIDO;
}

// Driving is tested first, so the jeep's driver still gets the driving sequence while its other
// occupants keep whatever they were playing.
void CGestorPasajerosVehiculo::SecuenciaSentado(CBicho* b, const TPlazaHabitaculo* p) const {
  if (!p || !p->bPintable || !m_pDueno->m_pHabitaculo) return;
  if (Conduce(p))
    PonSecuenciaSentado(b, m_pDueno->m_pHabitaculo->m_iAnimConducirDelante);
  else if (m_eTipo != TV_WILLIS)
    PonSecuenciaSentado(b, p->iAnimDentro);
}

// The unit must not be null; both callers make sure of it. Without a seat, or on one that is not
// painted, the unit is hidden.
void CGestorPasajerosVehiculo::Sentado(CBicho* b, const TPlazaHabitaculo* p) {
  b->SetVisible(p && p->bPintable);
  SecuenciaSentado(b, p);
}

int32_t CGestorPasajerosVehiculo::PasajeroEntra(const TMensajePasajeroEntrado* pAviso) {
  TPasajeroHabitaculo* p = pAviso ? pAviso->pPasajero : nullptr;
  // A non-zero uEstado means the passenger is already in transit, so a repeated notice cannot list
  // it twice.
  if (!m_pDueno || !p || p->uEstado || !p->bTieneAsiento || !p->pBicho) return 1;
  // Until Run has been called once, passengers are seated without a sequence.
  if (!m_bHaCorrido || !pAviso->uValorReserva) return EntraYa(*pAviso);
  const TPlazaHabitaculo* pPlaza = p->pAsiento;
  // The passenger's physical state picks the entry slot; it is range-checked before it is used as
  // an index.
  const int32_t i = pAviso->eEstadoFisico;
  const bool bHay = pPlaza && i >= 0 && i < TPlazaHabitaculo::NUM_SLOTS && pPlaza->aEntrada[i].bPresente;
  if (!bHay) {
    EntraYa(*pAviso);
    return 1;
  }
  CBicho* b = p->pBicho;
  const int32_t iSecuencia = pPlaza->aEntrada[i].iSecuencia;
  const int32_t nTicks = b->Anim_GetNumFrames(iSecuencia);
  // A sequence without frames would never count down: the passenger sits at once.
  if (nTicks <= 0) return EntraYa(*pAviso);
  // Run holds a reference into m_Entrando while it walks it, and an insertion could reallocate the
  // vector. The paths above that seat at once do not touch the lists, so they work even during the
  // walk.
  if (m_bRecorriendo) return 1;
  m_Entrando.push_back({m_pDueno, b, p->iAsiento, 0, nTicks, i});
  p->uEstado = 1;
  Coloca(b, pPlaza, true);
  b->Anim_PonSecuencia(iSecuencia, -1.0f, 1.0f);
  if (m_pAnim && b->Anim_TieneSecuencia(iSecuencia)) m_pAnim->AlEmpezarEntrada(Conduce(pPlaza), true);
  return 0;
}

// Seats the passenger with no transit record. The animation manager still gets the start and the
// seated calls, in the order of a played entry, with false marking that nothing is played.
int32_t CGestorPasajerosVehiculo::EntraYa(const TMensajePasajeroEntrado& aviso) {
  TPasajeroHabitaculo& p = *aviso.pPasajero;
  CBicho* b = p.pBicho;
  FinEntrada(b);
  const TPlazaHabitaculo* pPlaza = p.pAsiento;
  if (m_pAnim) {
    m_pAnim->AlEmpezarEntrada(Conduce(pPlaza), false);
    m_pAnim->AlSentarPasajero(pPlaza && pPlaza->bConductor);
  }
  if (m_pDueno->m_eBando != ALEMAN) m_pDueno->RecibeMensaje(MSG_PILOTO_ARRANCAR, reinterpret_cast<intptr_t>(b));
  Sentado(b, pPlaza);
  Coloca(b, pPlaza, false);
  return 0;
}

void CGestorPasajerosVehiculo::TerminaEntrada(const TEntrando& e) {
  CBicho* b = e.pPasajero;
  if (!b || !m_pDueno) return;
  const TPlazaHabitaculo* pPlaza = Plaza(m_pDueno, e.iAsiento);
  FinEntrada(b);
  if (m_pAnim) m_pAnim->AlSentarPasajero(pPlaza && pPlaza->bConductor);
  m_pDueno->RecibeMensaje(MSG_PILOTO_ARRANCAR, reinterpret_cast<intptr_t>(b));
  Sentado(b, pPlaza);
  if (pPlaza && pPlaza->pPasajero) pPlaza->pPasajero->uEstado = 0;
  Coloca(b, pPlaza, false);
}

void CGestorPasajerosVehiculo::PasajeroSale(const TMensajePasajeroSalido* pAviso) {
  if (!pAviso || !pAviso->pBicho || !m_pDueno) return;
  CBicho* b = pAviso->pBicho;
  // The unit leaves while still boarding: its entry record is dropped and no exit sequence plays.
  if (pAviso->uEstado) {
    auto it = std::find_if(m_Entrando.begin(), m_Entrando.end(), [b](const TEntrando& e) { return e.pPasajero == b; });
    if (it != m_Entrando.end() && !m_bRecorriendo) {
      FinSalida(b);
      LiberaPlaza(m_pDueno, b, pAviso->iAsiento);
      m_Entrando.erase(it);
    }
  } else {
    // Only these types shut the engine down, when the driver leaves, and an engine already
    // inactive is left alone rather than sent through ST_APAGANDO.
    const bool bConMotor = m_eTipo == TV_WILLIS || m_eTipo == TV_CAMION || m_eTipo == TV_TANQUE || m_eTipo == TV_PATRULLERA;
    if (bConMotor && pAviso->bUsadoPorConductor && m_pEstados &&
        m_pEstados->GetEstado() != GestorEstadosVehiculo::ST_INACTIVO)
      m_pEstados->SetEstado(GestorEstadosVehiculo::ST_APAGANDO);
    if (!pAviso->bUsable) {
      FinSalida(b);
      LiberaPlaza(m_pDueno, b, pAviso->iAsiento);
      b->Anim_SetParametroCtrl3D(0.0f);
      b->SetVisible(true);
    } else if (!m_bRecorriendo) {
      const TSaliendo s{b, pAviso->iAsiento, pAviso->vPos, pAviso->aAngulo, 0, b->Anim_GetNumFrames(pAviso->iSecuencia)};
      TMarcasSalida m;
      // Only the boat has marks to act on; the other types push a default record so that both
      // lists stay the same length.
      if (m_eTipo == TV_ZODIAC) {
        m.iChapuzon = b->Anim_GetMarcaTiempo(pAviso->iSecuencia, "CHAPUZON");
        m.iFueraAni = b->Anim_GetMarcaTiempo(pAviso->iSecuencia, "FUERAANI");
        b->m_Pos.vPos = PuntoTrasBote(*m_pDueno, 7.29f, 20.0f);
      } else {
        b->m_Pos.vPos = m_pDueno->m_Pos.vPos;
      }
      b->m_aAngulo = m_pDueno->m_aAngulo;
      b->m_uFlagsBicho |= FL_BICHO_MOVIDO;
      b->Anim_PonSecuencia(pAviso->iSecuencia, -1.0f, 1.0f);
      b->Anim_SetParametroCtrl3D(0.0f);
      b->SetVisible(true);
      // A sequence without frames ends the exit at once.
      if (s.iTicksRestantes <= 0) {
        TerminaSalida(s);
      } else {
        m_Saliendo.push_back(s);
        m_MarcasSalida.push_back(m);
      }
    }
  }
  b->Anim_LiberaAnguloVisual();
  b->Anim_LiberaPosicionVisual();
}

void CGestorPasajerosVehiculo::ParametrosTransito(CBicho* b) const {
  float f0 = 0, f1 = 0;
  if (b && m_pAnim && m_pAnim->ParametrosPasajero(&f0, &f1)) b->Anim_SetParametrosCtrl3D(f0, f1);
}

// Called before iTicksHechos goes up, so a 40-tick exit sees 0 to 39 here and a mark at 12 fires
// on the 13th Run. Each mark is matched by equality and so fires once.
void CGestorPasajerosVehiculo::Chapuzon(const TSaliendo& s, const TMarcasSalida& m) {
  CBicho* b = s.pPasajero;
  if (!b) return;
  if (s.iTicksHechos == m.iChapuzon && m_pDueno->m_Pos.pSector) {
    CSector* pDesde = m_pDueno->m_Pos.pSector;
    const TVector3& p = m_pDueno->m_Pos.vPos;
    // The diver's splash where he falls in, astern and to the side.
    const TVector3 v = PuntoTrasBote(*m_pDueno, 23.0f, 50.0f);
    CSector* pSector = pDesde->m_pMapa ? pDesde->m_pMapa->BuscaSectorDesde(p, v.x, v.y, v.z, pDesde) : nullptr;
    LanzaEfectoSpriteMundo(m_pDueno, v, pSector, "BuzoSplash01");
    TocaSonido(CodigoFli("ZAMB"), p, m_pDueno->m_iEscenario, m_pDueno->m_szToken, 0.75f);
  }
  // The diver vanishes and his seat is freed before the sequence ends; the record counts on, and
  // TerminaSalida later places him and shows him again.
  if (s.iTicksHechos == m.iFueraAni) {
    b->Anim_SetParametroCtrl3D(0.0f);
    b->SetVisible(false);
    LiberaPlaza(m_pDueno, b, s.iAsiento);
  }
}

void CGestorPasajerosVehiculo::TerminaSalida(const TSaliendo& s) {
  CBicho* b = s.pPasajero;
  CSector* pDesde = m_pDueno ? m_pDueno->m_Pos.pSector : nullptr;
  if (!pDesde || !b) return;
  const TVector3& v = s.vSalida;
  // The search starts from the vehicle's sector and position; the final height is the found
  // sector's at that point, not the z of vSalida.
  CSector* pSector = pDesde->m_pMapa ? pDesde->m_pMapa->BuscaSectorDesde(m_pDueno->m_Pos.vPos, v.x, v.y, v.z, pDesde) : nullptr;
  if (pSector) {
    b->SetPosicion({v.x, v.y, pSector->GetAltura(v.x, v.y)}, pSector, s.aSalida);
  } else if (m_eTipo == TV_ZODIAC) {
    // The boat freed the seat at its "FUERAANI" mark already: without a place out, the passenger
    // stands at the boat rather than staying nowhere.
    b->SetPosicion(m_pDueno->m_Pos.vPos, pDesde, s.aSalida);
  } else {
    return;
  }
  FinSalida(b);
  LiberaPlaza(m_pDueno, b, s.iAsiento);
  b->Anim_SetParametrosCtrl3D(0.0f, 0.0f);
  b->Anim_SetParametroCtrl3D(0.0f);
  b->SetVisible(true);
}

void CGestorPasajerosVehiculo::AvanzaSaliendo() {
  for (size_t i = 0; i < m_Saliendo.size();) {
    TSaliendo& s = m_Saliendo[i];
    if (m_eTipo == TV_ZODIAC) Chapuzon(s, m_MarcasSalida[i]);
    ++s.iTicksHechos;
    if (--s.iTicksRestantes > 0) {
      ParametrosTransito(s.pPasajero);
      ++i;
      continue;
    }
    // Copied because the erase invalidates s. The index stays put, since the next record slides
    // into this slot.
    const TSaliendo fin = s;
    m_Saliendo.erase(m_Saliendo.begin() + std::ptrdiff_t(i));
    m_MarcasSalida.erase(m_MarcasSalida.begin() + std::ptrdiff_t(i));
    TerminaSalida(fin);
  }
}

void CGestorPasajerosVehiculo::Run() {
  m_bHaCorrido = 1;
  if (!m_pDueno) return;
  m_bRecorriendo = true;
  for (size_t i = 0; i < m_Entrando.size();) {
    TEntrando& e = m_Entrando[i];
    const TPlazaHabitaculo* pPlaza = Plaza(m_pDueno, e.iAsiento);
    const CBicho* pOcupante = pPlaza && pPlaza->pPasajero ? pPlaza->pPasajero->pBicho : nullptr;
    if (pOcupante && (pOcupante->m_uFlagsListas & FL_LISTA_CHOC))
      GLOG("ERR: El bicho '%s' entrando en el vehiculo '%s' y est\xe1 en la lista de chocables\n", pOcupante->m_szToken,
           m_pDueno->m_szToken);
    ++e.iTicksHechos;
    // Three ticks count 3, 2, 1, 0: the first two Runs update the parameters and the third seats
    // the passenger.
    if (--e.iTicksRestantes > 0) {
      ParametrosTransito(e.pPasajero);
      ++i;
      continue;
    }
    const TEntrando fin = e;
    m_Entrando.erase(m_Entrando.begin() + std::ptrdiff_t(i));
    TerminaEntrada(fin);
    ParametrosTransito(fin.pPasajero);
  }
  AvanzaSaliendo();
  m_bRecorriendo = false;
}

// The order of the fields is the saved form, so moving one breaks existing saves. The animation
// manager and engine states are not in it: loading nulls them, and they must be bound again.
int32_t CGestorPasajerosVehiculo::grabacarga(bool bGraba, CStreamGrabacarga* s) {
  CCampoGrabacarga c(bGraba, s);
  if (!bGraba) {
    m_eTipo = -1;
    m_pDueno = nullptr;
    m_pAnim = nullptr;
    m_pEstados = nullptr;
    m_bReserva = m_bHaCorrido = 0;
    m_Entrando.clear();
    m_Saliendo.clear();
    m_MarcasSalida.clear();
  }
  auto falla = [&] {
    m_Entrando.clear();
    m_Saliendo.clear();
    m_MarcasSalida.clear();
    m_bInicializado = 0;
    return 1;
  };
  c.Byte(m_bInicializado);
  if (!c.Bien()) return falla();
  // An uninitialised manager is saved as this single byte.
  if (!m_bInicializado) return 0;
  c.I32(m_eTipo);
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pDueno, s) != 0) return falla();
  if (CGestorPasajeros::GrabaCargaTransitos(c, s, m_Entrando, m_Saliendo) != 0) return falla();
  c.Byte(m_bReserva), c.Byte(m_bHaCorrido);
  if (!c.Bien()) return falla();
  // The marks are not saved, so after a load they are all -1 and match no tick: an exit resumed on
  // the boat shows no splash and keeps its seat until TerminaSalida.
  if (!bGraba) m_MarcasSalida.assign(m_Saliendo.size(), TMarcasSalida{});
  return 0;
}
