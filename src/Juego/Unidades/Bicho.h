#pragma once
// The unit: the one class of every object placed in a mission. Its variety comes from the
// components its definition names (motor, senses, animator, selection zone, volume, behaviour,
// container, cabin, dummy, logical state, actions); it owns them until Libera. The world owns
// every unit for the whole mission. The fields the lower layers read live in IBicho under the
// same names; the rest are here. Main thread only.
#include <cstdint>

#include "Base/Lista.h"
#include "Base/Vectores.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Unidades/OperacionesFiltro.h"

class Accion;
class Animador;
class Animador2d;
class CCuadriculaInv;
class CComportamiento;
class CEncuesta;
class FocoLogico;
class CMsb;
class IPosicionPredefinida;
class CPuntoManejo;
class CSector;
class CSeccionPerfil;
class CUsoHabitaculo;
class Fachada;
class GestorEstadosLogicos;
class Oido;
class Olfato;
class Vista;
class ZonaSeleccion;
struct TInfoAliado;
struct TInfoCuadricula;
struct TUltimoPaso;

// General flags (m_uFlagsBicho) beyond those the world reads (IBicho.h).
constexpr uint32_t FL_BICHO_VISTO_AUX = 0x4;
constexpr uint32_t FL_BICHO_VISTO_POR_ALEMANES = 0x8;
constexpr uint32_t FL_BICHO_DEGOLLABLE = 0x10;
constexpr uint32_t FL_BICHO_A_CUBIERTO = 0x20;
constexpr uint32_t FL_BICHO_SIGILOSO = 0x80;
constexpr uint32_t FL_PREFERENTEMENTE_AGACHADO = 0x100;
constexpr uint32_t FL_CANIJO_PARA_VISTA = 0x200;
constexpr uint32_t FL_BICHO_IGNORABLE = 0x400;
constexpr uint32_t FL_BICHO_ILUMINADO = 0x1000;
constexpr uint32_t FL_BICHO_CON_VISTA_INTERNA = 0x2000;
constexpr uint32_t FL_BICHO_QUE_NO_DEJA_HUELLAS = 0x4000;
constexpr uint32_t FL_PRISIONERO_VA_A_SER_LIBERADO = 0x10000;
constexpr uint32_t FL_FRANCOTIRADOR_ALEMAN = 0x20000;
constexpr uint32_t FL_DESNUDO = 0x40000;
constexpr uint32_t FL_DESARMADO = 0x80000;
constexpr uint32_t FL_APOSTADO = 0x100000;
constexpr uint32_t FL_SE_HUNDE = 0x200000;
constexpr uint32_t FL_ASOCIADO_A_FOCO = 0x400000;
constexpr uint32_t FL_DISFRAZADO_PARA_VISTA = 0x800000;
constexpr uint32_t FL_RUN_HASTA_EN_INVENTARIO = 0x1000000;
constexpr uint32_t FL_GRANADERO_ALEMAN = 0x2000000;
constexpr uint32_t FL_ESTAN_EXAMINANDOLO = 0x4000000;
constexpr uint32_t FL_INUTILIZADO = 0x8000000;
// A wounded unit lying on the ground: first aid is given crouching and heals it fully.
constexpr uint32_t FL_PACIENTE_EN_SUELO = 0x10000000;

// The behaviour's mode (m_iModoComportamiento).
enum : int32_t {
  MODO_COMPORTAMIENTO_SCRIPT = 1,
  MODO_COMPORTAMIENTO_REACCION = 2,
  MODO_COMPORTAMIENTO_INVASION = 3,
  MODO_COMPORTAMIENTO_FUERA_DE_JUEGO = 4,
  MODO_COMPORTAMIENTO_PUESTO = 5,
};

// What a German soldier shows to those who aim at him (m_uFlagsTarget).
constexpr uint32_t FL_TARGET_ALEMAN_OFICIAL = 0x1;
constexpr uint32_t FL_TARGET_ALEMAN_MOVIENDOSE = 0x2;
constexpr uint32_t FL_TARGET_ALEMAN_CON_FUSIL = 0x4;
constexpr uint32_t FL_TARGET_ALEMAN_DISPARANDO = 0x8;

// Flashing (m_uFlagsFlasheo); 0x4 selects the dim colour.
constexpr uint32_t FL_BICHO_FLASHEABLE = 0x1;
constexpr uint32_t FL_BICHO_ENEMIGO_FLASHEABLE = 0x2;
constexpr uint32_t FL_FLASHEABLE_PRISMATICOS = 0x8;
constexpr uint32_t FL_FLASHEABLE_FRANCOTIRADOR = 0x10;
constexpr uint32_t FL_FLASHEABLE_INUTILIZADO = 0x20;

// First word of m_uFlagsVisibilidad: an arrested unit, a door or window transfer; second word: a
// window that grenadiers find interesting.
constexpr uint32_t FV_DETENIDO = 0x20;
constexpr uint32_t FV_TRANSFER = 0x40;
constexpr uint32_t FV2_INTERESANTE_GRANADERO = 0x10;
// Second word: a hiding place (kind ESCONDITE, bit 32 of the 64).
constexpr uint32_t FV2_ESCONDITE = 0x1;
// Second word: fallen over a cable trap.
constexpr uint32_t FV2_CAIDO_EN_TRAMPA_CABLE = 0x2;
// Second word: a soldier stripped of his uniform.
constexpr uint32_t FV2_TIO_EN_PELOTAS = 0x20;

// Collision kinds (key TIPOCOLISION).
enum TTipoColision : int32_t {
  COLISION_CONSTRUCCION = 0,
  COLISION_EXPLOSION = 1,
  COLISION_VEHICULO_PESADO = 2,
  COLISION_VEHICULO = 3,
  COLISION_PEATON = 4,
  COLISION_OTRA = 5,
  COLISION_SIN_CLAVE = 6,
  COLISION_ATRAVESABLE = 7,
};

// Notebook dot colours (key COLORPUNTOLIBRETA); 5 is the flashing selectable unit's.
enum TColorLibreta : int32_t {
  LIBRETA_INDEFINIDO = 0,
  LIBRETA_ALIADO = 1,
  LIBRETA_ALEMAN = 2,
  LIBRETA_ANIMAL = 3,
  LIBRETA_OBJETO = 4,
  LIBRETA_FLASHEANDO = 5,
  LIBRETA_DEPENDEBANDO = 6,
};

// Visibility kinds of the first word that the unit's rules test.
constexpr uint32_t FV_CADAVER = 1u << 2;
constexpr uint32_t FV_ATONTADO = 1u << 19;
constexpr uint32_t FV_ATADO_Y_AMORDAZADO = 1u << 27;

// The flash a unit's graphics show (colour and mode; mode 0: none).
struct TFlash {
  uint8_t r = 0, g = 0, b = 0;
  int32_t iModo = 0;
  bool operator==(const TFlash&) const = default;
};

class CBicho : public IBicho {
 public:
  CBicho();
  ~CBicho() override;

  // ---- Initialisation from mission data (BichoInit.cpp) ----
  // Builds the unit from its record; the parent is the unit whose BICHOS list holds it. 0, or 1
  // after releasing everything (the failure is logged with the token).
  int32_t Init(const CMsb* pDefinicion, IBicho* pPadre) override;
  // The short set-up of units made by code: token, side name ("ALEMAN", "ALIADO", "NEUTRAL"),
  // tooltip id text and a handling-point descriptor, which the unit owns from here on (kept when
  // its first word is non-zero, freed otherwise). 0, or 1 for an unknown side.
  int32_t InitConToken(const char* szToken, const char* szBando, const char* szHTip, CPuntoManejo* pPuntoManejo);
  void PostInit() override;
  void PostCarga() override;
  // Each action's PostInit (after the unit's initialisation and after a load).
  void PostInitAcciones();
  // Finds the unit's sector in its scenario's map, moving it onto a floor when it is misplaced.
  void CorrigePosicionInicial();

  // ---- Tick and messages (BichoRun.cpp) ----
  void Run() override;
  void Anticipa() const override;
  // The non-virtual twin of RecibeMensaje.
  int32_t RecibeMensajeDirecto(int32_t iMensaje, intptr_t iParam);
  // The flash the unit's graphics show now.
  const TFlash& GetFlash() const { return m_Flash; }

  // ---- Services (BichoServicios.cpp) ----
  void SetPosicion(const TVector3& vPos, CSector* pSector, uint32_t aAngulo);
  void SetPosicionEnEscenario(int32_t iEscenario, const TVector3& vPos, CSector* pSector);
  // Stages a move for the start of the unit's next tick.
  void SetPosicionPendiente(const TVector3& vPos, CSector* pSector, uint32_t aAngulo);
  bool Teleporta(const TVector3& vPos, const uint32_t& aAngulo, int32_t iEscenario, CSector* pSector);
  // x, y, z, angle, scenario: five 32-bit words; answers 20.
  int32_t GetPosicionCompleta(int32_t* pRegistro) const override;
  void SetPosicionCompleta(const int32_t* pRegistro) override;
  bool HaCambiadoDesdeRegistro();
  void SetPortador(CBicho* pBicho);
  // One more, or one fewer (never below 0), enemy land mine in the unit's sector.
  void IncMinasEnSector();
  void DecMinasEnSector();
  void SetContenidoEn(CBicho* pBicho);
  void SetHabitaculoDentro(CBicho* pBicho);
  // The senses switched on or off through their components; nothing without one.
  void ActivaVista(bool bEncendida);
  void ActivaOido(bool bEncendido);
  // A place next to another unit for an interaction (approach kind 4); false when none.
  bool BuscaPosJunto(CBicho* pOtro, CSector*& pSector, TVector3& vPos);
  bool EsTransferibleA(const CBicho* pDestino) const;
  bool PuedeQuitarseASuPortador() const;
  // A unit the mission places in a vehicle's cabin boards it at once, through its cabin use (seated
  // as after its boarding sequence); false without a cabin use, or when the cabin refuses it.
  bool EntraEnHabitaculo(IBicho* pVehiculo) override;
  // Container and inventory grid (BichoContenedor.cpp): the unit's weight, message, grid and
  // "fusil" rules over its container.
  const void* GetInfoCuadricula() const override { return m_pInfoCuadricula; }
  void MeteEnContenedor(IBicho* pObjeto) override;
  void MeteBichoEnContenedor(IBicho* pBicho) override;
  bool CabeEnInventario(const CBicho* pObjeto) const;
  void QuitaDeContenedor(CBicho* pObjeto);
  void SacaDeContenedor(CBicho* pObjeto);
  void SacaDeContenedorEnPos(CBicho* pObjeto, const TVector3& vPos, CSector* pSector, int32_t iEscenario);
  void SacaYOculta(CBicho* pObjeto);
  CBicho* BuscaContenidoPorTipo(int32_t iTipo) const;
  bool ContieneTipo(int32_t iTipo) const;
  int32_t CuentaTipo(int32_t iTipo) const;
  int32_t CuentaContenido() const;
  // Moves a held object to another unit's container and grid cell (iGirado: the order's orientation
  // byte); false when the move is refused.
  bool TransfiereA(CBicho* pObjeto, CBicho* pDestino, int32_t x, int32_t y, int32_t iGirado);
  void TransfiereTodoA(CBicho* pDestino);
  // The object placed at that cell of this unit's grid, over at most one other object; false when
  // it does not fit there (a negative cell, past an edge, over two objects).
  bool ColocaEnCuadricula(CBicho* pObjeto, int32_t x, int32_t y, int32_t iGirado);
  void MarcaEnContenedor(bool bMarca);
  bool EstaMarcadoEnContenedor() const;
  // A squad member without grid and container gets both from its squad-type row.
  void AseguraInventario();
  // Looking through transfers (units with a dummy).
  void MiraPorTransfer(CBicho* pVentana, bool bMarcaDummy);
  void MiraPorPuerta(CBicho* pPuerta, bool bMarcaDummy);
  void MiraPorEscala(CBicho* pEscala, bool bMarcaDummy);
  void MiraPorAccesoEscala(CBicho* pAcceso, bool bMarcaDummy);
  void DejaDeMirarPorTransfer();
  void DejaDeMirarPorPuerta();
  void DejaDeMirarPorEscala();
  void DejaDeMirarPorAccesoEscala();
  CBicho* GetTransferEnUso() const;
  // The far side of the window looked through (its viewpoint, sector and viewing angle); false when
  // the unit looks through none or the window has no record.
  bool GetPosMiraTransfer(TDescriptorPos& pos, uint32_t& aAngulo) const;
  // The scenario on the window's far side, else the unit's own.
  int32_t GetEscenarioMirado() const;
  // The same across the door, from the ladder (its top, or the scenario its top leads into) and
  // from the ladder access (its ladder's place); the unit's own when it looks through none.
  int32_t GetEscenarioMiradoPuerta() const;
  int32_t GetEscenarioMiradoEscala() const;
  int32_t GetEscenarioMiradoAccesoEscala() const;
  // The window or door looked through; false when there is none or it has no record.
  bool GetAnguloCentrarVisor(uint32_t& aAngulo) const;
  // Through a door or window to its far side; the motor checks the landing. True when the unit
  // stands there at once.
  bool PasaPorTransfer(CBicho* pTransfer);
  // The transfer the unit is about to use and its intent, which the door reads: passing or
  // breaking it down.
  static constexpr int32_t USO_TRANSFER_PASAR = 1;
  static constexpr int32_t USO_TRANSFER_DERRIBAR = 3;
  void SetTransferAUsar(CBicho* pTransfer, int32_t iValor) { m_pTransferAUsar = pTransfer, m_iTransferAUsar = iValor; }
  int32_t QuitaTransferAUsar() { m_pTransferAUsar = nullptr, m_iTransferAUsar = 0; return 0; }
  void GetTransferAUsar(CBicho*& pTransfer, int32_t& iValor) const { pTransfer = m_pTransferAUsar, iValor = m_iTransferAUsar; }
  void SetPosicionesMuerte(const TDescriptorPos& pos, const TDescriptorPos& posVentana);
  const TDescriptorPos& GetPosMuerte() const;
  int32_t GetEscenarioMuerte() const;
  // Predefined positions.
  bool EngancharAPosPredef(IPosicionPredefinida* pPos);
  void EngancharForzado(IPosicionPredefinida* pPos);
  void Desenganchar();
  void OcupaCompletaPosPredef();
  void OcupaPosPredef();
  bool TienePosPredef() const { return m_pPosPredef != nullptr; }
  IPosicionPredefinida* GetPosPredef() const { return m_pPosPredef; }
  // Visibility.
  void SetVisible(bool b);
  void SetVisibleAlemanes(bool b);
  void ActualizaVisible();
  void PreparaPintado() override;
  bool VeBicho(const IBicho* pOtro);
  // Whether the dummy is in the sight's current list of seen dummies.
  bool VeADummy(const CDummy* pDummy) const;
  // The unit goes into a hiding place (or comes out with null): its frame-event effects stop and
  // its flash timer clears.
  void SetEscondite(CBicho* pEscondite);
  // Special objects: the page of the object's kind, unless forced only on the kind's first
  // showing and for kinds a squad member takes; the object's own picture, when it names one
  // (whether it does).
  void MuestraObjetoEspecial(bool bForzar);
  bool MuestraJpg() const;
  // Flashing.
  void FlashForzado();
  void DejaDeFlashear();
  // Queries.
  bool EstaEnRadioManejo(const IBicho* pOtro) const override;
  float GetPorcentajeVida() const;
  bool EstaEnZonaIntendencia(int32_t iFila) const;
  bool HayGrupoDeMiBando() const;
  bool AlgunAlemanConLinea();
  bool EnLibreta() const { return m_bEnLibreta && !m_pContenidoEn && !m_pHabitaculoDentro; }
  // Selection zones; each destroys the current one first.
  void SetZonaCilindro(float fRadio, float fAltura);
  void SetZonaPoligono(float fAltura, const char* szVertices);
  void SetZonaCharco(int32_t iRadio);
  void SetAnimador(Animador* pAnimador);
  void SetComportamientoPorDefecto(CComportamiento* p) { m_pComportamiento = p; }
  int32_t SetComportamiento(CComportamiento* pCom);
  // Sector counter of the unit's sector.
  void IncContadorSector();
  void DecContadorSector();

  // ---- Animator forwarders (BichoAnim.cpp): neutral answers without an animator ----
  bool Anim_TieneSecuencia(int32_t iSecuencia) const;
  // Plays the sequence from frame fInicio (negative: its start), forwards when fSentido > 0.
  int32_t Anim_PonSecuencia(int32_t iSecuencia, float fInicio, float fSentido);
  // The same straight onto the 3D controller, without the definition's blending rules; 1 without
  // animator or when the definition lacks the sequence.
  int32_t Anim_PonSecuenciaDirecta(int32_t iSecuencia, float fInicio, float fSentido);
  int32_t Anim_GetNumFrames(int32_t iSecuencia) const;  // 1 without animator
  bool Anim_TieneMarcasTiempo(int32_t iSecuencia) const;
  int32_t Anim_GetMarcaTiempo(int32_t iSecuencia, const char* szMarca) const;  // -1 without
  void Anim_GetPosRelGen(int32_t iSecuencia, int32_t& aAngulo, float& fDistancia, float& fAltura) const;
  int32_t Anim_GetAngGen(int32_t iSecuencia) const;
  void Anim_Para();
  void Anim_Retiene(bool bRetiene, int32_t iSecuencia);
  void Anim_Cabeza(int32_t iActivo, int32_t aAngulo);
  void Anim_EnganchaA(CBicho* pOtro);
  void Anim_Desengancha();
  int32_t Anim_CambiaAni(const char* szNombre);
  void Anim_Quemar(bool bQuemar);
  // Places the animator's secondary visual (its shadow drawn apart) at the position.
  void Anim_SetPosVisualSecundario(const TVector3& vPos);
  // The static render cache with the preferences' NUMENTRADASCACHE entries (nothing when it is 0;
  // true), and its drop (the animator's answer; false without animator).
  bool Anim_SetCacheEstatico();
  bool Anim_AnulaCache();
  // The head icon (1 to 20, 0 removes it) and the selection mark (0, 1 or 2).
  void Anim_PonIconoCabeza(int32_t iIcono);
  // A driver's steering factor (0 to 1, 0.5 straight).
  void Anim_SetFactorVolante(float fFactor);
  void Anim_SetMarcaSeleccion(int32_t iMarca);
  // Freezes the 3D animation (cacheable) or lets it run; nothing without a controller.
  void SetCacheAnim(bool bCache);
  // The model filter's operations; nothing without an animator, controller or filter.
#define VELTA_DECLARA(nombre, parametros, argumentos) void Anim_##nombre parametros;
  VELTA_OPERACIONES_FILTRO(VELTA_DECLARA)
#undef VELTA_DECLARA
  // The animator's drawing overrides, the forced ordering position (the forced vector), nodes,
  // geometry and aspect, volume, reference quad and point, depth, scale, shadow and highlight;
  // nothing (false or 0) without an animator.
  void Anim_FijaPosicionVisual(float x, float y, float z);
  void Anim_LiberaPosicionVisual();
  void Anim_FijaAnguloVisual(int32_t aAngulo);
  void Anim_LiberaAnguloVisual();
  void Anim_FijaPosicionOrden(const TVector3& v);
  void Anim_QuitaPosicionOrden();
  void Anim_OcultaNodo(const char* szNodo);
  void Anim_MuestraNodo(const char* szNodo);
  bool Anim_ForzarGeometria(int32_t iGeometria);
  bool Anim_ForzarGeometriaPorNombre(const char* szGeometria);
  void Anim_PonAspecto(int32_t iAspecto);
  void Anim_QuitaAspecto();
  void Anim_SetCilindro(float fRadio, float fAltura);
  void Anim_SetAltura(float fAltura);
  bool Anim_GetRadioCilindro(float* pfRadio) const;
  bool Anim_SetRadioCilindro(float fRadio);
  void Anim_SetVolumenRectangulo(float fAltura, float xa, float xb, float yb, float ya);
  void Anim_SetCuadroReferencia(float x0, float y0, float z0, float x1, float y1, float z1, float fAltura);
  void Anim_QuitaCuadroReferencia();
  void Anim_SetPuntoReferencia(const TVector3& vPunto, uint32_t uValor);
  void Anim_SetParametroProfundidad(uint32_t uValor);
  void Anim_SetEscala(float fEscala);
  void Anim_SetSombra(float fAnguloGrados, float fElongacion, bool bForzar);
  void Anim_IniciaResaltado(int32_t iModo, int32_t iValor);
  int32_t Anim_TerminaResaltado();
  void Anim_SetColorResaltado(uint8_t r, uint8_t g, int32_t b);
  float Anim_GetValorModelo() const;
  // The value handed to the render part of the main visual (a ladder's height), and the one or two
  // values handed to the 3D controller's visual; kept by the animator, not saved.
  void Anim_SetParametroVisual(float f);
  void Anim_SetParametroCtrl3D(float f);
  void Anim_SetParametrosCtrl3D(float f0, float f1);
  void Anim_ActivaSonidoPisadas();
  void Anim_QuitaSonidoPisadas();

  // Releases every component the unit holds, in a fixed order, and clears m_bInicializado. Runs
  // whatever the flag says (a failed initialisation leaves components behind); twice is harmless.
  // The dummy belongs to the world's dummy list and stays.
  void Libera();

  // ---- Saved game (BichoGrabaCarga*.cpp) ----
  // The unit's "BICH" record in the world's section; reading releases the unit first, and again
  // when the record fails after its token. 0 on success.
  int32_t GrabaCargaMundo(bool bGraba, CStreamGrabacarga* pStream) override;
  // The component block inside it: registry-named classes by name, fixed ones behind presence
  // words. 0 on success, 1 at the first failing component (components read so far stay).
  int32_t GrabaCargaComponentes(bool bGraba, CStreamGrabacarga* pStream);

  // The unit's token, cut to 31 characters; true when it was cut.
  bool SetToken(const char* szToken);

  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  IVista* GetVistaActiva() override;

  // The physical state's name blank-padded to 26 characters; "DESCONOCIDO" for another value.
  static const char* GetNombreEstadoFisico(int32_t eEstado);
  bool EnEscala() const;
  bool EstaMuerto() const { return (m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO)) != 0; }
  int32_t GetColorLibreta() const;

  // What every tick reads comes first, next to the base's fields, so that a tick touches few cache
  // lines; the saved records name their fields one by one and do not follow this order.
  CSeccionPerfil* m_pSeccionProfiler = nullptr;
  Vista* m_pVista = nullptr;
  CComportamiento* m_pComportamiento = nullptr;
  Oido* m_pOido = nullptr;
  CBicho* m_pHabitaculoDentro = nullptr;
  Animador* m_pAnimador = nullptr;
  Olfato* m_pOlfato = nullptr;
  CUsoHabitaculo* m_pUsoHabitaculo = nullptr;
  ZonaSeleccion* m_pZonaSeleccion = nullptr;
  CLista<Accion*> m_ListaAcciones;

 private:
  uint32_t m_uGeneracionPerfil = 0;  // the profiler generation m_pSeccionProfiler belongs to

 public:
  int32_t m_iTicksFlasheo = 0;
  uint32_t m_uFlagsFlasheo = 0;
  uint8_t m_bPosPendiente = 0;

 private:
  TFlash m_Flash;

 public:
  uint8_t m_bInicializado = 0;
  uint8_t m_bVisible = 1;
  uint8_t m_bVisibleAlemanes = 1;
  uint8_t m_bVisibleEfectivo = 1;
  uint8_t m_bEnLibreta = 1;
  uint32_t m_uHTip = 0;
  TVector3 m_vPosPendiente = {0.0f, 0.0f, 0.0f};
  uint32_t m_aAnguloPendiente = 0;
  CSector* m_pSectorPendiente = nullptr;
  uint32_t m_uVehiculos = 0;
  uint32_t m_uPuedeConducir = 0;
  uint32_t m_uConducibleComo = 0;
  uint32_t m_uFlagsVisibilidad[2] = {0, 0};
  uint32_t m_uFlagsChusma = 0;
  uint32_t m_uFlagsExtra2 = 0;
  int32_t m_iAristaRuta = -1;  // the route-graph edge saved with the unit (-1: none)
  CPuntoManejo* m_pPuntoManejo = nullptr;
  CBicho* m_pBichoAux = nullptr;
  TUltimoPaso* m_pUltimoPaso = nullptr;
  float m_fRadioExtraManejo = 0.0f;
  CEncuesta* m_pEncuesta = nullptr;
  // The threat tally's counting, by the attacker; nothing without a tally.
  void IncDisparan(CBicho* pAtacante);
  void IncApuntan(CBicho* pAtacante);
  void IncTargetDe(CBicho* pAtacante);
  void DecDisparan(CBicho* pAtacante);
  void DecApuntan(CBicho* pAtacante);
  void DecTargetDe(CBicho* pAtacante);
  void* m_pAristaFachada = nullptr;
  float m_fParamArista = 0.0f;
  Fachada* m_pFachada = nullptr;
  uint8_t m_bFachadaAux = 0;
  CLista<void*> m_ListaAux;
  CBicho* m_pPortador = nullptr;
  Animador2d* m_pAnimador2d = nullptr;  // a sprite unit's animator, when it has no 3D one
  TInfoAliado* m_pInfoAliado = nullptr;  // published by the squad behaviour; not owned
  int32_t m_iTipoTraza = 0;
  int32_t m_iTipoTrazaAux = 0;
  // Kept by the behaviour and not saved (its next transition or tick, or its after-load step, sets
  // them again): its mode (MODO_COMPORTAMIENTO_*) and, for a soldier, his target flags.
  int32_t m_iModoComportamiento = 0;
  uint32_t m_uFlagsTarget = 0;
  CCuadriculaInv* m_pCuadricula = nullptr;
  TInfoCuadricula* m_pInfoCuadricula = nullptr;
  int32_t m_eColorLibreta = LIBRETA_INDEFINIDO;
  uint8_t m_bIniciativaPropia = 0;
  uint8_t m_bDetenible = 0;
  uint8_t m_bIconoDeComportamiento = 0;
  TDescriptorPos m_PosMuerte = {{0.0f, 0.0f, 0.0f}, nullptr};
  TDescriptorPos m_PosVentanaMuerte = {{0.0f, 0.0f, 0.0f}, nullptr};
  int32_t m_iAuxMuerte = 0;
  CBicho* m_pBichoAux2 = nullptr;
  CBicho* m_pAsesino = nullptr;
  CBicho* m_pVentanaMirada = nullptr;
  CBicho* m_pPuertaMirada = nullptr;
  CBicho* m_pEscalaMirada = nullptr;
  CBicho* m_pAccesoEscalaMirado = nullptr;
  GestorEstadosLogicos* m_pGEL = nullptr;
  // Beside the logical state and the watched window, read with them on every tick of a crowd
  // ally (its published state says whether it rides in a cabin).
  CBicho* m_pVehiculoPasajero = nullptr;
  IPosicionPredefinida* m_pPosPredef = nullptr;
  int32_t m_iNumAtacantes = 0;
  uint8_t m_bCambioEstadoLogico = 0;
  CBicho* m_pTransferAUsar = nullptr;
  int32_t m_iTransferAUsar = 0;
  CBicho* m_pBichoAux4 = nullptr;
  CBicho* m_pBichoAux5 = nullptr;
  uint8_t m_bTransferibleAAleman = 0;
  uint8_t m_bTransferibleAChusma = 0;
  uint8_t m_bEnUso = 0;
  int32_t m_iPesoGramos = 0;
  FocoLogico* m_pFoco = nullptr;
  void* m_pAux6 = nullptr;
  CBicho* m_pBichoAux7 = nullptr;
  // The hiding place that holds the unit (its keeper sets it again after a load), or null.
  CBicho* m_pEscondite = nullptr;
  char* m_pszJpg = nullptr;  // owned 32-character buffer

 private:
  bool GrabaCargaCamposMundo(bool bGraba, CStreamGrabacarga* pStream);
  bool GrabaCargaInfoCuadricula(bool bGraba, CStreamGrabacarga* pStream);
  bool GrabaCargaRefDummy(bool bGraba, CStreamGrabacarga* pStream);
  bool GrabaCargaRefPosPredef(bool bGraba, CStreamGrabacarga* pStream);
  bool GrabaCargaJpg(bool bGraba, CStreamGrabacarga* pStream);
  bool GrabaCargaAcciones(bool bGraba, CStreamGrabacarga* pStream);
  bool GrabaCargaPuntoManejo(bool bGraba, CPuntoManejo& p, CStreamGrabacarga* pStream);
  bool GrabaCargaEncuesta(bool bGraba, CStreamGrabacarga* pStream);
  void Reset();
  int32_t Init_Posicion(const CMsb* pPos);
  bool Init_Cadena(const CMsb* pDef);
  int32_t Init_VolColision(const CMsb* pClave);
  int32_t Init_TipoColision(const CMsb* pClave);
  int32_t Init_Vista(const CMsb* pClave);
  int32_t Init_Animador(const CMsb* pClave);
  int32_t Init_Motor(const CMsb* pClave);
  int32_t Init_ListaAcciones(const CMsb* pClave);
  int32_t Init_ZonaSeleccion(const CMsb* pClave);
  int32_t Init_Comportamiento(const CMsb* pClave);
  void Init_Sentidos(const CMsb* pDef);
  bool Init_Resto(const CMsb* pDef, bool bSinMochila, bool& bSalidaInmediata);
  // Creates and binds the container unless there is one; false (none kept) when it cannot be bound.
  bool Init_Contenedor();
  bool Init_MiCuadricula(const CMsb* pClave);
  bool Init_Componentes(const CMsb* pDef);
  void Init_Final(const CMsb* pDef);
  void FallaInit();
  // The tick's body, timed or not by its phase policy.
  template <class TPerfil>
  void RunFases(TPerfil& perfil);
  void ActualizaLuz();
  void ActualizaFlasheo();
  void Flashea(const TFlash& flash);
  void ActualizaAnimadorEscenario(int32_t iEscenario);

  bool ContieneFlasheable() const;
  // The grid of the squad-type row (or of MICUADRICULA), making the container when missing.
  bool CreaCuadricula(int32_t iAncho, int32_t iAlto, int32_t iGrafico);
  void MuestraFusil(const CBicho* pObjeto, bool bMuestra);
  void AlSalirDeContenedor(CBicho* pObjeto);

};
