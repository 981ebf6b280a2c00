#include "Juego/Geometria/PosPredef.h"

#include <cstdio>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Mundo/LeePosicion.h"

int32_t CPosPredef::Lee(const CMsb* pEntrada) {
  m_bTieneNombre = 0;
  m_szNombre[0] = '\0';
  m_aAngulo = 0;
  m_Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  if (!pEntrada) return 1;
  if (pEntrada->GetTagged("NOMBRE")) {
    pEntrada->GetStringDef("NOMBRE", m_szNombre, sizeof m_szNombre, "");
    m_bTieneNombre = 1;
  }
  if (const CMsb* pAngulo = pEntrada->GetTagged("ANGULO")) pAngulo->ToAngulo(m_aAngulo);
  char szContexto[64];
  std::snprintf(szContexto, sizeof szContexto, "Pos de Posici\xF3n: %s", m_szNombre);
  const int32_t r = LeePosicion(pEntrada, &m_Pos, false, szContexto, true);
  if (r != 0) GLOG("ERR: la posici\xF3n: %s no est\xE1 funcional por un error de inicializaci\xF3n\n", m_szNombre);
  return r;
}
