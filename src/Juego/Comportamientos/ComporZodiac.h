#pragma once
// The inflatable boat ("ComporZodiac"): the truck's design on the water, driven by its first drive
// or key order (the engine inflates instead of starting), carried as an item when folded: taken
// out of a container it inflates and can be boarded, put into one it deflates and closes; aboard,
// it cannot be picked up. It has no rail mode and no start or stop messages. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "Juego/Comportamientos/ComporCamion.h"

class CGrupoEfectos;

class CComporZodiac final : public CComporCamion {
 public:
  // The wake: the group's radius and height, the sideways speed of its splashes, and the planar
  // speed (squared) above which it shows.
  static constexpr float RADIO_ESTELA = 60.0f, ALTURA_ESTELA = 0.0f, VELOCIDAD_LATERAL = 1.3f;
  static constexpr float VELOCIDAD2_ESTELA = 1.0f;
  static constexpr int32_t TIPO_EFECTO_ESTELA = 3;

  CComporZodiac();
  ~CComporZodiac() override;
  void Desactiva() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void PostInit() override {}
  const std::vector<TVector3>& PuntosIzquierda() const { return m_PuntosI; }
  const std::vector<TVector3>& PuntosDerecha() const { return m_PuntosD; }
  // The wake's group while there is one (view state: not saved, read by nothing of the world).
  const CGrupoEfectos* Estela() const { return m_pEstela.get(); }

 protected:
  int32_t TipoInfo() const override { return TInfoVehiculo::ZODIAC; }
  const char* Etiqueta() const override { return "ZODI"; }
  const char* Titulo() const override { return "CComporZodiac: "; }
  int32_t SubtipoTraza() const override { return 2; }
  void LeeClavesPropias(const CMsb* pMsb) override;
  bool GrabaCargaTrasCache(CCampoGrabacarga& c, CStreamGrabacarga* pStream) override;
  bool GuardaRailes() const override { return false; }
  void Destruido() override;
  void AlPararse(bool bEraAtras) override;
  void Conduce(const TDestinoPiloto& d) override;
  void Para() override;
  void Teclas(const uint8_t* k) override;
  void TrasPeticion() override;

 private:
  void ActualizaCogible();
  void HabitaculoUsable(bool b);
  // The wake's group made at the boat (null when its scenario has no scene), and one tick of it.
  void CreaEstela();
  void PasoEstela();
  // A point of the boat's frame in the world.
  TVector3 PuntoEnMundo(const TVector3& p) const;

  // The wake's points on either side in the boat's frame; -1 counts when their key is absent.
  std::vector<TVector3> m_PuntosI, m_PuntosD;
  int32_t m_nPuntosI = -1, m_nPuntosD = -1;
  std::unique_ptr<CGrupoEfectos> m_pEstela;
};
