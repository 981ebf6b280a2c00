#pragma once
// The shooting cursors of the squad's hand weapons: sub-machine gun, short rifle, slingshot,
// bazooka and harpoon share one rule (a shot at the unit, else the dummy, else the point, each
// tested with the weapon); the pistol of a fixed shot kind and the flame-thrower have their own.
// While the member's record asks for it, pointer moves turn his aim towards the pointer.
#include "Interfaz/Cursores/CursorLogicoSimple.h"

// Ids 6, 7, 8, 46 and 65: one class per weapon, each with its weapon kind, verbs and messages.
class CCursorArmaManoSimple : public CursorLogicoSimple {
 public:
  struct TArma {
    int32_t iArma;  // the weapon kind of the shot tests
    TVerbo eABicho, eADummy, eAPosicion;  // V_NULO: no such shot
    const char* szNombre;                 // for the repeated Init's message
  };
  explicit CCursorArmaManoSimple(const TArma& arma) : m_Arma(arma) {}

  // 1 (changing nothing) when already initialised.
  int32_t Init();
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  void EvVisor_MueveEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho* pActor) const override;

 protected:
  // Whether a pointer move turns the unit (the shot need not be possible for the slingshot).
  virtual bool GiraAlMover(const TInfoPickVisor& info, const CBicho& actor) const;

 private:
  TArma m_Arma;
};

class CCursorMetralletaSimple final : public CCursorArmaManoSimple {
 public:
  CCursorMetralletaSimple();
};
class CCursorRifleCortoSimple final : public CCursorArmaManoSimple {
 public:
  CCursorRifleCortoSimple();
};
class CCursorTirachinasSimple final : public CCursorArmaManoSimple {
 public:
  CCursorTirachinasSimple();

 protected:
  bool GiraAlMover(const TInfoPickVisor& info, const CBicho& actor) const override;
};
class CCursorBazookaSimple final : public CCursorArmaManoSimple {
 public:
  CCursorBazookaSimple();
};
class CCursorArponSimple final : public CCursorArmaManoSimple {
 public:
  CCursorArponSimple();
};

// Id 36: the pistol of the shot kinds "ALIADO_DISPARA_PISTOLA_BICHO" and "..._POS".
class CCursorDispararPistolaSimple final : public CursorLogicoSimple {
 public:
  int32_t Init();
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  bool PuedeABicho(const TInfoPickVisor& info, const CBicho& actor) const;
  bool PuedeAPunto(const TInfoPickVisor& info, const CBicho& actor) const;

  int32_t m_iGraficoPuede = 0, m_iGraficoNoPuede = 0;
  uint32_t m_uMascara = 0;
};

// Id 45: the flame burns from the left press to its release.
class CCursorLanzallamasSimple final : public CursorLogicoSimple {
 public:
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor*, const CBicho*) const override { return 80; }
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  void EvVisor_MueveEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
};

// The turn towards the pointer that aiming cursors send: V_APUNTA_A_DIRECCION at the pointed
// point and sector.
void ApuntaAlPuntero(const TInfoPickVisor& info);
// A repeated Init of the cursors that refuse one logs "ERR: Cursor Logico <name> : No
// inicializado CursorLogicoSimple"; true when the cursor may go on initialising.
bool PrimerInit(const CursorLogicoSimple& cursor, const char* szNombre);
