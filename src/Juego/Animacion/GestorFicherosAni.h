#pragma once
// GestorFicherosAni: the mission's cache of animation definitions by file name, so that each .ANI
// is read once and shared. It also holds the sprite libraries of 2D definitions and the 3D
// animation cache the definitions take their .ABI data from. Main thread only.
#include <cstdint>
#include <memory>

#include "Base/Lista.h"

class CResourceLibrary;
class FicheroAni;
class GEAnimCache;

class GestorFicherosAni {
 public:
  GestorFicherosAni();
  ~GestorFicherosAni();
  GestorFicherosAni(const GestorFicherosAni&) = delete;
  GestorFicherosAni& operator=(const GestorFicherosAni&) = delete;

  // Releases what is held, reads the substitution switch, opens the sprite-library set. 0.
  // pCache: the 3D animation cache (null: the world's).
  int32_t Init(GEAnimCache* pCache = nullptr);
  void Libera();
  // The definition of that file, loaded on the first request; null when it does not load.
  FicheroAni* GetAni(const char* szNombre);

  // The cache given to Init, else the running world's (looked up at each call: the world may
  // come after the module).
  GEAnimCache* GetCacheAnimaciones() const;
  CResourceLibrary* GetLibrerias() const { return m_pLibrerias.get(); }
  // Definitions handed out while the list was locked; kept here until Libera so none leaks.
  int32_t GetNumDesbordados() const { return m_lDesbordados.Num(); }
  const CLista<FicheroAni*>& GetFicheros() const { return m_lFicheros; }

 private:
  bool m_bInicializado = false;
  bool m_bSustituye = false;
  CLista<FicheroAni*> m_lFicheros;
  CLista<FicheroAni*> m_lDesbordados;
  std::unique_ptr<CResourceLibrary> m_pLibrerias;
  GEAnimCache* m_pCache = nullptr;
};

// The mission's definition cache (null while no mission runs).
extern GestorFicherosAni* g_pGestorFicherosAni;
