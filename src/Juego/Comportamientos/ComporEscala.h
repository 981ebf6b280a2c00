#pragma once
// Ladders. A fixed ladder joins a lower floor to an upper one across a wall of the sector map; a
// portable (rope) ladder is carried, hung over an edge, a fence strip or from a window, unrolled,
// used and rolled up again. The behaviour computes the ladder's geometry, marks the wall sides it
// spans (the world's wall-ladder register) and publishes TInfoEscala (kind 3, or 70 portable).
// A ladder whose ends lead into other scenarios makes an access unit at each such end, with the
// behaviour ComporAccesoEscala (kind 55), so that it can be taken from there too.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Unidades/Comportamiento.h"

class ZonaSeleccion;

class ComporEscala : public CComportamiento {
 public:
  static constexpr int32_t ESTADO_QUIETA = 0, ESTADO_ENROLLANDO = 1, ESTADO_DESENROLLANDO = 2;
  // The unroll sequence covers about 283 units of height.
  static constexpr float FRAMES_POR_ALTURA = 0.003531198f;
  static constexpr float PARAMETRO_ENROLLADA = 20.0f;

  ComporEscala();
  ~ComporEscala() override;

  // ACTIVADA, PORTATIL, PUNTOALTO, PUNTOBAJO, DESTINO_SUBIDA, DESTINO_BAJADA.
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void Desactiva() override;
  // The fixed ladder's geometry, its zone, its wall and its accesses; a portable one only its zone.
  void PostInit() override;
  void PostCarga() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t GetTipo() const { return m_Info.bPortatil ? INFO_ESPECIAL_ESCALA_PORTATIL : INFO_ESPECIAL_ESCALA; }
  // How many frames of the unroll sequence of N frames a ladder of that height needs (1 .. N-1,
  // and at least 1).
  static int32_t FramesDesenrollar(int32_t nFrames, float fAltura);

  uint8_t m_bActivada = 1;
  uint8_t m_byReservado = 0;
  TVector3 m_vPosBajoCfg = {0, 0, 0};
  TVector3 m_vPosAltoCfg = {0, 0, 0};
  TInfoEscala m_Info{};
  int32_t m_iEstado = ESTADO_QUIETA;
  CBicho* m_pActor = nullptr;
  std::unique_ptr<ZonaSeleccion> m_pZonaSubida, m_pZonaBajada;  // for the accesses, until handed over
  int32_t m_iContador = 0;
  int32_t m_iObjetivo = 0;
  int32_t m_iFramesDesenrollar = 0;

 private:
  void Limpia();
  void Publica();
  void PreparaZona();
  void ActivaPared();
  void DesactivaPared();
  void GeometriaFija();
  void CreaAcceso(bool bSuperior);
  void FinOperacion();
  int32_t Secuencia() const;
  void Desenrolla(CBicho* pActor);
  void Enrolla(CBicho* pActor);
  void Aborta();
  void CuelgaDeLado(const TReposicionEscala& r);
  void CuelgaDeVentana(IBicho* pVentana);
};

// The access unit at a far end of a ladder.
class ComporAccesoEscala : public CComportamiento, public TInfoAccesoEscala {
 public:
  static constexpr int32_t INFO_ESPECIAL = INFO_ESPECIAL_ACCESO_ESCALA;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
};
