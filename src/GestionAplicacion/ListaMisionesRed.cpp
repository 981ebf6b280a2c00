/*
 * Fills the list from the indexed entries of an MSB document and answers queries by index. Carga
 * opens and closes the file and leaves the reading to CargaDe, which also accepts a root from
 * elsewhere. Loading leaves the entries unavailable, so MarcaDisponibles has to run after it, and
 * again when the profile changes. The queries then read the stored entries without touching the
 * document.
 */
#include "GestionAplicacion/ListaMisionesRed.h"

#include "Base/GestorStr.h"
#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/Mision/Perfiles.h"

namespace {
constexpr int32_t kTamTexto = 256;
constexpr const char* kNombresTipo[CListaMisionesRed::TM_CANT_TIPOS_MISION] = {"COOPERATIVA", "VERSUS"};

// A required key: a missing one is named in the log and read as empty.
std::string Clave(const CMsb& registro, const char* szClave, int32_t iRegistro) {
  char sz[kTamTexto] = {};
  int32_t iFalta = 0;
  registro.GetStringReq(szClave, sz, kTamTexto, &iFalta, "");
  if (iFalta) GLOG("ERR: MisionesRed.dat: a la mision %d le falta la clave %s\n", iRegistro, szClave);
  return sz;
}
}  // namespace

int32_t CListaMisionesRed::Carga() {
  Libera();
  CFicheroMsb* pDoc = g_pGestorMsb ? g_pGestorMsb->LoadFile(FICHERO) : nullptr;
  const CMsb* pRaiz = pDoc && pDoc->EsValido() ? pDoc->GetRaiz() : nullptr;
  ASSERTGLOG(pRaiz, "pInfoMsb");
  const int32_t r = CargaDe(pRaiz);
  // The entries hold their own string copies and the title comes from g_pGestorStr, so the
  // document can be closed here.
  if (pDoc) g_pGestorMsb->Close(pDoc);
  return r;
}

int32_t CListaMisionesRed::CargaDe(const CMsb* pRaiz) {
  Libera();
  // Set before the root is checked, so EstaCargada tells that a load was attempted; the return
  // value tells whether it had a root.
  m_bCargada = true;
  if (!pRaiz) return 1;
  const int32_t n = pRaiz->GetNumIndexed();
  ASSERTGLOG(n > 0, "el fichero de misiones de red est\xE1 vacio\n");
  for (int32_t i = 0; i < n; ++i) {
    TDatosMision d;
    if (const CMsb* e = pRaiz->GetIndexed(i)) {
      d.sMis = Clave(*e, "MIS", i);
      d.sCampaign = Clave(*e, "CAMPAIGN", i);
      d.sDirectorio = d.sCampaign;
      const std::string sHtit = Clave(*e, "HTIT", i);
      d.szTitulo = g_pGestorStr && !sHtit.empty() ? g_pGestorStr->GetStrId(sHtit.c_str()) : "";
      const std::string sTipo = Clave(*e, "TIPO", i);
      for (int32_t t = 0; t < TM_CANT_TIPOS_MISION; ++t)
        if (IgualesSinCaso(sTipo.c_str(), kNombresTipo[t])) d.Tipo = t;
      ASSERTGLOG(d.Tipo != TM_DESCONOCIDA, "Tipo de mision incorrecto\n");
    }
    // A null element lands here too, as a default entry whose empty campaign MarcaDisponibles
    // leaves unavailable. Skipping it would shift the index of the entries after it.
    m_Misiones.push_back(std::move(d));
  }
  return 0;
}

void CListaMisionesRed::Libera() {
  m_Misiones.clear();
  m_bCargada = false;
}

void CListaMisionesRed::MarcaDisponibles() {
  CPerfil* pPerfil = g_pGestorPartidas ? g_pGestorPartidas->GetPerfil() : nullptr;
  for (TDatosMision& d : m_Misiones)
    d.bDisponible = pPerfil && !d.sCampaign.empty() &&
                    pPerfil->BuscaMision(d.sCampaign.c_str(), d.sCampaign.c_str()) != nullptr;
}

const CListaMisionesRed::TDatosMision* CListaMisionesRed::GetMision(uint32_t nMision) const {
  ASSERTGLOG(nMision < GetCantMisiones(), "nMision<m_uCantMisiones");
  return nMision < GetCantMisiones() ? &m_Misiones[nMision] : nullptr;
}

const char* CListaMisionesRed::GetNombreTipo(uint32_t nMision) const {
  const TDatosMision* d = GetMision(nMision);
  if (!d) return nullptr;
  ASSERTGLOG(d->Tipo < TM_CANT_TIPOS_MISION, "Tipo<TM_CANT_TIPOS_MISION");
  // TM_DESCONOCIDA is -1 and passes the assertion above, so the lower bound here is what keeps it
  // from indexing the table.
  return d->Tipo >= 0 && d->Tipo < TM_CANT_TIPOS_MISION ? kNombresTipo[d->Tipo] : nullptr;
}
