#include "Juego/Intendencia/CondicionesBicho.h"

#include "Base/Log.h"
#include "Juego/Mundo/Mundo.h"

namespace {

IBicho* BuscaBicho(const char* szToken) { return g_pMundo ? g_pMundo->GetBicho(szToken, false) : nullptr; }

}  // namespace

int32_t CondicionDeBicho::ResuelveBicho() {
  m_pBicho = BuscaBicho(m_szBicho);
  if (m_pBicho) return 0;
  GLOG("ERR: BICHO NO ENCONTRADO EN UNA CONDICION DE INTENDENCIA\n");
  return 1;
}

int32_t CondBichoEnBicho::ResuelveGrande(const char* szError) {
  m_pBichoGrande = BuscaBicho(m_szBichoGrande);
  if (m_pBichoGrande) return 0;
  GLOG("%s", szError);
  return 1;
}

int32_t CondBichoEnBicho::ResuelveReferencias() {
  const int32_t iRet = ResuelveBicho();
  return ResuelveGrande("ERR: BICHO GRANDE NO ENCONTRADO EN UNA CONDICION DE BICHO EN BICHO DE INTENDENCIA\n") | iRet;
}

int32_t CondBichoEnBicho::ResuelveReferenciasPostCarga() {
  const int32_t iRet = ResuelveBicho();
  return ResuelveGrande("ERR: BICHO GRANDE NO ENCONTRADO EN UNA CONDICION DE INTENDENCIA DE BICHO EN BICHO\n") | iRet;
}
