#pragma once
// The motor of a unit (key MOTOR): the one channel through which the game moves units. A caller
// never needs to know which motor a unit has: an order a motor does not implement is ignored, a
// query it does not answer says false, zero or null. The operations keep their fixed order; the
// motor classes replace what makes sense for them.
// The base also keeps what every motor shares: order status and history, the flag word, the
// per-tick lists the world fills (impacts, contacts, run-overs, doors), key control, the debug
// panel and the saved common record.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Base/BloquesReservados.h"
#include "Base/Vectores.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/ContactosMotor.h"

class CBicho;
class CCable;
class CCampoGrabacarga;
class CLadoSector;
class CMsb;
class CSector;
class CStreamGrabacarga;
class CVolumenColision;
class DebugTraceList;
class Fachada;
struct TInfoEscala;

// A blast that reached the unit (or its dummy) during the tick.
struct TImpactoMotor {
  float fRadio = 0.0f;
  int32_t iPalabra = 0;
  TVector3 vCentro = {0, 0, 0};
  CSector* pSector = nullptr;
  CBicho* pCausante = nullptr;  // not saved
  int32_t iPalabra2 = 0;        // not saved
  uint8_t bPorDummy = 0;        // 1 when it reached the unit's dummy
};

// A vehicle or other non-pedestrian unit that ran into this unit during the tick.
struct TAtropelloMotor {
  CBicho* pBicho = nullptr;
  TVector3 vPos = {0, 0, 0};  // not filled when added
  uint8_t bPresente = 0;
};

// The state the collision hooks pass around.
struct TPoseMotor {
  uint32_t aAngulo = 0;
  uint32_t aVelAngular = 0;
  TVector3 vPos = {0, 0, 0};
  CSector* pSector = nullptr;
  int32_t iReservado = 0;
  TVector2 vVel = {0, 0};
};

// A push handed to AplicaImpulso.
struct TImpulsoMotor {
  CBicho* pOrigen = nullptr;
  TVector3 vPos = {0, 0, 0};
  TVector2 vImpulso = {0, 0};
};

// A position with its sector, changed in place by CompensaInercia.
struct TPosicionMotor {
  TVector3 vPos = {0, 0, 0};
  CSector* pSector = nullptr;
};

class Motor : public CContactosMotor, public ConBloquesReservados {
 public:
  enum TEstadoOrden : int32_t { SIN_HACER_NADA = 0, EJECUTANDO = 1, CUMPLIDO = 2, FALLADO = 3 };
  // Flag word bits the base itself sets.
  static constexpr uint32_t FL_ACTIVO = 0x01;
  static constexpr uint32_t FL_MUERTO = 0x02;
  static constexpr uint32_t FL_CONTROL_TECLADO = 0x10;
  static constexpr uint32_t FL_ATRAVIESA_ALAMBRADAS = 0x20;
  // FL_ZONA_AVISO (0x40) is the contact base's: the collision detector reads it.
  // Order-history entry states; 4 is an empty entry.
  enum TEstadoHistorial : int32_t { H_COMENZADA = 0, H_INTERRUMPIDA = 1, H_CUMPLIDA = 2, H_FALLADA = 3, H_VACIA = 4 };
  static constexpr int32_t NUM_HISTORIAL = 15;
  static constexpr int32_t TAM_TEXTO_HISTORIAL = 200;
  static constexpr int32_t SERIE_RESET = 69;

  Motor();
  virtual ~Motor();
  Motor(const Motor&) = delete;
  Motor& operator=(const Motor&) = delete;

  // Lifecycle and status.
  virtual int32_t Init(CMsb* pNodo, CBicho* pBicho);
  virtual int32_t Inicializa(CBicho*& pBicho);
  virtual void Termina();
  virtual void Run();
  virtual int32_t GetEstadoOrden() const { return m_eEstadoOrden; }
  // Busy with an order (a cabin refuses boarding meanwhile); false in the base.
  virtual bool EstaOcupado() const { return false; }
  // Running (a lift between floors); false in the base.
  virtual bool EstaEnMarcha() const { return false; }

  // Speed and going to points; destinations are world points.
  virtual void SetVelocidadDeseada(float /*fVel*/) {}
  virtual void GotoVel(const TVector3& /*vDestino*/, float /*fVel*/, int32_t /*iOpciones*/) {}
  // A leg of a path: to a point of the side through which the path leaves the unit's sector, and
  // on into the neighbour; the next point of the path (or null) and the go-to flag word.
  virtual void GotoBusc(const TVector3& /*vDestino*/, CLadoSector* /*pLado*/, float /*fVel*/,
                        const TVector3* /*pSiguiente*/, uint32_t /*uFlags*/) {}
  virtual void GotoVelocidad(const TVector3& /*vDestino*/, float /*fVel*/, intptr_t /*iIgnorado*/) {}
  virtual void GotoVelocidad(const TVector3& /*vDestino*/, float /*fVel*/) {}
  virtual void GotoVelEsq(const TVector3& /*vDestino*/, float /*fVel*/, int32_t /*iOpciones*/) {}
  // The same round the sector's avoidable volumes; the side's tramo to cross (-1: the whole side).
  virtual void GotoBuscEsq(const TVector3& /*vDestino*/, CLadoSector* /*pLado*/, float /*fVel*/,
                           const TVector3* /*pSiguiente*/, uint32_t /*uFlags*/, int32_t /*iTramo*/) {}
  virtual void Goto(const TVector3& /*vDestino*/) {}
  virtual void Goto(const TVector3& /*vDestino*/, float /*fVel*/) {}
  virtual void Goto3D(const TVector3& /*vDestino*/, float /*fVel*/, intptr_t /*iIgnorado*/) {}
  virtual void GotoBusc3D(const TVector3& /*vDestino*/, intptr_t /*i1*/, intptr_t /*i2*/, intptr_t /*i3*/) {}
  virtual void SetPosRailes(intptr_t /*iArista*/, float /*fParam*/, uint8_t /*bySentido*/) {}
  virtual void SetPosRailesAsoc(const TVector3& /*vPos*/, CSector* /*pSector*/, uint32_t /*aRumbo*/) {}
  virtual void GotoRailes(float /*fParamDestino*/, float /*fVel*/) {}
  virtual void GotoRailesBuscador(intptr_t /*iNodo*/, intptr_t /*iArista*/, float /*fVel*/) {}
  virtual void SalteDeSectorPuerta(CSector* /*pDestino*/) {}
  virtual void DerribaPuerta(CBicho* /*pPuerta*/) {}
  virtual void Para() {}
  virtual void Frena() {}

  // Pedestrian manoeuvres: only the pedestrian motor carries them out. Arguments the pedestrian
  // motor alone reads are plain words here.
  virtual void EscalaEscala(TInfoEscala* /*pEscala*/, int32_t /*i*/) {}
  virtual void EscalaPared(CLadoSector* /*pLado*/) {}
  virtual void EscalaDesdeAcceso(intptr_t /*iAcceso*/) {}
  virtual void Sube() {}
  virtual void Baja() {}
  virtual void DejaDeEscalar() {}
  virtual void SubeParaAsomarte() {}
  virtual void Encaramate(CLadoSector* /*pLado*/, const TVector3& /*vDestino*/, int32_t /*iNodoA*/,
                          int32_t /*iNodoB*/) {}
  virtual void PegateAFachada(Fachada* /*pFachada*/) {}
  // 1 in a motor that cannot climb.
  virtual int32_t DespegateDeFachada() { return 1; }
  virtual void GotoFachada(const TVector3& /*vDestino*/) {}
  // Towards a point on the current facade, then onto the next facade; round a corner when a
  // connection point (where the change ends) is given.
  virtual void GotoBuscadorFachada(const TVector3& /*vDestino*/, Fachada* /*pFachada*/,
                                   const TVector3* /*pConexion*/) {}
  virtual void EscalaHaciaArriba() {}
  virtual void EscalaHaciaAbajo() {}
  virtual void CuelatePorVentanaDesdeFachada(CBicho* /*pVentana*/) {}
  virtual void EncaramateAVallaDesdeFachada(intptr_t /*iValla*/) {}
  virtual void EncaramateACanalonDesdeFachada(intptr_t /*iCanalon*/) {}
  virtual void SalDeFachadaPorArriba() {}
  virtual void PegateAFachadaPorArriba(Fachada* /*pFachada*/) {}
  virtual void CuelatePorVentanaHastaFachada(CBicho* /*pVentana*/) {}
  virtual void CuelatePorVentanaDesdeCable(CBicho* /*pVentana*/) {}
  virtual void SaltaVallaHastaFachada(intptr_t /*iValla*/) {}
  virtual void CancelaCambioDeFachada() {}
  virtual void CompletaCambioDeFachada() {}
  virtual void Descuelgate() {}
  virtual void SaltaTransfer(CBicho* /*pTransfer*/) {}
  virtual void SaltaPorTransferImpulsado(CBicho* /*pTransfer*/) {}
  virtual void SaltaTransferHastaCanalon(CBicho* /*pTransfer*/) {}
  virtual void SaltaTransferHastaCable(CBicho* /*pTransfer*/) {}
  virtual void SaltaPorTransferHastaEscala(CBicho* /*pTransfer*/) {}
  virtual void SueltaCanalon() {}
  virtual void CuelatePorVentana(CBicho* /*pVentana*/) {}
  virtual void SaltaTransferDesdeCable(intptr_t /*i*/) {}
  virtual void CogePosteDesdeCable(CBicho* /*pPoste*/) {}
  // A closed door that finds the unit coming to break it down.
  virtual void IniciaDerriboPuerta() {}
  virtual void SaltaValla(intptr_t /*i*/) {}
  virtual void SaltaValla(CBicho* /*pValla*/) {}
  virtual void SaltaVallaBuscador(intptr_t /*i1*/, intptr_t /*i2*/, intptr_t /*i3*/) {}
  virtual void TirateAgua(const TVector3& /*vPos*/, CSector* /*pSector*/, int32_t /*i*/) {}
  virtual void Zambullete(const TVector3& /*vDestino*/, CSector* /*pSector*/, uint32_t /*u*/) {}
  virtual void PasaCablePorAcceso(intptr_t /*iAcceso*/) {}
  virtual void PasaCable(CCable* /*pCable*/) {}
  virtual void TrepaHastaCable(intptr_t /*i*/) {}
  virtual void GotoCable(intptr_t /*i*/) {}
  virtual void GotoPosCable(intptr_t /*i*/) {}
  virtual void SueltaCable(bool /*bPuedesBucear*/) {}
  virtual void GotoVelSimple(const TVector3& /*vDestino*/, float /*fVel*/) {}
  virtual void PegatePared(CLadoSector* /*pLado*/) {}
  virtual void DespegatePared() {}
  virtual void GotoPegadoPared(const TVector3& /*vDestino*/) {}
  virtual void TrepaPorPoste(CBicho* /*pPoste*/, int32_t /*i*/) {}
  virtual void SubePoste(int32_t /*i*/) {}
  virtual void BajaPoste() {}
  virtual void SueltaPoste() {}
  virtual void ApostateEnPoste() {}
  virtual void DesapostateDePoste() {}
  virtual void ApostateEnEsquina(CLadoSector* /*pLado*/, intptr_t /*i1*/, intptr_t /*i2*/, intptr_t /*i3*/,
                                 intptr_t /*i4*/, intptr_t /*i5*/) {}
  virtual void AsomateEsquina() {}
  virtual void EscondeteEsquina() {}
  virtual void DesapostateDeEsquina() {}

  // Transfers, modes and turning.
  virtual void GotoPuntoNum(int32_t /*iPunto*/) {}
  // Moves the unit to the sector, point and angle; true when moved.
  virtual bool Transfer(CSector* /*pSector*/, const TVector3& /*vDestino*/, uint32_t /*aAngulo*/, bool /*b*/,
                        int32_t /*i*/) {
    return false;
  }
  virtual bool Teleport(CSector* /*pSector*/, const TVector3& /*vDestino*/, uint32_t /*aAngulo*/, bool /*b*/) {
    return false;
  }
  virtual void Autotransfer() {}
  virtual void AjustaModoAEstadoFisico(TEstadoFisico /*eEstado*/) {}
  virtual void AjustaModoAEstadoFisicoActual() {}
  // Reshape the body to a posture row (0 to 14, 15 the zero record) without changing the physical
  // state, and back to the current state's row.
  virtual void AplicaParamsPostura(int32_t /*iFila*/) {}
  virtual void RestauraParamsPostura() {}
  virtual bool SetModoNadar(const TPosicionMotor* /*pPos*/, int32_t /*i*/) { return false; }
  virtual bool SetModoNadar() { return false; }
  virtual bool SetModoBucear(const TVector3& /*v1*/, const TVector3& /*v2*/, int32_t /*i*/) { return false; }
  virtual bool SetModoAndar() { return false; }
  virtual bool SetModoAndar(const TVector3& /*vDestino*/, int32_t /*iEscenario*/) { return false; }
  virtual bool SetModoAgachado() { return false; }
  virtual bool SetModoAgachado(const TVector3& /*vDestino*/, int32_t /*iEscenario*/) { return false; }
  virtual bool SetModoLlevandoAlgo(int32_t /*i*/) { return false; }
  virtual bool SetModoEstadoFisico(uint32_t /*uEstado*/, CBicho* /*pBicho*/) { return false; }
  virtual bool SetModoEstadoFisicoInstantaneo(uint32_t /*uEstado*/, intptr_t /*i*/) { return false; }
  virtual void SetTipoAndar(uint32_t /*uTipo*/) {}
  virtual void SetApartable(bool /*b*/) {}
  virtual void SetBichoNoEmpujadoPorMi(CBicho* /*pBicho*/) {}
  // A unit (or none) whose collisions with this one are skipped.
  virtual void SetBichoSinColision(CBicho* /*pBicho*/) {}
  // The turning speed for key and pad control, in degrees per tick (converted to a binary angle
  // through 64 bits, truncated: 90 gives 2^30) or as a binary angle.
  virtual void SetVelocidadGiro(float fGrados);
  virtual void SetVelocidadGiro(uint32_t /*aPorTick*/) {}
  // 1 slow, any other value fast.
  virtual void Gira(uint32_t /*aAngulo*/, int32_t /*iLento*/) {}
  virtual void Gira(uint32_t /*aAngulo*/) {}
  virtual void GiraEnHabHastaEncararPunto(const TVector3& /*vPunto*/, intptr_t /*i*/) {}
  virtual void GiraEnHab(uint32_t /*aAngulo*/, intptr_t /*i*/) {}
  virtual void Pausa() {}
  virtual void ReanudaOrdenAnterior() {}
  // True when key control started.
  virtual bool EmpiezaControlPorTeclado(uint32_t /*aGiro*/, float /*fVel*/, float /*fVel1*/, float /*fVel2*/,
                                        intptr_t /*i*/) {
    return false;
  }
  // The short form: no speed for the second speed key.
  virtual bool EmpiezaControlPorTeclado(float fVel, float fVel1, uint32_t aGiro) {
    return EmpiezaControlPorTeclado(aGiro, fVel, fVel1, 0.0f, 0);
  }
  // Clears the key-control bit; whether it was set.
  virtual bool TerminaControlPorTeclado();
  virtual void ParaEnSeco() {}
  virtual void Muerete() { m_uFlags |= FL_MUERTO; }
  virtual int32_t Empujate(CBicho* /*pEmpujador*/, float /*fFuerza*/) { return 0; }
  virtual int32_t EmpujaCadaver(CBicho* /*pEmpujador*/, float /*fFuerza*/) { return 0; }
  virtual void Resucita() {}
  virtual void Reservado1() {}
  virtual void AvanzaSegunPad(uint32_t /*aDireccion*/, float /*fVel*/, bool /*b*/) {}
  virtual void AvanzaEnFachadaSegunPad(bool /*b1*/, bool /*b2*/) {}
  // The drop order of a dying unit.
  virtual void CadaverSoltado() {}
  virtual void ResetPitch() {}

  // Queries.
  virtual float GetVelocidadActual() const { return 0.0f; }
  // The base answers one shared zero vector; callers only read it.
  virtual const TVector2* GetVectorVelocidad() const { return &s_vVelocidadNula; }
  virtual TVector2 GetVectorVelocidadDeseada() const { return {0.0f, 0.0f}; }
  virtual float GetVelocidadDeseada() const { return 0.0f; }
  virtual float GetVelMax() const { return 0.0f; }
  virtual float GetAcel() const { return 0.0f; }
  virtual uint32_t GetAnguloDeseado() const { return 0; }
  virtual uint32_t GetVelAngular() const { return 0; }
  virtual uint32_t GetVelocidadGiro() const { return 0; }
  virtual CBicho* GetBichoNoEmpujadoPorMi() const { return nullptr; }
  virtual float GetParamMovimiento() const { return 0.0f; }
  virtual void CompensaInercia(TPosicionMotor* /*pPos*/) {}
  virtual TInfoEscala* GetEscala() const { return nullptr; }
  virtual int32_t EstaEncarado() const { return 0; }
  virtual CSector* GetSectorValido(const TVector2& /*vPunto*/, int32_t /*iEscenario*/) const { return nullptr; }
  virtual bool Reservado2() const { return false; }
  virtual CSector* GetSectorValido(const TVector3& /*vPunto*/, int32_t /*iEscenario*/) const { return nullptr; }
  // The sector of a scenario where the unit may dive at a point (the 3-D valid-sector test), null
  // if none.
  CSector* GetSectorBuceo(const TVector3& vPunto, int32_t iEscenario) const { return GetSectorValido(vPunto, iEscenario); }
  // The sector of a scenario where the unit may swim at a point (the 2-D valid-sector test).
  CSector* GetSectorNado(const TVector3& vPunto, int32_t iEscenario) const {
    return GetSectorValido(TVector2{vPunto.x, vPunto.y}, iEscenario);
  }
  virtual bool PuedeAndar() const { return false; }
  virtual bool Reservado3() const { return false; }
  virtual bool Reservado4() const { return false; }
  virtual bool PuedeAdoptarEstadoFisico(TEstadoFisico /*eEstado*/) const { return false; }
  virtual bool PuedeAdoptarEstadoFisicoEn(TEstadoFisico /*eEstado*/, intptr_t /*i*/, CSector* /*pSector*/) const {
    return false;
  }
  virtual bool HaTerminadoDePalmar() const { return false; }
  virtual bool EstaSuspendido() const { return false; }
  virtual bool EsApartable() const { return false; }
  virtual bool EstaCorriendo() const { return false; }
  virtual bool EstaNadandoRapido() const { return false; }
  virtual bool SeHunde() const { return false; }
  virtual bool TengoIniciativaMovimiento() const { return false; }
  virtual bool PuedeSoltarCable() const { return false; }
  virtual bool PuedeSoltarCanalon() const { return false; }
  virtual bool EstaPausado() const { return false; }
  virtual bool DebePausarseSiHerido() const { return false; }
  virtual CCable* GetCable() const { return nullptr; }
  virtual bool EstaGirandoEnHab() const { return false; }
  virtual uint32_t GetAcumulador() const { return 0; }
  virtual bool MotorAceptaOrdenes() const { return true; }
  virtual bool Reservado5() const { return false; }
  // Signed speed along the heading (negative backwards).
  virtual float GetVelocidad() const { return 0.0f; }
  // Shots at this unit go straight at its position.
  virtual bool RequiereDisparoDirecto() const { return false; }
  // The motor's own state alarms the animals that watch it.
  virtual bool AlarmaAnimal() const { return false; }
  // The walker's collision circle: its centre's distance ahead of the unit along its heading and
  // its radius; false (nothing written) for a motor that has none.
  virtual bool GetCirculoColision(float& /*fDistancia*/, float& /*fRadio*/) const { return false; }

  // Services and collision hooks.
  virtual void AplicaImpulso(const TImpulsoMotor* /*pImpulso*/) {}
  virtual void PostInit() {}
  virtual bool DebugInfo(DebugTraceList* pTraza);
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  virtual bool ChocaCon(const TPoseMotor& /*pose*/, CBicho* /*pOtro*/, const TVector3& /*vPosOtro*/,
                        uint32_t /*aAnguloOtro*/) {
    return false;
  }
  // Whether the pose is blocked by the world's colliding units, pushing the movable ones clear
  // (at most once per movement serial); whether it collides with any of them.
  virtual bool ChocaYEmpuja(const TPoseMotor& pose);
  virtual bool ChocaConAlguien(const TPoseMotor& pose);
  virtual bool EstaEnSombra() const;
  virtual TPoseMotor* GetPose() { return nullptr; }
  virtual void SetOrientacion(const TPoseMotor* /*pPose*/) {}
  virtual void SetPosicion(const TPoseMotor* /*pPose*/) {}
  virtual bool CalculaSiguientePose(TPoseMotor* /*pPose*/) { return false; }
  virtual void AnulaImpulso() {}
  virtual bool ChocaConBicho(const TPoseMotor& /*pose*/, CBicho* /*pOtro*/) { return false; }
  // A motor answers true when its ChocaConBicho reports only units whose volume comes within the
  // two volumes' plan reach (AlcancePlano) of the pose, and answers other units without touching
  // any state: the walks then pass over the far ones without the call. A motor whose test is not
  // its volumes' overlap (or a point-inside test) keeps false.
  virtual bool ChocaSoloAlAlcance() const { return false; }
  virtual bool EsPoseValida(const TPoseMotor* /*pPose*/) { return false; }

  // Key control, called by AplicaTeclasControl once per tick while a key is held.
  virtual void TeclaAdelante() {}
  virtual void TeclaAtras() {}
  virtual void TeclaIzquierda() {}
  virtual void TeclaDerecha() {}
  virtual void TeclaArriba() {}
  virtual void TeclaAbajo() {}
  virtual void TeclaVelocidad1() {}
  virtual void TeclaVelocidad2() {}

  // Wall hooks.
  virtual bool EsLadoTransitable(CLadoSector* /*pLado*/) const { return false; }
  virtual bool EsPoseValidaVolumen(CVolumenColision* /*pVol*/, const TVector3& /*vPos*/, CSector* /*pSector*/,
                                   uint32_t /*aAngulo*/) const {
    return false;
  }

  // Wall correction of a pose its motor found invalid: slides the unit along the wall it ran
  // into, by the owner's collision-volume kind. True when the pose was turned into a valid one.
  bool CorrigeMovimiento(TPoseMotor* pPose);
  // The point corrections: with a sector rule and the step limits, and over the floor slope alone
  // (z kept). True when the pose (possibly moved back off the wall) can be taken.
  bool DeslizaPunto(TPoseMotor* pPose, bool (*fnSector)(const CSector*));
  bool DeslizaPuntoPorSuelo(TPoseMotor* pPose);

  // Turns a control byte into key calls: the two speed keys on their own bits, each pair of
  // opposite keys only when one of the two is held.
  void AplicaTeclasControl(uint8_t byControl);

  // Order history: open an entry for a new order (text cut to 199 characters; an unfinished
  // current entry becomes interrupted), and mark the current one completed or failed.
  void ComienzaOrdenHistorial(const char* szTexto);
  void CumpleOrdenHistorial();
  void FallaOrdenHistorial();
  // Sets the key-control bit and answers true; false (nothing changed) when it was already set.
  bool MarcaControlPorTeclado();
  // The clearing part of Inicializa, history and initialised flag untouched.
  void Reset();
  // Drops the owned warning zone and empties contacts, run-overs and doors.
  void Libera();
  // The run-over warning zones (keys ZONA_AVISO_ATROPELLO_*, ARISTAS_ESCAPE_*), owned while flag
  // bit 6 is set and published to the collision detector through the contact base: made from the
  // motor's node (none when it has no valid definition), or empty to be read from a saved record.
  bool CreaZonaAviso(const CMsb* pNodo, bool bVacia = false);
  void DestruyeZonaAviso();
  // What the world adds during its passes; contacts and run-overs only from units of the same or
  // a heavier collision kind than the owner's.
  void AnadeImpacto(const TImpactoMotor& impacto, bool bPorDummy);
  void AnadeContacto(CBicho* pOtro);
  void AnadeContactoAtropello(CBicho* pOtro);
  void AnadePuerta(CBicho* pPuerta);
  // The world's hooks, filling the same lists: a touching unit is a contact, a unit with the
  // detector's record a run-over contact, a blast an impact (radius, strength, centre, sector,
  // author, kind); a unit leaving the world leaves every list.
  void AnadeChoque(IBicho* pOtro) override;
  void AnadeChoqueRef(const TChoque* pChoque) override;
  void AnadeImpacto(const CExplosion* pExplosion, int32_t bPorDummy) override;
  void QuitaBicho(const IBicho* pBicho) override;
  // The status name the panel shows ("DESCONOCIDO" outside 0..3).
  static const char* NombreEstadoOrden(int32_t eEstado);
  // The panel's body, as DebugInfo adds it.
  std::string TextoDebug() const;

  // The movement serial: every vehicle-type motor counts it at the start of its step; a motor
  // pushes others at most once per value. Starts at 70 at mission start and after a load, so that
  // the 69 a reset gives never matches by chance.
  static uint32_t s_uSerieMovimiento;
  static void ReiniciaSerieMovimiento() { s_uSerieMovimiento = 70; }

  struct TEntradaHistorial {
    char szTexto[TAM_TEXTO_HISTORIAL];
    int32_t eEstado;
  };
  // The history's 15 entries live apart from the motor and only from their first write: until
  // then they read as zero entries (text and state), as a motor never started shows, sums and
  // saves them, without 3 KB to make and clear with every motor a load creates.
  class CHistorialOrdenes {
   public:
    const TEntradaHistorial& operator[](int32_t i) const { return m_pEntradas ? (*m_pEntradas)[size_t(i)] : s_Cero; }
    // The entries to write, made all zero on the first call.
    TEntradaHistorial* Escribe() {
      if (!m_pEntradas) m_pEntradas = std::make_unique<std::array<TEntradaHistorial, NUM_HISTORIAL>>();
      return m_pEntradas->data();
    }
    TEntradaHistorial& Escribe(int32_t i) { return Escribe()[i]; }
    bool Hecho() const { return m_pEntradas != nullptr; }

   private:
    std::unique_ptr<std::array<TEntradaHistorial, NUM_HISTORIAL>> m_pEntradas;
    static const TEntradaHistorial s_Cero;
  };

  bool m_bInicializado = false;
  int32_t m_eEstadoOrden = SIN_HACER_NADA;
  // m_iTipoMotor and m_uFlags are the contact base's, read by the world as they are.
  float m_fAlturaEscalon = 0.000001f;
  float m_fAlturaBajada = 0.000001f;
  CBicho* m_pBicho = nullptr;
  bool (*m_fnSectorValido)(const CSector*) = nullptr;  // the sectors the motor may use; null: any
  std::vector<TImpactoMotor> m_Impactos;
  CHistorialOrdenes m_Historial;
  int32_t m_iSiguienteHistorial = 0;
  int32_t m_iActualHistorial = 0;
  uint8_t m_bActualTerminada = 0;
  uint32_t m_uUltimaSerieEmpuje = SERIE_RESET;
  std::vector<CBicho*> m_Contactos;
  std::vector<TAtropelloMotor> m_Atropellos;
  std::vector<CBicho*> m_Puertas;

 private:
  void VaciaListas();
  bool GrabaCargaListas(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream);
  bool AdmiteContacto(const CBicho* pOtro) const;
  bool CorrigeCilindro(TPoseMotor& pose, float fRadio);
  bool CorrigePoligono(TPoseMotor& pose);
  static const TVector2 s_vVelocidadNula;
};
