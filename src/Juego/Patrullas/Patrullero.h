#pragma once
// The behaviour of a patrol's soldier ("ComporPatrullero"): it takes no decisions of its own. Its
// patrol gives it one order at a time, which it carries out through its movement manager, watcher,
// shooter and sequence player, and it reports in two flags whether the order is done or failed. It
// keeps its head where the patrol's state asks, hands its patrol what it sees and hears each tick,
// takes its hits and runs out of a vehicle's way. Saved as "CPAT". Main thread only.
#include <cstdint>
#include <string>

#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Armas/PosTargetIntuida.h"
#include "Juego/Comportamientos/IconoTemporal.h"
#include "Juego/Comportamientos/OrdenPatrulla.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Target.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Muerte.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/UtilesCompor/Vigilador.h"

class EntePatrulla;
struct TMensajeImpacto;
struct TRespuestaQueHaces;

class CPatrullero final : public CComportamiento {
 public:
  enum TEstado : int32_t {
    Nulo = 0, YendoAPunto, YendoATarget, YendoAPuntoEnFormacion, PasandoPorTransfer, YendoAPuntoParaEncarar,
    Entrando, Saliendo, CambiandoPostura, MirandoAlrededor, EncarandoPosicion, EncarandoAngulo, Buscando, Pateando,
    EchandoBulla, Esperando, HaciendoseInvisible, HaciendoseVisible, Cogiendo, ApuntandoQuieto, ApuntandoEmparrado,
    ApuntandoEncarando, ApuntandoFijo, ApuntandoEncarandoParaIr, ApuntandoYendo, ApuntandoMirandoAlrededor,
    DisparandoEncarando, DisparandoFijo, DisparandoYendoLaBala, DisparandoEncarandoParaIr, DisparandoYendo,
    DisparandoMirandoAlrededor, DeteniendoYendo, EsperandoOrdenes, Distraido, AtendiendoHerido, Enfundando,
    ComprobandoCadaver, DandoAlarma, DisparandoFogueo, Fantasma, DejandoDeSerFantasma, Muerto, NUM_ESTADOS
  };
  enum : uint32_t {
    FL_HERIDO = 1u << 0,
    FL_CUMPLIDO = 1u << 1,
    FL_FALLADO = 1u << 2,
    FL_TARGET_RECIEN_ASIGNADO = 1u << 3,
    FL_EN_CASA = 1u << 4,
    FL_VISTA_INTERESANTE = 1u << 5,
    FL_TARGET_HA_CAMBIADO = 1u << 6,
    FL_TENGO_TARGET = 1u << 7,
    FL_DEBO_ESCANEAR_EN_SCRIPT = 1u << 8,
    FL_PRIMER_RUN = 1u << 9,
    FL_EN_ZONA_DE_ATROPELLO = 1u << 10,
  };
  static constexpr int32_t NUM_HISTORIAL = 15;
  static constexpr int32_t TAM_HISTORIAL = 200;
  // An order's speed that leaves the soldier to choose its own.
  static constexpr float VELOCIDAD_PROPIA = 100000000.0f;
  static constexpr float VELOCIDAD_CORRER = 6.5f, VELOCIDAD_ANDAR = 3.5f;
  // The sight kinds a patrol soldier notices (the allies among them).
  static constexpr uint32_t MASCARA_VISTA = 0x10ADBC6u;

  CPatrullero();
  ~CPatrullero() override;

  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // The "CPAT" record. 0, or 1 with the behaviour deactivated.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // ---- What the patrol asks ----
  // Takes the order unless it is the one being carried out (and not yet finished). Always 0.
  int32_t Orden(const TOrdenPatrulla& o);
  void OrdenVigilador(int32_t iTipo);
  // Binds the soldier to its patrol, with its uniform, rank and weapons; 0, or 1 when the uniform
  // cannot be made.
  int32_t IniciaEnPatrulla(EntePatrulla* pPatrulla);
  void SetPatrulla(EntePatrulla* pPatrulla) { m_pPatrulla = pPatrulla; }
  EntePatrulla* GetPatrulla() const { return m_pPatrulla; }
  // The order's target has a unit neither dead nor dying nor arrested.
  bool TargetValido() const;
  // An aim, fire or arrest order at a unit neither dead nor dying nor marked of no interest.
  bool TieneTargetInteresante() const;
  // The transfer of a PASA_POR_TRANSFER order not yet done, else null.
  CBicho* TargetPasandoPorTransfer() const;
  bool HaTerminado() const { return (m_uFlags & (FL_CUMPLIDO | FL_FALLADO)) != 0; }
  static bool EsOrdenDeTiro(int32_t iTipo);
  static const char* NombreEstado(int32_t eEstado);

  const TOrdenPatrulla& GetOrden() const { return m_Orden; }
  int32_t GetEstado() const { return m_eEstado; }
  uint32_t GetFlags() const { return m_uFlags; }
  Vigilador& GetVigilador() { return m_Vigilador; }
  const Vigilador& GetVigilador() const { return m_Vigilador; }
  GestorMovimiento& GetGestorMovimiento() { return m_GestorMovimiento; }
  const GestorMovimiento& GetGestorMovimiento() const { return m_GestorMovimiento; }
  const GestorDisparador& GetDisparador() const { return m_Disparador; }
  const CMuerte& GetMuerte() const { return m_Muerte; }
  const CReproductorSecuencia& GetReproductor() const { return m_Reproductor; }
  const CIconoTemporal& GetIcono() const { return m_Icono; }
  const TTarget& GetTargetHeridor() const { return m_TargetHeridor; }
  CBicho* GetTargetContado() const { return m_pTargetContado; }
  CBicho* GetAcechador() const { return m_pAcechador; }
  uint32_t GetListasGuardadas() const { return m_uListasGuardadas; }
  // The history ring, from the oldest line to the newest.
  std::string TextoHistorial() const;

 private:
  // ---- Orders (Patrullero.cpp) ----
  void SalDeEstado();
  void Manda();
  // Ends a walk steered by the handling-point user before another walk starts.
  void AcabaPuntoManejo();
  bool MandaMovimiento();
  bool MandaTiro();
  bool MandaResto();
  void Entra(int32_t eEstado);
  void PasaA(int32_t eEstado);
  void EntraTiro(int32_t eEstado);
  void Corredor();
  float Velocidad() const;
  void NoApartable();
  void ApartableSiSale();
  void CuentaTarget();
  void VigilaTarget();
  void Patada();
  void Coge();
  // Where to run at the target: its predicted position, its unit's, its own, or a soldier's.
  TDescriptorPos PosTargetParaIr(bool bAvisa) const;
  void CorreATarget();
  void InformaTargetPerdido();
  // ---- The tick (PatrulleroRun.cpp) ----
  void PrimerRun();
  void RunSubobjetos();
  void PasaPercepciones();
  bool RunHerido();
  bool RunAtropello();
  void RunEstado();
  void RunApuntando();
  void RunDisparando();
  void RunDeteniendo();
  void RunSecuencias();
  bool MovimientoAcabado(bool bMarcaFallo);
  bool VeoTarget() const;
  bool VigiladorLibre() const;
  bool DisparadorOcioso() const;
  // ---- Messages (PatrulleroMensajes.cpp) ----
  void Impacto(const TMensajeImpacto* pMensaje);
  void Atropello(const TVector3* pEscape);
  void DimeLoQueHaces(TRespuestaQueHaces& r) const;
  void SueltaBomba(CBicho* pObjeto);
  int32_t PonUniforme();
  void ApuntaHistorial();
  std::string TextoTarget(bool bConClase) const;
  bool GrabaCargaOrden(bool bGraba, CStreamGrabacarga* pStream);
  bool GrabaCargaBloque(bool bGraba, CStreamGrabacarga* pStream);

  EntePatrulla* m_pPatrulla = nullptr;
  CBicho* m_pAcechador = nullptr;
  CBicho* m_pTargetContado = nullptr;
  CBicho* m_pChoqueTarget = nullptr;
  TOrdenPatrulla m_Orden;
  TTarget m_TargetHeridor;
  GestorDisparador m_Disparador;
  CMuerte m_Muerte;
  GestorMovimiento m_GestorMovimiento;
  CReproductorSecuencia m_Reproductor;
  Vigilador m_Vigilador;
  CIconoTemporal m_Icono;
  PosTargetIntuida m_PosIntuida;
  // The saved block.
  int32_t m_eEstado = Nulo;
  uint32_t m_uFlags = 0;
  char m_aszHistorial[NUM_HISTORIAL][TAM_HISTORIAL] = {};
  uint32_t m_uIndHistorial = 0;
  uint32_t m_uListasGuardadas = 0;
};
