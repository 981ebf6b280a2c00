/*
 * Gives fixed objects the flags and records by which other code knows what can be done with them.
 * Liga publishes the record and sets the flag bits once the base class has accepted the unit, and
 * the Desliga overrides take their bits off before handing on to the base. Only the safe and the
 * cache do work in Run, and each does it once, guarded by a byte that is saved so that loading
 * keeps the progress made. The classes share no state with one another.
 */
#include "Juego/Comportamientos/ComporMenores.h"

#include "Base/DebugTraceList.h"
#include "Base/Msb/Msb.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// ANGULOTIRARSE: degrees to a binary angle, truncated through 64 bits and wrapped.
uint32_t BinarioDeGrados(float fGrados) {
  const double d = double(fGrados) * (4294967296.0 / 360.0);
  // The self-comparison fails only for NaN. The limits sit just inside the int64_t range, about
  // 9.22e18, because converting a double beyond it is undefined.
  if (!(d == d) || d >= 9.2e18 || d <= -9.2e18) return 0;
  return uint32_t(uint64_t(int64_t(d)));
}

}  // namespace

// ---- The safe ----

int32_t ComporCajaFuerte::Init(const CMsb* pMsb) {
  m_Info = TInfoCajaFuerte{};
  return CComportamiento::Init(pMsb);
}

int32_t ComporCajaFuerte::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_CAJA_FUERTE, &m_Info);
  // A safe that is already open is linked without the bit, so linking it again does not offer it
  // for opening twice.
  if (!m_Info.bAbierta) m_pBicho->m_uFlagsUsable |= FU_CAJAFUERTE;
  return 0;
}

void ComporCajaFuerte::Desliga() {
  if (m_pBicho) {
    PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
    m_pBicho->m_uFlagsUsable &= ~FU_CAJAFUERTE;
  }
  CComportamiento::Desliga();
}

// Opening is split in two: the message marks it as open and pending and swaps the usable bit for
// the examine cursor, and the next Run plays the animation. bAbierta then stays set, so later
// messages are ignored.
void ComporCajaFuerte::RecibeMensaje(int32_t iMensaje, intptr_t /*iParam*/) {
  if (iMensaje != MSG_ACTUASOBRE || m_Info.bAbierta || !m_pBicho) return;
  m_Info.bAbriendo = m_Info.bAbierta = 1;
  m_pBicho->m_uFlagsCursor |= FL_CUR_EXAMINABLE;
  m_pBicho->m_uFlagsUsable &= ~FU_CAJAFUERTE;
}

void ComporCajaFuerte::Run() {
  if (!m_Info.bAbriendo || !m_pBicho) return;
  // The sequence is looked up once, when the first safe opens, and the number is then shared by
  // every safe.
  static const int32_t s_iAbrir = FindGlobalSequence("ABRIR_PUERTA", true);
  m_pBicho->Anim_PonSecuencia(s_iAbrir, 0.0f, 1.0f);
  m_pBicho->m_uFlagsUsable &= ~FU_CAJAFUERTE;
  m_Info.bAbriendo = 0;
}

int32_t ComporCajaFuerte::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporCajaFuerte", {INFO_ESPECIAL_CAJA_FUERTE, &m_Info},
      [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { m_Info = TInfoCajaFuerte{}; },
      [&](bool g) {
        // bAbriendo is saved as well, so a game saved between the message and the next tick still
        // plays the opening after loading.
        const bool b = GrabaCargaCampo(p, g, &m_Info.bAbierta, 1) == 0 && GrabaCargaCampo(p, g, &m_Info.bAbriendo, 1) == 0;
        return b ? 0 : 1;
      });
}

// ---- The wardrobe ----

int32_t ComporArmario::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_ARMARIO, &m_iInfo);
  m_pBicho->m_uFlagsCursor |= FL_CUR_EXAMINABLE;
  return 0;
}

void ComporArmario::DebugInfo(DebugTraceList* pTraza) {
  if (pTraza) pTraza->AddEntry("ComporArmario: ", "GENERAL", " NADA");
}

int32_t ComporArmario::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporArmario", {INFO_ESPECIAL_ARMARIO, &m_iInfo}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [] {}, [](bool) { return 0; });
}

// ---- The springboard ----

int32_t ComporTrampolin::Init(const CMsb* pMsb) {
  const int32_t r = CComportamiento::Init(pMsb);
  // The angle is converted once here, so readers of the record get it ready as a binary angle;
  // without ANGULOTIRARSE it is 0.
  m_uAnguloTirarse = BinarioDeGrados(pMsb ? pMsb->GetFloatDef("ANGULOTIRARSE", 0.0f) : 0.0f);
  return r;
}

int32_t ComporTrampolin::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_TRAMPOLIN, &m_uAnguloTirarse);
  m_pBicho->m_uFlagsUsable |= FU_TRAMPOLIN;
  return 0;
}

void ComporTrampolin::Desliga() {
  if (m_pBicho) {
    PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
    m_pBicho->m_uFlagsUsable &= ~FU_TRAMPOLIN;
  }
  CComportamiento::Desliga();
}

int32_t ComporTrampolin::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporTrampolin", {INFO_ESPECIAL_TRAMPOLIN, &m_uAnguloTirarse},
      [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { m_uAnguloTirarse = 0; },
      [&](bool g) { return GrabaCargaCampo(p, g, &m_uAnguloTirarse, 4) == 0 ? 0 : 1; });
}

// ---- The house ----

int32_t ComporCasa::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporCasa", {}, [&] { return CComportamiento::grabacarga(bGraba, p); }, [] {},
      [](bool) { return 0; });
}

// ---- The cache ----

int32_t CCache::Init(const CMsb* pMsb) {
  m_bHecho = 0;
  return CComportamiento::Init(pMsb);
}

void CCache::Run() {
  // Waits for a unit as well: m_bHecho stays 0 until there is one, so the request is delayed
  // rather than lost.
  if (m_bHecho || !m_pBicho) return;
  m_pBicho->Anim_SetCacheEstatico();
  m_bHecho = 1;
}

void CCache::Desliga() {
  // This class does not set the bit itself; it only makes sure the unit does not keep it after the
  // link ends.
  if (m_pBicho) m_pBicho->m_uFlagsUsable &= ~FU_ACCESO_CABLE;
  CComportamiento::Desliga();
}

int32_t CCache::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "CCache", {}, [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { m_bHecho = 0; },
      [&](bool g) { return GrabaCargaCampo(p, g, &m_bHecho, 1) == 0 ? 0 : 1; });
}
