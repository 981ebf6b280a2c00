#pragma once
// The behaviour of a player-controlled squad member ("ComporUsuario"). It owns the member's user
// actions and the parts they share (movement manager, death part, sequence player, weapon
// handler); each tick it keeps the body state (oxygen, effort, cold, weight, idle animation),
// runs the one running action, starts the one pending order when that action ends and publishes
// a TInfoAliado on its unit. Orders arrive as MSG_ORDEN_USUARIO; the actions call back into the
// services below. Main thread only.
// In its script mode it runs the member script a script message launched on it (CUsuarioScript).
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Juego/Manejables/GestorDisparadorAliado.h"
#include "Juego/Unidades/AcUsuario.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Utils/Aleatorio.h"
#include "Utils/ServiciosGrabacarga.h"

class CCampoGrabacarga;
class CMuerte;
class CReproductorSecuencia;
class CUsuarioScript;
class GestorMovimiento;
struct TMensajeImpacto;

// User flags (m_uFlagsUsuario).
constexpr uint32_t FLU_MOVIMIENTO_ESPECIAL = 0x1;  // mirrored into the info record as 0x1000
constexpr uint32_t FL_ENCARCELADO = 0x2;
constexpr uint32_t FL_DISFRAZADO = 0x4;
constexpr uint32_t FL_APUNTANDO_POR_VENTANA = 0x10;
constexpr uint32_t FL_DE_BUZO = 0x20;
constexpr uint32_t FL_VESTIDOTAMSIRA = 0x40;
constexpr uint32_t FLU_TRAJE_ABRIGA = 0x80;

// Captivity bits of the unit (CBicho::m_uFlagsChusma).
constexpr uint32_t FCH_TORTURADO = 0x4;
constexpr uint32_t FCH_ATADO = 0x20;

// The unit's visibility kinds that say how enemies may find it (first word, unit and dummy).
constexpr uint32_t FV_ALIADO_DETECTABLE = 0x2;
constexpr uint32_t FV_MOVIMIENTO_ESPECIAL = 0x20;
constexpr uint32_t FV_VESTIDO_TAMSIRA = 0x200;

// Sets or clears a visibility bit in the unit and its dummy.
void PonVisibilidad(CBicho* b, uint32_t uBit, bool bPon);

// A unit's logical body state (standing, crouched, ...); EL_NORMAL without a unit or a state manager.
int32_t EstadoLogicoDe(const CBicho* p);
// Whether a unit's body is crouched (its physical state); false without a unit.
bool EstaAgachado(const CBicho* p);

class CComporUsuario final : public CComportamiento {
 public:
  enum TModo : int32_t { MODO_INICIO = 0, MODO_CONTENEDOR, MODO_NORMAL, MODO_DISTRAYENDO, MODO_INTERROGANDO, MODO_SCRIPT };
  enum TEstadoImpacto : int32_t { IMPACTO_NINGUNO = 0, IMPACTO_EN_CURSO = 1, IMPACTO_RESUELTO = 2 };
  static constexpr int32_t TIPO_AU_POR_DEFECTO = 83;
  static constexpr int32_t TICKS_VENTANA_DRAMATICA = 125;
  static constexpr int32_t TAM_ESCONDITE = 40;
  static constexpr int32_t TAM_INFO_DATOS = 140;  // the info record's plain data in a save

  CComporUsuario();
  ~CComporUsuario() override;

  // ---- CComportamiento ----
  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void PostCarga() override;
  void PostInit() override;
  void AlTeletransportar() override;
  void AnadePeso(int32_t iGramos) override;
  void QuitaPeso(int32_t iGramos) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // ---- Orders (ComporUsuarioOrdenes.cpp) ----
  void OrdenUsuario(const TOrdenUsuario& orden);
  void DespachaOrden(const TOrdenUsuario& orden);
  void EjecutaOrdenPendiente();
  void TeletransportaAPunto(const TOrdenUsuario& orden);
  void RecibeImpacto(const TMensajeImpacto* pImpacto);
  void ComienzaAU(CAcUsuario* pAU, const TOrdenUsuario& orden);
  void ComienzaAUPorMensaje(CAcUsuario* pAU, int32_t iMensaje, intptr_t iParam);
  void JuntaCargador(CBicho* pCargador);
  // ---- Inventory orders (ComporUsuarioInventario.cpp) ----
  void PasaObjeto(const TOrdenUsuario& orden);
  void ColocaObjeto(const TOrdenUsuario& orden);
  bool CompruebaHuecoInventario(const TOrdenUsuario& orden) const;
  // ---- Worn suit (ComporUsuarioTraje.cpp) ----
  // Puts the suit on, or with none takes the worn one off.
  void CambiaTraje(CBicho* pTraje);
  void PonTraje(CBicho* pTraje);
  void QuitaTraje();
  CBicho* GetTraje() const { return m_pTraje; }
  int32_t GetZonaTraje() const { return m_iZonaTraje; }

  // ---- Services of the actions ----
  int32_t VeAPunto(const TVector3& v, CSector* pSector, bool bCorrer);
  int32_t IrAPunto(const TDescriptorPos& pos, bool bCorrer) { return VeAPunto(pos.vPos, pos.pSector, bCorrer); }
  int32_t VeAPuntoConVelocidad(const TDescriptorPos& pos, float fVel);
  int32_t VeABicho(CBicho* pBicho, int32_t iTipoManejo, bool bCorrer);
  int32_t PasaPorTransfer(CBicho* pTransfer, bool bCorrer);
  int32_t PasaPorTransferConVelocidad(CBicho* pTransfer, float fVel);
  // Follows close behind another unit.
  int32_t VeAPosicionDeBicho(CBicho* pBicho);
  // Walks to the candidate with the cheapest path: its index, or -1 when none is reachable.
  int32_t VeAlMejorPunto(std::span<const TDescriptorPos> puntos, bool bCorrer);
  uint32_t Gira(uint32_t aAngulo);
  uint32_t GiraHaciaPos(const TVector3& v);
  uint32_t CambiaPostura(int32_t iPostura);
  void ParaMovimiento();
  void FrenaMovimiento();
  void PausaMovimiento();
  void ReanudaMovimiento();
  int32_t GetEstadoMovimiento() const;
  bool MovimientoEnCurso() const { return GetEstadoMovimiento() == 1; }
  float GetDistanciaCamino(const TDescriptorPos& pos);
  void LanzaSecuencia(int32_t iSecuencia);
  int32_t GetEstadoSecuencia() const;
  void ParaSecuencia();
  // The same on the unit's dummy (its look-out figure).
  void PonSecuenciaDummy(int32_t iSecuencia);
  void ParaSecuenciaDummy();
  void SaltaSecuenciaAlFinal(int32_t iSecuencia);
  bool EnMarcaTiempo(int32_t iSecuencia) const;
  bool TieneMarcasTiempo(int32_t iSecuencia) const;
  int32_t GetNumFrames(int32_t iSecuencia) const;
  bool EnFrameSecuencia(int32_t iSecuencia, int32_t iFrame) const;
  int32_t GetAngGenSecuencia(int32_t iSecuencia) const;
  // Links the unit's model to another's for a shared sequence (a throat cut), and undoes it.
  void EnganchaAnimacion(CBicho* pOtro);
  void DesenganchaAnimacion();
  int32_t GetPosturaMovimiento() const;
  float GetVelocidad(bool bCorrer) const;
  bool PuedeCorrer(bool bCorrer) const;
  int32_t GetFlagsMovimiento(bool bCorrer) const;
  int32_t GetMedio() const;
  void SetSinAccion(bool bSinAccion);
  void SetDetectable(bool bDetectable);
  void SetActuando(bool bActuando) { m_bActuando = bActuando ? 1 : 0; }
  void RellenaOxigeno();
  // Through a diving door-like transfer: when the motor takes the diving sector at its destination
  // the unit dives there with its oxygen refilled and steers by keys; else it is logged. Whether
  // it dived.
  bool BuceaPorTransfer(const CBicho* pTransfer);
  void SetModo(int32_t iModo) { m_iModo = iModo; }
  void AnadeObjetoTipo7(CBicho* pObjeto);
  const std::vector<CBicho*>& GetObjetosTipo7() const { return m_ObjetosTipo7; }
  void SetSenuelo(CBicho* pSenuelo) { m_pSenuelo = pSenuelo; }
  CBicho* GetSenuelo() const { return m_pSenuelo; }
  // The unit under questioning: the behaviour runs in the interrogating mode while there is one.
  void SetInterrogado(CBicho* pBicho) {
    m_pInterrogado = pBicho;
    m_iModo = pBicho ? MODO_INTERROGANDO : MODO_NORMAL;
  }
  CBicho* GetInterrogado() const { return m_pInterrogado; }
  // The unit being distracted: the behaviour runs in the distracting mode while there is one.
  void SetDistraido(CBicho* pBicho) {
    m_pDistraido = pBicho;
    m_iModo = pBicho ? MODO_DISTRAYENDO : MODO_NORMAL;
  }
  CBicho* GetDistraido() const { return m_pDistraido; }
  CAcUsuario* BuscaAUPorTipo(int32_t iTipo) const;
  CAcUsuario* BuscaAUPorOrden(const TOrdenUsuario& orden) const { return BuscaAUPorTipo(BuscaAUPorVerbo(orden.eVerbo)); }

  // ---- Read by the actions, the interface and the tests ----
  CAcUsuario* GetAUActiva() const { return m_pAUActiva; }
  CAcUsuario* GetAUPorDefecto() const { return m_pAUPorDefecto; }
  const TOrdenUsuario& GetOrdenPendiente() const { return m_OrdenPendiente; }
  const std::vector<std::unique_ptr<CAcUsuario>>& GetAUs() const { return m_AUs; }
  GestorMovimiento* GetGestorMovimiento() const { return m_pGestor.get(); }
  CUsuarioScript* GetUsuarioScript() const { return m_pUsuarioScript.get(); }
  CMuerte* GetMuerte() const { return m_pMuerte.get(); }
  IGestorDisparadorAliado* GetDisparador() const { return m_pDisparador.get(); }
  TInfoAliado& GetInfo() { return m_Info; }
  int32_t GetEstadoImpacto() const { return m_iEstadoImpacto; }
  bool EstaFlasheando() const { return m_bFlasheando != 0; }
  bool VentanaDramaticaAbierta() const { return m_bVentanaDramatica != 0; }
  bool GetActuando() const { return m_bActuando != 0; }
  bool EstaActuando() const override { return GetActuando(); }
  bool EsInquieto() const { return m_bSecuenciaInquieto != 0; }
  bool CambiandoPostura() const { return m_bCambiandoPostura != 0; }

  uint32_t m_uFlagsUsuario = 0;
  int32_t m_iModo = MODO_INICIO;
  int32_t m_iEstadoImpacto = IMPACTO_NINGUNO;
  float m_fOxigeno = 0.0f;
  float m_fEsfuerzo = 0.0f, m_fEsfuerzoMax = 0.0f;
  float m_fFrio = 0.0f, m_fFrioMax = 0.0f;
  int32_t m_iPeso = 0;
  int32_t m_iUmbralInquieto = 0, m_iContadorInquieto = 0;
  uint8_t m_bSaltaVallas = 0;

 private:
  void Limpia();
  void Libera();
  bool InitAcciones(const CMsb* pLista);
  // ---- Run (ComporUsuarioRun.cpp) ----
  void ActualizaImpacto();
  void ComienzaEnEscondite();
  void RunNormal();
  void RunSubcontrol();
  void EjecutaAccion();
  void EjecutaAccionSubcontrol();
  void RunReproductor();
  void ActualizaInfo();
  void ActualizaOxigeno();
  void ActualizaEsfuerzo();
  void ActualizaFrio();
  void ActualizaCautiverio();
  void ActualizaInquieto();
  void ActualizaHundimiento();
  void ActualizaMovimientoEspecial();
  void CuentaVentanaDramatica();
  void ActualizaDescubrimiento();
  void ActualizaZonaTraje();
  void ActualizaDuracionTraje();
  bool Invulnerable() const;
  bool EscenarioFrio() const;
  // Stops the running action on a hit or death and forgets the pending order.
  void ParaPorImpacto();
  void LimpiaOrdenPendiente() { m_OrdenPendiente = TOrdenUsuario{}; }
  void RecibeMensajeVivo(int32_t iMensaje, intptr_t iParam);
  void MuestraVistaDelTirador(const TMensajeImpacto* pImpacto);
  void AbreVentanaDramaticaSiOculto();
  void TomaObjeto(CBicho* pObjeto);
  // ---- Save (ComporUsuarioGraba.cpp) ----
  bool GrabaCargaInfo(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream);
  bool GrabaCargaPartes(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream);
  bool GrabaCargaScript(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream);
  bool GrabaCargaAUs(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream);
  bool GrabaCargaResto(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream);

  std::vector<std::unique_ptr<CAcUsuario>> m_AUs;
  CAcUsuario* m_pAUActiva = nullptr;
  CAcUsuario* m_pAUPorDefecto = nullptr;
  std::unique_ptr<GestorMovimiento> m_pGestor;
  std::unique_ptr<CMuerte> m_pMuerte;
  std::unique_ptr<IGestorDisparadorAliado> m_pDisparador;
  std::unique_ptr<CReproductorSecuencia> m_pReproductor;
  std::unique_ptr<CUsuarioScript> m_pUsuarioScript;  // null when no follower can be made
  CAleatorio m_Aleatorio;
  TOrdenUsuario m_OrdenPendiente;
  float m_fAlturaBicho = 30.0f;
  TInfoAliado m_Info;
  CBicho* m_pSenuelo = nullptr;
  CBicho* m_pTraje = nullptr;
  std::vector<CBicho*> m_ObjetosTipo7;
  uint8_t m_bSecuenciaInquieto = 0;
  uint8_t m_bCambiandoPostura = 0;
  uint8_t m_bFlasheando = 0;
  uint8_t m_bEmpiezaTorturado = 0, m_bEmpiezaAtado = 0;
  uint8_t m_bReservado = 1;
  uint8_t m_bActuando = 0;
  CBicho* m_pDistraido = nullptr;
  CBicho* m_pInterrogado = nullptr;
  char m_szEsconditeInicial[TAM_ESCONDITE] = {};
  int32_t m_iZonaTraje = -1;
  uint8_t m_bVentanaDramatica = 0;
  int32_t m_iTicksVentanaDramatica = 0;
};
