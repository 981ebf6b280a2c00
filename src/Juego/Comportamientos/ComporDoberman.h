#pragma once
// The enemy's guard dog ("ComporDoberman"): it walks its patrol route; a squad member or a crowd
// ally in sight makes it bark, run at him and bite him at the throat; a lost victim sends it to
// where he was last seen to look around; dog food it sees or smells draws it to eat one bite and
// fall asleep drugged for a while. Any hit kills it for good. Main thread only.
#include <cstdint>
#include <memory>

#include "Juego/Unidades/Comportamiento.h"
#include "Utils/Aleatorio.h"
#include "Utils/ServiciosGrabacarga.h"

class CReproductorSecuencia;
class CSector;
class GestorMovimiento;
struct TInfoComidaPerro;

class ComporDoberman final : public CComportamiento {
 public:
  // Perceptions; a lower kind outranks a higher one. Only 0, 1 and 3 are ever produced.
  enum TEvento : int32_t {
    EV_VEO_ALIADO = 0, EV_VEO_PERRO, EV_OIGO_DISPARO, EV_SIENTO_COMIDA, EV_HUELO_ALIADO, EV_HUELO_PERRO, EV_NINGUNO
  };
  enum TEstado : int32_t {
    ST_INICIAL = 0, ST_SIGUIENDORUTA, ST_DESENTERRANDO, ST_YENDO_A_ALIADO, ST_YENDO_A_ULTIMA_POS,
    ST_MIRANDO_ALREDEDOR, ST_ATACANDO_ALIADO_AL_CUELLO, ST_YENDO_A_PERRO, ST_ATACANDO_PERRO_ALIADO,
    ST_LADRANDO_CONTRA_TELA_METALICA, ST_YENDO_A_SONIDO_DISPARO, ST_YENDO_A_COMIDA, ST_COMIENDO, ST_MUERTO,
    ST_ATONTADO, NUM_ESTADOS
  };
  struct TEventoPerro {
    int32_t iTipo = EV_NINGUNO;
    CBicho* pBicho = nullptr;
    TVector3 vPos{0.0f, 0.0f, 0.0f};
    CSector* pSector = nullptr;
  };
  static constexpr int32_t TAM_BLOQUE = 68;
  static constexpr int32_t TICKS_MORDISCO = 50;
  static constexpr int32_t IMPACTO_MORDISCO = 15;  // half the victim's maximum life
  // The sample's values, taken when the global parameters lack their entries.
  static constexpr int32_t TICKS_COMIENDO_DEFECTO = 60;
  static constexpr int32_t TICKS_NARCOTIZADO_DEFECTO = 200;

  ComporDoberman();
  ~ComporDoberman() override;
  void Desactiva() override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  static const char* NombreEstado(int32_t eEstado);
  static const char* NombreEvento(int32_t eEvento);
  // The kinds a state considers: an event is taken only when its kind lies below.
  static int32_t Umbral(int32_t eEstado);

  int32_t GetEstado() const { return m_eEstado; }
  int32_t GetTiempoEnEstado() const { return m_iTiempoEnEstado; }
  const TEventoPerro& GetEvento() const { return m_Evento; }
  CBicho* GetVictima() const { return m_pVictima; }
  CBicho* GetComida() const { return m_pComida; }
  GestorMovimiento* Gestor() const { return m_pGestor.get(); }
  const CAleatorio& Aleatorio() const { return m_Aleatorio; }

 private:
  void Libera();
  void Limpia();
  bool Percibe();
  void Compara(const TEventoPerro& candidato);
  float Distancia2(const TEventoPerro& e) const;
  bool Reacciona();  // true when a chase begins: the tick ends there
  void PasoEstado();
  void PasoLadrido();
  void CambiaA(int32_t eEstado);
  void Lanza(int32_t iSecuencia);
  bool Reproduciendo() const;
  int32_t EstadoGestor() const;
  static const TInfoComidaPerro* InfoComida(const CBicho* pComida);
  bool GrabaCargaFijos(bool bGraba, CStreamGrabacarga* pStream);
  bool GrabaCargaPropios(bool bGraba, CStreamGrabacarga* pStream);

  TEventoPerro m_Evento;
  int32_t m_eEstado = ST_INICIAL;
  int32_t m_iTiempoEnEstado = 0;
  int32_t m_iTiempoLadrido = 0;
  int32_t m_iTicksComiendo = 0;
  int32_t m_iTicksNarcotizado = 0;
  int32_t m_iPasoMirada = 0;
  float m_fVelAndar = 4.0f;
  float m_fVelCorrer = 8.0f;
  uint8_t m_bAliadoVisto = 0;
  int32_t m_iSecuenciaActual = -1;
  int32_t m_iReservado = 0;
  std::unique_ptr<CReproductorSecuencia> m_pReproductor;
  std::unique_ptr<GestorMovimiento> m_pGestor;
  CAleatorio m_Aleatorio;
  CBicho* m_pVictima = nullptr;
  CBicho* m_pComida = nullptr;
  TDescriptorPos m_UltimaPos = {{0.0f, 0.0f, 0.0f}, nullptr};
};
