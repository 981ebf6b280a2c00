/*
 * Builds the campaign's mission list from up to two data files and answers lookups over it. Carga
 * drives the load: Lee opens and closes one document, and LeeDe turns its nodes into entries
 * appended to m_Misiones. Entries of the main list therefore come before those of the extra list,
 * and the index is a mission's place in that order. The text manager and the file manager must be
 * in place before loading, since without them titles stay null and nothing is read.
 */
#include "Juego/Mision/Campaign.h"

#include <cstdio>

#include "Base/GestorStr.h"
#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Utils/Directorios.h"

CCampaign* g_pCampaign = nullptr;

namespace {
constexpr int32_t kTamNombreCampana = 260, kTamHtit = 10, kTamRolling = 256;

}  // namespace

int32_t CCampaign::Carga() {
  if (m_bInicializado) Termina();
  int32_t err = Lee("MISIONES.DAT");
  if (g_pDirectorios && g_pDirectorios->GetExtraMision()) err = Lee(g_pDirectorios->GetExtraMision());
  if (err != 0) {
    // LeeDe may already have stored the entries that came before the bad one, so they are dropped
    // here.
    m_Misiones.clear();
  } else {
    m_bInicializado = true;
  }
  const bool m_bOk = m_bInicializado;
  ASSERTGLOG(m_bOk,
             "Ha Habido alg\xFAn error al inicializar el CCampaign (probablemente al leer MISIONES.DAT o similar)\n");
  return m_bInicializado ? 0 : 1;
}

int32_t CCampaign::Lee(const char* szFichero) {
  if (!szFichero || !g_pGestorMsb) return 0;
  char szRuta[kTamNombreCampana];
  std::snprintf(szRuta, sizeof szRuta, "%s%s", "DATA\\MISIONES\\", szFichero);
  CFicheroMsb* pDoc = g_pGestorMsb->LoadFile(szRuta);
  if (!pDoc) return 0;
  const int32_t r = LeeDe(pDoc->EsValido() ? pDoc->GetRaiz() : nullptr, szFichero);
  // The entries hold their own copies of the strings, so the document can be closed as soon as it
  // has been parsed.
  g_pGestorMsb->Close(pDoc);
  return r;
}

int32_t CCampaign::LeeDe(const CMsb* pRaiz, const char* szFichero) {
  if (!pRaiz) return 0;
  // Once set this stays set for the rest of the file. With three entries and the second lacking
  // ALIADOS, the first is stored, the second and third are read but dropped, and the answer is 1.
  bool bFallo = false;
  for (int32_t i = 0; i < pRaiz->GetNumIndexed(); ++i) {
    const CMsb* e = pRaiz->GetIndexed(i);
    if (!e) continue;
    int32_t iFalta = 0;
    char szMis[kTamNombreCampana] = {}, szDir[kTamNombreCampana] = {}, szHtit[kTamHtit] = {};
    e->GetStringReq("MIS", szMis, sizeof szMis, &iFalta, "");
    if (iFalta) bFallo = true;
    e->GetStringDef("DIR", szDir, sizeof szDir, "");
    e->GetStringDef("HTIT", szHtit, sizeof szHtit, "");
    auto m = std::make_unique<TMisionCampaign>();
    m->sNombre = szMis;
    m->sDirectorio = szDir[0] ? szDir : szMis;
    m->uIdTitulo = szHtit[0] ? CGestorStr::EmpaquetaId(szHtit) : 0;
    m->szTitulo = m->uIdTitulo && g_pGestorStr ? g_pGestorStr->GetStr(m->uIdTitulo) : nullptr;
    if (e->GetTagged("ROLLING")) {
      char szRolling[kTamRolling] = {};
      e->GetStringDef("ROLLING", szRolling, sizeof szRolling, "");
      m->sRolling = szRolling;
    }
    const CMsb* pMsbAli = e->GetTagged("ALIADOS");
    if (!pMsbAli || pMsbAli->GetNumIndexed() <= 0) {
      // The last word is split in two literals because "a" is a hexadecimal digit and would be
      // taken as part of the \xED escape.
      ASSERTGLOG(pMsbAli && pMsbAli->GetNumIndexed()>0, "No se ha encontrado la msbkey: ALIADOS ( o est\xE1 vac\xED" "a ) en el fichero %s\n", szFichero);
      bFallo = true;
    }
    if (bFallo) continue;
    for (int32_t k = 0; k < pMsbAli->GetNumIndexed(); ++k) {
      char szToken[TAM_TOKEN] = {};
      // A null element still adds an empty token, so aAliados keeps the positions of the list.
      if (const CMsb* a = pMsbAli->GetIndexed(k)) a->GetString(szToken, sizeof szToken);
      m->aAliados.emplace_back(szToken);
    }
    m_Misiones.push_back(std::move(m));
  }
  if (bFallo) {
    constexpr int32_t RET_OK = 0;
    const int32_t err = 1;
    ASSERTGLOG(err==RET_OK, "Ha habido alg\xFAn error al parsear el fichero: %s\n", szFichero);
    return 1;
  }
  return 0;
}

// Pointers obtained from GetMision or GetRolling die here, and so also on a new Carga.
void CCampaign::Termina() {
  m_Misiones.clear();
  m_bInicializado = false;
}

const TMisionCampaign* CCampaign::GetMision(int32_t i) const {
  return i >= 0 && i < GetNumMisiones() ? m_Misiones[size_t(i)].get() : nullptr;
}

int32_t CCampaign::BuscaMision(const char* szNombre, const char* szDirectorio) const {
  if (!szNombre || !szDirectorio) return -1;
  for (int32_t i = 0; i < GetNumMisiones(); ++i) {
    const TMisionCampaign& m = *m_Misiones[size_t(i)];
    if (IgualesSinCaso(m.sNombre.c_str(), szNombre) && IgualesSinCaso(m.sDirectorio.c_str(), szDirectorio)) return i;
  }
  return -1;
}

const char* CCampaign::GetRolling(const char* szDirectorio, const char* szNombre) const {
  // The two names swap places between the calls. An unknown mission gives -1, which GetMision
  // turns into null.
  const TMisionCampaign* m = GetMision(BuscaMision(szNombre, szDirectorio));
  return m && !m->sRolling.empty() ? m->sRolling.c_str() : nullptr;
}
