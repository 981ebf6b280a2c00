#pragma once
// The rideable animals: the elephant ("ComporElefante") and the horse ("ComporCaballo", which
// differs only in its kind, its sight kind, its title and its backward gaits). A rider boards
// through the animal's cabin and steers it with the keys; the animal turns them into motor key
// control and gait requests to its animal animator, carries its seated riders, and dies when its
// damage receiver says so. Its animation is never frozen. Main thread only.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "Juego/Comportamientos/GestorPasajeros.h"
#include "Juego/GestorVentanas/GestorImpactos.h"
#include "Juego/Mundo/InfoMontura.h"
#include "Juego/Unidades/Comportamiento.h"

struct TMensajeImpacto;

// Carries the animal's seated riders along and keeps a snapshot of its motor's motion.
class CGestorAnimAnimal {
 public:
  static constexpr int32_t ELEFANTE = 0, CABALLO = 1;
  static constexpr int32_t TAM_BLOQUE = 68;

  virtual ~CGestorAnimAnimal() = default;
  // 0, or 1 for a TIPO other than "ELEFANTE" and "CABALLO", or the failed preload's result.
  int32_t Init(const CMsb* pNodo);
  // 1 for a null unit, one without animator, or when bound already.
  int32_t Liga(CBicho* pBicho);
  void Desliga() { m_pBicho = nullptr; }
  void Run();
  virtual void DebugInfo(DebugTraceList* pTraza) const;
  // 0, or 1 (not initialised) on a short field or a unit that is not found.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bInicializado = 0;
  CBicho* m_pBicho = nullptr;
  int32_t m_iTipo = ELEFANTE;
  float m_fVx = 0, m_fVy = 0;
  int32_t m_iLimpio = 0;
  float m_fModulo = 0, m_fVelocidad = 0;
  int32_t m_iGiro = 0;
};

class CComporElefante : public CComportamiento {
 public:
  ~CComporElefante() override { Libera(); }
  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  bool Configurado() const { return m_bConfigurado != 0; }
  bool SeMueve() const { return m_bMoviendose != 0; }
  bool Parandose() const { return m_bParandose != 0; }
  bool ControlTeclas() const { return m_bControlTeclas != 0; }
  const TInfoMontura& Info() const { return m_Info; }
  CGestorPasajeros* Pasajeros() const { return m_pPasajeros.get(); }
  CGestorImpactos* Impactos() const { return m_pImpactos.get(); }
  CGestorAnimAnimal* Animacion() const { return m_pAnim.get(); }

 protected:
  virtual int32_t Tipo() const { return TInfoMontura::ELEFANTE; }
  virtual const char* Titulo() const { return "CComporElefante: "; }
  // The backward gait with the turning key of byte 0, of byte 1, or none.
  virtual int32_t AvanceAtras(bool bGiroA, bool bGiroB) const { return bGiroA ? 2 : bGiroB ? 3 : 1; }
  virtual uint32_t BitVisibilidad() const;

 private:
  void Libera();
  void Teclas(const uint8_t* k);
  void Impacto(const TMensajeImpacto* pAviso);

  float m_fVelAtras = 0, m_fVelNormal = 0;
  uint32_t m_aGiro = 0;
  uint8_t m_bControlTeclas = 0, m_bMoviendose = 0, m_bParandose = 0;
  int32_t m_iTipoImpactos = 0;
  std::unique_ptr<CGestorImpactos> m_pImpactos;
  std::unique_ptr<CGestorAnimAnimal> m_pAnim;
  TVector3 m_vUltimaPos{0, 0, 0};
  uint32_t m_aUltimoAngulo = 0;
  std::unique_ptr<CGestorPasajeros> m_pPasajeros;
  uint8_t m_bConfigurado = 0;
  TInfoMontura m_Info;
  uint8_t m_bContadorQuietud = 0;
  int32_t m_iContadorQuietud = 0;
  uint8_t m_bCacheado = 0;
};

class CComporCaballo final : public CComporElefante {
 protected:
  int32_t Tipo() const override { return TInfoMontura::CABALLO; }
  const char* Titulo() const override { return "CComporCaballo: "; }
  int32_t AvanceAtras(bool bGiroA, bool bGiroB) const override { return bGiroA ? 5 : bGiroB ? 6 : 4; }
  uint32_t BitVisibilidad() const override;
};
