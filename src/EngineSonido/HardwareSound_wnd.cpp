/*
 * Wraps the platform audio output behind calls that work on sound records, each of which holds a
 * pointer to a mixer buffer. Init opens the output and must succeed before buffers are created or
 * the mixer is used; the create calls then give a record its buffer, which the playback calls use
 * without testing it. Notifications are polled: records are placed in a table, and a wait pumps
 * the output, takes each buffer's flags and lists the ids of the records that raised them.
 * Failures of opening and creation are logged under DirectSound names and reduced to 0 or 1.
 */
#include "EngineSonido/HardwareSound_wnd.h"

#include <algorithm>
#include <cstring>

#include "Base/Log.h"
#include "EngineSonido/SEDatosWave.h"
#include "EngineSonido/SoundDevice.h"
#include "Platform/AudioDevice.h"

namespace {

// The code is held unsigned because these values have the top bit set and would be negative as
// int32_t.
struct NombreError {
  uint32_t resultado;
  const char* nombre;
};
constexpr NombreError kErrores[] = {
    {0x8878000A, "DSERR_ALLOCATED"},     {0x80070057, "DSERR_INVALIDPARAM"},
    {0x80040110, "DSERR_NOAGGREGATION"}, {0x88780078, "DSERR_NODRIVER"},
    {0x8007000E, "DSERR_OUTOFMEMORY"},   {0x887800AA, "DSERR_UNINITIALIZED"},
    {0x80004001, "DSERR_UNSUPPORTED"},   {0x88780096, "DSERR_BUFFERLOST"},
    {0x88780032, "DSERR_INVALIDCALL"},   {0x88780046, "DSERR_PRIOLEVELNEEDED"},
    {0x88780064, "DSERR_BADFORMAT"},     {0x80004005, "DSERR_GENERIC"},
    {0x80004002, "E_NOINTERFACE"},       {0x8878001E, "DSERR_CONTROLUNAVAIL"},
};

// Indexed by EFuncionSonido, so both must keep the same order: FS_CREATESOUNDBUFFER is 5 and so is
// its name here. A new function goes in at the same place in both.
constexpr const char* kFunciones[] = {
    "DIRECTSOUNDCREATE", "SETCOOPERATIVELEVEL", "PLAY",        "LOCK",
    "UNLOCK",            "CREATESOUNDBUFFER",   "GETCAPS",     "SETFORMAT",
    "GETSTATUS",         "QUERYINTERFACE",      "CREATEEVENT", "SETNOTIFICATIONPOSITIONS",
    "RELEASE",           "STOP",                "GETVOLUME",   "SETVOLUME",
    "SETCURRENTPOSITION", "GETCURRENTPOSITION", "SETPAN",      "CLOSEHANDLE",
};

const char* NombreDeError(int32_t resultado) {
  for (const NombreError& e : kErrores)
    if (e.resultado == static_cast<uint32_t>(resultado)) return e.nombre;
  return "ERROR DESCONOCIDO";
}

const char* NombreDeFuncion(int funcion) {
  // The range test covers numbers outside the table, so a wrong function number still gives a
  // printable name.
  if (funcion < 0 || funcion >= static_cast<int>(std::size(kFunciones))) return "FUNCION DESCONOCIDA";
  return kFunciones[funcion];
}

platform::AudioFormat FormatoDe(const SEDatosWave& w) {
  return {w.m_uFrecuencia, static_cast<uint16_t>(w.m_uBitsPorMuestra),
          static_cast<uint16_t>(w.m_uCanales)};
}

}  // namespace

HardwareSound::HardwareSound() = default;
HardwareSound::~HardwareSound() { Shutdown(); }

int HardwareSound::CheckResult(int32_t result, int function, bool duringInit,
                               bool successIsNonZero) {
  // The flag selects the convention of the call being checked: normally 0 is success, but with
  // successIsNonZero a result of 0 is the failure. DSERR_NODRIVER without the flag is logged and
  // returns 1.
  const bool fallo = successIsNonZero ? result == 0 : result != 0;
  if (!fallo) return 0;
  GLOG("%s%s' en la llamada a '%s'\n",
       duringInit ? "ERR: SoundDevice no se ha podido inicializar por un error de tipo '"
                  : "ERR: SoundDevice ERROR de tipo '",
       NombreDeError(result), NombreDeFuncion(function));
  return 1;
}

int HardwareSound::Init(platform::Window* /*window*/, uint32_t rate, uint32_t bits,
                        uint32_t channels) {
  // Closes any earlier output before opening the new one, so Init can be called again; buffers
  // made before that are gone.
  Shutdown();
  m_pSalida = platform::AudioDevice::open(platform::default_audio_backend(), rate,
                                          static_cast<uint16_t>(bits),
                                          static_cast<uint16_t>(channels));
  if (!m_pSalida) {
    GLOG("ERR: Error en la inicializacion de DirectSound. Probablemente haya otro programa usando el sonido\n");
    CheckResult(DSERR_NODRIVER, FS_DIRECTSOUNDCREATE, true, false);
    Shutdown();
    return 1;
  }
  m_uCapacidad = 0;
  // Starts with room for ten records. Shutdown has left the capacity at 0, so this call does
  // allocate.
  GrowTables(10, 0);
  m_bInicializado = true;
  DumpCaps();
  return 0;
}

void HardwareSound::Shutdown() {
  m_pSalida.reset();  // its buffers go with it
  m_bInicializado = false;
  m_uCapacidad = 0;
  m_Registros.clear();
  for (auto& t : m_Ids) t.clear();
}

// Needs rec->m_pWave set, as the format comes from it. Only the buffer and its notification are
// made here; the samples are left for the caller to write through Lock or WriteAt.
int HardwareSound::CreateStatic(DSBRecord* rec, uint32_t size, uint32_t notificacion) {
  const platform::AudioFormat fmt = FormatoDe(*rec->m_pWave);
  rec->m_pBuffer = m_pSalida->mixer().create_buffer(fmt, size);
  // The mixer reports failure only as a null buffer, so the error code is deduced: a valid format
  // means memory ran out, an invalid one is blamed on the format.
  if (CheckResult(rec->m_pBuffer ? DS_OK : (fmt.valid() ? DSERR_OUTOFMEMORY : DSERR_BADFORMAT),
                  FS_CREATESOUNDBUFFER, false, false))
    return 1;
  const uint32_t pos[] = {notificacion};
  if (CheckResult(rec->m_pBuffer->set_notifications(pos) ? DS_OK : DSERR_INVALIDPARAM,
                  FS_SETNOTIFICATIONPOSITIONS, false, false)) {
    // Gives the new buffer back, so a failed creation leaves the record with a null buffer.
    Release(rec);
    return 1;
  }
  return 0;
}

int HardwareSound::CreateStream(DSBRecord* rec, const SEDatosWave& format,
                                const uint8_t* firstHalf, uint32_t size) {
  const platform::AudioFormat fmt = FormatoDe(format);
  rec->m_pBuffer = m_pSalida->mixer().create_buffer(fmt, size);
  if (CheckResult(rec->m_pBuffer ? DS_OK : (fmt.valid() ? DSERR_OUTOFMEMORY : DSERR_BADFORMAT),
                  FS_CREATESOUNDBUFFER, false, false))
    return 1;
  // The order matters: WaitStream reports these as tables 0, 1 and 2. The last is where the data
  // end falls in the ring: 200000 bytes in a buffer of 88200 end at 23600, with the half mark at
  // 44100. size must not be zero.
  const uint32_t pos[3] = {0, size / 2, format.m_uTamDatos % size};
  if (pos[2] == 0) {  // the data end coincides with the start: reported, played all the same
    g_AssertGlog.Set("PositionNotify[2].dwOffset!=0", __FILE__, __LINE__);
    g_AssertGlog.Log(
        "NO SE VA A PODER TOCAR UN WAV EN STREAM PORQUE HAY UN BUG EN EL hARDWARESOUND. DE "
        "MOMENTO, TIENES QUE CAMBIAR LIGERAMENTE EL TAMA\xD1O DEL WAV PARA QUE FUNCIONE\n");
  }
  // The first half is written only once the notifications are set, and firstHalf must hold size /
  // 2 bytes. The second half is left for the caller to fill. Either failure releases the buffer.
  if (CheckResult(rec->m_pBuffer->set_notifications(pos) ? DS_OK : DSERR_INVALIDPARAM,
                  FS_SETNOTIFICATIONPOSITIONS, false, false) ||
      CheckResult(rec->m_pBuffer->write(0, {firstHalf, size / 2}) ? DS_OK : DSERR_INVALIDPARAM,
                  FS_LOCK, false, false)) {
    Release(rec);
    return 1;
  }
  return 0;
}

// Can be repeated, and works after Shutdown too: with no output left it only clears the pointer.
void HardwareSound::Release(DSBRecord* rec) {
  if (rec->m_pBuffer && m_pSalida) m_pSalida->mixer().release_buffer(rec->m_pBuffer);
  rec->m_pBuffer = nullptr;
}

// The loop flag is read at the moment of playing, here and in Play, so changing m_bLoop has no
// effect until the next call.
void HardwareSound::PlayFrom(DSBRecord* rec, uint32_t start) {
  rec->m_pBuffer->set_position(start);
  rec->m_pBuffer->play(rec->m_bLoop != 0);
}

void HardwareSound::Play(DSBRecord* rec) { rec->m_pBuffer->play(rec->m_bLoop != 0); }
void HardwareSound::Stop(DSBRecord* rec) { rec->m_pBuffer->stop(); }

void HardwareSound::SetAttenuation(DSBRecord* rec, int32_t attenuation) {
  rec->m_pBuffer->set_attenuation(attenuation);
}
int32_t HardwareSound::GetAttenuation(DSBRecord* rec) const {
  return rec->m_pBuffer->attenuation();
}
void HardwareSound::SetPan(DSBRecord* rec, int32_t pan) { rec->m_pBuffer->set_pan(pan); }
bool HardwareSound::SetFrequency(DSBRecord* rec, uint32_t hz) {
  return rec->m_pBuffer->set_frequency(hz);
}
uint32_t HardwareSound::GetFrequency(DSBRecord* rec) const { return rec->m_pBuffer->frequency(); }

void HardwareSound::SetPosition(DSBRecord* rec, uint32_t bytes) {
  rec->m_pBuffer->set_position(bytes);
}

// Pumps the output first, as the waits do, so the position is read after that work and not before
// it.
uint32_t HardwareSound::GetPosition(DSBRecord* rec) {
  m_pSalida->pump();
  return rec->m_pBuffer->position();
}

bool HardwareSound::IsPlaying(DSBRecord* rec) const { return rec->m_pBuffer->playing(); }

// Returns the start of the span the buffer hands over and stores its size in bytes in length. Pair
// it with Unlock when the writing is done.
uint8_t* HardwareSound::Lock(DSBRecord* rec, uint32_t* length) {
  auto bytes = rec->m_pBuffer->lock();
  *length = static_cast<uint32_t>(bytes.size());
  return bytes.data();
}

void HardwareSound::Unlock(DSBRecord* rec) { rec->m_pBuffer->unlock(); }

// False means the write was refused; unlike the write in CreateStream, it is not logged here.
bool HardwareSound::WriteAt(DSBRecord* rec, uint32_t offset, const uint8_t* data, uint32_t length) {
  return rec->m_pBuffer->write(offset, {data, length});
}

uint32_t HardwareSound::Size(DSBRecord* rec) const { return rec->m_pBuffer->size(); }

void HardwareSound::SetLoopStart(DSBRecord* rec, uint32_t bytes) {
  rec->m_pBuffer->set_loop_start(bytes);
}

void HardwareSound::SetMasterAttenuation(int32_t attenuation) {
  m_pSalida->mixer().set_master_attenuation(attenuation);
}

int32_t HardwareSound::GetMasterAttenuation() const {
  return m_pSalida->mixer().master_attenuation();
}

void HardwareSound::GrowTables(uint32_t streamCount, uint32_t staticCount) {
  const uint32_t necesaria = std::max(streamCount, staticCount);
  if (necesaria <= m_uCapacidad) return;
  m_uCapacidad = necesaria;
  // Growing empties the tables instead of keeping their contents, so every handle must be set
  // again before the next wait, and id pointers from an earlier wait become invalid. A count
  // within the capacity leaves everything as it was.
  m_Registros.assign(m_uCapacidad, nullptr);
  for (auto& t : m_Ids) t.assign(m_uCapacidad, 0);
}

// A stream takes three consecutive handle numbers, one per notification, that share one record:
// handles 6, 7 and 8 all go to slot 2. Statics use one slot each in the same table, so a wait must
// follow the setting of its own kind of handles.
void HardwareSound::SetStreamHandles(uint32_t index, DSBRecord* rec) { m_Registros[index / 3] = rec; }
void HardwareSound::SetStaticHandle(uint32_t index, DSBRecord* rec) { m_Registros[index] = rec; }

// The first handleCount / 3 slots must hold records with live buffers. A record adds at most one
// id to each table, so the tables cannot overflow while that number stays within the capacity.
void HardwareSound::WaitStream(uint32_t handleCount, const int32_t* ids[3], uint32_t counts[3]) {
  m_pSalida->pump();
  counts[0] = counts[1] = counts[2] = 0;
  for (uint32_t k = 0; k < handleCount / 3; ++k) {
    const uint32_t bits = m_Registros[k]->m_pBuffer->take_notifications();
    // Added with OR, so flags from earlier polls remain until the record's user clears them.
    m_Registros[k]->m_uAvisos |= bits;
    for (int t = 0; t < 3; ++t)
      if (bits & (1u << t)) m_Ids[t][counts[t]++] = m_Registros[k]->m_iId;
  }
  for (int t = 0; t < 3; ++t) ids[t] = m_Ids[t].data();
}

void HardwareSound::WaitStatic(uint32_t handleCount, const int32_t** ids, uint32_t* count) {
  m_pSalida->pump();
  *count = 0;
  for (uint32_t k = 0; k < handleCount; ++k) {
    const uint32_t bits = m_Registros[k]->m_pBuffer->take_notifications();
    m_Registros[k]->m_uAvisos |= bits;
    // Any flag counts, as a static has a single notification. The ids go in the table that
    // WaitStream uses for data ends, so its third list must be read before this call.
    if (bits) m_Ids[2][(*count)++] = m_Registros[k]->m_iId;
  }
  *ids = m_Ids[2].data();
}

void HardwareSound::DumpCaps() {
  // A software mixer: every buffer is mixed in software and no hardware memory exists.
  GLOG("     --CAPACIDADES DE DIRECTSOUND --\n\n");
  GLOG("     Driver Certificado por Microsoft : NO\n");
  GLOG("     Hay driver DirectSound           : NO. Emulaci\xF3n a trav\xE9s de waveform-functions.\n");
  // Each line needs exactly one %d, because the loop below passes a single 0. Accented letters are
  // Latin-1 byte escapes, and the character after one must not be a hex digit or it would join the
  // escape.
  const char* lineas[] = {
      "     Buffers por Hardware       (max) : %d\n", "     Buffers est\xE1ticos por Hard (max) : %d\n",
      "     Buffers stream por Hardware(max) : %d\n", "     Buffers por Hardware       (free): %d\n",
      "     Buffers est\xE1ticos por Hard (free): %d\n", "     Buffers stream por Hardware(free): %d\n",
      "     Total memoria por Hardware (kb)  : %d\n", "     Free  memoria por Hardware (kb)  : %d\n",
      "     MaxContigFree mem Hardware (kb)  : %d\n", "     Play CPU Overhead SwBuffers      : %d\n",
      "     Unlock TransferRateHw (kb/s)     : %d\n"};
  for (const char* l : lineas) GLOG(l, 0);
}
