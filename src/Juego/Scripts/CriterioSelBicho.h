#pragma once
// Selection criteria (CRISELBI): which members of its group a launch or an end of member
// scripts picks, how many, and what availability they must show. Read from a member script's
// CRISELBI or from a group-level script line; applied by ListaMiembrosGrupo::Selecciona.
#include <cstdint>
#include <memory>
#include <vector>

#include "Juego/Scripts/RefMiembro.h"
#include "Juego/Scripts/Script.h"

class CMsb;
class IPosicionPredefinida;

class CriterioSelBicho {
 public:
  enum : int32_t {
    POR_DEFECTO = -1, CUALQUIERA = 0, BICHO, MIEMBRO, CON_ACTITUD, CON_SCRIPT, MAS_CERCANO_A_MI,
    BICHO_MAS_CERCANO_A_POS, OCUPA_POSPREDEF, NUM_TIPOS
  };
  enum : uint32_t {
    FL_DISPONIBLES = 1u << 0,
    FL_SINSCRIPT = 1u << 1,
    FL_NO_MUERTO = 1u << 2,
    FL_INVERTIR = 1u << 30,
    FL_O_SINSCRIPT = 1u << 31,
  };
  static constexpr int32_t TODOS = -1;

  explicit CriterioSelBicho(int32_t iTipo = POR_DEFECTO) : m_iTipo(iTipo) {}
  virtual ~CriterioSelBicho() = default;
  // Finds the criterion's unit or member by name; 0 when found (other kinds: 0).
  virtual int32_t PostCarga() { return 0; }
  // The program-wide criterion that selects nobody.
  static const CriterioSelBicho& PorDefecto();

  int32_t m_iTipo;
  uint32_t m_uFlags = FL_NO_MUERTO;
  int32_t m_iCantidad = 1;
  // BICHO, MIEMBRO: the member; CON_ACTITUD: the attitude; CON_SCRIPT: the script's name;
  // BICHO_MAS_CERCANO_A_POS: the point; OCUPA_POSPREDEF: the positions.
  RefMiembro m_Ref;
  int32_t m_eActitud = CEstadoScript::TAS_INDEFINIDO;
  char m_szScript[32] = {};
  TDescriptorPos m_Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  std::vector<IPosicionPredefinida*> m_PosPredef;
};

class CriterioBicho final : public CriterioSelBicho {
 public:
  CriterioBicho() : CriterioSelBicho(BICHO) {}
  int32_t PostCarga() override;
};

class CriterioMiembro final : public CriterioSelBicho {
 public:
  CriterioMiembro() : CriterioSelBicho(MIEMBRO) {}
  int32_t PostCarga() override;
};

// The kind's name (CUALQUIERA...), "DESCONOCIDO" outside the table.
const char* NombreCriterioSelBicho(int32_t iTipo);
// Reads a criterion from the list itself, or from the node's CRISELBI (absent: none, success).
// The criterion built so far is handed out in every case; 0, or 1 (logged).
int32_t LeeCriSelBi(const CMsb* pNodo, bool bEsLista, std::unique_ptr<CriterioSelBicho>& pCriterio,
                    const char* szScript, const char* szGrupo);
