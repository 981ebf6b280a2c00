/*
 * Keeps a unit's counts of how many others fire at it, aim at it or have it as target, and reports
 * them as text. CBicho forwards every count change to its CEncuesta and drops it silently when it
 * has none, so callers need no test. Init empties the counts and marks the object ready last.
 */
#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"

int32_t CEncuesta::Init() {
  m_bInicializado = 0;
  Limpia();
  m_bInicializado = 1;
  return 0;
}

void CEncuesta::Limpia() {
  m_uFlags = 0;
  m_pBicho = nullptr;
  m_iDisparan = 0;
  m_iApuntan = 0;
  m_iTargetDe = 0;
}

namespace {
const char* SiNoEncuesta(bool b) { return b ? "S\xED." : "No."; }
}  // namespace

void CEncuesta::DebugInfo(DebugTraceList* pTraza) const {
  if (!pTraza) return;
  char sz[512];
  // The accents are single-byte codes. "\xBF" stands apart from "Es" and "Eres" because a hex
  // escape takes in every hex digit after it, and E is one.
  std::snprintf(sz, sizeof sz,
                "\xBF" "Es disparable? %s\n\xBFTe est\xE1n disparando? %s\nN\xFAmero de bichos que me disparan: %d\n"
                "\xBFTe est\xE1n Apuntando? %s\nN\xFAmero de bichos que me apuntan: %d\n"
                "\xBF" "Eres Target de alguien? %s\nN\xFAmero de bichos que me tienen como target: %d\n",
                SiNoEncuesta(EsDisparable()), SiNoEncuesta(TeEstanDisparando()), m_iDisparan, SiNoEncuesta(TeEstanApuntando()), m_iApuntan,
                SiNoEncuesta(EresTargetDeAlguien()), m_iTargetDe);
  pTraza->AddEntry("Encuesta", "", sz);
}

void CBicho::IncDisparan(CBicho* p) {
  if (m_pEncuesta) m_pEncuesta->IncDisparan(p);
}
void CBicho::IncApuntan(CBicho* p) {
  if (m_pEncuesta) m_pEncuesta->IncApuntan(p);
}
void CBicho::IncTargetDe(CBicho* p) {
  if (m_pEncuesta) m_pEncuesta->IncTargetDe(p);
}
void CBicho::DecDisparan(CBicho* p) {
  if (m_pEncuesta) m_pEncuesta->DecDisparan(p);
}
void CBicho::DecApuntan(CBicho* p) {
  if (m_pEncuesta) m_pEncuesta->DecApuntan(p);
}
void CBicho::DecTargetDe(CBicho* p) {
  if (m_pEncuesta) m_pEncuesta->DecTargetDe(p);
}
