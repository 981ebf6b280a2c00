#pragma once
// A set of loaded graphic libraries searched by graphic name, so that interface code asks for a
// graphic without knowing which .GRL holds it. The running mission owns the sets of its terminal
// and faces; the window system, the scenarios and the unit animation use the same class.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GEGrafico;
class GELibreriaGrafica;

class CResourceLibrary {
 public:
  CResourceLibrary();
  ~CResourceLibrary();
  CResourceLibrary(const CResourceLibrary&) = delete;
  CResourceLibrary& operator=(const CResourceLibrary&) = delete;

  // Releases every library when initialised, then marks the set initialised. 0.
  int32_t Init();
  // When initialised: releases every library.
  void Fin();
  // The library of that file (names compared without regard to case), loaded and added unless
  // the set holds it already; null when it cannot be loaded (the set is left unchanged).
  // Works before Init too.
  GELibreriaGrafica* AnadeLibreria(const char* szFichero);
  // The first graphic of that name in the libraries in load order; null for a null name.
  GEGrafico* BuscaGrafico(const char* szNombre) const;
  int32_t NumLibrerias() const { return int32_t(m_Entradas.size()); }

 private:
  struct Entrada {
    std::string sFichero;
    std::unique_ptr<GELibreriaGrafica> pLibreria;
  };
  std::vector<Entrada> m_Entradas;
  bool m_bIniciado = false;
};
