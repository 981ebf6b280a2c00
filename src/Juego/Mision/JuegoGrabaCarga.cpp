// The saved game of the running mission: the full "SAVT" file (the header of the mission root,
// then the path-finding byte and the sections of the world, the interface, the viewers and the
// music) and the choice of the short form.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/GestorStr.h"
#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/NivelDificultad.h"
#include "Base/Stream.h"
#include "Base/Texto.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/GestorGeneralSecuencias3D.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/Mision/GestorMusicaJuego.h"
#include "Juego/Mision/GestorEscenarios.h"
#include "Juego/Mision/GrabaCargaSencilla.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/TrazasHuesos.h"
#include "Utils/GrabaCarga.h"
#include "Utils/ParametrosGlobales.h"
#include "Utils/StreamGrabacarga.h"

namespace {

// 1 MiB to begin with and 512 KiB for each growth step of the memory stream that collects a full
// save.
constexpr int32_t kTamInicial = 0x100000, kPasoCrecimiento = 0x80000;
// Size of a fixed name field in the file. Changing it breaks existing saves, and each member
// passed to NombreFijo with it must hold at least 260 bytes.
constexpr int32_t kTamNombre = 260;
// Progress display modes.
constexpr int32_t kModoCarga = 1, kModoGrabacionJuego = 2;

// One call serves both directions, so a single list of fields fixes the order for writing and for
// reading. Nonzero means failure.
int32_t Campo(bool bGraba, CStreamGrabacarga* p, void* pCampo, int32_t n) {
  return GrabaCargaCampo(p, bGraba ? 1 : 0, pCampo, n);
}

// A fixed name field: written whole with zeros after the text (equal games give equal files),
// read back and terminated at its last byte.
int32_t NombreFijo(bool bGraba, CStreamGrabacarga* p, char* sz, int32_t n) {
  std::vector<char> buf(static_cast<size_t>(n), '\0');
  // Copies at most n - 1 characters into a buffer already full of zeros: with n = 260 that is 259,
  // and the last byte stays 0.
  if (bGraba) std::memcpy(buf.data(), sz, strnlen(sz, size_t(n) - 1));
  if (Campo(bGraba, p, buf.data(), n)) return 1;
  if (!bGraba) {
    // A damaged field with no zero in its 260 bytes becomes a text of 259 characters instead of
    // running on past the member.
    buf[size_t(n) - 1] = '\0';
    std::memcpy(sz, buf.data(), size_t(n));
  }
  return 0;
}

// int32 scenario, float x, y, z, int32 camera, float inclination, float angle.
int32_t InfoVisor(bool bGraba, CStreamGrabacarga* p, TInfoVisor& v) {
  // The order of this list is the order in the file. Each entry is 4 bytes, so a record takes 28.
  void* campos[] = {&v.iEscenario, &v.x, &v.y, &v.z, &v.iCamara, &v.fInclinacion, &v.fRotacion};
  for (void* c : campos)
    if (Campo(bGraba, p, c, 4)) return 1;
  return 0;
}

// A present word, then the length counting the terminator and the bytes. The stored length is
// checked against what the stream still holds before anything is allocated.
int32_t NombreOpcional(bool bGraba, CStreamGrabacarga* p, std::string& s) {
  // An empty text is stored as the word 0 alone. HOLA is stored as 1, then 5, then five bytes with
  // the terminator: 13 bytes in all.
  uint32_t uPresente = s.empty() ? 0 : 1;
  if (Campo(bGraba, p, &uPresente, 4)) return 1;
  if (!uPresente) {
    // An absent text must also remove what the member held before.
    if (!bGraba) s.clear();
    return 0;
  }
  uint32_t uLongitud = static_cast<uint32_t>(s.size() + 1);
  if (Campo(bGraba, p, &uLongitud, 4)) return 1;
  // The length includes the terminator, which data() of a std::string provides after the last
  // character.
  if (bGraba) return Campo(true, p, s.data(), int32_t(uLongitud));
  // The writer counts the terminator, so 0 cannot come from it. The upper limit is needed because
  // Campo takes a signed 32-bit count.
  if (uLongitud == 0 || uLongitud > p->DameRestantes() || uLongitud > INT32_MAX) {
    GLOG("ERR: Nombre de %u bytes en la cabecera de la partida\n", uLongitud);
    p->MarcaError();
    return 1;
  }
  std::vector<char> buf(uLongitud);
  if (Campo(false, p, buf.data(), int32_t(uLongitud))) return 1;
  // The text ends at its first zero; without one the whole buffer is taken and nothing beyond it
  // is read.
  s.assign(buf.data(), strnlen(buf.data(), buf.size()));
  return 0;
}

void Progreso(int32_t iFase, int32_t iPaso) {
  if (g_ServiciosMision.fnPasoProgreso) g_ServiciosMision.fnPasoProgreso(iFase, iPaso);
}
// Every path that calls this must reach FinEspera, or the cursor stays hidden and the progress
// display open.
void IniciaEspera(int32_t iModo) {
  if (g_ServiciosVentanas.fnSetCursorVisible) g_ServiciosVentanas.fnSetCursorVisible(false);
  if (g_ServiciosMision.fnIniciaProgreso) g_ServiciosMision.fnIniciaProgreso(iModo);
}
void FinEspera() {
  if (g_ServiciosMision.fnFinProgreso) g_ServiciosMision.fnFinProgreso();
  if (g_ServiciosVentanas.fnSetCursorVisible) g_ServiciosVentanas.fnSetCursorVisible(true);
}

// The bytes replace the file in one step: a temporary file beside it, renamed over it.
int32_t EscribeFichero(const char* szFichero, CStreamEscrituraMemoria& datos) {
  if (!g_pGestorFicheros) return 1;
  // PARTIDA.SAV is first written as PARTIDA.SAV.TMP. A write that fails therefore leaves the
  // earlier save as it was.
  const std::string temporal = std::string(szFichero) + ".TMP";
  CStream* pStream = g_pGestorFicheros->Open(temporal.c_str(), CStream::MODO_ESCRITURA, true);
  if (!pStream) {
    GLOG("ERR: No se puede grabar la partida %s\n", szFichero);
    return 1;
  }
  const int32_t r = datos.GrabaEnFichero(pStream);
  // Closed before the result is tested, so the failure path releases the stream too and the rename
  // finds the file closed.
  CGestorFicheros::Close(pStream);
  if (r != 0) {
    GLOG("ERR: No se ha podido escribir la partida %s\n", szFichero);
    return 1;
  }
  const uint32_t uAtributos = g_pGestorFicheros->GetAttributes(szFichero);
  // A read-only target would make the rename fail, so the attribute is removed first.
  // INVALID_FILE_ATTRIBUTES has all its bits set and would look read-only, hence the separate test
  // for a target that does not exist yet.
  if (uAtributos != INVALID_FILE_ATTRIBUTES && (uAtributos & FILE_ATTRIBUTE_READONLY))
    g_pGestorFicheros->SetNormalAttributes(szFichero);
  if (g_pGestorFicheros->Renombra(temporal.c_str(), szFichero) != 0) {
    GLOG("ERR: No se puede grabar la partida %s\n", szFichero);
    return 1;
  }
  return 0;
}

}  // namespace

// The section of an interface with nothing built: its present byte 0. An active section cannot
// be read by it and fails the load (the in-game interface saves and reads its own).
int32_t ISupraInterfaz::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  uint8_t bActivo = 0;
  if (Campo(bGraba, pStream, &bActivo, 1)) return 1;
  return bActivo ? 1 : 0;
}

bool CJuego::FormaSencilla() {
  // Evaluated once, at the first save or load, and kept for the rest of the run. The global
  // parameters must be filled by then; a later change has no effect.
  static const bool bSencilla = [] {
    const CParametrosGlobales* g = g_pParametrosGlobales;
    const int32_t i = g ? g->FindDatoPorNombre("GRABACARGASENCILLO") : -1;
    if (i < 0) return false;
    const TDatoPorNombre& d = g->GetDato(i);
    // The parameter may be declared as a boolean or as a number, where anything but 0 chooses the
    // short form.
    return d.iTipo == TDPN_BOOL ? d.bValor : d.iValor != 0;
  }();
  return bSencilla;
}

// The level lives in two places, the global one and the byte of the mission. A load sets both to
// the same value, as ArrancaMision does for a fresh start.
int32_t CJuego::GrabaCargaDificultad(bool bGraba, CStreamGrabacarga* pStream) {
  int32_t iDificultad = static_cast<int32_t>(GetNivelDificultad());
  if (Campo(bGraba, pStream, &iDificultad, 4)) return 1;
  if (bGraba) return 0;
  // Tested before either copy changes, so a bad value leaves the current level in force, and the
  // stream is marked as failed.
  if (iDificultad < 0 || iDificultad >= int32_t{CANT_NIVELES_DIFICULTAD}) {
    GLOG("ERR: Dificultad %d en la partida\n", iDificultad);
    pStream->MarcaError();
    return 1;
  }
  SetNivelDificultad(static_cast<uint32_t>(iDificultad));
  SetDificultad(static_cast<uint8_t>(iDificultad));
  return 0;
}

// Fields 7 to 9: the sprite-library cache's record (the animation module's).
int32_t CJuego::GrabaCargaLibrerias(bool bGraba, CStreamGrabacarga* p) {
  // A missing hook is an error here, while most others are simply skipped: without this record the
  // fields after it would be read from the wrong place.
  const auto fn = g_ServiciosMision.fnGrabaCargaLibreriasAnim;
  if (!fn || fn(bGraba, p) != 0) {
    GLOG("ERR: las librerias de sprites de la partida\n");
    p->MarcaError();
    return 1;
  }
  return 0;
}

// Fields 2 to 28 of the header, both directions.
int32_t CJuego::GrabaCargaCabecera(bool bGraba, CStreamGrabacarga* p) {
  // The sequence of calls is the file format, so a field moved or added here makes older saves
  // unreadable. A load writes straight into the members, and a failure halfway leaves them partly
  // filled; the load then fails, and ReiniciaMiembros resets them at the next start or load.
  if (Campo(bGraba, p, &m_bPunteroVisores, 1) || InfoVisor(bGraba, p, m_aInfoVisores[0]) ||
      InfoVisor(bGraba, p, m_aInfoVisores[1]) || NombreFijo(bGraba, p, m_Libreta.szBitmap, kTamNombre))
    return 1;
  // MUNDO_X comes before the two pairs in the file, although LeeLibreta reads it last.
  int32_t* aiLibreta[] = {&m_Libreta.iMundoX, &m_Libreta.aiP0[0], &m_Libreta.aiP0[1], &m_Libreta.aiP1[0],
                          &m_Libreta.aiP1[1]};
  for (int32_t* pi : aiLibreta)
    if (Campo(bGraba, p, pi, 4)) return 1;
  if (GrabaCargaLibrerias(bGraba, p)) return 1;
  if (NombreOpcional(bGraba, p, m_sBriefing) || NombreOpcional(bGraba, p, m_sTutorial)) return 1;
  if (Campo(bGraba, p, &m_bMenuAbierto, 1) || NombreFijo(bGraba, p, m_szFicheroStr, kTamNombre) ||
      NombreFijo(bGraba, p, m_szNombreMision, kTamNombre) || NombreFijo(bGraba, p, m_szDirMision, kTamNombre) ||
      Campo(bGraba, p, &m_bVisorLibre, 1) || Campo(bGraba, p, &m_uTicks, 4) ||
      Campo(bGraba, p, &m_iTicksPorSegundo, 4) || Campo(bGraba, p, &m_bTraza3, 1))
    return 1;
  // The two flags travel as whole bytes, so any nonzero byte in the file becomes true below. When
  // saving, the same values are simply put back.
  uint8_t bCaptura = m_ModoRaton.bRelativo, bRect = m_ModoRaton.bConfinado;
  int32_t* aiRaton[] = {&m_ModoRaton.x, &m_ModoRaton.y, &m_ModoRaton.ancho, &m_ModoRaton.alto,
                        &m_ModoRaton.iRefX, &m_ModoRaton.iRefY};
  if (Campo(bGraba, p, &bCaptura, 1) || Campo(bGraba, p, &bRect, 1)) return 1;
  for (int32_t* pi : aiRaton)
    if (Campo(bGraba, p, pi, 4)) return 1;
  m_ModoRaton.bRelativo = bCaptura != 0;
  m_ModoRaton.bConfinado = bRect != 0;
  // Checked only when loading: a clock rate of zero or less cannot come from a usable save.
  if (!bGraba && m_iTicksPorSegundo <= 0) {
    GLOG("ERR: %d ticks por segundo en la partida\n", m_iTicksPorSegundo);
    p->MarcaError();
    return 1;
  }
  return GrabaCargaDificultad(bGraba, p);
}

// Header items 29 to 33 while saving: 0, or 1 with the failing section logged.
int32_t CJuego::GrabaCargaSecciones(CStreamGrabacarga* p) {
  // The byte is written even without the state object, as 0, so the sections after it keep their
  // position.
  uint8_t uRutas = m_pEstadoRutas ? *m_pEstadoRutas : 0;
  if (Campo(true, p, &uRutas, 1)) return 1;
  // The order of world, interface, viewers and music must match the reads in ReconstruyeMision. A
  // missing object fails the save, because a section left out would shift the following ones.
  if (!m_pMundo || m_pMundo->GrabaCarga(true, p) != 0) {
    GLOG("ERR: g_pMundo->grabacarga devolvio un RET_FAIL\n");
    return 1;
  }
  if (!m_pSupraInterfaz || m_pSupraInterfaz->grabacarga(true, p) != 0) {
    GLOG("ERR: m_pSupraInterfaz->grabacarga devolvio un RET_FAIL\n");
    return 1;
  }
  Progreso(2, 6);
  if (!m_pGVentanasVisor || m_pGVentanasVisor->grabacarga(true, p) != 0) {
    GLOG("ERR: m_pGVentanasVisor->grabacarga devolvio un RET_FAIL\n");
    return 1;
  }
  if (!m_pGestorMusicaJuego || m_pGestorMusicaJuego->grabacarga(true, *p) != 0) {
    GLOG("ERR: m_pGestorMusicaJuego->grabacarga devolvio un RET_FAIL\n");
    return 1;
  }
  return 0;
}

// Rejects a null or empty name, then lets FormaSencilla choose the format. CargaPartida makes the
// same choice, so a file is read in the form it was written in as long as the parameter is
// unchanged.
int32_t CJuego::GrabaPartida(const char* szFichero) {
  if (!szFichero || !szFichero[0]) return 1;
  if (!FormaSencilla()) return GrabaFormaCompleta(szFichero);
  GrabaCargaSencilla sencilla(*this);
  // Activa and Desactiva enclose the work, and the result is held in a variable so that Desactiva
  // also runs after a failure.
  sencilla.Activa();
  const int32_t r = sencilla.Graba(szFichero);
  sencilla.Desactiva();
  return r;
}

int32_t CJuego::CargaPartida(const char* szFichero) {
  // The test hook comes before the check of the name, so with a hook set a null or empty name is
  // accepted.
  if (s_pfnArranquePrueba) {
    const int32_t r = s_pfnArranquePrueba(*this);
    if (r == 0 && g_pPreferencias && g_pPreferencias->m_bPintarSonidos && !m_pPintorOndas) CreaPintorOndas();
    return r;
  }
  if (!szFichero || !szFichero[0]) return 1;
  int32_t r;
  if (!FormaSencilla()) {
    r = CargaFormaCompleta(szFichero);
  } else {
    GrabaCargaSencilla sencilla(*this);
    sencilla.Activa();
    r = sencilla.Carga(szFichero);
    sencilla.Desactiva();
  }
  // The score counts the loads.
  if (r == 0 && m_pMundo && m_pMundo->m_pIntendencia) m_pMundo->m_pIntendencia->CuentaCargaPartida();
  return r;
}

// Everything is collected in memory, and the disk is touched only when the header and all sections
// have succeeded. Returns 0 on success and 1 on failure.
int32_t CJuego::GrabaFormaCompleta(const char* szFichero) {
  // A file without a mission could never be loaded: nothing is written.
  if (!m_bEnMarcha) {
    GLOG("ERR: No hay mision que grabar en %s\n", szFichero);
    return 1;
  }
  // Placed after the refusal above, so that early return has no waiting state to undo.
  IniciaEspera(kModoGrabacionJuego);
  CStreamEscrituraMemoria stream(kTamInicial, kPasoCrecimiento);
  bool bFallo = false;
  // The first byte of the payload. It is 1 here, since a mission that is not running was refused
  // above, and CargaCabecera rejects a 0.
  uint8_t bEnMarcha = m_bEnMarcha;
  if (Campo(true, &stream, &bEnMarcha, 1)) bFallo = true;
  if (!bFallo && bEnMarcha && GrabaCargaCabecera(true, &stream) != 0) {
    // A header that cannot be written leaves nothing worth keeping running.
    Termina();
    GLOG("ERR: grabacarga devolvio un RET_FAIL\n");
    bFallo = true;
  }
  Progreso(2, 0);
  // A section that fails only fails the save, and the mission goes on; a failed header has ended
  // it above.
  if (!bFallo && bEnMarcha && GrabaCargaSecciones(&stream) != 0) bFallo = true;
  Progreso(2, 7);
  if (!bFallo && EscribeFichero(szFichero, stream) != 0) bFallo = true;
  // The progress steps are reported after a failure too, so the display runs through the same
  // sequence.
  Progreso(2, 8);
  FinEspera();
  return bFallo ? 1 : 0;
}

// Step 3 of the load: the running byte and the header.
bool CJuego::CargaCabecera(CStreamGrabacarga* p) {
  // An empty stream, left by a file that was not accepted, fails at this first read and gives the
  // same message as a stored 0.
  uint8_t bEnMarcha = 0;
  if (Campo(false, p, &bEnMarcha, 1) || !bEnMarcha) {
    GLOG("ERR: La partida no tiene una mision en marcha\n");
    return false;
  }
  // The second test catches an error marked in the stream even though the header calls returned 0.
  if (GrabaCargaCabecera(false, p) != 0 || p->HayError()) {
    GLOG("ERR: Grabacarga devolvio un RET_FAIL\n");
    return false;
  }
  return true;
}

// Step 5 of the load: the mission's objects from the mission file and the sections.
bool CJuego::ReconstruyeMision(const CMsb* pRaiz, CStreamGrabacarga* p) {
  // Combines two sources: the mission file supplies the text table's folder contents, MUNDO and
  // MUSICA, and the stream supplies the saved state. The reads from the stream follow the order of
  // GrabaCargaSecciones, so steps that read it cannot be swapped. A false result leaves objects
  // behind for the caller's Termina.
  if (!CreaObjetos()) return false;
  AplicaInvulnerableInvisible(pRaiz);
  if (g_pPreferencias && g_pPreferencias->m_bPintarSonidos && !m_pPintorOndas) CreaPintorOndas();
  // A failure here does not stop the load: it is logged, and the faces set is then not initialised
  // either.
  const bool bTerminal = m_pTerminalResourceLibrary->Init() == 0;
  if (!bTerminal) GLOG("ERR: m_pTerminalResourceLibrary->Init devolvio un RET_FAIL\n");
  AnadeLibrerias();
  if (m_Libreta.szBitmap[0]) {
    char szGrl[3 * kTamNombre];
    // Names from the header have at most 259 characters, so the longest path is 14 + 259 + 1 + 259
    // + 4 = 537, within the 780 bytes.
    std::snprintf(szGrl, sizeof szGrl, "%s%s\\%s.GRL", "DATA\\MISIONES\\", m_szDirMision, m_Libreta.szBitmap);
    m_pTerminalResourceLibrary->AnadeLibreria(szGrl);
  }
  if (bTerminal && m_pCarasResourceLibrary->Init() != 0) GLOG("ERR: m_pCarasResourceLibrary->Init devolvio un RET_FAIL\n");
  if (m_pGestorSecuencias3D) m_pGestorSecuencias3D->Init();
  m_pGraficoContornoLupa = m_pTerminalResourceLibrary->BuscaGrafico("CONTORNOLUPA");
  m_pGraficoParapeto = m_pTerminalResourceLibrary->BuscaGrafico("PARAPETO");
  m_pGraficoMira = m_pTerminalResourceLibrary->BuscaGrafico("MIRA");
  Progreso(1, 1);
  char szCarpeta[2 * kTamNombre];
  std::snprintf(szCarpeta, sizeof szCarpeta, "DATA\\MISIONES\\%s\\", m_szDirMision);
  // The save holds only the name of the text table, so the table itself is loaded again from the
  // mission folder.
  if (m_szFicheroStr[0]) {
    const std::string ruta = std::string(szCarpeta) + m_szFicheroStr;
    if (m_pGestorStrMision->Load(ruta.c_str()) != 0) {
      GLOG("ERR: g_pGestorStrMision->Init devolvio un RET_FAIL\n");
      return false;
    }
  }
  if (!m_pGestorVentanas || !m_pGestorVentanas->GetRaiz()) return false;
  // First read after the header: the path-finding byte that GrabaCargaSecciones writes before the
  // world.
  if (Campo(false, p, m_pEstadoRutas.get(), 1)) return false;
  // CargaWithMis takes no folder argument, unlike the Init used for a fresh start, so the folder
  // is put into the world beforehand.
  CopiaCortada(m_pMundo->m_szMision, sizeof m_pMundo->m_szMision, szCarpeta);
  if (m_pMundo->CargaWithMis(pRaiz->GetTagged("MUNDO"), p) != 0) {
    GLOG("ERR: g_pMundo->CargaWithMis devolvio un RET_FAIL\n");
    return false;
  }
  if (m_pSupraInterfaz->grabacarga(false, p) != 0) {
    GLOG("ERR: m_pSupraInterfaz->grabacarga devolvio un RET_FAIL\n");
    return false;
  }
  if (m_pGVentanasVisor->grabacarga(false, p) != 0) {
    GLOG("ERR: m_pGVentanasVisor->grabacarga devolvio un RET_FAIL\n");
    return false;
  }
  // The scenario manager is taken from the world only after it has been loaded. The music is then
  // initialised with it before its saved section is read on top.
  const auto* pEscenarios = dynamic_cast<const GestorEscenarios*>(m_pMundo->m_pGestorEscenarios);
  if (m_pGestorMusicaJuego->Init(pRaiz->GetTagged("MUSICA"), pEscenarios) != 0) return false;
  if (m_pGestorMusicaJuego->grabacarga(false, *p) != 0 || p->HayError()) {
    GLOG("ERR: m_pGestorMusicaJuego->grabacarga devolvio un RET_FAIL\n");
    return false;
  }
  return true;
}

// Any running mission ends before the file is even opened, so a failed load leaves no mission
// rather than the old one. Returns 0 when the loaded mission runs and 1 otherwise.
int32_t CJuego::CargaFormaCompleta(const char* szFichero) {
  const TServiciosMision& s = g_ServiciosMision;
  IniciaEspera(kModoCarga);
  // 1. Whatever ran goes first.
  if (m_bEnMarcha) Termina();
  m_bEnMarcha = 0;
  ReiniciaMiembros();
  CreaBase();
  // 2.
  CStream* pFichero = g_pGestorFicheros ? g_pGestorFicheros->Open(szFichero, CStream::MODO_LECTURA, true) : nullptr;
  if (!pFichero) {
    // Releases what CreaBase has just made, since the common end below is not reached from here.
    Termina();
    FinEspera();
    return 1;
  }
  CStreamLecturaMemoria stream;
  // Another magic, a cut payload: the stream stays empty and the header read fails.
  stream.CargaDeFichero(pFichero);
  // The payload is in memory by now, so the file need not stay open while the mission is rebuilt.
  CGestorFicheros::Close(pFichero);
  Progreso(1, 0);
  ReiniciaMiembros();
  // 3.
  bool bBien = CargaCabecera(&stream);
  // 4.
  CFicheroMsb* pDoc = nullptr;
  const CMsb* pRaiz = nullptr;
  if (bBien) {
    // The header has just supplied these names. They identify the mission to the saved-game
    // manager and build the path of the .MIS file below.
    if (g_pGestorPartidas) g_pGestorPartidas->SetMision(m_szDirMision, m_szNombreMision);
    bBien = CreaGestorOrdenes();
    char szFichero[3 * kTamNombre];
    std::snprintf(szFichero, sizeof szFichero, "DATA\\MISIONES\\%s\\%s.MIS", m_szDirMision, m_szNombreMision);
    pDoc = g_pGestorMsb ? g_pGestorMsb->LoadFile(szFichero) : nullptr;
    pRaiz = pDoc && pDoc->EsValido() ? pDoc->GetRaiz() : nullptr;
    if (!pRaiz) GLOG("ERR: No se puede cargar la mision %s de la partida\n", szFichero);
  }
  // 5.
  if (bBien && pRaiz) {
    if (s.fnIniciaModuloAnimacion) s.fnIniciaModuloAnimacion();
    if (s.fnReiniciaSerieMovimiento) s.fnReiniciaSerieMovimiento();
    // Evaluated from left to right and stopped at the first failure: the pools come before the
    // world, and the nodes after everything has been read. Only if all three succeed is the
    // mission marked as running.
    if (IniciaPoolsCaminos() && ReconstruyeMision(pRaiz, &stream) && ReservaNodosCaminos()) {
      m_bEnMarcha = 1;
      if (g_pPreferencias) m_pMundo->m_GestorSonidosFisicos.SetVolumen(g_pPreferencias->m_fVolEfectosJuego);
      GLOG("INF: Partida arrancada con exito\n");
    }
  }
  // 6.
  if (!m_bEnMarcha) Termina();
  // pRaiz belongs to this document, so it is closed only after the rebuild or the teardown.
  if (pDoc && g_pGestorMsb) g_pGestorMsb->Close(pDoc);
  // 7.
  if (m_bEnMarcha && IniciaTrazasHuesos() != 0) GLOG("WAR: Sin memoria para las trazas de huesos\n");
  if (m_bEnMarcha && s.fnPrecargaSonidosDisparo) s.fnPrecargaSonidosDisparo();
  FinEspera();
  return m_bEnMarcha ? 0 : 1;
}
