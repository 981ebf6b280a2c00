#pragma once
// The family bases a unit holds and calls: motor, sight and animator. The unit destroys them
// through these bases; every operation answers its neutral default until a class replaces it.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "Base/ArrayDin.h"
#include "Base/RefSegura.h"
#include "Base/Vectores.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OperacionesFiltro.h"

class CBicho;
class CMsb;
class CSector;
class CDummy;
struct TDescriptorPos;
class CStreamGrabacarga;
class DebugTraceList;
class CCtrlAnim;
class FicheroAni;
struct TSecuenciaAni;
class GEControladorHuesos;
class CResaltado;
class CGrupoEfectos;
class GEEntidadVisual;
class GEVisualModelo3D;
class GEVisualFrames;
class GEEfecto;
class GEFondo3D;

// One entry of a seen list: the target (null once it is destroyed), whether it was within the
// near range, and where the seen unit stood (for a dummy, its owner unit).
template <class T>
struct TVisto {
  CRefSegura<T> ref;
  uint8_t byCerca = 0;
  TDescriptorPos pos = {{0.0f, 0.0f, 0.0f}, nullptr};
};
using TBichoVisto = TVisto<CBicho>;
using TDummyVisto = TVisto<CDummy>;

// The eye a sight looks from: the owner is the unit whose body the line tests ignore (null when
// it looks through a window).
struct TOjoVista {
  TVector3 vPos = {0.0f, 0.0f, 0.0f};
  CSector* pSector = nullptr;
  uint32_t aAngulo = 0;
  CBicho* pDueno = nullptr;
};

// Whether two kind sets (two 32-bit words each) share a bit.
inline bool IntersectaTipoVisto(const uint32_t a[2], const uint32_t b[2]) {
  return (a[0] & b[0]) != 0 || (a[1] & b[1]) != 0;
}
// The name of bit iBit of word iPalabra of a kind set; "" past the named bits.
const char* NombreTipoVisto(int32_t iPalabra, int32_t iBit);

// Sight of a unit (key VISTA). The base sees nothing and its shape and range operations are
// defaults; it owns the seen lists, the eye, the switch, the panel and the saved form. Angles are
// binary angles, ranges world units. Four arrays carry the lists; the roles (current and previous
// units, current and previous dummies) are pointers that a look swaps.
class Vista : public IVista {
 public:
  Vista();
  ~Vista() override;

  // What the world's sight rays read.
  void GetColorRayos(uint8_t& r, uint8_t& g, uint8_t& b) const override { GetColorTraza(r, g, b); }
  int32_t GetNumBichosVistos() const override { return m_pVistos ? m_pVistos->Num() : 0; }
  IBicho* GetBichoVisto(int32_t i) const override;
  int32_t GetNumDummiesVistos() const override { return m_pDummiesVistos ? m_pDummiesVistos->Num() : 0; }
  CDummy* GetDummyVisto(int32_t i) const override;
  void GetOjo(TVector3& vOjo, CSector*& pSector) const override;

  virtual void Libera() { m_bInicializado = false; }
  // 0, or 1 without an owner (left not initialised). The base reads nothing from the node.
  virtual int32_t Init(CMsb* pNodo, CBicho* pBicho);
  virtual void PostInit() {}
  virtual void Run() {}
  virtual void SetAnguloCabeza(uint32_t /*aAngulo*/) {}
  virtual void MiraAPunto(const TVector3& /*vPunto*/) {}
  virtual void GiraCabezaHacia(uint32_t /*aGiro*/, uint32_t /*aInclinacion*/) {}
  virtual void SetAmplitud(uint32_t /*aAmplitud*/) {}
  virtual void SetRangoMaximo(float /*fRango*/) {}
  virtual void SetRangoFijo(bool /*b*/) {}
  // Subtypes 0 to 3; larger values are ignored.
  virtual void SetSubtipo(uint32_t /*uSubtipo*/) {}
  virtual void SetAmplitudObelisco(uint32_t /*aAmplitud*/) {}
  virtual void SetRangoPicoObelisco(float /*fRango*/) {}
  virtual uint32_t GetAnguloCabeza() const { return 0; }
  virtual uint32_t GetInclinacionCabeza() const { return 0; }
  virtual uint32_t GetAmplitud() const { return 0; }
  virtual uint32_t GetAmplitudObelisco() const { return 0; }
  virtual float GetRangoMaximo() const { return 0.0f; }
  virtual float GetRangoHorizontal() const { return 0.0f; }
  virtual float GetRangoPicoObelisco() const { return 0.0f; }
  virtual uint32_t GetSubtipo() const { return 0; }
  virtual bool EsNocturna() const { return false; }
  virtual const TVector2* GetPuntoObelisco1() const { return nullptr; }
  virtual const TVector2* GetPuntoObelisco2() const { return nullptr; }
  virtual bool GetRangoFijo() const { return false; }
  virtual bool VePunto(const TVector3& /*vPunto*/) const { return false; }
  virtual bool VePuntoCercano(const TVector3& /*vPunto*/) const { return false; }
  // The panel "VISTA: General".
  virtual bool DebugInfo(DebugTraceList* pTraza);
  // 0, or 1 when a reference or the stream fails (the sight is then left not initialised).
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  // On sets the active bit at once; off is a request that the next look applies.
  void Activa(bool bEncendida);
  bool EstaActiva() const { return (m_uFlags & FL_VISTA_ACTIVA) != 0; }
  void GetOjo(TOjoVista& ojo) const;
  // The scenario of the window the owner looks through, else the owner's.
  int32_t GetIndiceEscenario() const;
  void GetColorTraza(uint8_t& r, uint8_t& g, uint8_t& b) const {
    r = m_abyColorTraza[0], g = m_abyColorTraza[1], b = m_abyColorTraza[2];
  }
  // Forgets the units and dummies seen now (the watcher releasing the sight).
  void VaciaVistos();
  // The role arrays; null before Init.
  const CArrayDin<TBichoVisto>* GetVistos() const { return m_pVistos; }
  const CArrayDin<TBichoVisto>* GetVistosAntes() const { return m_pVistosAntes; }
  const CArrayDin<TDummyVisto>* GetDummiesVistos() const { return m_pDummiesVistos; }
  const CArrayDin<TDummyVisto>* GetDummiesVistosAntes() const { return m_pDummiesVistosAntes; }

  static constexpr uint32_t FL_VISTA_ACTIVA = 0x1;
  static constexpr int32_t CAPACIDAD_LISTA = 8, CRECIMIENTO_LISTA = 4;

  bool m_bInicializado = false;
  uint32_t m_uFlags = 0;
  // 0 for the base, 1 for the triangular sight.
  int32_t m_iTipo = 0;
  uint8_t m_abyColorTraza[3] = {129, 0, 0};
  uint8_t m_bApagar = 0;
  // Non-zero: the eye stands this far above the unit's reference point (a periscope).
  float m_fAlturaOjo = 0.0f;
  // The kinds it can see (TTipoVisto): a candidate shares a bit with them.
  uint32_t m_auPuedeVer[2] = {0, 0};
  CBicho* m_pBicho = nullptr;

 protected:
  // The base fields as a fresh Init leaves them before binding the owner.
  void Reset();
  // Empties all four lists.
  void VaciaListas();
  void IntercambiaListas();
  // Appends an entry; false (the entry dropped) when the list cannot grow.
  static bool AnadeVisto(CArrayDin<TBichoVisto>& l, CBicho* pBicho, uint8_t byCerca, const TDescriptorPos& pos);
  static bool AnadeVisto(CArrayDin<TDummyVisto>& l, CDummy* pDummy, uint8_t byCerca, const TDescriptorPos& pos);
  template <class T>
  static void Vacia(CArrayDin<T>& l) {
    while (l.Num() > 0) l.Borra(l.Num() - 1);
  }

  CArrayDin<TBichoVisto> m_aBichos[2];
  CArrayDin<TDummyVisto> m_aDummies[2];
  CArrayDin<TBichoVisto>* m_pVistos = nullptr;
  CArrayDin<TBichoVisto>* m_pVistosAntes = nullptr;
  CArrayDin<TDummyVisto>* m_pDummiesVistos = nullptr;
  CArrayDin<TDummyVisto>* m_pDummiesVistosAntes = nullptr;

 private:
  int32_t GrabaCargaCuerpoBase(bool bGraba, CStreamGrabacarga* pStream);
};

// Animator of a unit (key ANIMADOR): it plays global sequences (ids of the animation vocabulary)
// of its .ANI definition with the definition's blending rules, advances them every tick through
// its 3D controller and fires their sounds and node events. The virtual operations are the
// classes' own; the shared machinery below has its bodies in src/Juego/Animacion.
// The unit's graphic is an entity of its scenario's scene (7 slots: 0 selection mark, 1 model,
// 2 blood, 3 bubbles, 4 head icon, 5 burning, 6 highlight); without a scene the animator still
// plays its definition, with nothing drawn.
class Animador {
 public:
  Animador() = default;
  virtual ~Animador();
  Animador(const Animador&) = delete;
  Animador& operator=(const Animador&) = delete;

  // 0 on success, 1 on failure.
  virtual int32_t Init(const char* szToken, CMsb* pRegistro, int32_t iEscenario, bool bSombraSeparada);
  virtual int32_t InitAni(int32_t iEscenario, const char* szAni, float fRadio, float fAltura, bool bSombraSeparada);
  virtual void Libera();
  virtual void SetSecHerido(int32_t /*iSecuencia*/) {}
  virtual void QuitaSecHerido() {}
  virtual void SetSecLibre(int32_t /*iSecuencia*/, float /*fFrameInicial*/, float /*fTercero*/) {}
  virtual void SetVelocidadSecLibre(float /*fFramesPorTick*/) {}
  virtual void QuitaSecLibre() {}
  virtual void SetModoGiro(int32_t /*iModo*/, uint32_t /*aAngulo*/) {}
  virtual uint8_t SetModoAvance(int32_t /*iModo*/) { return 0; }
  virtual void SetModoQuieto(int32_t /*iModo*/) {}
  virtual void SetModoGiroAnimal(int32_t /*iModo*/, uint32_t /*aAngulo*/) {}
  virtual void SetModoAvanceAnimal(int32_t /*iModo*/) {}
  virtual void SetModoQuietoAnimal(int32_t /*iModo*/) {}
  // A driver's hands on the steering wheel (0 to 1, 0.5 straight); the built animators draw none.
  virtual void SetFactorVolante(float /*fFactor*/) {}
  virtual int32_t GetModoAvance() const { return 0; }
  virtual void Run() {}
  // Places the graphic where the unit is.
  virtual void ActualizaVisual(uint32_t aAngulo, float x, float y, float z, CSector* pSector, int32_t iEscenario);
  virtual int32_t GetModoHerido() const { return 0; }
  virtual bool SoportaModoHerido(int32_t /*iClaseHerido*/) const { return false; }
  virtual bool DebugInfo(DebugTraceList* pTraza);
  // 0 ok, 1 failure (the animator is then released and uninitialised).
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  // Overrides of the drawn position and angle, and the forced ordering position.
  void FijaPosicionVisual(float x, float y, float z);
  void LiberaPosicionVisual() { m_bPosicionVisualFija = false; }
  void FijaAnguloVisual(int32_t aAngulo);
  void LiberaAnguloVisual() { m_bAnguloVisualFijo = false; }
  void FijaPosicionOrden(const TVector3& v);
  void QuitaPosicionOrden() { m_bOrdenForzado = false; }
  // Values for the drawing of the main visual and of the controller's visual; what they change is
  // the drawing's business. Not saved.
  void SetParametroVisual(float f) { m_fParametroVisual = f; }
  float GetParametroVisual() const { return m_fParametroVisual; }
  void SetParametroCtrl3D(float f) { m_afParametrosCtrl3D[0] = f; }
  void SetParametrosCtrl3D(float f0, float f1) { m_afParametrosCtrl3D[0] = f0, m_afParametrosCtrl3D[1] = f1; }
  const float* GetParametrosCtrl3D() const { return m_afParametrosCtrl3D; }
  // Attachment of this model to another unit's, and riding another unit. A link that would close a
  // cycle (this unit included) is refused and logged.
  void EnganchaA(CBicho* pBicho);
  void Desengancha();
  void EnganchaConAvance(CBicho* pHijo, CBicho* pPortador);
  void DesenganchaConAvance();
  // After a load: rebinds the carrier reference and the highlight.
  void PostCarga();

  // The mission's animation module (problem log, definition cache, status icon table): made when
  // a mission starts or a saved game is loaded, released when it ends; advanced once a world tick.
  static void IniciaModulo();
  static void LiberaModulo();
  static void AvanzaModulo();

  // The shared machinery.
  void SetPropietario(CBicho* pBicho) { m_pPropietario = pBicho; }
  // The per-tick update the unit calls after its motor: nothing for a rider (its carrier's tick
  // advances it) unless forced; the visible tick, or only the image cache's idle count. Inline,
  // so that the unit's tick goes straight to the class's own visible tick.
  void Actualiza(CSector* pSector, int32_t aAngulo, float x, float y, float z, const char* szToken, bool bForzado) {
    if (m_pPortador && !bForzado) return;
    if (m_bVisible) return ActualizaVisible(pSector, aAngulo, x, y, z, szToken);
    TickOculto();
  }
  // Plays a sequence with the definition's blending rules; 1 when the definition lacks it.
  int32_t PonSecuencia(int32_t iId, bool bDada, bool bMezcla, int32_t iTicks, bool bSincronizada, float fInicio,
                       bool bAdelante);
  int32_t PonSecuenciaDirecta(int32_t iId, float fInicio, bool bAdelante);
  int32_t PonSecuenciaMezclada(int32_t iId, int32_t iTicks, bool bSincronizada, float fInicio, bool bAdelante);
  // Advances the current sequence, firing its node events, sounds and footsteps.
  void Avanza(float fFrames);
  // Applies the node events of the current sequence below a start frame.
  void EventosNodosHasta(float fFrame);
  // 0, or 1 when the definition does not load (nothing changes then).
  int32_t CambiaAni(const char* szNombre);
  void IniciaTransicion(int32_t iId);
  bool TieneSecuencia(int32_t iId) const;
  int32_t GetNumFrames(int32_t iId) const;
  void GetPosRelGen(int32_t iId, int32_t& aAngulo, float& fDistancia, float& fAltura) const;
  int32_t GetAngGen(int32_t iId, int32_t& aAngulo) const;
  bool TieneMarcasTiempo(int32_t iId) const;
  int32_t GetMarcaTiempo(int32_t iId, const char* szMarca) const;
  float GetPasoAvance() const;
  float GetFrame() const;
  bool HaTerminado() const;
  bool EstaEnFrame(int32_t iId, int32_t iFrame) const;
  bool EstaEnMarca(int32_t iId) const;
  bool EsAvanceManual() const;
  bool EsPonerYOlvidar() const;
  void SetFrame(float fFrame);
  void AplicaAvanceManual();
  void AvanzaMezcla();
  // Avanza, then AvanzaMezcla.
  void AvanzaYMezcla(float fFrames);
  // Turn animations made for a quarter or half turn show the turn actually asked: the drawing
  // angle is corrected by the part of this tick's turn that the animation overshoots.
  void CorrigeAnguloGiro(uint32_t aGiroAnimacion, uint32_t aGiroPedido);
  // Hides or shows the entity.
  void SetVisible(bool bVisible);
  void OcultaNodo(const char* szNodo);
  void MuestraNodo(const char* szNodo);
  bool ForzarGeometria(int32_t iGeometria);
  bool ForzarGeometriaPorNombre(const char* szGeometria);
  int32_t GetGeometria(const char* szGeometria) const;
  void PonAspecto(int32_t iAspecto);
  void QuitaAspecto();
  void AplicaAspecto(int32_t iAspecto, bool bFijo);
  void SetEscala(float fEscala);
  void SetSombra(float fAnguloGrados, float fElongacion, bool bForzar);

  // The model visual outlines what the scenery hides of the unit while the unit is one of the
  // squad's members (checked with every placement).
  void MarcaContornoOculto();
  // The scene entity (EscenaAnimador.cpp). Slots of a 3D animator's entity.
  enum : uint32_t { RANURA_SELECCION, RANURA_MODELO, RANURA_SANGRE, RANURA_BURBUJAS, RANURA_ICONO, RANURA_QUEMADO,
                    RANURA_RESALTADO, NUM_RANURAS_3D };
  // A 2D animator's entity: its frames visual in slot 0, the highlight in slot 1.
  static constexpr uint32_t NUM_RANURAS_2D = 2;
  GEVisualFrames* GetVisualFrames() const { return m_pVisualFrames; }
  GEEntidadVisual* GetEntidad() const { return m_pEntidad; }
  GEEntidadVisual* GetEntidadSombra() const { return m_pEntidadSombra; }
  GEEntidadVisual* GetEntidadLlama() const { return m_pEntidadLlama; }
  GEVisualModelo3D* GetVisualModelo() const { return m_pVisualModelo; }
  GEVisualModelo3D* GetVisualSombra() const { return m_pVisualSombra; }
  // The scene of the animator's scenario, or null.
  GEFondo3D* Escena() const;
  // The controller's freeze (cacheable mark); nothing without a controller.
  void Congela(bool bCongela);
  // Burning body on or off (needs the mission's flame graphics).
  void SetArdiendo(bool bArdiendo);
  // With a separate shadow: where its entity stands.
  void SetPosicionSombraSeparada(float x, float y, float z);
  GEEfecto* GetEfectoSangre() const { return m_pEfectoSangre; }
  GEEfecto* GetEfectoBurbujas() const { return m_pEfectoBurbujas; }
  GEEfecto* GetEfectoQuemado() const { return m_pEfectoQuemado; }
  GEEfecto* GetEfectoLlama() const { return m_pEfectoLlama; }
  // Extra blood (a hit's): shown on the next tick whatever the sequence asks; saved.
  bool TieneSangreExtra() const { return m_bSangreExtra; }
  void PonSangreExtra(bool b) {
    m_bSangreExtra = b;
    m_bPasosTrasRun |= b;
  }

  // The unit moved onto this sector (the motors' placing calls it): the controller's shadow colour
  // follows whether the sector lies in an alternative-shadow zone of its scenario, switched only
  // when the unit enters or leaves one. Nothing for a null sector or without a controller.
  void ActualizaEscenario(CSector* pSector);
  // The unit changed scenario (it stands on pSector, may be null): the controller takes the new
  // scenario's shadow. Nothing when the index is the current one.
  void CambiaEscenario(int32_t iEscenario, CSector* pSector);

  // Positions of model nodes in model space (PosicionNodos.cpp). The batch forms evaluate an .ABI
  // sequence at a frame: 0, or 1 when a node is unknown (its output is (0, 0, 0), the others are
  // filled); without a controller 0 and the outputs untouched. The single forms use the current
  // sequence at the current frame; a node that cannot be evaluated gives (0, 0, 0), not found.
  int32_t GetPosicionNodos(int32_t iNum, const char* const* aszNodos, TVector3* aPos, int32_t iSecuenciaAbi,
                           float fFrame, bool bCiclica) const;
  int32_t GetPosicionNodosIdx(int32_t iNum, const int32_t* aiNodos, TVector3* aPos, int32_t iSecuenciaAbi,
                              float fFrame, bool bCiclica) const;
  TVector3 GetPosicionNodo(const char* szNodo, bool* pbEncontrado) const;
  TVector3 GetPosicionNodoIdx(int32_t iNodo, bool* pbEncontrado) const;
  // The node's position plus the offset (when given), turned by the unit's angle about the
  // vertical; the unit's position is not added.
  TVector3 GetPosicionNodoGirada(const char* szNodo, const TVector3* pDesplazamiento) const;
  // The per-tick update of the effect groups the current sequence asks for (surface bubbles,
  // blowtorch, splashes; EfectosAnimador.cpp), run while it asks for one or one still runs, and
  // their release.
  void ActualizaEfectos();
  void LiberaGruposEfectos();
  CGrupoEfectos* GetGrupoBurbujasSuperficie() const { return m_pGrupoBurbujasSuperficie; }
  CGrupoEfectos* GetGrupoSoplete() const { return m_pGrupoSoplete; }
  CGrupoEfectos* GetGrupoChapoteo() const { return m_pGrupoChapoteo; }

  // Holding a sequence and releasing the hold: nothing in the base.
  virtual void Retiene(bool /*bRetiene*/, int32_t /*iSecuencia*/) {}
  // The model filter's operations (the head turn, wheels, turret, gaze...), passed through the
  // controller to its filter; nothing without either.
#define VELTA_DECLARA(nombre, parametros, argumentos) void nombre parametros;
  VELTA_OPERACIONES_FILTRO(VELTA_DECLARA)
#undef VELTA_DECLARA
  // The controller value a dummy passes on: no filter operation takes a single value, so the
  // animator keeps nothing of it.
  virtual void Controlador(int32_t /*iValor*/) {}

  // Selection mark (0 none, 1 or 2; only with the CIRCULOSSELECCION preference) and head icon
  // (0 none, 1 to 20), drawn in slots 0 and 4 from the mission's status icon table
  // (MarcasAnimador.cpp).
  void SetMarcaSeleccion(int32_t iMarca);
  void PonIconoCabeza(int32_t iIcono);
  int32_t GetMarcaSeleccion() const { return m_iMarcaSeleccion; }
  int32_t GetIconoCabeza() const { return m_iIconoCabeza; }
  GEVisualFrames* GetVisualSeleccion() const { return m_pVisualSeleccion; }
  GEVisualFrames* GetVisualIcono() const { return m_pVisualIcono; }
  // The highlight (ring, pulse, fade, steady outline): start with a mode and option, ask the end
  // (its result), colour. Nothing without a highlight.
  void IniciaResaltado(int32_t iModo, int32_t iValor);
  int32_t TerminaResaltado();
  void SetColorResaltado(uint8_t r, uint8_t g, int32_t b);
  CResaltado* GetResaltado() const { return m_pResaltado; }
  // The static render cache (only with the COMPRESION_ANIMACIONES preference): every visual of
  // the entity keeps its image with (value, 0) until the cache is dropped. Both answer true.
  bool ActivaCacheEstatico(int32_t iValor);
  bool AnulaCache();
  // Cache the next render: on, the volume goes flat and the entities move to the scene's preferred
  // list (preferred ordering from then on); the entity's static-drawing state takes a changed value.
  void SetCacheProximoRender(bool bCache);
  // Only the last part: the entity's state takes a changed value, which is kept.
  void SetFlagCacheProximoRender(bool bCache);
  // The entity is lit by a light (drawn with the lit palette in a dark scene).
  void SetIluminado(bool bIluminado);
  // The unit stands in a shadow sector (its motor says so every tick).
  void SetEnSombra(bool bEnSombra);
  // Motion blur of the entity's visuals, only with MOTIONBLUR_CORRIENDO.
  void ActivaMotionBlur();
  void QuitaMotionBlur();
  // The entity's volume becomes a cylinder.
  void SetCilindro(float fRadio, float fAltura);
  // The volume's height; nothing without an entity.
  void SetAltura(float fAltura);
  // True when the entity's volume is a cylinder, with its radius (when asked).
  bool GetRadioCilindro(float* pfRadio) const;
  // A cylinder volume takes a radius above 0: true; anything else changes nothing: false.
  bool SetRadioCilindro(float fRadio);
  // With an entity and a height above 0, the volume becomes the prism over the rectangle
  // (xa, ya), (xb, ya), (xb, yb), (xa, yb).
  void SetVolumenRectangulo(float fAltura, float xa, float xb, float yb, float ya);
  // The controller's reference point and its value, and its depth parameter.
  void SetPuntoReferencia(const TVector3& vPunto, uint32_t uValor);
  void SetParametroProfundidad(uint32_t uValor);
  // The model being drawn (the transition's while one runs) hands on its root bone's rest height;
  // 0 without a controller or model.
  float GetValorModelo() const;
  // Footstep sounds are drawn by themselves now: both only log a warning.
  void ActivaSonidoPisadas();
  void QuitaSonidoPisadas();
  // The frame quad the model is clipped to: (p0, p1, p1 + h, p0 + h).
  void SetCuadroReferencia(float x0, float y0, float z0, float x1, float y1, float z1, float fAltura);
  void QuitaCuadroReferencia();

  CCtrlAnim* GetCtrlAnim() const { return m_pCtrlAnim; }
  FicheroAni* GetFicheroAni() const { return m_pFicheroAni; }
  int32_t GetSecuencia() const { return m_iSecuencia; }

  float m_fLongitud = 1.0f;  // frames of the current sequence
  int32_t m_aAnguloAnterior = 0;
  TVector3 m_vPosicionAnterior{0, 0, 0};
  CSector* m_pSectorAnterior = nullptr;
  CSector* m_pSector = nullptr;
  int32_t m_aAngulo = 0;
  TVector3 m_vPosicion{0, 0, 0};
  const char* m_szPropietario = nullptr;  // the unit's token, not owned
  CCtrlAnim* m_pCtrlAnim = nullptr;       // owned; null for 2D
  bool m_bInicializado = false;
  FicheroAni* m_pFicheroAni = nullptr;  // shared through the definition cache
  int32_t m_iSecuencia = -1;            // global id
  const TSecuenciaAni* m_pSecuencia = nullptr;
  CBicho* m_pPortador = nullptr;  // the unit this one rides
  bool m_bVisible = true;
  bool m_bSombraSeparada = false;
  bool m_b3D = true;
  int32_t m_iEscenario = 0;
  CBicho* m_pPropietario = nullptr;
  std::string m_sAni;
  float m_fPosicionManual = 0;
  bool m_bPuestaEsteTick = false;
  bool m_bRefrescoPosicion = false;
  bool m_bGeometriaForzada = false;
  int32_t m_iGeometriaForzada = 0;
  int32_t m_iAspecto = 0;
  bool m_bAspectoFijo = false;
  bool m_bCacheEstatico = false;
  int32_t m_iValorCacheEstatico = 0;
  bool m_bCacheNextRender = false;
  bool m_bSangreIniciada = false;
  bool m_bPosicionVisualFija = false;
  TVector3 m_vPosicionVisual{0, 0, 0};
  bool m_bAnguloVisualFijo = false;
  int32_t m_aAnguloVisual = 0;
  int32_t m_aCorreccionGiro = 0;  // drawing angle offset of turn animations (not saved)
  int32_t m_iMarcaSeleccion = 0;
  int32_t m_iIconoCabeza = 0;
  TVector3 m_vPosRefFija{0, 0, 0};
  TVector3 m_vPosOrdFija{0, 0, 0};
  TVector3 m_vPosOrdForzada{0, 0, 0};
  bool m_bOrdenForzado = false;
  float m_fParametroVisual = 0.0f;
  float m_afParametrosCtrl3D[2] = {0.0f, 0.0f};
  CBicho* m_pEnganchadoA = nullptr;
  CBicho* m_pHijoConAvance = nullptr;  // the unit riding this one
  uint8_t m_aColorSombraAlternativa[16] = {};
  bool m_bMotionBlur = false;
  bool m_bVisualPreferente = false;
  bool m_bEnSombraAlternativa = false;
  // The collision volume: 1 cylinder, 2 prism, 0 none.
  struct TVolumen {
    int32_t iTipo = 0;
    float fRadio = 0, fAltura = 0;
    float aPlano[4] = {};
    std::vector<TVector2> aPuntos;
  } m_Volumen;
  CResaltado* m_pResaltado = nullptr;  // owned
  GEEntidadVisual* m_pEntidad = nullptr;        // the scene's lists own the entities
  GEEntidadVisual* m_pEntidadSombra = nullptr;
  GEEntidadVisual* m_pEntidadLlama = nullptr;
  GEVisualModelo3D* m_pVisualModelo = nullptr;  // the entities' slots own the visuals
  GEVisualModelo3D* m_pVisualSombra = nullptr;
  GEVisualFrames* m_pVisualFrames = nullptr;  // the 2D definition's bitmap, entity slot 0
  GEEfecto* m_pEfectoSangre = nullptr;  // owned
  struct TPlanoLlama;
  TPlanoLlama* m_pPlanoLlama = nullptr;  // owned: the flame's cut at a wall
  struct TCopiasSombra;
  TCopiasSombra* m_pCopiasSombra = nullptr;  // owned: the two poses a separate shadow draws

 protected:
  // Every field to its reset value; what is held is freed.
  void ReiniciaAnimador();
  // The part of the tick a visible animator runs: advance, effects, highlight, marks, and then
  // the image cache's idle count (TickDesusoCache, which an invisible one runs alone). The
  // classes whose ticks are the most common override it with their own Run and FinTick inline
  // (TickAnimador_local.h).
  virtual void ActualizaVisible(CSector* pSector, int32_t aAngulo, float x, float y, float z, const char* szToken);
  template <class FRun, class FFin>
  void TickVisible(CSector* pSector, int32_t aAngulo, float x, float y, float z, const char* szToken, FRun&& run,
                   FFin&& fin);
  // The tick's rare steps, each under its own test as it always was: before Run, a rider's
  // carried sequence and the total-alias depth; after it, effects, highlight, transition and the
  // selection mark and head icon. The Hay* tests say whether any of them would run.
  bool HayPasosAntesDeRun() const;
  void PasosAntesDeRun();
  bool HayPasosTrasRun() const;
  void PasosTrasRun();
  void TickDesusoCache();
  // An invisible animator's tick: TickDesusoCache alone.
  void TickOculto();
  // Makes the current sequence (steps shared by playing and by chaining).
  int32_t HazActual(int32_t iId);
  // Avanza's steps after the player moved from fViejo to fNuevo: node events, following the
  // player into a chained sequence, sounds and footsteps. Needs a current sequence.
  void TrasAvanzar(float fViejo, float fNuevo);
  // Avanza's body (with AvanzaMezcla after it when asked), and its path for riders and units
  // without a player.
  void AvanzaPaso(float fFrames, bool bMezcla);
  void AvanzaGeneral(float fFrames);
  // Applies the current sequence's visible nodes.
  void AplicaNodosVisibles();
  // The controller takes the shadow of the animator's scenario (alternative while the unit stands
  // in one of its alternative-shadow zones); nothing without a controller or scenario record.
  void AplicaSombraEscenario();
  // Run at the end of a visible animator's tick, after the tick's marks are cleared: what a
  // class decides from the finished tick (the human animator's next state) happens in the tick,
  // whether or not the frame is drawn.
  virtual void FinTick() {}
  // The entity (with its model visual or frames visual) in the scenario's scene: the preferred
  // list with preferred ordering. False when the scene gives none.
  bool CreaEntidad();
  // The visuals for the definition in use (CambiaAni).
  void CreaVisuales();
  // The entity's volume from a VOL record; 0, or 1 (logged).
  int32_t InitVolumen(const CMsb* pVol);
  // The entities leave their scene; the effects and the shadow copies are freed.
  void DestruyeEntidades();
  CLista<GEEntidadVisual*>* ListaEntidad(GEFondo3D* pEscena) const;
  // The effects a sequence asks for when it becomes current; the body effects' tick.
  void EfectosAlEmpezarSecuencia();
  void ActualizaEfectosCuerpo();
  void CreaSombraSeparada();
  void QuitaSombraSeparada();
  void BorraEfecto(GEEfecto*& pEfecto, GEEntidadVisual* pEntidad, uint32_t uRanura);
  TVector3 PosicionNodoMundo(const char* szNodo) const;
  void ColocaVisualModelo();
  void AplicaVolumen();
  // Places this animator's entity (one link of ActualizaVisual's chain).
  void ColocaGrafico(uint32_t aAngulo, const TVector3& vPos, CSector* pSector, int32_t iEscenario);
  // The entities go to that scenario's scene (when both scenes exist); the index is kept.
  void MueveAEscena(int32_t iEscenario);
  void LiberaPlanoLlama();
  // The flame's volume and clip plane from the first wall ahead of its nozzle t (heading cos, sin).
  void RecortaLlamaEnPared(const TVector3& t, float c, float s);
  void ActualizaCopiasSombra();
  // The selection mark's and head icon's graphics from the icon table (each tick, after a load and
  // after a definition change).
  void RefrescaMarcaSeleccion();
  void RefrescaIconoCabeza();
  // Slot 0 or 4 of a 3D entity gets a frames visual when it has none; null when none can be had.
  GEVisualFrames* VisualFramesEnRanura(uint32_t uRanura);
  // The selection mark, head icon and static cache on new visuals: after a definition change the
  // cache comes back only with the COMPRESION_ANIMACIONES preference, after a load whatever it says.
  void RehaceMarcas(bool bCacheSinPreferencia);

 private:
  // What the animator holds that asks for a step after Run (PasosTrasRun): private, so that
  // every change goes through the members that keep m_bPasosTrasRun in step.
  // Whether any of them is set, or the current sequence asks for blood or an effect.
  bool EstadoPideTrasRun() const;
  // Holds p in one of the fields below; a held one raises the flag.
  template <class T>
  void Pon(T*& pCampo, std::type_identity_t<T>* p) {
    pCampo = p;
    m_bPasosTrasRun |= p != nullptr;
  }
  CGrupoEfectos* m_pGrupoBurbujasSuperficie = nullptr;  // owned, as the two below
  CGrupoEfectos* m_pGrupoSoplete = nullptr;
  CGrupoEfectos* m_pGrupoChapoteo = nullptr;
  GEVisualFrames* m_pVisualSeleccion = nullptr;  // the entity's slots own the visuals
  GEVisualFrames* m_pVisualIcono = nullptr;
  GEEfecto* m_pEfectoBurbujas = nullptr;  // owned, as the two below
  GEEfecto* m_pEfectoQuemado = nullptr;
  GEEfecto* m_pEfectoLlama = nullptr;
  bool m_bSangreExtra = false;
  // True whenever EstadoPideTrasRun(): raised by every change that can make it so, worked out
  // again at the end of PasosTrasRun (so it may stay up one tick after the last one is cleared,
  // which only costs that tick the steps' own tests). One load in the common tick.
  bool m_bPasosTrasRun = false;
};

// The animation filter of a model kind (key FILTRO of its .ANI): it keeps the live values game
// code pushes (wheels, suspension, turret, gaze...) and hands them to its bone controller. One
// interface for every model; each model filter overrides what its model has, the rest does
// nothing. Owned by the unit's 3D controller. Angles called binary are 32-bit binary angles, the
// others radians.
class FiltroAnimador {
 public:
  FiltroAnimador() = default;
  virtual ~FiltroAnimador() { m_bInicializado = false; }
  FiltroAnimador(const FiltroAnimador&) = delete;
  FiltroAnimador& operator=(const FiltroAnimador&) = delete;

  // 0 on success.
  virtual int32_t Init(FicheroAni* /*pAni*/) {
    Libera();
    m_bInicializado = true;
    return 0;
  }
  // Answers the old initialised flag.
  virtual bool Libera() {
    const bool b = m_bInicializado;
    m_bInicializado = false;
    return b;
  }
  virtual GEControladorHuesos* GetControladorHuesos() { return nullptr; }
  virtual void SetSuspension(int32_t /*aLongitudinal*/, int32_t /*aTransversal*/) {}
  virtual void SetElevacion(float /*fAltura*/) {}
  virtual void SetMiradaBloqueada(bool /*b*/) {}
  virtual void MiraPunto(bool /*bOn*/, const TVector3* /*pPunto*/) {}
  virtual void MiraAngulo(bool /*bOn*/, int32_t /*aAngulo*/) {}
  virtual void SetInclinacion(float /*fRadianes*/) {}
  virtual void SetInclinacionFoco(float /*fRadianes*/) {}
  virtual void SetCabeceoTiburon(float /*fRadianes*/) {}
  virtual void SetSuspensionCuerpo(float /*f1*/, float /*f2*/) {}
  virtual void SetInclinacionTramos(float /*f1*/, float /*f2*/) {}
  virtual void SetPivoteCuerpo(const TVector3* /*pPivote*/) {}
  virtual void SetAnguloPivoteCuerpo(int32_t /*aAngulo*/) {}
  virtual void QuitaPivoteCuerpo() {}
  virtual void Reservado(uint32_t /*u*/) {}
  virtual void Reservado2() {}
  virtual void SetPivote(const TVector3* /*pPivote*/) {}
  virtual void SetAnguloPivote(int32_t /*aAngulo*/) {}
  virtual void QuitaPivote() {}
  virtual void SetDireccion(int32_t /*aAngulo*/) {}
  virtual void SetDireccion2(int32_t /*aAngulo*/) {}
  virtual void SetGiroRuedas(int32_t /*a0*/, int32_t /*a1*/, int32_t /*a2*/, int32_t /*a3*/) {}
  virtual void SetGiroTodasRuedas(int32_t /*aAngulo*/) {}
  virtual void SetAlturaRuedas(bool /*b0*/, bool /*b1*/, bool /*b2*/, bool /*b3*/, float /*f0*/, float /*f1*/,
                               float /*f2*/, float /*f3*/) {}
  virtual void SetAvanceOrugaIzq(float /*f*/) {}
  virtual void SetAvanceOrugaDer(float /*f*/) {}
  virtual void SetElevacionCanon(float /*fRadianes*/) {}
  virtual void SetGiroTorreta(float /*fRadianes*/) {}
  virtual void SetRetrocesoCanon(float /*f*/) {}
  virtual void SetAperturaTrampilla(float /*f*/) {}
  virtual void SetAperturaEscotillaTorreta(float /*f*/) {}
  virtual void SetAperturaEscotillasTraseras(float /*f*/) {}
  virtual void SetAlturaRuedaIzq(int32_t /*iRueda*/, float /*f*/) {}
  virtual void SetAlturaRuedaDer(int32_t /*iRueda*/, float /*f*/) {}
  virtual void SetGiroDummy(float /*f1*/, float /*f2*/, float /*f3*/) {}
  virtual void SetMaterialCadenaIzq(int32_t /*iMaterial*/) {}
  virtual void SetMaterialCadenaDer(int32_t /*iMaterial*/) {}
  virtual void SetReferenciaPortador(const void* /*pReferencia*/) {}
  virtual void QuitaReferenciaPortador() {}
  // 0 on success: the initialised flag as one byte.
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  virtual bool DebugInfo(DebugTraceList* pTraza);

  bool m_bInicializado = false;
};
