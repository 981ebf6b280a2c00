#pragma once
// Traps a squad member sets: the bear trap put down like a decoy, the pit dug with the shovel, the
// trip-wire stretched between two points and an explosive loaded into a laid trip-wire. The pit
// and the trip-wire do not exist beforehand: the action writes the new unit's definition as MSB
// text, has it parsed and puts the unit into the world under a token of its own (the member's
// token, three digits of a per-action counter and "_T" or "_C").
#include <string>

#include "Base/Vectores.h"
#include "Juego/Manejables/AccionesSenuelo.h"
#include "Juego/Unidades/AcUsuario.h"
#include "Utils/ServiciosGrabacarga.h"

class CBicho;

// The token of the counter's trap made by that member: at most 26 characters of its token, the
// last three digits of the counter and the suffix.
std::string TokenTrampa(const char* szToken, int32_t iContador, char cSufijo);
// The definition texts of a pit at the point and of a trip-wire from the first point to the
// second, in the named scenario.
std::string TextoTrampaFoso(const char* szToken, const TVector3& v, const char* szEscenario);
std::string TextoTrampaCable(const char* szToken, const TVector3& vPrimero, const TVector3& vSegundo,
                             const char* szEscenario);
// The binary angle of the wire from the first point to the second, as a signed word.
int32_t AnguloTrampaCable(const TVector3& vPrimero, const TVector3& vSegundo);
// Makes the unit of that text: parsed, initialised, in the world and in its selection and
// collision lists. A token or scenario name the text cannot hold, a text that does not parse or a
// unit that does not initialise logs an ERR line and makes nothing (null).
CBicho* CreaTrampaDeTexto(const char* szToken, const char* szEscenario, const std::string& texto);

class AUExcavarTrampaFoso : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 75;
  static constexpr int32_t BIT_PALA = 43;
  enum TEstado : int32_t { INACTIVA = 0, YENDO = 1, GIRANDO = 2, LEVANTANDO = 3, EXCAVANDO = 4, FRENANDO = 5, NUM_ESTADOS };

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVA;
  uint8_t m_bExcavada = 0;
  TDescriptorPos m_PosFoso{};
  int32_t m_iContador = 0;

 private:
  bool EsValida() const;
  void Excava();
  void CreaFoso();
};

class AUTenderTrampaCable : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 76;
  static constexpr int32_t BIT_CABLE = 44;
  static constexpr uint32_t FLAG_PRIMER_PUNTO = 0x10;  // the info's main flags, while the first point is kept
  enum TEstado : int32_t { INACTIVA = 0, YENDO = 1, ENCARANDO = 2, ATANDO = 3, FRENANDO = 4, NUM_ESTADOS };
  enum TPunto : int32_t { PRIMER_PUNTO = 0, SEGUNDO_PUNTO = 1 };

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVA;
  int32_t m_iPunto = PRIMER_PUNTO;
  uint8_t m_bCreada = 0;
  int32_t m_iContador = 0;
  uint8_t m_bPrimerPunto = 0;
  uint8_t m_bCorrer = 0;
  TDescriptorPos m_Primero{};
  TDescriptorPos m_Segundo{};

 private:
  const TDescriptorPos& PuntoActual() const { return m_iPunto == SEGUNDO_PUNTO ? m_Segundo : m_Primero; }
  void Encara();
  void Ata();
  void Atando();
  void CreaCable();
};

// The decoy's walk and drop with the bear trap, which is set on the ground as it leaves the hand.
class AUPonerCepo : public AUPonerSenuelo {
 public:
  static constexpr int32_t TIPO = 74;
  static constexpr int32_t BIT_CEPO = 42;

  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;

 protected:
  int32_t VerboPoner() const override;
  int32_t TipoObjeto() const override;
  void SinObjeto() override;
  void TrasSoltar() override;
};

class AUAsociarBombaATrampa : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 77;
  enum TEstado : int32_t { INACTIVA = 0, YENDO = 1, GIRANDO = 2, PONIENDO = 3, FRENANDO = 4, NUM_ESTADOS };

  void Limpia() override;
  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  bool RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  int32_t GetTipo() const override { return TIPO; }
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVA;
  CBicho* m_pExplosivo = nullptr;
  CBicho* m_pTrampa = nullptr;
  uint8_t m_bCargada = 0;

 private:
  void LimpiaCampos();
  bool Cargable(const CBicho* pExplosivo, const CBicho* pTrampa) const;
  void Carga();
  int32_t Secuencia() const;
};
