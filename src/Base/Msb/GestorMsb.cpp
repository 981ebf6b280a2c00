/*
 * Loads documents from text, memory or a file and finds which open document a node belongs to. The
 * loaders choose the binary or text class by the four leading bytes, let it load itself and pass
 * it to Registra, which discards invalid documents and enters valid ones in the table.
 * BuscaDocumento searches that table and remembers its last hit; Close must clear both references
 * before the document is deleted.
 */
#include "Base/Msb/GestorMsb.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "Base/Log.h"
#include "Base/Msb/ArenaMsb.h"
#include "Base/Msb/Macros.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/MsbBin.h"
#include "Base/Msb/Msb_local.h"
#include "Base/Msb/Tokenizador.h"

using namespace msb_detail;

CGestorMsb* g_pGestorMsb = nullptr;

// --- Text document ---

CFicheroMsbTexto::CFicheroMsbTexto() : m_pArena(std::make_unique<CArenaMsb>()) {}
CFicheroMsbTexto::~CFicheroMsbTexto() { Libera(); }

void CFicheroMsbTexto::Libera() {
  // The base class lets go first, while the arena that holds the parsed tree is still intact.
  CFicheroMsb::Libera();
  m_pArena->Libera();
}

void CFicheroMsbTexto::Carga(const char* szTexto) {
  CCacheMacros cache;
  cache.Abre();
  Carga(szTexto, cache);
}

void CFicheroMsbTexto::Carga(const char* szTexto, CCacheMacros& cache) {
  Libera();
  // Assumed valid until a failure below says otherwise; Registra reads this flag to accept or
  // discard the document.
  m_bValido = true;
  EstadoParse& estado = GetEstadoParse();
  // The expansion totals restart only when no other document is being parsed, so a load nested
  // inside another keeps the running totals.
  if (estado.iDocumentos == 0) estado.iExpansiones = estado.iBytesExpandidos = 0;
  if (std::strlen(szTexto) >= size_t(INT32_MAX)) {  // positions and columns are 32-bit
    GLOG("ERR: Texto MSB demasiado grande\n");
    m_bValido = false;
    return;
  }
  NivelParse documento(estado.iDocumentos);

  CTokenizadorMsb tokenizador;
  tokenizador.Init(szTexto, false);
  TErrorParser error;
  {
    // The inner scope ends the arena's use right after the parse, before the error path below
    // releases its memory.
    ArenaEnUso arena(m_pArena.get());
    m_pRaiz = CGestorMsb::ParseValor(tokenizador, error, &cache);
  }
  if (!m_pRaiz) {
    GLOG("ERR: ----------------------------------------------------------\nERR: Error al cargar parser\nERR: "
         "Error: %s\nERR: Line: %d  Pos: %d\nERR:Texto: %s\nERR:\nERR: "
         "----------------------------------------------------------\n",
         error.m_szMensaje, error.m_iLinea, error.m_iPos, error.m_szTexto);
    m_bValido = false;
    m_pArena->Libera();  // what the failed parse built
  }
}

// --- Manager ---

void CGestorMsb::Init() {
  for (CFicheroMsb*& p : m_Tabla) p = nullptr;
  m_pUltimoEncontrado = nullptr;
  m_bInit = true;
}

// Takes ownership: an invalid document is destroyed on return and gives null, a valid one is
// handed to the caller, who ends it with Close.
CFicheroMsb* CGestorMsb::Registra(std::unique_ptr<CFicheroMsb> pFichero) {
  if (!pFichero->EsValido()) return nullptr;
  for (CFicheroMsb*& p : m_Tabla) {
    if (!p) {
      p = pFichero.get();
      break;
    }
  }
  return pFichero.release();
}

CFicheroMsb* CGestorMsb::LoadText(const char* szTexto) {
  auto pFichero = std::make_unique<CFicheroMsbTexto>();
  pFichero->Carga(szTexto ? szTexto : "");
  return Registra(std::move(pFichero));
}

CFicheroMsb* CGestorMsb::LoadMemoria(const char* pDatos, size_t n) {
  if (!pDatos) return nullptr;
  // The length test comes first so that an image shorter than four bytes is never compared past
  // its end.
  if (n >= 4 && std::memcmp(pDatos, "BSMB", 4) == 0) {
    auto pFichero = std::make_unique<CFicheroMsbBin>();
    pFichero->Carga(reinterpret_cast<const uint8_t*>(pDatos), n);
    return Registra(std::move(pFichero));
  }
  // The text ends at the image's end or at its first NUL.
  std::string texto(pDatos, n);
  auto pFichero = std::make_unique<CFicheroMsbTexto>();
  pFichero->Carga(texto.c_str());
  return Registra(std::move(pFichero));
}

CFicheroMsb* CGestorMsb::LoadFile(const char* szFichero) {
  size_t tam = 0;
  std::unique_ptr<char[]> pImagen = LeeFicheroMsb(szFichero, &tam);
  if (!pImagen) {
    GLOG("ERR: No puedo abrir el fichero: %s\n", szFichero ? szFichero : "");
    return nullptr;
  }
  // A binary document keeps the file's image as its tables.
  if (tam >= 4 && std::memcmp(pImagen.get(), "BSMB", 4) == 0) {
    auto pFichero = std::make_unique<CFicheroMsbBin>();
    pFichero->Carga(std::move(pImagen), tam);
    return Registra(std::move(pFichero));
  }
  // Text is copied by LoadMemoria before parsing, so the image can be freed when this function
  // returns.
  return LoadMemoria(pImagen.get(), tam);
}

void CGestorMsb::Close(CFicheroMsb* pFichero) {
  if (!pFichero) return;
  for (CFicheroMsb*& p : m_Tabla) {
    if (p == pFichero) {
      p = nullptr;
      break;
    }
  }
  // Otherwise the next BuscaDocumento would call Contiene on a deleted document.
  if (m_pUltimoEncontrado == pFichero) m_pUltimoEncontrado = nullptr;
  delete pFichero;
}

CFicheroMsb* CGestorMsb::BuscaDocumento(const CMsb* pNodo) {
  if (m_pUltimoEncontrado && m_pUltimoEncontrado->Contiene(pNodo)) return m_pUltimoEncontrado;
  // Cleared before the scan, so a node that no table entry contains gives null instead of the
  // previous hit.
  m_pUltimoEncontrado = nullptr;
  for (CFicheroMsb* p : m_Tabla) {
    if (p && p->Contiene(pNodo)) {
      m_pUltimoEncontrado = p;
      break;
    }
  }
  return m_pUltimoEncontrado;
}
