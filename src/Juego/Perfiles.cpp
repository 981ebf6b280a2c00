/*
 * Makes sure the profiles file exists and counts the users in it. Init writes a default file
 * through CreaPorDefecto when there is none, then parses it and keeps just the number of entries
 * under USERS. The document is closed before Init returns, so no pointer into it is kept.
 */
#include "Juego/Perfiles.h"

#include <string>

#include "Base/GestorFicheros.h"
#include "Base/GestorStr.h"
#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Stream.h"

Perfiles* g_pPerfiles = nullptr;

namespace {
// The literal is split after \xA1 because E is a hex digit and would otherwise be taken into the
// escape.
constexpr const char* kDefectuoso = "\xA1" "El fichero de perfiles est\xE1 defectuoso!.";
}

int32_t Perfiles::CreaPorDefecto() {
  if (!g_pGestorFicheros) return 1;
  const char* szNombre = g_pGestorStr ? g_pGestorStr->GetStrId("DEFA") : "DEFAULT";
  CStream* pStream = g_pGestorFicheros->Open(FICHERO, CStream::MODO_ESCRITURA, true);
  if (!pStream) return 1;
  // Held in a named string because aLineas keeps its c_str() until the loop has written it.
  const std::string nombre = std::string("      .NAME \"") + szNombre + "\"";
  const char* aLineas[] = {"[", "  .IDLASTUSER 1", "  .DIFICULTAD 1", "  .USERS", "  (", "    [",
                           nombre.c_str(), "      .ID 0", "      .DIFICULTAD NORMAL", "      .MISIONES",
                           "      (", "      )", "      .PARTIDAS", "      (", "      )", "    ]", "  )", "]"};
  for (const char* szLinea : aLineas) pStream->EscribeLinea(szLinea);
  CGestorFicheros::Close(pStream);
  return 0;
}

int32_t Perfiles::Init() {
  m_iNumPerfiles = 0;
  if (!g_pGestorMsb) return 1;
  // Only a missing file is created; one that exists but cannot be parsed is left as it is and
  // reported below.
  if (g_pGestorFicheros && g_pGestorFicheros->GetAttributes(FICHERO) == INVALID_FILE_ATTRIBUTES && CreaPorDefecto() != 0) {
    GLOG("ERR: No se ha podido crear %s\n", FICHERO);
    return 1;
  }
  CFicheroMsb* pDoc = g_pGestorMsb->LoadFile(FICHERO);
  const CMsb* pRaiz = pDoc ? pDoc->GetRaiz() : nullptr;
  const CMsb* pUsers = pRaiz ? pRaiz->GetTagged("USERS") : nullptr;
  // Counted before Close, as the node belongs to the document. Without USERS the count stays 0 and
  // Init still succeeds.
  if (pUsers) m_iNumPerfiles = pUsers->GetNumIndexed();
  if (pDoc) g_pGestorMsb->Close(pDoc);
  if (!pRaiz) {
    GLOG("ERR: %s\n", kDefectuoso);
    return 1;
  }
  return 0;
}

void Perfiles::Libera() { m_iNumPerfiles = 0; }
