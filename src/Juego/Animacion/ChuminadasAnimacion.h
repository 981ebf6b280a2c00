#pragma once
// The decorations the animation gives the world: ANIM_SIMPLE, an animated 3D model placed from
// mission data or by a behaviour, HUMO, a smoke that emits for some ticks and then dies out, and
// ARPON, the trail of bubbles a harpoon shot leaves under water.
// A decoration whose graphic was never built (a smoke named in mission data, or one saved without
// it) has nothing to run and ends at its first tick.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "Juego/Mundo/Chuminada.h"
#include "Juego/Unidades/Modelo3DMundo.h"

class CBicho;
class CGrupoEfectos;
class GEEfectoHumo;
class GEEntidadVisual;

class ChuminadaAnimSimple : public CChuminada {
 public:
  // SOMBRA values.
  static constexpr int32_t SOMBRA_CON_MODELO = 0, SOMBRA_SEPARADA = 1, SOMBRA_NINGUNA = 2;

  ~ChuminadaAnimSimple() override { ChuminadaAnimSimple::Fin(); }
  // XYZ, ANG (degrees), ABI, SECUENCIA, SOMBRA, FRAMEINICIAL, ALTURA, RADIO, ESC. 0, 1 on failure.
  int32_t Init(const CMsb* pDatos) override;
  int32_t InitConParametros(const char* szFichero, const char* szSecuencia, int32_t iEscenario, const TVector3& vPos,
                            uint32_t aAngulo, int32_t iSombra, float fRadio, float fAltura, float fFrameInicial);
  void Fin() override;
  void Run() override;
  bool EstaTerminada() override { return !m_bConModelo; }
  // The base record, then, while active, the model's record: a loaded decoration is built again
  // and plays on from the frame it was saved at.
  int32_t GrabaCarga(int32_t bGraba, CStreamGrabacarga* pStream) override;

  // The shadow mode a SOMBRA text selects (compared exactly).
  static int32_t ModoSombra(const char* szSombra);

  CModelo3DMundo m_Modelo;
  int32_t m_iModoSombra = SOMBRA_CON_MODELO;
  bool m_bConModelo = false;  // set by a successful set-up or load
};

class ChuminadaHumo : public CChuminada {
 public:
  static constexpr int32_t TAM_REGISTRO = 36;
  static constexpr float LADO_VOLUMEN = 100.0f;

  ChuminadaHumo();
  ~ChuminadaHumo() override;
  // The world's smoke service: size, second parameter, effect flag, ticks of emission.
  int32_t InitHumo(int32_t iEscenario, const TVector3& vPos, float fTamano, int32_t iA, int32_t iB,
                   int32_t iC) override {
    return InitConParametros(iEscenario, vPos, int32_t(fTamano), iA, iB != 0, iC);
  }
  // 0, or 1 (everything built deleted) when the effect or its entity cannot be made.
  int32_t InitConParametros(int32_t iEscenario, const TVector3& vPos, int32_t iParametro1, int32_t iParametro2,
                            bool bEfecto, int32_t iTicks);
  void Fin() override;
  void Run() override;
  bool EstaTerminada() override;
  int32_t GrabaCarga(int32_t bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iEscenario = 0;
  uint8_t m_bParado = 0;
  int32_t m_iTicks = 0;
  int32_t m_iParametro1 = 0, m_iParametro2 = 0;
  uint8_t m_bEfecto = 0;
  TVector3 m_vPos{0, 0, 0};
  std::unique_ptr<GEEfectoHumo> m_pEfecto;
  GEEntidadVisual* m_pEntidad = nullptr;  // the scene's

 private:
  int32_t Construye();
  void Destruye();
};

// Eight bubble emitters that run along the shot from the shooter's "ARPON" node towards the target,
// 25 units a tick, each freed once its bubbles have finished past the shot's last frame.
class ChuminadaArpon : public CChuminada {
 public:
  static constexpr int32_t NUM_EMISORES = 8;
  static constexpr float AVANCE = 25.0f;  // units a tick
  static constexpr int32_t TAM_REGISTRO = 36;

  ChuminadaArpon();
  ~ChuminadaArpon() override;
  using CChuminada::Init;
  // 0, or 1 when the trail cannot be placed (no shooter, no scene in its scenario).
  int32_t Init(CBicho* pTirador, const TVector3& vObjetivo);
  void Fin() override;
  void Run() override;
  // The trail's bubbles have all finished (at once when nothing was built).
  bool EstaTerminada() override;
  int32_t GrabaCarga(int32_t bGraba, CStreamGrabacarga* pStream) override;

  CBicho* m_pTirador = nullptr;
  std::unique_ptr<CGrupoEfectos> m_pGrupo;
  TVector3 m_vObjetivo{0, 0, 0};
  TVector3 m_vEstela{0, 0, 0};     // where the next emitter goes
  TVector3 m_vDireccion{0, 0, 0};  // towards the target, 25 long
  TVector3 m_vPaso{0, 0, 0};       // an eighth of the direction

 private:
  int32_t ConstruyeEstela();
};
