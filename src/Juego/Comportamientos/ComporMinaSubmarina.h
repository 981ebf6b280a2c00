#pragma once
// The naval mine (kind 46): tethered under water in a submerged interior, it goes off when
// anything but a German touches it or a hit sets explosives off. Disarmed, its tether is cut: it
// rises to the water surface through its mine motor and then drifts along the route RUTA_DESATADA
// of the mission's route bank. While at the surface (or from the start with EMERGIDO) its dummy
// shows it in the surface scenario above, where it can be seen and blown up too; it then blows
// up in both scenarios.
#include <cstdint>

#include "Juego/Mundo/InfoExplosivos.h"
#include "Juego/Unidades/Comportamiento.h"

class CRuta;

class ComporMinaSubmarina final : public CComportamiento {
 public:
  enum TEstado : uint32_t { ST_ATADA = 0, ST_EMERGE = 1, ST_SIGUERUTA = 2, ST_EXPLOTADA = 3 };
  static constexpr float VELOCIDAD = 5.0f;

  ~ComporMinaSubmarina() override { ComporMinaSubmarina::Desactiva(); }
  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  // Every key optional: DURACION, NUM_BRAZOS, NUM_TROZOS, RADIOINI, RADIOFIN, ALTURA, VELEXPANSION,
  // EMERGIDO, TROZOS and RUTA_DESATADA.
  int32_t Init(const CMsb* pMsb) override;
  // Published and armed; refused (logged) outside a submerged interior.
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // The 157-byte block, the flag word and radius, the record's unit, the route and its position,
  // the five bytes, the state and the disarming unit.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  uint32_t m_uDuracion = 0, m_uNumBrazos = 0, m_uNumTrozos = 0;
  float m_fRadioIni = 0.0f, m_fRadioFin = 0.0f, m_fAltura = 0.0f, m_fVelExpansion = 0.0f;
  char m_szTrozos[64] = {};
  char m_strNombreRutaDesatada[64] = {};
  uint8_t m_bInicioEmergida = 0;
  TInfoExplosivo m_Info;
  uint32_t m_uEstado = ST_ATADA;
  uint8_t m_bDebeEmerger = 0;
  uint8_t m_bImpactada = 0;
  uint8_t m_bTocada = 0;
  uint8_t m_bActiva = 0;
  uint8_t m_bDummyActivo = 0;
  CBicho* m_pBichoArtificiero = nullptr;
  CRuta* m_pRuta = nullptr;
  int32_t m_iEscalaRuta = 0;
  int32_t m_iSentidoRuta = 1;

 private:
  void Limpia();
  bool Disparada() const { return m_bImpactada || m_bTocada; }
  bool MotorOcupado() const;
  void Ordena(const TVector3& v);
  void ParaMotor();
  void SigueRuta();
  void ColocaDummy();
  void OcultaDummy();
  void QuitaDummy();
  void Explota();
};

// The height of the water surface of the unit's scenario at its place (the scenario's
// ZSUPERFICIE); the unit's own height when the scenario says none.
float AlturaSuperficieAgua(const CBicho* pBicho);
