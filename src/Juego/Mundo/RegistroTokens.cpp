/*
 * Builds object names from a base and a running number: the base is cut to fit its slot, its entry
 * is found in the registry's list or added with a zero counter, and the counter is printed and
 * advanced. The registry owns the entries; once they are freed, numbering starts again from zero.
 */
#include "Juego/Mundo/RegistroTokens.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "Base/Log.h"
#include "Base/Texto.h"

int32_t CRegistroTokens::Init() {
  if (m_bInicializado) LiberaEntradas();
  m_bInicializado = 1;
  return 0;
}

void CRegistroTokens::Vacia() {
  if (m_bInicializado) {
    LiberaEntradas();
    m_bInicializado = 0;
  }
  m_Lista.Vacia();
}

void CRegistroTokens::Fin() {
  if (!m_bInicializado) return;
  LiberaEntradas();
  m_bInicializado = 0;
}

void CRegistroTokens::LiberaEntradas() {
  VaciaBorrando(m_Lista);
}

void AsignaToken(char (&szToken)[32], const char* szFuente) {
  if (!szFuente) {
    GLOG("ERR: Token Nulo == NULL\n");
    szToken[0] = '\0';
    return;
  }
  if (std::strlen(szFuente) > 31) GLOG("ERR: Token Excede del tama\xF1o %s \n", szFuente);
  CopiaCortada(szToken, sizeof szToken, szFuente);
}

void GeneraTokenUnico(CRegistroTokens* pRegistro, char (&szToken)[32], const char* szBase) {
  szToken[0] = '\0';
  if (!pRegistro) return;
  char szClave[32];
  // Cutting comes before the search so that the key has the stored form: bases alike in their
  // first 31 characters share one counter.
  AsignaToken(szClave, szBase);
  CRegistroTokens::TEntrada* pEntrada = nullptr;
  for (auto* n = pRegistro->m_Lista.Primero(); n && !pEntrada; n = pRegistro->m_Lista.Siguiente(n))
    if (std::strcmp(n->m_Elemento->szBase, szClave) == 0) pEntrada = n->m_Elemento;
  CRegistroTokens::TEntrada temporal{};
  if (!pEntrada) {
    pEntrada = new (std::nothrow) CRegistroTokens::TEntrada{};
    if (pEntrada) {
      std::memcpy(pEntrada->szBase, szClave, sizeof szClave);
      if (!pRegistro->m_Lista.Anade(pEntrada)) {
        delete pEntrada;
        pEntrada = nullptr;
      }
    }
    if (!pEntrada) {  // not kept: this token at least is made from the base
      std::memcpy(temporal.szBase, szClave, sizeof szClave);
      pEntrada = &temporal;
    }
  }
  // Wide enough for a 31-character base plus the longest int32_t, 11 characters with its sign;
  // AsignaToken then fits it to the slot.
  char szLargo[64];
  std::snprintf(szLargo, sizeof szLargo, "%s%05d", pEntrada->szBase, static_cast<int>(pEntrada->iContador));
  // Added as unsigned because signed overflow would be undefined.
  pEntrada->iContador = static_cast<int32_t>(static_cast<uint32_t>(pEntrada->iContador) + 1u);
  AsignaToken(szToken, szLargo);
}
