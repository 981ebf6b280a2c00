/*
 * Resolves install names to streams, from packs or from disk, and does small disk operations on
 * the same names. Init sets the root both here and in HostPath, and drops the packs, so AddPack
 * has to come after it. Open normalises a name, has RutaDisco check it, and then searches. The
 * attribute, rename and host path methods also go through RutaDisco, but take its result to
 * host_path and never look in a pack.
 */
#include "Base/GestorFicheros.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Base/HostPath.h"
#include "Base/Log.h"
#include "Base/MensajeMomentaneo.h"
#include "Base/Pack.h"
#include "Base/Stream.h"

namespace fs = std::filesystem;

CGestorFicheros* g_pGestorFicheros = nullptr;

namespace {

constexpr size_t LONG_RUTA_MAXIMA = 4095;

// Changes ASCII letters only, whatever the locale; other bytes pass through untouched.
std::string en_mayusculas(const char* texto) {
  std::string s(texto);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

CGestorFicheros::CGestorFicheros() = default;

CGestorFicheros::~CGestorFicheros() {
  // The install directory is cleared below only if it still equals this root, so one set later by
  // another file system survives.
  CierraPacks();
  // Install names must not resolve into a folder that outlives its file system (a test's).
  if (m_bInicializado && install_dir() == m_szRaiz) set_install_dir({});
}

void CGestorFicheros::CierraPacks() { m_Packs.clear(); }

int32_t CGestorFicheros::Init(const char* szRaiz) {
  CierraPacks();
  m_szRaiz = szRaiz ? szRaiz : "";
  set_install_dir(m_szRaiz);
  m_bInicializado = true;
  return 0;
}

int32_t CGestorFicheros::AddPack(const char* szRuta) {
  auto pack = std::make_unique<CPack>();
  // A refused pack is freed on return and leaves the search order as it was.
  if (pack->Abre(szRuta)) return 1;
  m_Packs.push_back(std::move(pack));
  return 0;
}

std::string CGestorFicheros::RutaDisco(const char* szNombre, bool bInforma) const {
  // Callers rule out a null name first, because a string_view cannot be built from one.
  const std::string_view relativo = install_relative(szNombre);
  if (!is_confined_name(relativo)) {
    // Always reported: a name leaving the install directory is a fault of the data, not a probe.
    GLOG("ERR: Nombre de fichero no permitido: %s\n", szNombre);
    return {};
  }
  std::string ruta = m_szRaiz + std::string(relativo);
  if (ruta.size() > LONG_RUTA_MAXIMA) {
    if (bInforma) GLOG("ERR: Nombre de fichero demasiado largo: %s\n", szNombre);
    return {};
  }
  return ruta;
}

CStream* CGestorFicheros::Open(const char* szNombre, int32_t iModo, bool bInforma) {
  if (!szNombre) return nullptr;
  MensajeMomentaneo("%s", szNombre);
  // Packs hold names relative to the install directory.
  std::string nombre = en_mayusculas(std::string(install_relative(szNombre)).c_str());
  // The name is checked before the packs are searched, so a ".." or overlong name is refused even
  // for a packed file. Its install prefix is already gone, so RutaDisco's own install_relative
  // leaves it unchanged.
  std::string ruta = RutaDisco(nombre.c_str(), bInforma);
  if (ruta.empty()) return nullptr;
  if (iModo == CStream::MODO_LECTURA) {
    // Packs are tried in the order they were added, and the first one holding the name wins over
    // later packs and the disk.
    for (const auto& pack : m_Packs) {
      if (const CEntradaPack* e = pack->Busca(nombre)) {
        auto stream = std::make_unique<CStreamPack>();
        // m_Packs keeps ownership of the pack; the stream is given a plain pointer to it.
        stream->Abre(pack.get(), e->m_iOffset, e->m_iTamano, iModo);
        return stream.release();
      }
    }
  }
  auto stream = std::make_unique<CStreamDisco>();
  if (stream->Abre(ruta.c_str(), iModo) == 0) return stream.release();
  if (bInforma) GLOG("ERR: Imposible abrir fichero: %s\n", szNombre);
  return nullptr;
}

CStream* CGestorFicheros::OpenDisk(const char* szRuta, int32_t iModo, bool bInforma) {
  if (!szRuta) return nullptr;
  MensajeMomentaneo("%s", szRuta);
  auto stream = std::make_unique<CStreamDisco>();
  if (stream->Abre(szRuta, iModo) == 0) return stream.release();
  if (bInforma) GLOG("ERR: Imposible abrir fichero: %s\n", szRuta);
  return nullptr;
}

void CGestorFicheros::Close(CStream* pStream) {
  if (!pStream) return;
  pStream->Cierra();
  delete pStream;
}

int32_t CGestorFicheros::FileSize(const char* szNombre) {
  // The size comes from opening the file, so a missing one is also logged.
  CStream* s = Open(szNombre, CStream::MODO_LECTURA, true);
  if (!s) return -1;
  int32_t tamano = s->DameTamano();
  Close(s);
  return tamano;
}

void CGestorFicheros::MakePath(const char* szNombre, char* szBuffer, int32_t n) const {
  if (!szBuffer || n <= 0) return;
  std::string ruta = m_szRaiz + std::string(install_relative(szNombre ? szNombre : ""));
  // One byte is kept for the NUL: with n = 5, "R/DATA" is stored as "R/DA".
  size_t copia = std::min(ruta.size(), static_cast<size_t>(n - 1));
  std::memcpy(szBuffer, ruta.data(), copia);
  szBuffer[copia] = '\0';
}

uint32_t CGestorFicheros::GetAttributes(const char* szNombre) const {
  std::string ruta = szNombre ? RutaDisco(szNombre, true) : std::string();
  if (ruta.empty()) return INVALID_FILE_ATTRIBUTES;
  std::error_code ec;
  fs::file_status st = fs::status(host_path(ruta), ec);
  if (ec || !fs::exists(st)) return INVALID_FILE_ATTRIBUTES;
  uint32_t atributos = fs::is_directory(st) ? FILE_ATTRIBUTE_DIRECTORY : 0;
  if ((st.permissions() & fs::perms::owner_write) == fs::perms::none) atributos |= FILE_ATTRIBUTE_READONLY;
  // The normal bit stands alone, used when no other applies: a writable file gives 0x80, a
  // read-only one 0x01, a read-only folder 0x11.
  return atributos ? atributos : FILE_ATTRIBUTE_NORMAL;
}

void CGestorFicheros::SetNormalAttributes(const char* szNombre) const {
  std::string ruta = szNombre ? RutaDisco(szNombre, true) : std::string();
  if (ruta.empty()) return;
  std::error_code ec;
  // Adds the owner's write permission and leaves the others; the error code overload keeps a
  // failure from throwing.
  fs::permissions(host_path(ruta), fs::perms::owner_write, fs::perm_options::add, ec);
}

int32_t CGestorFicheros::Renombra(const char* szOrigen, const char* szDestino) const {
  const std::string origen = szOrigen ? RutaDisco(szOrigen, true) : std::string();
  const std::string destino = szDestino ? RutaDisco(szDestino, true) : std::string();
  // Both names must pass RutaDisco before anything on disk is touched.
  if (origen.empty() || destino.empty()) return 1;
  std::error_code ec;
  fs::rename(host_path(origen), host_path(destino), ec);
  if (ec) {
    GLOG("ERR: No se ha podido renombrar %s a %s\n", szOrigen, szDestino);
    return 1;
  }
  return 0;
}

std::string CGestorFicheros::RutaHost(const char* szNombre) const {
  const std::string ruta = szNombre ? RutaDisco(szNombre, true) : std::string();
  return ruta.empty() ? ruta : host_path(ruta);
}
