#pragma once
// An explosion detector of the mission data: a cylinder at a position of a scenario that switches
// its map destructions on when an explosion's disc touches it. Intensity and material mask are
// read and kept; nothing consults them.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/VolumenColision.h"

class DetectorExplosion final : public IDetectorExplosion {
 public:
  enum : int32_t { EXPLOSION_MAYOR = 0, EXPLOSION_MEDIANA = 1, EXPLOSION_MENOR = 2 };
  enum : int32_t { MADERA = 1, ARCILLA = 2, HIERRO = 4 };

  int32_t Lee(const CMsb* pItem) override { return Init(pItem); }
  int32_t Init(const CMsb* pNodo);
  void Libera() override;
  void AvisaExplosion(const CExplosion* pExplosion) override { CompruebaExplosion(pExplosion); }
  void CompruebaExplosion(const CExplosion* pExplosion);
  void Activa();
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  uint8_t m_bInicializado = 0;
  char m_szToken[33] = {};
  TVector3 m_vPos{0, 0, 0};
  int32_t m_iEscenario = -1;
  uint8_t m_bDisparado = 0;
  std::vector<int32_t> m_Destrucciones;
  int32_t m_iMateriales = 0;
  int32_t m_iIntensidad = EXPLOSION_MAYOR;
  Cilindro m_Volumen;
};

IDetectorExplosion* CreaDetectorExplosion();
