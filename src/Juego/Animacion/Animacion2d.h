#pragma once
// The mission's sprite caches: GestorLibreriasAnim loads each graphic library of DATA\ANIMS\GRL
// once and hands it out by file name; GestorAnimaciones2d reads each 2D sprite-animation file of
// DATA\ANIMS once (Animacion2d: named sequences of frames, each frame a set of graphics of one
// library) and shares it with every sprite animator. Both live for the whole mission and are
// released together, so the libraries outlive the animations that point into them. Main thread.
#include <cstdint>
#include <memory>
#include <string>

#include "Base/Lista.h"

class CMsb;
class CStreamGrabacarga;
class GEGrafico;
class GELibreriaGrafica;

inline constexpr int32_t TAM_RUTA_LIBRERIA = 256;

struct FrameSprite {
  int32_t iNumGraficos = 0;
  std::unique_ptr<GEGrafico*[]> ppGraficos;  // the graphics belong to the library
};

class SecuenciaSprite {
 public:
  // 0 when read, 1 otherwise (the frames are then freed).
  int32_t Lee(const CMsb* pRegistro, const GELibreriaGrafica& libreria);
  // Null when i is not below the frame count.
  const FrameSprite* GetFrame(uint32_t i) const;

  uint8_t m_bCargada = 0;
  uint8_t m_bLoop = 1;
  char m_szNombre[32] = {};
  int32_t m_iNumFrames = 0;
  std::unique_ptr<FrameSprite[]> m_pFrames;
};

class Animacion2d {
 public:
  // Reads the definition from a document's root; the library comes from the library cache.
  // Leaves loaded at 0 on any failure (logged).
  void Lee(const CMsb* pRaiz);
  // i must be below the sequence count.
  const SecuenciaSprite& GetSecuencia(uint32_t i) const { return m_pSecuencias[i]; }

  uint8_t m_bCargada = 0;
  float m_fVelAvance = 1.0f;
  uint8_t m_bBitmapsFondo = 0;
  uint32_t m_uNumSecuencias = 0;
  std::string m_sNombre;
  std::unique_ptr<SecuenciaSprite[]> m_pSecuencias;
  GELibreriaGrafica* m_pLibreria = nullptr;  // owned by the library cache
};

class GestorLibreriasAnim {
 public:
  GestorLibreriasAnim();
  ~GestorLibreriasAnim() { Vacia(); }
  GestorLibreriasAnim(const GestorLibreriasAnim&) = delete;
  GestorLibreriasAnim& operator=(const GestorLibreriasAnim&) = delete;

  int32_t Init();
  void Libera();
  // "DATA\ANIMS\GRL\" + name, loaded on the first request (exact, case-sensitive match); null when
  // it does not load (nothing recorded, so a later request tries again) or the path is too long.
  GELibreriaGrafica* GetLibreria(const char* szNombre);
  // Loads every entry's library again from its path (null where the load fails).
  void Recarga();
  // Initialised byte, entry count, 256-byte path per entry; a load appends the paths and reloads.
  // 0, or 1 for a cut record, a count larger than the bytes left or an unterminated path.
  int32_t grabacarga(int32_t bGraba, CStreamGrabacarga* pStream);

  struct TEntrada {
    char szRuta[TAM_RUTA_LIBRERIA] = {};
    std::unique_ptr<GELibreriaGrafica> pLibreria;
  };
  int32_t GetNumEntradas() const { return m_lEntradas.Num(); }
  const CLista<TEntrada*>& GetEntradas() const { return m_lEntradas; }
  int32_t GetNumDesbordadas() const { return m_lDesbordadas.Num(); }
  bool EstaInicializado() const { return m_bInicializado != 0; }

 private:
  void Vacia();
  bool Anade(std::unique_ptr<TEntrada> pEntrada);

  uint8_t m_bInicializado = 0;
  CLista<TEntrada*> m_lEntradas;
  CLista<TEntrada*> m_lDesbordadas;  // handed out while the list was locked; kept until Libera
};

class GestorAnimaciones2d {
 public:
  GestorAnimaciones2d();
  ~GestorAnimaciones2d() { Libera(); }
  GestorAnimaciones2d(const GestorAnimaciones2d&) = delete;
  GestorAnimaciones2d& operator=(const GestorAnimaciones2d&) = delete;

  int32_t Init();
  void Libera();
  // The definition of "DATA\ANIMS\" + name, read once (exact match); null when it does not load.
  Animacion2d* GetAnimacion2d(const char* szNombre);
  // Reads a definition from a document root without caching it (null when it does not load).
  static std::unique_ptr<Animacion2d> LeeDeRaiz(const CMsb* pRaiz);

  int32_t GetNumAnimaciones() const { return m_lAnimaciones.Num(); }
  int32_t GetNumDesbordadas() const { return m_lDesbordadas.Num(); }

 private:
  uint8_t m_bInicializado = 0;
  CLista<Animacion2d*> m_lAnimaciones;
  CLista<Animacion2d*> m_lDesbordadas;
};

// The mission's caches (null while no mission runs); made by Animador::IniciaModulo.
extern GestorLibreriasAnim* g_pGestorLibreriasAnim;
extern GestorAnimaciones2d* g_pGestorAnimaciones2d;

// The library cache's record in the saved game. Saving writes the mission's cache (an empty one
// when none runs); a load comes before the mission's module, so it reads into a cache kept apart
// that the next Animador::IniciaModulo takes as the mission's. 0, or 1 for a broken record.
int32_t GrabaCargaLibreriasPartida(bool bGraba, CStreamGrabacarga* pStream);
// The cache a saved game read, handed over once (null when none); LiberaModulo drops it.
std::unique_ptr<GestorLibreriasAnim> TomaLibreriasCargadas();
