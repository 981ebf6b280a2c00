#pragma once
// A facade (FACHADAS entry of the world): a climbable vertical face of a building standing on a
// base segment, with its neighbours across its left and right sides, the elements on its upper
// edges (fence, drainpipe, exit), the rectangles units climb round, and its facade map, in whose
// coordinates climbing units move. Vertices: [0] left base, [1] right base, [2] top of the right
// side, [3 .. n-2] the upper contour's intermediate points (right to left), [n-1] top of the left
// side; upper edge i runs from vertex i to i+1 (i = 2 .. n-2). Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Base/Vectores.h"
#include "Juego/Geometria/FachadaMap.h"
#include "Juego/Mundo/InterfacesMundo.h"

class CBicho;
class CCable;
class CStreamGrabacarga;
class GECamara;

class Fachada final : public IFachada {
 public:
  enum : uint32_t { BASE_INACCESIBLE = 0x1, ESCALABLE = 0x2, CRAMPEABLE = 0x4 };
  enum ETipoElemento : int32_t { ELEM_VALLA = 1, ELEM_CANALON = 2, ELEM_SALIDA = 3 };

  struct TConexion {
    TVector3 vInferior{0, 0, 0}, vSuperior{0, 0, 0};
    float uInf = 0, vInf = 0, uSup = 0, vSup = 0;  // map coordinates of both points
    float du = 0, dv = 0;                          // offset to the neighbour's map
    Fachada* pVecina = nullptr;
    int32_t iIdVecina = -1;
    TConexion* pVuelta = nullptr;  // the neighbour's connection that points back here
    int32_t iReservado = 0;
  };
  struct TElemento {
    int32_t iArista = 0;  // ARISTA - 2
    int32_t iTipo = 0;
    CBicho* pValla = nullptr;
    CCable* pCable = nullptr;
  };

  Fachada() = default;
  ~Fachada() override { Suelta(); }

  // IFachada.
  int32_t Init(const CMsb* pEntrada) override;
  int32_t GetId() const override { return m_iId; }
  int32_t GetIndiceEscenario() const override { return m_iEscenario; }
  void PostInit() override;
  void EnlazaContiguas() override { EnlazaMapasConexiones(); }
  // After a load: the neighbours found again, and the units whose facade link names it climbing
  // it again.
  void PostCarga() override;
  void PropagaGrupo(int32_t iGrupo, int32_t iPasada) override { MarcaGrupo(iGrupo, iPasada); }

  // The world's release: Libera's frees when initialised, and the pending units always.
  void Suelta();
  void Limpia();
  void Libera();
  void EnlazaMapasConexiones();
  void ResuelveConexiones();
  // Gives the group to this facade and to every facade reachable through the connections whose
  // stamp is not the pass's (stamping them); iterative, so long chains need no deep stack.
  void MarcaGrupo(int32_t iGrupo, int32_t iPasada);
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  bool EsValida() const { return m_bOk != 0; }
  // The units climbing it. Adding: 1 for a null unit (a unit already there is not added twice);
  // removing: 1 unless the unit is there and its facade link is this facade (the caller clears
  // the link).
  int32_t AnadeBichoAsociado(CBicho* pBicho);
  int32_t QuitaBichoAsociado(CBicho* pBicho);
  const std::vector<CBicho*>& GetBichosAsociados() const { return m_BichosEnFachada; }
  uint32_t GetFlags() const { return m_uFlags; }
  // ZONASELCRECE: the selection outline's upper vertices stand 100 higher.
  bool GetZonaSelCrece() const { return m_bZonaSelCrece != 0; }
  int32_t GetNumVertices() const { return static_cast<int32_t>(m_Vertices.size()); }
  const TVector3& GetVertice(int32_t i) const { return m_Vertices[static_cast<size_t>(i)]; }
  const TVector3& GetCentro() const { return m_vCentro; }
  uint32_t GetAnguloFuera() const { return m_aAnguloFuera; }
  uint32_t GetAnguloDentro() const { return m_aAnguloDentro; }
  void GetPuntosBase(TVector3* pIzq, TVector3* pDer) const;
  void GetPuntosBase2D(TVector2* pIzq, TVector2* pDer) const;
  void GetDireccionBase(TVector3& v) const;
  float GetAlturaBase(float t) const;
  // The unit 2-D outward normal.
  TVector2 GetNormalFuera2D() const;
  void PuntoDelante(const TVector3& p, TVector3& out) const;
  bool PuntoEnFachada(const TVector3* p) const;
  // The facade-map coordinates (along the base, above it) of the unit's position. 1 for a null
  // unit or a facade without map, else 0.
  int32_t PosicionEnMapa(const CBicho* pBicho, float& u, float& v) const;
  // p moved off a forbidden band of the map (on the face, or 12 in front when bDelante); p itself
  // (or 12 in front) when it stands on none.
  void ProyectaPunto(const TVector3& p, TVector3& out, bool bDelante) const;
  // Click tests along the view ray of a screen point (from height +100 down to -100): the first
  // upper edge the ray's ground track crosses carries an exit / a fence; the point of the free
  // face straight under the cursor on the base line (copied out when given).
  bool HaySalidaArriba(const TVectorI2& punto, const GECamara& camara) const;
  bool HayVallaArriba(const TVectorI2& punto, const GECamara& camara) const;
  bool PuntoBaseBajoCursor(const TVectorI2& punto, const GECamara& camara, TVector3* pSalida) const;
  // The click's probe on the base: the view ray's ground track against the base line gives u;
  // the left base point for u < 0, the right one for u > 1, else the crossing at 100 - t x 200.
  // False when the track runs parallel to the base.
  bool SondaBase(const TVectorI2& punto, const GECamara& camara, TVector3& vSonda, float& u) const;
  // The point a climbing unit heads for from `desde` towards `hasta` round the map's rectangles,
  // 12 units in front of the face (past an end of the base when `hasta` lies beyond it and nothing
  // is in the way): 0; 1 when the walk gives up (the point is then `hasta`'s).
  int32_t PuntoParcial(const TVector3& desde, const TVector3& hasta, TVector3& salida) const;
  // Sideways from p to the right (or left) side. At a side whose connection spans the reached
  // height, *ppVecina is that neighbour; when the two faces turn by more than 30 degrees it is a
  // corner: *pPunto stands 12 in front of this face and 12 back from the edge, *pPunto2 likewise
  // on the neighbour, and *pDetras says the corner point lies behind p along the walk. Otherwise
  // *pPunto is the reached point 12 in front. 1 for a null argument (outputs cleared first).
  int32_t BuscaEsquina(const TVector3* p, bool bDerecha, TVector3* pPunto, TVector3* pPunto2, Fachada** ppVecina,
                       bool* pEsquina, bool* pDetras) const;
  // Up (or down) from p until the outline or a rectangle; the reached point 12 in front. Going up,
  // the element on the reached upper edge (kind, entry) lowers the point to where the unit gets
  // over it. bBase: going down, the base was reached; bEncima: p stands at or above the point.
  int32_t SubeHastaBorde(const CBicho* pBicho, const TVector3& p, bool bArriba, TVector3& salida, int32_t& iTipo,
                         const TElemento*& pElemento, bool& bBase, bool& bEncima) const;
  // p brought onto the climbable face; when it lands on an upper edge with an element, that
  // element (kind, entry) and the point lowered as by SubeHastaBorde.
  void AjustaPuntoSalida(const CBicho* pBicho, const TVector3& p, TVector3& salida, int32_t& iTipo,
                         const TElemento*& pElemento) const;
  // The element a unit standing on top at p gets onto: the first upper edge crossed by the short
  // segment from p along the stored outward normal, with the crossing; without an element there,
  // the nearest end of an upper edge that has one. Null when nothing is crossed or qualifies.
  const TElemento* CruceBordeSuperior(const TVector2& p, TVector3& salida) const;
  // The element met where segment a-b first crosses an upper edge's ground track, with the 3-D
  // crossing; when that edge has none, the nearest end of an edge whose element qualifies (any
  // kind, or only fences and drainpipes when bConReferencia). Null when nothing qualifies.
  const TElemento* ElementoEnCruce(const TVector2& a, const TVector2& b, bool bConReferencia, TVector3& punto) const;
  // ElementoEnCruce along the view ray's ground track of a screen point (fences and drainpipes
  // only in the fallback); null without elements.
  const TElemento* ElementoBajoCursor(const TVectorI2& punto, const GECamara& camara, TVector3& vCruce) const;
  // How far below the reached top point a unit stands to get over the element.
  static float DescensoElemento(const TElemento& e, const CBicho* pBicho);
  const TElemento* BuscaElementoArista(int32_t iArista) const;
  const TElemento* BuscaElementoBicho(const void* pUnidadOCable) const;
  int32_t GetNumConexionesIzq() const { return static_cast<int32_t>(m_ConexionesIzq.size()); }
  int32_t GetNumConexionesDer() const { return static_cast<int32_t>(m_ConexionesDer.size()); }
  const TConexion* GetConexionIzq(int32_t i) const;
  const TConexion* GetConexionDer(int32_t i) const;
  bool EsVecinaDerecha(const Fachada* p) const;
  bool EsConexion(const Fachada* p) const;  // the left list's test
  int32_t GetNumElementos() const { return static_cast<int32_t>(m_Elementos.size()); }
  const TElemento& GetElemento(int32_t i) const { return m_Elementos[static_cast<size_t>(i)]; }
  FachadaMap* GetMapa() const { return m_pMapa.get(); }

 private:
  bool LeeGeometria(const CMsb& n);
  bool LeeConexiones(const CMsb& n);
  bool LeeElementos(const CMsb& n);
  void LeeFlags(const CMsb& n);
  bool LeeRectangulos(const CMsb& n);
  void CalculaDerivados();
  void GeometriaConexion(TConexion& c, bool bIzquierda);
  int32_t GrabaConexiones(bool bGraba, std::vector<TConexion>& l, int32_t n, CStreamGrabacarga* pStream);
  int32_t FallaCarga();
  // The kind of the element on the first upper edge the ray crosses; 0 when none.
  int32_t TipoElementoArriba(const TVectorI2& punto, const GECamara& camara) const;

  struct TPendiente {
    std::string sNombre;
    int32_t iRectangulo;
  };

  uint8_t m_bOk = 0;
  uint32_t m_uFlags = 0;
  int32_t m_iId = 0;
  int32_t m_iEscenario = -1;
  std::vector<TVector3> m_Vertices;
  TVector3 m_vCentro{0, 0, 0};
  TVector2 m_vNormalFuera{0, 0}, m_vNormalDentro{0, 0};
  uint32_t m_aAnguloFuera = 0, m_aAnguloDentro = 0;
  std::vector<TConexion> m_ConexionesIzq, m_ConexionesDer;
  std::unique_ptr<FachadaMap> m_pMapa;
  std::vector<CBicho*> m_BichosEnFachada;
  std::vector<TPendiente> m_Pendientes;
  std::vector<TElemento> m_Elementos;
  uint8_t m_bFlag = 0;
  uint8_t m_bZonaSelCrece = 0;
  uint8_t m_bPequenia = 0;
};
