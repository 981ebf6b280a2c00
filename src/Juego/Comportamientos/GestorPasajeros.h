#pragma once
// The carriers' passenger parts. CGestorPasajeros (lifts, mounts, seats) plays the entry and exit
// sequences of the units its carrier's cabin lets in and out, tick by tick, and keeps the seated
// occupants on the carrier as it moves. CGestorEscondidos (hiding places) holds hidden units out
// of the world's lists and puts them back when they come out. Main thread, inside the world tick.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"
#include "Utils/ServiciosGrabacarga.h"

class CBicho;
class CCampoGrabacarga;
class CMsb;
class CSector;
class CStreamGrabacarga;
class DebugTraceList;
struct TMensajePasajeroEntrado;
struct TMensajePasajeroSalido;

// A seated passenger shown on its seat plays the seat's sequence; one already playing it (an
// occupant seated again after a load, its animator restored as saved) plays on from its frame.
void PonSecuenciaSentado(CBicho* pBicho, int32_t iSecuencia);

class CGestorPasajeros {
 public:
  struct TEntrando {
    CBicho* pPortador;
    CBicho* pPasajero;
    int32_t iAsiento;
    int32_t iTicksHechos;
    int32_t iTicksRestantes;
    int32_t iIndiceEntrada;  // the passenger's physical state when it began to board
  };
  struct TSaliendo {
    CBicho* pPasajero;
    int32_t iAsiento;
    TVector3 vSalida;
    uint32_t aSalida;
    int32_t iTicksHechos;
    int32_t iTicksRestantes;
  };

  // 1 when the carrier's GESTOR_PASAJEROS node is absent (its contents are not read).
  int32_t Init(const CMsb* pNodo);
  // 1 for a null or uninitialised unit or one without cabin.
  int32_t Liga(CBicho* pBicho);
  void Desliga() { m_pDueno = nullptr; }
  // MSG_PASAJERO_RECIENENTRADO (and its post-load and post-init forms): 0, or 1 when refused.
  int32_t PasajeroEntra(const TMensajePasajeroEntrado* pAviso);
  // MSG_PASAJERO_RECIENSALIDO.
  void PasajeroSale(const TMensajePasajeroSalido* pAviso);
  void Run();
  bool NadieEnTransito() const { return m_Entrando.empty() && m_Saliendo.empty(); }
  void DebugInfo(DebugTraceList* pTraza) const;
  // 0, or 1 on a stream failure (a failed load keeps nothing and is left uninitialised).
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  // The two transit lists of a saved record (a count, then each record between "PASA" tags), shared
  // with the vehicles' passengers manager: 0, or 1 on a short or refused field.
  static int32_t GrabaCargaTransitos(CCampoGrabacarga& c, CStreamGrabacarga* pStream, std::vector<TEntrando>& entrando,
                                     std::vector<TSaliendo>& saliendo);

  const std::vector<TEntrando>& Entrando() const { return m_Entrando; }
  const std::vector<TSaliendo>& Saliendo() const { return m_Saliendo; }
  CBicho* GetDueno() const { return m_pDueno; }

 private:
  int32_t EntraYa(const TMensajePasajeroEntrado& aviso);
  int32_t EntraAnimado(const TMensajePasajeroEntrado& aviso);
  void TerminaEntrada(const TEntrando& e);
  void TerminaSalida(const TSaliendo& s);
  void SubeAlPortador(CBicho* pBicho) const;

  uint8_t m_bInicializado = 0;
  CBicho* m_pDueno = nullptr;
  std::vector<TEntrando> m_Entrando;
  std::vector<TSaliendo> m_Saliendo;
  uint8_t m_bHaCorrido = 0;
  bool m_bRecorriendo = false;  // the lists refuse insertions while they are walked
};

class CGestorEscondidos {
 public:
  struct TEscondido {
    CBicho* pBicho;
    uint16_t uListas;  // the world lists it was in when it went in
  };

  int32_t Init(CBicho* pDueno);
  void Desliga() { m_pDueno = nullptr; }
  // 1 when the unit is already hidden here.
  int32_t Esconde(CBicho* pBicho);
  // The unit back at the position and angle, in exactly the lists it was in; 1 when not here.
  int32_t Saca(CBicho* pBicho, const TDescriptorPos& pos, uint32_t aAngulo);
  const std::vector<TEscondido>& GetLista() const { return m_Lista; }
  void Vacia() { m_Lista.clear(); }
  // The hidden units' hiding place is set again after a load.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

 private:
  uint8_t m_bInicializado = 0;
  CBicho* m_pDueno = nullptr;
  std::vector<TEscondido> m_Lista;
};

// Where a unit comes out of the hiding place towards a world point: the first side of the hiding
// place's sector that the segment from its centre to the point crosses, on the neighbour sector
// that suits the unit, facing along the segment. False when there is none.
bool CalculaSalidaEsconditeHacia(TDescriptorPos* pPos, uint32_t* pAngulo, const CBicho* pEscondite,
                                 const CBicho* pBicho, const TVector2& vDestino);
// The same towards the screen point of a click in the active world viewer (false when that viewer
// shows another scenario).
bool CalculaSalidaEscondite(TDescriptorPos* pPos, uint32_t* pAngulo, const CBicho* pEscondite, const CBicho* pBicho,
                            const TVectorI2& vPantalla);
