#pragma once
// The camera views of a pre-drawn background and the stage-file reader that makes them.
//
// Stage file (little-endian; versions 0, 1, 2): u32 version; 24 bytes kept; (version 2) a byte,
// non-zero when the last view is the special one; u32 camera count N; u32 scenery volume count V;
// four u32 kept; u32 offset of the volume records; u32 base of the mask item tables; u32 base of
// the mask data; u32 kept; u32 offset of the volume shapes (which run to the end of the file);
// then N camera records of 11 u32 (version 0) or 12 (versions 1, 2: a water-mask offset after the
// seventh). Versions 0 and 1 store the last view first. Masks are run-length ("old") masks in
// versions 0 and 1, converted at load, and delta masks in version 2.
#include <cstdint>
#include <memory>

#include "EngineGrafico/Agua.h"
#include "EngineGrafico/MascaraGraficaDelta.h"

class CStream;
class GEFondo3D;

// One mask item of a view's item table (32 bytes in the file).
struct TItemMascara {
  uint32_t uVolumen = 0;
  uint32_t uReservado = 0;
  int32_t x = 0, y = 0, w = 0, h = 0;
  uint32_t uOffset = 0;  // of the mask's record inside the view's mask data
  uint32_t uTam = 0;     // of the record (versions 0 and 1)
};

// A camera record of the stage file, kept in memory.
struct TCamaraFondo {
  float fOffsetX = 0, fOffsetY = 0;
  float fRotacion = 0, fInclinacion = 0;  // degrees
  uint32_t uNumMascaras = 0;              // M
  uint32_t uOffsetItems = 0;              // relative to the item-table base
  uint32_t uReservado7 = 0;
  uint32_t uOffsetAgua = 0;               // absolute; 0: no water
  uint32_t uOffsetMascaras = 0;           // relative to the mask-data base
  uint32_t uTamMascaras = 0;
  uint32_t uReservado11 = 0, uReservado12 = 0;
  std::unique_ptr<TItemMascara[]> aItems;
  uint32_t uNumGrupos = 0;  // runs of equal volume index
  uint8_t bMascarasCargadas = 0, bVistaCargada = 0, bComparablesGestionados = 0;
};

class GEVistaFondo {
 public:
  static constexpr uint32_t FLAG_CARGADA = 2, FLAG_MASCARAS = 4;

  GEVistaFondo() = default;
  ~GEVistaFondo() { LiberaMascaras(); }
  GEVistaFondo(const GEVistaFondo&) = delete;
  GEVistaFondo& operator=(const GEVistaFondo&) = delete;

  // Releases any masks and makes the view fresh for the scene and index: top-down camera, no
  // masks, flags 0; special when the scene's last view is special and this is it.
  void Init(GEFondo3D* pEscena, int32_t iIndice);
  void SetCamara(uint32_t uRotacion, uint32_t uInclinacion, float fOffsetX, float fOffsetY);
  // Groups and a data buffer (size rounded up to 4). 0, or 1 when they cannot be had.
  int32_t ReservaMascaras(uint32_t uNumGrupos, uint32_t uTamDatos);
  void LiberaMascaras();

  bool EstaInicializada() const { return m_pEscena != nullptr; }
  bool EstaCargada() const { return (m_uFlags & FLAG_CARGADA) != 0; }
  uint32_t GetNumGrupos() const { return m_uNumGrupos; }
  GEGrupoMascaras* GetGrupo(uint32_t i) const { return i < m_uNumGrupos ? &m_aGrupos[i] : nullptr; }
  uint8_t* GetDatosMascaras() const { return m_pDatos.get(); }
  uint32_t GetTamDatosMascaras() const { return m_uTamDatos; }
  void LiberaDatosMascaras() {
    m_pDatos.reset();
    m_uTamDatos = 0;
  }

  GEFondo3D* m_pEscena = nullptr;
  uint32_t m_uFlags = 0;
  int32_t m_iIndice = 0;
  uint8_t m_bEspecial = 0;
  uint32_t m_uRotacion = 0, m_uInclinacion = 0x40000000u;
  float m_fOffsetX = 0, m_fOffsetY = 0;
  GEMascaraAgua m_MascaraAgua;
  GEBitmapAgua m_BitmapAgua;

 private:
  uint32_t m_uNumGrupos = 0;
  std::unique_ptr<GEGrupoMascaras[]> m_aGrupos;
  std::unique_ptr<uint8_t[]> m_pDatos;
  uint32_t m_uTamDatos = 0;
};

class GEFicheroFondo {
 public:
  static constexpr uint32_t MAX_VISTAS = 8;

  GEFicheroFondo() = default;
  ~GEFicheroFondo() { Libera(); }
  GEFicheroFondo(const GEFicheroFondo&) = delete;
  GEFicheroFondo& operator=(const GEFicheroFondo&) = delete;

  // Reads the stage file (and, when named, the water store and the .DES file). 0 or a failure
  // code: 1 for every stage-file problem, else the .DES reading's code.
  int32_t Carga(GEFondo3D* pEscena, const char* szFichero, const char* szAgua, const char* szDES);
  // Creates the scene's camera views and scenery volumes. 0, or 1.
  int32_t CreaVistas();
  // Loads a view (water mask, camera, comparables) and, when asked, its masks. 0 or a failure code.
  int32_t CargaVista(int32_t iVista, bool bMascaras);
  // Loads a view's masks and fills the id table (group << 16 | mask) of its items. 0 or a code.
  int32_t CargaMascaras(int32_t iVista, uint32_t* pTablaIds);
  int32_t DescargaVista(int32_t iVista);
  void DescargaMascaras(int32_t iVista);
  int32_t LiberaVistas();
  void Libera();

  int32_t GetVersion() const { return m_iVersion; }
  uint32_t GetNumCamaras() const { return m_uNumCamaras; }
  const TCamaraFondo* GetCamara(uint32_t i) const { return i < m_uNumCamaras ? &m_aCamaras[i] : nullptr; }
  TCamaraFondo* GetCamara(uint32_t i) { return i < m_uNumCamaras ? &m_aCamaras[i] : nullptr; }
  bool VistasCreadas() const { return (m_uFlags & 1) != 0; }
  const uint8_t* GetCabecera24() const { return m_aCabecera; }

  int32_t m_iVersion = -1;  // index in the table of known versions, -1 when not listed
  GEFondo3D* m_pEscena = nullptr;
  uint8_t m_bUltimaEspecial = 1;
  uint32_t m_uNumCamaras = 0;
  uint8_t m_aCabecera[24] = {};
  uint32_t m_uNumVolumenes = 0;
  uint32_t m_auReservado[4] = {};
  uint32_t m_uOffsetVolumenes = 0, m_uBaseItems = 0, m_uBaseMascaras = 0, m_uReservado = 0, m_uOffsetFormas = 0;

 private:
  void LiberaCamaras();
  int32_t LeeAgua(CStream& s, uint64_t tam, const TCamaraFondo& cam, GEVistaFondo& vista);
  void ConvierteDestrucciones(int32_t iVista, const uint32_t* pTabla);

  std::unique_ptr<TCamaraFondo[]> m_aCamaras;
  char m_szFichero[81] = {};
  uint8_t m_uFlags = 0;
};
