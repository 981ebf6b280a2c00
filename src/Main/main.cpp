// Program entry. Start-up, the frame loop and shutdown grow here as the shell is built.
#include "Base/Log.h"

int main(int /*argc*/, char** /*argv*/) {
  GLOG("INF: Bucle Principal del programa\n");
  GLOG("INF: Fin Bucle Principal del programa\n");
  return 0;
}
