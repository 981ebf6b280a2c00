// The scripted ally's saved section "CHUS" (its members in a fixed order, its parts' sections, its
// pending order and its script actions) and its debug panel. Presence words are written 1; on
// load any other value than 0 or 1, a verb outside the table, an action type outside 1..7 or a
// count past the bytes left refuses the section.
#include <cstdio>
#include <cstring>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Juego/Chusma/ChusmaNuevo/AccionesScript.h"
#include "Juego/Chusma/ChusmaNuevo/AliadoScript.h"
#include "Juego/Manejables/OrdenesPorVerbo.h"
#include "Juego/Unidades/AcUsuario.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Modelo3DMundo.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Used to bound the action count before the loop: each action takes at least these four bytes, so
// a count of 26 cannot fit in 100 remaining bytes.
constexpr size_t MIN_ACCION = 4;  // its type id

// Logs and returns false in one go, so a check can end in "|| Falla(...)" or "return Falla(...)".
// Code that needs true for a failure negates it, as grabacarga does for the closing tag.
bool Falla(const char* szQue) {
  GLOG("ERR: CAliadoScript: seccion CHUS: %s\n", szQue);
  return false;
}

// The section's name in its log lines.
constexpr const char* kRegistroCHUS = "CAliadoScript: seccion CHUS";

// A part held by value behind its presence word: an absent one keeps its fresh state.
template <class Fn>
bool Parte(CCampoGrabacarga& c, bool bHay, const char* szQue, Fn graba) {
  // bHay is a local copy that Presencia may overwrite on load, so the next line acts on what the
  // section says and not on what the caller passed.
  if (!c.Presencia(bHay, kRegistroCHUS, szQue)) return false;
  // graba follows the sections' convention of 0 for success. An absent part succeeds without graba
  // being called.
  return !bHay || graba() == 0 || Falla(szQue);
}

// Field helpers for both directions; g is 1 to save and 0 to load. Those that hand the raw stream
// to another function ask Bien() first, so nothing more is read or written there after a failure.
struct TCampos {
  CCampoGrabacarga& c;
  CStreamGrabacarga* p;
  int32_t g;
  bool Bicho(CBicho*& pBicho) { return c.Bien() && GrabaCargaBicho(g, &pBicho, p) == 0; }
  bool Pos(TDescriptorPos& pos) { return c.Bien() && GrabaCargaPosicion(g, &pos, p) == 0; }
  bool Target(TTarget& t) { return c.Bien() && t.grabacarga(g != 0, p) == 0; }
  // A name takes exactly 32 bytes. The last one is then forced to zero, so 32 loaded bytes without
  // a terminator become a 31-character string.
  bool Nombre(char (&sz)[32]) {
    c.Bytes(sz, 32);
    sz[31] = '\0';
    return c.Bien();
  }
  // The count comes from the array's own type and is not stored: m_auTrabajo gives ten words.
  // Resizing such an array therefore changes the section's layout.
  template <size_t N>
  bool Palabras(uint32_t (&a)[N]) {
    for (uint32_t& u : a) c.U32(u);
    return c.Bien();
  }
};

// The order of these calls is the record's layout in the section. Pointers go through the
// reference functions, while abDatos is copied byte for byte without being interpreted.
bool EstadoAliado(TCampos& f, TEstadoAliado& e) {
  for (CBicho*& b : e.apBichos)
    if (!f.Bicho(b)) return false;
  if (!f.c.Bien() || GrabaCargaLadoSectorRef(f.g, &e.pLado, f.p) != 0 || !f.Bicho(e.pBicho) ||
      GrabaCargaCableRef(f.g, &e.pCable, f.p) != 0)
    return false;
  f.c.Bytes(e.abDatos, sizeof e.abDatos);
  if (!f.Pos(e.aPos[0]) || !f.Pos(e.aPos[1])) return false;
  f.c.U32(e.uPalabra);
  return f.c.Bien();
}

}  // namespace

// Items 4 to 36; false on the first failed field.
bool CAliadoScript::GrabaCargaCuerpo(bool bGraba, CStreamGrabacarga* p, bool& bFallo) {
  // One sequence of calls serves both saving and loading, so moving, adding or removing a field
  // changes the format in both directions. Once bOk is false the remaining fields are skipped.
  CCampoGrabacarga c(bGraba, p);
  TCampos f{c, p, bGraba ? 1 : 0};
  bool bOk = f.Nombre(m_szAnimInicial);
  if (bOk) c.F32(m_fAltura);
  bOk = bOk && EstadoAliado(f, m_Estado);
  // Results of plain fields are not checked one by one; a failure here is noticed by the next
  // helper, which asks Bien() before it touches the stream.
  if (bOk) {
    c.U32(m_uTrabajo7);
    c.Byte(m_bFlasheando);
  }
  bOk = bOk && f.Pos(m_PosAtacante) && f.Bicho(m_pAtacante);
  if (bOk) {
    c.U32(m_uEstadoScript);
    c.U32(m_uSubEstadoScript);
  }
  // This part works on the stream directly and not through TCampos, so Bien() has to be asked here
  // by hand.
  bOk = bOk && c.Bien() && m_EstadoScript.grabacargaCompleto(bGraba, p) == 0;
  if (bOk) {
    c.Byte(m_bScriptInterrumpido);
    c.Byte(m_bNoRecontinuar);
    c.Byte(m_b13a);
    c.U32(m_au13[0]);
    c.U32(m_au13[1]);
    c.Byte(m_b13b);
  }
  bOk = bOk && f.Pos(m_Pos13) && f.Bicho(m_ap13[0]) && f.Bicho(m_ap13[1]) && f.Palabras(m_auTrabajo);
  // 15 to 18: the independent machine's targets and places.
  bOk = bOk && f.Target(m_Target15) && f.Pos(m_Pos15a) && f.Palabras(m_au15) && f.Pos(m_Pos15b);
  if (bOk) c.U32(m_u15);
  bOk = bOk && f.Target(m_Target16a) && f.Bicho(m_p16) && f.Target(m_Target16b);
  bOk = bOk && f.Palabras(m_au17) && f.Bicho(m_p17);
  if (bOk) c.U32(m_u17);
  bOk = bOk && f.Pos(m_Pos17) && f.Target(m_Target17);
  bOk = bOk && f.Palabras(m_au18) && f.Pos(m_Pos18) && f.Target(m_Target18) && f.Target(m_Target19);
  if (bOk) {
    c.Byte(m_b20);
    c.U32(m_uEstadoOrden);
    c.U32(m_uSubEstadoOrden);
    c.U32(m_uModo);
    c.Byte(m_bPideReanudar);
  }
  bOk = bOk && f.Nombre(m_szPosPredefInicial);
  if (bOk) c.I32(m_iPosturaInicial);
  bOk = bOk && f.Pos(m_PosConfinamiento);
  if (bOk) {
    c.Byte(m_bBazooka);
    c.U64(m_uClasesVisto);
    c.U32(m_uTipoChusma);
    c.U32(m_uFlags);
  }
  bOk = bOk && f.Nombre(m_szTipoParametrico);
  // Only the request's key, type and reach are stored. Its unit is set again at the end of
  // grabacarga when FL_VISTA_GLOBAL is on.
  if (bOk) {
    c.U32(m_VistaGlobal.m_uClave);
    c.I32(m_VistaGlobal.m_iTipo);
    c.F32(m_VistaGlobal.m_fAlcance);
  }
  bOk = bOk && f.Bicho(m_p32) && f.Target(m_Target32);
  if (bOk) {
    c.U32(m_u33);
    c.I32(m_iGrupoVistaGlobal);
    c.U64(m_uClasesBuscadas);
    c.U32(m_uFlagsCursor);
    c.I32(m_iZonaConfinamiento);
    c.U32(m_u35);
    c.U32(m_uEventoCuracion);
    // Only the parapet's rule, counters and angles belong here. Its window, scene, position, angle
    // word and broken mark follow in grabacarga, straight after this body.
    TParapeto& k = m_Parapeto;
    c.U32(k.uModo);
    c.I32(k.iContadorB);
    c.I32(k.iLimite);
    c.I32(k.iContadorA);
    c.I32(k.iCentro);
    c.I32(k.iMedioIzq);
    c.I32(k.iMedioDer);
    // No helper follows these last fields, so their result must be collected here.
    bOk = c.Bien();
  }
  // The highest mode is MOD_MUERTO, 5, so a loaded 6 is refused. The word is unsigned, so there is
  // no negative case to test.
  if (bOk && !bGraba && m_uModo > MOD_MUERTO) bOk = Falla("modo desconocido");
  // The caller skips its whole block when this returns false, so bFallo is what carries the
  // failure on to its final cleanup.
  if (!bOk) bFallo = true;
  return bOk;
}

// Stores the count, then for each action its type id followed by its own data. Loading appends to
// m_aAcciones without emptying it, which is why grabacarga calls Limpia beforehand.
bool CAliadoScript::GrabaCargaAcciones(bool bGraba, CStreamGrabacarga* p) {
  CCampoGrabacarga c(bGraba, p);
  int32_t n = static_cast<int32_t>(m_aAcciones.size());
  c.I32(n);
  if (!c.Bien()) return Falla("acciones cortadas");
  if (!c.CuentaCabe(n, MIN_ACCION)) return Falla("cuenta de acciones mas alla de los bytes que quedan");
  for (int32_t i = 0; i < n; ++i) {
    if (bGraba) {
      CAcScript& a = *m_aAcciones[size_t(i)];
      int32_t iTipo = a.GetTipo();
      c.I32(iTipo);
      if (!c.Bien() || a.grabacargaConComportamiento(true, p, this) != 0) return Falla("accion");
      continue;
    }
    int32_t iTipo = 0;
    c.I32(iTipo);
    if (!c.Bien()) return Falla("accion cortada");
    // The type id has to come first because it decides which class is built to read the bytes that
    // follow.
    std::unique_ptr<CAcScript> a = CreaAccion(iTipo);
    if (!a) {
      GLOG("ERR: En CAliadoScript. No se ha podido crear una AS salvada\n");
      return false;
    }
    // The action is read while the local pointer still owns it, so one that fails is destroyed and
    // never enters the list.
    if (a->grabacargaConComportamiento(false, p, this) != 0) return Falla("accion");
    if (AnadeAccion(std::move(a)) != 0) return Falla("lista de acciones ocupada");
  }
  return true;
}

// Runs the parts in a fixed order, then the pending order, the action list and the current action.
// The chain stops at the first part that fails.
bool CAliadoScript::GrabaCargaSubobjetos(bool bGraba, CStreamGrabacarga* p) {
  CCampoGrabacarga c(bGraba, p);
  bool bSigue = m_pSigueScript != nullptr;
  const bool bOk =
      Parte(c, true, "la muerte", [&] { return m_Muerte.grabacarga(bGraba, p); }) &&
      Parte(c, true, "el disparador", [&] { return m_Disparador.grabacarga(bGraba, p); }) &&
      Parte(c, true, "el reproductor", [&] { return m_Reproductor.grabacarga(bGraba, p); }) &&
      c.Presencia(bSigue, kRegistroCHUS, "el seguidor de script") && [&] {
        // On load bSigue holds the section's answer, and reset drops any earlier follower even
        // when none was saved. A follower that was saved but cannot be created refuses the
        // section, since nothing could read its data.
        if (!bGraba) {
          m_pSigueScript.reset(bSigue && g_ServiciosUnidades.fnCreaSigueScript ? g_ServiciosUnidades.fnCreaSigueScript()
                                                                               : nullptr);
          if (bSigue && !m_pSigueScript) return Falla("no se puede crear el seguidor de script");
        }
        return !bSigue || m_pSigueScript->grabacarga(bGraba, p) == 0 || Falla("el seguidor de script");
      }() &&
      Parte(c, true, "GMOV", [&] { return m_GestorMovimiento.grabacarga(p, bGraba); }) &&
      Parte(c, true, "el vigilador", [&] { return m_Vigilador.grabacarga(bGraba, p); }) &&
      Parte(c, true, "el aleatorio", [&] { return m_Aleatorio.grabacarga(bGraba ? 1 : 0, p); }) &&
      Parte(c, true, "los sentidos", [&] { return m_Sentidos.grabacarga(bGraba, p); });
  if (!bOk) return false;
  // The pending order: its verb, then its parameters unless there is none.
  int32_t iVerbo = m_OrdenPendiente.eVerbo;
  c.I32(iVerbo);
  if (!c.Bien()) return Falla("orden pendiente cortada");
  // The order is reset before its verb is set, so no parameter of an earlier order survives when
  // the loaded verb is V_NULO and nothing more is read.
  if (!bGraba) {
    m_OrdenPendiente = TOrdenUsuario{};
    m_OrdenPendiente.eVerbo = static_cast<TVerbo>(iVerbo);
  }
  if (iVerbo != V_NULO) {
    const TFuncSerializaOrden fn = GetFuncSerializaOrden(iVerbo);
    if (!fn) return Falla("verbo de la orden pendiente fuera de la tabla");
    // The serializer receives the whole order, verb included, so the verb is compared afterwards:
    // parameters that come back under another verb are refused.
    if (fn(bGraba, p, &m_OrdenPendiente) != 0 || m_OrdenPendiente.eVerbo != iVerbo) return Falla("orden pendiente");
  }
  const bool bAcciones = GrabaCargaAcciones(bGraba, p);
  // These links are addresses inside this object, so they are set here rather than read. They are
  // made before bAcciones is examined, hence even when the actions failed.
  if (!bGraba) {
    m_Vigilador.SetGestorMovimiento(&m_GestorMovimiento);
    m_Muerte.SetGestorMovimiento(&m_GestorMovimiento);
    m_GestorMovimiento.SetDisparador(&m_Disparador.Interfaz());
  }
  if (!bAcciones) return false;
  // The current action is a non-owning pointer into m_aAcciones, so it is saved as a type id and
  // not as an address.
  bool bActual = m_pAccionActual != nullptr;
  if (!c.Presencia(bActual, kRegistroCHUS, "la accion en curso")) return false;
  if (!bActual) {
    m_pAccionActual = nullptr;
    return true;
  }
  int32_t iTipo = m_pAccionActual ? m_pAccionActual->GetTipo() : 0;
  c.I32(iTipo);
  if (!c.Bien()) return Falla("accion en curso cortada");
  // The lookup needs the list already loaded, so this must stay after GrabaCargaAcciones. An id of
  // 3 selects the loaded action of type 3; 0 gives no current action.
  if (!bGraba) m_pAccionActual = iTipo != 0 ? BuscaAccion(iTipo) : nullptr;
  return true;
}

// Goes through the base's data, the opening tag, the body, the rest of the parapet, the parts and
// the closing tag, and after a load reconnects what was not stored. A failure inside the section
// deactivates the behaviour when saving as well as when loading.
int32_t CAliadoScript::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!p) return 1;
  // The behaviour may already be in use, so it is stopped and cleaned before the base reads
  // anything.
  if (!bGraba) {
    Desactiva();
    Limpia();
    LimpiaBicho();
  }
  if (CComportamiento::grabacarga(bGraba, p) != 0) {
    CComportamiento::Libera();
    return 1;
  }
  // An inactive behaviour has no CHUS section. The same test applies in both directions, which
  // keeps reader and writer in step.
  if (!m_bActivo) return 0;
  CCampoGrabacarga c(bGraba, p);
  c.Etiqueta("CHUS", false);
  bool bFallo = !c.Bien();
  bool bVentana = false;
  if (!bFallo && GrabaCargaCuerpo(bGraba, p, bFallo)) {
    bVentana = GrabaCargaBicho(bGraba ? 1 : 0, &m_Parapeto.pVentana, p) == 0;
    if (bVentana) {
      c.I32(m_Parapeto.iEscenario);
      c.Vector(m_Parapeto.vPos);
      c.U32(m_Parapeto.aAngulo);
      c.Byte(m_bParapetoRoto);
      // Bien() is asked first so that the parts are not started on a stream that has already
      // failed.
      bFallo = !c.Bien() || !GrabaCargaSubobjetos(bGraba, p);
    } else {
      bFallo = true;
    }
  }
  // The closing tag is attempted even after an earlier failure, but its message is logged only
  // when it is the first one. Falla returns false, so the negation sets bFallo.
  if (!c.Etiqueta("CHUS") && !bFallo) bFallo = !Falla("sin su etiqueta final");
  if (!bFallo && !bGraba) {
    // The 3D object is not stored; it is built again from the loaded parapet. A mode of 0x20 or
    // 0x30 builds it, 0x10 does not, and neither does a broken parapet.
    if ((m_Parapeto.uModo & TParapeto::MODO_POR_RUMBO) && !m_bParapetoRoto) CreaObjetoParapeto();
    m_pBicho->m_eTipoInfoEspecial = 29;
    m_pBicho->m_pInfoEspecial = nullptr;
    // The senses and the vigilador work with addresses inside m_VistaGlobal, so a loaded flag is
    // not enough: both must be given them again.
    if (m_uFlags & FL_VISTA_GLOBAL) {
      m_VistaGlobal.m_pBicho = m_pBicho;
      m_Sentidos.SetVistaGlobal(true, &m_VistaGlobal);
      m_Vigilador.SetCompartirUltimoVisto(true, &m_VistaGlobal.m_Objetivo);
    }
    if (m_pSigueScript) m_pSigueScript->SetMiembro(m_pBicho);
  }
  if (bFallo) {
    GLOG("ERR: CAliadoScript: no se ha podido %s la seccion CHUS de %s\n", bGraba ? "grabar" : "cargar",
         m_pBicho ? m_pBicho->m_szToken : "");
    Desactiva();
    return 1;
  }
  return 0;
}

// ---- Debug panel ----

namespace {

// The table is indexed by the TModo value, so its order must follow that enum and the limit must
// grow with it.
const char* NombreModo(uint32_t u) {
  static constexpr const char* k[] = {"MOD_NULO", "MOD_INICIO", "MOD_SCRIPT", "MOD_INDEPENDIENTE",
                                      "MOD_EJECUTANDO_ORDEN", "MOD_MUERTO"};
  return u < 6 ? k[u] : "DESCONOCIDO";
}

// No STI value is 12, so the table holds a filler there; without it 13 would show STI_PRISIONERO
// instead of STI_GIRA_HACIA_SONIDO.
const char* NombreSTI(uint32_t u) {
  static constexpr const char* k[] = {"STI_NULO", "STI_HACIENDO_NADA", "STI_APOSTADO", "STI_APOSTADO_VENTANA",
                                      "STI_DISPARANDO", "STI_MISIONERO_ESPERANDO_A_QUE_ME_REGANEN",
                                      "STI_MISIONERO_SIENDO_REGANADO", "STI_MISIONERO_YENDO_A_PUNTO_DE_CONFINAMIENTO",
                                      "STI_MISIONERO_ESTANDO_EN_PUNTO_DE_CONFINAMIENTO",
                                      "STI_DUVE_RETORCIENDOSE_DE_DOLOR", "STI_DUVE_SIENDO_CURADO",
                                      "STI_MATANDO_A_BICHO", "DESCONOCIDO", "STI_GIRA_HACIA_SONIDO", "STI_PRISIONERO"};
  return u < 15 ? k[u] : "DESCONOCIDO";
}

// Keeps the panel within 2499 characters. With 2490 already used, a 20-character text loses all
// but its first 9 characters, and its line break too.
void Linea(std::string& s, const char* szTexto) {
  constexpr size_t TAM = 2500;
  if (s.size() >= TAM - 1) return;
  std::string l = std::string(szTexto) + "\n";
  s += l.substr(0, TAM - 1 - s.size());
}

void Par(std::string& s, const char* szA, const char* szB) {
  char sz[160];
  std::snprintf(sz, sizeof sz, "%s: %s %s", szA, szB, "");
  Linea(s, sz);
}

}  // namespace

void CAliadoScript::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  std::string s;
  Par(s, "Modo Global", NombreModo(m_uModo));
  char sz[32];
  switch (m_uModo) {
    case MOD_SCRIPT:
      std::snprintf(sz, sizeof sz, "%u", m_uEstadoScript);
      Par(s, "Estado Script", sz);
      std::snprintf(sz, sizeof sz, "%u", m_uSubEstadoScript);
      Par(s, "SubEstado Script", sz);
      break;
    case MOD_INDEPENDIENTE:
      Par(s, "Modo Independiente", NombreSTI(GetEstadoIndep()));
      std::snprintf(sz, sizeof sz, "%u", GetSubEstadoIndep());
      Par(s, "SubEstado Independiente", sz);
      break;
    case MOD_EJECUTANDO_ORDEN:
      Par(s, "Estado Ejecutando Orden",
          m_uEstadoOrden == STE_NULO ? "STE_NULO" : m_uEstadoOrden == STE_EJECUTANDO_ORDEN_AS ? "STE_EJECUTANDO_ORDEN_AS"
                                                                                              : "DESCONOCIDO");
      Par(s, "SubEstado Ejecutando Orden", m_uSubEstadoOrden == 0 ? "SSTE_NULO" : "DESCONOCIDO");
      break;
    // The other modes each add two lines, so two empty ones keep the lines below at the same
    // height.
    default:
      Linea(s, "");
      Linea(s, "");
      break;
  }
  std::snprintf(sz, sizeof sz, "A Cubierto: %s",
                m_pBicho && (m_pBicho->m_uFlagsBicho & FL_BICHO_A_CUBIERTO) ? "true" : "false");
  Linea(s, sz);
  std::snprintf(sz, sizeof sz, "Cache Activado: %s", m_bFlasheando ? "true" : "false");
  Linea(s, sz);
  if (m_pSigueScript) {
    Linea(s, "--------------------- SCRIPT --------------------");
    char szScript[2500] = {};
    m_pSigueScript->DebugInfo(szScript, sizeof szScript);
    Linea(s, szScript);
  }
  pTraza->AddEntry("COMPORTAMIENTO: ", "ComporAliadoScript", s.c_str());
  m_Muerte.DebugInfo(pTraza);
  m_GestorMovimiento.DebugInfo(pTraza);
  m_Vigilador.DebugInfo(pTraza);
  m_Disparador.DebugInfo(pTraza);
  // While this counter is above zero AnadeAccion refuses new actions, so the vector cannot grow
  // under the loop. Being a count, it also allows one walk inside another.
  ++m_iRecorriendoAcciones;
  for (auto& a : m_aAcciones) a->DebugInfo(pTraza);
  --m_iRecorriendoAcciones;
}
