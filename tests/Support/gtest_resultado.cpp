// The command of every per-case CTest test of a GoogleTest executable (set as the executable's
// CROSSCOMPILING_EMULATOR, so that gtest_discover_tests registers each case with it). The cases
// run in shards (gtest_shard.sh); this prints the case's output from the log of the shard that
// ran it and answers its result: 0 passed or skipped, 1 failed or not run to its end. Listing the
// cases (--gtest_list_tests) runs the executable itself.
// usage: gtest_resultado RESULTS_DIR EXECUTABLE ARGS...   (ARGS hold --gtest_filter=Suite.Case)
// A tiny static program without sanitizers: it runs once per case, and on a busy machine every
// process start counts.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// GoogleTest writes its end markers at a line start, but the case's own output may leave a line
// open (log lines that end in a carriage return), so a marker is looked for anywhere in the line.
bool Contiene(const char* linea, const std::string& marca) { return std::strstr(linea, marca.c_str()) != nullptr; }

// 0 or 1 once the case's end is found in the log; -1 when the log does not hold its end.
int Busca(FILE* log, const std::string& caso) {
  const std::string inicio = "[ RUN      ] " + caso;
  const std::string ok = "[       OK ] " + caso + " (", saltado = "[  SKIPPED ] " + caso + " (",
                    fallo = "[  FAILED  ] " + caso + " (";
  char* linea = nullptr;
  size_t capacidad = 0;
  bool dentro = false;
  int resultado = -1;
  for (ssize_t n; resultado < 0 && (n = getline(&linea, &capacidad, log)) > 0;) {
    if (!dentro) {
      std::string sinFin(linea, static_cast<size_t>(n));
      while (!sinFin.empty() && (sinFin.back() == '\n' || sinFin.back() == '\r')) sinFin.pop_back();
      dentro = sinFin == inicio;
    }
    if (!dentro) continue;
    std::fputs(linea, stdout);
    if (Contiene(linea, ok) || Contiene(linea, saltado)) resultado = 0;
    if (Contiene(linea, fallo)) resultado = 1;
  }
  std::free(linea);
  return resultado;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: gtest_resultado RESULTS_DIR EXECUTABLE ARGS...\n");
    return 2;
  }
  std::string caso;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) {
      execv(argv[2], argv + 2);
      std::perror(argv[2]);
      return 2;
    }
    if (std::strncmp(argv[i], "--gtest_filter=", 15) == 0) caso = argv[i] + 15;
  }
  for (int s = 0; !caso.empty(); ++s) {
    const std::string ruta = std::string(argv[1]) + "/shard" + std::to_string(s) + ".log";
    FILE* log = std::fopen(ruta.c_str(), "r");
    if (!log) break;
    const int r = Busca(log, caso);
    std::fclose(log);
    if (r >= 0) return r;
  }
  std::printf("gtest_resultado: %s did not run to its end in any shard of %s\n", caso.c_str(), argv[1]);
  return 1;
}
