#pragma once
// Bone controllers: while a model is posed, each bone first takes its local rotation and position
// from the tracks; then a controller may claim the bone (Controla) and compute its pose (Calcula)
// on top of the animation. GEControladorCuerpo bends and aims bodies, GEControladorVehiculo turns
// vehicle parts and scrolls the textures of their running gear. The unit animation creates them,
// fills their values every tick and hands them to the model. Main thread only.
#include <cstdint>

#include "EngineGrafico/Quaternion.h"

struct GEHueso;
struct TPoseHueso;

class GEControladorHuesos {
 public:
  virtual ~GEControladorHuesos() = default;

  // Whether this controller computes bone b.
  virtual bool Controla(uint32_t b) const = 0;
  // Computes the pose of bone b from its local values (padre and registroPadre null for a root).
  // This version is the default composition. 0.
  virtual int32_t Calcula(uint32_t b, TPoseHueso& pose, const TPoseHueso* padre, const GEHueso* registroPadre,
                          const GEHueso& registro);
  // Whether the texture of material m (a container index) scrolls.
  virtual bool TieneDesplazamientoTextura(int32_t m) const = 0;
  // The scroll of material m in texture units (4096 span one texture); this version leaves them.
  virtual void GetDesplazamientoTextura(int32_t m, int32_t& u, float& v) const;
  virtual void SetComponeRaices(int32_t v) { m_iComponeRaices = v; }

  // The default composition. With a parent: world rotation = L ⊗ parent's, world position =
  // parent's matrix applied to (p + pivot − parent's pivot) + parent's position. A root, only
  // when componeRaices: world rotation L, position p + pivot.
  static void ComponePose(TPoseHueso& pose, const TPoseHueso* padre, const GEHueso* registroPadre,
                          const GEHueso& registro, bool componeRaices);
  // The rotation of `angulo` radians about the unit axis (ax, ay, az).
  static GEQuaternion RotacionEje(float angulo, float ax, float ay, float az);
  static GEQuaternion Conjugado(const GEQuaternion& q) { return GEQuaternion{-q.x, -q.y, -q.z, q.w}; }
  static GEQuaternion Rx(float a) { return RotacionEje(a, 1, 0, 0); }
  static GEQuaternion Ry(float a) { return RotacionEje(a, 0, 1, 0); }
  static GEQuaternion Rz(float a) { return RotacionEje(a, 0, 0, 1); }

  int32_t m_iComponeRaices = 1;  // 0: the default composition leaves roots untouched
};

// Bends and turns a body: up to five controlled bones, each through a slot of angles and limits.
class GEControladorCuerpo : public GEControladorHuesos {
 public:
  static constexpr uint32_t kNumSlots = 5;
  static constexpr uint32_t kNumHuesosTabla = 20;
  // Slot flags.
  static constexpr uint32_t USA_X = 1, USA_Y = 2, USA_Z = 4, RELATIVO = 8, APUNTA = 0x10;
  static constexpr uint32_t DOMINA_X = 0x40, DOMINA_Y = 0x80, DOMINA_Z = 0x100;

  struct TSlot {
    float fAnguloX = 0, fAnguloY = 0, fAnguloZ = 0;  // radians
    float fMaxX, fMinX, fMaxY, fMinY, fMaxZ, fMinZ;
    float fCentroX = 0, fCentroY = 0;                // pivot centre of the pivot turn
    uint32_t uFlags = 0;
    bool bCongelado = false;
    bool bGiroPivote = false;
    TSlot();
  };
  // Supplied by the unit animation: the reference point and the pivot point of aim mode.
  struct TReferencia {
    float vReferencia[3] = {};
    float vPivote[3] = {};
  };

  // The first construction fills the bone-to-slot table shared by every body controller.
  GEControladorCuerpo();

  bool Controla(uint32_t b) const override;
  int32_t Calcula(uint32_t b, TPoseHueso& pose, const TPoseHueso* padre, const GEHueso* registroPadre,
                  const GEHueso& registro) override;
  bool TieneDesplazamientoTextura(int32_t) const override { return false; }

  // Aim bone 0, turn bone 5, third bone 11 and their slots' limits and flags.
  void InitLimites();
  // Limits of the bone's slot; the axis becomes used. Nothing for a bone without a slot.
  void SetLimitesY(uint32_t hueso, float fMax, float fMin);
  void SetLimitesZ(uint32_t hueso, float fMax, float fMin);
  // Angle z of the turn bone's slot from a binary angle (2^32 per turn), negated.
  void SetGiro(int32_t a);
  // Clamps the slot's used angles to its limits (a dominating axis narrows the others).
  void LimitaAngulos(uint32_t slot);

  // The slot of skeleton bone b, or −1.
  static int32_t SlotDeHueso(uint32_t b);
  TSlot* GetSlotHueso(uint32_t b);

  uint32_t m_uMascara = 0;  // bit b: bone b is handled
  TSlot m_aSlots[kNumSlots];
  uint32_t m_uHuesoApunta = 0, m_uHuesoGiro = 0, m_uHuesoTercero = 0;
  const TReferencia* m_pReferencia = nullptr;  // not owned

 private:
  void Apunta(TSlot& s, TPoseHueso& pose, const GEHueso& registro);
};

// Turns the parts of a vehicle: root tilt, upper part, turrets, slide, flaps, wheels and heights.
class GEControladorVehiculo : public GEControladorHuesos {
 public:
  static constexpr uint32_t kNumAlturas = 12;

  bool Controla(uint32_t b) const override;
  int32_t Calcula(uint32_t b, TPoseHueso& pose, const TPoseHueso* padre, const GEHueso* registroPadre,
                  const GEHueso& registro) override;
  bool TieneDesplazamientoTextura(int32_t m) const override;
  void GetDesplazamientoTextura(int32_t m, int32_t& u, float& v) const override;

  float m_fAnguloRaizA = 0, m_fAnguloRaizB = 0, m_fInterruptorRaiz = 0;
  float m_fVelocidadIzquierda = 0, m_fVelocidadDerecha = 0;
  float m_aAlturas[kNumAlturas] = {};
  float m_fGiroZ = 0, m_fGiroY = 0, m_fDesplazamiento = 0, m_fAnguloTrampilla = 0;
  float m_fGuinadaSuperior = 0, m_fCabeceoSuperior = 0, m_fElevacionSuperior = 0;

  uint32_t m_uHuesoRaiz = 0, m_uHuesoSuperior = 13, m_uHuesoGiroZ = 14, m_uHuesoGiroY = 15, m_uHuesoDesplazamiento = 16;
  uint32_t m_aHuesosTrampilla[2] = {17, 18};
  uint32_t m_aHuesosRuedasIzquierda[2] = {19, 21};
  uint32_t m_aHuesosRuedasDerecha[2] = {20, 22};
  uint32_t m_aHuesosAltura[kNumAlturas] = {1, 6, 7, 8, 9, 10, 2, 3, 4, 5, 11, 12};

  int32_t m_iMaterialIzquierdo = -1, m_iMaterialDerecho = -1;  // scrolling materials

 private:
  // What bone b is for this vehicle: its part and, for pairs and heights, which one.
  enum class Parte { Ninguna, Raiz, Superior, GiroZ, GiroY, Desplazamiento, Trampilla, RuedaIzq, RuedaDer, Altura };
  Parte ParteDe(uint32_t b, uint32_t& indice) const;
};
