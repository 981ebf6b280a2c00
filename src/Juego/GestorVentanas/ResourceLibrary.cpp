/*
 * Libraries are kept in load order and searched in that order, so a graphic in an earlier library
 * hides one of the same name in a later library; the returned pointers belong to the set and last
 * until it releases its libraries.
 */
#include "Juego/GestorVentanas/ResourceLibrary.h"

#include <new>

#include "Base/Texto.h"
#include "EngineGrafico/LibreriaGrafica.h"

CResourceLibrary::CResourceLibrary() = default;
CResourceLibrary::~CResourceLibrary() = default;

int32_t CResourceLibrary::Init() {
  if (m_bIniciado) m_Entradas.clear();
  m_bIniciado = true;
  return 0;
}

void CResourceLibrary::Fin() {
  if (!m_bIniciado) return;
  m_Entradas.clear();
  m_bIniciado = false;
}

GELibreriaGrafica* CResourceLibrary::AnadeLibreria(const char* szFichero) {
  if (!szFichero) return nullptr;
  for (const Entrada& e : m_Entradas)
    if (IgualesSinCaso(e.sFichero.c_str(), szFichero)) return e.pLibreria.get();
  // The local owner frees the library when loading fails, before the list is touched.
  std::unique_ptr<GELibreriaGrafica> p(new (std::nothrow) GELibreriaGrafica());
  if (!p || p->Carga(szFichero) != 0) return nullptr;
  m_Entradas.push_back({szFichero, std::move(p)});
  return m_Entradas.back().pLibreria.get();
}

GEGrafico* CResourceLibrary::BuscaGrafico(const char* szNombre) const {
  if (!szNombre) return nullptr;
  for (const Entrada& e : m_Entradas)
    if (GEGrafico* g = e.pLibreria->GetGrafico(szNombre)) return g;
  return nullptr;
}
