#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"

#include "Base/Log.h"

int32_t GestorVentanas::Init() {
  m_pRaiz = nullptr;
  GLOG("WAR: Sistema de ventanas no disponible: solo la ventana raiz\n");
  return 0;
}
