#pragma once
// The pad's target picker: with a weapon or an item that aims, the pad steps through the units and
// dummies in reach that the active viewer shows, sorted by their angle from the ally's facing, or
// (a shot with none there, or a stick pushed) moves a free pointer over the view; releasing the
// confirm button gives the element's order on the unit or dummy under it, or on the floor point.
// One per pad-driven interface.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"
#include "Juego/Unidades/OrdenUsuario.h"

class CBicho;
class CDummy;
class CInterfazConsolas;
class VentanaVisorMundo;
struct TDatosActualesJoy;
struct TEventoInput;

class CSelectorObjetivo {
 public:
  enum TEstado : int32_t { ELIGIENDO = 0, OCULTO = 1, PUNTERO = 2 };
  // The pointer's graphics: something valid under it, nothing.
  static constexpr int32_t GRAFICO_VALIDO = 154, GRAFICO_NO_VALIDO = 155;
  // Pixels per stick unit and frame; the pointer's start in front of the ally.
  static constexpr float PASO_PUNTERO = 0.15625f, DISTANCIA_PUNTERO = 70.0f;
  // A dummy without a height of its own is seen by a point this far above its feet.
  static constexpr float ALTURA_CABEZA_DUMMY = 50.0f;
  // A unit or a dummy (one of the two).
  struct TBlanco {
    CBicho* pBicho = nullptr;
    CDummy* pDummy = nullptr;
    bool operator==(const TBlanco&) const = default;
    bool Vacio() const { return !pBicho && !pDummy; }
  };
  struct TCandidato {
    TBlanco blanco;
    uint32_t aAngulo = 0;  // from the ally's facing to it
  };

  explicit CSelectorObjetivo(CInterfazConsolas& dueno) : m_Dueno(dueno) {}
  // False when the picker gives up at once (a hand weapon with nothing in reach).
  bool Abre(int32_t iElemento, CBicho* pBicho);
  void Run();
  void EvPad(const TEventoInput& e);
  void Cierra();
  // What confirming now gives (V_NULO: nothing).
  TOrdenUsuario OrdenConfirmada();

  int32_t GetEstado() const { return m_iEstado; }
  CBicho* GetObjetivo() const { return m_Objetivo.pBicho; }
  CDummy* GetDummyObjetivo() const { return m_Objetivo.pDummy; }
  const std::vector<TCandidato>& GetCandidatos() const { return m_Candidatos; }
  float GetPunteroX() const { return m_fX; }
  float GetPunteroY() const { return m_fY; }
  int32_t GetGrafico() const { return m_iGrafico; }
  // Reach of the candidates' search by the element's kind.
  static float Alcance(int32_t iTipo);
  // The point by which the viewer must show a dummy: its head.
  static TVector3 PuntoVisible(const CDummy& d);

 private:
  void Candidatos();
  void Cercano();
  void Muestra();
  bool Acepta(CBicho* b) const;
  bool Acepta(CDummy* d) const;
  bool EnVista(const TVector3& p) const;
  // What the element may take under the pointer, else empty; the floor point's validity.
  TBlanco BajoPuntero(bool& bSueloValido);
  void Confirma();

  CInterfazConsolas& m_Dueno;
  CBicho* m_pBicho = nullptr;
  int32_t m_iElemento = 0;
  int32_t m_iEstado = ELIGIENDO;
  std::vector<TCandidato> m_Candidatos;
  TBlanco m_Objetivo;
  float m_fX = 0.0f, m_fY = 0.0f;
  int32_t m_iGrafico = GRAFICO_NO_VALIDO;
};
