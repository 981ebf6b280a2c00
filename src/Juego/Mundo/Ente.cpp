#include "Juego/Mundo/Ente.h"

#include "Base/Msb/Msb.h"
#include "Base/Texto.h"

// STAND-IN(subsystem 20): the base reads its token only.
int32_t Ente::Init(const CMsb* pDefinicion) {
  if (!pDefinicion) return 1;
  char szToken[32];
  pDefinicion->GetStringDef("TOKEN", szToken, sizeof szToken, "");
  CopiaCortada(m_szToken, sizeof m_szToken, szToken);
  return 0;
}
