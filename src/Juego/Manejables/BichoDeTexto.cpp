/*
 * Loads a definition text through the MSB manager, builds a unit from its root and hands it to the
 * world, with the parsed document held open until the unit has been initialised from it and closed
 * on each path that opened one.
 */
#include "Juego/Manejables/BichoDeTexto.h"

#include <new>

#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"

CBicho* CreaBichoDeTexto(const char* szToken, const std::string& texto, const char* szQue) {
  CFicheroMsb* pDoc = g_pGestorMsb ? g_pGestorMsb->LoadText(texto.c_str()) : nullptr;
  if (!pDoc || !pDoc->EsValido() || !pDoc->GetRaiz() || !g_pMundo) {
    GLOG("ERR: %s: el texto de %s no se ha podido leer\n", szToken, szQue);
    if (pDoc) g_pGestorMsb->Close(pDoc);
    return nullptr;
  }
  CBicho* pNuevo = new (std::nothrow) CBicho;
  // When the allocation itself fails neither branch runs: nothing is logged and the caller gets
  // null.
  if (pNuevo && pNuevo->Init(pDoc->GetRaiz(), nullptr) != 0) {
    GLOG("ERR: %s: %s no se ha podido crear\n", szToken, szQue);
    delete pNuevo;
    pNuevo = nullptr;
  } else if (pNuevo && g_pMundo->MeteBicho(pNuevo) != 0) {
    GLOG("ERR: %s: %s no ha entrado en el mundo\n", szToken, szQue);
    delete pNuevo;
    pNuevo = nullptr;
  }
  g_pGestorMsb->Close(pDoc);
  return pNuevo;
}
