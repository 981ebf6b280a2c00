#pragma once
// The hand-weapon actions: draw a carried weapon, turn to a unit, a dummy or a position, fire one
// shot through the behaviour's weapon handler, stay ready with the weapon drawn, and holster it.
// The action never animates or hits anything itself: the handler does; the action decides when to
// ask, turns the unit and keeps the target. One class, six weapons, told apart by a table row.
#include "Juego/Unidades/AcUsuario.h"
#include "Juego/Unidades/OrdenUsuario.h"

class CDummy;
class IGestorDisparadorAliado;

// What tells the six weapons apart.
struct TArmaMano {
  int32_t iTipo;  // the action's type id
  TVerbo eDesenfunda, eEnfunda, eABicho, eAPosicion, eADummy;
  int32_t iObjeto;     // the InfoEspecial type of the weapon item
  int32_t iTipoArma;   // the handler's weapon kind
  int32_t iBitOrden;   // the command bit set while the item is carried
  bool bNiegaDisparo;  // a refused shot answers NEGACION
  bool bArpon;         // fires under water; silent in water sectors
  const char* szTitulo;
};

class AUArmaMano : public CAcUsuario {
 public:
  enum TEstado : int32_t {
    INACTIVA = 0, DESENFUNDANDO, QUIETO_APUNTANDO, ENCARANDO_BICHO, ENCARANDO_DUMMY, ENCARANDO_POSICION,
    DISPARANDO_BICHO, DISPARANDO_DUMMY, DISPARANDO_POSICION, APUNTANDO_A_POSICION, ESPERANDO_ENFUNDADO,
    ENFUNDANDO, NUM_ESTADOS
  };
  // A target within 5 degrees of the facing counts as faced (2^31 / 180 * 5, truncated).
  static constexpr uint32_t SEMIANGULO_APUNTADO = 59652323u;
  static constexpr uint32_t TICKS_GRACIA_ENFUNDAR = 3;
  // The main-flag bits the action publishes.
  static constexpr uint32_t FLAG_ACTIVA = 0x20000, FLAG_DESENFUNDANDO = 0x8000, FLAG_ENFUNDANDO = 0x10000;

  explicit AUArmaMano(const TArmaMano& arma) : m_Arma(arma) {}

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override;
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  bool EsInterrumpible() const override { return true; }
  bool SobreviveTeletransporte() const override { return true; }
  int32_t GetTipo() const override { return m_Arma.iTipo; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  const TArmaMano& GetArma() const { return m_Arma; }
  // The ready condition: not seated in a cabin, walking or crouching (diving too with the
  // harpoon), the weapon item carried.
  bool PuedeUsarArma() const;

  int32_t m_uEstado = INACTIVA;
  uint8_t m_bEnfundarPendiente = 0;
  CBicho* m_pBichoBlanco = nullptr;
  CDummy* m_pDummyBlanco = nullptr;
  TDescriptorPos m_PosBlanco = {{0.0f, 0.0f, 0.0f}, nullptr};  // a null sector: no position target
  uint32_t m_uTicksEspera = 0;

 private:
  enum TBlanco : int32_t { BLANCO_BICHO = 0, BLANCO_DUMMY = 1, BLANCO_POSICION = 2 };

  IGestorDisparadorAliado* Disparador() const;
  bool DisparadorEjecutando() const;
  void LimpiaBlancos();
  void Desenfunda();
  void Enfunda();
  void ApuntaADireccion(const TOrdenUsuario& orden);
  // Stores the target of that kind, then draws, turns or fires as the weapon allows.
  void EncaraYDispara(TBlanco eBlanco);
  // Fires at the stored target; 0 when the handler took the shot.
  int32_t PideDisparo(TBlanco eBlanco);
  // A harpoon fired from an underwater sector leaves its trail of bubbles towards the target.
  void EstelaSubmarina(TBlanco eBlanco);
  bool HayBlanco(TBlanco eBlanco) const;
  bool BlancoEncarado(TBlanco eBlanco) const;
  TVector3 PosDeBlanco(TBlanco eBlanco) const;
  void PideEnfundar();
  void AcabaEnfundado(int32_t iModo);
  void ContinuaTrasDesenfundar();
  // Voice replies; the harpoon keeps quiet in a water sector.
  void Responde(int32_t iTipo);
  bool EnAgua() const;

  const TArmaMano& m_Arma;
};

class AUDispararArma : public AUArmaMano {
 public:
  static constexpr int32_t TIPO = 3;
  AUDispararArma();
};
class AUDispararMetralleta : public AUArmaMano {
 public:
  static constexpr int32_t TIPO = 70;
  AUDispararMetralleta();
};
class AUDispararRifleCorto : public AUArmaMano {
 public:
  static constexpr int32_t TIPO = 73;
  AUDispararRifleCorto();
};
class AUDispararTirachinas : public AUArmaMano {
 public:
  static constexpr int32_t TIPO = 81;
  AUDispararTirachinas();
};
class AUBazooka : public AUArmaMano {
 public:
  static constexpr int32_t TIPO = 43;
  AUBazooka();
};
class AUDispararArpon : public AUArmaMano {
 public:
  static constexpr int32_t TIPO = 66;
  AUDispararArpon();
};
