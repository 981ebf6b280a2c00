#pragma once
// The sniper's scoped rifle. Unlike the hand weapons it needs no weapon handler: it plays its own
// draw, fire and holster sequences, tests and fires each shot through the shot wrappers and uses up
// one round of the carried magazine per shot. It can aim through a window (a dramatic viewer opens
// on it) and works on a pole, where turns go to the motor.
#include "Juego/Unidades/AcUsuario.h"
#include "Utils/ServiciosGrabacarga.h"

class CDummy;
struct TOrdenUsuario;

class AUDispararRifle : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 42;
  enum TEstado : int32_t {
    ENCARANDO_A_VENTANA = 0, APUNTANDO_POR_VENTANA = 1, DESENFUNDANDO = 2, ENCARANDO_A_BICHO = 3,
    ENCARANDO_A_DUMMY = 4, ENCARANDO_A_POSICION = 5, DISPARANDO = 6, QUIETO_APUNTANDO = 7, ENFUNDANDO = 8,
    APUNTANDO_A_DIRECCION = 9, INACTIVA = 10
  };
  // What the end of the draw carries out.
  enum TTrasDesenfundar : int32_t { TRAS_NADA = 0, TRAS_POSICION = 1, TRAS_BICHO = 2, TRAS_DUMMY = 3, TRAS_VENTANA = 4 };
  // A dummy, position or window within 2 degrees counts as faced (2^31 / 180 * 2, truncated).
  static constexpr uint32_t SEMIANGULO_APUNTADO = 23860929u;
  static constexpr float SEMIANGULO_BICHO_GRADOS = 2.0f;
  static constexpr float ALTURA_OJOS_APUNTANDO = 23.0f, ALTURA_OJOS_AGACHADO = 10.0f;
  static constexpr int32_t OBJETO_RIFLE = 14, OBJETO_CARGADOR = 17;
  static constexpr int32_t BIT_RIFLE = 8, BIT_CARGADOR = 10;
  static constexpr int32_t VISOR_VENTANA = 4;
  static constexpr uint32_t FLAG_ACTIVA = 0x20000, FLAG_DESENFUNDANDO = 0x8000;

  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  bool EsInterrumpible() const override { return true; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  // The unit's eye height (its sight's; 0 without a sight).
  static float GetAlturaOjos(const CBicho* pBicho);
  static void SetAlturaOjos(CBicho* pBicho, float fAltura);

  int32_t m_uEstado = INACTIVA;
  int32_t m_uTrasDesenfundar = TRAS_NADA;
  float m_fAlturaOjos = 0.0f;
  uint8_t m_bEnfundarTrasDesenfundar = 0;
  uint8_t m_bPorVentana = 0;
  CBicho* m_pVentana = nullptr;
  CBicho* m_pBichoBlanco = nullptr;
  CDummy* m_pDummyBlanco = nullptr;
  TDescriptorPos m_PosBlanco = {{0.0f, 0.0f, 0.0f}, nullptr};

 private:
  enum TBlanco : int32_t { BLANCO_BICHO = 0, BLANCO_DUMMY = 1, BLANCO_POSICION = 2 };

  void LimpiaMiembros();
  bool EnPoste() const;
  void Secuencia(const char* szPlana, const char* szEnTierra, const char* szEnPoste);
  void SecuenciaDesenfundar();
  void SecuenciaEnfundar();
  void GiraHacia(const TVector3& v);
  bool HayBlanco(TBlanco e) const;
  TVector3 PosDeBlanco(TBlanco e) const;
  bool Encarado(TBlanco e) const;
  bool PuedeDisparar(TBlanco e) const;
  void GuardaBlanco(TBlanco e, const TOrdenUsuario& orden);
  // The fire operation of the three target kinds, by state.
  void DisparaA(TBlanco e, const TOrdenUsuario* pOrden);
  // Fires at the stored target when the sequence player is free and the shot can be made.
  void Dispara(TBlanco e);
  void Desenfunda();
  void ApuntaPorVentana(CBicho* pVentana);
  void AbreVisor();
  void CierraVisor();
  void SacaMira();
  void Enfunda();
  void ApuntaADireccion(const TOrdenUsuario& orden);
  void FinDesenfundado();
  void VuelveAApuntar();
};
