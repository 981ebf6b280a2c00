// Program entry. Start-up, the frame loop and shutdown grow here as the shell is built.
#include "Base/Log.h"
#include "Base/Memoria.h"

int main(int /*argc*/, char** /*argv*/) {
  InicializaBase();
  GLOG("INF: Bucle Principal del programa\n");
  GLOG("INF: Fin Bucle Principal del programa\n");
  LiberaBase();
  return 0;
}
