/*
 * Checks that the mission lists open and counts them: each is loaded through the global MSB
 * manager and closed at once, so nothing but the count outlives the call.
 */
#include "Juego/Campaign.h"

#include <string>

#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Utils/Directorios.h"

namespace {
// Loads and closes one list; the missions themselves are read by the front end later.
int32_t LeeLista(const std::string& ruta) {
  if (!g_pGestorMsb) return 1;
  CFicheroMsb* pDoc = g_pGestorMsb->LoadFile(ruta.c_str());
  if (!pDoc) return 1;
  g_pGestorMsb->Close(pDoc);
  return 0;
}
}  // namespace

int32_t CCampaign::Carga() {
  int32_t err = LeeFichero("MISIONES.DAT");
  // A failed extra list makes the result 1 while the main list, if it opened, stays counted.
  if (g_pDirectorios && g_pDirectorios->GetExtraMision()) {
    if (LeeFichero(g_pDirectorios->GetExtraMision()) != 0) err = 1;
  }
  return err;
}

int32_t CCampaign::LeeFichero(const char* szFichero) {
  if (!szFichero) return 1;
  if (LeeLista(std::string("DATA\\MISIONES\\") + szFichero) != 0) return 1;
  ++m_iNumListas;
  return 0;
}

const char* CCampaign::GetRolling(const char*, const char*) const { return nullptr; }

void CCampaign::Libera() { m_iNumListas = 0; }
