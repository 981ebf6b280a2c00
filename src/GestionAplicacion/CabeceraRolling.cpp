/*
 * Writes and parses the text header of a rolling demo and sorts out the file names that go with
 * it. LeeCabeceraRolling pulls five lines through LectorLineasRolling, turns three of them into
 * numbers with LeeNumerosRolling, and fills the header once they have passed its checks.
 * TextoCabeceraRolling produces the same lines in the same order, so a change to one needs the
 * matching change in the other.
 */
#include "GestionAplicacion/CabeceraRolling.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Base/HostPath.h"
#include "Base/Log.h"

TServiciosRolling g_ServiciosRolling;

std::string TextoCabeceraRolling(const TCabeceraRolling& c) {
  // Large enough for the longest header: two names of 259, two sizes of up to 11 characters, seven
  // byte values of up to 3 digits, the separators and the final null come to 578.
  char sz[700];
  // The folder goes before the mission name, the reverse of their order in the struct; the reader
  // expects it this way.
  std::snprintf(sz, sizeof(sz), "%s\r\n%s\r\n%ld %ld\r\n%d %d %d %d %d\r\n%d %d\r\n", c.szCarpetaMision,
                c.szNombreMision, static_cast<long>(c.iAncho), static_cast<long>(c.iAlto), c.aCheats[0],
                c.aCheats[1], c.aCheats[2], c.aCheats[3], c.aCheats[4], c.uDificultad, c.uControlInterfaz);
  return sz;
}

bool LectorLineasRolling::Lee(std::string& linea) {
  linea.clear();
  if (Fin()) return false;
  const size_t fin = m_Texto.find('\n', m_uPos);
  const size_t hasta = fin == std::string::npos ? m_Texto.size() : fin;
  linea.assign(m_Texto, m_uPos, hasta - m_uPos);
  m_uPos = fin == std::string::npos ? m_Texto.size() : fin + 1;
  if (!linea.empty() && linea.back() == '\r') linea.pop_back();
  // The position has already moved past the whole line, so the cut tail is dropped and does not
  // come back as the next line.
  if (linea.size() > MAX_LINEA) linea.resize(MAX_LINEA);
  return true;
}

int32_t LeeNumerosRolling(std::string_view linea, bool bSaltaPalabra, int64_t* pNumeros, int32_t n) {
  // strtoll needs a terminated string, which a string_view does not promise.
  std::string s(linea);
  const char* p = s.c_str();
  if (bSaltaPalabra) {
    while (*p == ' ' || *p == '\t') ++p;
    while (*p && *p != ' ' && *p != '\t') ++p;
  }
  int32_t leidos = 0;
  while (leidos < n) {
    char* fin = nullptr;
    const long long v = std::strtoll(p, &fin, 10);
    // No digits were consumed, so reading stops: "640 x 480" gives one number, 640, and returns 1.
    if (fin == p) break;
    pNumeros[leidos++] = v;
    p = fin;
  }
  return leidos;
}

namespace {
void CopiaNombre(const std::string& linea, char (&destino)[260]) {
  const size_t n = std::min(linea.size(), sizeof(destino) - 1);
  std::memcpy(destino, linea.data(), n);
  destino[n] = '\0';
}
}  // namespace

bool LeeCabeceraRolling(LectorLineasRolling& lector, TCabeceraRolling& c, const char* szFichero) {
  std::string carpeta, nombre, tam, cheats, dif;
  int64_t aTam[2] = {}, aCheats[5] = {}, aDif[2] = {};
  const bool bLineas = lector.Lee(carpeta) && lector.Lee(nombre) && lector.Lee(tam) && lector.Lee(cheats) &&
                       lector.Lee(dif);
  if (!bLineas || LeeNumerosRolling(tam, false, aTam, 2) != 2 || LeeNumerosRolling(cheats, false, aCheats, 5) != 5 ||
      LeeNumerosRolling(dif, false, aDif, 2) != 2) {
    GLOG("ERR: Cabecera de rolling incompleta: %s\n", szFichero ? szFichero : "");
    return false;
  }
  // Checked while still 64 bits wide; after narrowing, 4294967936 would pass as 640.
  if (aTam[0] < 1 || aTam[0] > 8192 || aTam[1] < 1 || aTam[1] > 8192) {
    GLOG("ERR: Modo de video del rolling no valido (%lld x %lld): %s\n", static_cast<long long>(aTam[0]),
         static_cast<long long>(aTam[1]), szFichero ? szFichero : "");
    return false;
  }
  // Nothing is written to c before this point, so a refused header leaves the caller's values as
  // they were.
  c = TCabeceraRolling{};
  CopiaNombre(carpeta, c.szCarpetaMision);
  CopiaNombre(nombre, c.szNombreMision);
  c.iAncho = static_cast<int32_t>(aTam[0]);
  c.iAlto = static_cast<int32_t>(aTam[1]);
  for (int i = 0; i < 5; ++i) c.aCheats[i] = static_cast<uint8_t>(aCheats[i]);
  c.uDificultad = static_cast<uint8_t>(aDif[0]);
  c.uControlInterfaz = static_cast<uint8_t>(aDif[1]);
  return true;
}

std::string RutaInstalacionRolling(std::string_view szNombre) {
  if (is_confined_name(install_relative(szNombre))) return install_path(szNombre);
  return host_path(szNombre);
}

bool EnOutputRolling(std::string_view szNombre) {
  static constexpr std::string_view kOutput = "OUTPUT\\";
  const std::string_view szRuta = install_relative(szNombre);
  // The length test also refuses the bare folder name "OUTPUT\", which has no file after it.
  if (szRuta.size() <= kOutput.size() || !is_confined_name(szRuta)) return false;
  // Letter case is ignored, so "output\a.rol" matches. The cast keeps characters above 127 from
  // reaching toupper as negative values.
  for (size_t i = 0; i < kOutput.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(szRuta[i])) != kOutput[i]) return false;
  return true;
}
