#pragma once
// Target sharing among the scripted allies' groups: each tick an ally whose order deals with units
// or dummies reports them to its group, and an ally that reported nothing is sent to a target the
// others reported (the least served, then the nearest). One registry per program, switched on
// between the world's initialisation and release; the world tick runs phase one before the units
// run and phase two after them. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "Juego/Unidades/Target.h"

class CBicho;
class IBicho;

// One ally's request; it lives in the ally's behaviour, which takes it out before it goes.
struct TSolicitudReparto {
  static constexpr uint32_t FL_REPORTADA = 0x1;  // reported a target this tick
  static constexpr uint32_t FL_ENVIADA = 0x2;    // sent to m_Objetivo
  static constexpr uint32_t FL_PERDIDA = 0x4;    // the target it was sent to went away

  uint32_t m_uClave = 0;
  int32_t m_iTipo = 0;  // the kind of the ally's current order
  float m_fAlcance = 0.0f;
  CBicho* m_pBicho = nullptr;
  TTarget m_Objetivo;
  uint32_t m_uFlags = 0;
};

struct TObjetivoReparto {
  static constexpr uint32_t FL_REPORTADO = 0x1;

  TTarget m_Objetivo;
  std::vector<TSolicitudReparto*> m_aReportan;
  std::vector<TSolicitudReparto*> m_aEnviadas;
  uint32_t m_uFlags = 0;
};

struct TGrupoReparto {
  uint32_t m_uClave = 0;
  std::vector<TSolicitudReparto*> m_aSolicitudes;
  std::vector<std::unique_ptr<TObjetivoReparto>> m_aObjetivos;
};

class RepartoObjetivos {
 public:
  // Order kinds that take part in the sharing, and the one a flagged unit is kept for.
  static constexpr int32_t TIPOS_REPARTO[] = {12, 13, 14, 37, 57, 61};
  static constexpr int32_t TIPO_RESERVADO = 37;
  static constexpr uint32_t FL_BICHO_RESERVADO = 0x10000;

  // Switches it on with no groups, unless it is on already.
  void Init();
  // Every target deleted (its sent requests lose it), every request's flags cleared, the groups
  // freed; switched off.
  void Libera();
  bool EstaActivo() const { return m_bActivo != 0; }

  bool ExisteGrupo(uint32_t uClave) const { return Grupo(uClave) != nullptr; }
  // False when the key exists already.
  bool CreaGrupo(uint32_t uClave);
  // Creates the group when missing; the request is listed once.
  bool MeteSolicitud(uint32_t uClave, TSolicitudReparto* pSolicitud);
  // Out of its target's lists (a target nobody reports then goes, freeing its sent requests) and
  // out of its group.
  void SacaSolicitud(uint32_t uClave, TSolicitudReparto* pSolicitud);
  // The ally's order deals with this unit or dummy this tick; false without its group. An ally
  // that reports is no longer sent anywhere.
  bool Reporta(uint32_t uClave, const TTarget& objetivo, TSolicitudReparto* pSolicitud);

  // Before the units run: reported targets take their live positions, unreported ones go (their
  // sent requests freed), report marks cleared.
  void FaseUno();
  // After the units run: each request without a report and not sent goes to its group's best
  // target.
  void FaseDos();
  // A unit leaves the world: its requests leave their groups and the targets on it go.
  void QuitaBicho(const IBicho* pBicho);

  uint8_t m_bActivo = 0;
  std::vector<std::unique_ptr<TGrupoReparto>> m_aGrupos;

 private:
  TGrupoReparto* Grupo(uint32_t uClave) const;
  static void LiberaEnviadas(TObjetivoReparto& o, bool bPerdida);
  static void BorraObjetivo(TGrupoReparto& g, TObjetivoReparto* pObjetivo, bool bPerdida);
  static bool Acepta(const TObjetivoReparto& o, const TSolicitudReparto& s, float& fDistancia);
};
extern RepartoObjetivos g_RepartoObjetivos;
