#pragma once
// GEAnimCache: loads every .ABI file at most once and shares the loaded data among all who animate
// with it, handing out the data itself or a new player attached to it. Entries are keyed by file
// name in 16 buckets (the bucket comes from the name's exact bytes, names compare without regard
// to case inside a bucket, so two letter cases of one name load twice) and never evicted: the
// cache grows until it is released as a whole. The world owns one for its life; test screens make
// their own. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Base/Lista.h"

class GECursorAnimacion;
class GEDatosAnimacion3d;
class GEReproductorAnimacion;
class GETablaSecuencias;

class GEAnimCache {
 public:
  static constexpr uint32_t NUM_CUBOS = 16;
  static constexpr uint32_t SECUENCIAS_TABLA_NUEVA = 27;

  GEAnimCache();
  virtual ~GEAnimCache();
  GEAnimCache(const GEAnimCache&) = delete;
  GEAnimCache& operator=(const GEAnimCache&) = delete;

  // Releases, stores both folders (a backslash appended when missing; "" becomes "\") and sets
  // the cache up. 0.
  int32_t Init(const char* szCarpetaTablas, const char* szCarpetaDatos);
  // Frees every entry and what it holds (data and tables); not set up afterwards. Every player
  // attached to cached data must be reset or deleted first.
  virtual void Libera();

  // The data of the file (animation folder + name), loaded on the first request. A file that
  // does not load stays cached as invalid data and is not tried again. Null only without memory.
  GEDatosAnimacion3d* GetDatos(const char* szNombre);
  // A new player (owned by the caller) attached to the data of the file; null when the data did
  // not load.
  std::unique_ptr<GEReproductorAnimacion> CreaReproductor(const char* szNombre);
  // A new cursor (owned by the caller) on the sequence table of that name, made with 27 empty
  // sequences on the first request.
  std::unique_ptr<GECursorAnimacion> GetTabla(const char* szNombre);

  void LiberaTablas(uint32_t uCubo);
  void LiberaDatos(uint32_t uCubo);
  void SetCarpetaTablas(const char* szCarpeta);
  void SetCarpetaDatos(const char* szCarpeta);

  // The bucket of a name (0..15): a = second ^ (a + first) over pairs of bytes (8-bit), a lone
  // last byte pairs with 0; then (a >> 4) ^ (a & 15).
  static uint32_t Cubo(const char* szNombre);

  bool EstaInicializado() const { return m_bInicializado; }
  const std::string& GetCarpetaTablas() const { return m_sCarpetaTablas; }
  const std::string& GetCarpetaDatos() const { return m_sCarpetaDatos; }
  // Entries that a held bucket refused (not found by later lookups); freed by Libera.
  uint32_t GetNumDesbordados() const { return uint32_t(m_Desbordados.size()); }

  // Lists 0..15 hold sequence tables, 16..31 animation data; exposed so that tests can hold one.
  struct Entrada;
  CLista<Entrada*> m_aCubos[2 * NUM_CUBOS];

 private:
  Entrada* Busca(uint32_t uLista, const char* szNombre) const;
  // Lists the entry in its bucket, or keeps it aside when the bucket refuses it.
  void Guarda(uint32_t uLista, Entrada* pEntrada);
  void VaciaLista(uint32_t uLista);

  std::string m_sCarpetaTablas;
  std::string m_sCarpetaDatos;
  bool m_bInicializado = false;
  std::vector<std::unique_ptr<Entrada>> m_Desbordados;
};
