#pragma once
// FicheroAni: the loaded animation definition of one ".ANI" file (an MSB document in
// DATA\ANIMS): the graphics file that draws the unit, its animation filter, special skeleton
// nodes, aspects and, under each global sequence id, its TSecuenciaAni. Loaded once per mission
// and shared by every unit that names the file (GestorFicherosAni); read-only after Init. All
// per-frame queries are an index into the 614-entry table.
#include <array>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <new>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/SecuenciaAni.h"
#include "Juego/Animacion/SecuenciasGlobales.h"

class CCtrlAnim;
class CMsb;
class CStreamGrabacarga;
class GEDatosAnimacion3d;
class GEGrafico;
class GestorFicherosAni;
struct GESecuenciaAnimacion;

struct TJointFlags {
  static constexpr uint32_t AUTOORIENTABLE = 0x1;
  int32_t iNodo = -1;
  uint32_t uFlags = 0;
};

struct TAspectosAni {
  static constexpr int32_t NUM_ASPECTOS = 24;
  std::unique_ptr<int32_t[]> pRemapeo;  // one row of iNumMateriales per accepted entry
  std::array<int16_t, NUM_ASPECTOS> aPrimeraEntrada{};  // row start per aspect, -1: not defined
  std::array<int16_t, NUM_ASPECTOS> aGeometria{};
  int32_t iNumEntradas = 0;
  int32_t iNumMateriales = 0;
};

// Index of an aspect name (case ignored); 0 ("Default") for a name not in the table.
int32_t BuscaAspecto(const char* szNombre);

class FicheroAni {
 public:
  FicheroAni() = default;
  ~FicheroAni() { Libera(); }
  FicheroAni(const FicheroAni&) = delete;
  FicheroAni& operator=(const FicheroAni&) = delete;

  // Reads "DATA\ANIMS\" + name. 0, or 1 with nothing held (the reasons are logged).
  int32_t Init(GestorFicherosAni* pGestor, const char* szNombre);
  // The same over a document already read (its root record, may be null); szNombre names it.
  int32_t InitDeRaiz(GestorFicherosAni* pGestor, const char* szNombre, const CMsb* pRaiz);
  void Libera();

  // Queries by global sequence id (ids outside 0..613 are sequences the file lacks).
  TSecuenciaAni* GetSecuencia(int32_t iId, bool bReporta) const;
  int32_t GetNumFrames(int32_t iId) const;
  // The frame of a time mark of the sequence (null: its only mark); -1 with a logged line.
  int32_t GetMarcaTiempo(int32_t iId, const char* szMarca) const;
  int32_t GetPrimeraSecuencia() const;
  // Lookups in the 3D data (case ignored); -1 / 0 / null for 2D or without data.
  int32_t GetNodo(const char* szNombre, bool bReporta) const;
  int32_t GetNumNodos() const;
  int32_t GetIndiceSecuenciaAbi(const char* szNombre) const;
  const GESecuenciaAnimacion* GetSecuenciaAbi(uint32_t uIndice) const;
  int32_t GetNumGeometrias() const;
  int32_t GetGeometria(const char* szNombre) const;
  int32_t GetNumMateriales() const;
  int32_t GetMaterial(const char* szNombre) const;
  // Name of material i of the 3D data, or null.
  const char* GetNombreMaterial(int32_t i) const;

  // The 3D controller of an animator, prepared with this file's looping and chaining; null when
  // it cannot be made. The caller owns it.
  std::unique_ptr<CCtrlAnim> CreaControlador(bool bSombra);
  void PreparaControlador(CCtrlAnim* pCtrl);
  // Saves the given controller (answers null), or loads one: a new controller, uninitialised
  // when its record failed.
  std::unique_ptr<CCtrlAnim> GrabaCargaControlador(bool bGraba, CStreamGrabacarga* pStream, CCtrlAnim* pCtrl);

  bool m_bInicializado = false;
  std::string m_sNombre;
  std::string m_sFiGraf;
  std::string m_sFiltro;
  std::unique_ptr<TSecuenciaAni*[]> m_pSecuencias;  // 614 entries when read, into m_Secuencias
  // The sequences read, in one block reserved before reading so that they never move; their
  // arrays (marks, sounds, steps...) come from m_Memoria.
  std::vector<TSecuenciaAni> m_Secuencias;
  std::pmr::monotonic_buffer_resource m_Memoria;
  int32_t m_iGeometria = 0;
  bool m_b3D = false;
  bool m_bBajoDetalle = false;
  float m_fFactorCorpulencia = -1.0f;
  std::unique_ptr<TJointFlags[]> m_pJointFlags;
  int32_t m_iNumJointFlags = 0;
  GEDatosAnimacion3d* m_pDatos = nullptr;  // the world's 3D cache owns it
  GEGrafico* m_pBitmap = nullptr;          // the cache's sprite libraries own it
  uint64_t m_uNodosPorDefecto = 0;
  bool m_bSilencioso = false;
  int32_t m_iNodoCabeza = -1;
  int32_t m_iNodoPecho = -1;
  int32_t m_iNodoPuntaSoplete = -1;
  int32_t m_iNodoPuntaLanzallamas = -1;
  int32_t m_iNodoPuntaBazooka = -1;
  GestorFicherosAni* m_pGestor = nullptr;
  int32_t m_iMaterialCadenaDer = -1;
  int32_t m_iMaterialCadenaIz = -1;
  std::unique_ptr<TAspectosAni> m_pAspectos;

 private:
  void Reinicia(GestorFicherosAni* pGestor, const char* szNombre);
  int32_t LeeRaiz(const CMsb* pRaiz);
  int32_t Init_Representaciones(const CMsb* pLista);
  int32_t LeeRepresentacion(const CMsb* pRep);
  int32_t LeeRepresentacion2D(const CMsb* pRep);
  int32_t LeeSecuencia(const CMsb* pSec);
  int32_t Init_Aspectos(const CMsb* pLista);
  // The mask of a list of node names (absent list: uSinLista); 2D and data-less files give 0.
  uint64_t LeeNodos(const CMsb* pLista, uint64_t uSinLista) const;
  bool TieneDatos() const { return m_b3D && m_pDatos; }
  // Room for n records of a sequence's array, each as T{} leaves it (the records are trivially
  // destructible: the blocks are freed whole).
  template <class T>
  std::span<T> Reserva(size_t n) {
    static_assert(std::is_trivially_destructible_v<T>);
    if (n == 0) return {};
    T* p = static_cast<T*>(m_Memoria.allocate(n * sizeof(T), alignof(T)));
    for (size_t i = 0; i < n; ++i) new (p + i) T{};
    return {p, n};
  }
};
