/*
 * Resolves the indirections mission data may hold: a section kept in its own file, a key
 * overridden by a base tree, and a literal that names a sector. Children are looked up through
 * CMsb, files are opened through g_pGestorMsb and sectors found through g_ServiciosMsb. Both
 * globals are read at call time, and a null one counts as a failed lookup.
 */
#include "Base/Msb/IncludeMsb.h"

#include <cstdio>

#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Macros.h"
#include "Base/Msb/Msb.h"

TServiciosMsb g_ServiciosMsb;

namespace {
constexpr int32_t MAX_RUTA_INCLUDE = 260;
}  // namespace

bool BuscaTagOFichero(const CMsb* pMsb, const char* szKey, const char* szKeyFichero, const char* szCarpeta,
                      CMsb** ppNodo, CFicheroMsb** ppFichero) {
  CMsb* pInline = pMsb ? pMsb->GetTagged(szKey) : nullptr;
  CMsb* pFicheroTag = pMsb ? pMsb->GetTagged(szKeyFichero) : nullptr;
  // Both outputs get the inline result before the first return, so a failed load still leaves the
  // inline section and a null document.
  if (ppFichero) *ppFichero = nullptr;
  if (ppNodo) *ppNodo = pInline;
  if (!pFicheroTag) return false;

  char szNombre[MAX_RUTA_INCLUDE];
  pFicheroTag->GetString(szNombre, sizeof szNombre);
  char szRuta[MAX_RUTA_INCLUDE];
  std::snprintf(szRuta, sizeof szRuta, "%s%s", szCarpeta ? szCarpeta : "", szNombre);
  CFicheroMsb* pFichero = nullptr;
  // Only the name read from the data is checked; the folder is the caller's own.
  if (!msb_detail::NombreConfinado(szNombre)) GLOG("ERR: Nombre de fichero MSB no valido: %s\n", szNombre);
  else if (g_pGestorMsb) pFichero = g_pGestorMsb->LoadFile(szRuta);
  if (!pFichero) {
    GLOG("ERR: Imposible cargar Fichero MSB %s\n", szRuta);
    return false;
  }
  if (pInline) GLOG("ERR: .%s Ya leido del fichero %s\n", szKey, szRuta);
  if (ppFichero) *ppFichero = pFichero;
  else g_pGestorMsb->Close(pFichero);  // nobody would close it
  // The root lives only while its document is open, so a caller that takes no document gets the
  // inline node.
  if (ppNodo) *ppNodo = ppFichero ? pFichero->GetRaiz() : pInline;
  return ppFichero != nullptr;
}

CMsb* BuscaTagConBas(const CMsb* pMsb, const CMsb* pMsbBas, const char* szKey) {
  CMsb* pValor = pMsb ? pMsb->GetTagged(szKey) : nullptr;
  CMsb* pBas = pMsbBas ? pMsbBas->GetTagged(szKey) : nullptr;
  if (!pBas) return pValor;
  if (pValor) GLOG("ERR: .%s Ya leido del .BAS\n", szKey);
  return pBas;
}

bool Init_Sector_Limpia(const CMsb* pMsb, CSector** ppSector) {
  if (ppSector) *ppSector = nullptr;
  if (!pMsb || pMsb->GetNumIndexed() != 4) {
    g_AssertGlog.Falla("pMsb->GetNumIndexed()==4", __FILE__, __LINE__,
                       "hay un sector en formato ( X Y Z ESC ) que no tiene cuatro par\xE1metros\n");
    return true;
  }
  ASSERTGLOG(ppSector, "puntero a sector incorrecto en Init_Sector_Limpia\n");
  if (!ppSector) return true;
  float x = pMsb->GetIndexed(0)->GetFloat();
  float y = pMsb->GetIndexed(1)->GetFloat();
  float z = pMsb->GetIndexed(2)->GetFloat();
  char szEscenario[256];
  pMsb->GetIndexed(3)->GetString(szEscenario, sizeof szEscenario);
  IMundoSectores* pMundo = g_ServiciosMsb.pMundoSectores;
  int32_t iEscenario = pMundo ? pMundo->GetIndiceEscenario(szEscenario) : -1;
  // -1 stands for an unknown scenario and for a null world alike, so pMundo is not null below.
  if (iEscenario == -1) return true;
  CSector* pSector = pMundo->GetSector(iEscenario, x, y, z);
  ASSERTGLOG(pSector, "Sector no encontrado en: ( %f %f %f %s )\n", double(x), double(y), double(z), szEscenario);
  if (!pSector) return true;
  *ppSector = pSector;
  return false;
}
