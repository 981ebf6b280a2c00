#pragma once
// The wall family: world objects whose shape is an owned selection zone. `Area` is the base (also
// the plain row "Area"); `Muro` is a wall on a sector side, `MuroEscalable` and `MuroEncaramable`
// its climbable kinds, `Valla` a fence unit's area and `ParedGolpeable` a hittable wall built from
// its descriptor. The world creates them by name, owns them and saves them.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Unidades/ZonaSeleccion.h"

class CBicho;
class CLadoSector;
class CPoligono2D;
class CSector;
class CStreamGrabacarga;
class GECamara;
struct TInfoValla;

class Area : public IObjetoMundo {
 public:
  enum : int32_t { TIPO_AREA = 0, TIPO_MURO_ESCALABLE = 1, TIPO_MURO_ENCARAMABLE = 2, TIPO_VALLA = 3, TIPO_FACHADA = 4 };
  static constexpr uint32_t FL_ESCALABLE = 0x200;
  static constexpr uint32_t FL_VALLA = 0x400;
  static constexpr uint32_t FL_FACHADA = 0x100000;
  static constexpr uint32_t FL_PARED_GOLPEABLE = 0x400000;

  Area() = default;
  ~Area() override { Libera(); }

  // Releases a previous state and stands in the scenario, without a zone. Always 0.
  int32_t Init(int32_t iEscenario);
  void Libera() override;
  int32_t GetIndiceEscenario() const override { return m_iEscenario; }

  // The zone's position; false (nothing written) without a zone.
  virtual bool GetPosicion(const TVectorI2& punto, const GECamara& camara, TVector3& vPos, CSector** ppSector);
  // The kind's display name from the text table; null for the base and the plain wall.
  virtual const char* GetNombre() const { return nullptr; }
  // valid; the zone's kind name and record; the flags twice; flags2, scenario, kind; the token.
  int32_t grabacarga(int32_t bGraba, CStreamGrabacarga* pStream) override;

  // The radius circle, the zone's own test, then the scenery's occlusion.
  bool TocaPuntoPantalla(const GECamara& camara, int32_t x, int32_t y);
  // The zone's screen radius and projected point; nothing without a zone.
  void GetRectPantalla(const GECamara& camara, int32_t& iRadio, TVectorI2& punto);
  // The zone's outline on screen; nothing without a zone.
  void GetContorno(const GECamara& camara, CPoligono2D& contorno);

  // The viewers' pick: the zone's screen test, the zone's position as the hit point (the kind's
  // own GetPosicion), the kind's display name and the zone.
  bool EnPantalla(const TVectorI2& punto, const GECamara& camara) override {
    return TocaPuntoPantalla(camara, punto.x, punto.y);
  }
  bool Impacto(const TVectorI2& punto, const GECamara& camara, TVector3& vPunto) override {
    return GetPosicion(punto, camara, vPunto, nullptr);
  }
  const char* GetTooltip() const override { return GetNombre(); }
  ZonaSeleccion* GetZonaSeleccion() const override { return m_pZona.get(); }

  std::unique_ptr<ZonaSeleccion> m_pZona;
  uint32_t m_uFlags = 0;
  uint32_t m_uFlags2 = 0;
  int32_t m_iEscenario = 0;
  int32_t m_iTipo = TIPO_AREA;
  uint8_t m_bValida = 0;

 protected:
  // The text of a text-table id; null without a table.
  static const char* Texto(const char* szId);

 private:
  int32_t GrabaCargaCampos(int32_t bGraba, CStreamGrabacarga* pStream);
};

// A wall on a sector side: a "Pared" zone shaped from the side.
class Muro : public Area {
 public:
  // 0 when the area ends valid; a failure releases it.
  virtual int32_t InitMuro(int32_t iEscenario, CLadoSector* pLado);
  int32_t InitConLado(int32_t iEscenario, CLadoSector* pLado) override { return InitMuro(iEscenario, pLado); }
  // Where a click on the wall puts a unit on either floor: the point under the click on the lower
  // floor's side, then 12 units into the lower sector and 10 into the upper one, each kept in its
  // sector and on its floor. False (nothing written) without a zone, side or neighbour.
  bool PuntosAmbosLados(const TVectorI2& punto, const GECamara& camara, TVector3& vArriba, CSector** ppArriba,
                        TVector3& vAbajo, CSector** ppAbajo) const;
};

class MuroEscalable : public Muro {
 public:
  MuroEscalable() { m_iTipo = TIPO_MURO_ESCALABLE; }
  int32_t InitMuro(int32_t iEscenario, CLadoSector* pLado) override;
  const char* GetNombre() const override { return Texto("MESC"); }
};

class MuroEncaramable : public Muro {
 public:
  MuroEncaramable() { m_iTipo = TIPO_MURO_ENCARAMABLE; }
  const char* GetNombre() const override { return Texto("MENC"); }
};

class Valla : public Area {
 public:
  Valla() { m_iTipo = TIPO_VALLA; }
  // 0 when the area ends valid with a "Valla" zone made from the fence unit.
  int32_t InitValla(int32_t iEscenario, CBicho* pValla);
  int32_t InitConValla(int32_t iEscenario, IBicho* pValla) override;
  const char* GetNombre() const override { return Texto("VALL"); }
  // The fence record of the unit the zone holds; null without one.
  const TInfoValla* GetInfoValla() const;
};

// A hittable wall: a one-sided "Mampara" zone between the descriptor's base points.
class ParedGolpeable : public Area {
 public:
  int32_t InitConPared(IParedGolpeable* pPared) override;
  const char* GetNombre() const override { return Texto("PAGO"); }
};

// A facade's area: a "Fachada" zone on it; clicks give the go-to point in front of the face and
// the standing point to start climbing.
class AreaFachada : public Area {
 public:
  AreaFachada() { m_iTipo = TIPO_FACHADA; }
  // 1 (the area released) for a null facade or a zone that does not take it.
  int32_t InitFachada(Fachada* pFachada);
  int32_t InitConFachada(IFachada* pFachada) override;
  // The facade of its zone; null without one.
  Fachada* GetFachada() const;
  // The base probe 12 units out, clamped to the face; false when no sector is under it.
  bool GetPosicion(const TVectorI2& punto, const GECamara& camara, TVector3& vPos, CSector** ppSector) override;
  const char* GetNombre() const override { return Texto("FACH"); }
  // The standing point 12 units in front of the base probe, on the floor of the sector 9 above
  // it; false without a sector or when the facade's base cannot be reached.
  bool PuntoInicioEscalada(const TVectorI2& punto, const GECamara& camara, TVector3& vPos, CSector** ppSector);
  // The element on the facade's top the click points at (the crossed upper edge's, or the nearest
  // fence or drainpipe), and the standing point inside past it on the floor of the sector 9 above;
  // false without elements, element or sector.
  bool PuntoElementoSuperior(const TVectorI2& punto, const GECamara& camara, TVector3& vPos,
                             const Fachada::TElemento*& pElemento, int32_t& iTipo, CSector** ppSector);
};
