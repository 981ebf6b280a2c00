#pragma once
// The consumables and tools the squad carries: each publishes its kind, its small record and its
// carryable-as flag, and answers the inventory's uses and icon; the squad's actions use them up.
// The bottle and the cigarettes have files of their own (ComporBotella.h, ComporLanzables.h),
// the first-aid kit too (ComporBotiquin.h).
#include <cstdint>

#include "Juego/Comportamientos/ComporArmas.h"
#include "Juego/Mundo/InfoHerramientas.h"

class CBicho;

// Kinds without record and without a saved body of their own.
class ComporTenazas final : public ComporArmaSinRegistro {
 public:
  ComporTenazas() : ComporArmaSinRegistro(INFO_ESPECIAL_TENAZAS, FC_TENAZAS) {}
};
class ComporGanzua final : public ComporArmaSinRegistro {
 public:
  ComporGanzua() : ComporArmaSinRegistro(INFO_ESPECIAL_GANZUA, FC_GENERICO) {}
};
class ComporLlave final : public ComporArmaSinRegistro {
 public:
  ComporLlave() : ComporArmaSinRegistro(INFO_ESPECIAL_LLAVE, FC_GENERICO) {}
};
class ComporAmpolla final : public ComporArmaSinRegistro {
 public:
  ComporAmpolla() : ComporArmaSinRegistro(INFO_ESPECIAL_AMPOLLA, FC_GENERICO) {}
};
class ComporLataComida final : public ComporArmaSinRegistro {
 public:
  ComporLataComida() : ComporArmaSinRegistro(INFO_ESPECIAL_LATA_COMIDA, FC_GENERICO) {}
};
class ComporPrismaticos final : public ComporArmaSinRegistro {
 public:
  ComporPrismaticos() : ComporArmaSinRegistro(INFO_ESPECIAL_PRISMATICOS, FC_PRISMATICOS) {}
};
class ComporPala final : public ComporArmaSinRegistro {
 public:
  ComporPala() : ComporArmaSinRegistro(INFO_ESPECIAL_PALA, FC_GENERICO) {}
  void DebugInfo(DebugTraceList* pTraza) override;
};

// The syringe (kind 50): empty in the world, full (3 doses) when a unit holds it at the start.
class ComporJeringuilla final : public CComportamiento {
 public:
  static constexpr int32_t DOSIS_LLENA = 3;
  int32_t Liga(CBicho* pBicho) override;
  void PostInit() override;
  bool GetUsos(int32_t* piUsos, bool* pb) override;
  // "CJeringa0" .. "CJeringa3" by the doses left.
  void GetNombreIcono(char* szNombre) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iDosis = 0;
};

// The blow-torch (kind 35): three charges of gas; the inventory flags the last one.
class ComporSoplete final : public CComportamiento {
 public:
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  bool GetUsos(int32_t* piUsos, bool* pb) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TInfoSoplete m_Info{3, 0};
};

// The mine detector (kind 39): its record is the square of RADIODETECCION (100 by default).
class ComporDetector final : public CComportamiento {
 public:
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  float m_fRadioDeteccion2 = 10000.0f;
};

// The whistle's record: the dog it calls, and the dog's token (PERRO) the squad goes by.
struct TInfoSilbato {
  CBicho* pPerro = nullptr;
  char szTokenPerro[32] = {};
};

// The whistle (kind 45): at the start only the token is known; a load finds the dog again.
class ComporSilbato final : public CComportamiento {
 public:
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void PostCarga() override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TInfoSilbato m_Info;
};
