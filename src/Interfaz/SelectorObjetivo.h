#pragma once
// The pad's target picker: with a weapon or an item that aims, the pad steps through the units in
// reach sorted by their angle from the ally's facing, or (a shot with none there, or a stick
// pushed) moves a free pointer over the view; releasing the confirm button gives the element's
// order on the unit under it, or on the floor point. One per pad-driven interface.
#include <cstdint>
#include <vector>

class CBicho;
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
  struct TCandidato {
    CBicho* pBicho = nullptr;
    uint32_t aAngulo = 0;  // from the ally's facing to it
  };

  explicit CSelectorObjetivo(CInterfazConsolas& dueno) : m_Dueno(dueno) {}
  // False when the picker gives up at once (a hand weapon with nothing in reach).
  bool Abre(int32_t iElemento, CBicho* pBicho);
  void Run();
  void EvPad(const TEventoInput& e);
  void Cierra();

  int32_t GetEstado() const { return m_iEstado; }
  CBicho* GetObjetivo() const { return m_pObjetivo; }
  const std::vector<TCandidato>& GetCandidatos() const { return m_Candidatos; }
  float GetPunteroX() const { return m_fX; }
  float GetPunteroY() const { return m_fY; }
  int32_t GetGrafico() const { return m_iGrafico; }
  // Reach of the candidates' search by the element's kind.
  static float Alcance(int32_t iTipo);

 private:
  void Candidatos();
  void Cercano();
  void Muestra();
  bool Acepta(CBicho* b) const;
  // The unit under the pointer that the element may take, else null; the floor point's validity.
  CBicho* BajoPuntero(bool& bSueloValido);
  void Confirma();

  CInterfazConsolas& m_Dueno;
  CBicho* m_pBicho = nullptr;
  int32_t m_iElemento = 0;
  int32_t m_iEstado = ELIGIENDO;
  std::vector<TCandidato> m_Candidatos;
  CBicho* m_pObjetivo = nullptr;
  float m_fX = 0.0f, m_fY = 0.0f;
  int32_t m_iGrafico = GRAFICO_NO_VALIDO;
};
