#pragma once
// The tank ("ComporTanque"): driven by its driver's pilot messages like every vehicle, it turns its
// turret and raises its cannon with the distance to fire at a point or a unit, fires once both are
// aimed and its cooldown has passed (the fire request stays until aborted), takes hits until
// destroyed and then explodes and leaves the world's run list. A passenger may lean out of its
// hatch. It owns both turning controllers, its damage receiver, engine, animation manager and
// passengers manager and saves them inside its section. Main thread only.
#include <cstdint>
#include <memory>

#include "Juego/Comportamientos/GestorAnimTanque.h"
#include "Juego/Comportamientos/GestorGiros.h"
#include "Juego/Comportamientos/VehiculoArmado.h"

class ComporTanque final : public CVehiculoArmado {
 public:
  static constexpr int32_t TAM_BLOQUE = 66;

  ~ComporTanque() override;
  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void PostCarga() override;
  void PostInit() override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  const GestorGiros& Torreta() const { return m_Torreta; }
  const GestorGiros& Canion() const { return m_Canion; }
  CGestorAnimTanque* Animacion() const { return m_pAnim.get(); }
  bool Apuntando() const { return m_bApuntando != 0; }
  // The elevation the last aim asked of the cannon, in degrees.
  float ElevacionPedida() const { return m_fElevacionPedida; }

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
  int32_t EstadoAlDestruirse() const override { return GestorEstadosVehiculo::ST_INACTIVO; }
  bool GirosQuietos() override;
  uint8_t ListasRestos() const override;
  void RestosFinales() override;

  void Libera();
  void PorTick();
  void DisparaA(const TVector3& vPunto);
  // The cannon's and the turret's targets for the aim point from where the tank stands.
  void Apunta(const TVector3& vDireccion, float fDist);
  void PasoApuntando();
  void CompruebaDisparo();
  void ParaApuntar();
  void Teclas(const uint8_t* k);
  void GiraTorreta(uint32_t aAngulo);
  void Asoma();
  bool BloqueContadores(bool bGraba, CStreamGrabacarga* s);

  GestorGiros m_Torreta, m_Canion;
  CBicho* m_pBichoObjetivo = nullptr;  // saved; the tank never sets it
  std::unique_ptr<CGestorAnimTanque> m_pAnim;
  uint32_t m_aTorretaQuieta = 0, m_aCanionQuieto = 0;
  uint8_t m_bEsperandoBicho = 0, m_bApuntando = 0, m_bReserva = 0;
  int32_t m_aSinUsoBloque[5] = {};
  float m_fMaxAngInclinacion = 8.0f;
  float m_fElevacionPedida = 0;  // not saved
};
