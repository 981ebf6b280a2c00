#pragma once
// The members of a script group, in insertion order: references by name to units and entities,
// each with the script state its member reports. Answers membership, living and nearest-member
// questions for the group, the script functions and the selection criteria, and is saved with
// the group. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Base/Lista.h"
#include "Base/Vectores.h"
#include "Juego/Scripts/RefMiembro.h"

class CBicho;
class CMsb;
class CStreamGrabacarga;
class CriterioSelBicho;
class GrupoScript;

class ListaMiembrosGrupo {
 public:
  // The largest capacity a saved list may claim.
  static constexpr int32_t MAX_CAPACIDAD = 65536;

  explicit ListaMiembrosGrupo(GrupoScript* pDueno = nullptr) : m_pDueno(pDueno) {}
  ~ListaMiembrosGrupo() { Libera(); }
  ListaMiembrosGrupo(const ListaMiembrosGrupo&) = delete;
  ListaMiembrosGrupo& operator=(const ListaMiembrosGrupo&) = delete;

  // Empties the list; each entry naming a unit of the world becomes an unresolved reference,
  // other names are skipped. 0.
  int32_t Init(const CMsb* pMiembros);
  // Appends the unit (null does nothing; refused while the list is iterated) and asks it for its
  // script state.
  void AnadeBicho(CBicho* pBicho);
  // Removes the first unit reference to it; logs when there is none.
  void QuitaBicho(CBicho* pBicho);
  void QuitaEnte(const Ente* pEnte);
  // Resolves every member by name; the first failure stops and is returned.
  int32_t ResuelveMiembros();
  // Every member is asked again for its script state.
  void RefrescaEstados();

  bool EsMiembroBicho(const CBicho* pBicho) const { return IndiceDeBicho(pBicho) >= 0; }
  bool EsMiembro(const RefMiembro& ref) const { return IndiceDeObjeto(ref.Objeto()) >= 0; }
  int32_t IndiceDeBicho(const CBicho* pBicho) const;
  int32_t IndiceDeObjeto(const void* pObjeto) const;
  // The member that is the reference's object has a state saying available and is not dead.
  bool EstaDisponible(const RefMiembro& ref) const;
  // The member not dead nearest in 3D to the point (the first of equal distances); null when none.
  RefMiembro* MasCercanoAPos(const TVector3& v) const;
  // The n-th member (from 1) with a state, available, running no script; null when fewer.
  RefMiembro* EnesimoDisponibleSinScript(int32_t n) const;
  bool TodosMuertos() const;
  int32_t CuentaVivos() const;
  bool TodosVivosEnZona(int32_t iZona) const;
  // The tokens of the living and fit members outside the zone, each followed by "\n".
  std::string NombresVivosFueraDeZona(int32_t iZona) const;

  // Appends the members the criterion picks (pSelector: the selecting member, or null); true
  // when temporary references were made, which the caller frees (LiberaSeleccion).
  bool Selecciona(const CriterioSelBicho& criterio, std::vector<RefMiembro*>& seleccion,
                  const RefMiembro* pSelector) const;
  static void LiberaSeleccion(std::vector<RefMiembro*>& seleccion, bool bTemporales);
  // The member passes the criterion's availability test.
  bool PasaFiltro(int32_t iMiembro, const CriterioSelBicho& criterio) const;
  // Member indices by ascending squared 3D distance to the point; a stable bubble sort, equal
  // distances keep list order.
  std::vector<int32_t> OrdenaPorDistancia(const TVector3& v) const;

  std::string DebugInfo() const;
  // 12 bytes (initialised byte, 3 padding bytes, capacity, count), then per member its name,
  // kind and last finished script. Reading rebuilds unresolved references. 0, or 1 (logged).
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  void Libera();

  int32_t GetNum() const { return m_nMiembros; }
  RefMiembro* GetMiembro(int32_t i) const { return i >= 0 && i < m_nMiembros ? m_Array[size_t(i)] : nullptr; }
  const char* NombreDueno() const;

  uint8_t m_bInicializado = 0;
  int32_t m_iCapacidad = 0;
  int32_t m_nMiembros = 0;

 private:
  void Reconstruye();

  CLista<RefMiembro*> m_lMiembros{EOrigenNodos::Heap};  // owned
  std::vector<RefMiembro*> m_Array;                     // the list's references, in order
  GrupoScript* m_pDueno;
};
