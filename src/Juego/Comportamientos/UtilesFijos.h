#pragma once
// Geometry and world chores shared by the fixtures (ladders, doors, fences, ramps): sectors by
// point, points along a side's normal, the occluders the doors register with the world, and a
// unit placed by its owner.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "Juego/Mundo/ElementoChocable.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Utils/ServiciosGrabacarga.h"

class CBicho;
class DebugTraceList;
class CLadoSector;
class CMapaSectores;
class CSector;
class CStreamGrabacarga;
class CVolumenColision;

namespace fijos {

// The sector map of a scenario of the running world; null without one.
CMapaSectores* Mapa(int32_t iEscenario);
// The sector at a point of a scenario (3-D first, then by x and y alone); null when none.
CSector* SectorEn(int32_t iEscenario, const TVector3& v);
// The side's inward unit normal (towards its own sector); zero for a side without length.
TVector2 NormalInterior(const CLadoSector& lado);
// The point at `fDist` from `p` along the side's inward normal; when it falls outside the side's
// sector, half the way from p to where the normal leaves that sector. At the sector's floor.
TVector3 PuntoNormalLado(const CLadoSector& lado, const TVector2& p, float fDist);
// The binary angle of a plane direction.
uint32_t Angulo(float dx, float dy);
// The unit placed at the point, in the sector, with the angle (marked moved).
void Coloca(CBicho* pBicho, const TVector3& v, CSector* pSector, uint32_t aAngulo);
// Clears then sets flag bits of a sector through the world's sector-change log (directly without
// a world); nothing for a null sector.
void CambiaFlags(CSector* pSector, uint32_t uPon, uint32_t uQuita);
// The sector where the walk from a known place to the point ends; null when the point lies in no
// sector of the map.
CSector* SectorDesde(const TDescriptorPos& desde, const TVector3& v);
// The debug line of a fixture that goes up and down (states 0 up, 1 down, 2 rising, 3 lowering).
void DebugSubeBaja(DebugTraceList* pTraza, const char* szCabecera, int32_t iEstado);

// An occluder a door registers with the world: a fixed obstacle with its own volume.
class COclusor {
 public:
  static constexpr uint32_t FL_CHOCA = 0x1;      // the collision detector tests it against units
  static constexpr uint32_t FL_OCLUYE = CChocableFijo::FL_ACTIVO;       // it blocks clear lines
  static constexpr uint32_t FL_SIGUE = CChocableFijo::FL_ESQUIVABLE;    // the world follows its moves
  static constexpr int32_t TAM_CAMPOS = 52;  // its saved fields, zero-padded

  COclusor() = default;
  ~COclusor() { Saca(); }
  COclusor(const COclusor&) = delete;
  COclusor& operator=(const COclusor&) = delete;

  // A polygon volume over the outline with its height, placed at the point with the angle.
  void Crea(const TVector2* pPuntos, int32_t n, float fAltura, const TVector3& v, CSector* pSector, uint32_t aAngulo,
            uint32_t uFlags);
  // Out of the world, without volume.
  void Vacia();
  // Registers with the running world (once) and takes itself out.
  void Mete();
  void Saca();
  void SetPosicion(const TVector3& v, CSector* pSector);
  void SetAngulo(uint32_t a) { m_Fijo.m_aAngulo = a; }
  void PonFlags(uint32_t u) { m_Fijo.m_uFlags |= u; }
  CChocableFijo& Fijo() { return m_Fijo; }
  const CChocableFijo& Fijo() const { return m_Fijo; }
  bool TieneVolumen() const { return m_pVolumen != nullptr; }
  // Made (by Crea or a load) and not emptied since.
  bool Existe() const { return m_bExiste; }
  // The fields (52 bytes), the two sector references, the volume's kind name and its own save.
  // A load registers it again. 0, or 1 on a failure (the occluder is then empty).
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

 private:
  CChocableFijo m_Fijo;
  std::unique_ptr<CVolumenColision> m_pVolumen;
  bool m_bMetido = false;
  bool m_bExiste = false;
};

}  // namespace fijos
