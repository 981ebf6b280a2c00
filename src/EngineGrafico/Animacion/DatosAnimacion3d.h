#pragma once
// GEDatosAnimacion3d: the loaded form of one ".ABI" file (magic "LDMB", versions "1010" to
// "1050"): the model (materials and skeleton), the named sequences and, per sequence, the track
// of each bone. Raw frames of the older versions are reduced to keys while loading; "1050" files
// hold keys. Loaded once per file and shared read-only by any number of players and cursors.
#include <cstdint>
#include <memory>

#include "EngineGrafico/Animacion/TablaPistas.h"
#include "EngineGrafico/Animacion/TablaSecuencias.h"

class CStream;
class GEModelo3D;
struct GEClavesAnimacion;

class GEDatosAnimacion3d {
 public:
  static constexpr uint32_t kMagia = 0x424D444Cu;  // "LDMB"

  GEDatosAnimacion3d();
  ~GEDatosAnimacion3d();
  GEDatosAnimacion3d(const GEDatosAnimacion3d&) = delete;
  GEDatosAnimacion3d& operator=(const GEDatosAnimacion3d&) = delete;

  // Frees what was held, opens the file through the file system, loads and closes it. 0 when
  // loaded; otherwise the code of the failure, with nothing held:
  //  1 no file, short header, wrong magic, unlisted version, no memory for the tracks;
  //  the model section's codes (4, 6, 7: GELectorModelo3D::Lee);
  //  tracks: 5 short count (or more tracks than the bytes left can hold), 6 no memory, 7 short key
  //  or raw frame (or more than the bytes left can hold), 8 failed reduction;
  //  sequences: 5 short record, count or assignment, a bone ≥ the bone count or a track ≥ the track
  //  count; 6 no memory.
  int32_t Carga(const char* szFichero);
  // The same on an open stream (not closed); szNombre names it in the log.
  int32_t CargaDeStream(CStream* pStream, const char* szNombre);
  // Frees everything. 0.
  int32_t Libera();

  bool EsValido() const { return m_bValido; }
  GETablaSecuencias& GetTablaSecuencias() { return m_TablaSecuencias; }
  const GETablaSecuencias& GetTablaSecuencias() const { return m_TablaSecuencias; }
  // The bone-track table of sequence i, or null when i is not below the sequence count.
  const GETablaPistas* GetTablaPistas(uint32_t i) const { return i < m_uNumSecuencias ? &m_pTablasPistas[i] : nullptr; }
  GEModelo3D* GetModelo() { return m_pModelo.get(); }
  uint32_t GetNumPistas() const { return m_uNumPistas; }
  const GEPistaAnimacion* GetPista(uint32_t i) const { return i < m_uNumPistas ? &m_pPistas[i] : nullptr; }
  const GEClavesAnimacion* GetClaves() const { return m_pClaves.get(); }

 private:
  struct Carga_;
  friend struct Carga_;

  bool m_bValido = false;
  GETablaSecuencias m_TablaSecuencias;
  std::unique_ptr<GETablaPistas[]> m_pTablasPistas;
  std::unique_ptr<GEPistaAnimacion[]> m_pPistas;
  uint32_t m_uNumPistas = 0;
  std::unique_ptr<GEClavesAnimacion> m_pClaves;
  std::unique_ptr<GEModelo3D> m_pModelo;
  uint32_t m_uNumSecuencias = 0;
};
