#pragma once
// The armed patrol boat ("ComporPatrullera"): the tank's sibling with one turret (a machine gun,
// no cannon elevation) and a route path tool that drives it over the route graph when it runs on
// rails. A fire order turns the turret and starts the cooldown at once; once aimed, and only when
// the boat has not moved since the order, the animation manager plays the firing sequence and
// sweeps the burst while the boat fires its own shot. Main thread only.
#include <cstdint>
#include <memory>

#include "Juego/Comportamientos/GestorAnimPatrullera.h"
#include "Juego/Comportamientos/GestorGiros.h"
#include "Juego/Comportamientos/VehiculoArmado.h"

class PathToolRutas;

class ComporPatrullera final : public CVehiculoArmado {
 public:
  enum TDisparo : int32_t { DISPARO_NADA = 0, DISPARO_PREPARANDO = 1, DISPARO_DISPARANDO = 2 };
  static constexpr int32_t TAM_BLOQUE = 46;

  ~ComporPatrullera() override;
  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void PostCarga() override {}
  void PostInit() override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  const GestorGiros* Torreta() const { return m_pTorreta.get(); }
  CGestorAnimPatrullera* Animacion() const { return m_pAnim.get(); }
  PathToolRutas* PathTool() const { return m_pPathTool; }
  int32_t GetDisparo() const { return m_eDisparo; }

 private:
  bool AnimQuieta() const override { return !m_pAnim || m_pAnim->EstaQuieto(); }
  bool AnimExplotando() const override { return m_pAnim && m_pAnim->Explotando(); }
  bool AnimCanonazo() const override { return m_pAnim && m_pAnim->RecibiendoCanonazo(); }
  void AnimRun() override {
    if (m_pAnim) m_pAnim->Run();
  }
  void AnimDestruye() override {
    if (m_pAnim) m_pAnim->IniciaDestruccion();
  }
  void AnimRecibeCanonazo(const TVector3& v) override {
    if (m_pAnim) m_pAnim->RecibeCanonazo(v);
  }
  int32_t EstadoAlDestruirse() const override { return GestorEstadosVehiculo::ST_APAGANDO; }
  bool GirosQuietos() override;
  uint8_t ListasRestos() const override;
  void RestosFinales() override;

  void Libera();
  void PorTick();
  void PasoDisparo();
  void Conduce(const TDestinoPiloto& d);
  void DisparaA(const TVector3& vPunto);
  bool BloqueContadores(bool bGraba, CStreamGrabacarga* s);

  PathToolRutas* m_pPathTool = nullptr;  // taken from and given back to the tools' pool
  std::unique_ptr<GestorGiros> m_pTorreta;
  int32_t m_eDisparo = DISPARO_NADA;
  std::unique_ptr<CGestorAnimPatrullera> m_pAnim;
  uint32_t m_aTorretaQuieta = 0;
  int32_t m_iSinUsoQuietud = 0;
  uint8_t m_bSinUsoQuietud = 0;
  int32_t m_iSinUsoBloque = 0;
};
