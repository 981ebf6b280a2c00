/*
 * Holds the install directory and the optional extra mission list. Init clears both, takes the
 * current directory as the default and only then applies the environment overrides, so an override
 * wins over the default.
 */
#include "Utils/Directorios.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

CDirectorios* g_pDirectorios = nullptr;

namespace {

std::string con_separador(std::string ruta) {
  // Either kind of slash counts as a separator, and an empty path stays empty.
  if (!ruta.empty() && ruta.back() != '\\' && ruta.back() != '/') ruta += '\\';
  return ruta;
}

}  // namespace

int32_t CDirectorios::Init() {
  Libera();
  std::error_code ec;
  std::filesystem::path actual = std::filesystem::current_path(ec);
  m_szDirIns = ec ? std::string() : con_separador(actual.string());
  ReadRegistryPaths();
  m_bInicializado = true;
  return 0;
}

void CDirectorios::ReadRegistryPaths() {
  const char* extra = std::getenv("VELTA_EXTRAMISION");
  if (extra && *extra) {
    m_szExtraMision = extra;
    m_bTieneExtraMision = true;
  }
  const char* dir = std::getenv("VELTA_DIRINS");
  if (dir && *dir) m_szDirIns = con_separador(dir);
}

void CDirectorios::Libera() {
  m_szExtraMision.clear();
  m_bTieneExtraMision = false;
  m_szDirIns.clear();
  m_bInicializado = false;
}
