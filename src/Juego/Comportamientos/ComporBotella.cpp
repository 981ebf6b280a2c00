/*
 * Keeps the count of swallows in a single field that serves as the behaviour's own counter, its
 * published record and its saved value.
 */
#include "Juego/Comportamientos/ComporBotella.h"

#include <cstdio>
#include <cstring>

#include "Base/DebugTraceList.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Utils/GrabaCarga.h"

int32_t ComporBotella::Init(const CMsb* pMsb) {
  const int32_t r = CComportamiento::Init(pMsb);
  // Read whatever the base answers; without a configuration the count is 0.
  m_iTragos = pMsb ? pMsb->GetIntDef("NUMTRAGOS", 0) : 0;
  return r;
}

int32_t ComporBotella::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  // Publishes the address of the counter, not a copy, so a change to m_iTragos shows in the record
  // at once.
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL, &m_iTragos);
  m_pBicho->m_uFlagsCogible |= FC_BOTELLA;
  return 0;
}

bool ComporBotella::GetUsos(int32_t* piUsos, bool* pb) {
  if (piUsos) *piUsos = m_iTragos;
  if (pb) *pb = false;
  return true;
}

void ComporBotella::GetNombreIcono(char* szNombre) {
  if (!szNombre) return;
  const char* const aszIconos[] = {"CBote3", "CBote2", "CBotella"};
  // The range test protects the index: 3 swallows pick entry 2, "CBotella". The caller's buffer
  // needs at least 9 characters, terminator included.
  std::strcpy(szNombre, m_iTragos >= 1 && m_iTragos <= 3 ? aszIconos[m_iTragos - 1] : "");
}

void ComporBotella::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  char sz[48];
  std::snprintf(sz, sizeof sz, "Numero de tragos: %d\n", m_iTragos);
  pTraza->AddEntry("ComporBotella: ", "GENERAL", sz);
}

int32_t ComporBotella::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporBotella", {INFO_ESPECIAL, &m_iTragos}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] { m_iTragos = 0; }, [&](bool g) { return GrabaCargaCampo(p, g, &m_iTragos, 4) == 0 ? 0 : 1; });
}
