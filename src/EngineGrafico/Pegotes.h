#pragma once
// Decals of a pre-drawn background and map destructions, both read from the scenario's .DES file.
//
// .DES file (little-endian): "FDES", "0100"; eight u32: offsets of the decal records, the
// destruction records, the per-view decal lists, the initially active destructions and the
// per-view hidden-mask lists, then the view count C, the decal count D and the destruction count
// R; from byte 40 a whole GRL library (the decals' graphics). Decal record (32 bytes): u32
// graphic index, f32 x, y, third, s32 two extra values, 8 bytes not read. Per-view decal list: u32
// n and n u32 decal indices. Destruction: 32 bytes of name, then per view four lists (decals off,
// decals on, masks off, masks on), each u32 n and n u32; mask values are item indices of the view,
// turned into mask ids (group << 16 | position) when the view's masks first load. Active list and
// hidden lists: u32 n and n u32.
#include <cstdint>

#include "Base/ArrayDin.h"
#include "EngineGrafico/LibreriaGrafica.h"

class CStream;
class GEFondo3D;
class GEGrafico;
class GEVistaFondo;

// The .DES header after "FDES" and "0100".
struct TCabeceraDES {
  uint32_t uOffsetPegotes = 0, uOffsetDestrucciones = 0, uOffsetListasVista = 0, uOffsetActivas = 0;
  uint32_t uOffsetOcultas = 0, uVistas = 0, uPegotes = 0, uDestrucciones = 0;
};

// One decal: a graphic of the store's library laid at a world point.
class GEPegote {
 public:
  // Releases, copies position and extras and becomes valid when a graphic is given (else not
  // valid). Answers the valid flag.
  bool Asigna(const float (&pos)[3], const float (&extra)[2], GEGrafico* pGrafico);
  // Drops the graphic; not valid.
  void Libera();
  GEGrafico* GetGrafico() const { return m_pGrafico; }
  bool EsValido() const { return m_bValido != 0; }

  uint8_t m_bValido = 0;
  float m_afPos[3] = {};
  float m_afExtra[2] = {};

 private:
  GEGrafico* m_pGrafico = nullptr;  // in the store's library, not owned
};

// An entry of a view's decal list: 0 listed by the file, 1 switched on by a map destruction.
struct TEntradaPegote {
  GEPegote* pPegote = nullptr;
  uint32_t uValor = 0;
};

class GEPegotes {
 public:
  GEPegotes() = default;
  ~GEPegotes() { Libera(); }
  GEPegotes(const GEPegotes&) = delete;
  GEPegotes& operator=(const GEPegotes&) = delete;

  // Appends {decal, value} to view v's list unless listed there (then true, unchanged). False when
  // not loaded, the view does not exist or the list cannot grow.
  bool EnciendeEnCamara(GEPegote* pPegote, int32_t v, uint32_t uValor);
  // The same by index: an index outside the decals, or a decal that is not valid, is refused
  // (a WAR line; false for the index, true for the invalid decal, which is simply not listed).
  bool EnciendePegote(int32_t iPegote, int32_t v, uint32_t uValor);
  // Removes the decal's entry, keeping the order of the others. False only when not loaded.
  bool ApagaEnCamara(const GEPegote* pPegote, int32_t v);
  bool ApagaPegote(int32_t iPegote, int32_t v);
  // Removes every entry whose value is not 0 (what map destructions switched on), in order.
  bool QuitaEncendidos(int32_t v);
  // View v's list as the file gave it (also the file's decals a destruction switched off).
  // False when not loaded, for a missing view or when the list cannot grow.
  bool RestauraCamara(int32_t v);
  // Frees the lists, the decals and the library; not loaded.
  void Libera();

  int32_t GetNumPegotes() const { return m_aPegotes.Num(); }
  GEPegote* GetPegote(int32_t i) { return i >= 0 && i < m_aPegotes.Num() ? &m_aPegotes[i] : nullptr; }
  int32_t GetIndice(const GEPegote* p) const;
  int32_t GetNumVistas() const { return m_aListasCamara.Num(); }
  // View v's list (the number of entries and one entry); 0 and null outside.
  int32_t NumListaCamara(int32_t v) const { return v >= 0 && v < m_aListasCamara.Num() ? m_aListasCamara[v].Num() : 0; }
  const TEntradaPegote* GetEntradaCamara(int32_t v, int32_t i) const;
  GELibreriaGrafica& GetLibreria() { return m_Libreria; }

  uint8_t m_bCargado = 0;

 private:
  friend class GELectorDES;
  CArrayDin<TEntradaPegote>* Lista(int32_t v) { return v >= 0 && v < m_aListasCamara.Num() ? &m_aListasCamara[v] : nullptr; }

  GELibreriaGrafica m_Libreria;
  CArrayDin<GEPegote> m_aPegotes;
  CArrayDin<CArrayDin<TEntradaPegote>> m_aListasCamara;
  CArrayDin<CArrayDin<TEntradaPegote>> m_aListasBase;  // the file's lists, kept for RestauraCamara
};

// The four lists of one destruction for one view.
struct TDestruccionVista {
  CArrayDin<uint32_t> aApagaPegotes, aEnciendePegotes, aDesactivaMascaras, aActivaMascaras;
};

// A named, switchable change of the pre-drawn views.
struct GEDestruccionMapa {
  static constexpr int32_t TAM_NOMBRE = 32;
  uint8_t m_uFlag = 0;
  char m_szNombre[TAM_NOMBRE + 1] = {};
  CArrayDin<TDestruccionVista> m_aVistas;
};

class GEDestrucciones {
 public:
  GEDestrucciones() = default;
  ~GEDestrucciones() { Libera(); }
  GEDestrucciones(const GEDestrucciones&) = delete;
  GEDestrucciones& operator=(const GEDestrucciones&) = delete;

  // The destruction of that name (case-insensitive, 32 characters), or -1 (also when not loaded).
  int32_t Busca(const char* szNombre) const;
  // Switches a destruction on and applies it to every loaded view. True when applied (or already
  // active); false when not loaded, for an index outside the destructions (a WAR line) or when the
  // active list cannot grow. Views not loaded yet get it when they load.
  bool Activa(int32_t d);
  // Switches it off and rebuilds every loaded view from its base state and the others.
  void Desactiva(int32_t d);
  // View v rebuilt: every mask active, the hidden ones off, the decal list as the file gave it,
  // then the active destructions in activation order. False when not loaded, for a view that is
  // missing, special or not converted, or when a mask is missing.
  bool RecalculaVista(int32_t v);
  // One destruction on one view: decals off, decals on, masks off, masks on (logged).
  bool Aplica(int32_t d, int32_t v, GEVistaFondo& vista, GEPegotes& pegotes);
  void Libera();

  bool EstaCargado() const { return m_pEscena != nullptr; }
  // Whether view v's mask references were turned into mask ids, and the turning (once per view).
  bool VistaConvertida(int32_t v) const { return v >= 0 && v < m_aConvertida.Num() && m_aConvertida[v] != 0; }
  void ConvierteMascarasVista(int32_t v, const uint32_t* pTabla, uint32_t uNumItems);

  int32_t GetNumDestrucciones() const { return m_aDestrucciones.Num(); }
  const GEDestruccionMapa* GetDestruccion(int32_t d) const {
    return d >= 0 && d < m_aDestrucciones.Num() ? &m_aDestrucciones[d] : nullptr;
  }
  // The active destructions in activation order.
  int32_t GetNumActivas() const { return m_aActivas.Num(); }
  uint32_t GetActiva(int32_t i) const { return m_aActivas[i]; }
  bool EstaActiva(int32_t d) const;
  const CArrayDin<uint32_t>* GetOcultas(int32_t v) const {
    return v >= 0 && v < m_aOcultasVista.Num() ? &m_aOcultasVista[v] : nullptr;
  }

  GEFondo3D* m_pEscena = nullptr;  // set once the destruction part loaded: the loaded flag

 private:
  friend class GELectorDES;
  bool AplicaMascaras(const CArrayDin<uint32_t>& ids, GEVistaFondo& vista, bool bActiva);

  CArrayDin<GEDestruccionMapa> m_aDestrucciones;
  CArrayDin<CArrayDin<uint32_t>> m_aOcultasVista;
  CArrayDin<uint8_t> m_aConvertida;
  CArrayDin<uint32_t> m_aActivas;
};

// The two readings of a .DES file: decals (with the embedded library) and destructions.
// Codes: 1 no stream, 2 and 3 at Init (no stream, no target), 4 short header, 6 a wrong start or
// version (or a view count other than the stage's), 7 the library or a seek of the second
// reading, 8 a seek of the first reading or a short destruction name, 9 and 10 short records or
// lists (or counts past the file), 11 the active list, 12 the hidden lists.
class GELectorDES {
 public:
  // uVistas: the stage file's view count, which the file's must equal. 0, 2 or 3.
  int32_t Init(CStream* pStream, GEPegotes* pPegotes, uint32_t uVistas);
  int32_t Init(CStream* pStream, GEDestrucciones* pDestrucciones, uint32_t uVistas);
  // Reads the decal part from the start of the file. 0 or a code (the store is then not loaded).
  int32_t CargaPegotes();
  // Reads the destruction part; on success the store is loaded for the scene. 0 or a code.
  int32_t CargaDestrucciones(GEFondo3D* pEscena);

 private:
  int32_t LeeCabecera(TCabeceraDES& cab);
  bool Posiciona(uint32_t uOffset);
  bool LeeU32(uint32_t& v);
  // A count of u32 values that must fit in what is left of the file.
  bool LeeCuenta(uint32_t& n, uint64_t uBytesPorElemento);
  bool LeeLista(CArrayDin<uint32_t>& lista, int32_t iCrecimiento);

  CStream* m_pStream = nullptr;
  GEPegotes* m_pPegotes = nullptr;
  GEDestrucciones* m_pDestrucciones = nullptr;
  uint32_t m_uVistas = 0;
};
