#pragma once
// The bomb and the land mines: explosives with the shared explosion parameters of their mission
// data, armed and disarmed by the squad and the traps, that blow up once.
//
// The bomb (kinds 6 with RETARDO, 7 without) counts its delay down once armed and goes off at its
// end, unless a protected unit (a child) stands within its radius: a bomb with a delay then waits
// for the area to clear, one without disarms itself. The anti-personnel mine (40) and the
// anti-tank mine (41, tanks only) laid in the mission data belong to the enemy and go off when an
// allied unit runs into them; laid by the squad, when a German one does.
#include <cstdint>

#include "Juego/Comportamientos/UtilesExplosivos.h"
#include "Juego/Mundo/InfoExplosivos.h"
#include "Juego/Unidades/Comportamiento.h"

class ComporBomba final : public CComportamiento {
 public:
  ~ComporBomba() override { ComporBomba::Desactiva(); }
  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  // The explosion parameters, with RETARDO and TIPO_EFECTO ("NORMAL", "TOCHA", else no debris)
  // between NUM_TROZOS and TROZOS. 1 at the first missing required key.
  int32_t Init(const CMsb* pMsb) override;
  // Kind 6 with a delay, 7 without; FC_BOMBA.
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // The flag word and radius, the trap, then the 112-byte block.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t Tipo() const { return INFO_ESPECIAL_BOMBA_RETARDO + ((m_Info.uFlags & EXPLOSIVO_ACTIVABLE) ? 1 : 0); }

  TInfoExplosivo m_Info;
  explosivos::TParametros m_Params;  // its radius is m_Info's
  uint32_t m_uTipoEfecto = explosivos::SIN_ESCOMBROS;
  uint32_t m_uTimer = 0;  // counts down through 0 while armed
  uint32_t m_uRetardo = 0;
  uint32_t m_uSonido = 0;  // the ticking loop's id; 0 when none

 private:
  void Limpia();
  void Arma();
  void Desarma();
  void Explota();
  void AvisaTrampa();
};

// What tells the two land mines apart.
struct TClaseMina {
  const char* szPanel;      // the debug panel's title
  int32_t iTipo;            // published kind
  int32_t iExplosion;       // the world's explosion kind
  bool bCuentaEnSector;     // kept in its sector's mine count
  bool bSoloTanques;        // set off by tanks only
};

class ComporMina : public CComportamiento {
 public:
  static const TClaseMina kMina;
  ComporMina() : ComporMina(kMina) {}
  ~ComporMina() override { ComporMina::Desactiva(); }
  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  // The seven required explosion keys, then TROZOS.
  int32_t Init(const CMsb* pMsb) override;
  // Published, hidden and armed.
  int32_t Liga(CBicho* pBicho) override;
  // Laid in the mission data (no holder): the enemy's, counted in its sector; held: disarmed.
  void PostInit() override;
  // Disarmed; the published kind stays.
  void Desliga() override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // The flag word and radius, the trap and the announced disarmer, the 100-byte block, the
  // blow-up order again.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TInfoExplosivo m_Info;
  CBicho* m_pBichoQueMeDesarma = nullptr;
  uint8_t m_bDeboExplosionar = 0;
  uint8_t m_bMeHaPuestoUnAleman = 0;
  uint8_t m_bOrdenExplotar = 0;
  explosivos::TParametros m_Params;

 protected:
  explicit ComporMina(const TClaseMina& clase) : m_Clase(clase) {}

 private:
  void Limpia();
  void Arma();
  void Desarma();
  void Explota();
  void AvisaTrampa();
  bool DisparaContacto(const IBicho* pOtro) const;

  const TClaseMina& m_Clase;
};

class ComporMinaContraCarro final : public ComporMina {
 public:
  static const TClaseMina kMinaContraCarro;
  ComporMinaContraCarro() : ComporMina(kMinaContraCarro) {}
};
