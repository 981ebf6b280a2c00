#pragma once
// The shooter manager of computer-controlled soldiers: it keeps the weapon list, draws and
// holsters, times the aim and the pre-shot pause, tests whether the target can be hit and fires
// the selected weapon's shot object. The owner behaviour polls its state every tick.
#include <cstdint>
#include <string>

#include "Juego/Armas/GestorAnimDisparador.h"
#include "Juego/Armas/ListaArmas.h"
#include "Juego/Armas/TiemposDisparador.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Utils/ServiciosGrabacarga.h"

class CBicho;
class CDummy;
class CMsb;
class CStreamGrabacarga;
class DebugTraceList;
struct TTarget;

class GestorDisparador {
 public:
  enum : uint32_t {
    ST_SIN_HACER_NADA = 0, ST_EJECUTANDO, ST_CUMPLIDO, ST_EJEC_ENFUNDA, ST_CUMP_ENFUNDA, ST_EJEC_DESENFUNDA,
    ST_CUMP_DESENFUNDA, ST_FALLADO
  };
  enum : uint32_t { TT_NINGUNO = 0, TT_FOGUEO, TT_FALLADO, TT_BICHO, TT_DUMMY, TT_POSICION_DIRECTA, TT_POSICION };

  GestorDisparador();
  GestorDisparador(const GestorDisparador&) = delete;
  GestorDisparador& operator=(const GestorDisparador&) = delete;

  // RET_FAIL (1) without the behaviour's DISPARADOR node.
  int32_t Init(const CMsb* pNodo);
  // Names are those of the unit's animation file; iTipoObjeto 0: no default weapon.
  int32_t Liga(CBicho* pBicho, const char* szAni, int32_t iTipoObjeto);
  void Limpia();
  void Desliga();
  void RecibeMensaje(int32_t iMensaje, CBicho* pObjeto);
  // One tick. An idle shooter (most ticks of an unarmed crowd member) only counts its ticks and
  // its reload, inline: the rest of the tick has nothing to act on.
  void Run() {
    if (!Ocioso()) return RunCompleto();
    m_Lista.AvanzaTick();
    m_Tiempos.Run();
  }
  // The whole tick (the tests hold Run's shortcut to it).
  void RunCompleto();
  // No weapon in hand, no inventory news, no animation, the timing ready, and no shot, draw or
  // holster under way.
  bool Ocioso() const {
    return !(m_bInventarioCambiado | m_bSeleccionada) && m_Anim.m_uAnimacion == GestorAnimDisparador::AN_NULA &&
           m_Tiempos.m_uEstado == TiemposDisparador::ST_PREPARADO && m_uEstado != ST_EJECUTANDO &&
           m_uEstado != ST_EJEC_ENFUNDA && m_uEstado != ST_EJEC_DESENFUNDA;
  }

  void SeleccionaArma(TTipoArmaDisparador k);
  void SeleccionaMejorArma();
  bool ConservaOSeleccionaMejorArma();
  TTipoArmaDisparador GetTipoArma() const;
  const char* GetNombreArma() const;
  bool TieneArmaUsable(TTipoArmaDisparador k);
  bool TieneMunicion() const;
  bool SinMunicion();
  void AnadeArmaPorDefecto(int32_t iTipoObjeto, CBicho* pBicho);

  bool Desenfunda();
  bool DesenfundaSiHaceFalta();
  void Enfunda();
  bool EnfundaSiHaceFalta();
  void EnfundaYa();
  void CortaEnfundado();
  void SetCumplido() { m_uEstado = ST_CUMPLIDO; }
  uint32_t GetEstado() const { return m_uEstado; }
  bool EstaDesenfundada() const { return m_bDesenfundada != 0; }

  bool DisparaABicho(CBicho* pBlanco);
  bool DisparaADummy(CDummy* pDummy);
  bool DisparaAPosicion(const TDescriptorPos& pos);
  bool DisparaATarget(const TTarget& target);
  bool DisparaFogueo();
  bool DisparaAPosicionDirecta(const TDescriptorPos& pos);
  bool DisparaAPosicionDirecta2(const TDescriptorPos& pos);
  // Forgets the current target: a shot under way then fires at nothing.
  void OlvidaTarget() {
    m_uTargetTipo = TT_NINGUNO;
    m_pBichoTarget = nullptr;
    m_pDummyTarget = nullptr;
  }

  void AcortaTiempoPredisparo();
  void SetTiempoPredisparoLargo() { m_Tiempos.m_uTiempoPredisparo = TiemposDisparador::TM_LARGO; }
  void SetTiempoPredisparo(uint32_t u) { m_Tiempos.m_uTiempoPredisparo = u; }

  bool PuedeDisparar();
  bool TargetSeMueveEnLaDireccionALaQueApunto() const;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  void DebugInfo(DebugTraceList* pTraza);
  // The movement manager's view of it.
  IGestorDisparador& Interfaz() { return m_Interfaz; }

  // What every tick reads comes first, together (the list's tick count sits at its start), so
  // that a tick touches few of the object's lines.
  uint8_t m_bOk = 0;
  uint8_t m_bSeleccionada = 0;
  uint8_t m_bInventarioCambiado = 0;
  CBicho* m_pBicho = nullptr;
  uint32_t m_uEstado = ST_SIN_HACER_NADA;
  TParArma m_Seleccion;
  TiemposDisparador m_Tiempos;
  GestorAnimDisparador m_Anim;
  CListaArmas m_Lista;
  uint8_t m_bDebeHacerEfectoDeDisparoFogueo = 0;
  uint8_t m_bDesenfundada = 0;
  uint32_t m_uTargetTipo = TT_NINGUNO;
  CBicho* m_pBichoTarget = nullptr;
  CDummy* m_pDummyTarget = nullptr;
  TDescriptorPos m_DescriptorPosTarget{{0, 0, 0}, nullptr};

 private:
  class CInterfaz final : public IGestorDisparador {
   public:
    explicit CInterfaz(GestorDisparador& g) : m_G(g) {}
    int32_t GetEstado() const override;
    void SetEstado(int32_t e) override;
    bool ArmaDesenfundada() const override { return m_G.EstaDesenfundada(); }

   private:
    GestorDisparador& m_G;
  };

  void Resetea();
  void ConservaSeleccion();
  bool SeleccionaMejorPar();
  void EmpiezaDisparo(uint32_t uTipo);
  bool PuedeEmpezar() const;
  void PasoDisparo();
  bool Dispara();
  void DisparaPorTipo();
  void RefrescaApunte();
  void DejaDeMirarVentana();
  void DebugSeleccion(std::string& s) const;
  void DebugTarget(std::string& s) const;
  CShoot* Shoot() const { return m_bSeleccionada && m_Seleccion.pArma ? m_Seleccion.pArma->m_pShoot.get() : nullptr; }
  bool MismoEscenario() const;

  CInterfaz m_Interfaz{*this};
};
