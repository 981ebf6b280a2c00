/*
 * Plays sound effects on a fixed set of channels split into one range per category. Play looks the
 * sound up, picks a channel through BuscaCanalLibre and has the device create a buffer; a loop
 * that finds no channel goes to m_Espera. ParaCanal hands a freed channel to the oldest waiting
 * sound of its category, and Update uses it for one-shot sounds the device reports as ended.
 * PausaTodo moves channels and queue into a snapshot on m_Pila, and ReanudaTodo brings the newest
 * one back. Nothing plays until Init has succeeded.
 */
#include "EngineSonido/SEGestorStatic.h"

#include <algorithm>
#include <cstring>

#include "Base/Log.h"
#include "EngineSonido/SEDatosWave.h"
#include "EngineSonido/SEEstadisticasStatic.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "EngineSonido/ServiciosSonido.h"
#include "EngineSonido/SoundDevice.h"
#include "Platform/Clock.h"

SEGestorStatic* g_pGestorStatic = nullptr;

namespace {

// Adds the time since the last mark to a slot of the current timing record, when timing is on.
class Cronometro {
 public:
  explicit Cronometro(SEEstadisticasStatic* e) : m_pEst(e), m_uInicio(platform::ticks_now()) {}
  void Marca(int slot) {
    if (!m_pEst) return;
    const uint64_t ahora = platform::ticks_now();
    // Milliseconds, added and not assigned, so a slot marked twice in one record holds the sum, as
    // TS_GESTOR does in Play. With 10,000,000 ticks per second, 25,000 ticks add 2.5.
    m_pEst->Actual().m_fTiempos[slot] += static_cast<float>(
        static_cast<double>(ahora - m_uInicio) * 1000.0 / static_cast<double>(platform::ticks_per_second()));
    m_uInicio = ahora;
  }

 private:
  SEEstadisticasStatic* m_pEst;
  uint64_t m_uInicio;
};

constexpr float kVolumenCasiMudo = 0.1f;

}  // namespace

SEGestorStatic::SEGestorStatic() = default;
SEGestorStatic::~SEGestorStatic() { Libera(); }

void SEGestorStatic::Libera() {
  // Runs while m_bInicializado is still true: ReanudaTodo returns at once when it is false, and
  // the loop in ParaTodoYPausados would then never empty m_Pila.
  if (m_bInicializado) ParaTodoYPausados();
  m_Canales.clear();
  m_uCantCanales = 0;
  m_pEstadisticas.reset();
  m_bInicializado = false;
}

int SEGestorStatic::Init(SoundDevice* device, SEGestorDatosSonido* datos, uint32_t channelCount) {
  // Comes before m_pDevice is replaced, so that buffers from an earlier Init go back to the device
  // that made them.
  Libera();
  if (channelCount < SE_MIN_CANALES_STATIC) {
    GLOG("ERR: SEGestorStatic necesita al menos %u canales (pedidos %u).\n", SE_MIN_CANALES_STATIC,
         channelCount);
    return 1;
  }
  m_pDevice = device;
  m_pDatos = datos;
  m_uCantCanales = channelCount;
  m_Canales.assign(channelCount, SECanalStatic{});
  for (uint32_t i = 0; i < channelCount; ++i) m_Canales[i].m_uCanal = i;
  m_iFilaDump = 5;
  m_iSiguienteId = 1;
  m_Espera.clear();

  // Each call returns the first channel of the next category. With 12 channels the ranges are 0-1,
  // 2-3, 4-7 and 8-11; with 8 the last is 8-7, which is empty. INDEFINIDOS takes the remainder, so
  // it comes last and needs m_uCantCanales already set.
  uint32_t uContCanales = DefineCategoria(SE_CAT_MANEJADOS, 0, 2, "MANEJADOS");
  uContCanales = DefineCategoria(SE_CAT_NO_MANEJADOS, uContCanales, 2, "NO MANEJADOS");
  uContCanales = DefineCategoria(SE_CAT_AMBIENTE, uContCanales, 4, "AMBIENTE");
  uContCanales = DefineCategoria(SE_CAT_INDEFINIDOS, uContCanales, 0, "INDEFINIDOS");
  ASSERTGLOG(uContCanales==m_uCantCanales, "error en la asignacion de canales de sonidos static\n");
  m_bInicializado = true;
  return 0;
}

uint32_t SEGestorStatic::DefineCategoria(int32_t index, uint32_t primero, uint32_t cantidad,
                                         const char* nombre) {
  if (index < 0 || index >= SE_CANT_CATEGORIAS) return primero;
  SECategoriaStatic& c = m_Categorias[index];
  c.m_uPrimero = primero;
  c.m_uUltimo = cantidad == 0 ? m_uCantCanales - 1 : primero + cantidad - 1;
  c.m_szNombre = nombre;
  return c.m_uUltimo + 1;
}

// An empty range matches nothing, because its first channel is above its last. An index outside
// the ranges yields 0, the value of SE_CAT_INDEFINIDOS.
int32_t SEGestorStatic::CategoriaDeCanal(uint32_t index) const {
  for (int32_t i = 0; i < SE_CANT_CATEGORIAS; ++i)
    if (index >= m_Categorias[i].m_uPrimero && index <= m_Categorias[i].m_uUltimo) return i;
  return 0;
}

// Forgets the buffer pointer without releasing it. PausaTodo depends on this, since the snapshot
// still uses the buffer; LiberaCanal gives it back first.
void SEGestorStatic::LimpiaCanal(SECanalStatic& c) {
  const uint32_t numero = c.m_uCanal;
  const int32_t categoria = c.m_Sonido.m_iCategoria;
  c = SECanalStatic{};
  c.m_uCanal = numero;
  c.m_Sonido.m_iCategoria = categoria;
}

void SEGestorStatic::LiberaCanal(SECanalStatic& c) {
  m_pDevice->ReleaseStaticBuffer(c.m_pDSB);
  LimpiaCanal(c);
}

// A free channel wins over an occupied one; failing that, the first nearly silent loop in the
// range is offered. The caller tells the cases apart by m_bEnUso and must evict the occupant
// itself. -1 means neither exists.
int32_t SEGestorStatic::BuscaCanalLibre(int32_t categoria) const {
  const SECategoriaStatic& cat = m_Categorias[categoria];
  for (uint32_t i = cat.m_uPrimero; i <= cat.m_uUltimo && i < m_uCantCanales; ++i)
    if (!m_Canales[i].m_bEnUso) return static_cast<int32_t>(i);
  for (uint32_t i = cat.m_uPrimero; i <= cat.m_uUltimo && i < m_uCantCanales; ++i)
    if (m_Canales[i].m_Sonido.m_fVolumen < kVolumenCasiMudo && m_Canales[i].m_Sonido.m_bLoop)
      return static_cast<int32_t>(i);
  return -1;
}

int32_t SEGestorStatic::Play(uint32_t codigo, int32_t categoria, uint32_t flags, float pan,
                             float volumen, const char* texto, float frecuencia, uint32_t inicio) {
  if (!m_bInicializado || SEChequeoProcesadorEnCurso()) return 0;
  if (categoria < 0 || categoria >= SE_CANT_CATEGORIAS) {
    GLOG("ERR: SEGestorStatic: categoria %d de sonido desconocida.\n", categoria);
    return 0;
  }
  SEEstadisticasStatic* est = m_pEstadisticas.get();
  if (est) {
    est->NuevoActual();
    TRegistroTiempos& r = est->Actual();
    r.m_uCodigo = codigo;
    r.m_iVueltaPrograma = SEVueltaPrograma();
    r.m_fPan = pan;
    r.m_fVolumen = volumen;
    r.m_fFrecuencia = frecuencia;
  }
  Cronometro crono(est);
  SEDatosWave* wave = m_pDatos ? m_pDatos->GetWave(codigo) : nullptr;
  crono.Marca(TS_ELECCION_VARIANTE);
  if (!wave) return 0;
  const bool loop = (flags & 1u) != 0;

  const int32_t canal = BuscaCanalLibre(categoria);
  crono.Marca(TS_BUSCA_CANAL);
  if (canal >= 0 && m_Canales[canal].m_bEnUso) {
    // A nearly silent looping sound gives its channel up and waits to start again.
    m_pDevice->ReleaseStaticBuffer(m_Canales[canal].m_pDSB);
    // The record keeps its id, so the caller can still stop or adjust the sound while it waits. It
    // must be copied before the new sound overwrites m_Sonido below.
    m_Espera.push_back(m_Canales[canal].m_Sonido);
  }
  if (canal < 0 && !loop) return 0;

  SESonidoStatic s;
  s.m_bLoop = loop ? 1 : 0;
  s.m_pWave = wave;
  s.m_iId = m_iSiguienteId;
  s.m_fVolumen = volumen;
  s.m_fPan = pan;
  s.m_fFrecuencia = frecuencia;
  s.m_iCategoria = categoria;
  if (texto) std::strncpy(s.m_szDebug, texto, sizeof(s.m_szDebug) - 1);
  crono.Marca(TS_GESTOR);

  if (canal >= 0) {
    SECanalStatic& c = m_Canales[canal];
    c.m_bEnUso = 1;
    c.m_Sonido = s;
    // A start offset applies to an immediate start alone: SESonidoStatic does not carry it, so a
    // sound that has to queue begins at 0 in IniciaEspera.
    c.m_pDSB = m_pDevice->CreateStaticBuffer(c.m_uCanal, wave, s.m_iId, volumen, pan, frecuencia,
                                             loop, inicio, est ? &est->Actual() : nullptr);
    // Restarts the mark so that creating the buffer is not counted in TS_GESTOR.
    crono = Cronometro(est);
    if (c.m_pDSB)
      c.m_pDSB->m_pDueno = this;
    else
      LimpiaCanal(c);
  } else {
    m_Espera.push_back(s);
  }
  const int32_t id = m_iSiguienteId;
  if (++m_iSiguienteId == 0) m_iSiguienteId = 1;
  crono.Marca(TS_GESTOR);
  if (est) est->Registra();
  return id;
}

// Waiting sounds of other categories are skipped and keep their place, so one category cannot hold
// up another.
void SEGestorStatic::IniciaEspera(SECanalStatic& c) {
  const int32_t categoria = CategoriaDeCanal(c.m_uCanal);
  for (auto it = m_Espera.begin(); it != m_Espera.end(); ++it) {
    if (it->m_iCategoria != categoria) continue;
    c.m_Sonido = *it;
    c.m_pDSB = m_pDevice->CreateStaticBuffer(c.m_uCanal, it->m_pWave, it->m_iId, it->m_fVolumen,
                                             it->m_fPan, it->m_fFrecuencia, it->m_bLoop != 0, 0,
                                             nullptr);
    c.m_bEnUso = c.m_pDSB ? 1 : 0;
    if (c.m_pDSB)
      c.m_pDSB->m_pDueno = this;
    else
      LimpiaCanal(c);
    // Erased after its last use through the iterator, which is invalid from here on. The entry
    // leaves the queue even when no buffer could be created.
    m_Espera.erase(it);
    return;
  }
}

// A miss gives m_uCantCanales, one past the last index, which callers test with <. Unused channels
// must be skipped because a cleared record has id 0.
uint32_t SEGestorStatic::BuscaCanal(int32_t id) const {
  for (uint32_t i = 0; i < m_Canales.size(); ++i)
    if (m_Canales[i].m_bEnUso && m_Canales[i].m_Sonido.m_iId == id) return i;
  return m_uCantCanales;
}

SESonidoStatic* SEGestorStatic::BuscaEspera(int32_t id) {
  for (SESonidoStatic& s : m_Espera)
    if (s.m_iId == id) return &s;
  return nullptr;
}

// Looks at playing sounds, then waiting ones. Snapshots are not searched, so Existe is false for a
// sound held by PausaTodo until ReanudaTodo restores it.
SESonidoStatic* SEGestorStatic::SonidoDe(int32_t id) {
  const uint32_t i = BuscaCanal(id);
  return i < m_uCantCanales ? &m_Canales[i].m_Sonido : BuscaEspera(id);
}

const SESonidoStatic* SEGestorStatic::SonidoDe(int32_t id) const {
  return const_cast<SEGestorStatic*>(this)->SonidoDe(id);
}

bool SEGestorStatic::QuitaEspera(int32_t id) {
  for (auto it = m_Espera.begin(); it != m_Espera.end(); ++it)
    if (it->m_iId == id) {
      m_Espera.erase(it);
      return true;
    }
  return false;
}

uint32_t SEGestorStatic::Encola(uint32_t canal) {
  if (canal < m_uCantCanales) m_Espera.push_back(m_Canales[canal].m_Sonido);
  return CantEspera();
}

void SEGestorStatic::ParaCanal(uint32_t index) {
  if (index >= m_uCantCanales || !m_Canales[index].m_bEnUso) return;
  LiberaCanal(m_Canales[index]);
  IniciaEspera(m_Canales[index]);
}

void SEGestorStatic::Stop(int32_t id) {
  const uint32_t i = BuscaCanal(id);
  if (i < m_uCantCanales)
    ParaCanal(i);
  else
    QuitaEspera(id);
}

// The record is updated whether the sound plays or waits, so a waiting one later starts with this
// value. BuscaCanalLibre reads it too: lowering a loop to 0.05 lets a new sound take its channel.
void SEGestorStatic::SetVolumen(int32_t id, float volumen) {
  const uint32_t i = BuscaCanal(id);
  if (i < m_uCantCanales) m_pDevice->SetVolume(m_Canales[i].m_pDSB, volumen);
  if (SESonidoStatic* s = SonidoDe(id)) s->m_fVolumen = volumen;
}

void SEGestorStatic::SetPan(int32_t id, float pan) {
  const uint32_t i = BuscaCanal(id);
  if (i < m_uCantCanales) m_pDevice->SetPan(m_Canales[i].m_pDSB, pan);
  if (SESonidoStatic* s = SonidoDe(id)) s->m_fPan = pan;
}

void SEGestorStatic::SetFrecuencia(int32_t id, float factor) {
  const uint32_t i = BuscaCanal(id);
  if (i < m_uCantCanales) m_pDevice->SetFrequency(m_Canales[i].m_pDSB, factor);
  if (SESonidoStatic* s = SonidoDe(id)) s->m_fFrecuencia = factor;
}

uint32_t SEGestorStatic::GetPosicion(int32_t id) {
  const uint32_t i = BuscaCanal(id);
  return i < m_uCantCanales ? m_pDevice->GetPosition(m_Canales[i].m_pDSB) : 0;
}

void SEGestorStatic::SetPosicion(int32_t id, uint32_t bytes) {
  const uint32_t i = BuscaCanal(id);
  if (i < m_uCantCanales) m_pDevice->SetPosition(m_Canales[i].m_pDSB, bytes);
}

void SEGestorStatic::Pausa(int32_t id) {
  const uint32_t i = BuscaCanal(id);
  if (i < m_uCantCanales) m_pDevice->Stop(m_Canales[i].m_pDSB);
  // PausaTodo and ReanudaTodo read this flag, so that a sound paused on its own stays paused when
  // everything resumes.
  if (SESonidoStatic* s = SonidoDe(id)) s->m_bPausado = 1;
}

void SEGestorStatic::Reanuda(int32_t id) {
  const uint32_t i = BuscaCanal(id);
  if (i < m_uCantCanales) m_pDevice->Resume(m_Canales[i].m_pDSB);
  if (SESonidoStatic* s = SonidoDe(id)) s->m_bPausado = 0;
}

// True for a paused sound too, since it keeps its channel; a waiting sound gives false here and
// true in Existe.
bool SEGestorStatic::EstaSonando(int32_t id) const { return BuscaCanal(id) < m_uCantCanales; }
bool SEGestorStatic::Existe(int32_t id) const { return SonidoDe(id) != nullptr; }
bool SEGestorStatic::EstaPausado(int32_t id) const {
  const SESonidoStatic* s = SonidoDe(id);
  return s && s->m_bPausado;
}

bool SEGestorStatic::SuenaFli(uint32_t codigo) const {
  for (const SECanalStatic& c : m_Canales)
    if (c.m_bEnUso && c.m_Sonido.m_pWave &&
        static_cast<uint32_t>(c.m_Sonido.m_pWave->m_iCodigo) == codigo)
      return true;
  return false;
}

bool SEGestorStatic::ExisteFli(uint32_t codigo) const {
  if (SuenaFli(codigo)) return true;
  for (const SESonidoStatic& s : m_Espera)
    if (s.m_pWave && static_cast<uint32_t>(s.m_pWave->m_iCodigo) == codigo) return true;
  return false;
}

void SEGestorStatic::Update() { UpdateCuenta(); }

uint32_t SEGestorStatic::UpdateCuenta() {
  if (!m_bInicializado) return 0;
  const int32_t* ids = nullptr;
  uint32_t n = 0;
  m_pDevice->PollStatic(this, &ids, &n);  // only this manager's buffers
  for (uint32_t k = 0; k < n; ++k) {
    const uint32_t i = BuscaCanal(ids[k]);
    if (i < m_uCantCanales) {
      if (!m_Canales[i].m_Sonido.m_bLoop) ParaCanal(i);  // a one-shot sound has ended
      continue;
    }
    // Ended while held in a snapshot: the first snapshot that holds it drops a one-shot copy.
    for (auto& inst : m_Pila) {
      auto it = std::find_if(inst->m_Canales.begin(), inst->m_Canales.end(), [&](const SECanalStatic& c) {
        return c.m_bEnUso && c.m_Sonido.m_iId == ids[k];
      });
      if (it == inst->m_Canales.end()) continue;
      // LiberaCanal and not ParaCanal, which would start a queued sound while the snapshot is
      // meant to be silent.
      if (!it->m_Sonido.m_bLoop) LiberaCanal(*it);
      break;
    }
  }
  return n;
}

void SEGestorStatic::PausaTodo() {
  if (!m_bInicializado) return;
  auto inst = std::make_unique<SEInstantaneaStatic>();
  // The copy takes over the buffers. It has to precede the loop, which clears the live channels
  // and so frees them for new sounds.
  inst->m_Canales = m_Canales;
  for (SECanalStatic& c : m_Canales) {
    if (c.m_bEnUso && !c.m_Sonido.m_bPausado) m_pDevice->Stop(c.m_pDSB);
    LimpiaCanal(c);
  }
  inst->m_Espera.assign(m_Espera.begin(), m_Espera.end());
  inst->m_Presentes.assign(inst->m_Espera.size(), 1);
  m_Espera.clear();
  m_Pila.push_back(std::move(inst));
}

void SEGestorStatic::ReanudaTodo() {
  if (!m_bInicializado) return;
  // Releases whatever started since PausaTodo, whose buffers would be lost when m_Canales is
  // overwritten. This happens even with no snapshot to restore.
  ParaTodo();
  if (m_Pila.empty()) return;
  std::unique_ptr<SEInstantaneaStatic> inst = std::move(m_Pila.back());
  m_Pila.pop_back();
  m_Canales = inst->m_Canales;
  for (SECanalStatic& c : m_Canales)
    if (c.m_bEnUso && !c.m_Sonido.m_bPausado) m_pDevice->Resume(c.m_pDSB);
  m_Espera.assign(inst->m_Espera.begin(), inst->m_Espera.end());
}

void SEGestorStatic::ParaTodo() {
  // Goes through LiberaCanal so that no waiting sound is started in the middle of stopping
  // everything.
  for (SECanalStatic& c : m_Canales)
    if (c.m_bEnUso) LiberaCanal(c);
    else LimpiaCanal(c);
  m_Espera.clear();
}

// Each turn brings one snapshot back into the live channels, where the next ParaTodo can release
// its buffers; the final call handles the last one restored.
void SEGestorStatic::ParaTodoYPausados() {
  while (!m_Pila.empty()) {
    ParaTodo();
    ReanudaTodo();
  }
  ParaTodo();
}

void SEGestorStatic::IniciaEstadisticas() { m_pEstadisticas = std::make_unique<SEEstadisticasStatic>(); }
void SEGestorStatic::LiberaEstadisticas() { m_pEstadisticas.reset(); }
