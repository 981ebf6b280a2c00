#pragma once
// The component classes a unit owns that the later subsystems fill in. Each is the least the unit
// needs to own and release it: a default constructor and a virtual destructor, so that the unit
// destroys whatever derived class it was given. Their owners extend these classes in place.
#include <cstdint>
#include <vector>

#include "Base/Lista.h"
#include "Base/RefSegura.h"
#include "Juego/Unidades/Animador2d.h"        // sprite animator (key ANIMADOR naming "Animador2d")
#include "Juego/Unidades/Contenedor.h"        // container (key CONTENEDOR)
#include "Juego/Unidades/CuadriculaInv.h"     // inventory grid (key MICUADRICULA)
#include "Juego/Unidades/EstadosLogicos.h"    // logical-state manager (key GEL)
#include "Juego/Mundo/Movilidad.h"
#include "Juego/Unidades/Habitaculo.h"        // cabin (key HABITACULO)
#include "Juego/Unidades/ZonaSeleccion.h"  // selection zone (key ZONASELECCION)

class CBicho;


struct EventoSonido;
class CRastro;
class CStreamGrabacarga;
class DebugTraceList;

// Hearing (key OIDO): each tick the list of the sound events the owner hears now. It decides
// nothing; behaviours read the list. The events belong to the world's logical-sound manager.
class Oido {
 public:
  static constexpr uint32_t FL_ACTIVO = 1;

  Oido() = default;
  virtual ~Oido() { Desactiva(); }
  Oido(const Oido&) = delete;
  Oido& operator=(const Oido&) = delete;
  // Empties the heard list; not initialised.
  virtual void Desactiva();
  // Once per tick from the owner's run.
  virtual void Run();
  // The panel "OIDO: General".
  virtual bool DebugInfo(DebugTraceList* pTraza);
  // 0, or 1 when a reference or the stream fails (left not initialised, list empty).
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  // Binds the owner; inactive until Activa. Always 0.
  int32_t Init(CBicho* pBicho);
  // On at once; off is a request the next run applies.
  void Activa(bool bEncendido);
  bool EstaActivo() const { return (m_uFlags & FL_ACTIVO) != 0; }
  bool EstaInicializado() const { return m_bInicializado != 0; }
  CBicho* GetBicho() const { return m_pBicho; }
  // What the owner hears this tick.
  const CLista<EventoSonido*>& GetOidos() const { return m_lOidos; }

 protected:
  // Rebuilds the heard list from the world's active events.
  void Escucha();

  uint8_t m_bInicializado = 0;
  CBicho* m_pBicho = nullptr;
  CLista<EventoSonido*> m_lOidos{EOrigenNodos::Heap};
  uint32_t m_uFlags = 0;
  uint8_t m_bApagar = 0;
};

// Smell (key OLFATO): each active tick the world's trails within its radius. The trails belong to
// the world; the list holds safe references, so a trail removed while the smell is off reads null.
class Olfato {
 public:
  static constexpr uint32_t FL_ACTIVO = 1;
  static constexpr float RADIO_DEFECTO = 50.0f;

  Olfato() = default;
  virtual ~Olfato() { Desactiva(); }
  Olfato(const Olfato&) = delete;
  Olfato& operator=(const Olfato&) = delete;
  // Empties the smelled list; not initialised.
  virtual void Desactiva();
  virtual void Run();
  // The panel "OLFATO: General".
  virtual bool DebugInfo(DebugTraceList* pTraza);
  // 0, or 1 when the owner reference or the stream fails (left not initialised, list empty).
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  // Binds the owner and the radius; inactive until Activa. Always 0.
  int32_t Init(CBicho* pBicho, float fRadio);
  void Activa(bool bEncendido);
  bool EstaActivo() const { return (m_uFlags & FL_ACTIVO) != 0; }
  bool EstaInicializado() const { return m_bInicializado != 0; }
  float GetRadio() const { return m_fRadio; }
  // The trails found at the last active run; an entry is null once its trail is gone.
  int32_t GetNumOlidos() const;
  CRastro* GetOlido(int32_t i) const;

 protected:
  void Huele();
  void VaciaOlidos();

  uint8_t m_bInicializado = 0;
  uint32_t m_uFlags = 0;
  float m_fRadio = 0.0f;
  float m_fRadio2 = 0.0f;
  CBicho* m_pBicho = nullptr;
  std::vector<CRefSegura<CRastro>> m_vOlidos;
};


// A unit's use of vehicle cabins (key USAHAB): boarding a cabin's seat, leaving it by one of four
// exit kinds, and its saved record.
class CMsb;
class CStreamGrabacarga;
class DebugTraceList;
class CUsoHabitaculo {
 public:
  // Exit kinds: the physical state taken outside and the mobility that judges the place.
  struct TTipoSalida {
    int32_t iTipo;
    int32_t eEstado;
    int32_t iMovilidad;
  };
  static const TTipoSalida kTiposSalida[4];

  virtual ~CUsoHabitaculo() = default;
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  // The passenger record of the cabin the unit boarded, held until the unit leaves.
  virtual void SetPasajero(TPasajeroHabitaculo* pPasajero) { m_pPasajero = pPasajero; }
  TPasajeroHabitaculo* GetPasajero() const { return m_pPasajero; }
  virtual bool DebugInfo(DebugTraceList* pTraza);

  // Binds the owner; the node is not read. Never fails.
  int32_t Init(CBicho* pBicho, CMsb* pNodo);
  void Marca() { m_bMarcado = 1; }
  // Boards the vehicle's cabin; false (the owner back in its physical state) when not seated. The
  // second form is the one the world's set-up uses for units placed aboard.
  bool Entra(CBicho* pVehiculo);
  bool Entra(CBicho* pVehiculo, bool bColocado);
  // Leaves by an exit kind 0..3; false (nothing changed for a kind outside the table). The two
  // other forms are obsolete: they log their replacement and forward.
  bool Salir(int32_t iTipoSalida);
  bool Salir(TTipoMovilidad eMovilidad);
  bool Salir(TEstadoFisico eEstado, TTipoMovilidad eMovilidad);
  // The vehicle's behaviour calls these when the entry or exit sequence ended; the first answers
  // the passenger record (null when not seated).
  TPasajeroHabitaculo* TerminaDeEntrar();
  void TerminaDeSalir();
  // Registers the passenger again with its vehicle after the world's set-up and after a load.
  void PostInit();
  void PostCarga();
  // The vehicle the owner is aboard, if any.
  CBicho* Vehiculo() const;

  bool m_bInicializado = false;
  uint8_t m_bMarcado = 0;
  CBicho* m_pBicho = nullptr;
  TPasajeroHabitaculo* m_pPasajero = nullptr;  // the cabin's passenger record; not saved
  int32_t m_iMascaraListas = 0;
  uint8_t m_bConduciendo = 0;
  uint8_t m_bSalidaPendiente = 0;
  int32_t m_eEstadoSalida = 0;
  int32_t m_iMovilidadSalida = 0;
  int32_t m_iDentro = 0;

 private:
  enum TResultadoSalida { SALIDA_HECHA, SALIDA_NO_USADA, SALIDA_IMPOSIBLE };
  bool SalirCon(int32_t eEstado, int32_t iMovilidad);
  TResultadoSalida SalePorAnimacion(CBicho& veh, CHabitaculo& hab, TPasajeroHabitaculo* p);
  bool SalePorMetodo(CBicho& veh, CHabitaculo& hab, TPasajeroHabitaculo* p);
  bool LugarDeSalidaValido(const TVector3& v, CSector* pSector) const;
  bool SalidaPuntoManejo(CBicho& veh, TVector3* pv, uint32_t* paAngulo) const;
  bool BuscaSalida(CBicho& veh, TPasajeroHabitaculo* p, TVector3* pv, CSector** ppSector, uint32_t* paRumbo);
  bool CompletaSalida(CHabitaculo& hab, const TVector3* pv, CSector* pSector, uint32_t aRumbo);
  void Coloca(const TVector3* pv, CSector* pSector, uint32_t aRumbo);
  void Rearegistra(int32_t iMensajeVehiculo);
};

// The handling-point descriptor (key PUNTOMANEJO): how other units approach this one. Its kind
// (TIPO), the arrival angle of kind 3, the approach points with their seats of kinds 6 to 8 and the
// two stops of a lift (kind 9).
struct TEntradaManejo {
  TVector3 vPos{0, 0, 0};  // in the unit's own frame
  int32_t iAsiento = 0;
};

class CPuntoManejo {
 public:
  enum TTipo : int32_t {
    SOLIDO_SIMPLE = 1, SOLIDO_SIMPLE_ASEGURA_LLEGADA, SOLIDO_SIMPLE_ASEGURA_LLEGADA_CON_ANGULO, APROXIMACION_A_PELO,
    APROXIMACION, ZODIAC, PRECONFIGURADO, PRECONFIGURADO_HABITACULO, ASCENSOR, ESCALA_DESENROLLABLE, VENTANA
  };
  virtual ~CPuntoManejo() = default;
  // 0 on success, 1 when the record is null or lacks what its kind requires (then not
  // initialised). An unknown TIPO gives kind 0 and no error.
  int32_t Lee(const CMsb* pNodo);
  // The descriptor of the units made at run time: kind 2, no points, initialised.
  int32_t PorDefecto();
  void Libera();
  // Initialised byte; when set, kind, point count, the points' presence word, the points, then
  // angle and both stops. A refused load leaves the descriptor released; false then.
  bool GrabaCarga(bool bGraba, CStreamGrabacarga* pStream);
  int32_t NumPuntos() const { return int32_t(m_Puntos.size()); }

  uint8_t m_bInicializado = 0;
  int32_t m_iTipo = 0;
  std::vector<TEntradaManejo> m_Puntos;
  uint32_t m_aAngulo = 0;
  TVector3 m_vAbajo{0, 0, 0};
  TVector3 m_vArriba{0, 0, 0};
};

// The threat tally every initialised unit owns: how many units shoot at it, aim at it or hold it
// as their target, and whether it may be shot at at all. Each increment by an attacker is matched
// by its decrement; a count never goes below 0.
class CEncuesta {
 public:
  static constexpr uint32_t FL_DISPARABLE = 1;

  virtual ~CEncuesta() = default;
  int32_t Init();
  void SetBicho(CBicho* pBicho) { m_pBicho = pBicho; }
  void Limpia();
  bool EsDisparable() const { return (m_uFlags & FL_DISPARABLE) != 0; }
  void SetDisparable() { m_uFlags |= FL_DISPARABLE; }
  void SetNoDisparable() { m_uFlags &= ~FL_DISPARABLE; }
  bool TeEstanDisparando() const { return m_iDisparan != 0; }
  bool TeEstanApuntando() const { return m_iApuntan != 0; }
  // Whether some unit holds the owner as its target (cabins read it).
  virtual bool EresTargetDeAlguien() const { return m_iTargetDe != 0; }
  // The attacker is passed along and not used.
  void IncDisparan(CBicho* /*pAtacante*/) { ++m_iDisparan; }
  void IncApuntan(CBicho* /*pAtacante*/) { ++m_iApuntan; }
  void IncTargetDe(CBicho* /*pAtacante*/) { ++m_iTargetDe; }
  void DecDisparan(CBicho* /*pAtacante*/) { Baja(m_iDisparan); }
  void DecApuntan(CBicho* /*pAtacante*/) { Baja(m_iApuntan); }
  void DecTargetDe(CBicho* /*pAtacante*/) { Baja(m_iTargetDe); }
  void DebugInfo(DebugTraceList* pTraza) const;

  uint8_t m_bInicializado = 0;
  uint32_t m_uFlags = 0;
  CBicho* m_pBicho = nullptr;
  int32_t m_iDisparan = 0;
  int32_t m_iApuntan = 0;
  int32_t m_iTargetDe = 0;

 private:
  static void Baja(int32_t& i) {
    if (i > 0) --i;
  }
};

// A unit's footprint in an inventory grid (key BICHOENCUAD): width, height, object-class index.
struct TInfoCuadricula {
  int32_t iAncho = 0;
  int32_t iAlto = 0;
  int32_t iClase = 0;
};

// The last door or transfer unit passed and the last sector passed; at most one is set.
struct TUltimoPaso {
  CBicho* pTransfer = nullptr;
  const void* pSector = nullptr;
};
