#pragma once
// Wall stretches around avoidable colliders. Units of the world's ESQU list and avoidable fixed
// obstacles are registered in every sector their volume overlaps (the sector's m_pChocables,
// flag HAY_BICHOS_ESQUIV); the sides of those sectors are cut into the free stretches between
// collider outlines (the side's m_pTramos), and from the stretches each sector gets its free areas
// (m_pAreas), the parts the colliders separate. Once per tick only the colliders that moved, and
// those sharing a sector with them, are registered again. Uses both visit passes of the maps;
// main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Base/ArrayDin.h"
#include "Base/Lista.h"
#include "Juego/Mundo/ArraySectores.h"
#include "Juego/Mundo/ElementoChocable.h"
#include "Juego/Mundo/Sector.h"

class CLadoSector;
class CMapaSectores;
class IBicho;

// One crossing of a collider's outline with a side.
struct TCorteLado {
  float fParametro = 0.0f;  // along the side: 0 at its start point, 1 at its end point
  uint8_t bSale = 0;        // 1: going along the side it leaves the outline here (a free part begins)
  CElementoChocable chocable;
  int32_t iArista = -1;  // outline edge k (vertex k to k + 1) of a polygon; -1 for a cylinder
};

// A free stretch of a side between collider outlines.
struct TTramoPared {
  // Written out so that a new stretch is built field by field rather than cleared as a block
  // first (a run makes many).
  TTramoPared() {}
  float fX0 = 0, fY0 = 0;
  CElementoChocable chocableInicio;  // empty when the stretch starts at the side's start point
  float fAristaInicio[4] = {0, 0, 0, 0};  // the start collider's edge: first vertex, second vertex
  int32_t iAristaInicio = -1;
  float fX1 = 0, fY1 = 0;
  CElementoChocable chocableFin;  // empty when the stretch ends at the side's end point
  float fAristaFin[4] = {0, 0, 0, 0};  // the end collider's edge: second vertex, then first vertex
  int32_t iAristaFin = -1;
  int32_t iArea = 0;  // 0 until numbered
};

class CTramosPared {
 public:
  CTramosPared() = default;
  ~CTramosPared() { Fin(); }
  CTramosPared(const CTramosPared&) = delete;
  CTramosPared& operator=(const CTramosPared&) = delete;

  // Clears what an earlier run left; run number 1. 0 on success.
  int32_t Init();
  // Unregisters every sector (collider, area and stretch lists freed, HAY_BICHOS_ESQUIV cleared);
  // not initialised.
  void Reset();
  void Fin();

  // The step "Recalcula Tramos Pared": the units of the ESQU list and the avoidable obstacles
  // of the fixed list that moved (and those sharing a sector with them) are registered again and
  // the stretches and areas of their sectors rebuilt.
  void Recalcula(const CLista<IBicho*>& esqu, const CLista<CChocableFijo*>& fijos);

  // The unit entered the ESQU list: it counts as moved and stops waiting.
  void QuitaPendiente(IBicho* pBicho);
  // The unit left the ESQU list: it counts as moved and waits to be unregistered.
  void MetePendiente(IBicho* pBicho);
  // The unit is about to be destroyed: every sector it is registered in is unregistered at once
  // (their other colliders count as moved, so the next run registers them again) and it stops
  // waiting. Nothing keeps a pointer to it afterwards.
  void OlvidaBicho(IBicho* pBicho);

  // The collider's sectors by the kind of its volume (cylinder or polygon); other kinds and
  // colliders without volume or sector register nothing.
  void RegistraChocable();
  // Frees the sector's collider, area and stretch lists and clears HAY_BICHOS_ESQUIV.
  static void LiberaSector(CSector* pSector);
  // The crossings gathered for the side in this run; null when it has none.
  std::vector<TCorteLado>* ListaDeCortes(const CLadoSector* pLado);

  bool Inicializado() const { return m_bInicializado != 0; }
  uint32_t Generacion() const { return m_uGeneracion; }
  const std::vector<CSector*>& SectoresConChocables() const { return m_SectoresConChocables; }
  const CLista<IBicho*>& Pendientes() const { return m_Pendientes; }

 private:
  struct TCortesLado {
    CLadoSector* pLado = nullptr;
    std::vector<TCorteLado> cortes;
  };

  bool Recoge(const CLista<IBicho*>& esqu, const CLista<CChocableFijo*>& fijos);
  void RecogeBicho(IBicho* pBicho);
  void RecogeFijo(CChocableFijo* pFijo);
  void RecogeDeSector(const CSector* pSector);
  void RecogeBajoVolumen(const CElementoChocable& c);
  void Expande();
  void Desregistra();
  void Registra();
  void MeteEnSector(CSector* pSector);
  void RegistraCilindro();
  void RegistraPoligono();
  void TrataSectorPoligono(CSector* pSector);
  void CaminaArista(const TVector2& a, const TVector2& b, CSector* pInicio, uint8_t bSale, int32_t iArista);
  void VaciaLado(CLadoSector& lado);
  void AnadeCorte(CLadoSector* pLado, float fParametro, uint8_t bSale, int32_t iArista);
  void ConstruyeTramos(CLadoSector& lado, std::vector<TCorteLado>& cortes);
  void NumeraAreas(CSector& sector);
  void ConstruyeAreas(CSector& sector);
  void NuevaPasadaMapas(bool bLados);
  // Storage kept between runs: an unregistered sector's lists go back to the reserve and new
  // registrations take them from there, so a warm run hardly allocates.
  void GuardaSector(CSector* pSector);
  void GuardaAreas(CArrayDin<TAreaSector>& areas);
  CArrayDin<TTramoPared>* NuevaListaTramos();
  CArrayDin<TAreaSector>* NuevaListaAreas();
  CLista<CElementoChocable*>* NuevaListaChocables();
  TAristaArea* NuevasAristas(size_t n);
  void LiberaReserva();

  uint8_t m_bInicializado = 0;
  CElementoChocable m_Chocable;
  uint32_t m_uGeneracion = 0;
  std::vector<TCortesLado> m_Cortes;  // the first m_nCortes pairs are in use; the rest kept for reuse
  size_t m_nCortes = 0;
  std::vector<CSector*> m_SectoresConChocables;
  std::vector<CSector*> m_SectoresNuevos;
  std::vector<IBicho*> m_Bichos;
  std::vector<CChocableFijo*> m_Fijos;
  std::vector<CSector*> m_Cola;           // the cylinder flood's queue (grows as needed)
  std::vector<CSector*> m_Gemelos;        // twin sectors waiting to be registered
  CArraySectores m_Cubiertos;             // sectors under a collected collider
  std::vector<CSector*> m_SectoresVertice;  // a polygon's vertex sectors
  std::vector<CMapaSectores*> m_Mapas;    // maps met in this run
  std::vector<TTramoPared*> m_Ciclo;      // a sector's stretches round its sides
  std::vector<int32_t> m_Ids;
  std::vector<TAristaArea> m_Aristas;     // an area's edges while it is built
  std::vector<CLista<CElementoChocable*>*> m_ListasLibres;
  std::vector<CElementoChocable*> m_ChocablesLibres;
  std::vector<CArrayDin<TTramoPared>*> m_TramosLibres;
  std::vector<CArrayDin<TAreaSector>*> m_AreasLibres;
  std::vector<std::vector<TAristaArea*>> m_AristasLibres;  // edge arrays by their length
  CLista<IBicho*> m_Pendientes{EOrigenNodos::Heap};
  bool m_bRecorriendoPendientes = false;
};
