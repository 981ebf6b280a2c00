#pragma once
// The record vehicles and static guns publish on their unit (its InfoEspecial): the vehicle kind,
// whether it can be taken, two of its behaviour's managers, a point the behaviour keeps (a static
// gun's muzzle), the executing-shot flag, the approach wedge and the owner. Setters given null keep
// the old value.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/Unidades/CunaAngular.h"

class CBicho;
class CStreamGrabacarga;

struct TInfoVehiculo {
  // Kinds as the behaviours name them; 4 to 7 are the static guns by their exact type.
  enum : int32_t {
    WILLIS = 0,
    CAMION = 1,
    TANQUE = 2,
    ZODIAC = 3,
    CANION_ESTATICO = 4,
    CANION_LIGERO = 5,
    CANION_ANTIAEREO = 6,
    CANION_METRALLETA = 7,
    PATRULLERA = 8,
  };

  TInfoVehiculo() = default;

  int32_t GetTipo() const { return m_iTipoVehiculo; }
  void SetTipo(int32_t iTipo) { m_iTipoVehiculo = iTipo; }
  bool EsCogible() const { return m_bEsCogible != 0; }
  void SetCogible(bool b) { m_bEsCogible = b ? 1 : 0; }
  // The behaviour's managers, not owned (the first is its turret manager).
  void* GetDatos() const { return m_pDatos; }
  void SetDatos(void* p) { if (p) m_pDatos = p; }
  void* GetDatos2() const { return m_pDatos2; }
  void SetDatos2(void* p) { if (p) m_pDatos2 = p; }
  const TVector3& GetVector() const { return m_vVector; }
  void SetVector(const TVector3* p) { if (p) m_vVector = *p; }
  bool GetFlag() const { return m_bFlag != 0; }
  void SetFlag(bool b) { m_bFlag = b ? 1 : 0; }
  CBicho* GetPropietario() const { return m_pPropietario; }
  void SetPropietario(CBicho* p) { if (p) m_pPropietario = p; }

  // The approach wedge from the position between the left and right limits; when that pair does
  // not build one, the swapped pair, marked inverted. Valid when either built.
  void SetCuna(const TVector3& vPos, uint32_t aIzquierda, uint32_t aDerecha);
  bool CunaValida() const { return m_bCunaValida != 0; }
  bool CunaInvertida() const { return m_bCunaInvertida != 0; }
  // The left and right limits the wedge was asked for (saved with the record).
  uint32_t GetCunaIzquierda() const { return m_aCunaIzquierda; }
  uint32_t GetCunaDerecha() const { return m_aCunaDerecha; }
  // Whether a point (a unit's position) may approach: always without a valid wedge; never for a
  // missing point or without an owner; else by the direction from the owner: inside the wedge, or
  // anywhere else when it is inverted.
  bool EnCunaPos(const TVector3* p) const;
  bool EnCuna(const CBicho* pBicho) const;

  // The record inside its vehicle behaviour's saved section: kind, carryable byte, the point, the
  // firing flag, the wedge's limits and, when set up, the wedge itself. The managers and the owner
  // are not saved (the behaviour gives them again). 0, or 1 on a short field.
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* pStream);

 private:
  int32_t m_iTipoVehiculo = 0;
  uint8_t m_bEsCogible = 0;
  void* m_pDatos = nullptr;
  void* m_pDatos2 = nullptr;
  TVector3 m_vVector{0, 0, 0};
  uint8_t m_bFlag = 0;
  uint8_t m_bCunaValida = 0;
  uint32_t m_aCunaIzquierda = 0;
  uint32_t m_aCunaDerecha = 0;
  CCunaAngular m_Cuna;
  uint8_t m_bCunaPuesta = 0;  // the wedge was set up (saved with it)
  uint8_t m_bCunaInvertida = 0;
  CBicho* m_pPropietario = nullptr;
};
