#pragma once
// The motor of every walking unit. Orders come through the Motor interface; each is carried out
// as a sequence of internal states (MotorPeatonEstados.h) whose tick moves the unit one step per
// program tick, and reported through the order status. Every move is first computed as a
// candidate (m_ptActual), tested against the sectors and the units' volumes and then committed.
// What the unit should look like goes into the animation request, applied once per tick.
// The code lives in one file per family of orders (MotorPeaton*.cpp).
#include <cstdint>
#include <vector>

#include "Juego/Peaton/MotorPeatonEstados.h"
#include "Juego/Peaton/PeticionAnimacion.h"
#include "Juego/Unidades/Motor.h"

class CCable;
class CSector;
struct TInfoVentana;
struct TInfoPoste;
class Fachada;
struct TInfoValla;

// A list of points (detours and corners): the first the order's point, the last the one walked
// to. Appending is refused while it is locked.
class CListaPuntos {
 public:
  int32_t Num() const { return int32_t(m_Puntos.size()); }
  bool EstaVacia() const { return m_Puntos.empty(); }
  const TVector3& Primero() const { return m_Puntos.front(); }
  const TVector3& Ultimo() const { return m_Puntos.back(); }
  const TVector3& operator[](int32_t i) const { return m_Puntos[size_t(i)]; }
  bool Anade(const TVector3& v);
  bool InsertaDelante(const TVector3& v);
  void QuitaUltimo() { m_Puntos.pop_back(); }
  void QuitaPrimero() { m_Puntos.erase(m_Puntos.begin()); }
  void Vacia() { m_Puntos.clear(); }
  int32_t m_iBloqueo = 0;

 private:
  std::vector<TVector3> m_Puntos;
};

// The pedestrian motor's own fields, with the values its reset gives them (InicializaCampos); the
// order is the saved record's.
struct TCamposPeaton {
  uint8_t m_uFlagsAutoTransfer = 0;
  uint8_t m_uTicksAutoTransfer = 0;
  CSector* m_pSectorAutoTransfer = nullptr;
  float m_fRadioVisual = 0;
  int32_t m_eEstadoInterno = STIN_SIN_HACER_NADA;
  int32_t m_eEstadoPausado = STIN_SIN_HACER_NADA;
  uint8_t m_bComienzaAgachado = 0;
  uint8_t m_bSigueEscalando = 0;
  CBicho* m_pEscala = nullptr;
  CBicho* m_pVentana = nullptr;
  CBicho* m_pPoste = nullptr;
  CBicho* m_pBichoNoEmpujadoPorMi = nullptr;
  CBicho* m_pBichoBloqueante = nullptr;
  CBicho* m_pAtropellador = nullptr;
  CBicho* m_pPuerta = nullptr;
  CCable* m_pCable = nullptr;
  CLadoSector* m_pLadoPared = nullptr;
  CLadoSector* m_pLadoPaso = nullptr;
  // From here to the value after the mode fields: the raw image of the saved record.
  int32_t m_iTramoPaso = -1;
  uint8_t m_bEncaramandose = 0, m_bSubiendo = 0, m_bInercias = 0, m_bApartable = 1, m_bPuedeApartarse = 1;
  uint8_t m_bPuedeApartarsePausa = 0;
  int32_t m_iNumExplosiones = 0;
  int32_t m_iSecMuerte = -1;
  int32_t m_iEstilo = 0;
  uint8_t m_byPostInit = 0;
  uint8_t m_bTieneAndarSigilo = 0, m_bTieneQuietoNadar = 0, m_bTieneNadarLento = 0;
  uint8_t m_bDerribandoPuerta = 0;
  uint8_t m_bGiroAnimado = 0;
  uint8_t m_bCaida = 0, m_bHastaCable = 0, m_bAgarrado = 0, m_bApostado = 0, m_bSalidaPorValla = 0;
  int32_t m_iContadorApartarse = 0;
  int32_t m_iNumEsperando = 0;
  int32_t m_iNumEmpujando = 0;
  int32_t m_ePFSect = PFSECT_ANDANDO;
  int32_t m_aiSecEsquina[4] = {0, 0, 0, 0};
  float m_fAlturaVolumen = 0;
  float m_fAlturaSalida = 0;
  float m_fZAnterior = 0;
  uint8_t m_bEnHabitaculo = 0, m_bPuedesBucear = 1, m_bCorriendo = 0, m_bPrimerNodoPath = 0, m_bLadoPared = 0;
  uint8_t m_bZambullida = 0, m_bHaTerminadoDePalmar = 0, m_bPalmando = 0, m_bFalloPendiente = 0;
  uint8_t m_bEmpujadoEsteTick = 0, m_bEmpujadoTickAnterior = 0, m_bDeLadoIzquierda = 0, m_bCurvaCorriendo = 0;
  uint8_t m_bAcercandose = 0, m_bFrenando = 0, m_bArranque = 0;
  uint8_t m_bSinEncarar = 0;
  uint8_t m_abReset[2] = {0, 0};
  uint8_t m_bEsquinaFlag = 0;
  TVector2 m_vDireccion = {0, 0};
  uint32_t m_aPasoEsquina = 0;
  TVector3 m_vPosEsquina = {0, 0, 0};
  // The 3D markers: turning, forward (m_bMovimiento3D), moved last tick, vertical, and this tick's
  // alternative-speed key.
  uint8_t m_ab3D[5] = {0, 0, 0, 0, 0};
  float m_fUmbralVel3D = 0;
  float m_fVelAlternativa = 0;
  uint8_t m_bControlTeclas = 0, m_bVelAlternativa = 0;
  uint8_t m_byMuerteAgua = 0;
  float m_fMuerteAgua = 0;
  uint32_t m_uCapacidades = 0;
  int32_t m_iReservado1 = 0;
  uint32_t m_iTicksEstado = 0;
  float m_fProgresoSalto = 0;
  int32_t m_aiSaltoAgua[2] = {0, 0};
  int32_t m_iTickMitad = 0, m_iTicksSalto = 0, m_iTicksSaltoPasados = 0;
  int32_t m_eModoEstadoFisico = FST_ANDANDO;
  int32_t m_iCarga = 0;
  uint8_t m_bSaltoValla = 0;
  float m_fZ0Salto = 0, m_fValorValla = 0, m_fBSalto = 0, m_fASalto = 0;
  uint8_t m_bHastaObjeto = 0, m_bHastaEscala = 0, m_bSaltoRapido = 0;
  uint8_t m_abReservado13[13] = {};
  float m_fVelSalto = 0;
  uint8_t m_bCableReverse = 0;
  TVector2 m_vImpulsoVuelo = {0, 0};
  int32_t m_iTicksVuelo = 0;
  int32_t m_iTicksFrenada = 0;
  int32_t m_eProxGiro = 0;
  int32_t m_eActividad = ACTIVIDAD_NINGUNA;
  int32_t m_eModoHorizontal = MH_NINGUNO, m_eModo3D = M3D_NINGUNO, m_eModoIninterrumpible = MI_NINGUNO;
  int32_t m_eModoEstatico = MEST_NINGUNO, m_eModoCambio = MC_NINGUNO;
  int32_t m_iReservado2 = 0;
  // End of the raw image.
  TPosicionMotor m_PuntoFrenada;
  TPoseMotor m_ptActual;
  uint32_t m_iAnguloDeseado = 0;
  uint32_t m_iAnguloValla = 0;
  uint32_t m_iVelAngularMax = 0;
  uint32_t m_iPasoGiro = 178956970;  // 15 degrees
  uint32_t m_iVelAngular = 0;
  uint32_t m_iAcelAngular = 0;
  uint32_t m_iVelGiro = 0;
  uint32_t m_iIncAcumulador = 0, m_iAcumulador = 0;
  TVector3 m_vPuntoEncarar = {0, 0, 0};
  TVector3 m_vDestino = {0, 0, 0};
  float m_fZDestino = 0;
  TVector3 m_vDestinoBusc = {0, 0, 0}, m_vSiguientePunto = {0, 0, 0};
  int32_t m_iCuentaReplanifica = 3;
  uint8_t m_bHaySiguientePunto = 0;
  TVector2 m_vVelocidad = {0, 0};
  float m_fVelZ = 0;
  float m_fVelMax = 0;
  float m_fVelDeseada = 0;
  float m_fAcel = 0;
  int32_t m_iNumImpulsos = 0;
  float m_fZInicio3D = 0, m_fDistInicio3D = 0;
  uint32_t m_iAcelAngularTeclas = 0;
  float m_fPitch = 0;
  TVector2 m_vImpulso = {0, 0};
  uint8_t m_bHundiendose = 0, m_bParedFlag = 0;
  int32_t m_aiPared[7] = {};
  uint8_t m_bLadoCruzado = 0;
  TPosicionMotor m_posSueltaCable;
  CSector* m_pSectorPared = nullptr;
  // The facade family, in its saved order. m_fRadioVisualFachada keeps the unit's own drawing
  // radius while it climbs at 12; the facade change turns round a pivot by a drawing and a movement
  // turn per frame (binary angles), accumulated from the start pose.
  float m_fRadioVisualFachada = 30.0f;
  TVector3 m_vDestinoParcial = {0, 0, 0};
  TVector3 m_vPuntoConexion = {0, 0, 0};
  uint32_t m_aGiroDibujoCambio = 0, m_aGiroMovimientoCambio = 0;
  TVector3 m_vPivoteCambio = {0, 0, 0};
  Fachada* m_pFachada = nullptr;
  TVector3 m_vDirFachada = {0, 0, 0};
  Fachada* m_pFachadaDestino = nullptr;
  // What stands at the top of the climb: 0 none, 1 a fence unit, 2 a drainpipe, 3 an open top.
  int32_t m_iTipoObjetivoFachada = 0;
  void* m_pObjetivoFachada = nullptr;
  uint8_t m_bElementoArriba = 0, m_bConexionLateral = 0, m_bFondo = 0, m_bSonidoCaida = 0;
  uint32_t m_aGiroDibujoAcumulado = 0, m_aGiroMovimientoAcumulado = 0;
  TVector3 m_vPosInicioCambio = {0, 0, 0};
  uint32_t m_aAnguloInicioCambio = 0;
  CSector* m_pSectorInicioCambio = nullptr;
  uint32_t m_uFramesCambio = 0;
  // The drop and the death fall from a facade: 1 take-off, 2 falling, 3 landing.
  int32_t m_iFaseCaida = 0, m_iFaseMuerte = 0;
  uint8_t m_bAterrizajeCaidaPedido = 0, m_bAterrizajeMuertePedido = 0, m_bEsquina = 0, m_byReservadoFachada = 0;
  CBicho* m_pOcupanteDestino = nullptr;
  CBicho* m_pPeatonEsquivado = nullptr;
  uint8_t m_bEsquivadoPorOtro = 0;
  float m_fMargenEsquiva = 12.0f;
  float m_fDesplEsquiva = 0.0f;
  CBicho* m_pPeatonEnContacto = nullptr;
  uint8_t m_bPadInput = 0, m_bPadVertical = 0, m_bPadPositivo = 0;
  uint8_t m_abReservado5[5] = {};
  uint8_t m_bPrimerGiroPad = 0, m_bAutoTransferPad = 0;
  uint8_t m_abReservado6[6] = {};
  // The pad's targets on a facade: up or down, and sideways, still current; the direction
  // (m_bPadPositivo) they were computed for.
  uint8_t m_bObjetivoVerticalPad = 0, m_bObjetivoLateralPad = 0, m_bDireccionObjetivoPad = 0;
  uint8_t m_byReservado1 = 0;
  int32_t m_aiReservadoFachada[6] = {};
  int32_t m_iTicksSonido = 75;

};

class MotorPeaton : public Motor, public TCamposPeaton {
 public:
  MotorPeaton();
  ~MotorPeaton() override;

  // ---- Frame (MotorPeaton.cpp) ----
  int32_t Init(CMsb* pNodo, CBicho* pBicho) override;
  void PostInit() override;
  void Termina() override;
  void Run() override;
  bool DebugInfo(DebugTraceList* pTraza) override;
  // The panel's body.
  std::string TextoDebugPeaton() const;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  // The reset of the motor's own fields (Init and before a load).
  void InicializaCampos();

  // ---- Orders: walking (MotorPeatonGoto.cpp) ----
  void SetVelocidadDeseada(float fVel) override { m_fVelDeseada = fVel; }
  void GotoVel(const TVector3& vDestino, float fVel, int32_t iFlags) override;
  void GotoBusc(const TVector3& vDestino, CLadoSector* pLado, float fVel, const TVector3* pSiguiente,
                uint32_t uFlags) override;
  void Para() override;
  void Autotransfer() override;
  // The side-stepping go-to: sideways to the point, facing kept.
  void GotoVelSimple(const TVector3& vDestino, float fVel) override;
  void ParaEnSeco() override;
  // ---- Avoidance (MotorPeatonEsquiva.cpp) ----
  void GotoVelEsq(const TVector3& vDestino, float fVel, int32_t iFlags) override;
  void GotoBuscEsq(const TVector3& vDestino, CLadoSector* pLado, float fVel, const TVector3* pSiguiente,
                   uint32_t uFlags, int32_t iTramo) override;
  // ---- Braking (MotorPeatonFrenada.cpp) ----
  void Frena() override;
  // The stop point of a run-out from the point given (moved in place).
  void CompensaInercia(TPosicionMotor* pPos) override;
  // ---- Turning (MotorPeatonGiro.cpp) ----
  void Gira(uint32_t aAngulo, int32_t iVelocidad) override;
  void Gira(uint32_t aAngulo) override { Gira(aAngulo, 0); }
  void GiraEnHabHastaEncararPunto(const TVector3& vPunto, intptr_t iVelocidad) override;
  void GiraEnHab(uint32_t aAngulo, intptr_t iVelocidad) override;
  bool EstaGirandoEnHab() const override {
    return m_eEstadoInterno == STIN_GIRANDO_EN_HAB_HASTA_ENCARAR_POS || m_eEstadoInterno == STIN_GIRANDO_EN_HAB;
  }
  uint32_t GetAcumulador() const override { return m_iAcumulador; }
  // The point form with a null point (the caller had none): history -1, -1, -1 and a failure.
  void GiraEnHabHastaEncararPunto(const TVector3* pPunto, intptr_t iVelocidad);
  void EmpiezaGiroEnHab(uint32_t aObjetivo, intptr_t iVelocidad, int32_t eEstado);
  // ---- Modes and postures (MotorPeatonModos.cpp) ----
  void AplicaParamsPostura(int32_t iFila) override;
  void RestauraParamsPostura() override;
  bool SetModoNadar(const TPosicionMotor* pPos, int32_t iEscenario) override;
  bool SetModoNadar() override;
  bool SetModoBucear(const TVector3& vPos, const TVector3& vVel, int32_t iEscenario) override;
  bool SetModoAndar() override;
  bool SetModoAndar(const TVector3& vPos, int32_t iEscenario) override;
  bool SetModoAgachado() override;
  bool SetModoAgachado(const TVector3& vPos, int32_t iEscenario) override;
  bool SetModoLlevandoAlgo(int32_t iCarga) override;
  bool SetModoEstadoFisico(uint32_t uEstado, CBicho* pVentana) override;
  bool SetModoEstadoFisicoInstantaneo(uint32_t uEstado, intptr_t) override;
  void ResetPitch() override;
  CSector* GetSectorValido(const TVector2& vPunto, int32_t iEscenario) const override;
  CSector* GetSectorValido(const TVector3& vPunto, int32_t iEscenario) const override;
  bool PuedeAndar() const override;
  bool PuedeAdoptarEstadoFisico(TEstadoFisico eEstado) const override;
  bool PuedeAdoptarEstadoFisicoEn(TEstadoFisico eEstado, intptr_t, CSector* pSector) const override;
  // ---- Pad (MotorPeatonPad.cpp) ----
  void AvanzaSegunPad(uint32_t aDireccion, float fVel, bool bCorrer) override;
  // ---- Pause, placing, letting go and key control (MotorPeatonPausa.cpp) ----
  void Pausa() override;
  void ReanudaOrdenAnterior() override;
  bool Transfer(CSector* pSector, const TVector3& vDestino, uint32_t aAngulo, bool bComprobar, int32_t) override;
  bool Teleport(CSector* pSector, const TVector3& vDestino, uint32_t aAngulo, bool bComprobar) override;
  void Descuelgate() override;
  using Motor::EmpiezaControlPorTeclado;
  bool EmpiezaControlPorTeclado(uint32_t aGiro, float fVel, float fVelAlternativa, float, intptr_t) override;
  bool TerminaControlPorTeclado() override;
  void TeclaAdelante() override;
  void TeclaIzquierda() override;
  void TeclaDerecha() override;
  void TeclaArriba() override;
  void TeclaAbajo() override;
  // ---- Diving (MotorPeatonBuceo.cpp) ----
  void Goto3D(const TVector3& vDestino, float fVel, intptr_t iFlags) override;
  // The slot's form: the side's pointer and the speed's float bits.
  void GotoBusc3D(const TVector3& vDestino, intptr_t iLado, intptr_t iVel, intptr_t iFlags) override;
  void GotoBusc3D(const TVector3& vDestino, CLadoSector* pLado, float fVel, uint32_t uFlags);
  // ---- Water (MotorPeatonAgua.cpp) ----
  void TirateAgua(const TVector3& vPos, CSector* pSector, int32_t aAngulo) override;
  void Zambullete(const TVector3& vPos, CSector* pSector, uint32_t aAngulo) override;
  // ---- Ladders and walls (MotorPeatonEscala.cpp) ----
  // The ladder's record; the ladder unit is the world's unit that publishes it.
  void EscalaEscala(TInfoEscala* pInfo, int32_t iSigue) override;
  void EscalaPared(CLadoSector* pLado) override;
  // The slot's word is the access unit.
  void EscalaDesdeAcceso(intptr_t iAcceso) override;
  void Sube() override;
  void Baja() override;
  void DejaDeEscalar() override;
  void SubeParaAsomarte() override;
  // ---- Corners and walls (MotorPeatonEsquina.cpp) ----
  void ApostateEnEsquina(CLadoSector* pLado, intptr_t iGiroPositivo, intptr_t iSecAsomarse, intptr_t iSecEsconderse,
                         intptr_t iSecAsomado, intptr_t iSecApostado) override;
  void AsomateEsquina() override;
  void EscondeteEsquina() override;
  void DesapostateDeEsquina() override;
  void PegatePared(CLadoSector* pLado) override;
  void DespegatePared() override;
  void GotoPegadoPared(const TVector3& vDestino) override;
  // ---- Window jumps (MotorPeatonVentana.cpp) ----
  void SaltaTransfer(CBicho* pVentana) override;
  void CuelatePorVentana(CBicho* pVentana) override;
  void SaltaTransferHastaCanalon(CBicho* pVentana) override;
  void SaltaPorTransferImpulsado(CBicho* pVentana) override;
  void SaltaTransferHastaCable(CBicho* pVentana) override;
  void SaltaPorTransferHastaEscala(CBicho* pVentana) override;
  void SaltaTransferDesdeCable(intptr_t iVentana) override;
  void CuelatePorVentanaDesdeCable(CBicho* pVentana) override;
  // ---- Poles (MotorPeatonPoste.cpp) ----
  void TrepaPorPoste(CBicho* pPoste, int32_t iHastaCable) override;
  void SubePoste(int32_t iHastaCable) override;
  void BajaPoste() override;
  void SueltaPoste() override;
  void ApostateEnPoste() override;
  void DesapostateDePoste() override;
  // ---- Cables (MotorPeatonCable.cpp) ----
  void PasaCable(CCable* pCable) override;
  // The slots' word is the access unit's address.
  void PasaCablePorAcceso(intptr_t iAcceso) override;
  void TrepaHastaCable(intptr_t iAcceso) override;
  // The slots' word is the point's address.
  void GotoCable(intptr_t iPunto) override;
  void GotoPosCable(intptr_t iPunto) override;
  void GotoCable(const TVector3& vPunto);
  void GotoPosCable(const TVector3& vPunto);
  void CogePosteDesdeCable(CBicho* pPoste) override;
  void SueltaCable(bool bPuedesBucear) override;
  // Hanging from a cable over walkable ground.
  bool PuedeSoltarCable() const override;
  // ---- Drainpipes (MotorPeatonCanalon.cpp) ----
  void SueltaCanalon() override;
  // Hanging from a drainpipe over ground the unit may let go over.
  bool PuedeSoltarCanalon() const override;
  // ---- Facades (MotorPeatonFachada.cpp, MotorPeatonFachadaSalida.cpp) ----
  void PegateAFachada(Fachada* pFachada) override;
  void PegateAFachadaPorArriba(Fachada* pFachada) override;
  void CuelatePorVentanaHastaFachada(CBicho* pVentana) override;
  // The slot's word is the fence unit.
  void SaltaVallaHastaFachada(intptr_t iValla) override;
  void GotoFachada(const TVector3& vDestino) override;
  void GotoBuscadorFachada(const TVector3& vDestino, Fachada* pFachada, const TVector3* pConexion) override;
  void EscalaHaciaArriba() override;
  void EscalaHaciaAbajo() override;
  // Settle a running facade change: back on the facade it started from, or over on the new one.
  // Either way the unit then rests on its facade; the order status is left alone.
  void CancelaCambioDeFachada() override;
  void CompletaCambioDeFachada() override;
  void AvanzaEnFachadaSegunPad(bool bVertical, bool bPositivo) override;
  // 0 when the unit lets go and drops, 1 otherwise.
  int32_t DespegateDeFachada() override;
  void CuelatePorVentanaDesdeFachada(CBicho* pVentana) override;
  // The slots' words are the fence unit and the drainpipe.
  void EncaramateAVallaDesdeFachada(intptr_t iValla) override;
  void EncaramateACanalonDesdeFachada(intptr_t iCanalon) override;
  void SalDeFachadaPorArriba() override;
  Fachada* GetFachada() const { return m_pFachada; }
  // ---- Dying (MotorPeatonMuerte.cpp) ----
  void Muerete() override;
  void Resucita() override;
  int32_t EmpujaCadaver(CBicho* pEmpujador, float fFuerza) override;
  void CadaverSoltado() override;

  // ---- Setters and queries ----
  void SetTipoAndar(uint32_t uEstilo) override;
  void SetApartable(bool b) override { m_bApartable = b ? 1 : 0; }
  void SetBichoNoEmpujadoPorMi(CBicho* p) override { m_pBichoNoEmpujadoPorMi = p; }
  using Motor::SetVelocidadGiro;
  void SetVelocidadGiro(uint32_t aPorTick) override { m_iPasoGiro = aPorTick; }
  float GetVelocidadActual() const override;
  const TVector2* GetVectorVelocidad() const override { return &m_vVelocidad; }
  // The avoidance disc.
  bool GetCirculoColision(float& fDistancia, float& fRadio) const override {
    fDistancia = m_fDesplEsquiva, fRadio = m_fMargenEsquiva;
    return true;
  }
  float GetVelocidadDeseada() const override { return m_fVelDeseada; }
  float GetVelMax() const override { return m_fVelMax; }
  float GetAcel() const override { return m_fAcel; }
  uint32_t GetAnguloDeseado() const override { return m_iAnguloDeseado; }
  uint32_t GetVelAngular() const override { return m_iVelAngular; }
  uint32_t GetVelocidadGiro() const override { return m_iPasoGiro; }
  CBicho* GetBichoNoEmpujadoPorMi() const override { return m_pBichoNoEmpujadoPorMi; }
  TInfoEscala* GetEscala() const override;
  int32_t EstaEncarado() const override;
  bool HaTerminadoDePalmar() const override { return m_bHaTerminadoDePalmar != 0; }
  bool EstaSuspendido() const override { return (FilaEstado(m_eEstadoInterno).uPropiedades & PROP_FUERA_DEL_SUELO) != 0; }
  bool EsApartable() const override { return m_bApartable != 0; }
  bool EstaCorriendo() const override;
  bool EstaNadandoRapido() const override;
  bool SeHunde() const override;
  bool TengoIniciativaMovimiento() const override;
  bool EstaPausado() const override { return m_eEstadoInterno == STIN_PAUSADO; }
  // Moving: any state but doing nothing, dead, at the point, paused or failed.
  bool EstaEnMarcha() const override {
    switch (m_eEstadoInterno) {
      case STIN_SIN_HACER_NADA: case STIN_MUERTO: case STIN_PUNTOALCANZADO: case STIN_PAUSADO: case STIN_FALLADO:
        return false;
      default:
        return true;
    }
  }
  bool DebePausarseSiHerido() const override;
  CCable* GetCable() const override { return m_eActividad == ACTIVIDAD_PASANDO_CABLE ? m_pCable : nullptr; }
  bool MotorAceptaOrdenes() const override { return m_eActividad != ACTIVIDAD_ININTERRUMPIBLE; }
  bool GetMarcaHundimiento() const { return m_bHundiendose != 0; }
  int32_t GetSecuenciaMuerte() const { return m_iSecMuerte; }
  void TeclaVelocidad1() override { m_ab3D[4] = 1; }

  // ---- Candidates, collisions and pushes (MotorPeatonCandidato.cpp) ----
  void AplicaImpulso(const TImpulsoMotor* pImpulso) override;
  void AnulaImpulso() override { ReseteaEmpujes(); }
  bool ChocaCon(const TPoseMotor& pose, CBicho* pOtro, const TVector3& vPosOtro, uint32_t aAnguloOtro) override;
  bool ChocaConAlguien(const TPoseMotor& pose) override { return Colisiona(pose); }
  bool ChocaConBicho(const TPoseMotor& pose, CBicho* pOtro) override;
  bool EsPoseValida(const TPoseMotor* pPose) override;
  bool EstaEnSombra() const override;
  TPoseMotor* GetPose() override { return &m_ptActual; }
  // Whether the candidate lands in another unit's volume (lower collision type) or a fixed one;
  // the unit hit is left in m_pBichoBloqueante.
  bool Colisiona(const TPoseMotor& c);
  // ChocaCon's test on what every unit has (its collision type, volume and place).
  bool TocaUnidad(const TPoseMotor& c, const IBicho& otro, const TVector3& vPosOtro, uint32_t aAnguloOtro) const;
  bool SectorPermitido(const CSector* pSector) const;
  bool SectorDeTalla(const CSector* pSector) const;
  void SetPFSECT(int32_t ePFSect);
  void ReseteaEmpujes();
  void CandidatoPorPaso();
  void CandidatoPorDesplazamiento();
  void CandidatoDesdeImpulso();
  // Commits: the unit at a position (animator's scenario first); the candidate's position with its
  // displacement as velocity; its angle and turn.
  void ColocaEn(const TVector3& v, CSector* pSector);
  void AplicaCandidato();
  void AplicaAngulo();
  void PasoEmpujes();

  // ---- State machine (MotorPeatonEstados.cpp) ----
  void SetEstadoInterno(int32_t eEstado);
  void FallaOrden();
  void FallaOrdenODifiere();
  // Status CUMPLIDO and the history entry CUMPLIDA.
  void CumpleOrden();
  // The common prologue of the orders: false (nothing done) while dying; else the deferred
  // failure cleared and the history entry opened.
  bool Prologo(const char* szTexto);
  void EjecutaTickEstado();
  void PasaASinHacerNada();
  void PasaAPuntoAlcanzado();
  void PasaAApartandose();
  void PasaAEncarando(int32_t eEstado);

  // ---- Animation (MotorPeatonPoses.cpp) ----
  void PonSecuenciaLibre(int32_t iSecuencia, int32_t iTicks);
  void ParaSecuenciaLibre();
  void QuitaPoseGiro();
  void MarcaGiro(bool b);
  void PonPoseQuieto();
  void PonPoseQuietoAndando();
  void PonPoseQuieto3D();
  void PonPoseEstatica();
  void PonPoseAvance3D();
  void PonPoseDeLado();
  void PonPoseAvance();
  void PonPoseAndar();
  void PonPoseCorrer();
  void PonCodigoAndar();
  void PonCodigoCorrer();
  void PonPoseGiro(uint32_t aAngulo);
  void PonPoseArranque(uint32_t aAngulo);
  void PonPoseGiroEstatico(uint32_t aAngulo);
  // The resting pose of the activity (arrival, stops, run-outs).
  void PonPoseQuietoActividad();
  void ActualizaPose();
  void ActualizaInclinacion();
  // The stealth still code applies: a German sees the unit, and it creeps with ANDAR_SIGILO.
  bool CondicionSigilo() const;
  int32_t CodigoEstilo(int32_t iColumna) const;
  int32_t CodigoCarga(int32_t iColumna) const;

  // ---- Walking step (MotorPeatonGoto.cpp) ----
  void PasoDeGiro(uint32_t aLimite);
  void CalculaDesplazamiento();
  void CalculaDesplazamientoPorLado();
  void DesplazamientoHacia(bool bHastaLado);
  void TrazaCandidato(bool bHastaLado);
  void RecortaEnSalidaSector();
  void FrenaEnFila(TVector2& d) const;
  bool HaLlegado(float e);
  int32_t CalculaProxGiro(const TVector3* pPunto) const;
  bool EstaEnLado(float* pT) const;
  void CalculaCruceLado(float t);
  void AjustaCruceLado();
  float FraccionLibre(const TVector3& vDesde, const TVector2& d) const;
  bool InterrumpeActividad();
  void DecisionEncarar(bool bBusc, uint32_t uFlags);
  void Llega();
  void LlegaEnCandidato();
  bool EmpiezaGotoRecto(const char* szOrden, const TVector3& v, float fVel, uint32_t uFlags);
  void PasoGotoVel(bool bDesplaza);
  static bool TestSectorAndando(const CSector* pSector);

  // ---- Avoidance (MotorPeatonEsquiva.cpp) ----
  void ApuntaAlUltimo(const CListaPuntos& l, const TVector3& S);
  bool EsPeatonAEsquivar(CBicho* u);
  bool EsPeatonEnPaso(CBicho* u);
  bool EsAEsquivarEnMovimiento(CBicho* u);
  bool RetrocedeEsquiv(const TPoseMotor& guardado, int32_t eEncarando);
  bool EsquinaAlcanzada(float e);
  void BuscaOcupanteDestino(CSector* pSector);
  bool BuscaRodeoPeatones(CSector* pSector, const TVector3& s);
  void BuscaPasoLibre(CSector* pSector);
  bool ReplanificaRodeo();
  bool BuscaEsquinasEsquivables(CSector* pSector, const TVector3& s);
  bool ReplanificaEsquinas();
  void CalculaPasoApartarse();
  // ---- Braking (MotorPeatonFrenada.cpp) ----
  bool DecideFrenada(float e, int32_t n);
  void PasaAFrenando();
  void PasaAFrenandoFinGotoVel();
  void PasaAFrenandoNadando();
  // ---- Modes (MotorPeatonModos.cpp) ----
  void ComienzaCambioModo();
  void TerminaCambioModo();
  void CambiaPostura(int32_t eObjetivo, CBicho* pVentana);
  void EntraNadando(const TVector3& vPos, CSector* pSector);
  void EntraBuceando(const TVector3& vPos, CSector* pSector, uint32_t aAngulo, float fVelZ);
  void AplicaParams(float fAltura, float fVisual, bool bPlano);
  // Whether the state may be taken on that sector: the rule of a change (bCambio) or of being there.
  bool ReglaCambio(int32_t eEstado, const CSector* pSector, bool bCambio) const;
  bool ColocaConPostura(const TVector3& v, int32_t iEscenario, int32_t eEstado);
  // ---- Falls (MotorPeatonCaida.cpp) ----
  void PasaACayendo();
  void PasaACayendoAgua();
  void PasaAIncorporandoseCaida();
  void PonPosturaDeSuelo();
  void PasoCaida();
  void Aterriza(bool bOrilla);
  // A fall reaches water: swimming, or diving at once where an underwater scenario is linked.
  void EntraEnAgua(bool bPuedeBucear);
  // A unit thrown by a run-over or a blast takes off.
  void EmpiezaVuelo();
  // ---- Placing and key control (MotorPeatonPausa.cpp) ----
  TPoseMotor DestinoColocacion(CSector* pSector, const TVector3& vDestino, uint32_t aAngulo) const;
  bool DestinoUsable(const TPoseMotor& d);
  // Whether a unit placed at d would overlap another unit of its collision type (a walker).
  bool PisaPeaton(const TPoseMotor& d) const;
  void ColocacionBuceo(const TPoseMotor& d);
  void SueltaDeCable();
  void PasaAHundiendo();
  bool EmpiezaTecla();
  float& VelocidadTeclaElegida();
  void GiroTecla(bool bPositivo);
  // ---- Diving (MotorPeatonBuceo.cpp) ----
  void PasoInclinacion();
  void MarcaSuelo();
  bool HundeEnOrden();
  bool HundeEnTick();
  void CruzaLado3D(float t);
  void CalculaDesplazamiento3D();
  void PasoTeclas3D();
  void PasoVertical3D();
  float SueloDelante(uint32_t a) const;
  // ---- Water (MotorPeatonAgua.cpp) ----
  void EmpiezaZambullida();
  void EmergeZambullida();
  // ---- Ladders and walls (MotorPeatonEscala.cpp) ----
  TInfoEscala* InfoEscalaActual() const;
  bool CuentaAtras();
  float PosRelGenZ(int32_t iSecuencia) const;
  int32_t MarcaTiempo(int32_t iSecuencia) const;
  void SecuenciaEscalada(int32_t iSecuencia, bool bConSecuencia);
  void DecrementaCuentaDireccion();
  void QuitaOverridesDibujo();
  void TerminaEscalada(bool bCuenta);
  void EmpiezaEscalada(uint32_t aRumbo);
  void PreparaEscalada();
  void SubeAEscalada();
  void PasoEscalada();
  void CambiaEscenarioEscalada(const TVector3& v, CSector* pSector, uint32_t a, float fAtras);
  bool PuntoSalidaArriba(TPoseMotor* pPose) const;
  void FinEscaladaArriba();
  void AterrizaTrasValla();
  void HistorialEscala(const char* szOrden);
  float SueloEnDestino() const;
  bool InterrumpeEscalada();
  void CaidaHerido(int32_t eEstado, int32_t iSecuencia);
  void MuereEscalando();
  void SubeDesdeAcceso();
  void PreparaSaltoValla();
  void BajaPorValla(TInfoEscala& e);
  void EscalaEscalaVentana(CBicho* pEscala, int32_t iSigue);
  void PreparaEscaladaVentana(const TInfoEscala& e);
  void EntraVentanaDesdeEscala();
  // ---- Corners and walls (MotorPeatonEsquina.cpp) ----
  uint32_t EspaldaALado(CLadoSector* l);
  void Apostado();
  void PegadoDetenido();
  TVector2 MovimientoPared() const;
  void PasoPared();
  void EmpiezaTransicionEsquina(int32_t eEstado, int32_t iSecuencia, TVector2 vTotal, bool bPositivo);
  // ---- Window jumps (MotorPeatonVentana.cpp) ----
  TInfoVentana* EmpiezaVentana(const char* szTexto, CBicho* pVentana);
  void EntraSaltoVentana(int32_t eEstado);
  void ColocaVentana(const TVector3& v, CSector* pSector, uint32_t aAngulo);
  void AterrizaVentana(bool bComprueba, bool bImpulso = false);
  bool DestinoSaltoHastaObjeto(const TInfoVentana& v, float fAtras);
  void ColocaEnSalida();
  // ---- Poles (MotorPeatonPoste.cpp) ----
  TInfoPoste* InfoPosteActual() const;
  void PonOclusorPoste(const TVector3& v, int32_t iRadio);
  void QuitaOclusorPoste();
  // The height of a unit hanging from m_pCable at the point (the point's z without a cable).
  float AlturaColgado(const TVector3& v) const;
  void PreparaPoste();
  void CogePoste(int32_t eEstado);
  void PasaAPosteDetenido();
  void EmpiezaTrepaPoste(int32_t iAvance);
  void MuereEnPoste();
  // ---- Cables (MotorPeatonCable.cpp) ----
  bool CableUsable() const;
  int32_t NodoDestinoCable() const;
  uint32_t RumboCable() const;
  CSector* SectorHacia(int32_t iNodo, float x, float y) const;
  void PuntoColgado();
  void PasoCable();
  bool SiguienteCable();
  bool BuscaAterrizaje(float fVelZ, TVector2* pPaso);
  void EmpiezaColgarse();
  void EmpiezaPasarCable(CCable* pCable);
  // ---- Cable accesses (MotorPeatonCableAcceso.cpp) ----
  bool VolumenCilindrico() const;
  void TickEncarandoTreparCable();
  void TickCogiendoPosteParaTrepar();
  void TickTrepandoCable();
  void PasaACableDetenido(int32_t eEstado, int32_t iQuieto);
  void SaltaDePosteACable(bool bInvierte);
  void TerminaGiroCable();
  void GiraEnCable(uint8_t bReverse, bool bAlFinal);
  void EmpiezaGotoCable(const TVector3& v, bool bAlFinal);
  bool LlegaEnCable(float ex, float ey) const;
  void ParaEnCable();
  void MuereEnCable();
  // ---- Drainpipes and the safe fall (MotorPeatonCanalon.cpp) ----
  // Hanging still from the drainpipe the caller attached the unit to.
  void PasaAPasandoCanalonDetenido();
  void PasoCaidaSegura();
  // ---- Dying (MotorPeatonMuerte.cpp) ----
  void MuereSegunActividad();
  void PasaAMuriendo();
  void PasaAMuerto();
  void PasaAMuriendoEnAgua();
  void DespegaVuelo();
  bool PasoVuelo(float f);
  void PasoHundimiento();
  void EfectoSalpicadura(const TVector3& vPos, CSector* pSector);

  // ---- Facades (MotorPeatonFachada.cpp, MotorPeatonFachadaSalida.cpp) ----
  // A facade state's free sequence, timed by its frame count and never less than one tick.
  void SecuenciaFachada(int32_t iSecuencia);
  bool HistorialFachada(const char* szOrden, const Fachada* pFachada);
  // One step of 0.81 a tick (the desired speed) towards the aim: false when the step target fails
  // its checks (the order failed). bAlcanzado: within 2 of the aim, or past it.
  bool PasoFachada(const TVector3& vObjetivo, bool& bAlcanzado);
  bool AlcanzadoFachada(const TVector3& vObjetivo) const;
  int32_t CodigoDireccionFachada(const TVector3& vHacia) const;
  void EntraEnFachada(Fachada* pFachada);
  void SaleDeFachada();
  void RadioEnFachada();
  void QuitaDibujoFachada();
  void QuietoEnFachada();
  void LimpiaObjetivosFachada();
  void EmpiezaEncaraFachada(int32_t eEstado, uint32_t aRumbo);
  bool EmpiezaAvanceFachada(const TVector3& vDestino, int32_t eEstado);
  void AvanceFachada(bool bBuscador);
  void CambiaDeFachada();
  void PasoCambioFachada();
  void TerminaCambioFachada();
  void DeshaceCambioFachada();
  // A change still running is completed, or reverted when more than half its frames are left.
  void ResuelveCambioFachada();
  bool InterrumpeFachada();
  void ObjetivoPadFachada();
  void LlegaArribaFachada();
  void LlegaAbajoFachada();
  CSector* SectorBajoFachada() const;
  bool Suelta(bool bConSonido);
  void TickCaidaFachada(bool bMuerte);
  void SalePorElementoFachada();
  void EmpiezaSalidaPorArriba(bool bValla);
  void AterrizaTrasSalidaFachada(float fDistancia);
  void MuereFachada();
  void TickQuietoFachada() {}
  void TickAvanzandoFachada() { AvanceFachada(false); }
  void TickAvanzandoFachadaBuscador() { AvanceFachada(true); }
  void TickCambiandoDeFachada();
  void TickPegandoseAFachada();
  void TickPegandoseAFachadaEncara();
  void TickPegandoseAFachadaPorArriba();
  void TickPegandoseAFachadaPorArribaEncara();
  void TickSaltandoVentanaPreFachada();
  void TickSaltandoVentanaFachada();
  void TickPasandoVallaHastaFachada();
  void TickPasandoVallaHastaFachadaEncara();
  void TickEscalandoFachadaArriba();
  void TickEscalandoFachadaAbajo();
  void TickFachadaPuntoAlcanzado();
  void TickPadAvanzandoFachada();
  void TickMuriendoEnFachada() { TickCaidaFachada(true); }
  void TickCayendoDeFachada() { TickCaidaFachada(false); }
  void TickColandoseVentanaDesdeFachada();
  void TickSaliendoDeFachada();
  void TickEscalandoCanalonDesdeFachada();
  // ---- Pad on a cable (MotorPeatonPad.cpp) ----
  void TickPadAvanzandoCable();
  void TickPadGirandoEnCable();

  // ---- Door sectors and breaking doors (MotorPeatonPuerta.cpp) ----
  // Out of a door sector into the neighbour given: 0.2 inside it from the nearest point of the
  // side they share, at its floor. It always fails, so that whatever the unit did stops.
  void SalteDeSectorPuerta(CSector* pDestino) override;
  // Turns to a closed door (or a sector door not open) and breaks through it to the door's
  // destination once it has fallen; m_iTicksSaltoPasados counts the ticks waited for the fall.
  void DerribaPuerta(CBicho* pPuerta) override;
  // The door saw the unit breaking it: the breaking sequence, once.
  void IniciaDerriboPuerta() override;
  void EmpiezaDerribo();
  void TerminaDerribo();
  void FallaDerribo();
  void TickEncarandoDerribarPuerta();
  void TickDerribandoPuerta();
  void TickDerribandoPuertaCruzadoUmbral();
  void TickDerribandoPuertaDeSector();

  // ---- Ledge climbs and fence vaults (MotorPeatonValla.cpp) ----
  void Encaramate(CLadoSector* pLado, const TVector3& vDestino, int32_t iNodoA, int32_t iNodoB) override;
  void SaltaValla(CBicho* pValla) override;
  void SaltaVallaBuscador(intptr_t iValla, intptr_t iInicio, intptr_t iFin) override;
  void ComienzaEncaramarse();
  void EmpiezaSalto(const TInfoValla& v, bool bIzq, const TVector3& m, bool bBuscador);
  void ComienzaSalto();
  void TickEncarandoEncaramarse();
  void TickEncaramandose();
  void TickEncarandoValla();
  void TickSaltandoValla();

  // ---- State ticks ----
  void TickNada() {}
  void TickPuntoAlcanzado();
  void TickAndandoDeLado();
  void TickEncarandoGotoVel();
  void TickEncarandoGotoBusc();
  void TickGotoVel();
  void TickGotoBusc();
  void TickFrenando();
  void TickFrenandoFinGotoVel();
  void TickEncarandoEsquiv();
  void TickGotoVelEsquiv();
  void TickGotoBuscEsquiv();
  void TickGirando();
  void TickGirandoEnHab();
  void TickCayendo();
  void TickCayendoAgua();
  void TickIncorporandoseCaida();
  void TickCambiandoModo();
  void TickApartandose();
  void TickEncarandoEscalar();
  void TickIncorporandoseEscalar();
  void TickDesencaramandoseEscalar();
  void TickEscalando();
  void TickEscalandoParaAsomarse();
  void TickDesincorporandoseEscalar();
  void TickFinEscaladaOtroEscenario();
  void TickEncaramandoseEscalar();
  void TickEncaramandoseEscalarValla();
  void TickEscalandoMuriendo();
  void TickEscalandoMuriendoCayendo();
  void TickEscalandoMuriendoCaido();
  void TickCayendoSafe();
  void TickColgandoseDeCanalon();
  void TickEncarandoAccesoEscala();
  void TickDesencaramandoseEscalarPorValla();
  void TickEscalarOtroEscenario();
  void TickEncarandoPoste();
  void TickCogiendoPoste();
  void TickTrepandoPoste();
  void TickSoltandoPoste();
  void TickPosteMuriendo();
  void TickPosteMuriendoCayendo();
  void TickEncarandoPasarCable();
  void TickColgandoseDeCable();
  void TickSaltandoDePosteACable();
  void TickGirandoEnCable();
  void TickPasandoCable();
  void TickGotoPosCable();
  void TickCogiendoPosteDesdeCable();
  void TickDetenidoCableAntesSalto();
  void TickSaltandoAguaDesdeCable();
  void TickCableMuriendo();
  void TickCableMuriendoCayendo();
  void TickEspaldando();
  void TickTransicionEsquina();
  void TickPegadoParedAndando();
  void TickSaltandoVentana();
  void TickSaltandoVentanaT2();
  void TickColandoseVentana();
  void TickColandoseVentanaT2();
  void TickColandoseVentanaDesdeEscala();
  void TickColandoseVentanaDesdeFachadaT2();
  void TickSaltandoVentanaCanalon();
  void TickSaltandoVentanaPreImpulsado();
  void TickSaltandoVentanaImpulsado();
  void TickSaltandoVentanaPreCable();
  void TickSaltandoVentanaPreEscala();
  void TickSaltandoVentanaEscala();
  void TickSaltandoVentanaCable();
  void TickSaltandoVentanaDesdeCable();
  void TickGoto3D();
  void TickGotoBusc3D();
  void TickControlTeclas3D();
  void TickHundiendo();
  void TickSaltandoAgua();
  void TickEncarandoZambullirse();
  void TickZambullendose();
  void TickMuriendo();
  void TickVolando();
  void TickMuriendoExplosAtropello();
  void TickMuriendoEnAgua();
  void TickPadAvanzando();
  void TickPadFrenando();
  bool MuevePad(TVector2 vDestino);

  // The rows of the style and carrying tables.
  static constexpr int32_t NUM_ESTILOS = 4, NUM_CARGAS = 6;
  // Bytes of the raw image (m_iTramoPaso through the value after the mode fields) in the saved record.
  static constexpr int32_t TAM_BLOQUE_CRUDO = 284;

  // Kept by the reset: the animation request and the two point lists.
  PeticionAnimacion m_peticion;
  CListaPuntos m_lEsquinas;
  CListaPuntos m_lRodeo;

  // The raw image: writes the fields from m_iTramoPaso to m_iReservado2 into 284 bytes as the
  // record keeps them (little-endian, padding zero), or reads them back.
  void BloqueCrudo(uint8_t* p, bool bEscribe);

 private:
  void ResetFachada();
  void ReiniciaCablePoste();
  void ResetVentana();
  bool GrabaCargaPropios(bool bGraba, CStreamGrabacarga* pStream);
  bool ValidaCargado() const;
  void SonidoAmbiente();
  void TickHabitaculo();
};
