/*
 * Keeps the mission's named booleans in a list whose positions serve as their indices. Init
 * creates them from the record, by-name calls go through BuscaFlag to the indexed ones, and
 * GrabaCarga replaces the whole list on load.
 */
#include "Juego/Intendencia/Int_Flags.h"

#include <cstring>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/Intendencia/Int_Utils.h"
#include "Utils/CampoGrabacarga.h"

int32_t CFlagsIntendencia::Init(const CMsb* pLista) {
  m_Flags.clear();
  for (int32_t i = 0, n = pLista ? pLista->GetNumIndexed() : 0; i < n; ++i) {
    TFlag f;
    const CMsb* p = pLista->GetIndexed(i);
    // An item without text still gets a flag, so the indices match the positions in the list.
    if (p && p->GetStringPtr()) CopiaCortada(f.szNombre, sizeof f.szNombre, p->GetStringPtr());
    m_Flags.push_back(f);
  }
  m_bInicializado = 1;
  return 0;
}

int32_t CFlagsIntendencia::BuscaFlag(const char* szNombre) const {
  int32_t iEncontrado = -1;
  // There is no early exit: for the names A, B, A a search for A gives 2. A null name skips the
  // loop and gives -1.
  for (size_t i = 0; szNombre && i < m_Flags.size(); ++i)
    if (std::strcmp(m_Flags[i].szNombre, szNombre) == 0) iEncontrado = int32_t(i);
  const bool bEncontrado = iEncontrado >= 0;
  ASSERTGLOG(bEncontrado, "SE HA PEDIDO UN FLAG DE INTENDENCIA POR NOMBRE QUE NO SE HA ENCONTRADO: %s\n",
             szNombre ? szNombre : "");
  return iEncontrado;
}

// An unknown name becomes -1, which SetValor ignores.
void CFlagsIntendencia::SetFlag(const char* szNombre, bool bValor) { SetValor(BuscaFlag(szNombre), bValor); }

bool CFlagsIntendencia::GetFlag(const char* szNombre) const { return GetValor(BuscaFlag(szNombre)); }

std::string CFlagsIntendencia::DebugTexto() const {
  std::string s;
  for (const TFlag& f : m_Flags) AnadeDebug(s, 2047, "%s : %s\n", f.szNombre, SiNo(f.bValor));
  return s;
}

bool CFlagsIntendencia::GrabaCarga(CCampoGrabacarga& c) {
  uint8_t relleno[3] = {0, 0, 0};
  int32_t n = int32_t(m_Flags.size());
  uint32_t uPresente = n > 0 ? 1 : 0;
  c.Byte(m_bInicializado), c.Bytes(relleno, 3), c.I32(n), c.U32(uPresente);
  // The count is checked against the bytes left before the list is sized from it.
  if (!c.Bien() || !c.CuentaCabe(uPresente ? n : 0, 33)) return false;
  if (!c.Graba()) m_Flags.assign(uPresente ? size_t(n) : 0, TFlag{});
  for (TFlag& f : m_Flags) {
    c.Byte(f.bValor), c.Bytes(f.szNombre, 32);
    f.szNombre[31] = '\0';
  }
  return c.Bien();
}
