#pragma once
// The cursors of the pistol, the scoped rifle (also aimed from and through windows), the knife,
// the guns of vehicles and static weapons, the grenade, and the bombs and mines laid on the ground
// or loaded into trip-wire traps.
#include "Interfaz/Cursores/CursorLogicoSimple.h"

// Id 5: the pistol (weapon kind 1); weapon kind 2 fires the rifle when it is loaded.
class CCursorPistolaSimple final : public CursorLogicoSimple {
 public:
  int32_t Init(int32_t iNoValido, int32_t iValido, uint32_t uMascara, int32_t iVerboPosicion, int32_t iArma);
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  bool EsZonaValida(const IObjetoMundo* pZona, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  void EvVisor_MueveEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho* pActor) const override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  int32_t m_iNoValido = 0, m_iValido = 0;
  uint32_t m_uMascara = 0;
  int32_t m_iArma = 0, m_iVerboPosicion = 0;
};

// Id 9: the knife.
class CCursorCuchilloSimple final : public CursorLogicoSimple {
 public:
  int32_t Init(int32_t iNoValido, int32_t iValido, uint32_t uMascara, int32_t iVerboPosicion, int32_t iVerbo,
               int32_t iVerboDerecho, uint8_t bOpcion);
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool GetOpcionA() const override { return m_bOpcion != 0; }
  bool SaleConClickDerecho(const CBicho* pActor) const override { return SaleSiNoSeMueve(pActor); }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  uint32_t m_uMascara = 0;
  int32_t m_iNoValido = 0, m_iValido = 0, m_iVerboPosicion = 0, m_iVerbo = 0, m_iVerboDerecho = 0;
  uint8_t m_bOpcion = 0;
};

// Id 13: the gun of the vehicle or static gun the member mans.
class CCursorArtilleroSimple final : public CursorLogicoSimple {
 public:
  int32_t Init();
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  bool EsZonaValida(const IObjetoMundo* pZona, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor*, const CBicho*) const override { return 20; }
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho* pActor) const override;
};

// Id 16: the scoped rifle (weapon kind 2); its sight can be put into a window.
class CCursorRifleSimple final : public CursorLogicoSimple {
 public:
  int32_t Init();
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  void EvVisor_MueveEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho* pActor) const override;
};

// Id 20: a member seated at a static gun.
class CCursorArmaEstaticaSimple final : public CursorLogicoSimple {
 public:
  int32_t Init();
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  uint8_t m_abReservados[16] = {};  // nothing sets or reads them
};

// Id 25: the grenade, at a point, through a window, door or ladder, or into a trip-wire trap.
class CCursorGranadaSimple final : public CursorLogicoSimple {
 public:
  int32_t Init();
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho* pActor) const override { return SaleSiNoSeMueve(pActor); }
  bool PuedeLanzar(const TInfoPickVisor* pInfo, const CBicho* pActor) const;
};

// Id 28: aiming the rifle through a window of a 3D scenario.
class CCursorApuntarTransferSimple final : public CursorLogicoSimple {
 public:
  int32_t Init(int32_t iNoValido, int32_t iValido, int32_t iVerboPosicion, int32_t iVerbo, int32_t iVerboDerecho);
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho* pActor) const override { return SaleSiNoSeMueve(pActor); }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  int32_t m_iNoValido = 0, m_iValido = 0, m_iVerboPosicion = 0, m_iVerbo = 0, m_iVerboDerecho = 0;
};

// Id 29: the member aims the scoped rifle from the window he looks out of.
class CCursorApuntarVentanaSimple final : public CursorLogicoSimple {
 public:
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho* pActor) const override;
};

// Ids 48 to 51: the remote bomb, the time bomb, the mine and the anti-tank mine.
class CCursorExplosivoSimple final : public CursorLogicoSimple {
 public:
  int32_t Init(int32_t iTipo);
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho* pActor) const override { return SaleSiNoSeMueve(pActor); }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  // Whether the member can lay his explosive of the kind's type at the point.
  bool PuedeColocar(const CBicho* pActor, const TVector3& vPunto, const CSector* pSector) const;

 private:
  int32_t m_iTipo = 0;  // 1 to 4
};

// A trip-wire trap the member may load: nothing loaded yet, and nobody else has claimed it.
bool TrampaCargable(const IBicho* pBicho, const CBicho* pActor);
