#pragma once
// The unit as the window system and the world see it. The unit class of the units layer derives
// from IBicho; these layers read and write the fields below directly and call the virtual
// operations, whose defaults are neutral until the unit overrides them.
#include <cstdint>
#include <vector>

#include "Base/RefSegura.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Utils/ServiciosGrabacarga.h"

class CContenedor;
class CSector;
class CDummy;
class CHabitaculo;
class CMsb;
class CVolumenColision;
class CStreamGrabacarga;
class DebugTraceList;
class IVista;
class Motor;

// An object that safe references (CRefSegura) may point at: its destructor clears them all.
class CObjetoReferenciable {
 public:
  CObjetoReferenciable() { m_szToken[0] = '\0'; }
  virtual ~CObjetoReferenciable() { m_ListaRefs.AnulaRefs(); }
  CObjetoReferenciable(const CObjetoReferenciable&) = delete;
  CObjetoReferenciable& operator=(const CObjetoReferenciable&) = delete;

  // Unit messages: an id and a pointer-wide parameter whose meaning the id fixes.
  virtual int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) = 0;
  // Adds the object's developer panel to the list.
  virtual void DebugInfo(DebugTraceList* pTraza) = 0;

  CListaRefs m_ListaRefs;
  char m_szToken[32];  // at most 31 characters and the terminating zero
};

// Physical state of a unit.
enum TEstadoFisico : int32_t {
  FST_NINGUNO = 0,
  FST_ANDANDO = 1,
  FST_ESCALANDO = 2,
  FST_PASANDO_CABLE = 3,
  FST_VOLANDO = 4,
  FST_NADANDO = 5,
  FST_BUCEANDO = 6,
  FST_ENHABITACULO = 7,
  FST_CAYENDO = 8,
  FST_SALTANDO_VALLA = 9,
  FST_ENCARAMANDOSE = 10,
  FST_AGACHADO = 11,
  FST_ENCORVADO = 12,
  FST_PEGADO_PARED = 13,
  FST_COGIENDO_ESCALA = 14,
  FST_SOLTANDO_ESCALA = 15,
  FST_ARRODILLADO = 16,
  FST_TUMBADO = 17,
  FST_VENTANA_ABAJO = 18,
  FST_VENTANA_LATERAL = 19,
  FST_TREPANDO = 20,
  FST_SALTANDO_TRANSFER = 21,
  FST_PASANDO_CANALON = 22,
  FST_SALTANDO = 23,
  FST_ANDANDO_DE_LADO = 24,
  FST_PARAPETADO_LATERAL = 25,
  FST_PARAPETADO_ABAJO = 26,
  FST_LLEVANDO_ALGO = 27,
  FST_APOSTADO_ESQUINA = 28,
  FST_PARAPETADO_ALTO = 29,
  FST_ESCALANDO_MURO = 30,
  FST_COGIENDO_MURO = 31,
  FST_SOLTANDO_MURO = 32,
  FST_ENTRANDO_HABITACULO = 33,
  FST_SALIENDO_HABITACULO = 34,
  FST_PEGANDOSE_A_FACHADA = 35,
  FST_CAMBIANDO_DE_FACHADA = 36,
  FST_ENFACHADA = 37,
  FST_VIGILANDO_VENTANA = 38,
  FST_EN_EXTERIOR_HABITACULO = 39,
  FST_BUSCANDO_EN_VENTANA = 40,
};
constexpr int32_t NUM_ESTADOS_FISICOS = 41;

// A unit's side.
enum TBando : int32_t { ALIADO = 0, ALEMAN = 1, NEUTRAL = 2 };

// General flag word (m_uFlagsBicho).
constexpr uint32_t FL_BICHO_MUERTO = 0x2;
constexpr uint32_t FL_BICHO_MURIENDO = 0x40;
constexpr uint32_t FL_BICHO_CANIJO = 0x800;
constexpr uint32_t FL_BICHO_MOVIDO = 0x8000;

// Interface marker word (m_uMarcasInterfaz).
constexpr uint32_t MARCA_INFO_PRISMATICOS = 0x8;

// Motor flag word: the unit may cross barbed-wire sectors while crouching.
constexpr uint32_t FL_MOTOR_ATRAVIESA_ALAMBRADAS = 0x20;

// Collision kinds (TIPOCOLISION) the world tests; the unit's table names all of them.
constexpr int32_t TIPO_COLISION_VEHICULO = 3;
constexpr int32_t TIPO_COLISION_PEATON = 4;
constexpr int32_t TIPO_COLISION_SIN_CLAVE = 6;

// The world lists that hold a unit (m_uFlagsListas); bit 0x4 has no list.
constexpr uint16_t FL_LISTA_SELE = 0x1;   // picked by the viewers and the interface
constexpr uint16_t FL_LISTA_VISI = 0x2;   // entered in the visible-unit grids each tick
constexpr uint16_t FL_LISTA_CHOC = 0x8;   // collisions, explosions and bullets
constexpr uint16_t FL_LISTA_OCLU = 0x10;  // its volume blocks line tests
constexpr uint16_t FL_LISTA_ESQU = 0x20;  // pedestrians avoid it
constexpr uint16_t FL_LISTA_EJEC = 0x40;  // run each tick
// The world's bookkeeping (m_uFlagsListas2): in the world or queued into it, and queued for
// destruction.
constexpr uint16_t FL_LISTAS2_EN_MUNDO = 0x1;
constexpr uint16_t FL_LISTAS2_A_DESTRUIR = 0x4;

class IBicho : public CObjetoReferenciable {
 public:
  // ---- What the world calls (its readers, its tick, its passes); neutral until the unit's own. ----
  // Reads the unit from its definition; a carried unit gets its parent. 0 on success.
  virtual int32_t Init(const CMsb* /*pDefinicion*/, IBicho* /*pPadre*/) { return 0; }
  virtual void Run() {}
  // Asks for the memory its next tick reads (a hint to the processor: nothing changes).
  virtual void Anticipa() const {}
  // Every drawn frame, before the viewers draw.
  virtual void PreparaPintado() {}
  // End of the world's initialisation, and after a saved game was loaded.
  virtual void PostInit() {}
  virtual void PostCarga() {}
  // The unit takes a place in the vehicle's cabin through its cabin use; false when refused.
  virtual bool EntraEnHabitaculo(IBicho* /*pVehiculo*/) { return false; }
  // The unit's inventory-grid footprint, or null.
  virtual const void* GetInfoCuadricula() const { return nullptr; }
  // Puts the object into this unit's container and inventory grid, adding its weight.
  virtual void MeteEnContenedor(IBicho* /*pObjeto*/) {}
  // Puts the unit into this unit's container directly (it leaves the world lists).
  virtual void MeteBichoEnContenedor(IBicho* /*pBicho*/) {}
  // Whether the two units' volumes are within handling distance.
  virtual bool EstaEnRadioManejo(const IBicho* /*pOtro*/) const { return false; }
  // The unit's record in the world's saved-game section ("BICH"). 0 on success; a unit class
  // without a saved form refuses (1).
  virtual int32_t GrabaCargaMundo(bool /*bGraba*/, CStreamGrabacarga* /*pStream*/) { return 1; }
  // The short saved state: x, y, z, angle and scenario as five words; answers its length in
  // bytes (20), 0 when the unit has none. Applying it puts the unit there again.
  virtual int32_t GetPosicionCompleta(int32_t* /*pRegistro*/) const { return 0; }
  virtual void SetPosicionCompleta(const int32_t* /*pRegistro*/) {}

  uint16_t m_uFlagsListas = 0;             // FL_LISTA_* bits
  uint16_t m_uFlagsListas2 = 0;            // FL_LISTAS2_* bits
  CHabitaculo* m_pHabitaculo = nullptr;    // cabin, owned; null when none
  CContenedor* m_pContenedor = nullptr;    // container, owned; null when none
  uint32_t m_uFlagsCursor = 0;             // FL_CUR_* bits: what the cursors may do with it
  uint32_t m_uFlagsUsable = 0;             // FU_* bits: as what it can be used
  uint32_t m_uFlagsCogible = 0;            // FC_* bits: as what it can be picked up
  IBicho* m_pContenidoEn = nullptr;        // the unit whose container holds it
  CDummy* m_pDummy = nullptr;              // its dummy (the world's list owns it)

  // Its sight when active and of the standard kind, else null.
  virtual IVista* GetVistaActiva() { return nullptr; }

  // The motor's flag word; 0 for a unit without motor.
  virtual uint32_t GetFlagsMotor() const { return 0; }

  TEstadoFisico m_eEstadoFisico = FST_ANDANDO;
  int32_t m_eTipoInfoEspecial = 0;                 // InfoEspecial type (0: none)
  // What the world's passes over every unit read (flags, sides, scenario, facing, volume,
  // position, motor) fills one cache line: a crowd's units then cost a line each a pass. The
  // line and contact tests over many units read facing, volume and position alone.
  uint32_t m_uFlagsBicho = 0;                      // FL_BICHO_* bits
  int32_t m_iEscenario = 0;                        // scenario index
  uint32_t m_aAngulo = 0;                          // facing, binary angle
  TBando m_eBando = NEUTRAL;                       // its current side
  CVolumenColision* m_pVolColision = nullptr;      // collision volume, owned; null when none
  TDescriptorPos m_Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  Motor* m_pMotor = nullptr;                       // owned by the unit; null when none
  TBando m_eBandoInicial = NEUTRAL;                // the side it started the mission on
  int32_t m_eTipoColision = TIPO_COLISION_SIN_CLAVE;  // TIPOCOLISION: a greater number yields in contacts
  void* m_pInfoEspecial = nullptr;                 // its record, owned by the behaviour
  int32_t m_iVidaInicial = 0, m_iVida = 0;         // life at start and now
  int32_t m_eRango = 0;                            // rank 0 none, 1 soldier, 2 corporal, 3 officer
  uint32_t m_uMarcasInterfaz = 0;                  // bit 0x8: the binoculars panel shows the unit
  // The wall-stretch service's record of the unit: the position and angle it was last registered
  // at, the run that last collected it, and the sectors it is registered in.
  TVector3 m_vPosRegistrada = {1e8f, 1e8f, 1e8f};
  uint32_t m_aAnguloRegistrado = 0;
  int32_t m_iMarcaPasada = 0;
  std::vector<CSector*> m_SectoresRegistrados;
  // A vehicle whose record exempts it from knocking fences down.
  virtual bool ExentoDeVallas() const { return false; }
};
