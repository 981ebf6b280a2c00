#pragma once
// A logical light focus: where a lamp, searchlight or torch shines on the ground of a night
// scenario. From its position, target and radius it derives two ellipses on the ground: inside
// the inner one a point is lit, between the inner and the outer one it is in the half-light. The
// units and dummies it lights during a tick enter its two lists. It may own the drawn light of its
// scenario's scene (GEFoco), kept in step with it. Main thread only.
#include <cstddef>
#include <cstdint>

#include "Base/Lista.h"
#include "Base/Vectores.h"

class CDummy;
class CStreamGrabacarga;
class GECamara;
class GEFoco;
struct TPunto2F;
class IBicho;

class FocoLogico {
 public:
  static constexpr float MARGEN_EXTERIOR = 40.0f;

  FocoLogico() { m_szNombre[0] = '\0'; }
  ~FocoLogico();
  FocoLogico(const FocoLogico&) = delete;
  FocoLogico& operator=(const FocoLogico&) = delete;

  // Resets everything, then keeps the name (cut to 31 characters) and the wish of a drawn light;
  // without a name it logs and stays not initialised.
  void Init(const char* szNombre, uint8_t bConGrafico);
  // The drawn light leaves its scene.
  void Fin();
  void SetPosiciones(int32_t iEscenario, const TVector3& vPos, const TVector3& vTarget, float fRadio);
  void SetPos(const TVector3& vPos);
  void SetTarget(const TVector3& vTarget);
  void SetRadio(float fRadio);
  void Enciende(uint8_t bEncendido);

  bool EnElipseInterior(const TVector3& vPunto);
  bool EnElipseExterior(const TVector3& vPunto);
  // The shadow of a unit at the point, in degrees and length; with the blend flag the scenario's
  // own shadow (the values passed in) is mixed in by how far the point lies toward the outer
  // ellipse.
  void Sombra(const TVector3& vPunto, float& fAngulo, float& fLongitud, bool bMezcla);

  void VaciaListas();
  // The unit is in the lit units list; without a unit, the dummy in the lit dummies list.
  bool EstaIluminado(const IBicho* pBicho, const CDummy* pDummy) const;
  // The debug text, cut to the buffer.
  void GetInfoDebug(char* szTexto, size_t uTam) const;

  // The saved record: the fields up to the name, then the drawn light's word. Reading refuses
  // flags other than 0 and 1, a scenario below -1 and a name without its zero. 0, or 1.
  int32_t GrabaCarga(int32_t bGraba, CStreamGrabacarga* pStream);
  // Whether it has a drawn light, as a 4-byte word; on loading a non-zero word makes the drawn
  // light again when the focus wants one. 0, or 1 when the stream fails.
  int32_t GrabaCargaGrafico(int32_t bGraba, CStreamGrabacarga* pStream);
  // The developer overlay's outlines: 20 points of each ellipse at the target's height, projected
  // through the camera.
  static constexpr int NUM_PUNTOS_CONTORNO = 20;
  void ContornoInterior(const GECamara& camara, TPunto2F (&aPuntos)[NUM_PUNTOS_CONTORNO]);
  void ContornoExterior(const GECamara& camara, TPunto2F (&aPuntos)[NUM_PUNTOS_CONTORNO]);

  // Makes the ellipse data valid.
  void CalculaElipses();

  uint8_t m_bInicializado = 0;
  uint8_t m_bEncendido = 0;
  uint8_t m_bElipsesValidas = 0;
  int32_t m_iEscenario = -1;
  uint8_t m_bConGrafico = 0;
  float m_fRadio = 0.0f;
  float m_fOffset = 0.0f;
  TVector3 m_vPos{0, 0, 0};
  TVector3 m_vTarget{0, 0, 0};
  int32_t m_iAngulo = 0;
  float m_afElipseInterior[3] = {};  // semi-major, semi-minor, focal half-distance
  float m_afCentroInterior[2] = {};
  float m_afElipseExterior[3] = {};
  float m_afCentroExterior[2] = {};
  char m_szNombre[32];
  GEFoco* m_pFocoGrafico = nullptr;
  CLista<IBicho*> m_lBichosIluminados;
  CLista<CDummy*> m_lDummiesIluminados;

 private:
  bool EnElipse(const TVector3& vPunto, const float* afElipse);
  void Contorno(const float* afElipse, const float* afCentro, const GECamara& camara,
                TPunto2F (&aPuntos)[NUM_PUNTOS_CONTORNO]);
  void CreaGrafico();
  void QuitaGrafico();
};
