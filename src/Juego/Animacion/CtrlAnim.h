#pragma once
// CCtrlAnim: the 3D animation controller of one animator. It owns the player of the unit's model
// (from the world's 3D animation cache), the model's animation filter, a texture remap table and
// a second player for transitions. Every render setting it sends to the player is also kept here
// with a bit in a set mask, so that after a load the player is rebuilt and exactly those settings
// are sent again. A controller of a 2D definition keeps only its file name; every operation that
// needs a player then does nothing and answers its neutral value. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "Base/Vectores.h"
#include "Juego/Unidades/FamiliasBase.h"

class CStreamGrabacarga;
class DebugTraceList;
class FicheroAni;
class CEscenario;
class GEAnimCache;
class GEControladorHuesos;
class GEDatosAnimacion3d;
class GEDatosRenderModelo;
class GEModelo3D;
class GEReproductorAnimacion;
class GEVisualModelo3D;
struct GEEstadoModelo3D;
struct TSecuenciaAni;

class CCtrlAnim {
 public:
  // Set-mask bits: the settings re-applied after a load.
  enum : uint32_t {
    SET_ASPECTO = 0x001,
    SET_PROFUNDIDAD = 0x002,
    SET_ESCALA = 0x004,
    SET_MALLAS = 0x008,
    SET_SOMBRA = 0x020,
    SET_COLOR_SOMBRA = 0x040,
    SET_PLANO_SOMBRA = 0x080,
    SET_CUADRO = 0x100,
    SET_PUNTO = 0x200,
  };
  struct TParRemapeo {
    int32_t iDe, iA;
  };

  CCtrlAnim();
  virtual ~CCtrlAnim();
  CCtrlAnim(const CCtrlAnim&) = delete;
  CCtrlAnim& operator=(const CCtrlAnim&) = delete;

  // 0, or 1 (a 3D definition naming a .GRL, a 2D one naming an .ABI).
  int32_t Init(FicheroAni* pAni, const char* szFiltro, bool b3D, bool bSombra);
  void Libera();
  void Reset();
  // The part of the saved record after the transition block (filter and sequence).
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  virtual bool DebugInfo(DebugTraceList* pTraza);

  // Sequence control (.ABI sequence indices).
  int32_t PlaySecuenciaIndice(int32_t iSecuencia, float fFrame, bool bAdelante);
  int32_t MezclaSecuencia(int32_t iSecuencia, int32_t iTicks, int32_t iModo, float fFrame, bool bAdelante);
  void Avanza(float fTicks);
  void SetFrame(float fFrame);
  void SetFrameNormalizado(float t);
  float GetFrame() const;
  int32_t GetIndiceSecuencia() const;
  const char* GetNombreSecuencia() const;
  bool EnMezcla() const;
  int32_t GetContadorMezcla() const;
  bool SetSiguienteSecuencia(int32_t iSecuencia, int32_t iSiguiente);
  bool SetCiclica(int32_t iSecuencia, bool bCiclica);
  bool TransformaPose(int32_t iSecuencia, float fFrame, uint32_t uFlags, uint64_t uMascara, GEDatosRenderModelo& datos,
                      float fNumFrames) const;
  // What to draw: the second player's while a transition runs; null without a player.
  GEModelo3D* GetModeloPose(GEEstadoModelo3D** ppEstado);
  GEReproductorAnimacion* GetReproductorDibujo() const {
    return m_bTransicion && m_pReproductorTransicion ? m_pReproductorTransicion.get() : m_pReproductor.get();
  }

  // Render settings.
  void SetAspecto(int32_t iAspecto);
  void CambiaAspecto(int32_t iAspectoDefecto, int32_t iAspecto);
  void SetSombraVisible(bool b);
  void SetSombraSuprimida(bool b);
  void ActualizaSombra();
  void SetMascaraMallas(uint64_t uMascara);
  void MuestraMallas(uint64_t uMascara);
  void OcultaMallas(uint64_t uMascara);
  void AplicaMallasOcultas();
  void OcultaMalla(int32_t i);
  void RestauraMalla(int32_t i);
  void SetRemapeoTexturas(int32_t iNum, int32_t iPares, const TParRemapeo* pPares);
  void SetTablaRemapeo(const int32_t* pTabla, uint32_t uNum);
  void SetParametroProfundidad(uint32_t u);
  void SetEscala(float fEscala);
  float GetEscala() const { return m_fEscala; }
  void SetSombra(float fAnguloGrados, float fElongacion, bool bForzar);
  void SetColorSombra(uint8_t r, uint8_t g, uint8_t b);
  // The shadow of a scenario: colour (the alternative one inside its alternative-shadow zones),
  // angle and elongation; a null scenario does nothing. The colour forms change only the colour.
  void SetSombraEscenario(const CEscenario* pEscenario, bool bAlternativa);
  void SetColorSombraEscenario(const CEscenario* pEscenario);
  void SetColorSombraAlternativaEscenario(const CEscenario* pEscenario);
  void GetColorSombra(uint8_t* r, uint8_t* g, uint8_t* b) const;
  void SetPlanoSombra(float a, float b);
  void SetCuadroReferencia(const TVector3 aCuadro[4]);
  void CopiaCuadroReferencia(CCtrlAnim* pOtro) const;
  void SetPuntoReferencia(const TVector3& vPunto, uint32_t uValor);
  void QuitaCuadroReferencia();

  // Developer aid: every material of the model whose name has an 8-bit picture (sides powers of
  // two up to 256) in Data\Temporales\TexturaPruebas takes its pixels and palette.
  void CargaTexturasPrueba();

  // The model visual the animator draws this controller with (not owned; null while it has none).
  void SetVisualModelo(GEVisualModelo3D* p) { m_pVisualModelo = p; }
  GEVisualModelo3D* GetVisualModelo() const { return m_pVisualModelo; }
  // Freezing a still model: true marks the animation cacheable and, once, makes the model visual
  // keep its rendered images; false releases both. The mark is not saved (its owners set it
  // every tick).
  void Congela(bool b);
  bool EstaCongelado() const { return m_bCongelado; }
  // The rectangle (x0, x1, y0, y1) and value the main visual is drawn with; nothing unless the
  // value is above 0.
  struct TRectanguloVisual {
    float fValor = 0, x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  };
  void SetRectanguloVisual(float fValor, float x0, float x1, float y0, float y1);
  const TRectanguloVisual& GetRectanguloVisual() const { return m_RectanguloVisual; }

  // Transitions: one sequence played alone on the second player between its representative frames.
  void IniciaTransicion(GEDatosAnimacion3d* pDatos, const TSecuenciaAni* pDestino, const TSecuenciaAni* pActual,
                        uint64_t uMascaraDefecto);
  void AvanzaTransicion();

  // Filter forwarders: nothing (or 0) without a filter.
  GEControladorHuesos* GetControladorHuesos() { return m_pFiltro ? m_pFiltro->GetControladorHuesos() : nullptr; }
  FiltroAnimador* GetFiltro() const { return m_pFiltro.get(); }
  void ConfiguraHuesosTextura(const FicheroAni* pAni);
#define VELTA_REENVIA(nombre, parametros, argumentos) \
  void nombre parametros {                            \
    if (m_pFiltro) m_pFiltro->nombre argumentos;      \
  }
  VELTA_OPERACIONES_FILTRO(VELTA_REENVIA)
  VELTA_REENVIA(SetReferenciaPortador, (const void* p), (p))
  VELTA_REENVIA(QuitaReferenciaPortador, (), ())
#undef VELTA_REENVIA

  // What the definition's save routine transfers (items 1 to 13 of the record).
  friend class FicheroAni;
  friend struct GrabaCargaCtrlAnim;

  GEReproductorAnimacion* GetReproductor() const { return m_pReproductor.get(); }
  bool EstaInicializado() const { return m_bInicializado; }
  bool EnTransicion() const { return m_bTransicion; }
  uint32_t GetMascaraSet() const { return m_uMascaraSet; }
  int32_t GetAspecto() const { return m_iAspecto; }
  int32_t GetAspectoSombraEfectivo() const;
  uint64_t GetMascaraMallas() const { return m_uMascaraMallas; }
  uint64_t GetMallasOcultas() const { return m_uMallasOcultas; }
  const int32_t* GetTablaRemapeo() const { return m_pRemapeo.get(); }
  int32_t GetNumRemapeo() const { return m_iNumRemapeo; }
  const std::string& GetNombreFichero() const { return m_sFichero; }
  int32_t GetContadorTransicion() const { return m_iContadorTransicion; }
  uint64_t GetMascaraTransicion() const { return m_uMascaraTransicion; }

 private:
  // Sends one stored setting, or all of those in the set mask, to a player.
  void EnviaAspectos(GEReproductorAnimacion& r) const;
  void EnviaAjustes(GEReproductorAnimacion& r) const;
  GEAnimCache* Cache() const;

  bool m_bInicializado = false;
  uint32_t m_uMascaraSet = 0;
  bool m_b3D = false;
  std::unique_ptr<int32_t[]> m_pRemapeo;
  int32_t m_iNumRemapeo = 0;
  float m_fElongacionSombra = 0;
  std::string m_sFichero;
  float m_fAnguloSombra = 0;
  int32_t m_iAspecto = -1;
  int32_t m_iAspectoSombra = -1;
  uint32_t m_uParametroProfundidad = 0;
  float m_fEscala = 1.0f;
  uint8_t m_aColorSombra[3] = {};
  float m_aPlanoSombra[2] = {};
  TVector3 m_aCuadro[4] = {};
  TVector3 m_vPunto{0, 0, 0};
  uint64_t m_uMallasOcultas = 0;
  uint64_t m_uMascaraMallas = 0;
  uint32_t m_uValorPunto = 0;
  bool m_bSombraDeseada = false;
  bool m_bSombraVisible = true;
  bool m_bSombraSuprimida = false;
  std::unique_ptr<GEReproductorAnimacion> m_pReproductor;
  std::unique_ptr<FiltroAnimador> m_pFiltro;
  bool m_bTransicion = false;
  int32_t m_iSecuenciaTransicion = -1;
  float m_fFrameTransicion = 0;
  uint64_t m_uMascaraTransicion = 0;
  int32_t m_iContadorTransicion = 0;
  std::unique_ptr<GEReproductorAnimacion> m_pReproductorTransicion;
  // The cache players come from (null: the world's); tests and the definition set it.
  GEAnimCache* m_pCache = nullptr;
  GEVisualModelo3D* m_pVisualModelo = nullptr;  // the animator's, kept over a reset
  bool m_bCongelado = false;
  TRectanguloVisual m_RectanguloVisual;
};
