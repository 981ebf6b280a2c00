#pragma once
// The ground a unit's sight covers, as polygons on the sectors of its map: the view triangle cut
// by occluding sectors and steps and split into distance bands.
#include <cstdint>

#include "Base/ArrayDin.h"
#include "Base/Vectores.h"

class CMapaSectores;
class CSector;
class CLadoSector;
class Vista;
struct TOjoVista;

// One side of a cut, as an affine function of a point: a point is beyond it when the value is
// positive. A wall line has no z term; a sloping surface has one.
struct TFronteraVista {
  float a = 0, b = 0, c = 0, d = 0;
  float Valor(const TVector3& v) const { return a * v.x + b * v.y + c * v.z + d; }
  // The line through p1 and p2 whose positive side is the one away from `interior`.
  static TFronteraVista Linea(const TVector2& p1, const TVector2& p2, const TVector2& interior);
};

struct TPoligonoVista {
  static constexpr uint32_t MAX_VERTICES = 32;
  TVector3 av[MAX_VERTICES] = {};
  uint32_t nVertices = 0;
  uint32_t uClase = 0;  // 0 lit-only band, 1 far band, 2 near band
  CSector* pSector = nullptr;
  bool EsVacio() const { return nVertices < 3; }
};

// What an occluding sector hides: beyond the chord between its silhouette points and between the
// rays from the eye through them.
struct TSombraVista {
  TFronteraVista aLineas[4];
  uint32_t nLineas = 0;
  uint8_t bValida = 0;
};

// What a step hides: beyond its upper edge, between the vertical faces from the eye through its
// ends (those that count) and under the surface through the lowered eye and edge.
struct TSombraEscalon {
  TFronteraVista aLineas[3];  // the edge, then the two side faces
  TFronteraVista superficie;
  uint8_t abCaraCuenta[2] = {0, 0};
  CSector* pSectorLejano = nullptr;  // the sector beyond the step
  CSector* pSectorCercano = nullptr;  // the sector on the eye's side
};

struct TSectorVisitado {
  CSector* pSector = nullptr;
  uint8_t bNoVistas = 0;
};

class CAreaVista {
 public:
  static constexpr int32_t CAPACIDAD_INICIAL = 8, CAPACIDAD_LIGADA = 100, CRECIMIENTO = 4;
  static constexpr int32_t MAX_POLIGONOS = 4096;

  CAreaVista();
  virtual ~CAreaVista() = default;
  CAreaVista(const CAreaVista&) = delete;
  CAreaVista& operator=(const CAreaVista&) = delete;

  virtual void Libera();
  // 0 on success: only a sight of kind 1 binds.
  virtual int32_t Liga(Vista* pVista);

  void Calcula();

  bool EstaLigada() const { return m_bLigada != 0; }
  Vista* GetVista() const { return m_pVista; }
  CMapaSectores* GetMapa() const { return m_pMapa; }
  const CArrayDin<TPoligonoVista>& GetPoligonos() const { return m_Poligonos; }
  const CArrayDin<TSectorVisitado>& GetVisitados() const { return m_Visitados; }
  // A computation has run since the area was bound (the map of its eye is known).
  bool EstaCalculada() const { return m_bLigada && m_pMapa; }
  // The shadows of the last computation: occluding sectors' and steps'.
  int32_t NumSombras() const { return m_Sombras.Num(); }
  int32_t NumSombrasEscalon() const { return m_SombrasEscalon.Num(); }
  // The summed plan area of the non-void polygons of a class.
  double AreaClase(uint32_t uClase) const;

 private:
  struct TTriangulo;
  void RecorreSectores(const TOjoVista& ojo, const TTriangulo& t);
  void RecorreLado(const TOjoVista& ojo, const TTriangulo& t, CSector& s, CLadoSector& lado);
  void BuscaTrasBorde(CSector& s, const CLadoSector& lado);
  void Visita(CSector* pSector, bool bAnade);
  void SombraOclusor(const TOjoVista& ojo, const CSector& s);
  void SombraEscalon(const TOjoVista& ojo, CSector& s, const CLadoSector& lado);
  void PoligonosDeSectores(const TTriangulo& t);
  void RestaSombras();
  void RestaEscalones();
  void Clasifica(const TFronteraVista aCuerdas[4], uint32_t uPrimera, uint32_t uDentro, int32_t iFuera);
  void ClasificaBandas(const TOjoVista& ojo, uint32_t aRumbo, uint32_t aMitad);
  // Replaces polygon i by the pieces of it outside the region; bSaltaPrimera drops the piece on
  // the near side of the first boundary.
  void RestaRegion(int32_t i, const TFronteraVista* pFronteras, int32_t nFronteras, bool bSaltaPrimera);
  bool Anade(const TPoligonoVista& p);
  void Vacia();

  uint8_t m_bLigada = 0;
  CArrayDin<TSombraVista> m_Sombras;
  CArrayDin<TSectorVisitado> m_Visitados;
  CArrayDin<TPoligonoVista> m_Poligonos;
  CArrayDin<TSombraEscalon> m_SombrasEscalon;
  Vista* m_pVista = nullptr;
  CMapaSectores* m_pMapa = nullptr;
  uint32_t m_aRumbo = 0;  // the eye's heading with the head's turn, for this computation
  uint8_t m_bAvisado = 0;  // the cap warnings are logged once
};
