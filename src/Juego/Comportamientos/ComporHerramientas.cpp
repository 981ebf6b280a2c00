/*
 * Gives carried tools their state and makes it readable through the unit. Each Liga publishes the
 * address of a member as the unit's special info, together with the flag for how it may be picked
 * up, so other code sees the live value and not a copy. Init or PostInit fills the record, GetUsos
 * and GetNombreIcono answer from it, and grabacarga resets it before a read and publishes it again
 * afterwards. The published member must therefore stay where it is for as long as the unit points
 * to it.
 */
#include "Juego/Comportamientos/ComporHerramientas.h"

#include <cstdio>
#include <cstring>

#include "Base/DebugTraceList.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/GrabaCarga.h"

// ---- The shovel ----

void ComporPala::DebugInfo(DebugTraceList* pTraza) {
  if (pTraza) pTraza->AddEntry("ComporPala: ", "GENERAL", "Sin DebugInfo.");
}

// ---- The syringe ----

int32_t ComporJeringuilla::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  // The record is the bare dose counter, so whoever reads it through the unit must treat it as an
  // int32_t.
  PublicaCogible(m_pBicho, INFO_ESPECIAL_JERINGUILLA, &m_iDosis, FC_GENERICO);
  return 0;
}

void ComporJeringuilla::PostInit() {
  // Being inside another unit is the test for full; a syringe lying in the world keeps the 0 it
  // was created with.
  if (m_pBicho && m_pBicho->m_pContenidoEn) m_iDosis = DOSIS_LLENA;
}

bool ComporJeringuilla::GetUsos(int32_t* piUsos, bool* pb) {
  if (piUsos) *piUsos = m_iDosis;
  if (pb) *pb = false;
  return true;
}

void ComporJeringuilla::GetNombreIcono(char* szNombre) {
  if (!szNombre) return;
  constexpr const char* kIconos[] = {"CJeringa0", "CJeringa1", "CJeringa2", "CJeringa3"};
  // The range check guards the array: a count outside 0 to 3 gives an empty name. Raising
  // DOSIS_LLENA needs more icons in the list. The copy has no limit, so the caller's buffer must
  // hold at least 10 characters, nine and the terminator.
  std::strcpy(szNombre, m_iDosis >= 0 && m_iDosis <= DOSIS_LLENA ? kIconos[m_iDosis] : "");
}

int32_t ComporJeringuilla::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporJeringuilla", {INFO_ESPECIAL_JERINGUILLA, &m_iDosis},
      [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { m_iDosis = 0; },
      [&](bool g) { return GrabaCargaCampo(p, g, &m_iDosis, 4) == 0 ? 0 : 1; });
}

// ---- The blow-torch ----

int32_t ComporSoplete::Init(const CMsb* pMsb) {
  const int32_t r = CComportamiento::Init(pMsb);
  // Refilled only when the base accepts the data; after a failure the record stays as it was.
  if (r == 0) m_Info = TInfoSoplete{3, 0};
  return r;
}

int32_t ComporSoplete::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaCogible(m_pBicho, INFO_ESPECIAL_SOPLETE, &m_Info, FC_SOPLETE);
  return 0;
}

bool ComporSoplete::GetUsos(int32_t* piUsos, bool* pb) {
  if (piUsos) *piUsos = m_Info.iCargas;
  // The flag is false at 3 and 2 charges and true at 1, and also at 0.
  if (pb) *pb = m_Info.iCargas < 2;
  return true;
}

int32_t ComporSoplete::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporSoplete", {INFO_ESPECIAL_SOPLETE, &m_Info}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] { m_Info = TInfoSoplete{3, 0}; },
      [&](bool g) {
        // The charges go first, then the single byte; a failed first field leaves the second
        // untouched.
        const bool b = GrabaCargaCampo(p, g, &m_Info.iCargas, 4) == 0 && GrabaCargaCampo(p, g, &m_Info.bUsado, 1) == 0;
        return b ? 0 : 1;
      });
}

// ---- The mine detector ----

int32_t ComporDetector::Init(const CMsb* pMsb) {
  const int32_t r = CComportamiento::Init(pMsb);
  const float f = pMsb ? pMsb->GetFloatDef("RADIODETECCION", 100.0f) : 100.0f;
  // Only the square is kept, so the default of 100 becomes 10000, the same value the member starts
  // with and a load resets to. Code reading the record must compare it with squared distances.
  m_fRadioDeteccion2 = f * f;
  return r;
}

int32_t ComporDetector::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaCogible(m_pBicho, INFO_ESPECIAL_DETECTOR, &m_fRadioDeteccion2, FC_DETECTOR);
  return 0;
}

int32_t ComporDetector::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporDetector", {INFO_ESPECIAL_DETECTOR, &m_fRadioDeteccion2},
      [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { m_fRadioDeteccion2 = 10000.0f; },
      [&](bool g) {
        uint8_t img[4] = {};
        return GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) { b.F32(0, m_fRadioDeteccion2); });
      });
}

// ---- The whistle ----

int32_t ComporSilbato::Init(const CMsb* pMsb) {
  const int32_t r = CComportamiento::Init(pMsb);
  // Cleared before the null check, so a second Init cannot keep the previous dog or token.
  m_Info = TInfoSilbato{};
  if (pMsb) pMsb->GetStringDef("PERRO", m_Info.szTokenPerro, sizeof m_Info.szTokenPerro, "");
  return r;
}

int32_t ComporSilbato::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaCogible(m_pBicho, INFO_ESPECIAL_SILBATO, &m_Info, FC_SILBATO);
  return 0;
}

void ComporSilbato::PostCarga() {
  // Replaces whatever pointer the load put in pPerro: the token decides. An empty token, no world
  // or a name that is not a CBicho all give null.
  m_Info.pPerro = m_Info.szTokenPerro[0] && g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(m_Info.szTokenPerro, true))
                                                      : nullptr;
}

void ComporSilbato::DebugInfo(DebugTraceList* pTraza) {
  if (pTraza) pTraza->AddEntry("ComporSilbato: ", "GENERAL", "");
}

int32_t ComporSilbato::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporSilbato", {INFO_ESPECIAL_SILBATO, &m_Info}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] { m_Info = TInfoSilbato{}; },
      [&](bool g) {
        if (GrabaCargaBicho(g, &m_Info.pPerro, p) != 0 || GrabaCargaCampo(p, g, m_Info.szTokenPerro, 32) != 0) return 1;
        // The 32 bytes are read raw, and PostCarga searches by this text, so it must end within
        // the array.
        m_Info.szTokenPerro[sizeof m_Info.szTokenPerro - 1] = '\0';
        return 0;
      });
}
