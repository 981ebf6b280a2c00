#pragma once
// The static gun's animation manager: a firing plays the gun's and the gunner's sequences, waits
// for the sequence's time mark, shows the muzzle flashes and flies the shell to its impact, or, for
// the machine gun, sweeps a burst of bullets across the target. It keeps the gunner (and every
// other passenger) posed at the gun. Created and bound by the static gun behaviour, which hands it
// the traverse controller and watches its state. Main thread only.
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
struct TPasajeroHabitaculo;
struct TPlazaHabitaculo;

class CGestorAnimCanionEstatico : public IAnimacionPasajeros {
 public:
  enum TEstado : int32_t { ST_SIN_HACER_NADA = 0, ST_PREDISPARO = 1, ST_DISPARANDO = 2 };
  // Gun types, as the behaviour's.
  enum : int32_t { PESADO = 0, LIGERO = 1, METRALLETA = 2, ANTIAEREO = 3 };
  static constexpr int32_t TAM_BLOQUE_1 = 84, TAM_BLOQUE_2 = 64;

  CGestorAnimCanionEstatico() = default;
  ~CGestorAnimCanionEstatico() override { m_bInicializado = 0; }

  // The GESTOR_ANIMACIONES node (null: every setting 0); never fails.
  int32_t Init(const CMsb* pNodo);
  void Reset();
  // Without a unit or a 3D controller nothing is bound; 0.
  int32_t Liga(CBicho* pBicho);
  // The binding without looking at the unit's model (a gun without figure).
  void LigaSinModelo(CBicho* pBicho) { m_pBicho = pBicho; }
  void Desliga() { m_pBicho = nullptr; }
  int32_t SetGiro(GestorGiros* p) { m_pGiro = p; return 0; }
  void Dispara(const TVector3& vPunto, CSector* pSector, int32_t iTipo);
  void Run();
  bool EstaQuieto() const;
  void ColocaArtillero(TPasajeroHabitaculo* pEntrada);
  void QuitaArtillero(CBicho* pBicho, int32_t iAsiento, bool bMantieneSentidos);
  void AlEmpezarEntrada(bool /*bConduce*/, bool /*bAnimado*/) override {}
  void AlSentarPasajero(bool /*bAsientoConductor*/) override {}
  void DebugInfo(DebugTraceList* pTraza) const;
  // Every field reset before a load; 0, or 1 (not initialised) on a short or refused field.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  bool EstaLigado() const { return m_pBicho != nullptr; }
  int32_t GetEstado() const { return m_eEstado; }
  const TVector3& GetPivote() const { return m_vPivote; }
  const TVector3& PuntoImpacto() const { return m_vPuntoImpacto; }
  int32_t TicksVuelo() const { return m_iTicksVuelo; }
  bool ImpactoHecho() const { return m_bImpactoHecho != 0; }
  bool SinMarca() const { return m_bSinMarca != 0; }
  const TRafagaVehiculo& Rafaga() const { return m_Rafaga; }

 private:
  CBicho* Artillero() const;
  void PosicionAsiento(const TPlazaHabitaculo& a, TVector3& v, uint32_t& ang, CSector*& s) const;
  void ColocaPasajeros();
  void PreDisparo();
  void Fogonazos();
  void TickBala();
  void InicioRafaga();
  void TickRafaga();
  void Impacto();
  bool MarcaAlcanzada(const CBicho* b, int32_t iMarca) const;
  bool Bloques(bool bGraba, CStreamGrabacarga* s);

  uint8_t m_bInicializado = 0;
  CBicho* m_pBicho = nullptr;
  GestorGiros* m_pGiro = nullptr;
  // The first block.
  int32_t m_eEstado = ST_SIN_HACER_NADA;
  uint8_t m_bGirando = 0;
  int32_t m_iContador = 0;
  int32_t m_iTicksArtillero = 0, m_iTicksCanion = 0;
  int32_t m_iMarca1 = 0, m_iMarca2 = 0;
  uint8_t m_bSinMarca = 0;
  int32_t m_nBrazos = 0;
  float m_fRadioIni = 0, m_fRadioFin = 0, m_fAltura = 0, m_fVelExp = 0;
  int32_t m_iDuracion = 0;
  float m_fVelBala = 0;
  int32_t m_iTicksVuelo = 0;
  uint8_t m_bImpactoHecho = 1, m_bHacerExplosion = 0;
  TVector3 m_vPuntoImpacto{0, 0, 0};
  uint32_t m_aUltimoRumbo = 0;
  CSector* m_pSectorImpacto = nullptr;
  // The second block.
  TVector3 m_vPivote{0, 0, 0};
  int32_t m_iSecArtillero = -1, m_iSecCanion = -1, m_iTipo = 0;
  TRafagaVehiculo m_Rafaga;
};
