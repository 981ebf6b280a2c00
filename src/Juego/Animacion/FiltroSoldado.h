#pragma once
// The soldier's animation filter (FILTRO SOLDADO): bends the walking figure's skeleton on top of
// the animation through a body bone controller: the upper body turned towards where the unit
// looks, the body leaned on slopes (one lean or two segments), and a passenger tilted and turned
// with the vehicle that carries it. The settings are kept so that a load rebuilds the controller.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/Unidades/FamiliasBase.h"

class GEControladorCuerpo;

class CFiltroAnimadorSoldado : public FiltroAnimador {
 public:
  // Settings mask bits.
  static constexpr uint32_t PUNTO = 1, ANGULO = 2, INCLINACION = 4, SUSPENSION = 8, TRAMOS = 0x10, PIVOTE = 0x20;
  // Skeleton bones: the root, the two lean segments, the aim bone and the head.
  static constexpr uint32_t HUESO_RAIZ = 0, HUESO_TRAMO1 = 1, HUESO_TRAMO2 = 3, HUESO_APUNTA = 5, HUESO_CABEZA = 11;
  static constexpr int32_t TAM_BLOQUE_GRABADO = 56;

  ~CFiltroAnimadorSoldado() override { CFiltroAnimadorSoldado::Libera(); }
  int32_t Init(FicheroAni* pAni) override;
  bool Libera() override;
  GEControladorHuesos* GetControladorHuesos() override;
  void SetMiradaBloqueada(bool b) override;
  void MiraPunto(bool bOn, const TVector3* pPunto) override;
  void MiraAngulo(bool bOn, int32_t aAngulo) override;
  void SetInclinacion(float fRadianes) override;
  void SetSuspensionCuerpo(float a, float b) override;
  void SetInclinacionTramos(float a, float b) override;
  void SetPivoteCuerpo(const TVector3* pPivote) override;
  void SetAnguloPivoteCuerpo(int32_t aAngulo) override;
  void QuitaPivoteCuerpo() override;
  void SetReferenciaPortador(const void* pReferencia) override;
  void QuitaReferenciaPortador() override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  GEControladorCuerpo* m_pControlador = nullptr;  // owned
  uint32_t m_uMascara = 0;
  bool m_bMiradaBloqueada = false;
  TVector3 m_vPunto{0, 0, 0};
  int32_t m_aAngulo = 0;
  float m_fInclinacion = 0;
  float m_fSuspensionA = 0, m_fSuspensionB = 0;
  bool m_bApuntando = false;
  TVector3 m_vPivote{0, 0, 0};
  int32_t m_aAnguloPivote = 0;

 private:
  void NuevoControlador();
  void Hueso(uint32_t b, bool bOn);
  void AplicaInclinacion(float x);
  void AplicaSuspension(float a, float b);
  void AplicaPivote();
};
