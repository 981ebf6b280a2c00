#pragma once
// The patrol boat's animation manager: every tick it poses the boat's model (the turret, the hull's
// inertial tilt, the rock of a hit, the hull kept on the water surface) and the passengers riding
// inside, runs the firing sequence with its machine-gun burst swept across the target, and plays
// the destruction. Created and bound by the patrol boat behaviour, which hands it the turret
// controller. The bobbing state is kept and saved; nothing starts it. Main thread only.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/Comportamientos/AnimacionPasajeros.h"
#include "Juego/Comportamientos/PiezasAnimVehiculo.h"

class CBicho;
class CMsb;
class CSector;
class CStreamGrabacarga;
class DebugTraceList;
class GestorGiros;

class CGestorAnimPatrullera : public IAnimacionPasajeros {
 public:
  enum TDisparo : int32_t { DISPARO_NADA = 0, DISPARO_SECUENCIA = 1, DISPARO_RAFAGA = 2 };
  static constexpr int32_t TAM_BLOQUE_1 = 304, TAM_BLOQUE_RAFAGA = 44, TAM_BLOQUE_VAIVEN = 48;

  CGestorAnimPatrullera() = default;
  ~CGestorAnimPatrullera() override { m_bInicializado = 0; }

  // The GESTOR_ANIMACIONES node (null: every setting 0); never fails.
  int32_t Init(const CMsb* pNodo);
  void Reset();
  // 0 when bound (a missing turret bone is logged); 1 and nothing bound without a unit or a 3D
  // controller.
  int32_t Liga(CBicho* pBicho);
  void LigaConHueso(CBicho* pBicho, const TVector3& vTorreta);
  void Desliga();
  int32_t SetGiroTorreta(GestorGiros* p) { m_pTorreta = p; return 0; }
  // Last position and heading, and the model's base height.
  void TomaPosicion();
  void Run();
  void Dispara(const TVector3& vPunto, CSector* pSector);
  void RecibeCanonazo(const TVector3& vOrigen);
  void IniciaDestruccion();
  bool EstaQuieto() const;
  void AlEmpezarEntrada(bool /*bConduce*/, bool /*bAnimado*/) override {}
  void AlSentarPasajero(bool /*bAsientoConductor*/) override {}
  // The turret pivot in the world: the bone offset scaled by the heading's cosine and sine.
  TVector3 Pivote() const;
  void DebugInfo(DebugTraceList* pTraza) const;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  bool EstaLigado() const { return m_pBicho != nullptr; }
  int32_t GetDisparo() const { return m_eDisparo; }
  bool Disparando() const { return m_eDisparo == DISPARO_SECUENCIA || m_eDisparo == DISPARO_RAFAGA; }
  bool RecibiendoCanonazo() const { return m_bCanonazo != 0; }
  bool Explotando() const { return m_Explosion.bExplotando != 0; }
  const TVector3& HuesoTorreta() const { return m_vHuesoTorreta; }
  float AlturaCasco() const { return m_fAltura; }
  const TRafagaVehiculo& Rafaga() const { return m_Rafaga; }
  int32_t TicksSecuencia() const { return m_iTicksSecuencia; }
  const TBalanceoVehiculo& Balanceo() const { return m_Balanceo; }

 private:
  void ColocaOcupantes();
  void PosaModelo();
  bool Campos(bool bGraba, CStreamGrabacarga* s);

  uint8_t m_bInicializado = 0;
  CBicho* m_pBicho = nullptr;
  GestorGiros* m_pTorreta = nullptr;
  // The first block.
  int32_t m_eDisparo = DISPARO_NADA;
  int32_t m_eVaiven = 0;  // 0 at rest
  int32_t m_eModo = 0;    // 0 rails, 1 free
  uint8_t m_bCanonazo = 0;
  int32_t m_iPalabraSinUso = 0;
  TInclinacionInercial m_Inercial;
  float m_fTerrenoLong = 0, m_fTerrenoTrans = 0, m_fAltura = 0, m_fAlturaBase = 0;
  float m_fAnchuraIz = 0, m_fAnchuraDer = 0, m_fLarguraDetras = 0, m_fLarguraDelante = 0;
  TBalanceoVehiculo m_Balanceo;
  uint8_t m_bHacerExplosion = 0;
  TVector3 m_vPuntoBlanco{0, 0, 0};
  CSector* m_pSectorBlanco = nullptr;  // kept, never read; saved as 0
  TVector3 m_vHuesoTorreta{0, 0, 0};
  TMovimientoVehiculo m_Mov;
  TExplosionVehiculo m_Explosion;
  TRafagaVehiculo m_Rafaga;
  int32_t m_iTicksSecuencia = 0;
  uint8_t m_aVaiven[TAM_BLOQUE_VAIVEN] = {};  // the bobbing state, as saved
};
