#pragma once
// Weapon items: a weapon lying in the world or carried in a container. The behaviour does not
// shoot; it publishes what the object is (its kind and carryable-as flags) and what it holds
// (ammunition, rockets, fuel, bullets) for the shooting code and the inventory displays.
#include <cstdint>

#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InfoLanzallamas.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/InfoCargador.h"

// A weapon whose record is its ammunition count: the pistol, rifle, sub-machine gun and harpoon
// gun. A German one (ALEMANA) starts with the count its global parameter names; any other holds
// UNLIMITED, which the inventory does not show.
class ComporArmaConMunicion : public CComportamiento {
 public:
  static constexpr int32_t ILIMITADA = 32000;
  struct TClase {
    const char* szClase;       // for the log
    int32_t iTipo;             // published kind
    const char* szParametro;   // DATOS_POR_NOMBRE name of a German weapon's count; null: always unlimited
    bool bMuestraUsos;         // the inventory shows a limited count
  };

  explicit ComporArmaConMunicion(const TClase& clase) : m_Clase(clase) {}
  ~ComporArmaConMunicion() override { ComporArmaConMunicion::Desactiva(); }
  void Desactiva() override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  bool GetUsos(int32_t* piUsos, bool* pb) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iMunicion = 0;  // the published record; the shooting code lowers it

 private:
  const TClase& m_Clase;
};

class ComporPistola final : public ComporArmaConMunicion {
 public:
  static const TClase kClase;
  ComporPistola() : ComporArmaConMunicion(kClase) {}
};
class ComporRifle final : public ComporArmaConMunicion {
 public:
  static const TClase kClase;
  ComporRifle() : ComporArmaConMunicion(kClase) {}
};
class ComporMetralleta final : public ComporArmaConMunicion {
 public:
  static const TClase kClase;
  ComporMetralleta() : ComporArmaConMunicion(kClase) {}
};
class ComporArpon final : public ComporArmaConMunicion {
 public:
  static const TClase kClase;
  ComporArpon() : ComporArmaConMunicion(kClase) {}
};

// A weapon that publishes its kind without a record and saves nothing of its own: the sniper
// rifle and the knife (FC_ARMA), the slingshot and the club (FC_GENERICO).
class ComporArmaSinRegistro : public CComportamiento {
 public:
  ComporArmaSinRegistro(int32_t iTipo, uint32_t uCogible) : m_iTipo(iTipo), m_uCogible(uCogible) {}
  int32_t Liga(CBicho* pBicho) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  int32_t m_iTipo;
  uint32_t m_uCogible;
};

// The grenadier's grenade publishes its kind and its rounds, unlimited, which it saves. (The hand
// grenade is a thrown object: ComporLanzables.h.)
class ComporGranadaGranadero final : public ComporArmaConMunicion {
 public:
  static const TClase kClase;
  ComporGranadaGranadero() : ComporArmaConMunicion(kClase) {}
};

class ComporRifleFranco final : public ComporArmaSinRegistro {
 public:
  ComporRifleFranco() : ComporArmaSinRegistro(INFO_ESPECIAL_RIFLE_FRANCO, FC_ARMA) {}
};
class ComporCuchillo final : public ComporArmaSinRegistro {
 public:
  ComporCuchillo() : ComporArmaSinRegistro(INFO_ESPECIAL_CUCHILLO, FC_ARMA) {}
};
class ComporTirachinas final : public ComporArmaSinRegistro {
 public:
  ComporTirachinas() : ComporArmaSinRegistro(INFO_ESPECIAL_TIRACHINAS, FC_GENERICO) {}
};
class ComporPorra final : public ComporArmaSinRegistro {
 public:
  ComporPorra() : ComporArmaSinRegistro(INFO_ESPECIAL_PORRA, FC_GENERICO) {}
};

class ComporBazooka : public CComportamiento {
 public:
  static constexpr int32_t INFO_ESPECIAL = INFO_ESPECIAL_BAZOOKA;
  // CANT_DE_MUNICION; none (or not positive) is warned about and gives one rocket.
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  // Clears the kind and FC_BAZOOKA; FC_ARMA stays.
  void Desliga() override;
  // The rockets, but never shown as uses.
  bool GetUsos(int32_t* piUsos, bool* pb) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iCohetes = 1;
};

class ComporLanzallamas : public CComportamiento {
 public:
  static constexpr int32_t INFO_ESPECIAL = INFO_ESPECIAL_LANZALLAMAS;
  static constexpr int32_t COMBUSTIBLE_INICIAL = 100;
  // CANT_DE_COMBUSTIBLE (none or not positive is warned about and gives 100), ANCHO_LLAMA,
  // LARGO_LLAMA, ALTO_LLAMA.
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  bool GetUsos(int32_t* piUsos, bool* pb) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TInfoLanzallamas m_Info = {COMBUSTIBLE_INICIAL, COMBUSTIBLE_INICIAL, 60.0f, 150.0f, 60.0f};
};

class ComporCargador : public CComportamiento {
 public:
  static constexpr int32_t INFO_ESPECIAL = INFO_ESPECIAL_CARGADOR;
  // NUMBALAS; TIPO_CARGADOR "CARGADOR_BAZOOKA" or "CARGADOR_RIFLE" (any case; else a rifle clip).
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void GetNombreIcono(char* szNombre) override;
  bool GetUsos(int32_t* piUsos, bool* pb) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TInfoCargador m_Info = {0, TInfoCargador::RIFLE};
};

// The flame (kind 42) the flame-thrower makes: it burns every unit it touches but its wielder,
// when the line from the wielder (or from his dummy, while he looks through a window) to it is
// clear.
class ComporLlama : public CComportamiento {
 public:
  static constexpr int32_t TIPO_IMPACTO = 13;
  // LANZALLAMAS_DUENO: the carrier's token, found when the world is complete.
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void PostInit() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  char m_szDueno[32] = {};
  CBicho* m_pDueno = nullptr;
};
