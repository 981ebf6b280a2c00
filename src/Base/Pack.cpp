/*
 * Opens a pack, loads its whole directory tree and serves reads at absolute offsets. CPack::Abre
 * decodes the first 48 bytes as the root entry, CDirPack::Carga follows the nested listings
 * recursively over one shared stream, and IndexaDirectorio then maps full names to entries. The
 * index holds raw pointers into the tree's vectors, so the tree must not change while the index is
 * in use, and Cierra empties the index before the tree. m_iPosicion mirrors the stream's position
 * so that consecutive reads need no seek.
 */
#include "Base/Pack.h"

#include <algorithm>
#include <cstring>

#include "Base/BytesLE.h"
#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "Base/Stream.h"

namespace {

struct EntradaLeida {
  std::string nombre;
  uint32_t tipo, tamano, offset;
};

EntradaLeida decodifica(const unsigned char* e) {
  // A name filling all 36 bytes gets its NUL forced at the last byte.
  const void* fin = std::memchr(e, 0, CDirPack::TAM_NOMBRE - 1);
  size_t n = fin ? static_cast<size_t>(static_cast<const unsigned char*>(fin) - e) : CDirPack::TAM_NOMBRE - 1;
  return {std::string(reinterpret_cast<const char*>(e), n), LeeU32LE(e + 36), LeeU32LE(e + 40),
          LeeU32LE(e + 44)};
}

}  // namespace

// What one load shares: the file, its size, the listings open on the way down, and a budget of
// entries (a sound pack reads each of its entries once) so that loops in the tree end.
struct CDirPack::Lectura {
  CStream* fichero;
  const char* pack;
  int64_t tamano;
  int64_t presupuesto;
  // Offsets of the listings above the current one, not of every listing read: siblings may share a
  // listing, which then uses up budget twice.
  std::vector<int32_t> abiertos;

  int32_t Falla(const char* motivo) const {
    GLOG("ERR: Pack %s no valido: %s\n", pack, motivo);
    return 1;
  }
};

int32_t CDirPack::Carga(const char* szNombre, CStream* pFichero, int32_t iOffset, const char* szPack) {
  // This empties m_szNombre too, so szNombre must not point into it.
  Libera();
  m_szNombre = szNombre ? szNombre : "";
  if (!pFichero) return 1;
  Lectura lectura{pFichero, szPack ? szPack : "", pFichero->DameTamano(), 0, {}};
  // Whole 48-byte slots in the file: 480 bytes allow 10 entries, end marks counted, and the
  // eleventh read fails the load.
  lectura.presupuesto = lectura.tamano / TAM_ENTRADA;
  return CargaListado(lectura, iOffset, 0);
}

int32_t CDirPack::CargaListado(Lectura& lectura, int32_t iOffset, int32_t iProfundidad) {
  if (iProfundidad > PROFUNDIDAD_MAXIMA) return lectura.Falla("directorios anidados en exceso");
  // The sum is made in 64 bits, since an offset near INT32_MAX plus 48 would overflow int32_t.
  if (iOffset < 0 || int64_t{iOffset} + TAM_ENTRADA > lectura.tamano)
    return lectura.Falla("listado fuera del fichero");
  if (std::find(lectura.abiertos.begin(), lectura.abiertos.end(), iOffset) != lectura.abiertos.end())
    return lectura.Falla("un directorio apunta a su propio arbol");
  lectura.abiertos.push_back(iOffset);
  lectura.fichero->Posiciona(iOffset, CStream::POS_INICIO);
  for (;;) {
    if (--lectura.presupuesto < 0) return lectura.Falla("mas entradas que el fichero");
    unsigned char bruto[TAM_ENTRADA];
    if (lectura.fichero->Lee(bruto, TAM_ENTRADA) != TAM_ENTRADA)
      return lectura.Falla("listado sin marca de fin");
    EntradaLeida e = decodifica(bruto);
    if (e.tipo == TIPO_FIN) break;
    if (e.tipo == TIPO_FICHERO) {
      // Abre refuses files above INT32_MAX bytes, so an entry of its packs that passes this test
      // also fits the two casts below.
      if (int64_t{e.offset} + e.tamano > lectura.tamano) return lectura.Falla("fichero fuera del pack");
      m_Ficheros.push_back({e.nombre, static_cast<int32_t>(e.offset), static_cast<int32_t>(e.tamano), true});
      continue;
    }
    if (e.offset > static_cast<uint64_t>(INT32_MAX)) return lectura.Falla("listado fuera del fichero");
    auto sub = std::make_unique<CDirPack>();
    sub->m_szNombre = e.nombre;
    // The nested call has already logged the reason. What this directory had read stays in its
    // vectors until Libera, with m_bCargado still false.
    if (sub->CargaListado(lectura, static_cast<int32_t>(e.offset), iProfundidad + 1)) return 1;
    m_Subdirectorios.push_back(std::move(sub));
  }
  lectura.abiertos.pop_back();
  m_bCargado = true;
  return 0;
}

void CDirPack::Libera() {
  m_Ficheros.clear();
  m_Subdirectorios.clear();
  m_szNombre.clear();
  m_bCargado = false;
}

// Defined here because the header only declares CStream, and the unique_ptr member needs the
// complete type to delete it.
CPack::CPack() = default;

CPack::~CPack() { Cierra(); }

int32_t CPack::Abre(const char* szRuta) {
  Cierra();
  m_pFichero.reset(CGestorFicheros::OpenDisk(szRuta, CStream::MODO_LECTURA, true));
  if (!m_pFichero) return 1;
  const char* ruta = szRuta ? szRuta : "";
  int64_t tamano = m_pFichero->DameTamano();
  unsigned char bruto[CDirPack::TAM_ENTRADA];
  const char* motivo = nullptr;
  if (tamano < CDirPack::TAM_ENTRADA || tamano > INT32_MAX ||
      m_pFichero->Lee(bruto, CDirPack::TAM_ENTRADA) != CDirPack::TAM_ENTRADA)
    motivo = "tamano de fichero imposible";
  EntradaLeida raiz = motivo ? EntradaLeida{} : decodifica(bruto);
  if (!motivo && raiz.offset > static_cast<uint32_t>(INT32_MAX)) motivo = "listado fuera del fichero";
  if (motivo) GLOG("ERR: Pack %s no valido: %s\n", ruta, motivo);
  int32_t fallo = motivo ? 1 : m_Raiz.Carga(raiz.nombre.c_str(), m_pFichero.get(), static_cast<int32_t>(raiz.offset), ruta);
  if (fallo) {
    Cierra();
    return 1;
  }
  // Keys start with the root's own name: root DATA, directory STR and file GLOBAL.STR give
  // DATA\STR\GLOBAL.STR.
  IndexaDirectorio(m_Raiz, m_Raiz.m_szNombre);
  // Loading moved the stream, so it is rewound to agree with m_iPosicion = 0.
  m_pFichero->Posiciona(0, CStream::POS_INICIO);
  m_iPosicion = 0;
  m_bInicializado = true;
  return 0;
}

// Full names in the tree's depth-first order; the first holder of a name keeps it, as a walk of
// the tree in order would find it. Names that could not be reached by a walk are left out.
void CPack::IndexaDirectorio(const CDirPack& dir, const std::string& prefijo) {
  if (dir.m_szNombre.empty() || dir.m_szNombre.find('\\') != std::string::npos) return;
  for (const auto& sub : dir.m_Subdirectorios) IndexaDirectorio(*sub, prefijo + '\\' + sub->m_szNombre);
  for (const auto& f : dir.m_Ficheros)
    if (!f.m_szNombre.empty() && f.m_szNombre.find('\\') == std::string::npos)
      m_Indice.emplace(prefijo + '\\' + f.m_szNombre, &f);
}

const CEntradaPack* CPack::Busca(std::string_view szNombre) const {
  auto it = m_Indice.find(szNombre);
  return it == m_Indice.end() ? nullptr : it->second;
}

int32_t CPack::LeeEn(int32_t iOffset, void* pBuffer, int32_t n) {
  if (!m_pFichero) return 0;
  if (m_iPosicion != iOffset) {
    m_pFichero->Posiciona(iOffset, CStream::POS_INICIO);
    m_iPosicion = iOffset;
  }
  int32_t leidos = m_pFichero->Lee(pBuffer, n);
  // Advances by the bytes really read, so a short read still leaves the next seek test correct.
  m_iPosicion += leidos;
  return leidos;
}

void CPack::Cierra() {
  m_Indice.clear();
  m_Raiz.Libera();
  // release() gives the stream up to Close, so the unique_ptr does not delete it as well.
  CGestorFicheros::Close(m_pFichero.release());
  m_iPosicion = 0;
  m_bInicializado = false;
}
