/*
 * Loads an interface layout document, turns its button section into definitions, and answers
 * lookups by name for buttons, positions, sizes and background graphics. Both loading methods
 * first release the previous layout, then open the document through the global manager and finish
 * in TrasCargar, which reads the buttons and the background library. The section lookups return
 * nodes of the open document, so they must not be kept across a new load or Libera. Apart from the
 * document, it tracks for each owner index the registered multi controls and the open one; it
 * holds plain pointers to them and never deletes them.
 */
#include "Juego/GestorVentanas/Ventanas/LayoutInterfaz.h"

#include <algorithm>
#include <new>

#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"

namespace {
constexpr int32_t kLongNombre = 256;

// A null node gives an empty string, which lets callers pass the result of a lookup without
// testing it.
std::string Texto(const CMsb* p) {
  char sz[kLongNombre] = {};
  if (p) p->GetString(sz, kLongNombre);
  return sz;
}

void FaltaIndice() { GLOG("WAR: No Encontrado Index numero: %ld\n", 0L); }
}  // namespace

LayoutInterfaz::LayoutInterfaz() = default;

LayoutInterfaz::~LayoutInterfaz() { Libera(); }

// The manager may already be gone when the destructor gets here; the pointer is then just
// forgotten.
void LayoutInterfaz::CierraDocumento() {
  if (m_pDocumento && g_pGestorMsb) g_pGestorMsb->Close(m_pDocumento);
  m_pDocumento = nullptr;
}

void LayoutInterfaz::Libera() {
  CierraDocumento();
  m_Botones.clear();
  m_pFondos.reset();
  m_bVisible = false;
  m_apMultiAbierto.fill(nullptr);
  for (auto& v : m_aMultis) v.clear();
}

// Returns 0 when loaded and 1 on failure. The old layout is released before the new one is tried,
// so a failure leaves this object empty.
int32_t LayoutInterfaz::Carga(const char* szFichero) {
  Libera();
  if (!g_pGestorMsb || !szFichero) return 1;
  m_pDocumento = g_pGestorMsb->LoadFile(szFichero);
  return TrasCargar();
}

int32_t LayoutInterfaz::CargaTexto(const char* szTexto) {
  Libera();
  if (!g_pGestorMsb || !szTexto) return 1;
  m_pDocumento = g_pGestorMsb->LoadText(szTexto);
  return TrasCargar();
}

// A document that opened but isn't valid is closed here, so m_pDocumento is either usable or null.
// Neither a missing button name nor a missing background library fails the load; without the
// library BuscaGraficoPropio returns null.
int32_t LayoutInterfaz::TrasCargar() {
  if (m_pDocumento && !m_pDocumento->EsValido()) {
    g_pGestorMsb->Close(m_pDocumento);
    m_pDocumento = nullptr;
  }
  if (!m_pDocumento || !GetRaiz()) return 1;
  CargaBotones();
  m_pFondos.reset(new (std::nothrow) GELibreriaGrafica());
  if (m_pFondos && m_pFondos->Carga(FICHERO_FONDOS) != 0) m_pFondos.reset();
  m_bVisible = true;
  return 0;
}

CMsb* LayoutInterfaz::GetRaiz() const { return m_pDocumento ? m_pDocumento->GetRaiz() : nullptr; }

CMsb* LayoutInterfaz::Entrada(const char* szSeccion, const char* szNombre) const {
  CMsb* pRaiz = GetRaiz();
  CMsb* pSeccion = pRaiz && szNombre ? pRaiz->GetTagged(szSeccion) : nullptr;
  return pSeccion ? pSeccion->GetTagged(szNombre) : nullptr;
}

CMsb* LayoutInterfaz::GetLayout(const char* szNombre) const { return Entrada("LAYOUT", szNombre); }
CMsb* LayoutInterfaz::GetPosElem(const char* szNombre) const { return Entrada("POSELEM", szNombre); }
CMsb* LayoutInterfaz::GetTamElem(const char* szNombre) const { return Entrada("TAMELEM", szNombre); }
CMsb* LayoutInterfaz::GetPosLetra(const char* szNombre) const { return Entrada("POSLETRA", szNombre); }

// Once a name is missing no further names are read: the following entries keep the names read
// last.
int32_t LayoutInterfaz::CargaBotones() {
  m_Botones.clear();
  CMsb* pRaiz = GetRaiz();
  CMsb* pBotones = pRaiz ? pRaiz->GetTagged("BOTONES") : nullptr;
  if (!pBotones) return 0;
  const bool bNoVioletas = g_ServiciosVentanas.fnNoVioletas && g_ServiciosVentanas.fnNoVioletas();
  CMsb* pPrimero = pBotones->GetIndexed(0);
  bool bFallo = false;
  std::string sNombre;
  std::array<std::string, 3> asNombres;
  for (int32_t i = 0, n = pBotones->GetNumIndexed(); i < n; ++i) {
    CMsb* pEntrada = pBotones->GetIndexed(i);
    CMsb* pInfo = pEntrada ? pEntrada->GetTagged("INFOBOTON") : nullptr;
    if (!pInfo) continue;
    if (!bFallo) {
      if (CMsb* p = pInfo->GetIndexed(0)) {
        sNombre = Texto(p);
      } else {
        FaltaIndice();
        FaltaIndice();
        bFallo = true;
      }
    }
    CMsb* pFuente = pEntrada;
    // With the no-violet option on, an entry marked MORADO takes its library and states from entry
    // 0 but keeps its own name. If entry 3 is marked, looking up its name gives the graphics of
    // entry 0.
    if (bNoVioletas && pPrimero && pEntrada->GetBoolDef("MORADO", false)) pFuente = pPrimero;
    CMsb* pInfoFuente = pFuente->GetTagged("INFOBOTON");
    CMsb* pEstados = pInfoFuente ? pInfoFuente->GetIndexed(1) : nullptr;
    if (!pEstados) continue;
    TDefinicionBoton def;
    def.sNombre = sNombre;
    def.sLibreria = Texto(pFuente->GetTagged("LIBRERIA"));
    for (int32_t j = 0, m = pEstados->GetNumIndexed(); j < m; ++j) {
      CMsb* pEstado = pEstados->GetIndexed(j);
      if (!bFallo) {
        CMsb* p0 = pEstado ? pEstado->GetIndexed(0) : nullptr;
        asNombres[0] = Texto(p0);
        asNombres[1] = Texto(pEstado ? pEstado->GetIndexed(1) : nullptr);
        asNombres[2] = Texto(pEstado ? pEstado->GetIndexed(2) : nullptr);
        // A missing first name is what counts as a failure; a missing second or third one just
        // becomes an empty string.
        if (!p0) {
          FaltaIndice();
          FaltaIndice();
          bFallo = true;
        }
      }
      def.aEstados.push_back(asNombres);
    }
    m_Botones.push_back(std::move(def));
  }
  return bFallo ? 1 : 0;
}

// Ignores case, and with duplicate names the first entry wins. The pointer goes into m_Botones, so
// it is good until the next load or Libera.
const TDefinicionBoton* LayoutInterfaz::BuscaBoton(const char* szNombre) const {
  for (const TDefinicionBoton& b : m_Botones)
    if (IgualesSinCaso(b.sNombre.c_str(), szNombre)) return &b;
  GLOG("ERR: Se hace referencia a un boton que es desconocido %s\r\n", szNombre ? szNombre : "");
  return nullptr;
}

GEGrafico* LayoutInterfaz::BuscaGraficoPropio(const char* szNombre) const {
  return m_pFondos && szNombre ? m_pFondos->GetGrafico(szNombre) : nullptr;
}

ControlTerminalMulti* LayoutInterfaz::GetMultiAbierto(int32_t iDueno) const {
  return iDueno >= 0 && iDueno < NUM_DUENOS ? m_apMultiAbierto[size_t(iDueno)] : nullptr;
}

void LayoutInterfaz::SetMultiAbierto(int32_t iDueno, ControlTerminalMulti* pMulti) {
  if (iDueno >= 0 && iDueno < NUM_DUENOS) m_apMultiAbierto[size_t(iDueno)] = pMulti;
}

void LayoutInterfaz::RegistraMulti(int32_t iDueno, ControlTerminalMulti* pMulti) {
  if (iDueno < 0 || iDueno >= NUM_DUENOS || !pMulti) return;
  auto& v = m_aMultis[size_t(iDueno)];
  if (std::find(v.begin(), v.end(), pMulti) == v.end()) v.push_back(pMulti);
}

// A control has to be taken out here before it is deleted, since both the list and the open slot
// hold its plain address. A control that was never registered does no harm.
void LayoutInterfaz::QuitaMulti(int32_t iDueno, ControlTerminalMulti* pMulti) {
  if (iDueno < 0 || iDueno >= NUM_DUENOS) return;
  auto& v = m_aMultis[size_t(iDueno)];
  v.erase(std::remove(v.begin(), v.end(), pMulti), v.end());
  if (m_apMultiAbierto[size_t(iDueno)] == pMulti) m_apMultiAbierto[size_t(iDueno)] = nullptr;
}

const std::vector<ControlTerminalMulti*>& LayoutInterfaz::GetMultis(int32_t iDueno) const {
  // Gives an index out of range an empty list to refer to, as the method returns a reference.
  static const std::vector<ControlTerminalMulti*> kVacia;
  return iDueno >= 0 && iDueno < NUM_DUENOS ? m_aMultis[size_t(iDueno)] : kVacia;
}
