#pragma once
// The per-instance state of the 3D model pipeline: the pose state a player fills, the bone pose
// records the pipeline poses into, the projection of one mesh object and the renderer's settings.
#include <cstdint>
#include <memory>

#include "EngineGrafico/Quaternion.h"

class GETablaPistas;

struct GEEstadoModelo3D {
  static constexpr uint32_t kAnguloLuzDefecto = 1908874353u;  // 160 degrees in binary-angle units

  // The values of Init in brackets. A player writes the first eight fields.
  const GETablaPistas* m_pPistasActual = nullptr;   // tracks of the current sequence [null]
  const GETablaPistas* m_pPistasMezcla = nullptr;   // tracks being blended out [null]
  float m_fFrameActual = 0;                         // [0]
  float m_fFrameMezcla = 0;                         // [0]
  float m_fPesoMezcla = 1;                          // weight of the current sequence (1 = only it)
  uint32_t m_uFlagsPose = 0;                        // bit 0 the current loops, bit 1 the blended loops
  float m_fNumFramesActual = 0, m_fNumFramesMezcla = 0;
  float m_fEscala = 1;                              // multiplies bone translations and matrices [1]
  uint32_t m_aMascaraHuesos[2] = {~0u, ~0u};        // bones that may be posed: bit b of word b / 32
  int32_t m_iObjeto = 0;                            // mesh object drawn, −1 none [0]
  int32_t m_iNivelConversion = 4;                   // minus the level of detail [4]
  bool m_bSombreadoAltura = false;                  // [off]
  uint32_t m_uAnguloLuz = kAnguloLuzDefecto;        // binary angle of the shadow [160 degrees]
  float m_fLargoSombra = 0.5f;                      // shadow displacement per unit of height
  int32_t m_iObjetoSombra = 0;                      // mesh object drawn as the shadow, −1 none [0]
  float m_fDesplAlturaSombra = 3.0f;                // added to a bone's height before displacing
  float m_fElevacionSombra = 0;                     // × the camera's m8, added to the shadow's screen y
  uint8_t m_aColorSombra[3] = {0, 0, 0};            // R, G, B
  // Per-instance replacement of container material indices (entry i replaces material i; indices
  // at or past the count skip their polygons). Not owned [null, 0].
  const int32_t* m_pRemapeoMateriales = nullptr;
  uint32_t m_uNumRemapeoMateriales = 0;
  // Optional bounding volume in world coordinates, which the model visual bounds the drawing with
  // and whose footprint empties the model pixels behind it: a sphere [off], or a ground quad of
  // four points in order [off].
  bool m_bEsferaLimite = false;
  float m_vCentroEsfera[3] = {0, 0, 0};
  int32_t m_iRadioEsfera = 0;
  bool m_bCuadroLimite = false;
  float m_aCuadroLimite[4][3] = {};

  // The values in brackets.
  void Init() { *this = GEEstadoModelo3D{}; }
};

// The pose of one bone.
struct TPoseHueso {
  GEQuaternion m_qLocal;   // from the tracks
  GEQuaternion m_qMundo;
  float m_aMatriz[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // of m_qMundo, row by row
  float m_vLocal[3] = {};  // from the tracks
  float m_vMundo[3] = {};
};

// The bone pose records of one model instance, owned by its caller.
class GEDatosRenderModelo {
 public:
  // Frees the old records, allocates n (identity poses) and keeps the mask. 0, or 1 when the
  // memory cannot be had (no records then).
  int32_t Prepara(uint32_t n, uint32_t uMascara0, uint32_t uMascara1);
  void Libera();

  uint32_t GetNumHuesos() const { return m_uNum; }
  TPoseHueso* GetPoses() { return m_pPoses.get(); }
  const TPoseHueso* GetPoses() const { return m_pPoses.get(); }
  bool EstaPosado(uint32_t b) const { return b < 64 && ((m_aMascara[b >> 5] >> (b & 31)) & 1u); }

  uint32_t m_aMascara[2] = {0, 0};  // bones posed by the last TransformaMallas

 private:
  uint32_t m_uNum = 0;
  std::unique_ptr<TPoseHueso[]> m_pPoses;
};

// A projected vertex: z is the depth (−65536 for a hidden vertex), w the packed depth word that
// GEModelo3D::CalculaProfundidad computes from it.
struct TVerticeProyectado {
  float x = 0, y = 0, z = 0;
  uint32_t w = 0;
};
constexpr float kZOculto = -65536.0f;

class GEProyeccionModelo3D {
 public:
  // Room for v vertices and b bones (kept when already there). False without memory.
  bool Reserva(uint32_t v, uint32_t b);

  uint32_t GetCapacidadVertices() const { return m_uCapVertices; }
  TVerticeProyectado* GetVertices() { return m_pVertices.get(); }
  const TVerticeProyectado* GetVertices() const { return m_pVertices.get(); }

  // Bounds of the projected (visible) vertices.
  float m_fMinX = 0, m_fMinY = 0, m_fMinZ = 0, m_fMaxX = 0, m_fMaxY = 0, m_fMaxZ = 0;
  uint32_t m_uNumVertices = 0;  // vertices of the object projected last
  uint32_t m_uNumVisibles = 0;

  // Per-bone work: screen origin and combined matrix.
  struct THueso {
    float ox = 0, oy = 0, od = 0;
    float m[9] = {};
  };
  THueso* GetHuesos() { return m_pHuesos.get(); }

 private:
  uint32_t m_uCapVertices = 0, m_uCapHuesos = 0;
  std::unique_ptr<TVerticeProyectado[]> m_pVertices;
  std::unique_ptr<THueso[]> m_pHuesos;
};

// The model renderer's settings, process-wide; every scene renderer's draw sets them from its flags.
struct TAjustesModelo3D {
  uint32_t uNivelFiltro = 3;
  uint32_t uModo = 1;
  bool bColorPlano = false;   // polygons in one colour derived from their texture coordinates
  bool bTrazaEsqueleto = false;
};
