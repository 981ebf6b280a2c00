#pragma once
// Reaction groups: the soldiers that perceived one event are gathered into a group, and each tick
// only the nearest few of them react while the others stand by. The perception layer registers,
// reads and withdraws soldiers; the world tick re-ranks the groups. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "Base/Vectores.h"
#include "Utils/ServiciosGrabacarga.h"

class IBicho;
namespace grabacarga_mundo { class CContexto; }

// The reaction record of a perceived event, copied unchanged into its group. For a heard sound
// the perception fills it: the event id, then the sound's code, hearing class, squared radius (a
// float's bits) and life, its position and its emitter; the soldiers keep it as it is.
struct TInfoReaccion {
  uint32_t uPalabra = 0;
  int32_t aiDatos[4] = {};
  TDescriptorPos Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  IBicho* pBicho = nullptr;
};

struct TReaccion {
  int32_t m_iTipo = 0;  // 1 a heard shot
  TDescriptorPos m_Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  uint32_t m_uTick = 0;
  IBicho* m_pBicho = nullptr;
  int32_t m_iClave = 0;  // compared for kinds 1 and 2
  TInfoReaccion m_Info;
};

struct TSlotReaccion {
  IBicho* pBicho = nullptr;
  uint8_t byValor = 0;
  uint32_t uEstado = 0;  // ESTADO_*
};

struct TGrupoReaccion {
  TReaccion m_Reaccion;
  uint8_t m_byReservado = 0;
  std::vector<TSlotReaccion> m_aUnidades;
  uint32_t m_nUnidades = 0;
  uint32_t m_nMaximo = 0;
};

class CGestorReacciones {
 public:
  static constexpr uint32_t ESTADO_SIN_DECIDIR = 0, ESTADO_REACCIONA = 1, ESTADO_ESPERA = 2;
  struct TRegistro {
    int32_t iGrupo, iSlot;
  };

  int32_t Init();
  TRegistro Registra(IBicho* pBicho, uint8_t byValor, const TReaccion& reaccion, uint32_t nMaximo);
  // The slot's state, and the group's descriptor into the optional output; 0 for a bad index.
  uint32_t Estado(int32_t iGrupo, int32_t iSlot, TReaccion* pReaccion) const;
  void Retira(int32_t iGrupo, int32_t iSlot);
  void Run();
  void Libera();
  // A unit that leaves the world leaves every slot it holds.
  void QuitaBicho(const IBicho* pBicho);
  // Its form in the world's saved-game section, after the presence word. A failed load leaves
  // it released. 0 on success.
  int32_t GrabaCarga(grabacarga_mundo::CContexto& g);

  uint8_t m_bInicializado = 0;
  std::vector<std::unique_ptr<TGrupoReaccion>> m_aGrupos;

 private:
  static bool Coincide(const TReaccion& a, const TReaccion& b);
  static void Reordena(TGrupoReaccion& g);
};
