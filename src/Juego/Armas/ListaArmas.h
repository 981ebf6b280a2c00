#pragma once
// The weapon list of a soldier's shooter: it mirrors the weapon items and magazines its unit
// carries, gives each weapon a kind, a priority and a shot object, pairs the weapons that need one
// with a magazine, and picks the best. A default weapon may stand for no item. Refreshed from the
// container at most once per tick unless forced.
#include <cstdint>
#include <memory>
#include <vector>

#include "Juego/Armas/Shoot.h"

class CBicho;
class CStreamGrabacarga;

// Weapon kinds 0..14 (ALEMAN_Z, ALEMAN_PISTOLA, ... ALIADO_GRANADA_GRANADERO).
using TTipoArmaDisparador = int32_t;
constexpr int32_t NUM_TIPOS_ARMA_DISPARADOR = 15;
const char* NombreTipoArma(TTipoArmaDisparador k);
// The kind's name as the player reads it, from the global texts; a kind out of range reads as 0.
const char* GetTextoTipoDisparador(TTipoArmaDisparador k);
// By the owner's side (0 allied, 1 German) and the item's InfoEspecial type; 0 otherwise.
TTipoArmaDisparador TipoArmaDeObjeto(int32_t iBando, int32_t iTipoObjeto);
int32_t PrioridadTipoArma(TTipoArmaDisparador k);
// Kinds 5, 8, 13, 14 fire at what lies in their line of fire rather than what their owner sees.
bool DisparaALineaDeTiro(TTipoArmaDisparador k);
constexpr int32_t TIPO_OBJETO_CARGADOR = 17;

class CArmaDisparador {
 public:
  int32_t Init(CBicho* pArma, CBicho* pDueno);
  // The entry of an item type with no item (the default weapon).
  int32_t InitPorDefecto(int32_t iTipoObjeto, CBicho* pDueno);
  void CreaShoot(TTipoArmaDisparador k, CBicho* pDueno);
  void Libera();
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  CBicho* GetBichoArma() const { return m_pArma; }
  bool RequiereCargador() const { return m_bRequiereCargador != 0; }
  int32_t GetPrioridad() const { return m_iPrioridad; }

  uint8_t m_bInicializado = 0;
  int32_t m_iGeneracion = 0;
  CBicho* m_pDueno = nullptr;
  CBicho* m_pArma = nullptr;
  std::unique_ptr<CShoot> m_pShoot;
  TTipoArmaDisparador m_iTipoArma = 0;
  int32_t m_iTipoObjeto = 0;
  uint8_t m_bRequiereCargador = 0;
  uint8_t m_bLineaDeTiro = 0;
  int32_t m_iPrioridad = 0;

 private:
  void Rellena(int32_t iTipoObjeto, CBicho* pDueno);
};

class CCargadorDisparador {
 public:
  CBicho* GetBichoCargador() const { return m_pCargador; }
  // The magazine's rounds (0 without item) and which weapon it feeds (0 sniper rifle, 1 bazooka).
  int32_t GetBalas() const;
  int32_t GetAlimenta() const;
  // True when there was nothing to spend; the last round takes the magazine out of the world.
  bool GastaBala();

  uint8_t m_bInicializado = 0;
  int32_t m_iGeneracion = 0;
  CBicho* m_pDueno = nullptr;
  CBicho* m_pCargador = nullptr;
};

struct TParArma {
  CArmaDisparador* pArma = nullptr;
  CCargadorDisparador* pCargador = nullptr;
  bool operator==(const TParArma&) const = default;
};

class CListaArmas {
 public:
  // True when a scan failed.
  bool Liga(CBicho* pBicho);
  void SetArmaPorDefecto(int32_t iTipoObjeto, CBicho* pBicho);
  bool Refresca(bool bForzado);
  void AvanzaTick() { ++m_iTicks; }
  bool SeleccionaMejor(TParArma& par) const;
  bool BuscaPorTipo(TTipoArmaDisparador k, TParArma& par) const;
  bool ContienePar(const TParArma& par) const;
  static bool ParConMunicion(const TParArma& par);
  void Limpia();
  void Desliga();
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  const std::vector<TParArma>& Pares() const { return m_Pares; }
  const std::vector<std::unique_ptr<CArmaDisparador>>& Armas() const { return m_Armas; }
  const std::vector<std::unique_ptr<CCargadorDisparador>>& Cargadores() const { return m_Cargadores; }
  CArmaDisparador& ArmaPorDefecto() { return m_PorDefecto; }

  uint8_t m_bInicializado = 0;
  int32_t m_iTicks = 0;
  int32_t m_iUltimoRefresco = 0xFFFF;
  int32_t m_iGeneracion = 0;
  CBicho* m_pBicho = nullptr;

 private:
  bool EscaneaArmas(bool& bCambio);
  bool EscaneaCargadores(bool& bCambio);
  void RehacePares();
  CArmaDisparador* BuscaArma(const CBicho* pArma, const CBicho* pDueno);
  CCargadorDisparador* BuscaCargador(const CBicho* pCargador, const CBicho* pDueno);
  void LiberaEntradas();

  std::vector<std::unique_ptr<CArmaDisparador>> m_Armas;
  std::vector<std::unique_ptr<CCargadorDisparador>> m_Cargadores;
  std::vector<TParArma> m_Pares;
  CArmaDisparador m_PorDefecto;
};
