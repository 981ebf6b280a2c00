// Program entry: the switches of the command line become the one line the program parses.
#include <string>

#include "Main/Programa.h"

int main(int argc, char** argv) {
  std::string linea;
  for (int i = 1; i < argc; ++i) {
    if (!linea.empty()) linea += ' ';
    linea += argv[i];
  }
  return WinMain(linea.c_str());
}
