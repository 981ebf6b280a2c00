/*
 * Makes a new unit by writing a small mission text, loading it as a document and initialising the
 * unit from its root. The document lives only for the length of the call, while the unit passes to
 * the world and to the carrier's container.
 */
#include "Juego/Comportamientos/Uniforme.h"

#include <cstdio>
#include <new>

#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/NombreMsb.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"

CBicho* CreaUniforme(CBicho* pPortador, const char* szMacro, const char* szPrefijoToken) {
  const char* szEscenario = g_pMundo ? g_pMundo->GetNombreEscenario(pPortador->m_iEscenario) : nullptr;
  // Both names go unquoted into the text below, so they are checked before it is composed.
  if (!g_pGestorMsb || !g_pMundo || !CompruebaNombreMsb(pPortador->m_szToken, "token de uniforme") ||
      !CompruebaNombreMsb(szEscenario, "escenario de uniforme"))
    return nullptr;
  const TVector3& v = pPortador->m_Pos.vPos;
  char szTexto[512];
  std::snprintf(szTexto, sizeof szTexto, " MACRO %s  Token %s%s  PosMundo [ .XYZ ( %f %f %f ) .ESC %s ]  ENDMACRO ",
                szMacro, szPrefijoToken, pPortador->m_szToken, double(v.x), double(v.y), double(v.z), szEscenario);
  CFicheroMsb* pDoc = g_pGestorMsb->LoadText(szTexto);
  CBicho* pNuevo = nullptr;
  if (pDoc && pDoc->EsValido() && pDoc->GetRaiz()) {
    pNuevo = new (std::nothrow) CBicho;
    // Non-zero means failure. The short circuit keeps a unit whose Init failed from ever being
    // offered to the world.
    if (pNuevo && (pNuevo->Init(pDoc->GetRaiz(), nullptr) != 0 || g_pMundo->MeteBicho(pNuevo) != 0)) {
      delete pNuevo;
      pNuevo = nullptr;
    }
  }
  if (pNuevo) {
    g_pMundo->MeteBichoEnListas(pNuevo, FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC | FL_LISTA_EJEC);
    pPortador->MeteEnContenedor(pNuevo);
  }
  // Closed only after Init has read the root, and also when the document turned out invalid.
  if (pDoc) g_pGestorMsb->Close(pDoc);
  return pNuevo;
}
